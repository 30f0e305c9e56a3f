/*
 * Drives Word or WPS over COM to open a document and save it in another format, under a time
 * limit. Creating the processor yields an application, which opens documents; both share one
 * session holding the apartment, the application reference and the watchdog. The watchdog ends the
 * processes that appeared while the application was started, which makes a hanging call return
 * with a failure. COM failures are turned into the program's errors by the session, which asks the
 * watchdog whether time ran out. Callers close the documents before they quit the application, and
 * no document can be opened after quitting.
 */
#include "platform/com/ComWordProcessor.h"

#include "core/FormsiftError.h"
#include "platform/com/ComDispatch.h"
#include "platform/com/ComMessageFilter.h"
#include "platform/com/LocalServer.h"
#include "platform/processes/WindowsProcesses.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace formsift {

namespace {

using namespace std::chrono_literals;

// WPS Office's Word-compatible classes, tried in this order where Word is not there.
const QStringList wpsProgIds = {QStringLiteral("KWPS.Application"), QStringLiteral("WPS.Application")};
// Word's SaveAs answers "wdAlertsNone" with no dialog at all.
constexpr int noAlerts = 0;
// A protected document asks for its password; this one is never right, so it fails instead.
const QString dummyPassword = QStringLiteral("formsift-no-password");
// How long Quit may take for the processes it started to end.
constexpr auto processEndLimit = 10s;

// The word processor's name in messages.
QString displayName(const QString &progId)
{
    return progId == wordProgId ? QStringLiteral("Word") : QStringLiteral("WPS");
}

QString windowsPath(const QString &file)
{
    return QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
}

// Ends the word processor's processes that this program started once the time limit has
// passed; a call waiting on them then fails.
class Watchdog {
public:
    // The limit runs once from here, covering all work of the session rather than each call
    // afresh.
    Watchdog(QSet<DWORD> processes, std::chrono::milliseconds limit)
        : processes_(std::move(processes)), thread_([this, limit] { watch(limit); })
    {
    }
    ~Watchdog()
    {
        {
            // Without the lock, the flag could be set between the thread's check and its sleep;
            // the wake-up would be lost and join would last until the limit.
            const std::lock_guard<std::mutex> lock(mutex_);
            stopped_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

    bool fired() const { return fired_; }
    const QSet<DWORD> &processes() const { return processes_; }

private:
    void watch(std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // True means it was stopped in time: with a limit of 120 s and a stop after 40 s, the
        // thread leaves at 40 s and ends nothing.
        if (wake_.wait_for(lock, limit, [this] { return stopped_; }))
            return;
        // Set before the processes are ended, so that the call which fails because of it already
        // finds fired() true and reports the time limit.
        fired_ = true;
        endProcesses(processes_);
    }

    const QSet<DWORD> processes_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
    std::atomic<bool> fired_{false};
    // Declared last because the thread starts in the constructor and uses the members above, which
    // must exist by then.
    std::thread thread_;
};

// What the application object and its documents share: the apartment they live in, the
// message filter, the application and the time limit.
struct Session {
    Session(QString name, std::chrono::milliseconds limit) : name(std::move(name)), limit(limit), filter(limit) {}

    // The failure of a call as the program's error: the time limit when it was reached, which
    // a hang on the document it works on reaches.
    [[noreturn]] void fail(const QString &file, const ComFailure &failure) const
    {
        // The watchdog is null until the application has been created. Once it has fired, the COM
        // error is only a result of the ended process, so the time limit is reported instead.
        if (watchdog && watchdog->fired())
            throw UnconvertibleDocument(file, QStringLiteral("%1 转换超过 %2 秒仍未完成，已终止")
                                                  .arg(name)
                                                  .arg(std::chrono::duration_cast<std::chrono::seconds>(limit).count()));
        throw FormsiftError(file, QStringLiteral("%1: %2").arg(name, failure.reason));
    }

    // A document that the word processor does not open: its cause lies in the document.
    [[noreturn]] void failToOpen(const QString &file, const ComFailure &failure) const
    {
        // Only a failure within the time limit is put down to the document here; after it, fail()
        // gives the time limit as the reason.
        if (!(watchdog && watchdog->fired()))
            throw UnconvertibleDocument(file, QStringLiteral("%1: %2").arg(name, failure.reason));
        fail(file, failure);
    }

    QString name;
    std::chrono::milliseconds limit;
    // The order of the members from here on matters, as they are destroyed in reverse: the
    // watchdog stops, the application is released, the filter is taken out, and only then is the
    // apartment left. The filter also needs the apartment to be entered first.
    Apartment apartment;
    ComMessageFilter filter;
    DispatchRef application;
    std::unique_ptr<Watchdog> watchdog;
};

class ComDocument : public WordDocument {
public:
    ComDocument(std::shared_ptr<Session> session, DispatchRef document, QString file)
        : session_(std::move(session)), document_(std::move(document)), file_(std::move(file))
    {
    }

    void saveAs(const QString &path, int format) override
    {
        try {
            std::vector<ComValue> arguments;
            arguments.push_back(ComValue::text(windowsPath(path)));
            arguments.push_back(ComValue::integer(format));
            document_.call(QStringLiteral("SaveAs"), std::move(arguments));
        } catch (const ComFailure &failure) {
            session_->fail(file_, failure);
        }
    }

    void close() override
    {
        try {
            document_.call(QStringLiteral("Close"));
        } catch (const ComFailure &failure) {
            session_->fail(file_, failure);
        }
    }

private:
    // Declared before the document reference, so that the document is released while the session's
    // apartment is still there.
    std::shared_ptr<Session> session_;
    DispatchRef document_;
    QString file_;
};

class ComApplication : public WordApplication {
public:
    explicit ComApplication(std::shared_ptr<Session> session) : session_(std::move(session)) {}

    std::unique_ptr<WordDocument> open(const QString &file) override
    {
        try {
            // dispatch() adds a reference that DispatchRef adopts; the one in the returned value
            // goes with that temporary.
            const DispatchRef documents(session_->application.property(QStringLiteral("Documents")).dispatch());
            std::vector<ComValue> arguments;
            arguments.push_back(ComValue::text(windowsPath(file)));
            arguments.push_back(ComValue::boolean(false)); // ConfirmConversions
            arguments.push_back(ComValue::boolean(true));  // ReadOnly
            arguments.push_back(ComValue::boolean(false)); // AddToRecentFiles
            arguments.push_back(ComValue::text(dummyPassword)); // PasswordDocument
            DispatchRef document(documents.call(QStringLiteral("Open"), std::move(arguments)).dispatch());
            return std::make_unique<ComDocument>(session_, std::move(document), file);
        } catch (const ComFailure &failure) {
            session_->failToOpen(file, failure);
        }
    }

    void quit() override
    {
        try {
            session_->application.call(QStringLiteral("Quit"));
        } catch (const ComFailure &failure) {
            session_->fail(QString(), failure);
        }
        // A server can stay alive while a client still holds a reference, so ours is dropped
        // before waiting for its processes.
        session_->application = DispatchRef();
        waitForEnd(session_->watchdog->processes());
    }

    QString name() const override { return session_->name; }

private:
    // All processes share one deadline: if the first takes 7 of the 10 seconds, the rest have 3
    // between them. Running out of time is no error, and an empty set returns at once.
    static void waitForEnd(const QSet<DWORD> &ids)
    {
        const auto deadline = std::chrono::steady_clock::now() + processEndLimit;
        for (const DWORD id : ids) {
            const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
            // A process that can't be opened, for example because it has already ended, is passed
            // over.
            if (!process)
                continue;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // Past the deadline the remainder is negative; clamped to 0 it only polls, whereas -1
            // as a DWORD would mean waiting forever.
            WaitForSingleObject(process, DWORD(std::max<qint64>(0, left.count())));
            CloseHandle(process);
        }
    }

    std::shared_ptr<Session> session_;
};

} // namespace

std::unique_ptr<WordApplication> ComWordProcessor::create(const QString &progId)
{
    // The WPS classes are added only when Word itself was asked for; any other class is tried
    // alone.
    QStringList candidates{progId};
    if (progId == wordProgId)
        candidates += wpsProgIds;
    QStringList failures;
    for (const QString &candidate : candidates) {
        // Made before any other COM call of the attempt, because it enters the apartment. An
        // attempt given up by continue leaves it again.
        auto session = std::make_shared<Session>(displayName(candidate), limit_);
        CLSID classId;
        if (FAILED(CLSIDFromProgID(reinterpret_cast<const wchar_t *>(candidate.utf16()), &classId))) {
            failures << QStringLiteral("%1 未安装").arg(candidate);
            continue;
        }
        const QString server = localServerExecutable(classId);
        // Taken before the start, so that an instance the user already has open can be told from
        // the new one. If 40 ran before and 40 and 57 run after, only 57 is watched.
        const QSet<DWORD> before = server.isEmpty() ? QSet<DWORD>() : processesNamed(server);
        IDispatch *object = nullptr;
        const HRESULT result = CoCreateInstance(classId, nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER,
                                                IID_IDispatch, reinterpret_cast<void **>(&object));
        if (FAILED(result)) {
            failures << QStringLiteral("%1 无法启动（%2）").arg(candidate, comReason(result));
            continue;
        }
        session->application = DispatchRef(object);
        // With no known server the set is empty: the time limit is still noted, but no process is
        // ended.
        session->watchdog = std::make_unique<Watchdog>(
            server.isEmpty() ? QSet<DWORD>() : processesNamed(server).subtract(before), limit_);
        {
            // The name is guarded because createdServer() may be called from another thread.
            const std::lock_guard<std::mutex> lock(serverGuard_);
            createdServer_ = server.isEmpty() ? wordProcessName : server;
        }
        try {
            session->application.setProperty(QStringLiteral("Visible"), ComValue::boolean(false));
            session->application.setProperty(QStringLiteral("DisplayAlerts"), ComValue::integer(noAlerts));
        } catch (const ComFailure &failure) {
            // Unlike a class that is not installed or does not start, a failure here ends the
            // search without trying the next candidate.
            session->fail(QString(), failure);
        }
        return std::make_unique<ComApplication>(std::move(session));
    }
    // Reached only when no candidate could be created; the message lists the reason for each in
    // the order tried.
    throw FormsiftError(QString(), QStringLiteral("找不到 Word 或 WPS，无法把 .doc 文件转换为 .docx（%1）")
                                       .arg(failures.join(QStringLiteral("；"))));
}

QString ComWordProcessor::createdServer() const
{
    const std::lock_guard<std::mutex> lock(serverGuard_);
    return createdServer_;
}

} // namespace formsift
