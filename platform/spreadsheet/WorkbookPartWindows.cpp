#include "platform/spreadsheet/WorkbookPart.h"

#include "core/files/CheckedFileWrite.h"
#include "core/FormsiftError.h"
#include "core/names/Win32PathForm.h"
#include "core/names/WindowsWidePath.h"

#include <QDir>
#include <QTemporaryDir>

#include <windows.h>

namespace formsift {

namespace {

bool isAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// The folder's short (8.3) form, which the narrow file functions open whatever the code
// page; empty when the volume keeps no short names. A long folder is asked for in the long
// form, and its short form comes back in it.
QString shortFolder(const QString &folder)
{
    const std::wstring wide = widePath(folder);
    const DWORD size = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (size == 0)
        return QString();
    std::wstring shortName(size, L'\0');
    const DWORD written = GetShortPathNameW(wide.c_str(), shortName.data(), size);
    if (written == 0 || written >= size)
        return QString();
    shortName.resize(written);
    const QString result = QDir::fromNativeSeparators(withoutLongForm(QString::fromStdWString(shortName)));
    return isAscii(result) ? result : QString();
}

} // namespace

WorkbookPart::WorkbookPart(const QString &target) : target_(target)
{
    // The writer opens its files by narrow names: the private folder is made where an
    // ASCII name reaches it, the temporary folder or else its short form.
    const QString temporary = QDir::tempPath();
    const QString parent = isAscii(temporary) ? temporary : shortFolder(temporary);
    if (parent.isEmpty())
        throw FormsiftError(target, QStringLiteral("找不到可以写入临时文件的文件夹"));
    folder_ = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/formsift-xlsx-XXXXXX"));
    if (!folder_->isValid())
        throw FormsiftError(target, QStringLiteral("无法创建临时文件夹(%1)").arg(folder_->errorString()));
    made_ = folder_->filePath(QStringLiteral("workbook.xlsx"));
    // Only ASCII: the same bytes in every code page.
    name_ = QDir::toNativeSeparators(made_).toLatin1();
    // The writer's default would be the narrow TMP, which may hold the user's name.
    temporaryFolder_ = QDir::toNativeSeparators(folder_->path()).toLatin1();
}

WorkbookPart::~WorkbookPart() = default;

void WorkbookPart::putInPlace()
{
    copyFileChecked(made_, target_, QStringLiteral("无法保存工作簿"), Durability::Synced);
}

} // namespace formsift
