/*
 * Starts or binds COM objects and keeps a time limit over the processes behind them. A start lists
 * the server's processes before and after creating the object, and hands the difference to a
 * watchdog thread that ends them if the limit passes first. Letting go releases the object and
 * then waits for those same processes. A bound moniker has no watchdog, only an apartment that
 * travels with its object.
 */
#include "platform/com/ComAutomation.h"

#include "platform/com/ComDispatch.h"
#include "platform/com/ComMessageFilter.h"
#include "platform/com/LocalServer.h"
#include "platform/processes/WindowsProcesses.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <objbase.h>

namespace formsift {

namespace {

using namespace std::chrono_literals;

// How long the processes of a started object may take to end once it is let go.
constexpr auto processEndLimit = 10s;

// Ends the processes that a start began once the time limit has passed; a call waiting on
// them then fails.
class Watchdog {
public:
    Watchdog(QSet<DWORD> processes, std::chrono::milliseconds limit)
        : processes_(std::move(processes)), thread_([this, limit] { watch(limit); })
    {
    }
    ~Watchdog()
    {
        {
            // Setting the flag under the mutex keeps the notification from falling between the
            // thread's test of it and its wait.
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
        // True means stopped in time, false that the limit passed with no stop.
        if (wake_.wait_for(lock, limit, [this] { return stopped_; }))
            return;
        // Set before the processes are ended, so that a caller whose call fails because of it
        // already finds timedOut() true.
        fired_ = true;
        endProcesses(processes_);
    }

    const QSet<DWORD> processes_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
    std::atomic<bool> fired_{false};
    // Declared last: the thread starts in the constructor and uses the members above, which must
    // exist by then.
    std::thread thread_;
};

void waitForEnd(const QSet<DWORD> &ids)
{
    // One deadline serves all the processes: if the first takes 7 seconds to end, the rest share
    // the remaining 3.
    const auto deadline = std::chrono::steady_clock::now() + processEndLimit;
    for (const DWORD id : ids) {
        const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
        if (!process)
            continue;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Once the deadline has passed the remainder is negative, and as a DWORD it would become a
        // very long wait; 0 only checks the process.
        WaitForSingleObject(process, DWORD(std::max<qint64>(0, left.count())));
        CloseHandle(process);
    }
}

// What an application object lives in: the apartment, the message filter, the object and the
// watchdog over its processes, given up in the reverse order.
class ComApplication : public StartedApplication {
public:
    explicit ComApplication(std::chrono::milliseconds limit) : filter_(limit) {}

    AutomationObject &application() override { return *application_; }
    QString server() const override { return server_; }
    bool timedOut() const override { return watchdog_ && watchdog_->fired(); }
    void releaseAndWaitForEnd() override
    {
        // The object goes first, since a server may keep running while a reference to it is held.
        application_.reset();
        waitForEnd(watchdog_->processes());
    }

    // Starts the class; throws AutomationFailure as Automation::start.
    void start(const QString &progId, std::chrono::milliseconds limit)
    {
        CLSID classId;
        if (FAILED(CLSIDFromProgID(reinterpret_cast<const wchar_t *>(progId.utf16()), &classId)))
            throw AutomationFailure{QStringLiteral("未安装")};
        server_ = localServerExecutable(classId);
        // Processes already running are noted so that they are spared: with 100 before and 100 and
        // 240 after, only 240 is watched. Without a known server the set stays empty and the
        // watchdog has nothing to end.
        const QSet<DWORD> before = server_.isEmpty() ? QSet<DWORD>() : processesNamed(server_);
        IDispatch *object = nullptr;
        const HRESULT result = CoCreateInstance(classId, nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER,
                                                IID_IDispatch, reinterpret_cast<void **>(&object));
        if (FAILED(result))
            throw AutomationFailure{QStringLiteral("无法启动（%1）").arg(comReason(result))};
        application_ = std::make_unique<DispatchObject>(DispatchRef(object));
        watchdog_ = std::make_unique<Watchdog>(
            server_.isEmpty() ? QSet<DWORD>() : processesNamed(server_).subtract(before), limit);
    }

private:
    // The order of these members matters: the watchdog stops first and the apartment closes last,
    // after the object living in it has been released.
    Apartment apartment_;
    ComMessageFilter filter_;
    QString server_;
    std::unique_ptr<DispatchObject> application_;
    std::unique_ptr<Watchdog> watchdog_;
};

class ComAutomation : public Automation {
public:
    std::unique_ptr<StartedApplication> start(const QString &progId, std::chrono::milliseconds timeLimit) override
    {
        auto started = std::make_unique<ComApplication>(timeLimit);
        started->start(progId, timeLimit);
        return started;
    }

    std::unique_ptr<AutomationObject> bind(const QString &moniker) override
    {
        auto apartment = std::make_unique<Apartment>();
        IDispatch *object = nullptr;
        const HRESULT result = CoGetObject(reinterpret_cast<const wchar_t *>(moniker.utf16()), nullptr, IID_IDispatch,
                                           reinterpret_cast<void **>(&object));
        if (FAILED(result))
            throw AutomationFailure{comReason(result)};
        // The object takes over the apartment; had binding failed, the apartment would have closed
        // with the throw.
        return std::make_unique<DispatchObject>(DispatchRef(object), std::move(apartment));
    }
};

} // namespace

std::shared_ptr<Automation> comAutomation()
{
    return std::make_shared<ComAutomation>();
}

} // namespace formsift
