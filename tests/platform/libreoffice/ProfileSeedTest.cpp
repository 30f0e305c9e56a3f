// The LibreOffice profile kept from a converter's start, from which later converters' empty
// profiles begin.
#include "platform/libreoffice/ConverterProcess.h"
#include "platform/libreoffice/ProfileSeed.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;
using namespace std::chrono_literals;

namespace {

// A file below the folder, its folders made.
void put(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QDir(folder).mkpath(QFileInfo(name).path());
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + name.toStdString());
}

const QString settings = "user/registrymodifications.xcu";

} // namespace

// The first profile LibreOffice made is kept, whole; later ones do not replace it. An empty
// profile begins as a copy of it; one that holds anything is left as it is.
TEST(ProfileSeed, KeepsTheFirstProfileAndSeedsEmptyProfilesFromIt)
{
    TempFolder cache;
    const QString seed = cache.file("formsift/libreoffice-profile");
    TempFolder started;
    put(started.path(), settings, "<items/>");
    put(started.path(), "user/basic/Standard/Module1.xba", "module");

    keepProfileSeed(seed, started.path());
    TempFolder later;
    put(later.path(), settings, "<items>later</items>");
    keepProfileSeed(seed, later.path());

    EXPECT_EQ(contentsBelow(seed), contentsBelow(started.path()));
    EXPECT_EQ(QDir(cache.file("formsift")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"libreoffice-profile"}));

    TempFolder empty;
    seedProfile(seed, empty.path());
    EXPECT_EQ(contentsBelow(empty.path()), contentsBelow(started.path()));
    TempFolder used;
    put(used.path(), "user/own", "mine");
    seedProfile(seed, used.path());
    EXPECT_EQ(contentsBelow(used.path()), (std::map<QString, QByteArray>{{"user/own", "mine"}}));
}

// Only what a converter that ended normally made is kept: not a profile it failed on, nor one
// that LibreOffice did not make. The next converter's profile then begins from the kept one.
TEST(ProfileSeed, AConverterThatEndsNormallyLeavesItsProfileForTheNext)
{
    TempFolder tools;
    const QString log = tools.file("log");
    // The stand-in notes whether its profile has LibreOffice's settings, makes them unless told
    // not to, and ends with the status it is told.
    const QString program = tools.write(
        "soffice", "#!/bin/sh\nfor a; do case $a in -env:UserInstallation=file://*) p=${a#-env:UserInstallation=file://} ;; esac; done\n"
                   "if [ -f \"$p/" + settings.toUtf8() + "\" ]; then echo seeded >> '" + log.toUtf8() + "'; else echo empty >> '"
                   + log.toUtf8() + "'; fi\n"
                   "[ -e '" + tools.file("bare").toUtf8() + "' ] || { mkdir -p \"$p/user\"; echo '<items/>' > \"$p/" + settings.toUtf8() + "\"; }\n"
                   "exit $(cat '" + tools.file("status").toUtf8() + "')\n");
    QFile(program).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    TempFolder cache;
    const QString seed = cache.file("libreoffice-profile");
    const auto convert = [&](const QByteArray &status, bool bare) {
        tools.write("status", status);
        if (bare)
            tools.write("bare", "");
        else
            QFile::remove(tools.file("bare"));
        TempFolder profile;
        TempFolder output;
        ConverterProcess process(program, profile.path(), seed, QString(), output.path(), {});
        ASSERT_TRUE(process.started());
        ASSERT_TRUE(process.waitForEnd(10s));
    };

    convert("1", false);
    EXPECT_FALSE(QFile::exists(seed)) << "kept from a converter that failed";
    convert("0", true);
    EXPECT_FALSE(QFile::exists(seed)) << "kept without LibreOffice's settings";
    convert("0", false);
    convert("0", false);

    EXPECT_EQ(bytesOf(log), "empty\nempty\nempty\nseeded\n");
    EXPECT_EQ(bytesOf(QDir(seed).filePath(settings)), "<items/>\n");
}

// A kept profile one of whose XML files does not read, as a power loss leaves one, is
// discarded before any converter begins from it; a file that is no XML is no sign of damage.
TEST(ProfileSeed, DiscardsAKeptProfileWhoseXmlDoesNotRead)
{
    struct Case {
        const char *name;
        QString file;
        QByteArray bytes;
        bool kept;
    };
    const Case cases[] = {
        {"an emptied registry", "user/extensions/shared/registry/backend/backenddb.xml", "", false},
        {"settings cut short", settings, "<items><item", false},
        {"a file that is no XML", "user/extensions/buildid", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder cache;
        const QString seed = cache.file("libreoffice-profile");
        put(seed, settings, "<items/>");
        put(seed, "user/extensions/shared/registry/backend/backenddb.xml", "<db/>");
        put(seed, c.file, c.bytes);
        const auto before = contentsBelow(seed);
        TempFolder profile;

        EXPECT_EQ(seedProfile(seed, profile.path()), c.kept);

        const std::map<QString, QByteArray> none;
        EXPECT_EQ(contentsBelow(profile.path()), c.kept ? before : none);
        EXPECT_EQ(QDir(cache.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  c.kept ? QStringList({"libreoffice-profile"}) : QStringList());
    }
}
