/*
 * Orders the steps of the checked write, copy and append over the system classes of
 * CheckedFileSystem.h. Write and copy fill a PartFile and place it last, while append works on the
 * file itself and cuts it back when a write fails. The system classes throw small structs that
 * know no path; the catch clauses here add the target and the caller's failure text to make a
 * FormsiftError.
 */
#include "core/files/CheckedFileSystem.h"

#include "core/FormsiftError.h"

#include <QDir>

#include <vector>

namespace formsift {

using checked::AppendFile;
using checked::NotRegularFile;
using checked::PartFile;
using checked::SourceFailure;
using checked::SourceFile;
using checked::SystemFailure;

namespace {

constexpr std::size_t copyChunk = 1 << 16;

} // namespace

void writeFileChecked(const QString &path, const QByteArray &contents, const QString &failure)
{
    try {
        // When a step throws, part is destroyed before the catch clause runs, so the unplaced file
        // is already removed when the error is built.
        PartFile part(path);
        part.write(contents.constData(), std::size_t(contents.size()));
        part.placeAt(path, Durability::Synced);
    } catch (const SystemFailure &f) {
        checked::failWrite(path, failure, f.error);
    }
}

void copyFileChecked(const QString &source, const QString &target, const QString &failure, Durability durability)
{
    try {
        // Opened before the part file, so a source that cannot be opened creates nothing beside
        // the target.
        SourceFile from(source);
        PartFile part(target);
        std::vector<char> buffer(copyChunk);
        for (;;) {
            const std::size_t got = from.read(buffer.data(), buffer.size());
            if (got == 0)
                break;
            part.write(buffer.data(), got);
        }
        part.placeAt(target, durability);
    } catch (const SourceFailure &f) {
        throw UnreadableCopySource(target, failure + QStringLiteral(": 无法读取原文件 %1(%2)")
                                        .arg(QDir::toNativeSeparators(source), f.reason));
    } catch (const SystemFailure &f) {
        checked::failWrite(target, failure, f.error);
    }
}

void appendFileChecked(const QString &path, const QByteArray &bytes, const QString &failure)
{
    try {
        AppendFile file(path);
        try {
            file.write(bytes.constData(), std::size_t(bytes.size()));
        } catch (const SystemFailure &f) {
            if (!file.cutBack())
                throw FormsiftError(path, failure + QStringLiteral(": %1，文件末尾可能留有不完整的内容").arg(systemReason(f.error)));
            // Passes the same SystemFailure to the outer catch, which reports it as an ordinary
            // failed write because the file has its old length again.
            throw;
        }
        file.close();
    } catch (const NotRegularFile &) {
        throw FormsiftError(path, failure + QStringLiteral(": 这里已不是本程序写入的普通文件（可能是符号链接），不会写入它"));
    } catch (const SystemFailure &f) {
        checked::failWrite(path, failure, f.error);
    }
}

std::optional<QString> whyNoFileCanReplace(const QString &path)
{
    switch (checked::entryAt(path)) {
    case checked::Entry::Folder:
        return QStringLiteral("已有同名的文件夹，不能用文件替换它");
    case checked::Entry::FolderLink:
        return QStringLiteral("已有同名的指向文件夹的链接，不能用文件替换它");
    default:
        return std::nullopt;
    }
}

} // namespace formsift
