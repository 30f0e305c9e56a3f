#pragma once

#include <QByteArray>
#include <QString>

namespace formsift::test {

// The file's bytes; empty when it cannot be read.
QByteArray bytesOf(const QString &path);

// Copies a document of the shared corpus (e.g. "doc/poi__simple-table.doc") to target,
// writable, and returns target.
QString copyFromCorpus(const QString &corpusPath, const QString &target);

// Waits up to 30 seconds for every LibreOffice process on the machine to end, since a
// running one holds back the deletion of converted .doc files; false when one keeps running.
bool noOtherLibreOfficeRuns();

} // namespace formsift::test
