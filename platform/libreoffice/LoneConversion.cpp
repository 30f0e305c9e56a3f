#include "platform/libreoffice/LoneConversion.h"

#include "core/files/CheckedFileWrite.h"
#include "core/files/OwnedTemporaryFolders.h"
#include "core/FormsiftError.h"
#include "platform/libreoffice/ConverterProcess.h"
#include "platform/libreoffice/OfficeInput.h"
#include "platform/libreoffice/TemporaryFolderRoom.h"
#include "platform/processes/ProcessGroups.h"
#include "platform/word/UnconvertibleDocument.h"
#include "platform/wordfile/WordFileFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>
#include <vector>

namespace formsift {

namespace {

// What one conversion holds: its own throw-away LibreOffice profiles, so that it works beside
// a LibreOffice the user has open, the kept profile they begin from, and its process groups.
struct Session {
    Session(const LibreOfficeOptions &given, KeptProfile &keptProfile) : options(given), kept(keptProfile)
    {
        profiles.push_back(newOwnedFolder(officeProfilePrefix));
    }

    // Processes left over by a conversion that ended early are killed before their profiles go.
    ~Session()
    {
        try {
            for (const qint64 group : groups) {
                if (anyGroupRuns({group})) {
                    killGroup(group);
                    waitForGroupsEnd({group}, killedGroupEndLimit);
                }
            }
        } catch (const FormsiftError &) {
            // Without a process table there is nothing left to look after.
        }
    }

    // Waits for the processes of the conversion to end, killing those that do not in time.
    void end()
    {
        for (const qint64 group : groups) {
            if (waitForGroupsEnd({group}, converterEndLimit))
                continue;
            killGroup(group);
            if (!waitForGroupsEnd({group}, killedGroupEndLimit))
                throw FormsiftError(QString(), QStringLiteral("LibreOffice 的进程没有结束"));
        }
        groups.clear();
    }

    const LibreOfficeOptions &options;
    KeptProfile &kept;
    // The conversions run on the last; an earlier one stays until its processes are over.
    std::vector<OwnedFolder> profiles;
    std::vector<qint64> groups;
};

// How one converter ended: whether its profile began from the kept one, whether it crashed or
// ended normally, and the .docx it wrote, when it wrote one that is not empty.
struct ConverterEnd {
    bool seeded;
    bool crashed;
    bool normal;
    std::optional<QString> docx;
};

// The one .docx LibreOffice wrote into folder; nullopt when it wrote none, or an empty one
// (as where it found no room). It often ends without an error when it has written nothing.
std::optional<QString> writtenDocx(const QString &folder)
{
    const QDir dir(folder);
    const QStringList written = dir.entryList({QStringLiteral("*.docx")}, QDir::Files | QDir::Hidden);
    if (written.size() != 1 || QFileInfo(dir.filePath(written.first())).size() == 0)
        return std::nullopt;
    return dir.filePath(written.first());
}

// What LibreOffice is given for file: any other file it would take for plain text and convert.
// A single-file web page whose page cannot be taken out is a document that cannot be converted.
OfficeInput documentInput(const QString &file)
{
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable())
        throw UnconvertibleDocument(file, QStringLiteral("文件不存在或无法读取"));
    const WordFileKind kind = wordFileKind(file);
    if (kind == WordFileKind::None && isCutShortCompoundFile(file))
        throw UnconvertibleDocument(file, QStringLiteral("文件已损坏（文件不完整，后面的部分缺失），不能转换"));
    if (kind == WordFileKind::None)
        throw UnconvertibleDocument(file, QStringLiteral("不是 Word 文档（Word 97-2003、Word 6.0/95、Word 2.0、RTF、"
                                                 "Word XML、Word 网页或 .docx 文档），不能转换"));
    try {
        return officeInputOf(file, kind);
    } catch (const FormsiftError &error) {
        throw UnconvertibleDocument(error.file(), error.reason());
    }
}

// Converts input, what LibreOffice is given for file, into folder on the session's last
// profile, which begins from seed when empty.
ConverterEnd convertInto(Session &session, const QString &file, const OfficeInput &input, const QString &placed,
                         const QString &folder, const QString &seed)
{
    ConverterProcess process(session.options.program, session.profiles.back()->path(), seed, input.importFilter,
                             folder, {placed});
    if (!process.started())
        throw FormsiftError(file, QStringLiteral("无法启动 LibreOffice"));
    session.groups.push_back(process.group());

    const std::chrono::milliseconds limit = session.options.timeLimit;
    if (!process.waitForEnd(limit)) {
        process.kill();
        throw UnconvertibleDocument(file, QStringLiteral("LibreOffice 转换超过 %1 秒仍未完成，已终止")
                                              .arg(std::chrono::duration_cast<std::chrono::seconds>(limit).count()));
    }
    return {process.seeded(), process.crashed(), process.endedNormally(), writtenDocx(folder)};
}

// Converts file, given as input, and writes its .docx at docx, flushed to the disk, since the
// .doc goes after it.
void convertWith(Session &session, const QString &file, const OfficeInput &input, const QString &docx)
{
    const OwnedFolder output = newOwnedFolder(convertedOutputPrefix);
    const QString placed = placeOfficeInput(file, input, output->path(), QStringLiteral("document"));
    KeptProfile &kept = session.kept;

    ConverterEnd end = convertInto(session, file, input, placed, output->path(), kept.seed());
    if (!end.crashed && end.docx) {
        if (end.seeded)
            kept.worked();
    } else {
        checkTemporaryFolderTakes(output->path(), roomFor(QFileInfo(placed).size()));
        if (end.seeded && kept.takeTry()) {
            if (end.docx)
                QFile::remove(*end.docx);
            session.profiles.push_back(newOwnedFolder(officeProfilePrefix));
            end = convertInto(session, file, input, placed, output->path(), QString());
            if (!end.crashed && end.docx)
                kept.replaceBy(end.normal ? session.profiles.back()->path() : QString());
        }
    }
    if (end.crashed)
        throw UnconvertibleDocument(file, QStringLiteral("LibreOffice 转换时异常退出"));
    if (!end.docx)
        throw UnconvertibleDocument(file, QStringLiteral("LibreOffice 没有转换出 .docx 文件"));
    copyFileChecked(*end.docx, docx, QStringLiteral("无法写入文件"), Durability::Synced);
}

} // namespace

void convertAlone(const QString &file, const QString &docx, const LibreOfficeOptions &options, KeptProfile &kept)
{
    if (QStandardPaths::findExecutable(options.program).isEmpty())
        throw FormsiftError(QString(), QStringLiteral("找不到 LibreOffice（%1），无法把 .doc 文件转换为 .docx")
                                           .arg(options.program));
    Session session(options, kept);
    try {
        convertWith(session, file, documentInput(file), docx);
    } catch (const UnconvertibleDocument &) {
        // Its processes would hold back the deletion of every later .doc. The document's
        // failure is what the user is told.
        try {
            session.end();
        } catch (const FormsiftError &) {
        }
        throw;
    }
    session.end();
}

} // namespace formsift
