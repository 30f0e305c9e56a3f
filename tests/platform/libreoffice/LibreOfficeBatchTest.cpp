// The .doc step with LibreOffice converting many files per start, played by a stand-in that
// converts every file it is given in turn, and hangs or crashes where a test tells it to.
#include "LibreOfficeWebArchive.h"

#include "convert/ConversionFakes.h"
#include "convert/LegacyConversion.h"
#include "core/FormsiftError.h"
#include "document/ReadTableRows.h"
#include "platform/libreoffice/LibreOfficeBatchConverter.h"
#include "platform/libreoffice/LibreOfficeConverter.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;
using namespace std::chrono_literals;

namespace {

// A stand-in named "soffice", so that the process query counts it as this run's converter.
// Each call notes a line in "calls": its process id, its profile, its import filter ("-" for
// none) and the number of files it is given; and in "profiles" whether its profile began from
// the kept one ("seeded") or empty ("empty"). On a profile that holds "user/broken" it converts
// nothing; otherwise it makes LibreOffice's settings in it and converts the files in turn: the
// name a file's content carries between "@" signs picks the .docx it writes, one cell holding
// that name (none when there is no such .docx). A name beginning with "hang" makes it wait
// for a minute, the waiting process noted in "waiting"; once it has converted `crashAfter`
// files in one call, it writes half of the next .docx and crashes. The kept profile is
// "kept-profile" in its tools folder.
class BatchOffice {
public:
    explicit BatchOffice(int crashAfter = 1000)
    {
        QDir().mkpath(tools.file("fixtures"));
        program = tools.write("soffice",
                              "#!/bin/sh\n"
                              "tools='" + tools.path().toUtf8() + "'\n"
                              "crashAfter=" + QByteArray::number(crashAfter) + "\n"
                              "profile=; filter=-; inputs=\n"
                              "for a; do\n"
                              "  case $a in\n"
                              "    -env:UserInstallation=*) profile=${a#*=} ;;\n"
                              "    --infilter=*) filter=${a#--infilter=} ;;\n"
                              "    file://*) inputs=\"$inputs ${a#file://}\" ;;\n"
                              "  esac\n"
                              "done\n"
                              "while [ $# -gt 0 ]; do [ \"$1\" = --outdir ] && out=$2; shift; done\n"
                              "set -- $inputs\n"
                              "echo \"$$ $profile $filter $#\" >> \"$tools/calls\"\n"
                              "p=${profile#file://}\n"
                              "if [ -e \"$p/user/registrymodifications.xcu\" ]; then echo seeded; else echo empty; fi >> \"$tools/profiles\"\n"
                              "[ -e \"$p/user/broken\" ] && exit 0\n"
                              "mkdir -p \"$p/user\"; echo '<items/>' > \"$p/user/registrymodifications.xcu\"\n"
                              "n=0\n"
                              "for f; do\n"
                              "  while read -r line; do case $line in *@*@*) break ;; esac; done < \"$f\"\n"
                              "  name=${line#*@}; name=${name%%@*}; base=${f##*/}\n"
                              "  docx=\"$out/${base%.*}.docx\"\n"
                              "  case $name in hang*) sleep 60 & echo $! >> \"$tools/waiting\"; wait ;; esac\n"
                              "  if [ $n -eq $crashAfter ]; then\n"
                              "    head -c 200 \"$tools/fixtures/$name.docx\" > \"$docx\"; kill -SEGV $$\n"
                              "  fi\n"
                              "  cp \"$tools/fixtures/$name.docx\" \"$docx\"\n"
                              "  n=$((n + 1))\n"
                              "done\n");
        QFile(program).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }

    // An RTF document named name in the folder, which converts to a .docx whose one cell is
    // named after the marker.
    QString rtf(const QString &name, const QString &marker) const
    {
        fixture(marker);
        return documents.write(name, "{\\rtf1\\ansi @" + marker.toUtf8() + "@}");
    }

    void fixture(const QString &marker) const
    {
        if (!QFileInfo::exists(tools.file("fixtures/" + marker + ".docx")))
            writeDocx(tools.file("fixtures/" + marker + ".docx"), table({row({marker})}));
    }

    LegacyOutcome convert(std::chrono::milliseconds timeLimit = 120s, const ConversionProgress &progress = {},
                          int jobs = 1) const
    {
        return convertLegacyDocuments(documents.path(),
                                      {libreOfficeConverter({program, timeLimit, keptProfile()}),
                                       std::make_shared<FakeClock>()},
                                      progress, jobs);
    }

    // Each call: its profile, its import filter and the number of files it was given.
    QStringList calls() const
    {
        QStringList calls;
        for (const QByteArray &line : bytesOf(tools.file("calls")).split('\n')) {
            if (!line.isEmpty())
                calls << QString::fromUtf8(line).section(' ', 1);
        }
        return calls;
    }

    // The calls' filters and numbers of files, without their profiles.
    QStringList callsByFilter() const
    {
        QStringList shown;
        for (const QString &call : calls())
            shown << call.section(' ', 1);
        return shown;
    }

    // Every process the stand-in started: the calls and the waiting ones.
    QList<qint64> processes() const
    {
        QList<qint64> ids;
        for (const QString name : {"calls", "waiting"}) {
            for (const QByteArray &line : bytesOf(tools.file(name)).split('\n')) {
                if (!line.isEmpty())
                    ids << line.split(' ').front().toLongLong();
            }
        }
        return ids;
    }

    QString keptProfile() const { return tools.file("kept-profile"); }

    // Each call's profile, "seeded" or "empty".
    QStringList profiles() const { return QString::fromUtf8(bytesOf(tools.file("profiles"))).split('\n', Qt::SkipEmptyParts); }

    QStringList files() const { return QDir(documents.path()).entryList(QDir::Files, QDir::Name); }

    // The text of the .docx's one cell.
    QString cellOf(const QString &name) const
    {
        const TableRows rows = readTableRows(documents.file(name));
        return rows.size() == 1 ? rows[0].text : QString("(%1 rows)").arg(rows.size());
    }

    TempFolder documents;
    TempFolder tools;
    QString program;
};

void expectNoneRuns(const QList<qint64> &processes)
{
    EXPECT_FALSE(processes.isEmpty());
    for (const qint64 id : processes)
        EXPECT_FALSE(runs(id)) << id;
}

} // namespace

// One call converts every file that LibreOffice reads with its own detection, another every
// web page (read with the web page filter); a .docx renamed .doc needs none. Each .docx is
// matched back to its .doc, and the step counts the files converted of all.
TEST(LibreOfficeBatch, ConvertsTheFolderInOneCallPerImportFilter)
{
    BatchOffice office;
    office.rtf("a.doc", "a");
    office.fixture("b");
    office.documents.write("b.doc", wordPage("姓名", "@b@", "utf-8").toUtf8());
    office.rtf("c.doc", "c");
    writeDocx(office.documents.file("d.doc"), table({row({"renamed"})}));
    office.rtf("e.doc", "e");
    QStringList noted;

    const LegacyOutcome outcome = office.convert(120s, [&](const QString &file, int done, int all) {
        noted << QStringLiteral("%1 %2/%3").arg(QFileInfo(file).fileName()).arg(done).arg(all);
    });

    EXPECT_TRUE(outcome.kept.empty());
    EXPECT_EQ(office.callsByFilter(), QStringList({"- 3", "HTML (StarWriter) 1"}));
    EXPECT_EQ(office.files(), QStringList({"a.docx", "b.docx", "c.docx", "d.docx", "e.docx"}));
    EXPECT_EQ(office.cellOf("a.docx"), "a");
    EXPECT_EQ(office.cellOf("b.docx"), "b");
    EXPECT_EQ(office.cellOf("c.docx"), "c");
    EXPECT_EQ(office.cellOf("d.docx"), "renamed");
    EXPECT_EQ(office.cellOf("e.docx"), "e");
    EXPECT_EQ(noted, QStringList({"a.doc 0/5", "a.doc 1/5", "c.doc 2/5", "e.doc 3/5", "b.doc 4/5", "d.doc 4/5"}));
    expectNoneRuns(office.processes());
}

// The call that hangs is ended once it has written nothing new for the time limit of one file;
// what it converted goes in, the file it hung on is tried alone, which names it, and the run
// goes on with the next.
TEST(LibreOfficeBatch, EndsACallThatHangsAndNamesTheFileOnItsOwnTry)
{
    BatchOffice office;
    office.rtf("a.doc", "a");
    office.rtf("b.doc", "b");
    const QString hanging = office.rtf("c.doc", "hang");
    office.rtf("d.doc", "d");

    const LegacyOutcome outcome = office.convert(1s);

    ASSERT_EQ(outcome.failed.size(), 1u);
    EXPECT_EQ(outcome.failed[0].file, hanging);
    EXPECT_EQ(outcome.failed[0].reason,
              "文件已损坏，无法转换为 .docx（LibreOffice 转换超过 1 秒仍未完成，已终止）");
    EXPECT_EQ(office.callsByFilter(), QStringList({"- 4", "- 1", "- 1"}));
    EXPECT_EQ(office.files(), QStringList({"a.docx", "b.docx", "c.doc", "d.docx"}));
    for (const QString name : {"a", "b", "d"})
        EXPECT_EQ(office.cellOf(name + ".docx"), name);
    EXPECT_EQ(bytesOf(hanging), "{\\rtf1\\ansi @hang@}");
    expectNoneRuns(office.processes());
}

// The call crashes after two files, leaving the third half-written: the half .docx is not
// taken, and the files from the third on are converted one by one, each told before it is,
// the half-written one counted once.
TEST(LibreOfficeBatch, ConvertsWhatACrashedCallLeftOneByOne)
{
    BatchOffice office(2);
    for (const QString name : {"a", "b", "c", "d"})
        office.rtf(name + ".doc", name);
    QStringList noted;

    const LegacyOutcome outcome = office.convert(120s, [&](const QString &file, int done, int all) {
        noted << QStringLiteral("%1 %2/%3").arg(QFileInfo(file).fileName()).arg(done).arg(all);
    });

    EXPECT_TRUE(outcome.kept.empty());
    EXPECT_EQ(office.callsByFilter(), QStringList({"- 4", "- 1", "- 1"}));
    EXPECT_EQ(office.files(), QStringList({"a.docx", "b.docx", "c.docx", "d.docx"}));
    for (const QString name : {"a", "b", "c", "d"})
        EXPECT_EQ(office.cellOf(name + ".docx"), name);
    EXPECT_EQ(noted, QStringList({"a.doc 0/4", "a.doc 1/4", "b.doc 2/4", "c.doc 3/4", "c.doc 2/4", "d.doc 3/4"}));
    expectNoneRuns(office.processes());
}

// A folder large enough for two calls is cut in two halves in listing order, converted at
// once, each call with a profile of its own; a smaller one goes to one call whatever the jobs.
TEST(LibreOfficeBatch, GivesALargeFolderToAsManyCallsAsPayEachWithItsOwnProfile)
{
    for (const int files : {2 * filesPerConverter - 1, 2 * filesPerConverter}) {
        BatchOffice office;
        QStringList names;
        for (int i = 0; i < files; ++i) {
            names << QString("f%1").arg(i, 3, 10, QChar('0'));
            office.rtf(names.back() + ".doc", names.back());
        }

        const LegacyOutcome outcome = office.convert(120s, {}, 2);

        EXPECT_TRUE(outcome.kept.empty());
        const QStringList calls = office.calls();
        if (files < 2 * filesPerConverter) {
            EXPECT_EQ(office.callsByFilter(), QStringList({QString("- %1").arg(files)}));
        } else {
            EXPECT_EQ(office.callsByFilter(),
                      QStringList({QString("- %1").arg(files / 2), QString("- %1").arg(files / 2)}));
            ASSERT_EQ(calls.size(), 2);
            EXPECT_NE(calls[0].section(' ', 0, 0), calls[1].section(' ', 0, 0)) << "one profile for both";
        }
        EXPECT_EQ(office.files().size(), files);
        for (const QString &name : names)
            EXPECT_EQ(office.cellOf(name + ".docx"), name);
        expectNoneRuns(office.processes());
    }
}

// A first batch that converts nothing on the kept profile is tried once more on an empty
// profile. Where that converts, the kept profile was at fault and is replaced; where it does
// not, the documents are, and each is tried alone once, on the kept profile, as it would be
// without the retry: one try more in the run, not one per document.
TEST(LibreOfficeBatch, TriesAFirstBatchThatConvertsNothingOnceMoreOnAnEmptyProfile)
{
    struct Case {
        const char *name;
        bool brokenProfile;
        QStringList profiles;
        QStringList files;
        // The kept profile afterwards: the stand-in's where it replaced the broken one.
        std::map<QString, QByteArray> kept;
    };
    const Case cases[] = {
        {"the kept profile at fault", true, {"seeded", "empty"}, {"a.docx", "b.docx"},
         {{"user/registrymodifications.xcu", "<items/>\n"}}},
        {"the documents at fault", false, {"seeded", "empty", "seeded", "seeded"}, {"a.doc", "b.doc"},
         {{"user/registrymodifications.xcu", "<items/>"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BatchOffice office;
        QDir().mkpath(office.keptProfile() + "/user");
        office.tools.write("kept-profile/user/registrymodifications.xcu", "<items/>");
        if (c.brokenProfile) {
            office.tools.write("kept-profile/user/broken", "");
            office.rtf("a.doc", "a");
            office.rtf("b.doc", "b");
        } else {
            office.documents.write("a.doc", "{\\rtf1\\ansi @none@}");
            office.documents.write("b.doc", "{\\rtf1\\ansi @none@}");
        }

        const LegacyOutcome outcome = office.convert();

        EXPECT_EQ(office.profiles(), c.profiles);
        EXPECT_EQ(office.files(), c.files);
        EXPECT_EQ(outcome.failed.size(), size_t(c.files.count("a.doc") + c.files.count("b.doc")));
        EXPECT_EQ(contentsBelow(office.keptProfile()), c.kept);
        expectNoneRuns(office.processes());
    }
}
