#include "ConversionFakes.h"

#include "convert/LegacyConversion.h"
#include "platform/word/UnconvertibleDocument.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;

// A .docx renamed .doc is written as the .docx as it is, without any word processor, on every
// system; one the reader does not take is refused as a document that cannot be converted,
// naming the .doc and leaving an older .docx of that name whole.
TEST(WordPackageConversion, ADocxRenamedDocIsWrittenAsItIsWithoutAWordProcessor)
{
    TempFolder folder;
    const QString readable = folder.file("改名.doc");
    writeDocx(readable, table({row({"改名的 .docx"})}));
    const QString unreadable = folder.file("损坏.doc");
    writePackage(unreadable, withPart(docxParts(para("x")), "word/document.xml", "<w:document"));
    folder.write("损坏.docx", "older");
    auto log = std::make_shared<CallLog>();
    FakeWord word(log);

    convertDoc(readable, readable + "x", word);
    try {
        convertDoc(unreadable, unreadable + "x", word);
        ADD_FAILURE() << "converted an unreadable package";
    } catch (const UnconvertibleDocument &error) {
        EXPECT_EQ(error.file(), unreadable);
        EXPECT_EQ(error.reason(), "是 .docx 文档但无法读取，不能转换");
    }

    EXPECT_EQ(log->calls, QStringList());
    EXPECT_EQ(bytesOf(readable + "x"), bytesOf(readable));
    EXPECT_EQ(bytesOf(folder.file("损坏.docx")), "older");
    EXPECT_TRUE(QFile::exists(unreadable));
}
