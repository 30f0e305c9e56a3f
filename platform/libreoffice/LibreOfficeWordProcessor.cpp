#include "platform/libreoffice/LibreOfficeWordProcessor.h"

#include "core/files/CheckedFileWrite.h"
#include "core/files/OwnedTemporaryFolders.h"
#include "core/FormsiftError.h"
#include "platform/libreoffice/WebArchivePage.h"
#include "platform/processes/ConverterProfile.h"
#include "platform/processes/ProcessGroups.h"
#include "platform/word/DocxPackage.h"
#include "platform/wordfile/WordFileFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <csignal>
#include <optional>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace formsift {

namespace {

using namespace std::chrono_literals;

// The filter that imports a web page as Word does, whatever the file's name.
const QString webPageFilter = QStringLiteral("HTML (StarWriter)");
// How long the processes of a conversion may take to end after it, before they are killed.
constexpr std::chrono::milliseconds processEndLimit = 10s;

// Starts its program as the leader of a process group of its own, so that the program and
// every process it starts can be waited for and killed together. The program gets every
// signal, whatever this process blocks.
class GroupLeaderProcess : public QProcess {
protected:
    void setupChildProcess() override
    {
        ::setpgid(0, 0);
        sigset_t all;
        sigfillset(&all);
        ::sigprocmask(SIG_UNBLOCK, &all, nullptr);
    }
};

QString fileUrl(const QString &path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

// What one application object holds: its own throw-away LibreOffice profile, so that it
// works beside a LibreOffice the user has open, and the process groups of its conversions.
struct Session {
    explicit Session(LibreOfficeOptions options)
        : options(std::move(options)), profile(ownedFolderTemplate(officeProfilePrefix))
    {
        if (!profile.isValid())
            throw FormsiftError(QDir::tempPath(),
                                QStringLiteral("无法创建 LibreOffice 的临时配置文件夹: %1").arg(profile.errorString()));
    }

    // Processes left over by a run that ended early are killed before their profile goes.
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

    LibreOfficeOptions options;
    QTemporaryDir profile;
    std::vector<qint64> groups;
};

// Writes the .docx from to exactly path, flushed to the disk, since the .doc goes after it.
void writeDocxAt(const QString &from, const QString &path)
{
    copyFileChecked(from, path, QStringLiteral("无法写入文件"), Durability::Synced);
}

// What LibreOffice is given to convert for a document: the document's own bytes, or the web
// page a single-file web page holds, and the import filter to read it with.
struct OfficeInput {
    // The page to convert in place of the document's bytes; nullopt for those bytes.
    std::optional<QByteArray> page;
    // LibreOffice's import filter when its own detection would take the file for another
    // kind; empty to let LibreOffice detect it.
    QString importFilter;
};

class LibreOfficeDocument : public WordDocument {
public:
    LibreOfficeDocument(std::shared_ptr<Session> session, QString file, OfficeInput input)
        : session_(std::move(session)), file_(std::move(file)), input_(std::move(input))
    {
    }

    void saveAs(const QString &path, int format) override
    {
        if (format != wordXmlDocumentFormat)
            throw FormsiftError(path, QStringLiteral("不支持的保存格式 %1").arg(format));
        const QTemporaryDir output(ownedFolderTemplate(convertedOutputPrefix));
        if (!output.isValid())
            throw FormsiftError(QString(), QStringLiteral("无法创建临时文件夹"));

        convertInto(placeInput(output.path()), output.path());

        // LibreOffice often ends without an error when it has written nothing.
        const QStringList written = QDir(output.path()).entryList({QStringLiteral("*.docx")}, QDir::Files | QDir::Hidden);
        if (written.size() != 1)
            throw FormsiftError(file_, QStringLiteral("LibreOffice 没有转换出 .docx 文件"));
        writeDocxAt(output.filePath(written.first()), path);
    }

    // Nothing stays open once SaveAs has returned.
    void close() override {}

private:
    // Writes what LibreOffice converts into the conversion's own folder under a plain name,
    // which a file URL carries whatever the document's own name (bytes that are not UTF-8
    // among them), and returns its path. LibreOffice writes the .docx beside it.
    QString placeInput(const QString &folder) const
    {
        if (!input_.page) {
            const QString copy = QDir(folder).filePath(QStringLiteral("document.doc"));
            QFile source(file_);
            if (!source.copy(copy))
                throw FormsiftError(file_, QStringLiteral("无法复制到临时文件夹(%1)").arg(source.errorString()));
            return copy;
        }
        const QString page = QDir(folder).filePath(QStringLiteral("document.htm"));
        QFile file(page);
        if (!file.open(QIODevice::WriteOnly) || file.write(*input_.page) != input_.page->size() || !file.flush())
            throw FormsiftError(file_, QStringLiteral("无法把网页写入临时文件夹(%1)").arg(file.errorString()));
        return page;
    }

    void convertInto(const QString &input, const QString &folder)
    {
        GroupLeaderProcess process;
        process.setProgram(session_->options.program);
        // Both paths are absolute file URLs, so that no file name reads as an option.
        QStringList arguments = {libreOfficeProfileArgument + fileUrl(session_->profile.path()),
                                 QStringLiteral("--headless"), QStringLiteral("--norestore")};
        if (!input_.importFilter.isEmpty())
            arguments << QStringLiteral("--infilter=") + input_.importFilter;
        arguments << QStringLiteral("--convert-to") << QStringLiteral("docx:MS Word 2007 XML")
                  << QStringLiteral("--outdir") << folder << fileUrl(input);
        process.setArguments(arguments);
        process.setWorkingDirectory(folder);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start();
        if (!process.waitForStarted())
            throw FormsiftError(file_, QStringLiteral("无法启动 LibreOffice"));
        const qint64 group = process.processId();
        session_->groups.push_back(group);

        const std::chrono::milliseconds limit = session_->options.timeLimit;
        if (!process.waitForFinished(int(limit.count()))) {
            killGroup(group);
            process.waitForFinished();
            waitForGroupsEnd({group}, killedGroupEndLimit);
            throw FormsiftError(file_, QStringLiteral("LibreOffice 转换超过 %1 秒仍未完成，已终止")
                                           .arg(std::chrono::duration_cast<std::chrono::seconds>(limit).count()));
        }
        if (process.exitStatus() == QProcess::CrashExit)
            throw FormsiftError(file_, QStringLiteral("LibreOffice 转换时异常退出"));
    }

    std::shared_ptr<Session> session_;
    QString file_;
    OfficeInput input_;
};

// A .docx package under a .doc name needs no converter: once the document reader takes it,
// it is written as the .docx as it is.
class WordPackageDocument : public WordDocument {
public:
    explicit WordPackageDocument(QString file) : file_(std::move(file)) {}

    void saveAs(const QString &path, int format) override
    {
        if (format != wordXmlDocumentFormat)
            throw FormsiftError(path, QStringLiteral("不支持的保存格式 %1").arg(format));
        if (!readsAsDocx(file_))
            throw FormsiftError(file_, QStringLiteral("是 .docx 文档但无法读取，不能转换"));
        writeDocxAt(file_, path);
    }

    void close() override {}

private:
    QString file_;
};

class LibreOfficeApplication : public WordApplication {
public:
    explicit LibreOfficeApplication(LibreOfficeOptions options)
        : session_(std::make_shared<Session>(std::move(options)))
    {
    }

    std::unique_ptr<WordDocument> open(const QString &file) override
    {
        const QFileInfo info(file);
        if (!info.isFile() || !info.isReadable())
            throw FormsiftError(file, QStringLiteral("文件不存在或无法读取"));
        // LibreOffice would take any other file for plain text and convert it.
        switch (wordFileKind(file)) {
        case WordFileKind::None:
            throw FormsiftError(file, QStringLiteral("不是 Word 文档（Word 97-2003、Word 6.0/95、Word 2.0、RTF、"
                                                     "Word XML、Word 网页或 .docx 文档），不能转换"));
        case WordFileKind::WordPackage:
            return std::make_unique<WordPackageDocument>(file);
        case WordFileKind::WordWebPage:
            return std::make_unique<LibreOfficeDocument>(session_, file, OfficeInput{std::nullopt, webPageFilter});
        case WordFileKind::WordWebArchive:
            // LibreOffice does not decode a MIME message: it is given the page the message holds.
            return std::make_unique<LibreOfficeDocument>(session_, file, OfficeInput{webArchivePage(file), webPageFilter});
        default:
            return std::make_unique<LibreOfficeDocument>(session_, file, OfficeInput{});
        }
    }

    void quit() override
    {
        for (const qint64 group : session_->groups) {
            if (waitForGroupsEnd({group}, processEndLimit))
                continue;
            killGroup(group);
            if (!waitForGroupsEnd({group}, killedGroupEndLimit))
                throw FormsiftError(QString(), QStringLiteral("LibreOffice 的进程没有结束"));
        }
        session_->groups.clear();
    }

    QString name() const override { return QStringLiteral("LibreOffice"); }

private:
    std::shared_ptr<Session> session_;
};

class LibreOfficeWordProcessor : public WordProcessor {
public:
    explicit LibreOfficeWordProcessor(LibreOfficeOptions options) : options_(std::move(options)) {}

    std::unique_ptr<WordApplication> create(const QString &progId) override
    {
        if (progId != wordProgId)
            throw FormsiftError(QString(), QStringLiteral("无法创建自动化对象“%1”").arg(progId));
        if (QStandardPaths::findExecutable(options_.program).isEmpty())
            throw FormsiftError(QString(), QStringLiteral("找不到 LibreOffice（%1），无法把 .doc 文件转换为 .docx")
                                               .arg(options_.program));
        return std::make_unique<LibreOfficeApplication>(options_);
    }

private:
    LibreOfficeOptions options_;
};

} // namespace

std::shared_ptr<WordProcessor> libreOfficeWordProcessor(LibreOfficeOptions options)
{
    return std::make_shared<LibreOfficeWordProcessor>(std::move(options));
}

} // namespace formsift
