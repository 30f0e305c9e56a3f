/*
 * Runs the command-line program as a child process and gathers its exit code and output; runCli
 * only prepares the environment and leaves the rest to runCliIn.
 */
#include "support/RunCli.h"

#include <QProcess>

namespace formsift::test {

CliOutcome runCli(const QStringList &arguments, const QString &programs)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!programs.isEmpty())
        environment.insert(QStringLiteral("PATH"), programs + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    return runCliIn(environment, arguments);
}

CliOutcome runCliIn(const QProcessEnvironment &environment, const QStringList &arguments)
{
    QProcess cli;
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(FORMSIFT_CLI), arguments);
    // Also false when the program could not be started, which therefore gives -1 too.
    const bool ended = cli.waitForFinished(180000);
    return {ended && cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardOutput()), QString::fromUtf8(cli.readAllStandardError())};
}

} // namespace formsift::test
