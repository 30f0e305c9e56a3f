#include "core/names/WordOwnerFiles.h"

#include "support/DocxBuilder.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;

namespace {

QStringList names(const QStringList &paths)
{
    QStringList result;
    for (const QString &path : paths)
        result << QFileInfo(path).fileName();
    return result;
}

} // namespace

// Word keeps a hidden "~$NAME" of 162 bytes beside each form it has open, naming who has it
// open. Only a "~$" name whose content is no zip archive is taken for one; the listing
// order stays.
TEST(WordOwnerFiles, TheDocxListingSetsApartOnlyTildeDollarNamesThatAreNoZipArchive)
{
    TempFolder folder;
    const QByteArray owner = QByteArray("\x04user", 5) + QByteArray(157, '\0');
    folder.write("~$报名表_张伟.docx", owner);
    folder.write("~$空.docx", "");
    writeDocx(folder.file("~$真的.docx"), table({row({"姓名"})}));
    folder.write("~$空包.docx", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    folder.write("a~$.docx", owner);
    folder.write("~a.docx", owner);
    folder.write("~$b.doc", owner);
    QDir(folder.path()).mkdir("~$文件夹.docx");

    const DocumentListing listing = listDocxDocuments(folder.path());

    EXPECT_EQ(names(listing.documents),
              QStringList({"a~$.docx", "~$文件夹.docx", "~$真的.docx", "~$空包.docx", "~a.docx"}));
    EXPECT_EQ(names(listing.ownerFiles), QStringList({"~$报名表_张伟.docx", "~$空.docx"}));
}
