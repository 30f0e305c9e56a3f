/*
 * Checks the classify command from outside, through its exit code and its two output streams.
 * runCli runs it with the arguments given, on folders the tests prepare. Category lines go to
 * standard output and failures to standard error.
 */
#include "support/DocxBuilder.h"
#include "support/RunCli.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace formsift {
namespace {

using test::row;
using test::table;

test::CliOutcome classify(const QStringList &arguments)
{
    return test::runCli(QStringList{QStringLiteral("classify")} + arguments);
}

// Rows of 2, 3 and 2 cells make two categories: a.docx and c.docx in the first, b.docx in the
// second. Each line is the folder, a tab and the count. The slash at the end of the argument is
// not doubled in the output.
TEST(ClassifyCommand, PrintsEachCategoryFolderWithItsDocumentCount)
{
    test::TempFolder folder;
    test::writeDocx(folder.file(QStringLiteral("a.docx")), table({row({"1", "2"})}));
    test::writeDocx(folder.file(QStringLiteral("b.docx")), table({row({"1", "2", "3"})}));
    test::writeDocx(folder.file(QStringLiteral("c.docx")), table({row({"x", ""})}));

    const test::CliOutcome outcome = classify({folder.path() + QStringLiteral("/")});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.out, folder.path() + QStringLiteral("/_cate/类别1/\t2\n") + folder.path()
                               + QStringLiteral("/_cate/类别2/\t1\n"));
    EXPECT_EQ(outcome.err, QString());
}

TEST(ClassifyCommand, RunThatCannotBeDoneExitsWithTwoAndSaysWhy)
{
    test::TempFolder folder;
    test::writeDocx(folder.file(QStringLiteral("a.docx")), table({row({"1"})}));
    // A file named _cate keeps the category folder from being made, and the message names that
    // folder, not _cate.
    folder.write(QStringLiteral("_cate"), "a file in the way");

    const test::CliOutcome blocked = classify({folder.path()});
    EXPECT_EQ(blocked.exitCode, 2);
    EXPECT_EQ(blocked.out, QString());
    EXPECT_TRUE(blocked.err.contains(folder.path() + QStringLiteral("/_cate/类别1/")))
        << blocked.err.toStdString();

    const test::CliOutcome missing = classify({folder.file(QStringLiteral("不存在"))});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains(folder.file(QStringLiteral("不存在")))) << missing.err.toStdString();
}

// No folder, two folders and an unknown option give the same code as a failed run, so a caller
// cannot tell these cases apart by the code.
TEST(ClassifyCommand, WrongArgumentsExitWithTwo)
{
    EXPECT_EQ(classify({}).exitCode, 2);
    EXPECT_EQ(classify({QStringLiteral("a"), QStringLiteral("b")}).exitCode, 2);
    EXPECT_EQ(classify({QStringLiteral("--no-such-option"), QStringLiteral("a")}).exitCode, 2);
}

} // namespace
} // namespace formsift
