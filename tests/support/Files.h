#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <map>
#include <gtest/gtest.h>

namespace formsift::test {

// The file's bytes; empty when it cannot be read.
QByteArray bytesOf(const QString &path);

// The file's bytes, or "(none)" when it cannot be read, so that a missing file and an empty
// one differ in an assertion.
QByteArray contentOrNone(const QString &path);

// Every file below the folder by its path relative to the folder, with its bytes.
std::map<QString, QByteArray> contentsBelow(const QString &folder);

// The folder of real-world documents shared with the project, beside the checkout.
QString corpusFolder();

// Whether that folder is there: a fresh clone has none.
bool corpusPresent();

// Copies a document of the shared corpus (e.g. "doc/poi__simple-table.doc") to target,
// writable, and returns target.
QString copyFromCorpus(const QString &corpusPath, const QString &target);

// Whether the process with this id is alive.
bool runs(qint64 id);

// Waits up to 30 seconds for every LibreOffice process that converts for Formsift on the
// machine to end, since a running one holds back the deletion of converted .doc files;
// false when one keeps running.
bool noOtherLibreOfficeRuns();

} // namespace formsift::test

// First thing in a test that needs the corpus: without it the test is skipped, naming the
// folder it expected; under CI (the variable CI set), which has the corpus, it fails instead.
#define FORMSIFT_NEEDS_CORPUS()                                                                        \
    do {                                                                                               \
        if (!formsift::test::corpusPresent()) {                                                        \
            if (qEnvironmentVariableIsSet("CI"))                                                       \
                FAIL() << "the corpus folder is missing: " << formsift::test::corpusFolder().toStdString(); \
            GTEST_SKIP() << "no corpus folder at " << formsift::test::corpusFolder().toStdString();    \
        }                                                                                              \
    } while (false)
