#include "platform/libreoffice/ProfileSeed.h"

#include "core/files/CheckedFileWrite.h"
#include "platform/libreoffice/TemporaryFolderRoom.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <pugixml.hpp>

namespace formsift {

namespace {

const QString settingsFile = QStringLiteral("user/registrymodifications.xcu");

bool holdsProfile(const QString &folder)
{
    return QFileInfo(QDir(folder).filePath(settingsFile)).isFile();
}

// Whether each of the profile's XML files (LibreOffice's settings, ".xcu", and its extension
// registries, ".xml") is well-formed: the few small files LibreOffice reads as it starts.
bool readsWhole(const QString &folder)
{
    QDirIterator it(folder, {QStringLiteral("*.xml"), QStringLiteral("*.xcu")},
                    QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        pugi::xml_document document;
        if (!document.load_file(QFile::encodeName(it.next()).constData()))
            return false;
    }
    return true;
}

// Copies the files below from into to, making its folders (copyFileChecked, with that
// failure, without the flush to the disk: a copy that is lost is made again).
void copyTree(const QString &from, const QString &to, const QString &failure)
{
    const QDir source(from);
    const QDir target(to);
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = source.relativeFilePath(file);
        if (!target.mkpath(QFileInfo(relative).path()))
            throw FormsiftError(target.filePath(relative), failure);
        copyFileChecked(file, target.filePath(relative), failure, Durability::Unsynced);
    }
}

// Removes everything below the folder, which stays.
void emptyFolder(const QString &folder)
{
    const QDir dir(folder);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

} // namespace

QString defaultProfileSeed()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/formsift/libreoffice-profile");
}

bool seedProfile(const QString &seed, const QString &profile)
{
    if (seed.isEmpty() || !holdsProfile(seed) || !QFileInfo(profile).isDir()
        || !QDir(profile).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        return false;
    if (!readsWhole(seed)) {
        discardProfileSeed(seed);
        return false;
    }
    try {
        copyTree(seed, profile, QStringLiteral("无法写入临时文件夹"));
        return true;
    } catch (const UnreadableCopySource &) {
        // Part of a kept profile would be a damaged one.
        emptyFolder(profile);
        return false;
    } catch (const FormsiftError &error) {
        // A folder that cannot be made tells no cause: the temporary folder's refusal does.
        checkTemporaryFolderTakes(profile, roomFor(0));
        throw FormsiftError(QDir::tempPath(), error.reason());
    }
}

void keepProfileSeed(const QString &seed, const QString &profile)
{
    if (seed.isEmpty() || holdsProfile(seed) || !holdsProfile(profile))
        return;
    const QFileInfo place(seed);
    if (!QDir().mkpath(place.path()))
        return;
    QTemporaryDir copy(place.filePath() + QStringLiteral(".part-XXXXXX"));
    if (!copy.isValid())
        return;
    try {
        copyTree(profile, copy.path(), QStringLiteral("无法保存 LibreOffice 的配置"));
    } catch (const FormsiftError &) {
        return;
    }
    // Another run may have kept its own meanwhile; then this copy goes with the temporary folder.
    QDir().rmdir(seed);
    if (QDir().rename(copy.path(), seed))
        copy.setAutoRemove(false);
}

void discardProfileSeed(const QString &seed)
{
    const QFileInfo place(seed);
    QTemporaryDir aside(place.filePath() + QStringLiteral(".old-XXXXXX"));
    // rename() puts a folder in the place of an empty one; the aside folder goes with it.
    if (aside.isValid() && std::rename(QFile::encodeName(seed).constData(), QFile::encodeName(aside.path()).constData()) != 0)
        QDir(seed).removeRecursively();
}

} // namespace formsift
