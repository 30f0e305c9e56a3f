// The folder lock's own folder of lock files: made for this user alone where it is missing,
// refused where another user could take or plant a lock in it.
#include "core/FormsiftError.h"
#include "core/runs/FolderLock.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace formsift;
using namespace formsift::test;

// Every run of the user finds the same folder, under the home folder of the user database
// whatever $HOME says.
TEST(FolderLock, KeepsTheLocksUnderTheHomeFolderOfTheUserDatabase)
{
    const QString before = userLockFolder();
    const QByteArray home = qgetenv("HOME");
    TempFolder elsewhere;
    qputenv("HOME", QFile::encodeName(elsewhere.path()));
    const QString during = userLockFolder();
    qputenv("HOME", home);

    EXPECT_EQ(during, before);
    EXPECT_TRUE(before.endsWith("/.cache/formsift/locks")) << before.toStdString();
}

// Made where missing, with the missing folders above it, each for this user alone; a second
// lock on the folder is refused while the first is held.
TEST(FolderLock, MakesItsFolderForThisUserAlone)
{
    TempFolder home;
    TempFolder work;
    const QString locks = home.file(".cache/formsift/locks");
    {
        const FolderLock lock(work.path(), locks);
        try {
            const FolderLock second(work.path(), locks);
            ADD_FAILURE() << "a second lock was taken";
        } catch (const FormsiftError &error) {
            EXPECT_EQ(error.message(), work.path() + ": 另一个 Formsift 正在处理这个文件夹");
        }
    }
    for (const QString &folder : {home.file(".cache"), home.file(".cache/formsift"), locks}) {
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &status), 0) << folder.toStdString();
        EXPECT_EQ(status.st_mode & 07777, 0700u) << folder.toStdString();
    }
    EXPECT_EQ(QDir(locks).entryList(QDir::Files).size(), 1);
    const FolderLock again(work.path(), locks);
}

TEST(FolderLock, RefusesALockFolderThatIsNotTheUsersOwn)
{
    struct Case {
        const char *name;
        std::function<bool(const QString &locks, const TempFolder &home)> plant;
    };
    const Case cases[] = {
        {"another user's", [](const QString &locks, const TempFolder &) {
             return ::geteuid() == 0 && QDir().mkdir(locks) && ::chmod(QFile::encodeName(locks).constData(), 0700) == 0
                 && ::chown(QFile::encodeName(locks).constData(), 65534, 65534) == 0;
         }},
        {"writable by others", [](const QString &locks, const TempFolder &) {
             return QDir().mkdir(locks) && ::chmod(QFile::encodeName(locks).constData(), 0777) == 0;
         }},
        {"a link to a folder of the user's", [](const QString &locks, const TempFolder &home) {
             return QDir().mkdir(home.file("elsewhere")) && QFile::link(home.file("elsewhere"), locks);
         }},
        {"a file", [](const QString &locks, const TempFolder &) {
             QFile file(locks);
             return file.open(QIODevice::WriteOnly);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home;
        TempFolder work;
        const QString locks = home.file("locks");
        if (!c.plant(locks, home)) {
            std::cout << "not planted (needs root): " << c.name << "\n";
            continue;
        }

        try {
            const FolderLock lock(work.path(), locks);
            ADD_FAILURE() << "the lock was taken";
        } catch (const FormsiftError &error) {
            EXPECT_EQ(error.message().toStdString(),
                      (locks + ": 这里不是只有本用户能写入的文件夹，不能在其中加锁").toStdString());
        }
        EXPECT_TRUE(QDir(home.file("elsewhere")).isEmpty()) << "a lock file was made through the link";
    }
}
