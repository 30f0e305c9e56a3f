#pragma once

#include <QEventLoop>
#include <QObject>
#include <QThread>

#include <exception>
#include <memory>
#include <optional>

namespace formsift {

// Runs work on a thread of its own while the calling (GUI) thread goes on handling its events
// in a local event loop, so that the window repaints and takes what work hands it through
// queued calls. Returns what work returned, or throws on the calling thread what it threw, once
// the thread has ended. The work touches no widget.
template <typename Work>
auto runOnWorkerThread(Work work) -> decltype(work())
{
    std::optional<decltype(work())> result;
    std::exception_ptr failure;
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            result.emplace(work());
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // The loop also ends when the application is told to quit; the work still ends first.
    worker->wait();
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*result);
}

} // namespace formsift
