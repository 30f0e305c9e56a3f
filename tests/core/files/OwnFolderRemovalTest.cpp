// The removal of a folder of ours follows no link, not even one put in the place of a folder
// inside while the removal walks through it.
#include "core/files/OwnFolderRemoval.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <thread>

using namespace formsift;
using namespace formsift::test;

TEST(OwnFolderRemoval, NeverFollowsALinkSwappedForAFolderWhileItWalks)
{
    const TempFolder temp;
    const TempFolder elsewhere;
    for (int i = 0; i < 20; ++i)
        elsewhere.write(QString("file%1.txt").arg(i), "the user's own file");
    const std::map<QString, QByteArray> outside = contentsBelow(elsewhere.path());
    for (int round = 0; round < 300 && contentsBelow(elsewhere.path()) == outside; ++round) {
        const QString folder = temp.file(QString("formsift-office-1-%1").arg(round));
        QDir(folder).mkpath("x");
        for (int i = 0; i < 20; ++i)
            QFile(folder + QString("/x/file%1.txt").arg(i)).open(QIODevice::WriteOnly);
        ASSERT_TRUE(QFile::link(elsewhere.path(), folder + "/y"));
        // The folder x and the link y trade places, over and over, until one of them is gone.
        std::atomic<bool> removing{true};
        const QByteArray x = QFile::encodeName(folder + "/x");
        const QByteArray y = QFile::encodeName(folder + "/y");
        std::thread swapper([&] {
            while (removing && ::renameat2(AT_FDCWD, x.constData(), AT_FDCWD, y.constData(), RENAME_EXCHANGE) == 0) {
            }
        });

        const FolderRemoval removal = removeOwnFolder(folder);
        removing = false;
        swapper.join();

        SCOPED_TRACE("round " + std::to_string(round));
        if (removal.outcome != FolderRemoval::Outcome::Removed) {
            // Only a swap that raced the removal of the last entry may leave the folder standing.
            EXPECT_EQ(removal.outcome, FolderRemoval::Outcome::Failed);
            EXPECT_EQ(removeOwnFolder(folder).outcome, FolderRemoval::Outcome::Removed);
        }
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
    EXPECT_EQ(contentsBelow(elsewhere.path()), outside);
}
