// What every converter checks of the .docx it wrote before it hands it over: only a .docx that
// is the document lets its .doc go.
#include "convert/ConvertedDocx.h"
#include "support/DocxBuilder.h"
#include "support/TempFolder.h"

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
        if (fault) {
            EXPECT_TRUE(fault->contains("MIME")) << c.name;
        }
    }
    const std::optional<QString> unreadable = convertedDocxFault(folder.write("text.docx", "converted"));
    ASSERT_TRUE(unreadable.has_value());
    EXPECT_EQ(*unreadable, "不是有效的 .docx 文件");
}
