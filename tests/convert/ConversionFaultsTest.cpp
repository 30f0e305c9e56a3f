// The .doc conversion when the disk fills up or the folder holds a planted link: the .doc
// goes only once a readable .docx stands in its place, and nothing outside the folder is
// written. LibreOffice is played by a stand-in program that puts a valid .docx, one cell
// reading "converted", in the folder it is told to write into.
#include "ConversionFakes.h"

#include "convert/LegacyConversion.h"
#include "core/FormsiftError.h"
#include "document/ReadTableRows.h"
#include "platform/libreoffice/LibreOfficeConverter.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;

namespace {

const QByteArray rtfDocument = "{\\rtf1\\ansi converted}";

class StandInOffice {
public:
    StandInOffice()
    {
        const QString fixture = writeDocx(tools.file("fixture.docx"), table({row({"converted"})}));
        // Walks the arguments one at a time and keeps the one after --outdir, then copies the
        // fixture there under a fixed name, whatever the input was called. The fixture's path
        // stands in single quotes, so it must not contain one.
        program = tools.write("office-stand-in",
                              "#!/bin/sh\n"
                              "while [ $# -gt 0 ]; do\n"
                              "  [ \"$1\" = --outdir ] && out=$2\n"
                              "  shift\n"
                              "done\n"
                              "cp '" + fixture.toUtf8() + "' \"$out/converted.docx\"\n");
        // A script needs the read permission as well as the execute one, because the shell opens
        // it to run it.
        QFile(program).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }

    // Converts and then deletes every .doc of the folder, LibreOffice never running.
    LegacyOutcome convertFolder(const QString &folder) const
    {
        return convertLegacyDocuments(folder, {libreOfficeConverter({program}), std::make_shared<FakeClock>()});
    }

    TempFolder tools;
    QString program;
};

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // QFile buffers what it writes, so a lack of space may show only at the flush; without it a
    // short file could pass as written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QStringList entriesOf(const QString &folder)
{
    // Hidden and System entries are included so that leftovers such as dot files or dangling links
    // show up in the comparison.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(ConversionOnAFullDisk, KeepsTheDocAndLeavesNoBrokenDocx)
{
    // The older .docx reads as the conversion does, so that the conversion is to replace it.
    for (const bool olderDocx : {false, true}) {
        SCOPED_TRACE(olderDocx ? "an older .docx there" : "no .docx there");
        SmallDisk disk;
        if (!disk.mounted())
            GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
        const QString doc = disk.file("form.doc");
        ASSERT_TRUE(writeBytes(doc, rtfDocument));
        const QByteArray older = bytesOf(writeDocx(disk.file("older.docx"), para("older") + table({row({"converted"})})));
        QFile::remove(disk.file("older.docx"));
        if (olderDocx) {
            ASSERT_TRUE(writeBytes(disk.file("form.docx"), older));
        }
        disk.fill();

        try {
            StandInOffice().convertFolder(disk.path());
            FAIL() << "the conversion went through on a full disk";
        } catch (const FormsiftError &error) {
            EXPECT_EQ(error.file(), disk.file("form.docx"));
            EXPECT_TRUE(error.reason().contains("磁盘空间不足")) << error.message().toStdString();
        }

        EXPECT_EQ(bytesOf(doc), rtfDocument);
        const QStringList expected = olderDocx ? QStringList{".filler", "form.doc", "form.docx"}
                                               : QStringList{".filler", "form.doc"};
        EXPECT_EQ(entriesOf(disk.path()), expected);
        if (olderDocx) {
            EXPECT_EQ(bytesOf(disk.file("form.docx")), older);
        }
    }
}

// A link at the .docx to a .docx of the same table is replaced itself, never written through;
// one to anything else stays, and so does the .doc.
TEST(ConversionBesideAPlantedLink, NeverWritesThroughTheLink)
{
    for (const bool sameTable : {true, false}) {
        SCOPED_TRACE(sameTable ? "a .docx of the same table" : "no document");
        TempFolder folder;
        TempFolder outside;
        const QString victim = sameTable ? writeDocx(outside.file("victim.docx"), table({row({"converted"})}))
                                         : outside.write("victim.docx", "not ours");
        const QByteArray before = bytesOf(victim);
        folder.write("form.doc", rtfDocument);
        ASSERT_TRUE(QFile::link(victim, folder.file("form.docx")));

        const LegacyOutcome outcome = StandInOffice().convertFolder(folder.path());

        EXPECT_EQ(bytesOf(victim), before);
        EXPECT_EQ(QFileInfo(folder.file("form.docx")).isSymLink(), !sameTable);
        EXPECT_EQ(QFileInfo::exists(folder.file("form.doc")), !sameTable);
        EXPECT_EQ(outcome.failed.size(), sameTable ? 0u : 1u);
        if (sameTable) {
            EXPECT_EQ(readTableRows(folder.file("form.docx")).front().text, "converted");
        }
    }
}

} // namespace
