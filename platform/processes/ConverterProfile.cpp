/*
 * Links a converter process to the private profile folder it was started with, in both directions.
 * A folder's path becomes a file URL, the URL's digest a socket name, and that socket is removed;
 * the other way, a URL found among a process's arguments yields the folder name that tells its
 * owner. The path must lead to the same URL text the converter was given, since any other spelling
 * gives another digest.
 */
#include "platform/processes/ConverterProfile.h"

#include "core/files/OwnedTemporaryFolders.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

namespace formsift {

namespace {

// LibreOffice names the socket with the MD5 digest of its profile's URL as it holds it (UTF-16
// in the machine's byte order), each byte in hexadecimal without a leading zero.
QString pipeName(const QString &profileUrl)
{
    const QByteArray units(reinterpret_cast<const char *>(profileUrl.utf16()), profileUrl.size() * 2);
    QString digest;
    // The cast keeps a byte such as 0xF0 at 240, which adds "f0", where a signed char would be
    // negative; 0x0A adds only "a".
    for (const char byte : QCryptographicHash::hash(units, QCryptographicHash::Md5))
        digest += QString::number(quint8(byte), 16);
    return QStringLiteral("OSL_PIPE_%1_SingleOfficeIPC_%2").arg(::getuid()).arg(digest);
}

} // namespace

QString officeFileUrl(const QString &path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

void removeConverterPipe(const QString &profileFolder)
{
    const char *const folder = ::access("/tmp", W_OK) == 0 ? "/tmp/" : "/var/tmp/";
    const QByteArray pipe = folder + QFile::encodeName(pipeName(officeFileUrl(profileFolder)));
    struct stat status {};
    if (::lstat(pipe.constData(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid())
        ::unlink(pipe.constData());
}

std::optional<qint64> converterProfileOwner(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (!argument.startsWith(libreOfficeProfileArgument))
            continue;
        const QString url = argument.mid(libreOfficeProfileArgument.size());
        // Skipping empty parts lets a URL that ends in "/" still give its folder's name.
        const QString name = url.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
        if (name.startsWith(officeProfilePrefix))
            return folderOwner(name);
    }
    return std::nullopt;
}

} // namespace formsift
