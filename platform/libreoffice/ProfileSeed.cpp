#include "platform/libreoffice/ProfileSeed.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace formsift {

namespace {

const QString settingsFile = QStringLiteral("user/registrymodifications.xcu");

bool holdsProfile(const QString &folder)
{
    return QFileInfo(QDir(folder).filePath(settingsFile)).isFile();
}

// Copies the files below from into to, making its folders; whether every one was copied.
bool copyTree(const QString &from, const QString &to)
{
    const QDir source(from);
    const QDir target(to);
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = source.relativeFilePath(file);
        if (!target.mkpath(QFileInfo(relative).path()) || !QFile::copy(file, target.filePath(relative)))
            return false;
    }
    return true;
}

} // namespace

QString defaultProfileSeed()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/formsift/libreoffice-profile");
}

void seedProfile(const QString &seed, const QString &profile)
{
    if (seed.isEmpty() || !holdsProfile(seed) || !QFileInfo(profile).isDir()
        || !QDir(profile).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        return;
    // A copy cut short leaves a profile that LibreOffice completes as it makes an empty one.
    copyTree(seed, profile);
}

void keepProfileSeed(const QString &seed, const QString &profile)
{
    if (seed.isEmpty() || holdsProfile(seed) || !holdsProfile(profile))
        return;
    const QFileInfo place(seed);
    if (!QDir().mkpath(place.path()))
        return;
    QTemporaryDir copy(place.filePath() + QStringLiteral(".part-XXXXXX"));
    if (!copy.isValid() || !copyTree(profile, copy.path()))
        return;
    // Another run may have kept its own meanwhile; then this copy goes with the temporary folder.
    QDir().rmdir(seed);
    if (QDir().rename(copy.path(), seed))
        copy.setAutoRemove(false);
}

} // namespace formsift
