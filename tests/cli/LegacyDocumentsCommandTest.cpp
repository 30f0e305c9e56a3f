// formsift-cli converts a folder's .doc files with the real LibreOffice before it
// summarises or classifies, as the window's Start does.
#include "support/CompoundFileBytes.h"
#include "support/Files.h"
#include "support/RunCli.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <utility>

using namespace formsift::test;

namespace {

// The example forms, their template and a converted-to-be .doc of another layout.
QString mixedFolder(const TempFolder &work)
{
    const QDir examples(FORMSIFT_SOURCE_DIR "/examples/forms");
    for (const QString &name : {QStringLiteral("报名表_张伟.docx"), QStringLiteral("模板.docx")})
        QFile::copy(examples.filePath(name), work.file(name));
    copyFromCorpus("doc/poi__simple-table.doc", work.file("旧表.doc"));
    return work.path();
}

} // namespace

TEST(LegacyDocumentsCommand, SummaryConvertsTheDocFirstAndListsItsFailure)
{
    FORMSIFT_NEEDS_CORPUS();
    if (!noOtherLibreOfficeRuns())
        GTEST_SKIP() << "another LibreOffice keeps running and would hold back the deletion";
    TempFolder work;
    const QString folder = mixedFolder(work);

    const CliOutcome outcome = runCli({"summary", folder, "--template", work.file("模板.docx")});

    EXPECT_EQ(outcome.exitCode, 1) << outcome.err.toStdString();
    EXPECT_FALSE(QFile::exists(work.file("旧表.doc")));
    EXPECT_TRUE(QFile::exists(work.file("旧表.docx")));
    // The converted table has another layout, so it fails against the template.
    EXPECT_EQ(bytesOf(work.file("error.txt")), QString("旧表.docx\r\n").toUtf8());
    EXPECT_TRUE(outcome.out.startsWith("2 个文档, 1 个出错")) << outcome.out.toStdString();
}

// A .doc that needs its password among the forms: the summary goes on without it, and lists
// it in "error.txt" and on standard error; the .doc stays as it was.
TEST(LegacyDocumentsCommand, SummaryGoesOnPastADocThatNeedsItsPassword)
{
    FORMSIFT_NEEDS_CORPUS();
    TempFolder work;
    const QDir examples(FORMSIFT_SOURCE_DIR "/examples/forms");
    for (const QString &name : {QStringLiteral("报名表_张伟.docx"), QStringLiteral("模板.docx")})
        QFile::copy(examples.filePath(name), work.file(name));
    const QString locked = copyFromCorpus("doc/poi__PasswordProtected.doc", work.file("加密.doc"));
    const QByteArray before = bytesOf(locked);

    const CliOutcome outcome = runCli({"summary", work.path(), "--template", work.file("模板.docx")});

    EXPECT_EQ(outcome.exitCode, 1) << outcome.err.toStdString();
    EXPECT_EQ(bytesOf(locked), before);
    EXPECT_EQ(bytesOf(work.file("error.txt")), QString("加密.doc\r\n").toUtf8());
    EXPECT_TRUE(outcome.err.contains(locked + ": 受密码保护，无法转换为 .docx")) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.out.startsWith("2 个文档, 1 个出错")) << outcome.out.toStdString();
    EXPECT_TRUE(QFile::exists(work.file("result.xlsx")));
}

// A .doc that cannot be converted is named with the cause its content shows and not
// classified; the others are. A Word 97 document cut short (its header whole, its directory
// lost with its end) is damaged, not something else.
TEST(LegacyDocumentsCommand, ClassifyGoesOnPastADocItCannotConvertAndKeepsIt)
{
    const std::pair<QByteArray, QString> cases[] = {
        {QByteArray(4096, '\x5a'), "不是 Word 文档"},
        {wordBinaryBytes().left(1024), "文件已损坏"},
    };
    for (const auto &[content, cause] : cases) {
        TempFolder work;
        work.write("坏.doc", content);
        QFile::copy(FORMSIFT_SOURCE_DIR "/examples/forms/模板.docx", work.file("a.docx"));

        const CliOutcome outcome = runCli({"classify", work.path()});

        EXPECT_EQ(outcome.exitCode, 1) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.contains(work.file("坏.doc") + ": " + cause)) << outcome.err.toStdString();
        EXPECT_EQ(bytesOf(work.file("坏.doc")), content);
        EXPECT_EQ(QDir(work.file("_cate/类别1")).entryList(QDir::Files), QStringList({"a.docx"}));
    }
}
