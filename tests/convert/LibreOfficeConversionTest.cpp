// The conversion of a folder with the real LibreOffice. The deletion waits until no
// LibreOffice process runs on the machine; a test that expects it first waits for any other
// LibreOffice to end, and is skipped when one keeps running. The clock is a fake one, so
// a deletion held back gives up at once instead of after 24 seconds.
#include "ConversionFakes.h"

#include "automation/DocxPackage.h"
#include "convert/LegacyConversion.h"
#include "core/FormsiftError.h"
#include "document/ReadTableRows.h"
#include "support/DocxBuilder.h"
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
    FORMSIFT_NEEDS_CORPUS();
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
    FORMSIFT_NEEDS_CORPUS();
    TempFolder folder;
    const QString file = copyFromCorpus("doc/poi__PasswordProtected.doc", folder.file("protected.doc"));

    expectRunEndsOn(folder.path(), file);

    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"protected.doc"}));
}

// The Word documents users keep under a .doc name besides Word 97-2003, each made here or
// taken from the corpus; every one is converted, reads back and its .doc is deleted.
TEST(LibreOfficeConversion, ConvertsEveryKindOfWordDocumentUnderADocName)
{
    FORMSIFT_NEEDS_CORPUS();
    if (!noOtherLibreOfficeRuns())
        GTEST_SKIP() << "another LibreOffice keeps running and would hold back the deletion";
    TempFolder folder;
    const QByteArray page = "<html xmlns:w=\"urn:schemas-microsoft-com:office:word\">\r\n<head>\r\n"
                            "<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n"
                            "<meta name=ProgId content=Word.Document>\r\n</head>\r\n"
                            "<body><table border=1><tr><td>姓名</td><td>张伟</td></tr></table></body></html>\r\n";
    folder.write("page.doc", page);
    QByteArray quoted = page;
    folder.write("archive.doc", "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"----=_NextPart_01\"\r\n\r\n"
                                "------=_NextPart_01\r\nContent-Location: file:///C:/page.htm\r\n"
                                "Content-Transfer-Encoding: quoted-printable\r\nContent-Type: text/html; charset=\"utf-8\"\r\n\r\n"
                                    + quoted.replace("=", "=3D") + "\r\n------=_NextPart_01--\r\n");
    writeDocx(folder.file("renamed.doc"), table({row({"姓名", "张伟"})}));
    copyFromCorpus("doc/poi__Word6.doc", folder.file("word6.doc"));
    copyFromCorpus("doc/poi__word2.doc", folder.file("word2.doc"));

    convertLegacyDocuments(folder.path(), realOffice());

    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"archive.docx", "page.docx", "renamed.docx", "word2.docx", "word6.docx"}));
    for (const QString &name : {"archive.docx", "page.docx", "renamed.docx"}) {
        const TableRows rows = readTableRows(folder.file(name));
        EXPECT_EQ(rows.size(), 1u) << name.toStdString();
        EXPECT_TRUE(!rows.empty() && rows[0].text == "姓名张伟") << name.toStdString();
    }
    for (const QString &name : {"word2.docx", "word6.docx"})
        EXPECT_TRUE(readsAsDocx(folder.file(name))) << name.toStdString();
}
