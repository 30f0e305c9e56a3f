// A document that takes more memory than the machine gives is one failed document in a
// summary and ends a classification with a message, from the command line as from the
// window: the program never aborts.
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/RunCliWithin.h"
#include "support/TempFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace formsift::test;

namespace {

// Far more than the program can hold under the limit below: three million empty rows,
// a few hundred kilobytes on the disk.
constexpr int manyRows = 3000000;
constexpr long addressSpaceKiB = 900 * 1024;

class DocumentBeyondMemory : public testing::Test {
protected:
    void SetUp() override
    {
        writeDocx(folder.file("a.docx"), table({row({"甲"})}));
        writeDocx(folder.file("huge.docx"),
                  "<w:tbl>" + QByteArray("<w:tr><w:tc><w:p/></w:tc></w:tr>").repeated(manyRows) + "</w:tbl>");
        model = writeDocx(elsewhere.file("模板.docx"), table({row({"1"})}));
    }

    TempFolder folder;
    TempFolder elsewhere;
    QString model;
};

TEST_F(DocumentBeyondMemory, IsOneFailedDocumentInASummary)
{
    const CliOutcome outcome = runCliWithin(addressSpaceKiB, {"summary", folder.path(), "--template", model});

    EXPECT_EQ(outcome.exitCode, 1) << outcome.err.toStdString();
    EXPECT_EQ(bytesOf(folder.file("error.txt")), "huge.docx\r\n");
    EXPECT_TRUE(QFileInfo::exists(folder.file("result.xlsx")));
}

TEST_F(DocumentBeyondMemory, EndsAClassificationNamingIt)
{
    const CliOutcome outcome = runCliWithin(addressSpaceKiB, {"classify", folder.path()});

    EXPECT_EQ(outcome.exitCode, 2) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.err.startsWith(folder.file("huge.docx") + ": ")) << outcome.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.file("_cate")));
}

} // namespace
