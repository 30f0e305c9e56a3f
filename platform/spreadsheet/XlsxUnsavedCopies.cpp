#include "platform/spreadsheet/XlsxUnsavedCopies.h"

#include "core/files/CheckedFileWrite.h"
#include "core/files/FileOwner.h"
#include "core/files/FileStatus.h"
#include "core/files/RegularFileRead.h"
#include "core/FormsiftError.h"
#include "core/processes/CurrentUser.h"
#include "platform/spreadsheet/XlsxFile.h"
#include "platform/spreadsheet/XlsxLockCheck.h"

#include <QFile>
#include <QTemporaryFile>

#include <optional>
#include <vector>

namespace formsift {

namespace {

const QString copyPrefix = QStringLiteral("未保存的工作簿-");
// Far more than the lines of the copies a user leaves open at once.
constexpr qint64 maximumRecordBytes = 1 << 20;

// A copy as it was written: its name in the folder, its size and modification time.
struct Written {
    QString name;
    qint64 size = 0;
    qint64 modifiedNs = 0;

    bool operator==(const Written &other) const
    {
        return name == other.name && size == other.size && modifiedNs == other.modifiedNs;
    }
};

// The regular file's size and modification time as it stands; nullopt for anything else,
// and for a file of another user, which may stand under a name a copy of ours had.
std::optional<Written> standing(const QString &folder, const QString &name)
{
    const QString path = folder + QLatin1Char('/') + name;
    const FileStatus status = fileStatus(path);
    if (status.kind != FileStatus::Kind::File || !ownedByThisUser(path))
        return std::nullopt;
    return Written{name, status.size, status.modifiedNs};
}

std::vector<Written> readRecord(const QString &path)
{
    std::vector<Written> copies;
    // A record that another user put in the shared folder is not ours to follow.
    const std::optional<QByteArray> record = readRegularFile(path, maximumRecordBytes, true);
    if (!record)
        return copies;
    for (const QByteArray &line : record->split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 3)
            continue;
        const QString name = QString::fromUtf8(fields[0]);
        bool sizeRead = false;
        bool timeRead = false;
        const Written copy{name, fields[1].toLongLong(&sizeRead), fields[2].toLongLong(&timeRead)};
        // Only names of our own copies in the folder itself are ever looked at.
        if (sizeRead && timeRead && name.startsWith(copyPrefix) && !name.contains(QLatin1Char('/')))
            copies.push_back(copy);
    }
    return copies;
}

// A new name for a copy, held by an empty file of ours that no handle keeps open: the
// finished copy then replaces it, which Windows refuses while the file is open.
QString reserveName(const QString &folder)
{
    QTemporaryFile reserved(folder + QLatin1Char('/') + copyPrefix + QStringLiteral("XXXXXX.xlsx"));
    if (!reserved.open())
        throw FormsiftError(reserved.fileTemplate(), QStringLiteral("无法创建临时文件(%1)").arg(reserved.errorString()));
    reserved.setAutoRemove(false);
    return reserved.fileName();
}

QByteArray recordText(const std::vector<Written> &copies)
{
    QByteArray text;
    for (const Written &copy : copies)
        text += copy.name.toUtf8() + '\t' + QByteArray::number(copy.size) + '\t'
            + QByteArray::number(copy.modifiedNs) + '\n';
    return text;
}

} // namespace

XlsxUnsavedCopies::XlsxUnsavedCopies(QString folder) : folder_(std::move(folder))
{
}

QString XlsxUnsavedCopies::recordPath() const
{
    return folder_ + QStringLiteral("/formsift-未保存的工作簿-%1.tsv").arg(currentUserTag());
}

QString XlsxUnsavedCopies::write(const XlsxSheet &sheet) const
{
    std::vector<Written> kept;
    for (const Written &copy : readRecord(recordPath())) {
        const QString path = folder_ + QLatin1Char('/') + copy.name;
        const std::optional<Written> now = standing(folder_, copy.name);
        if (!now || !(*now == copy))
            continue;
        if (!lockFilesBeside(path).isEmpty() || !QFile::remove(path))
            kept.push_back(copy);
    }

    const QString path = reserveName(folder_);
    try {
        writeXlsx(sheet, path);
    } catch (const FormsiftError &) {
        QFile::remove(path);
        throw;
    }

    const QString name = path.mid(folder_.size() + 1);
    if (const std::optional<Written> written = standing(folder_, name))
        kept.push_back(*written);
    writeFileChecked(recordPath(), recordText(kept), QStringLiteral("无法写入记录"));
    return path;
}

} // namespace formsift
