/*
 * Helpers with which tests look at files, processes and the shared corpus. A failed read shows in
 * the value returned, while a failed corpus copy throws. The corpus folder is fixed at build time
 * by the macro FORMSIFT_CORPUS_DIR.
 */
#include "support/Files.h"

#include "platform/libreoffice/LibreOfficeConverter.h"
#include "platform/processes/ProcessTable.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QThread>
#include <stdexcept>

namespace formsift::test {

bool runs(qint64 id)
{
    for (const RunningProcess &process : runningProcesses()) {
        if (process.id == id)
            return true;
    }
    return false;
}

std::map<QString, QByteArray> contentsBelow(const QString &folder)
{
    std::map<QString, QByteArray> contents;
    // Hidden files count too; folders get no entry of their own, so an empty one leaves no trace
    // in the map.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        contents[QDir(folder).relativeFilePath(path)] = bytesOf(path);
    }
    return contents;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray contentOrNone(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

QString corpusFolder()
{
    return QStringLiteral(FORMSIFT_CORPUS_DIR);
}

bool corpusPresent()
{
    // A corpus folder without its manifest counts as absent.
    return QFile::exists(corpusFolder() + QStringLiteral("/MANIFEST.tsv"));
}

QString copyFromCorpus(const QString &corpusPath, const QString &target)
{
    // QFile::copy does not overwrite, so an existing target throws as well.
    if (!QFile::copy(QStringLiteral(FORMSIFT_CORPUS_DIR "/") + corpusPath, target))
        throw std::runtime_error("cannot copy " + corpusPath.toStdString());
    // The copy takes over the source's permissions, so a read-only document would otherwise stay
    // read-only.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

bool noOtherLibreOfficeRuns()
{
    const auto converter = libreOfficeConverter();
    const QDeadlineTimer deadline(30000);
    while (converter->stillRuns()) {
        // Checked only after a poll that found a converter running, so an idle machine returns
        // true without waiting.
        if (deadline.hasExpired())
            return false;
        QThread::msleep(200);
    }
    return true;
}

} // namespace formsift::test
