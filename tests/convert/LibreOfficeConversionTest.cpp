// The conversion of a folder with the real LibreOffice. The deletion waits until no
// LibreOffice process runs on the machine; a test that expects it first waits for any other
// LibreOffice to end, and is skipped when one keeps running. The clock is a fake one, so
// a deletion held back gives up at once instead of after 24 seconds.
#include "ConversionFakes.h"

#include "automation/DocxPackage.h"
#include "convert/LegacyConversion.h"
#include "core/FormsiftError.h"
#include "document/ReadTableRows.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;

namespace {

ConversionPlatform realOffice()
{
    return {libreOfficeWordProcessor(), processTableQuery(), std::make_shared<FakeClock>()};
}

void expectRunEndsOn(const QString &folder, const QString &file)
{
    try {
        convertLegacyDocuments(folder, realOffice());
        ADD_FAILURE() << "the run goes on past " << file.toStdString();
    } catch (const FormsiftError &error) {
        EXPECT_EQ(error.file(), file);
    }
}

} // namespace

TEST(LibreOfficeConversion, ConvertsADocReplacesTheOlderDocxAndDeletesTheDoc)
{
    if (!noOtherLibreOfficeRuns())
        GTEST_SKIP() << "another LibreOffice keeps running and would hold back the deletion";
    TempFolder folder;
    copyFromCorpus("doc/poi__simple-table.doc", folder.file("-x.doc"));
    folder.write("-x.docx", "older");

    convertLegacyDocuments(folder.path(), realOffice());

    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"-x.docx"}));
    ASSERT_TRUE(readsAsDocx(folder.file("-x.docx")));
    const TableRows rows = readTableRows(folder.file("-x.docx"));
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[1].cells.size(), 3u);
    EXPECT_EQ(rows[1].cells[2].text, "Cell 2,3");
}

TEST(LibreOfficeConversion, RefusesGarbageNamedDocAndKeepsIt)
{
    TempFolder folder;
    QByteArray garbage(4096, Qt::Uninitialized);
    QRandomGenerator generator(6);
    for (char &byte : garbage)
        byte = char(generator.bounded(256));
    const QString file = folder.write("garbage.doc", garbage);

    expectRunEndsOn(folder.path(), file);

    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"garbage.doc"}));
    EXPECT_EQ(bytesOf(file), garbage);
}

// LibreOffice cannot read it, ends without an error and writes nothing.
TEST(LibreOfficeConversion, KeepsADocThatLibreOfficeCannotConvert)
{
    TempFolder folder;
    const QString file = copyFromCorpus("doc/poi__PasswordProtected.doc", folder.file("protected.doc"));

    expectRunEndsOn(folder.path(), file);

    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"protected.doc"}));
}
