/*
 * Runs the command-line program as a child process and collects its exit code and both output
 * streams.
 */
#include "support/RunCli.h"

#include <QProcess>

namespace formsift::test {

CliOutcome runCli(const QStringList &arguments, const QString &programs)
{
    QProcess cli;
    if (!programs.isEmpty()) {
        // Setting an environment replaces the inherited one, so it starts from a full copy and
        // only PATH changes.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), programs + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
        cli.setProcessEnvironment(environment);
    }
    cli.start(QStringLiteral(FORMSIFT_CLI), arguments);
    const bool ended = cli.waitForFinished(180000);
    // A failed start also yields -1.
    return {ended && cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardOutput()), QString::fromUtf8(cli.readAllStandardError())};
}

} // namespace formsift::test
