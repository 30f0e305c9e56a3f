// The sweep at start-up removes only what a run whose process is gone left: a run that starts
// while the sweep looks is no such run, however the two interleave.
#include "platform/backends/LeftoverSweep.h"
#include "support/TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace formsift;
using namespace formsift::test;

TEST(StartUpSweep, LeavesTheFoldersOfRunsThatStartWhileItLooks)
{
    TempFolder temp;
    const QByteArray temporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    // Runs start one after the other, each making its converter's folder as soon as it runs,
    // while sweeps follow each other.
    std::vector<pid_t> runs;
    std::atomic<bool> starting{true};
    std::thread starter([&] {
        for (int i = 0; i < 100; ++i) {
            const pid_t run = ::fork();
            if (run == 0) {
                for (;;)
                    ::pause();
            }
            runs.push_back(run);
            QDir(temp.path()).mkpath(QStringLiteral("formsift-office-%1-Ab12Cd/user").arg(run));
            ::usleep(5000);
        }
        starting = false;
    });
    QStringList problems;
    while (starting)
        problems << sweepLeftovers().problems;
    starter.join();

    const QStringList left = QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const pid_t run : runs) {
        ::kill(run, SIGKILL);
        ::waitpid(run, nullptr, 0);
    }
    qputenv("TMPDIR", temporary);
    EXPECT_EQ(left.size(), int(runs.size()));
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}
