/*
 * Checks the folder and template arguments and hands problems back as message text, so that the
 * caller can print them with its usage line. The template is read and checked in one go, and its
 * form is passed on for the run.
 */
#include "cli/ArgumentChecks.h"

#include "core/FormsiftError.h"
#include "core/names/SamePath.h"
#include "document/ReadTableRows.h"
#include "summary/template/TemplateForm.h"

#include <QFileInfo>

#include <new>

namespace formsift {

std::optional<QString> folderProblem(const QString &argument)
{
    if (argument.isEmpty())
        return QStringLiteral("FOLDER: 文件夹参数为空");
    const QFileInfo folder(argument);
    if (!folder.exists())
        return FormsiftError(argument, QStringLiteral("文件夹不存在")).message();
    if (!folder.isDir())
        return FormsiftError(argument, QStringLiteral("不是文件夹")).message();
    return std::nullopt;
}

TemplateArgument readTemplateArgument(const QString &argument)
{
    if (argument.isEmpty())
        return {{}, QStringLiteral("--template: 模板文件参数为空")};
    // Tested before reading, so that a mistyped path gets its own reason and not the reader's.
    if (!QFileInfo::exists(argument))
        return {{}, FormsiftError(argument, QStringLiteral("模板文件不存在")).message()};
    TableRows rows;
    try {
        rows = readTableRows(argument);
    } catch (const FormsiftError &error) {
        return {{}, QStringLiteral("模板文件无法读取: %1").arg(error.message())};
    } catch (const std::bad_alloc &) {
        return {{}, FormsiftError(argument, QStringLiteral("内存不足，无法读取")).message()};
    }
    TemplateCheck check = checkTemplate(std::move(rows));
    if (!check.problems.isEmpty())
        return {{}, FormsiftError(argument, check.problems.constFirst()).message()};
    return {std::move(check.form), std::nullopt};
}

QString templateInFolder(const QString &folder, const QString &model)
{
    const QFileInfo modelInfo(model);
    // Only the parent folder is resolved, so a template that is itself a link keeps its own name.
    // canonicalFilePath() is empty for a path that does not exist; without the isEmpty() test two
    // missing folders would compare equal.
    const QString modelFolder = QFileInfo(modelInfo.absolutePath()).canonicalFilePath();
    if (!modelFolder.isEmpty() && modelFolder == QFileInfo(folder).canonicalFilePath())
        return fileInFolder(folder, modelInfo.fileName());
    return model;
}

} // namespace formsift
