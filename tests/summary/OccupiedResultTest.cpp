// A result.xlsx that a spreadsheet would not replace (read-only, or open in a spreadsheet
// application by its lock file beside it) is left as it was, and the command line refuses
// a run on it before the run starts.
#include "core/FormsiftError.h"
#include "platform/spreadsheet/XlsxReadBack.h"
#include "platform/spreadsheet/XlsxSpreadsheet.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/NoShell.h"
#include "support/QtPrinting.h"
#include "support/RunCli.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace formsift;
using namespace formsift::test;

namespace {

// A program named as LibreOffice's, run by this user until the test ends.
class LibreOfficeStandIn {
public:
    // A copy of sleep under LibreOffice's program name gives the process list an entry of that
    // name without needing an installed office. The 60 seconds outlast a test, yet end the process
    // by itself if the test dies before the destructor.
    LibreOfficeStandIn()
    {
        const QString program = tools.file("soffice.bin");
        QFile::copy("/bin/sleep", program);
        QFile(program).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        process.start(program, {"60"});
        // The process must exist before the test saves, or a live lock could be taken for a stale
        // one.
        process.waitForStarted();
    }
    ~LibreOfficeStandIn()
    {
        // Waiting after the kill makes sure the process is gone before the next case, where it
        // could make a stale lock look live.
        process.kill();
        process.waitForFinished();
    }

    // Declared before the process and so destroyed after it: the program file outlasts what runs
    // from it.
    TempFolder tools;
    QProcess process;
};

// The fields of a LibreOffice lock file: display name (left empty), login name, host, time and
// profile address, closed by a semicolon. The cases vary only login name and host.
QByteArray libreOfficeLock(const QString &user, const QString &host)
{
    return "," + user.toUtf8() + "," + host.toUtf8() + ",15.12.2026 10:00,file:///home/x/.config/libreoffice/4;";
}

QString thisUser()
{
    // getpwuid gives null for a user without an entry, and its record is shared storage, so the
    // name is copied out at once.
    const passwd *entry = ::getpwuid(::getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

struct Occupied {
    const char *name;
    // Puts what is beside (or on) result.xlsx; returns the lock file the message must name.
    std::function<QString(const TempFolder &folder)> occupy;
    // A part of the expected reason, looked for with contains, so the full message may say more.
    const char *reason; // "" when saving may replace result.xlsx
    bool libreOfficeRuns = false; // a LibreOffice process of this user runs meanwhile
};

void PrintTo(const Occupied &c, std::ostream *os)
{
    *os << c.name;
}

class OccupiedResult : public testing::TestWithParam<Occupied> {
};

TEST_P(OccupiedResult, IsReplacedOnlyWhenNoSpreadsheetWouldRefuse)
{
    const Occupied &c = GetParam();
    // Filled only for a case that needs the process, and kept until the test ends so that it still
    // runs during the save.
    std::optional<LibreOfficeStandIn> libreOffice;
    if (c.libreOfficeRuns)
        libreOffice.emplace();
    TempFolder folder;
    // These bytes are no workbook, so finding them unchanged later shows that a refused save wrote
    // nothing.
    const QString result = folder.write("result.xlsx", "older");
    const QString lock = c.occupy(folder);
    // Taken after occupy, which may itself change the permissions: a refused save must leave a
    // read-only file read-only.
    const QFile::Permissions mode = QFile(result).permissions();
    const std::unique_ptr<ResultWorkbook> workbook = xlsxSpreadsheet(std::make_shared<NoShell>())->newWorkbook();
    WorkbookRow row(1);
    row.setText(1, "新");
    workbook->takeRow(row);

    const bool refused = QByteArray(c.reason).size() > 0;
    try {
        workbook->save(result);
        EXPECT_FALSE(refused) << "replaced";
        EXPECT_EQ(readXlsx(result).cells.at({1, 1}).value, "新");
    } catch (const FormsiftError &error) {
        EXPECT_TRUE(refused) << error.message().toStdString();
        EXPECT_EQ(error.file(), result);
        EXPECT_TRUE(error.reason().contains(c.reason)) << error.message().toStdString();
        // A case without a lock file returns a null string, which any reason contains, so this
        // asks something only of the lock cases.
        EXPECT_TRUE(error.reason().contains(lock)) << error.message().toStdString();
        EXPECT_EQ(bytesOf(result), "older");
        EXPECT_EQ(QFile(result).permissions(), mode);
    }
    // Gives back the write permission that the read-only case took away.
    QFile(result).setPermissions(mode | QFile::WriteOwner);
}

// A LibreOffice lock is ignored only when it can be shown to be stale. One from another machine,
// or one that cannot be read, counts as open. One from this machine counts as open when its user
// has LibreOffice running, and is passed over when its user has none.
INSTANTIATE_TEST_SUITE_P(
    Cases, OccupiedResult,
    testing::Values(
        Occupied{"Free", [](const TempFolder &) { return QString(); }, ""},
        Occupied{"ReadOnly",
                 [](const TempFolder &f) {
                     QFile(f.file("result.xlsx")).setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
                     return QString();
                 },
                 "只读"},
        Occupied{"OfficeLock", [](const TempFolder &f) { return f.write("~$result.xlsx", "\x05someone"); },
                 "正在被其他程序打开，请先关闭"},
        Occupied{"LibreOfficeLockOfAnotherMachine",
                 [](const TempFolder &f) {
                     return f.write(".~lock.result.xlsx#", libreOfficeLock("someone", "another-machine.example"));
                 },
                 "正在被其他程序打开，请先关闭"},
        Occupied{"LibreOfficeLockThatCannotBeRead",
                 [](const TempFolder &f) { return f.write(".~lock.result.xlsx#", "\x01\x02"); },
                 "正在被其他程序打开，请先关闭"},
        // A named pipe would block whoever opens it to read.
        Occupied{"LibreOfficeLockThatIsANamedPipe",
                 [](const TempFolder &f) {
                     const QString lock = f.file(".~lock.result.xlsx#");
                     ::mkfifo(QFile::encodeName(lock).constData(), 0644);
                     return lock;
                 },
                 "正在被其他程序打开，请先关闭"},
        Occupied{"StaleLibreOfficeLockOfThisMachine",
                 [](const TempFolder &f) {
                     // No process can belong to this user, so the lock is stale although the host
                     // matches, and saving goes through.
                     f.write(".~lock.result.xlsx#",
                             libreOfficeLock("formsift-no-such-user", QSysInfo::machineHostName()));
                     return QString();
                 },
                 ""},
        Occupied{"LiveLibreOfficeLockOfThisMachine",
                 [](const TempFolder &f) {
                     // User and host both match, and the flag at the end of this case starts the
                     // process that makes the lock live.
                     return f.write(".~lock.result.xlsx#", libreOfficeLock(thisUser(), QSysInfo::machineHostName()));
                 },
                 "正在被其他程序打开，请先关闭", true}),
    [](const testing::TestParamInfo<Occupied> &test) { return test.param.name; });

// The command line refuses before any work: the error list of the last run stays.
TEST(SummaryCommandWithAReadOnlyResult, RefusesBeforeTheRunStarts)
{
    TempFolder folder;
    TempFolder elsewhere;
    // The document and the template are both good, which leaves the read-only result as the reason
    // to refuse.
    writeDocx(folder.file("a.docx"), table({row({"甲"})}));
    const QString model = writeDocx(elsewhere.file("模板.docx"), table({row({"1"})}));
    const QString result = folder.write("result.xlsx", "older");
    folder.write("error.txt", "last run\r\n");
    QFile(result).setPermissions(QFile::ReadOwner);

    const CliOutcome outcome = runCli({"summary", folder.path(), "--template", model});

    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_TRUE(outcome.err.contains(result + ": ")) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.err.contains("只读")) << outcome.err.toStdString();
    EXPECT_EQ(bytesOf(result), "older");
    // The old list still being there shows that the refusal came before the run could replace it.
    EXPECT_EQ(bytesOf(folder.file("error.txt")), "last run\r\n");
    QFile(result).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace
