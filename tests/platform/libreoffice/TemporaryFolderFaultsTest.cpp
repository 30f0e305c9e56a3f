// A temporary folder that is full or that may not be written: the run ends naming it and the
// cause, and no document is called damaged for it. The temporary folder is a small disk of
// its own; LibreOffice is played by a stand-in that fills it and then, as LibreOffice does on
// a full disk, writes nothing or an empty .docx and ends without an error.
#include "convert/ConversionFakes.h"
#include "convert/LegacyConversion.h"
#include "core/FormsiftError.h"
#include "platform/libreoffice/LibreOfficeConverter.h"
#include "platform/libreoffice/LoneConversion.h"
#include "platform/word/UnconvertibleDocument.h"
#include "support/Files.h"
#include "support/RunCli.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;
using namespace std::chrono_literals;

namespace {

const QByteArray rtf = "{\\rtf1\\ansi converted}";

// What the stand-in leaves once it has filled the temporary folder.
enum class Leaves { Nothing, EmptyDocx };

// A stand-in "soffice" in a folder of its own, which fills $TMPDIR and then leaves what the
// file "leaves" in that folder says ("nothing" or "empty").
struct FillingOffice {
    FillingOffice()
    {
        const QByteArray folder = tools.path().toUtf8();
        program = tools.write("soffice", "#!/bin/sh\n"
                                         "for a; do case $a in file://*) input=${a#file://} ;; esac; done\n"
                                         "while [ $# -gt 0 ]; do [ \"$1\" = --outdir ] && out=$2; shift; done\n"
                                         "dd if=/dev/zero of=\"$TMPDIR/filled\" bs=4096 2>/dev/null\n"
                                         "name=${input##*/}\n"
                                         "[ \"$(cat '" + folder + "/leaves')\" = empty ] && : > \"$out/${name%.*}.docx\"\n"
                                         "exit 0\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    }

    void leave(Leaves what) const { tools.write("leaves", what == Leaves::EmptyDocx ? "empty" : "nothing"); }

    TempFolder tools;
    QString program;
};

// The temporary folder of this process, for as long as it stands.
class TemporaryFolderAt {
public:
    explicit TemporaryFolderAt(const QString &path) : earlier_(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(path));
    }
    ~TemporaryFolderAt() { qputenv("TMPDIR", earlier_); }

private:
    QByteArray earlier_;
};

} // namespace

TEST(TemporaryFolderFaults, EndTheRunNamingTheFolderAndTheCause)
{
    // The kept profile, when it is larger than the disk, does not fit beside the copy of the
    // document.
    enum class Disk { FullBefore, FilledByTheConverter, ReadOnly, TooSmallForTheKeptProfile };
    struct Case {
        const char *name;
        Disk disk;
        Leaves leaves;
        bool oneByOne;
        const char *cause;
    };
    const Case cases[] = {
        {"full before the copy", Disk::FullBefore, Leaves::Nothing, false, "磁盘空间不足"},
        {"filled, nothing written", Disk::FilledByTheConverter, Leaves::Nothing, false, "磁盘空间不足"},
        {"filled, nothing written, one by one", Disk::FilledByTheConverter, Leaves::Nothing, true, "磁盘空间不足"},
        {"filled, an empty .docx", Disk::FilledByTheConverter, Leaves::EmptyDocx, false, "磁盘空间不足"},
        {"filled, an empty .docx, one by one", Disk::FilledByTheConverter, Leaves::EmptyDocx, true, "磁盘空间不足"},
        {"read-only", Disk::ReadOnly, Leaves::Nothing, false, "没有写入权限"},
        {"too small for the kept profile", Disk::TooSmallForTheKeptProfile, Leaves::Nothing, false, "磁盘空间不足"},
        {"too small for the kept profile, one by one", Disk::TooSmallForTheKeptProfile, Leaves::Nothing, true,
         "磁盘空间不足"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder documents;
        const QString doc = documents.write("a.doc", rtf);
        FillingOffice office;
        office.leave(c.leaves);
        const QString kept = office.tools.file("kept-profile");
        QDir().mkpath(kept + "/user");
        office.tools.write("kept-profile/user/registrymodifications.xcu", "<items/>");
        if (c.disk == Disk::TooSmallForTheKeptProfile)
            office.tools.write("kept-profile/user/large", QByteArray(2 << 20, 'x'));
        SmallDisk disk(1024);
        if (!disk.mounted())
            GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
        if (c.disk == Disk::FullBefore)
            disk.fill();
        if (c.disk == Disk::ReadOnly) {
            ASSERT_TRUE(disk.makeReadOnly());
        }
        const TemporaryFolderAt temporary(disk.path());
        const LibreOfficeOptions options{office.program, 120s, kept};

        try {
            if (c.oneByOne) {
                KeptProfile keptProfile(kept);
                convertAlone(doc, doc + QLatin1Char('x'), options, keptProfile);
            } else {
                convertLegacyDocuments(documents.path(), {libreOfficeConverter(options), std::make_shared<FakeClock>()});
            }
            ADD_FAILURE() << "the run went on";
        } catch (const UnconvertibleDocument &error) {
            ADD_FAILURE() << "the document was blamed: " << error.message().toStdString();
        } catch (const FormsiftError &error) {
            EXPECT_EQ(error.message().toStdString(), (disk.path() + ": 无法写入临时文件夹: " + c.cause).toStdString());
        }

        EXPECT_EQ(QDir(documents.path()).entryList(QDir::Files), QStringList({"a.doc"}));
        EXPECT_EQ(bytesOf(doc), rtf);
    }
}

// The command line ends such a run with exit 2 and the reason, and names no document.
TEST(TemporaryFolderFaults, EndTheCommandLineRun)
{
    TempFolder documents;
    documents.write("a.doc", rtf);
    FillingOffice office;
    office.leave(Leaves::Nothing);
    SmallDisk disk(1024);
    if (!disk.mounted())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
    const TemporaryFolderAt temporary(disk.path());

    const CliOutcome outcome = runCli({"classify", documents.path()}, office.tools.path());

    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.err.toStdString(), (disk.path() + ": 无法写入临时文件夹: 磁盘空间不足\n").toStdString());
    EXPECT_EQ(QDir(documents.path()).entryList(QDir::Files), QStringList({"a.doc"}));
}
