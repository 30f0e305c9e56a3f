// The .doc step's own check of the .docx a word processor wrote, whichever one wrote it:
// only a .docx that is the document lets its .doc go.
#include "ConversionFakes.h"

#include "convert/ConvertedDocx.h"
#include "convert/LegacyConversion.h"
#include "core/FormsiftError.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;

// A single-file web page taken in undecoded gives a .docx of its MIME text, which is not the
// document; a document that only mentions such text is one.
TEST(ConvertedDocx, TellsADocumentFromAnUndecodedWebArchive)
{
    struct Case {
        const char *name;
        QByteArray body;
        bool mime;
    };
    const Case cases[] = {
        {"headers line by line",
         para("MIME-Version: 1.0") + para("Content-Type: multipart/related; boundary=\"----=_NextPart_01\""), true},
        {"headers in one paragraph, after space",
         para("  mime-version: 1.0 Content-Type: multipart/related; boundary=\"x\"") + para("姓名"), true},
        {"the related parts' type later on", para("标题") + para("content-type: Multipart/Related; type=text/html"), true},
        {"quoted-printable characters in a cell", table({row({"=D0=D5=C3=FB", "=CD=F5=CE=E5"})}), true},
        {"quoted-printable with a soft line break", para("=E7=8E=8B=E4=BA=") + para("=94"), true},
        {"a form", para("报名表") + table({row({"姓名", "王五"})}), false},
        {"equals signs and hex of formulas",
         para("a=b") + para("x = 3D") + para("=A1 =B2") + para("=9Z=8G") + table({row({"=A1=B2", "=C3=D4=E5"})}), false},
        {"the header named later on", para("说明") + para("MIME-Version: 1.0 是邮件的第一行"), false},
        {"another multipart type", para("标题") + para("Content-Type: multipart/mixed"), false},
        {"empty", QByteArray(), false},
    };
    TempFolder folder;
    for (const Case &c : cases) {
        const QString docx = writeDocx(folder.file(QString(c.name) + ".docx"), c.body);
        const std::optional<QString> fault = convertedDocxFault(docx);
        EXPECT_EQ(fault.has_value(), c.mime) << c.name;
        if (fault)
            EXPECT_TRUE(fault->contains("MIME")) << c.name;
    }
    const std::optional<QString> unreadable = convertedDocxFault(folder.write("text.docx", "converted"));
    ASSERT_TRUE(unreadable.has_value());
    EXPECT_EQ(*unreadable, "不是有效的 .docx 文件");
}

// Whatever stands in for Word, a .docx that is not the document fails its .doc once the word
// processor has quit: it is removed, the reason names the word processor as its application
// object calls itself, the .doc stays and the next .doc is converted.
TEST(ConvertLegacyDocuments, RefusesAnyWordProcessorsDocxThatIsNotTheDocument)
{
    TempFolder fixtures;
    const QByteArray mime = bytesOf(writeDocx(fixtures.file("mime.docx"),
                                              para("MIME-Version: 1.0")
                                                  + para("Content-Type: multipart/related; boundary=\"x\"")));
    struct Case {
        const char *name;
        QByteArray written; // null: SaveAs writes nothing
        QString reason;
    };
    const Case cases[] = {
        {"Word", "converted", "Word 转换出的文件不是有效的 .docx 文件，已删除它"},
        {"WPS", mime, "WPS 转换出的文件是单文件网页未经解码的 MIME 原文，不是文档的内容，已删除它"},
        {"LibreOffice", QByteArray(), "LibreOffice 转换出的文件不是有效的 .docx 文件"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.write("a.doc", "legacy a");
        const QString faulty = folder.write("b.doc", "legacy b");
        folder.write("c.doc", "legacy c");
        auto log = std::make_shared<CallLog>();
        log->folder = folder.path();
        auto word = std::make_shared<FakeWord>(log);
        word->name = c.name;
        word->written.insert(faulty, c.written);
        const ConversionPlatform platform{word, std::make_shared<FakeProcessQuery>(log, std::vector<int>{0}),
                                          std::make_shared<FakeClock>(log)};

        const LegacyOutcome outcome = convertLegacyDocuments(folder.path(), platform);

        ASSERT_EQ(outcome.failed.size(), 1u);
        EXPECT_EQ(outcome.failed[0].file, faulty);
        EXPECT_EQ(outcome.failed[0].reason, "不是 Word 文档，无法转换为 .docx（" + c.reason + "）");
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name), QStringList({"a.docx", "b.doc", "c.docx"}));
        EXPECT_EQ(bytesOf(faulty), "legacy b");
        const int opened = log->calls.indexOf("open b.doc [a.docx, b.doc, c.doc]");
        ASSERT_GE(opened, 0);
        EXPECT_EQ(log->calls.mid(opened, 5).join('\n').toStdString(),
                  "open b.doc [a.docx, b.doc, c.doc]\nsaveAs PART 12\nclose\nquit\ncreate " + wordProgId.toStdString());
    }
}
