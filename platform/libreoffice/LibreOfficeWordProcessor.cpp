#include "platform/libreoffice/LibreOfficeWordProcessor.h"

#include "core/files/CheckedFileWrite.h"
#include "core/files/OwnedTemporaryFolders.h"
#include "core/FormsiftError.h"
#include "platform/libreoffice/ConverterProcess.h"
#include "platform/libreoffice/KeptProfile.h"
#include "platform/libreoffice/LibreOfficeBatchConverter.h"
#include "platform/libreoffice/OfficeInput.h"
#include "platform/libreoffice/TemporaryFolderRoom.h"
#include "platform/processes/ProcessGroups.h"
#include "platform/wordfile/WordFileFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>
#include <vector>

namespace formsift {

namespace {

// What one application object holds: its own throw-away LibreOffice profiles, so that it
// works beside a LibreOffice the user has open, the kept profile they begin from, and the
// process groups of its conversions.
struct Session {
    Session(LibreOfficeOptions given, std::shared_ptr<KeptProfile> keptProfile)
        : options(std::move(given)), kept(std::move(keptProfile))
    {
        profiles.push_back(newOwnedFolder(officeProfilePrefix));
    }

    // Processes left over by a run that ended early are killed before their profiles go.
    ~Session()
    {
        // A destructor's body runs before its members are destroyed, so the groups are dealt with
        // while the profile folder still exists. After a successful quit the list is empty and
        // nothing is done here.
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

    LibreOfficeOptions options;
    std::shared_ptr<KeptProfile> kept;
    // The conversions run on the last; an earlier one stays until its processes are over.
    std::vector<OwnedFolder> profiles;
    // Each conversion that starts adds its group, even if it fails later; quit empties the list
    // once they have all ended.
    std::vector<qint64> groups;
};

// Writes the .docx from to exactly path, flushed to the disk, since the .doc goes after it.
void writeDocxAt(const QString &from, const QString &path)
{
    copyFileChecked(from, path, QStringLiteral("无法写入文件"), Durability::Synced);
}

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

class LibreOfficeDocument : public WordDocument {
public:
    LibreOfficeDocument(std::shared_ptr<Session> session, QString file, OfficeInput input)
        : session_(std::move(session)), file_(std::move(file)), input_(std::move(input))
    {
    }

    // A conversion that gives nothing first asks the temporary folder (checkTemporaryFolderTakes),
    // then, on the kept profile, may be the run's one try on an empty profile (KeptProfile.h).
    void saveAs(const QString &path, int format) override
    {
        if (format != wordXmlDocumentFormat)
            throw FormsiftError(path, QStringLiteral("不支持的保存格式 %1").arg(format));
        const OwnedFolder output = newOwnedFolder(convertedOutputPrefix);
        const QString input = placeOfficeInput(file_, input_, output->path(), QStringLiteral("document"));
        KeptProfile &kept = *session_->kept;

        ConverterEnd end = convertInto(input, output->path(), kept.seed());
        if (!end.crashed && end.docx) {
            if (end.seeded)
                kept.worked();
        } else {
            checkTemporaryFolderTakes(output->path(), roomFor(QFileInfo(input).size()));
            if (end.seeded && kept.takeTry()) {
                if (end.docx)
                    QFile::remove(*end.docx);
                session_->profiles.push_back(newOwnedFolder(officeProfilePrefix));
                end = convertInto(input, output->path(), QString());
                if (!end.crashed && end.docx)
                    kept.replaceBy(end.normal ? session_->profiles.back()->path() : QString());
            }
        }
        if (end.crashed)
            throw UnconvertibleDocument(file_, QStringLiteral("LibreOffice 转换时异常退出"));
        if (!end.docx)
            throw UnconvertibleDocument(file_, QStringLiteral("LibreOffice 没有转换出 .docx 文件"));
        writeDocxAt(*end.docx, path);
    }

    // Nothing stays open once SaveAs has returned.
    void close() override {}

private:
    // Converts input into folder on the session's last profile, which begins from seed when
    // empty.
    ConverterEnd convertInto(const QString &input, const QString &folder, const QString &seed)
    {
        ConverterProcess process(session_->options.program, session_->profiles.back()->path(), seed,
                                 input_.importFilter, folder, {input});
        if (!process.started())
            throw FormsiftError(file_, QStringLiteral("无法启动 LibreOffice"));
        session_->groups.push_back(process.group());

        const std::chrono::milliseconds limit = session_->options.timeLimit;
        if (!process.waitForEnd(limit)) {
            process.kill();
            throw UnconvertibleDocument(file_, QStringLiteral("LibreOffice 转换超过 %1 秒仍未完成，已终止")
                                           .arg(std::chrono::duration_cast<std::chrono::seconds>(limit).count()));
        }
        return {process.seeded(), process.crashed(), process.endedNormally(), writtenDocx(folder)};
    }

    // Shared with the application, so the profile stays in place for a document that outlives it.
    std::shared_ptr<Session> session_;
    QString file_;
    OfficeInput input_;
};

class LibreOfficeApplication : public WordApplication {
public:
    LibreOfficeApplication(LibreOfficeOptions options, std::shared_ptr<KeptProfile> kept)
        : session_(std::make_shared<Session>(std::move(options), std::move(kept)))
    {
    }

    std::unique_ptr<WordDocument> open(const QString &file) override
    {
        const QFileInfo info(file);
        if (!info.isFile() || !info.isReadable())
            throw UnconvertibleDocument(file, QStringLiteral("文件不存在或无法读取"));
        // LibreOffice would take any other file for plain text and convert it.
        const WordFileKind kind = wordFileKind(file);
        if (kind == WordFileKind::None && isCutShortCompoundFile(file))
            throw UnconvertibleDocument(file, QStringLiteral("文件已损坏（文件不完整，后面的部分缺失），不能转换"));
        if (kind == WordFileKind::None)
            throw UnconvertibleDocument(file, QStringLiteral("不是 Word 文档（Word 97-2003、Word 6.0/95、Word 2.0、RTF、"
                                                     "Word XML、Word 网页或 .docx 文档），不能转换"));
        return std::make_unique<LibreOfficeDocument>(session_, file, inputOf(file, kind));
    }

    // Each group gets converterEndLimit to end by itself before it is killed. They are waited for
    // in turn, so the times add up: three groups that all hang take at least 3 x 10 = 30 seconds.
    // If one outlasts even the kill, the exception leaves the list as it is, and the Session's
    // destructor tries again.
    void quit() override
    {
        for (const qint64 group : session_->groups) {
            if (waitForGroupsEnd({group}, converterEndLimit))
                continue;
            killGroup(group);
            if (!waitForGroupsEnd({group}, killedGroupEndLimit))
                throw FormsiftError(QString(), QStringLiteral("LibreOffice 的进程没有结束"));
        }
        session_->groups.clear();
    }

    QString name() const override { return QStringLiteral("LibreOffice"); }

private:
    // A single-file web page whose page cannot be taken out is a document that cannot be
    // converted.
    static OfficeInput inputOf(const QString &file, WordFileKind kind)
    {
        // File and reason pass through unchanged; only the type becomes the one that open throws
        // for its other refusals.
        try {
            return officeInputOf(file, kind);
        } catch (const FormsiftError &error) {
            throw UnconvertibleDocument(error.file(), error.reason());
        }
    }

    std::shared_ptr<Session> session_;
};

class LibreOfficeWordProcessor : public WordProcessor {
public:
    explicit LibreOfficeWordProcessor(LibreOfficeOptions options)
        : options_(std::move(options)), kept_(std::make_shared<KeptProfile>(options_.profileSeed)),
          batch_(libreOfficeBatchConverter(options_, kept_))
    {
    }

    std::unique_ptr<WordApplication> create(const QString &progId) override
    {
        if (progId != wordProgId)
            throw FormsiftError(QString(), QStringLiteral("无法创建自动化对象“%1”").arg(progId));
        if (QStandardPaths::findExecutable(options_.program).isEmpty())
            throw FormsiftError(QString(), QStringLiteral("找不到 LibreOffice（%1），无法把 .doc 文件转换为 .docx")
                                               .arg(options_.program));
        return std::make_unique<LibreOfficeApplication>(options_, kept_);
    }

    // This object keeps ownership; the pointer is good only as long as the word processor lives.
    BatchConverter *batchConverter() override { return batch_.get(); }

private:
    LibreOfficeOptions options_;
    std::shared_ptr<KeptProfile> kept_;
    std::unique_ptr<BatchConverter> batch_;
};

} // namespace

std::shared_ptr<WordProcessor> libreOfficeWordProcessor(LibreOfficeOptions options)
{
    return std::make_shared<LibreOfficeWordProcessor>(std::move(options));
}

} // namespace formsift
