// How the .doc step counts the files done of all: those the converter counts, as it tells of
// them, and those the step deals with itself, in listing order.
#include "ConversionFakes.h"

#include "convert/LegacyConversion.h"
#include "support/CompoundFileBytes.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/QtPrinting.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <utility>

using namespace formsift;
using namespace formsift::test;

namespace {

std::shared_ptr<CallLog> logFor(const TempFolder &folder)
{
    auto log = std::make_shared<CallLog>();
    log->folder = folder.path();
    return log;
}

// Notes each report as "NAME DONE/ALL".
ConversionProgress notingInto(QStringList &noted)
{
    return [&noted](const QString &file, int done, int all) {
        noted << QStringLiteral("%1 %2/%3").arg(QFileInfo(file).fileName()).arg(done).arg(all);
    };
}

} // namespace

// The .doc named like the template and the one that needs its password are not given to the
// converter; the .docx renamed .doc is, but the step writes it as it is without asking for it.
// Each counts as done in its turn.
TEST(ConversionProgress, CountsWhatTheConverterConvertsAndWhatTheStepDealsWithItself)
{
    TempFolder folder;
    folder.write("a.doc", "legacy a");
    const QString model = writeDocx(folder.file("b.docx"), table({row({"1"})}));
    const QString named = folder.write("b.doc", "legacy b");
    folder.write("c.doc", wordBinaryBytes(0xA5EC, 0x1300));
    writeDocx(folder.file("d.doc"), table({row({"renamed"})}));
    folder.write("e.doc", "legacy e");
    const FakeConversionPlatform platform(logFor(folder));
    QStringList noted;

    const LegacyOutcome outcome = convertLegacyDocuments(folder.path(), platform, notingInto(noted), 2, model);

    EXPECT_EQ(noted, QStringList({"a.doc 0/5", "b.doc 1/5", "c.doc 2/5", "d.doc 3/5", "e.doc 4/5"}));
    EXPECT_EQ(platform.log->calls.filter(QRegularExpression("^(convert|write)")),
              QStringList({"convert a.doc d.doc e.doc, 2 at once", "write a.doc PART [a.doc, b.doc, b.docx, c.doc, d.doc, e.doc]",
                           "write e.doc PART [a.docx, b.doc, b.docx, c.doc, d.docx, e.doc]"}));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"a.docx", "b.doc", "b.docx", "c.doc", "d.docx", "e.docx"}));
    ASSERT_EQ(outcome.kept.size(), 1u);
    EXPECT_EQ(outcome.kept[0].file, named);
    EXPECT_EQ(outcome.kept[0].reason, "与模板同名，未转换");
    ASSERT_EQ(outcome.failed.size(), 1u);
    EXPECT_EQ(outcome.failed[0].file, folder.file("c.doc"));
}

// A file that changes while the converter runs is converted once more, told again, and counted
// once, whether the converter or the step writes it.
TEST(ConversionProgress, CountsAFileConvertedOnceMoreOnce)
{
    for (const bool package : {false, true}) {
        SCOPED_TRACE(package ? "a .docx renamed .doc" : "a document the converter converts");
        TempFolder folder;
        const QString doc = package ? writeDocx(folder.file("a.doc"), table({row({"甲"})})) : folder.write("a.doc", "legacy");
        folder.write("b.doc", "legacy b");
        const FakeConversionPlatform platform(logFor(folder), {true, false});
        bool changed = false;
        platform.clock->whileAsleep = [&] {
            if (!std::exchange(changed, true))
                package ? void(writeDocx(doc, table({row({"乙"})}))) : void(folder.write("a.doc", "legacy, changed"));
        };
        QStringList noted;

        const LegacyOutcome outcome = convertLegacyDocuments(folder.path(), platform, notingInto(noted));

        EXPECT_EQ(noted, QStringList({"a.doc 0/2", "a.doc 0/2", "b.doc 1/2"}));
        EXPECT_TRUE(outcome.failed.empty());
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name), QStringList({"a.docx", "b.docx"}));
    }
}
