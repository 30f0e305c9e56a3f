/*
 * Checks the folder and template arguments and respells a template path through the working
 * folder. The two checks return text ready to print instead of throwing.
 */
#include "cli/ArgumentChecks.h"

#include "core/FormsiftError.h"
#include "core/names/SamePath.h"
#include "document/ReadTableRows.h"

#include <QFileInfo>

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

std::optional<QString> templateProblem(const QString &argument)
{
    if (argument.isEmpty())
        return QStringLiteral("--template: 模板文件参数为空");
    if (!QFileInfo::exists(argument))
        return FormsiftError(argument, QStringLiteral("模板文件不存在")).message();
    try {
        // The rows are dropped; the read is a trial that shows whether the template can be parsed.
        // Just FormsiftError is turned into text, so std::bad_alloc passes to the caller.
        readTableRows(argument);
    } catch (const FormsiftError &error) {
        return QStringLiteral("模板文件无法读取: %1").arg(error.message());
    }
    return std::nullopt;
}

QString templateInFolder(const QString &folder, const QString &model)
{
    const QFileInfo modelInfo(model);
    const QString modelFolder = QFileInfo(modelInfo.absolutePath()).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so without the first test two
    // missing folders would compare equal.
    if (!modelFolder.isEmpty() && modelFolder == QFileInfo(folder).canonicalFilePath())
        return fileInFolder(folder, modelInfo.fileName());
    return model;
}

} // namespace formsift
