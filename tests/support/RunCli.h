#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace formsift::test {

// What one run of formsift-cli did.
struct CliOutcome {
    int exitCode = -1; // -1 when it crashed or did not end within three minutes
    QString out;
    QString err;
};

// Runs the built formsift-cli with the arguments and waits for it; with a folder of
// programs, that folder comes first on its PATH.
CliOutcome runCli(const QStringList &arguments, const QString &programs = {});

// The same, in this environment.
CliOutcome runCliIn(const QProcessEnvironment &environment, const QStringList &arguments);

} // namespace formsift::test
