// A document converted on a LibreOffice start of its own, with a stand-in program in place of
// soffice, so that its handling of what the program does (or fails to do) runs in
// milliseconds.
#include "LibreOfficeWebArchive.h"

#include "platform/libreoffice/LoneConversion.h"
#include "platform/processes/ConverterProfile.h"
#include "platform/processes/ProcessTable.h"

#include "core/FormsiftError.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;
using namespace std::chrono_literals;

namespace {

// A folder with a Word document (RTF) named "-x.doc" and an older "-x.docx" beside it, and a
// stand-in for soffice that notes its arguments, keeps a copy of the file it is given (its
// last argument) as "input", and then runs the given shell lines, with $out set to the folder
// it is to write into, $fixture to a valid .docx and $notes to a file for notes of its own.
class StandIn {
public:
    explicit StandIn(const QByteArray &lines)
    {
        source = documents.write("-x.doc", "{\\rtf1\\ansi converted}");
        target = documents.write("-x.docx", "older");
        fixture = writeDocx(tools.file("fixture.docx"), table({row({"converted"})}));
        program = tools.write("office-stand-in",
                              "#!/bin/sh\n"
                              "printf '%s\\n' \"$@\" > '" + tools.file("arguments").toUtf8() + "'\n"
                              "for last; do :; done\n"
                              "cp \"${last#file://}\" '" + tools.file("input").toUtf8() + "' 2>/dev/null\n"
                              "fixture='" + fixture.toUtf8() + "'\n"
                              "notes='" + tools.file("notes").toUtf8() + "'\n"
                              "while [ $# -gt 0 ]; do\n"
                              "  [ \"$1\" = --outdir ] && out=$2\n"
                              "  shift\n"
                              "done\n"
                              + lines + "\n");
        QFile(program).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }

    // Converts file into the target with the stand-in.
    void convert(const QString &file, std::chrono::milliseconds timeLimit = 120s) const
    {
        const LibreOfficeOptions options{program, timeLimit};
        KeptProfile kept(options.profileSeed);
        convertAlone(file, target, options, kept);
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
            if (!line.isEmpty())
                ids << line.toLongLong();
        }
        return ids;
    }

    TempFolder documents;
    TempFolder tools;
    QString source;
    QString target;
    QString fixture;
    QString program;
};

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

TEST(LoneConversion, WritesTheConversionToExactlyTheTargetReplacingAnOlderOne)
{
    StandIn office("cp \"$fixture\" \"$out/-x.docx\"");

    office.convert(office.source);

    EXPECT_EQ(bytesOf(office.target), bytesOf(office.fixture));
    EXPECT_EQ(QDir(office.documents.path()).entryList(QDir::Files), QStringList({"-x.doc", "-x.docx"}));

    const QStringList arguments = office.arguments();
    ASSERT_EQ(arguments.size(), 8);
    EXPECT_TRUE(arguments[0].startsWith(libreOfficeProfileArgument + "file:///")) << arguments[0].toStdString();
    EXPECT_EQ(arguments.mid(1, 5),
              QStringList({"--headless", "--norestore", "--convert-to", "docx:MS Word 2007 XML", "--outdir"}));
    EXPECT_TRUE(arguments[6].startsWith("/"));
    // A copy of the document under a plain name in the conversion's own folder, which LibreOffice
    // writes into, as an absolute file URL, which no program reads as an option.
    EXPECT_TRUE(arguments[7].startsWith("file:///"));
    const QString input = QUrl(arguments[7]).toLocalFile();
    EXPECT_EQ(input, arguments[6] + "/document.doc");
    EXPECT_TRUE(QFileInfo(arguments[6]).fileName().startsWith("formsift-docx-")) << arguments[6].toStdString();
    EXPECT_EQ(bytesOf(office.tools.file("input")), bytesOf(office.source));
    EXPECT_FALSE(QFileInfo::exists(arguments[6]));
}

TEST(LoneConversion, FailsAndKeepsTheOlderFileWhenNoValidDocxIsWritten)
{
    for (const QByteArray &lines : {QByteArray("exit 0"),
                                    QByteArray("cp \"$fixture\" \"$out/-x.docx\"; cp \"$fixture\" \"$out/y.docx\""),
                                    QByteArray("cp \"$fixture\" \"$out/-x.docx\"; kill -SEGV $$")}) {
        StandIn office(lines);

        expectFailure([&] { office.convert(office.source); }, office.source, "LibreOffice");

        EXPECT_EQ(bytesOf(office.target), "older") << lines.constData();
        EXPECT_TRUE(QFile::exists(office.source));
    }
}

TEST(LoneConversion, KillsAConversionThatTakesTooLongWithAllItsProcesses)
{
    StandIn office("sleep 60 &\necho $! >> \"$notes\"\necho $$ >> \"$notes\"\nwait");

    expectFailure([&] { office.convert(office.source, 1s); }, office.source, "超过 1 秒");

    ASSERT_EQ(office.notedProcesses().size(), 2);
    for (const qint64 id : office.notedProcesses())
        EXPECT_FALSE(runs(id)) << id;
    EXPECT_EQ(bytesOf(office.target), "older");
}

TEST(LoneConversion, ReturnsOnlyOnceTheProcessesOfTheConversionHaveEnded)
{
    StandIn office("cp \"$fixture\" \"$out/-x.docx\"\nsleep 1 &\necho $! >> \"$notes\"");

    office.convert(office.source);

    ASSERT_EQ(office.notedProcesses().size(), 1);
    EXPECT_FALSE(runs(office.notedProcesses().first()));
}

TEST(LoneConversion, RefusesBeforeRunningAnything)
{
    StandIn office("cp \"$fixture\" \"$out/-x.docx\"");
    const QString garbage = office.documents.write("garbage.doc", QByteArray(2048, '\x7f'));

    expectFailure(
        [&] {
            KeptProfile kept({});
            convertAlone(office.source, office.target, {office.tools.file("missing"), 120s, {}}, kept);
        },
        {}, "LibreOffice");
    expectFailure([&] { office.convert(garbage); }, garbage, "不是 Word 文档");
    expectFailure([&] { office.convert(office.documents.file("missing.doc")); }, office.documents.file("missing.doc"));
    expectFailure([&] { office.convert(office.documents.path()); }, office.documents.path());

    EXPECT_TRUE(office.arguments().isEmpty());
    EXPECT_EQ(bytesOf(garbage), QByteArray(2048, '\x7f'));
    EXPECT_EQ(bytesOf(office.target), "older");
}

// LibreOffice does not decode a MIME message: it is given, under a plain name, the page that a
// single-file web page holds, decoded and written as UTF-8 that says so, to import as a web page.
TEST(LoneConversion, GivesLibreOfficeThePageASingleFileWebPageHolds)
{
    const QString page = wordPage("姓名", "王五", "gb2312");
    const QByteArray expected = "\xEF\xBB\xBF" + wordPage("姓名", "王五", "utf-8").toUtf8();
    const MimePart fileList = {"Content-Location: file:///C:/6F3A1B2C/form.files/filelist.xml\r\n"
                               "Content-Transfer-Encoding: quoted-printable\r\nContent-Type: text/xml; charset=\"utf-8\"\r\n",
                               "<xml xmlns:o=3D\"urn:schemas-microsoft-com:office:office\">\r\n</xml>"};
    const MimePart image = {"Content-ID: <image>\r\nContent-Transfer-Encoding: base64\r\nContent-Type: image/png\r\n",
                            "iVBORw0KGgo="};
    MimePart utf8Base64 = {"Content-Transfer-Encoding: base64\r\nContent-Type: text/html; charset=utf-8\r\n", {}};
    const QByteArray base64 = wordPage("姓名", "王五", "utf-8").toUtf8().toBase64();
    for (int at = 0; at < base64.size(); at += 76)
        utf8Base64.body += base64.mid(at, 76) + "\r\n";
    MimePart named = quotedPageOf(page, "gb2312");
    named.headers.prepend("Content-ID: <page>\r\n");
    MimePart charsetInPage = quotedPageOf(page, "gb2312");
    charsetInPage.headers.replace("; charset=\"gb2312\"", "");

    const std::pair<const char *, QByteArray> cases[] = {
        {"quoted-printable GB2312, as Word writes it", webArchive({quotedPageOf(page, "gb2312"), fileList})},
        {"base64 UTF-8", webArchive({utf8Base64})},
        {"the charset named by the page alone", webArchive({charsetInPage})},
        {"after a part that is no page", webArchive({fileList, quotedPageOf(page, "gb2312")})},
        {"the part the start parameter names", webArchive({quotedPageOf(wordPage("别的", "页面", "gb2312"), "gb2312"), image, named},
                                                          "; type=\"text/html\"; start=\"<page>\"")},
    };
    for (const auto &[name, archive] : cases) {
        StandIn office("cp \"$fixture\" \"$out/document.docx\"");
        QFile::remove(office.source);
        office.documents.write("-x.doc", archive);

        office.convert(office.source);

        const QStringList arguments = office.arguments();
        EXPECT_TRUE(arguments.contains("--infilter=HTML (StarWriter)")) << name;
        EXPECT_TRUE(!arguments.isEmpty() && arguments.last().endsWith("/document.htm")) << name;
        EXPECT_EQ(bytesOf(office.tools.file("input")).toStdString(), expected.toStdString()) << name;
        EXPECT_EQ(bytesOf(office.target), bytesOf(office.fixture)) << name;
        EXPECT_EQ(bytesOf(office.source), archive) << name;
    }
}

// A single-file web page whose page cannot be taken out is refused, named, before LibreOffice
// runs, and stays as it is.
TEST(LoneConversion, RefusesASingleFileWebPageWhosePageCannotBeTakenOut)
{
    const QString page = wordPage("姓名", "王五", "gb2312");
    MimePart unknownCharset = quotedPageOf(page, "gb2312");
    unknownCharset.headers.replace("charset=\"gb2312\"", "charset=\"x-no-such-charset\"");
    const std::pair<QByteArray, const char *> cases[] = {
        {webArchive({quotedPageOf(page, "gb2312")}, "; start=\"<missing>\""), "没有网页"},
        {webArchive({unknownCharset}), "x-no-such-charset"},
    };
    for (const auto &[archive, reason] : cases) {
        StandIn office("cp \"$fixture\" \"$out/document.docx\"");
        QFile::remove(office.source);
        office.documents.write("-x.doc", archive);

        expectFailure([&] { office.convert(office.source); }, office.source, reason);

        EXPECT_TRUE(office.arguments().isEmpty()) << reason;
        EXPECT_EQ(bytesOf(office.source), archive) << reason;
        EXPECT_EQ(bytesOf(office.target), "older") << reason;
    }
}
