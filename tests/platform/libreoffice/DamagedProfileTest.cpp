// The kept LibreOffice profile damaged, with the real LibreOffice reached through the system's
// backends, the user's cache folder a temporary one: a power loss that leaves one of its files
// empty, and a damage that no check of its files sees. Neither is the document's fault.
#include "convert/ConversionFakes.h"
#include "convert/LegacyConversion.h"
#include "core/FormsiftError.h"
#include "document/ReadTableRows.h"
#include "platform/backends/SystemBackends.h"
#include "platform/libreoffice/LoneConversion.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;

namespace {

const QString keptProfile = "formsift/libreoffice-profile";
const QString backendDb =
    "user/extensions/shared/registry/com.sun.star.comp.deployment.help.PackageRegistryBackend/backenddb.xml";

// The user's cache folder for the system's backends, for as long as it stands.
class CacheFolder {
public:
    CacheFolder() { qputenv("XDG_CACHE_HOME", QFile::encodeName(folder.path())); }
    ~CacheFolder() { qunsetenv("XDG_CACHE_HOME"); }
    QString seed() const { return folder.file(keptProfile); }

    TempFolder folder;
};

void copyTree(const QString &from, const QString &to)
{
    for (const auto &[relative, bytes] : contentsBelow(from)) {
        const QString target = QDir(to).filePath(relative);
        QDir().mkpath(QFileInfo(target).path());
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write " + target.toStdString());
    }
}

QString docIn(const TempFolder &folder)
{
    return copyFromCorpus("doc/poi__simple-table.doc", folder.file("a.doc"));
}

void expectConverted(const QString &docx)
{
    ASSERT_TRUE(QFileInfo::exists(docx)) << "not converted";
    const TableRows rows = readTableRows(docx);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].text, "Cell 2,1Cell 2,2Cell 2,3");
}

} // namespace

// Each damage, on the batch and on the one-by-one conversion: the .doc converts, and the kept
// profile is whole again afterwards.
TEST(DamagedKeptProfile, NeitherFailsTheDocumentNorStays)
{
    FORMSIFT_NEEDS_CORPUS();
    if (!noOtherLibreOfficeRuns())
        GTEST_SKIP() << "another LibreOffice keeps running and would hold back the deletion";
    TempFolder made;
    {
        const CacheFolder cache;
        TempFolder folder;
        docIn(folder);
        convertLegacyDocuments(folder.path(), {systemDocxConverter(), std::make_shared<FakeClock>()});
        ASSERT_TRUE(QFileInfo(QDir(cache.seed()).filePath(backendDb)).isFile()) << "no profile was kept";
        copyTree(cache.seed(), made.path());
    }
    struct Damage {
        const char *name;
        std::function<void(const QString &file)> damage;
    };
    const Damage damages[] = {
        {"emptied", [](const QString &file) { QFile(file).resize(0); }},
        // LibreOffice fails on it as on the empty file; its XML files all read.
        {"a folder in its place", [](const QString &file) {
             QFile::remove(file);
             QDir().mkpath(file);
             QFile marker(file + "/x");
             marker.open(QIODevice::WriteOnly);
         }},
    };
    for (const Damage &d : damages) {
        for (const bool oneByOne : {false, true}) {
            SCOPED_TRACE(std::string(d.name) + (oneByOne ? ", one by one" : ", in a batch"));
            const CacheFolder cache;
            copyTree(made.path(), cache.seed());
            d.damage(QDir(cache.seed()).filePath(backendDb));
            TempFolder folder;
            const QString doc = docIn(folder);
            const QStringList officeTemporaries = QDir::temp().entryList({"lu*.tmp"}, QDir::AllEntries);

            if (oneByOne) {
                try {
                    const LibreOfficeOptions options;
                    KeptProfile kept(options.profileSeed);
                    convertAlone(doc, doc + QLatin1Char('x'), options, kept);
                } catch (const FormsiftError &error) {
                    ADD_FAILURE() << error.message().toStdString();
                }
            } else {
                const LegacyOutcome outcome =
                    convertLegacyDocuments(folder.path(), {systemDocxConverter(), std::make_shared<FakeClock>()});
                for (const FailedDocument &failed : outcome.failed)
                    ADD_FAILURE() << failed.reason.toStdString();
            }

            expectConverted(folder.file("a.docx"));
            // LibreOffice, aborting on the damaged profile, leaves temporary files of its own:
            // in the folder of the conversion, which goes with it.
            EXPECT_EQ(QDir::temp().entryList({"lu*.tmp"}, QDir::AllEntries), officeTemporaries);
            const QString kept = QDir(cache.seed()).filePath(backendDb);
            EXPECT_TRUE(QFileInfo(kept).isFile() && QFileInfo(kept).size() > 0) << "the damaged profile is still kept";
        }
    }
}
