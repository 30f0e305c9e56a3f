// Whether this run's LibreOffice converter still runs, asked of the system's process table: only
// the LibreOffice processes that convert for this process count.
#include "convert/ConversionFakes.h"
#include "convert/LegacyConversion.h"
#include "platform/libreoffice/LibreOfficeConverter.h"
#include "platform/processes/ConverterProfile.h"
#include "platform/processes/LibreOfficeProcesses.h"
#include "support/DocxBuilder.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace formsift;
using namespace formsift::test;

namespace {

// The profile argument of a converter that the process `owner` started.
QString profileOf(qint64 owner)
{
    return libreOfficeProfileArgument + QStringLiteral("file:///tmp/formsift-office-%1-Ab12Cd").arg(owner);
}

// A program that waits, started under the given name; with arguments, a shell that waits
// for a line and takes them as its own.
class NamedProcess {
public:
    NamedProcess(const TempFolder &folder, const QString &name, const QStringList &arguments = {})
    {
        const QString program = folder.file(name);
        if (!QFile::copy(arguments.isEmpty() ? "/bin/sleep" : "/bin/sh", program))
            throw std::runtime_error("cannot copy the waiting program");
        process_.start(program, arguments.isEmpty() ? QStringList{"30"} : QStringList{"-c", "read line"} + arguments);
        if (!process_.waitForStarted())
            throw std::runtime_error("cannot start " + name.toStdString());
        id_ = process_.processId();
    }
    ~NamedProcess() { end(); }

    qint64 id() const { return id_; }
    void end()
    {
        process_.kill();
        process_.waitForFinished();
    }

private:
    QProcess process_;
    qint64 id_ = 0;
};

} // namespace

// Each of this process's converters alone holds the deletion back; the user's own LibreOffice,
// one on a profile of the user's, another program on our profile and another Formsift's
// converter do not, together or each.
TEST(ConverterRuns, CountsOnlyLibreOfficeProcessesThatConvertForThisProcess)
{
    const QString ours = profileOf(QCoreApplication::applicationPid());
    TempFolder folder;
    TempFolder usersFolder;
    TempFolder othersFolder;
    const auto converter = libreOfficeConverter();
    NamedProcess usersOwn(folder, libreOfficeStartScript, {"--calc", "/home/user/result.xlsx"});
    NamedProcess usersOwnProfile(usersFolder, libreOfficeOffice, {libreOfficeProfileArgument + "file:///home/user/lo"});
    NamedProcess anotherProgram(folder, "python3", {ours});
    // Another Formsift's converter, of a window or a command line still running.
    NamedProcess anotherRuns(othersFolder, libreOfficeOffice, {profileOf(::getppid()), "--convert-to", "docx"});

    EXPECT_FALSE(converter->stillRuns());
    for (const auto &[name, arguments] : {std::pair<QString, QStringList>{libreOfficeLauncher, {ours, "--headless"}},
                                          {libreOfficeOffice, {ours, "--convert-to", "docx"}},
                                          {libreOfficeStartScript, {ours, "--headless"}}}) {
        SCOPED_TRACE(name.toStdString());
        TempFolder ownFolder;
        NamedProcess own(ownFolder, name, arguments);
        EXPECT_TRUE(converter->stillRuns());
        own.end();
        EXPECT_FALSE(converter->stillRuns());
    }
}

// The wait before a .doc goes: only this process's own converter holds the .doc back, and a
// .doc kept for it names LibreOffice's converter.
TEST(ConverterRuns, OnlyThisProcesssConverterHoldsADocBack)
{
    struct Case {
        const char *name;
        qint64 profileOwner;
        QStringList left;
        QString reason;
    };
    const Case cases[] = {
        {"own converter", QCoreApplication::applicationPid(), {"a.doc", "a.docx"},
         "LibreOffice 转换进程在 20 秒内没有退出，已转换但未删除"},
        {"another Formsift's converter", ::getppid(), {"a.docx"}, ""},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        TempFolder tools;
        folder.write("a.doc", "{\\rtf1\\ansi a}");
        const QString fixture = writeDocx(tools.file("fixture.docx"), table({row({"a"})}));
        // Writes the fixture as the .docx of the file it is given last.
        const QString program = tools.write("office-stand-in",
                                            "#!/bin/sh\n"
                                            "for last; do :; done\n"
                                            "name=${last##*/}\n"
                                            "while [ $# -gt 0 ]; do [ \"$1\" = --outdir ] && out=$2; shift; done\n"
                                            "cp '" + fixture.toUtf8() + "' \"$out/${name%.*}.docx\"\n");
        QFile(program).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        NamedProcess converter(tools, libreOfficeOffice, {profileOf(c.profileOwner), "--headless"});
        auto log = std::make_shared<CallLog>();

        const std::vector<KeptDoc> kept =
            convertLegacyDocuments(folder.path(), {libreOfficeConverter({program, std::chrono::seconds(120), {}}),
                                                   std::make_shared<FakeClock>(log)})
                .kept;

        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name), c.left) << c.name;
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(kept.empty()) << c.name;
            EXPECT_FALSE(log->calls.contains("sleep 3")) << c.name;
        } else {
            ASSERT_EQ(kept.size(), 1u) << c.name;
            EXPECT_EQ(kept[0].reason, c.reason) << c.name;
        }
    }
}
