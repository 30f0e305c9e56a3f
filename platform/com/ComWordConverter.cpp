#include "platform/com/ComWordConverter.h"

#include "core/FormsiftError.h"
#include "platform/word/UnconvertibleDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QSet>
#include <QStringList>

namespace formsift {

namespace {

// Word's application object, and WPS Office's Word-compatible ones, tried in this order where
// Word is not there.
const QString wordProgId = QStringLiteral("Word.Application");
const QStringList wpsProgIds = {QStringLiteral("KWPS.Application"), QStringLiteral("WPS.Application")};
// SaveAs's format code of a Word XML document (.docx).
constexpr int wordXmlDocumentFormat = 12;
// Word's SaveAs answers "wdAlertsNone" with no dialog at all.
constexpr int noAlerts = 0;
// A protected document asks for its password; this one is never right, so it fails instead.
const QString dummyPassword = QStringLiteral("formsift-no-password");
// The WMI service, and the executable whose processes it is asked for until a class with a
// server of its own is started.
const QString wmiMoniker = QStringLiteral("winmgmts:");
const QString wordExecutable = QStringLiteral("WINWORD.EXE");

QString processesNamedQuery(const QString &executable)
{
    return QStringLiteral("select * from Win32_Process where Name=\"%1\"").arg(executable);
}

QString windowsPath(const QString &file)
{
    return QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
}

// One document's session of the word processor: the started application object, its name in
// messages ("Word", "WPS") and the time limit.
struct Session {
    std::unique_ptr<StartedApplication> started;
    QString name;
    std::chrono::milliseconds limit;

    AutomationObject &application() const { return started->application(); }

    // The failure of a call as the program's error: the time limit when it was reached, which
    // a hang on the document it works on reaches.
    [[noreturn]] void fail(const QString &file, const AutomationFailure &failure) const
    {
        if (started->timedOut())
            throw UnconvertibleDocument(file, QStringLiteral("%1 转换超过 %2 秒仍未完成，已终止")
                                                  .arg(name)
                                                  .arg(std::chrono::duration_cast<std::chrono::seconds>(limit).count()));
        throw FormsiftError(file, QStringLiteral("%1: %2").arg(name, failure.reason));
    }

    // A document that the word processor does not open: its cause lies in the document.
    [[noreturn]] void failToOpen(const QString &file, const AutomationFailure &failure) const
    {
        if (!started->timedOut())
            throw UnconvertibleDocument(file, QStringLiteral("%1: %2").arg(name, failure.reason));
        fail(file, failure);
    }

    // Quit: returns once the processes the start began have ended.
    void quit() const
    {
        try {
            application().call(QStringLiteral("Quit"));
        } catch (const AutomationFailure &failure) {
            fail(QString(), failure);
        }
        started->releaseAndWaitForEnd();
    }
};

// Documents.Open: the document, read-only, neither asked to confirm its conversion nor added to
// the recent files.
std::unique_ptr<AutomationObject> open(const Session &session, const QString &file)
{
    try {
        const std::unique_ptr<AutomationObject> documents =
            session.application().objectProperty(QStringLiteral("Documents"));
        return documents->callForObject(QStringLiteral("Open"),
                                        {windowsPath(file), false /* ConfirmConversions */, true /* ReadOnly */,
                                         false /* AddToRecentFiles */, dummyPassword /* PasswordDocument */});
    } catch (const AutomationFailure &failure) {
        session.failToOpen(file, failure);
    }
}

class ComWordConverter;

// The files of one call, each converted when it is asked for.
class ComConversions : public DocxConversions {
public:
    ComConversions(ComWordConverter &word, ConverterProgress progress) : word_(word), progress_(std::move(progress)) {}

    WrittenDocx writeDocx(const QString &file, const QString &docx) override;
    int converted() const override { return converted_.size(); }

private:
    ComWordConverter &word_;
    ConverterProgress progress_;
    QSet<QString> converted_;
};

class ComWordConverter : public DocxConverter {
public:
    ComWordConverter(std::shared_ptr<Automation> automation, std::chrono::milliseconds limit)
        : automation_(std::move(automation)), limit_(limit)
    {
    }

    std::unique_ptr<DocxConversions> convert(const QStringList &, int, const ConverterProgress &progress) override
    {
        return std::make_unique<ComConversions>(*this, progress);
    }

    // Every process of the executable counts, whoever started it.
    bool stillRuns() override
    {
        std::unique_ptr<AutomationObject> service;
        try {
            service = automation_->bind(wmiMoniker);
        } catch (const AutomationFailure &failure) {
            throw FormsiftError(QString(), QStringLiteral("无法绑定“%1”（%2）").arg(wmiMoniker, failure.reason));
        }
        const QString query = processesNamedQuery(createdServer_);
        try {
            QList<qint64> running;
            service->callForObject(QStringLiteral("ExecQuery"), {query})->forEach([&](AutomationObject &process) {
                running << process.integerProperty(QStringLiteral("ProcessId"));
            });
            return !running.isEmpty();
        } catch (const AutomationFailure &failure) {
            throw FormsiftError(QString(), QStringLiteral("进程查询“%1”失败: %2").arg(query, failure.reason));
        }
    }

    QString name() const override { return QStringLiteral("Word"); }

    // Converts file into the .docx at docx in a session of its own; the word processor that did,
    // as messages name it ("Word", "WPS"). After a document that the word processor cannot
    // convert it is asked to quit, as far as it still answers, so that it holds back no later
    // deletion; after any other failure nothing is closed or quit.
    QString convertInWord(const QString &file, const QString &docx)
    {
        const Session session = start();
        try {
            const std::unique_ptr<AutomationObject> document = open(session, file);
            try {
                document->call(QStringLiteral("SaveAs"), {windowsPath(docx), wordXmlDocumentFormat});
                document->call(QStringLiteral("Close"));
            } catch (const AutomationFailure &failure) {
                session.fail(file, failure);
            }
        } catch (const UnconvertibleDocument &) {
            try {
                session.quit();
            } catch (const FormsiftError &) {
                // A word processor ended at its time limit has nothing left to quit.
            }
            throw;
        }
        session.quit();
        return session.name;
    }

private:
    // The first of the word processor's classes that starts, invisible and with its alerts off.
    // Its executable is the one asked after from then on: WPS Office may serve
    // "Word.Application" itself, or stand in through its own classes.
    Session start()
    {
        QStringList failures;
        for (const QString &progId : QStringList{wordProgId} + wpsProgIds) {
            std::unique_ptr<StartedApplication> started;
            try {
                started = automation_->start(progId, limit_);
            } catch (const AutomationFailure &failure) {
                failures << progId + QLatin1Char(' ') + failure.reason;
                continue;
            }
            createdServer_ = started->server().isEmpty() ? wordExecutable : started->server();
            Session session{std::move(started), progId == wordProgId ? QStringLiteral("Word") : QStringLiteral("WPS"),
                            limit_};
            try {
                session.application().setProperty(QStringLiteral("Visible"), false);
                session.application().setProperty(QStringLiteral("DisplayAlerts"), noAlerts);
            } catch (const AutomationFailure &failure) {
                session.fail(QString(), failure);
            }
            return session;
        }
        throw FormsiftError(QString(), QStringLiteral("找不到 Word 或 WPS，无法把 .doc 文件转换为 .docx（%1）")
                                           .arg(failures.join(QStringLiteral("；"))));
    }

    std::shared_ptr<Automation> automation_;
    std::chrono::milliseconds limit_;
    QString createdServer_ = wordExecutable;
};

WrittenDocx ComConversions::writeDocx(const QString &file, const QString &docx)
{
    if (progress_)
        progress_(file, converted_.size() - (converted_.contains(file) ? 1 : 0));
    WrittenDocx written{fileStatus(file), std::nullopt};
    try {
        written.writer = word_.convertInWord(file, docx);
    } catch (const UnconvertibleDocument &error) {
        written.failure = error.reason();
    }
    converted_.insert(file);
    return written;
}

} // namespace

std::shared_ptr<DocxConverter> comWordConverter(std::shared_ptr<Automation> automation,
                                                std::chrono::milliseconds timeLimit)
{
    return std::make_shared<ComWordConverter>(std::move(automation), timeLimit);
}

} // namespace formsift
