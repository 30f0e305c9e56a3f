// The LibreOffice backend with a stand-in program in place of soffice, so that its
// handling of what the program does (or fails to do) runs in milliseconds.
#include "automation/ProcessTable.h"
#include "automation/WordProcessor.h"

#include "core/FormsiftError.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;
using namespace std::chrono_literals;

namespace {

// A folder with a Word document (RTF) named "-x.doc" and an older "-x.docx" beside it, and a
// stand-in for soffice that notes its arguments and then runs the given shell lines, with
// $out set to the folder it is to write into, $fixture to a valid .docx and $notes to a
// file for notes of its own.
class StandIn {
public:
    // The script text contains the paths of the fixture and of the tools folder, so the fixture
    // has to be written before the program.
    explicit StandIn(const QByteArray &lines)
    {
        source = documents.write("-x.doc", "{\\rtf1\\ansi converted}");
        target = documents.write("-x.docx", "older");
        fixture = writeDocx(tools.file("fixture.docx"), table({row({"converted"})}));
        // The arguments are noted before anything else, so a run leaves its trace even if the
        // given lines fail; a later run overwrites them. The loop shifts all arguments away while
        // it looks for --outdir, so the given lines can use $out but no longer "$@".
        program = tools.write("office-stand-in",
                              "#!/bin/sh\n"
                              "printf '%s\\n' \"$@\" > '" + tools.file("arguments").toUtf8() + "'\n"
                              "fixture='" + fixture.toUtf8() + "'\n"
                              "notes='" + tools.file("notes").toUtf8() + "'\n"
                              "while [ $# -gt 0 ]; do\n"
                              "  [ \"$1\" = --outdir ] && out=$2\n"
                              "  shift\n"
                              "done\n"
                              + lines + "\n");
        // Execute permission alone would not do: /bin/sh has to read the script.
        QFile(program).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }

    // The generous default keeps a slow machine from running into the limit; only the test of the
    // limit itself passes a short one.
    std::unique_ptr<WordApplication> word(std::chrono::milliseconds timeLimit = 120s) const
    {
        return libreOfficeWordProcessor({program, timeLimit})->create("Word.Application");
    }

    QStringList arguments() const
    {
        const QString text = QString::fromUtf8(bytesOf(tools.file("arguments")));
        return text.isEmpty() ? QStringList() : text.chopped(1).split('\n');
    }

    // The process ids the stand-in noted, one a line.
    QList<qint64> notedProcesses() const
    {
        QList<qint64> ids;
        for (const QByteArray &line : bytesOf(tools.file("notes")).split('\n')) {
            // The text ends with a newline, so the last piece is empty and would otherwise count
            // as process 0.
            if (!line.isEmpty())
                ids << line.toLongLong();
        }
        return ids;
    }

    // Kept apart from the tools, so that a listing of this folder shows the documents and whatever
    // the conversion left beside them, but not the script or its notes.
    TempFolder documents;
    TempFolder tools;
    QString source;
    QString target;
    QString fixture;
    QString program;
};

// Runs the step and expects a FormsiftError that names the given file; an empty file stands for a
// failure tied to no document. Without a reasonPart every reason passes, as each string contains
// the empty one.
void expectFailure(const std::function<void()> &step, const QString &file, const QString &reasonPart = {})
{
    try {
        step();
        ADD_FAILURE() << "no failure";
    } catch (const FormsiftError &error) {
        EXPECT_EQ(error.file(), file);
        EXPECT_TRUE(error.reason().contains(reasonPart)) << error.reason().toStdString();
    }
}

} // namespace

TEST(LibreOfficeStandIn, WritesTheConversionToExactlyTheTargetReplacingAnOlderOne)
{
    StandIn office("cp \"$fixture\" \"$out/-x.docx\"");
    const auto word = office.word();
    const auto document = word->open(office.source);

    document->saveAs(office.target, 12);
    document->close();
    word->quit();

    EXPECT_EQ(bytesOf(office.target), bytesOf(office.fixture));
    // No temporary file of the conversion may stay behind in the user's folder.
    EXPECT_EQ(QDir(office.documents.path()).entryList(QDir::Files), QStringList({"-x.doc", "-x.docx"}));

    const QStringList arguments = office.arguments();
    ASSERT_EQ(arguments.size(), 8);
    // LibreOffice takes its user profile from this argument. With a profile given for the run, it
    // is not handed over to an instance already working on the default one.
    EXPECT_TRUE(arguments[0].startsWith("-env:UserInstallation=file:///")) << arguments[0].toStdString();
    EXPECT_EQ(arguments.mid(1, 5),
              QStringList({"--headless", "--norestore", "--convert-to", "docx:MS Word 2007 XML", "--outdir"}));
    EXPECT_TRUE(arguments[6].startsWith("/"));
    // The document as an absolute file URL, which no program reads as an option.
    EXPECT_EQ(arguments[7], QUrl::fromLocalFile(office.source).toString(QUrl::FullyEncoded));
    EXPECT_TRUE(arguments[7].startsWith("file:///"));
}

TEST(LibreOfficeStandIn, FailsAndKeepsTheOlderFileWhenNoValidDocxIsWritten)
{
    // Four ways to end without a usable result: success with nothing written, a file that is no
    // .docx, a second file beside the right one, and a valid file from a program that then dies by
    // a signal ($$ is the shell itself).
    for (const QByteArray &lines : {QByteArray("exit 0"), QByteArray("echo converted > \"$out/-x.docx\""),
                                    QByteArray("cp \"$fixture\" \"$out/-x.docx\"; cp \"$fixture\" \"$out/y.docx\""),
                                    QByteArray("cp \"$fixture\" \"$out/-x.docx\"; kill -SEGV $$")}) {
        StandIn office(lines);
        const auto word = office.word();
        const auto document = word->open(office.source);

        expectFailure([&] { document->saveAs(office.target, 12); }, office.source, "LibreOffice");

        EXPECT_EQ(bytesOf(office.target), "older") << lines.constData();
        EXPECT_TRUE(QFile::exists(office.source));
    }
}

TEST(LibreOfficeStandIn, KillsAConversionThatTakesTooLongWithAllItsProcesses)
{
    // The shell notes its child ($!) and itself ($$) and then waits. Killing just the shell would
    // leave the sleep running for up to a minute.
    StandIn office("sleep 60 &\necho $! >> \"$notes\"\necho $$ >> \"$notes\"\nwait");
    // The second must suffice for the script to note both ids, and it appears in the expected
    // reason below.
    const auto word = office.word(1s);
    const auto document = word->open(office.source);

    expectFailure([&] { document->saveAs(office.target, 12); }, office.source, "超过 1 秒");

    // Without this check, a script killed before it noted anything would let the loop pass with
    // nothing to test.
    ASSERT_EQ(office.notedProcesses().size(), 2);
    for (const qint64 id : office.notedProcesses())
        EXPECT_FALSE(runs(id)) << id;
    EXPECT_EQ(bytesOf(office.target), "older");
}

TEST(LibreOfficeStandIn, QuitReturnsOnlyOnceTheProcessesOfTheConversionHaveEnded)
{
    // The program itself ends right after the copy but leaves a child running for a second, so
    // saveAs can succeed while a process of the conversion is still alive. Only quit has to wait
    // for it.
    StandIn office("cp \"$fixture\" \"$out/-x.docx\"\nsleep 1 &\necho $! >> \"$notes\"");
    const auto word = office.word();
    word->open(office.source)->saveAs(office.target, 12);

    word->quit();

    ASSERT_EQ(office.notedProcesses().size(), 1);
    EXPECT_FALSE(runs(office.notedProcesses().first()));
}

TEST(LibreOfficeStandIn, RefusesBeforeRunningAnything)
{
    StandIn office("cp \"$fixture\" \"$out/-x.docx\"");
    const QString garbage = office.documents.write("garbage.doc", QByteArray(2048, '\x7f'));

    expectFailure([&] { libreOfficeWordProcessor({office.program})->create("Excel.Application"); }, {});
    // A missing program is already noticed at create, before a document is involved, so the
    // failure names no file.
    expectFailure([&] { libreOfficeWordProcessor({office.tools.file("missing")})->create("Word.Application"); }, {},
                  "LibreOffice");
    const auto word = office.word();
    expectFailure([&] { word->open(garbage); }, garbage, "不是 Word 文档");
    expectFailure([&] { word->open(office.documents.file("missing.doc")); }, office.documents.file("missing.doc"));
    expectFailure([&] { word->open(office.documents.path()); }, office.documents.path());
    // The source can be opened here; it is saveAs that refuses a format other than 12, and it
    // names the target instead of the source.
    expectFailure([&] { word->open(office.source)->saveAs(office.target, 16); }, office.target, "16");

    EXPECT_TRUE(office.arguments().isEmpty());
    EXPECT_EQ(bytesOf(garbage), QByteArray(2048, '\x7f'));
    EXPECT_EQ(bytesOf(office.target), "older");
}

TEST(LibreOfficeStandIn, WritesADocxRenamedToDocAsItIsWithoutTheConverter)
{
    StandIn office("cp \"$fixture\" \"$out/-x.docx\"");
    QFile::remove(office.source);
    writeDocx(office.source, table({row({"renamed"})}));
    const auto word = office.word();

    word->open(office.source)->saveAs(office.target, 12);
    word->quit();

    EXPECT_EQ(bytesOf(office.target), bytesOf(office.source));
    EXPECT_TRUE(office.arguments().isEmpty());
}

TEST(LibreOfficeStandIn, KeepsTheOlderFileWhenARenamedDocxCannotBeRead)
{
    StandIn office("cp \"$fixture\" \"$out/-x.docx\"");
    QFile::remove(office.source);
    // The package is intact, but its main part breaks off inside the first tag. The file is thus
    // still taken for a .docx and fails only when it is read.
    writePackage(office.source, withPart(docxParts(para("x")), "word/document.xml", "<w:document"));
    const auto word = office.word();

    expectFailure([&] { word->open(office.source)->saveAs(office.target, 12); }, office.source, ".docx");

    EXPECT_EQ(bytesOf(office.target), "older");
    EXPECT_TRUE(QFile::exists(office.source));
    // A .docx that cannot be read is not passed on to the converter as a second try.
    EXPECT_TRUE(office.arguments().isEmpty());
}
