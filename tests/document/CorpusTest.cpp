// The real-world documents in ../shared/corpus/docx, as listed in its MANIFEST.tsv.
#include "document/DocumentError.h"
#include "document/MainPart.h"
#include "document/Package.h"
#include "document/ReadTableRows.h"
#include "support/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <vector>

namespace formsift::test {
namespace {

struct CorpusFile {
    QString path;
    QString notes;
};

std::vector<CorpusFile> corpusDocxFiles()
{
    QFile manifest(QStringLiteral(FORMSIFT_CORPUS_DIR "/MANIFEST.tsv"));
    if (!manifest.open(QIODevice::ReadOnly))
        return {};
    std::vector<CorpusFile> files;
    manifest.readLine(); // the header
    while (!manifest.atEnd()) {
        const QStringList fields = QString::fromUtf8(manifest.readLine()).trimmed().split(QLatin1Char('\t'));
        if (fields.size() >= 7 && fields[0].startsWith(QLatin1String("docx/")))
            files.push_back({QStringLiteral(FORMSIFT_CORPUS_DIR "/") + fields[0], fields[6]});
    }
    return files;
}

bool brokenOnPurpose(const CorpusFile &file)
{
    return file.notes.contains(QLatin1String("broken on purpose")) || file.notes.contains(QLatin1String("not a zip"))
        || file.notes.contains(QLatin1String("encrypted"));
}

// For every w:tr of the body, in document order, the number of w:tc inside it (nested
// ones included), counted by Qt's XML reader straight from the main part.
std::vector<int> plainCellCounts(const QString &path)
{
    const Package package = Package::openFile(path);
    const std::optional<PartBytes> part = package.readPart(mainPartName(package));
    QXmlStreamReader xml(QByteArray::fromRawData(part->data.get(), int(part->size)));
    const auto isWord = [&xml](const char *name) {
        return xml.name() == QLatin1String(name)
            && (xml.namespaceUri() == QLatin1String("http://schemas.openxmlformats.org/wordprocessingml/2006/main")
                || xml.namespaceUri() == QLatin1String("http://purl.oclc.org/ooxml/wordprocessingml/main"));
    };
    std::vector<int> counts;
    std::vector<std::size_t> openRows;
    bool inBody = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            inBody = inBody || isWord("body");
            if (inBody && isWord("tr")) {
                openRows.push_back(counts.size());
                counts.push_back(0);
            } else if (inBody && isWord("tc")) {
                for (std::size_t row : openRows)
                    ++counts[row];
            }
        } else if (xml.isEndElement() && inBody && isWord("tr")) {
            openRows.pop_back();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return counts;
}

TEST(Corpus, ManifestListsTheDocuments)
{
    FORMSIFT_NEEDS_CORPUS();
    EXPECT_GT(corpusDocxFiles().size(), 300u);
}

TEST(Corpus, FilesBrokenOnPurposeFailWithTheReadersError)
{
    FORMSIFT_NEEDS_CORPUS();
    int broken = 0;
    for (const CorpusFile &file : corpusDocxFiles()) {
        if (!brokenOnPurpose(file))
            continue;
        ++broken;
        SCOPED_TRACE(file.path.toStdString());
        try {
            readTableRows(file.path);
            ADD_FAILURE() << "read without error";
        } catch (const DocumentError &error) {
            EXPECT_EQ(error.file(), file.path);
        }
    }
    // A manifest whose wording no longer says which files are broken would leave this
    // test checking nothing.
    EXPECT_GT(broken, 0) << "the manifest marks no .docx as broken on purpose";
}

TEST(Corpus, EveryOtherFileReadsWithOneRowPerTrAndOneCellPerTc)
{
    FORMSIFT_NEEDS_CORPUS();
    for (const CorpusFile &file : corpusDocxFiles()) {
        if (brokenOnPurpose(file))
            continue;
        SCOPED_TRACE(file.path.toStdString());
        TableRows rows;
        try {
            rows = readTableRows(file.path);
        } catch (const DocumentError &error) {
            ADD_FAILURE() << error.message().toStdString();
            continue;
        }
        if (file.notes.contains(QLatin1String("textbox")) || file.notes.contains(QLatin1String("tracked changes")))
            continue;
        std::vector<int> cellCounts;
        for (const TableRow &row : rows)
            cellCounts.push_back(int(row.cells.size()));
        EXPECT_EQ(cellCounts, plainCellCounts(file.path));
    }
}

// Its default paragraph style hides text; runs that turn it off directly show.
TEST(Corpus, TextHiddenByTheDefaultParagraphStyleIsNotRead)
{
    FORMSIFT_NEEDS_CORPUS();
    const TableRows rows = readTableRows(QStringLiteral(FORMSIFT_CORPUS_DIR "/docx/tika__testWORD_emptyParaInTextbox.docx"));
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[12].cells[0].text.toStdString(), "Počet realizovaných patentov, nových technológií, predaných licencií a pod.");
    EXPECT_EQ(rows[13].cells[0].text.toStdString(), "Školiteľ\u00A0skončených ašpirantov/doktorandov (počet) ");
}

// Each document with tracked changes beside the copy in which Word accepted them all.
TEST(Corpus, TrackedChangesReadAsTheirAcceptedCopies)
{
    FORMSIFT_NEEDS_CORPUS();
    int pairs = 0;
    for (const CorpusFile &accepted : corpusDocxFiles()) {
        if (!accepted.path.endsWith(QLatin1String("-Accepted.docx")))
            continue;
        QString tracked = QString(accepted.path).replace(QLatin1String("-Accepted.docx"), QLatin1String(".docx"));
        if (!QFileInfo::exists(tracked))
            tracked.replace(QLatin1String("__RP"), QLatin1String("__RA"));
        SCOPED_TRACE(tracked.toStdString());
        const TableRows expected = readTableRows(accepted.path);
        const TableRows rows = readTableRows(tracked);
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(rows[r].text, expected[r].text);
            // Accepting a deleted cell gives its width to a neighbour; widths are not read,
            // but the spans they make are.
            const QRegularExpression span(QStringLiteral(" colspan=\"\\d+\""));
            EXPECT_EQ(QString(rows[r].markup).remove(span), QString(expected[r].markup).remove(span));
            ASSERT_EQ(rows[r].cells.size(), expected[r].cells.size());
            for (std::size_t c = 0; c < rows[r].cells.size(); ++c)
                EXPECT_EQ(rows[r].cells[c].text, expected[r].cells[c].text);
        }
        ++pairs;
    }
    EXPECT_GE(pairs, 20);
}

} // namespace
} // namespace formsift::test
