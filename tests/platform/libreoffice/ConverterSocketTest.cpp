// What the real LibreOffice leaves outside our folders when a converter of ours is killed: the
// socket it keeps in /tmp to run once per profile, which it removes only when it ends by itself.
#include "core/files/OwnedTemporaryFolders.h"
#include "platform/libreoffice/ConverterProcess.h"
#include "support/DocxBuilder.h"
#include "support/TempFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;

namespace {

QSet<QString> officeSockets()
{
    const QStringList names = QDir("/tmp").entryList({"OSL_PIPE_*"}, QDir::System | QDir::Hidden | QDir::AllEntries);
    return QSet<QString>(names.begin(), names.end());
}

} // namespace

TEST(KilledConverter, LeavesNoSocketOfItsOwnInTmp)
{
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const TempFolder work;
    const QString form = writeDocx(work.file("a.docx"), table({row({"姓名", "张伟"})}));
    const QSet<QString> before = officeSockets();
    const OwnedFolder profile = newOwnedFolder(officeProfilePrefix);
    const OwnedFolder output = newOwnedFolder(convertedOutputPrefix);

    ConverterProcess converter("soffice", profile->path(), QString(), QString(), output->path(), {form});
    ASSERT_TRUE(converter.started());
    QSet<QString> made;
    for (QDeadlineTimer deadline(30000); made.isEmpty() && !deadline.hasExpired(); QThread::msleep(10))
        made = officeSockets() - before;
    ASSERT_FALSE(made.isEmpty()) << "LibreOffice made no socket in /tmp";
    converter.kill();

    EXPECT_TRUE((officeSockets() & made).isEmpty()) << made.values().join(", ").toStdString();
}
