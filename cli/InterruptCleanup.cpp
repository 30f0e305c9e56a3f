#include "cli/InterruptCleanup.h"

#include "core/files/OwnPartFiles.h"
#include "core/names/FileNameText.h"
#include "platform/backends/LeftoverSweep.h"

#include <QTextStream>

#include <csignal>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace formsift {

namespace {

std::mutex handling;

sigset_t interruptSignals()
{
    sigset_t awaited;
    sigemptyset(&awaited);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&awaited, signal);
    return awaited;
}

[[noreturn]] void handleInterrupts(sigset_t awaited)
{
    int signal = 0;
    while (sigwait(&awaited, &signal) != 0) {
    }
    handling.lock();
    // First, for good, the lock that the making of part files, of converters and of their
    // temporary folders takes, so that none is made after the sweep.
    QStringList problems = removeOwnPartFilesForGood();
    problems += endOwnConversions().problems;
    QTextStream err(stderr);
    err.setCodec(readableUtf8Codec());
    for (const QString &problem : problems)
        err << problem << '\n';
    err.flush();
    std::signal(signal, SIG_DFL);
    sigset_t raised;
    sigemptyset(&raised);
    sigaddset(&raised, signal);
    pthread_sigmask(SIG_UNBLOCK, &raised, nullptr);
    raise(signal);
    // A signal whose default action is to end the process never returns here.
    std::abort();
}

} // namespace

void cleanUpOnInterrupt()
{
    const sigset_t awaited = interruptSignals();
    pthread_sigmask(SIG_BLOCK, &awaited, nullptr);
    std::thread(handleInterrupts, awaited).detach();
}

void awaitInterruptHandling()
{
    handling.lock();
    handling.unlock();
}

} // namespace formsift
