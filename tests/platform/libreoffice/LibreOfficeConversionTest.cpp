// The conversion of a folder with the real LibreOffice. The deletion waits until no
// LibreOffice process runs on the machine; a test that expects it first waits for any other
// LibreOffice to end, and is skipped when one keeps running. The clock is a fake one, so
// a deletion held back gives up at once instead of after 24 seconds.
#include "LibreOfficeWebArchive.h"

#include "convert/ConversionFakes.h"
#include "convert/LegacyConversion.h"
#include "core/names/FileNameText.h"
#include "document/ReadTableRows.h"
#include "platform/libreoffice/LibreOfficeConverter.h"
#include "platform/word/DocxPackage.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;

namespace {

ConversionPlatform realOffice()
{
    return {libreOfficeConverter(), std::make_shared<FakeClock>()};
}

// The folder's one .doc fails on its own with that reason, and stays as it was.
void expectFailsAlone(const QString &folder, const QString &file, const QString &reason)
{
    const QByteArray before = bytesOf(file);
    const LegacyOutcome outcome = convertLegacyDocuments(folder, realOffice());
    ASSERT_EQ(outcome.failed.size(), 1u);
    EXPECT_EQ(outcome.failed[0].file, file);
    EXPECT_EQ(outcome.failed[0].reason, reason);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({QFileInfo(file).fileName()}));
    EXPECT_EQ(bytesOf(file), before);
}

// A Word 97-2003 document whose file information block is lost: LibreOffice cannot read it,
// ends without an error and writes nothing. (The corpus file's WordDocument stream begins at
// its sector 0, at byte 512.)
QString damagedDoc(const QString &path)
{
    QByteArray bytes = bytesOf(corpusFolder() + "/doc/poi__simple-table.doc");
    bytes.replace(512, 512, QByteArray(512, '\0'));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

} // namespace

// The .docx of an earlier conversion of the same .doc (one kept because it was read-only, say)
// reads the same: it is replaced, and the .doc deleted.
TEST(LibreOfficeConversion, ConvertsADocReplacesTheDocxOfAnEarlierConversionAndDeletesTheDoc)
{
    FORMSIFT_NEEDS_CORPUS();
    if (!noOtherLibreOfficeRuns())
        GTEST_SKIP() << "another LibreOffice keeps running and would hold back the deletion";
    TempFolder earlier;
    copyFromCorpus("doc/poi__simple-table.doc", earlier.file("-x.doc"));
    convertLegacyDocuments(earlier.path(), realOffice());
    TempFolder folder;
    copyFromCorpus("doc/poi__simple-table.doc", folder.file("-x.doc"));
    ASSERT_TRUE(QFile::copy(earlier.file("-x.docx"), folder.file("-x.docx")));

    const LegacyOutcome outcome = convertLegacyDocuments(folder.path(), realOffice());

    EXPECT_TRUE(outcome.failed.empty());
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

    expectFailsAlone(folder.path(), file,
                     "不是 Word 文档（Word 97-2003、Word 6.0/95、Word 2.0、RTF、Word XML、Word 网页或 .docx 文档），不能转换");
}

// LibreOffice cannot read the damaged document; the one that needs its password is named
// without a try.
TEST(LibreOfficeConversion, KeepsADocThatLibreOfficeCannotConvert)
{
    FORMSIFT_NEEDS_CORPUS();
    {
        TempFolder folder;
        expectFailsAlone(folder.path(), damagedDoc(folder.file("damaged.doc")),
                         "文件已损坏，无法转换为 .docx（LibreOffice 没有转换出 .docx 文件）");
    }
    TempFolder folder;
    const QString file = copyFromCorpus("doc/poi__PasswordProtected.doc", folder.file("protected.doc"));
    expectFailsAlone(folder.path(), file, "受密码保护，无法转换为 .docx");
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
    // Saved "filtered": neither Word's program id nor its namespace, only its styles.
    folder.write("filtered.doc", "<html>\r\n<head>\r\n<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n"
                                 "<meta name=Generator content=\"Microsoft Word 15 (filtered)\">\r\n<style>\r\n"
                                 "p.MsoNormal {margin:0cm;}\r\ndiv.WordSection1 {page:WordSection1;}\r\n</style>\r\n"
                                 "</head>\r\n<body lang=ZH-CN>\r\n<div class=WordSection1>\r\n<table border=1><tr>"
                                 "<td><p class=MsoNormal>姓名</p></td><td><p class=MsoNormal>张伟</p></td></tr></table>\r\n"
                                 "</div>\r\n</body>\r\n</html>\r\n");
    writeDocx(folder.file("renamed.doc"), table({row({"姓名", "张伟"})}));
    copyFromCorpus("doc/poi__Word6.doc", folder.file("word6.doc"));
    copyFromCorpus("doc/poi__word2.doc", folder.file("word2.doc"));

    convertLegacyDocuments(folder.path(), realOffice());

    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"archive.docx", "filtered.docx", "page.docx", "renamed.docx", "word2.docx", "word6.docx"}));
    for (const QString name : {"archive.docx", "filtered.docx", "page.docx", "renamed.docx"}) {
        const TableRows rows = readTableRows(folder.file(name));
        EXPECT_EQ(rows.size(), 1u) << name.toStdString();
        EXPECT_TRUE(!rows.empty() && rows[0].text == "姓名张伟") << name.toStdString();
    }
    for (const QString name : {"word2.docx", "word6.docx"})
        EXPECT_TRUE(readsAsDocx(folder.file(name))) << name.toStdString();
}

// A single-file web page as Word saves one, its page GB2312 and quoted-printable, under a .doc
// name: the document the page shows is converted, not the MIME text, and the .doc goes.
TEST(LibreOfficeConversion, ConvertsTheDocumentASingleFileWebPageHolds)
{
    if (!noOtherLibreOfficeRuns())
        GTEST_SKIP() << "another LibreOffice keeps running and would hold back the deletion";
    TempFolder folder;
    const QString page = wordPage("姓名", "王五", "gb2312") + QString("<p class=MsoNormal>%1</p>\r\n").arg(QString(60, QChar(0x8868)));
    folder.write("form.doc", webArchive({quotedPageOf(page, "gb2312"),
                                         {"Content-Location: file:///C:/6F3A1B2C/form.files/filelist.xml\r\n"
                                          "Content-Transfer-Encoding: quoted-printable\r\n"
                                          "Content-Type: text/xml; charset=\"utf-8\"\r\n",
                                          "<xml xmlns:o=3D\"urn:schemas-microsoft-com:office:office\">\r\n</xml>"}}));

    convertLegacyDocuments(folder.path(), realOffice());

    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"form.docx"}));
    const TableRows rows = readTableRows(folder.file("form.docx"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, "姓名王五");
    EXPECT_FALSE(paragraphTexts(folder.file("form.docx")).join('\n').contains("MIME")) << "the MIME text was converted";
}

// A name that is not UTF-8 (GBK, as archives made on Chinese Windows carry them) is the .doc's
// own bytes: the .docx is written beside it under those bytes + "x", and the .doc goes once
// the .docx reads back.
TEST(LibreOfficeConversion, ConvertsADocWhoseNameIsNotUtf8UnderItsOwnBytes)
{
    FORMSIFT_NEEDS_CORPUS();
    if (!noOtherLibreOfficeRuns())
        GTEST_SKIP() << "another LibreOffice keeps running and would hold back the deletion";
    useByteExactFileNames();
    TempFolder folder;
    const QByteArray name = "\xb1\xa8\xc3\xfb";
    copyFromCorpus("doc/poi__simple-table.doc", folder.path() + "/" + QFile::decodeName(name + ".doc"));

    convertLegacyDocuments(folder.path(), realOffice());

    QList<QByteArray> names;
    for (const QString &entry : QDir(folder.path()).entryList(QDir::Files))
        names << QFile::encodeName(entry);
    EXPECT_EQ(names, QList<QByteArray>({name + ".docx"}));
    const TableRows rows = readTableRows(folder.path() + "/" + QFile::decodeName(name + ".docx"));
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[1].cells.size(), 3u);
    EXPECT_EQ(rows[1].cells[2].text, "Cell 2,3");
}

// A small folder goes to LibreOffice in one call, but for the document that needs its
// password; a document LibreOffice cannot read gets no .docx from it and is then tried alone,
// which names it, and the others go in after it.
TEST(LibreOfficeConversion, ConvertsAFolderInOneCallAndNamesTheFilesItCannotConvert)
{
    FORMSIFT_NEEDS_CORPUS();
    if (!noOtherLibreOfficeRuns())
        GTEST_SKIP() << "another LibreOffice keeps running and would hold back the deletion";
    TempFolder tools;
    const QString program = tools.write("soffice", "#!/bin/sh\nn=0\nfor a; do case $a in file://*) n=$((n + 1)) ;; esac; done\n"
                                                   "echo $n >> '" + tools.file("calls").toUtf8() + "'\n"
                                                   "exec /usr/bin/soffice \"$@\"\n");
    QFile(program).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    TempFolder folder;
    copyFromCorpus("doc/poi__simple-table.doc", folder.file("a.doc"));
    const QString damaged = damagedDoc(folder.file("b.doc"));
    copyFromCorpus("doc/poi__simple-table2.doc", folder.file("c.doc"));
    copyFromCorpus("doc/poi__Word6.doc", folder.file("d.doc"));
    const QString locked = copyFromCorpus("doc/poi__PasswordProtected.doc", folder.file("e.doc"));

    const LegacyOutcome outcome = convertLegacyDocuments(
        folder.path(), {libreOfficeConverter({program}), std::make_shared<FakeClock>()});

    ASSERT_EQ(outcome.failed.size(), 2u);
    EXPECT_EQ(outcome.failed[0].file, damaged);
    EXPECT_TRUE(outcome.failed[0].reason.startsWith("文件已损坏")) << outcome.failed[0].reason.toStdString();
    EXPECT_EQ(outcome.failed[1].file, locked);
    EXPECT_TRUE(outcome.failed[1].reason.startsWith("受密码保护")) << outcome.failed[1].reason.toStdString();
    EXPECT_EQ(bytesOf(tools.file("calls")), "4\n1\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"a.docx", "b.doc", "c.docx", "d.docx", "e.doc"}));
    const TableRows rows = readTableRows(folder.file("a.docx"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].text, "Cell 2,1Cell 2,2Cell 2,3");
    EXPECT_NE(readTableRows(folder.file("c.docx")).size(), 2u) << "c.docx is a copy of a.docx";
    EXPECT_TRUE(readsAsDocx(folder.file("d.docx")));
}
