/*
 * Runs the command-line program under a memory limit, with the same outcome rules as runCli.
 */
#include "support/RunCliWithin.h"

#include <QProcess>

#include <sys/resource.h>

namespace formsift::test {

namespace {

class LimitedProcess : public QProcess {
public:
    explicit LimitedProcess(rlim_t bytes) : bytes_(bytes) {}

protected:
    // QProcess calls this in the child before the program is executed, so the limit carries over
    // to it and the test process keeps its own.
    void setupChildProcess() override
    {
        const rlimit limit{bytes_, bytes_};
        ::setrlimit(RLIMIT_AS, &limit);
    }

private:
    rlim_t bytes_;
};

} // namespace

CliOutcome runCliWithin(long addressSpaceKiB, const QStringList &arguments)
{
    // Converts KiB to bytes: 1024 becomes 1048576.
    LimitedProcess cli(rlim_t(addressSpaceKiB) * 1024);
    cli.start(QStringLiteral(FORMSIFT_CLI), arguments);
    const bool ended = cli.waitForFinished(180000);
    return {ended && cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardOutput()), QString::fromUtf8(cli.readAllStandardError())};
}

} // namespace formsift::test
