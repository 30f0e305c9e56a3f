/*
 * Runs the summary and classify commands on documents whose file names are not valid UTF-8, and
 * checks both the files produced and the text printed. Names start as raw bytes, are decoded into
 * Qt strings to reach the disk, and are compared with an escaped form wherever output is meant for
 * reading. Byte-exact file names have to be switched on before a name is decoded, so each test
 * does that first.
 */
#include "core/names/FileNameText.h"
#include "platform/spreadsheet/XlsxReadBack.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/RunCli.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace formsift;
using formsift::test::CliOutcome;
using formsift::test::runCli;
using formsift::test::TempFolder;

namespace {

// A name of a form, as the bytes the file system holds, and as the terminal and
// "error.txt" show it.
struct HostileName {
    const char *what;
    QByteArray bytes;
    QString shown;
};

// Only bytes that do not form valid UTF-8 are expected as \xNN; the second entry keeps its valid
// half as it is. The last entry holds the first two bytes of a three-byte character.
const HostileName hostileNames[] = {
    {"GBK", QByteArray("\xb1\xa8\xc3\xfb_\xd5\xc5\xc8\xfd.docx"), QStringLiteral("\\xB1\\xA8\\xC3\\xFB_\\xD5\\xC5\\xC8\\xFD.docx")},
    {"GBK beside UTF-8", QByteArray("\xb1\xa8\xc3\xfb_") + QByteArray("张三.docx"),
     QStringLiteral("\\xB1\\xA8\\xC3\\xFB_") + QString::fromUtf8("张三.docx")},
    {"Latin-1", QByteArray("Jos\xe9.docx"), QStringLiteral("Jos\\xE9.docx")},
    {"a character cut off", QByteArray("\xe5\xbc.docx"), QStringLiteral("\\xE5\\xBC.docx")},
};

class HostileNames : public ::testing::TestWithParam<HostileName> {
protected:
    void SetUp() override { useByteExactFileNames(); }
};

QString named(const QString &folder, const QByteArray &bytes)
{
    return folder + QLatin1Char('/') + QFile::decodeName(bytes);
}

// A form whose only cell holds text, and a template that takes that cell into column 2.
QByteArray form(const QString &text)
{
    return test::table({test::row({text})});
}

} // namespace

// The form is summarised and classified under its own name, and shown with its bytes
// readable where a person reads it.
TEST_P(HostileNames, AreSummarisedAndClassifiedUnderTheirOwnBytes)
{
    const HostileName &name = GetParam();
    TempFolder folder;
    test::writeDocx(folder.file(QString::fromUtf8("模板.docx")), form("2"));
    const QString document = test::writeDocx(named(folder.path(), name.bytes), form(QString::fromUtf8("王五")));
    // The broken document gives the summary a failure to report, so the escaped name can be
    // checked in both error outputs.
    folder.write(QString::fromUtf8("坏的_") + QFile::decodeName(name.bytes), "not a document");

    const CliOutcome summary = runCli({"summary", "--template", folder.file(QString::fromUtf8("模板.docx")), folder.path()});

    EXPECT_EQ(summary.exitCode, 1) << summary.err.toStdString();
    // The count of 2 is the good and the broken document; the template lies in the same folder but
    // is not counted.
    EXPECT_TRUE(summary.out.startsWith(QString::fromUtf8("2 个文档, 1 个出错"))) << summary.out.toStdString();
    EXPECT_TRUE(summary.err.contains(folder.path() + QString::fromUtf8("/坏的_") + name.shown + ": "))
        << summary.err.toStdString();
    EXPECT_EQ(test::bytesOf(folder.file("error.txt")), (QString::fromUtf8("坏的_") + name.shown + "\r\n").toUtf8());
    const auto cells = test::readXlsx(folder.file("result.xlsx")).cells;
    // Stops the test here when no cell was written, since begin() is dereferenced below.
    ASSERT_EQ(cells.size(), 1u) << summary.out.toStdString();
    EXPECT_EQ(cells.begin()->first.second, 2);
    EXPECT_EQ(cells.begin()->second.value, QString::fromUtf8("王五"));

    // Without the broken document the classification can end with exit code 0.
    QFile::remove(folder.file(QString::fromUtf8("坏的_") + QFile::decodeName(name.bytes)));
    const CliOutcome classify = runCli({"classify", folder.path()});

    EXPECT_EQ(classify.exitCode, 0) << classify.err.toStdString();
    // Two empty results would compare equal below, so the source must be shown to have content
    // first.
    ASSERT_FALSE(test::bytesOf(document).isEmpty());
    EXPECT_EQ(test::bytesOf(named(folder.path() + QString::fromUtf8("/_cate/类别1"), name.bytes)), test::bytesOf(document));
}

INSTANTIATE_TEST_SUITE_P(Names, HostileNames, ::testing::ValuesIn(hostileNames), [](const auto &test) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores here: "GBK beside UTF-8" becomes
    // GBK_beside_UTF_8. The cast keeps negative char values out of isalnum.
    for (const char c : std::string(test.param.what))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// A folder and a template named in GBK, given on the command line, are found and read.
TEST(HostileNameArguments, AFolderAndATemplateNamedInGbkAreTakenAsTheirBytes)
{
    useByteExactFileNames();
    TempFolder work;
    const QString folder = named(work.path(), "\xb1\xa8\xc3\xfb\xb1\xed");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString model = test::writeDocx(named(folder, "\xc4\xa3\xb0\xe5.docx"), form("1"));
    test::writeDocx(folder + QStringLiteral("/a.docx"), form(QString::fromUtf8("王五")));

    const CliOutcome outcome = runCli({"summary", "--template", model, folder});

    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    // The printed path is the readable form, while the workbook is opened through the undisguised
    // folder name.
    EXPECT_EQ(outcome.out, QString::fromUtf8("1 个文档, 0 个出错, 结果: ") + readableText(folder) + "/result.xlsx\n");
    EXPECT_EQ(test::readXlsx(folder + "/result.xlsx").cells.at({1, 1}).value, QString::fromUtf8("王五"));
}
