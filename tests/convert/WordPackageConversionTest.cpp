#include "ConversionFakes.h"

#include "convert/LegacyConversion.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/QtPrinting.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;

// A .docx renamed .doc is written as the .docx as it is, without the converter, on every
// system; one the reader does not take is failed as a document that cannot be converted,
// leaving it and an older .docx of that name whole.
TEST(WordPackageConversion, ADocxRenamedDocIsWrittenAsItIsWithoutTheConverter)
{
    TempFolder folder;
    const QString readable = folder.file("改名.doc");
    writeDocx(readable, table({row({"改名的 .docx"})}));
    const QByteArray readableBytes = bytesOf(readable);
    const QString unreadable = folder.file("损坏.doc");
    writePackage(unreadable, withPart(docxParts(para("x")), "word/document.xml", "<w:document"));
    folder.write("损坏.docx", "older");
    const FakeConversionPlatform platform(std::make_shared<CallLog>());

    const LegacyOutcome outcome = convertLegacyDocuments(folder.path(), platform);

    EXPECT_TRUE(platform.log->calls.filter(QRegularExpression("^write")).isEmpty()) << platform.log->calls.join('\n').toStdString();
    EXPECT_EQ(bytesOf(readable + "x"), readableBytes);
    EXPECT_FALSE(QFile::exists(readable));
    ASSERT_EQ(outcome.failed.size(), 1u);
    EXPECT_EQ(outcome.failed[0].file, unreadable);
    EXPECT_EQ(outcome.failed[0].reason, "文件已损坏，无法转换为 .docx（是 .docx 文档但无法读取，不能转换）");
    EXPECT_EQ(bytesOf(folder.file("损坏.docx")), "older");
    EXPECT_TRUE(QFile::exists(unreadable));
}
