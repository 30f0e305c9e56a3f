#include "automation/WorkbookPart.h"

#include "core/FormsiftError.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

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
// page; empty when the volume keeps no short names.
QString shortFolder(const QString &folder)
{
    const std::wstring wide = QDir::toNativeSeparators(folder).toStdWString();
    const DWORD size = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (size == 0)
        return QString();
    std::wstring shortName(size, L'\0');
    const DWORD written = GetShortPathNameW(wide.c_str(), shortName.data(), size);
    if (written == 0 || written >= size)
        return QString();
    shortName.resize(written);
    const QString result = QDir::fromNativeSeparators(QString::fromStdWString(shortName));
    return isAscii(result) ? result : QString();
}

// A folder whose name the narrow file functions open: the target's own, or its short form,
// or else the user's temporary folder in the same way.
QString asciiFolder(const QString &target)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (isAscii(folder))
        return folder;
    const QString shortForm = shortFolder(folder);
    if (!shortForm.isEmpty())
        return shortForm;
    return shortFolder(QDir::tempPath());
}

} // namespace

WorkbookPart::WorkbookPart(const QString &target) : target_(target)
{
    const QString folder = asciiFolder(target);
    if (folder.isEmpty())
        throw FormsiftError(target, QStringLiteral("找不到可以写入临时文件的文件夹"));
    file_ = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/.formsift-workbook.XXXXXX"));
    if (!file_->open())
        throw FormsiftError(target, QStringLiteral("无法在所在文件夹中写入文件(%1)").arg(file_->errorString()));
    file_->close();
    // Only ASCII: the same bytes in every code page.
    name_ = QDir::toNativeSeparators(file_->fileName()).toLatin1();
    // The writer's default would be the narrow TMP, which may hold the user's name.
    temporaryFolder_ = QDir::toNativeSeparators(folder).toLatin1();
}

WorkbookPart::~WorkbookPart() = default;

void WorkbookPart::putInPlace()
{
    const std::wstring from = QDir::toNativeSeparators(file_->fileName()).toStdWString();
    const std::wstring to = QDir::toNativeSeparators(QFileInfo(target_).absoluteFilePath()).toStdWString();
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = GetLastError();
        wchar_t *text = nullptr;
        const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                                | FORMAT_MESSAGE_IGNORE_INSERTS,
                                            nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
        const QString reason = length ? QString::fromWCharArray(text, int(length)).trimmed()
                                      : QStringLiteral("错误代码 %1").arg(code);
        LocalFree(text);
        throw FormsiftError(target_, QStringLiteral("无法保存工作簿(%1)").arg(reason));
    }
    file_->setAutoRemove(false);
}

} // namespace formsift
