// formsift-cli converts a folder's .doc files with the real LibreOffice before it
// summarises or classifies, as the window's Start does.
#include "support/CompoundFileBytes.h"
#include "support/Files.h"
#include "support/RunCli.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

#include <unistd.h>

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

// The form as LibreOffice saves it as .doc, at target; empty when LibreOffice fails.
QString savedAsDoc(const QString &form, const QString &target, const TempFolder &work)
{
    QProcess office;
    office.start("soffice", {"--headless", "--norestore",
                             "-env:UserInstallation=" + QUrl::fromLocalFile(work.file("profile")).toString(),
                             "--convert-to", "doc", "--outdir", work.file("doc"), form});
    if (!office.waitForFinished(180000) || office.exitCode() != 0)
        return {};
    const QString saved = work.file("doc/" + QFileInfo(form).completeBaseName() + ".doc");
    return QFile::rename(saved, target) ? target : QString();
}

} // namespace

// The natural way to make a template leaves the form it was made from beside it, as 模板.doc:
// that .doc is not converted onto the template, however the template is given, and the run
// goes on. The template is no document under any of its paths.
TEST(LegacyDocumentsCommand, SummaryNeverConvertsADocOntoTheTemplate)
{
    TempFolder made;
    const QString legacy =
        savedAsDoc(FORMSIFT_SOURCE_DIR "/examples/forms/报名表_张伟.docx", made.file("模板.doc"), made);
    ASSERT_FALSE(legacy.isEmpty()) << "LibreOffice did not save the form as .doc";
    const struct Case {
        const char *name;
        std::function<QString(const TempFolder &work)> model; // the template's path as the run is given it
    } cases[] = {
        {"the template itself", [](const TempFolder &work) { return work.file("表格/模板.docx"); }},
        {"a link in the folder",
         [](const TempFolder &work) {
             QFile::link(work.file("表格/模板.docx"), work.file("表格/链接.docx"));
             return work.file("表格/链接.docx");
         }},
        {"a link elsewhere",
         [](const TempFolder &work) {
             QFile::link(work.file("表格/模板.docx"), work.file("链接.docx"));
             return work.file("链接.docx");
         }},
        {"a hard link elsewhere",
         [](const TempFolder &work) {
             ::link(QFile::encodeName(work.file("表格/模板.docx")).constData(),
                    QFile::encodeName(work.file("硬链接.docx")).constData());
             return work.file("硬链接.docx");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder work;
        QDir().mkpath(work.file("表格"));
        const QDir examples(FORMSIFT_SOURCE_DIR "/examples/forms");
        for (const QString &name : {QStringLiteral("报名表_张伟.docx"), QStringLiteral("模板.docx")})
            QFile::copy(examples.filePath(name), work.file("表格/" + name));
        const QString doc = work.file("表格/模板.doc");
        QFile::copy(legacy, doc);
        const QByteArray templateBytes = bytesOf(work.file("表格/模板.docx"));
        const QByteArray docBytes = bytesOf(doc);

        const CliOutcome outcome = runCli({"summary", work.file("表格"), "--template", c.model(work)});

        EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
        EXPECT_EQ(bytesOf(work.file("表格/模板.docx")), templateBytes);
        EXPECT_EQ(bytesOf(doc), docBytes);
        EXPECT_TRUE(outcome.err.contains("保留 .doc 文件: " + doc + ": 与模板同名，未转换\n")) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.out.startsWith("1 个文档, 0 个出错")) << outcome.out.toStdString();
    }
}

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
