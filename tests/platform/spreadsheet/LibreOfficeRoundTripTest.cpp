#include "platform/spreadsheet/XlsxSpreadsheet.h"
#include "support/NoShell.h"
#include "support/QtPrinting.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <QUrl>
#include <gtest/gtest.h>

using namespace formsift;
using formsift::test::NoShell;
using formsift::test::TempFolder;

namespace {

// The rows of a CSV text, each field as written: quoted fields keep their quotes, so
// that text cells (quoted) tell from number cells.
std::vector<QStringList> csvRows(const QString &csv)
{
    // There is a row from the start, so rows.back() is valid throughout, even for an empty text.
    std::vector<QStringList> rows(1);
    QString field;
    bool quoted = false;
    for (int i = 0; i < csv.size(); ++i) {
        const QChar c = csv[i];
        if (quoted) {
            field += c;
            if (c == '"') {
                // A doubled quote inside a field is one literal quote: both are kept and the field
                // goes on. A single one closes it, so commas and line breaks count as separators
                // again.
                if (i + 1 < csv.size() && csv[i + 1] == '"')
                    field += csv[++i];
                else
                    quoted = false;
            }
        } else if (c == '"') {
            field += c;
            quoted = true;
        } else if (c == ',') {
            rows.back() << field;
            field.clear();
        } else if (c == '\n' || c == '\r') {
            // "\r\n" ends one row, not two.
            if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n')
                ++i;
            rows.back() << field;
            field.clear();
            rows.emplace_back();
        } else {
            field += c;
        }
    }
    // Closes a last row that has no line end. After "1," the field is empty but the row is not, so
    // the row becomes "1" and "".
    if (!field.isEmpty() || !rows.back().isEmpty())
        rows.back() << field;
    // A final line end opened a row that nothing filled. An empty text thus gives no rows at all,
    // which is why the tests check rows.empty() before printing rows[0].
    if (rows.back().isEmpty())
        rows.pop_back();
    return rows;
}

// What LibreOffice shows of the workbook, as CSV with every text cell quoted.
QString libreOfficeCsv(const QString &workbook, const TempFolder &work)
{
    QProcess office;
    office.setProgram("soffice");
    // A profile inside the work folder keeps this run apart from a LibreOffice the user has open,
    // which would otherwise be handed the request.
    office.setArguments({"--headless", "--norestore", "--nologo",
                         "-env:UserInstallation=" + QUrl::fromLocalFile(work.file("profile")).toString(),
                         // comma, double quote, UTF-8, first line 1, no column formats, default
                         // language, every text cell quoted, -, contents as shown
                         "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,false,true",
                         "--outdir", work.file("csv"), workbook});
    office.start();
    // Up to three minutes, since the profile is new and has to be set up on this start.
    if (!office.waitForFinished(180000) || office.exitCode() != 0)
        return "soffice failed: " + QString::fromLocal8Bit(office.readAllStandardError());
    // LibreOffice names its output after the workbook, so this path holds only for a workbook
    // called result.xlsx.
    QFile csv(work.file("csv/result.csv"));
    if (!csv.open(QIODevice::ReadOnly))
        return "no csv: " + QString::fromLocal8Bit(office.readAllStandardOutput() + office.readAllStandardError());
    return QString::fromUtf8(csv.readAll());
}

TEST(LibreOfficeRoundTrip, ShowsEveryCellAsTyped)
{
    TempFolder work;
    {
        const auto workbook = xlsxSpreadsheet(std::make_shared<NoShell>())->newWorkbook();
        const QStringList first = {"张三", "13812345678", "110101199003071234", "2021.10", "'123", "007",
                                   "备注第一行\n第二行", "-3.5", "2021.01.05", "+5", "A \"引号\", 逗号"};
        WorkbookRow one(1);
        one.setNumber(1, 1.0);
        for (int i = 0; i < first.size(); ++i)
            one.setText(i + 2, first[i]);
        workbook->takeRow(one);
        WorkbookRow two(2);
        two.setNumber(1, 2.0);
        two.setText(3, "0.000000000000001");
        two.setText(5, "123456789012345");
        workbook->takeRow(two);
        workbook->save(work.file("result.xlsx"));
    }

    const std::vector<QStringList> rows = csvRows(libreOfficeCsv(work.file("result.xlsx"), work));
    ASSERT_EQ(rows.size(), 2u) << (rows.empty() ? std::string() : rows[0].join('|').toStdString());
    EXPECT_EQ(rows[0], QStringList({"1", "\"张三\"", "13812345678", "\"110101199003071234\"", "2021.10", "\"123\"",
                                    "\"007\"", "\"备注第一行\n第二行\"", "-3.5", "\"2021.01.05\"", "\"+5\"",
                                    "\"A \"\"引号\"\", 逗号\""}));
    EXPECT_EQ(rows[1], QStringList({"2", "", "0.000000000000001", "", "123456789012345", "", "", "", "", "", "", ""}));
}

// Literal text that looks like an escaped character is written escaped; LibreOffice reads
// the escape back to the text as typed.
TEST(LibreOfficeRoundTrip, EscapeLikeTextReadsBackAsTyped)
{
    TempFolder work;
    const QStringList typed = {"a_x000D_b", "ID_x0041_", "_x0041_x0042_", "_x005F_"};
    {
        const auto workbook = xlsxSpreadsheet(std::make_shared<NoShell>())->newWorkbook();
        WorkbookRow row(1);
        for (int i = 0; i < typed.size(); ++i)
            row.setText(i + 1, typed[i]);
        workbook->takeRow(row);
        workbook->save(work.file("result.xlsx"));
    }

    const std::vector<QStringList> rows = csvRows(libreOfficeCsv(work.file("result.xlsx"), work));
    ASSERT_EQ(rows.size(), 1u) << (rows.empty() ? std::string() : rows[0].join('|').toStdString());
    QStringList quoted;
    for (const QString &text : typed)
        quoted << "\"" + text + "\"";
    EXPECT_EQ(rows[0], quoted);
}

// Characters that XML does not allow, once raw in the sheet, made LibreOffice drop every row
// after them; written escaped, every row is there and each text reads back as typed.
TEST(LibreOfficeRoundTrip, CharactersXmlForbidsKeepEveryRow)
{
    TempFolder work;
    const QStringList typed = {QString("王") + QChar(0xFFFE) + "五", QString("a") + QChar(0xFFFF),
                               QString("控制\x01\x0b\x1f符"), "最后一行"};
    {
        const auto workbook = xlsxSpreadsheet(std::make_shared<NoShell>())->newWorkbook();
        for (int i = 0; i < typed.size(); ++i) {
            WorkbookRow row(i + 1);
            row.setText(1, typed[i]);
            workbook->takeRow(row);
        }
        workbook->save(work.file("result.xlsx"));
    }

    const std::vector<QStringList> rows = csvRows(libreOfficeCsv(work.file("result.xlsx"), work));
    ASSERT_EQ(rows.size(), size_t(typed.size())) << (rows.empty() ? std::string() : rows[0].join('|').toStdString());
    for (int i = 0; i < typed.size(); ++i)
        EXPECT_EQ(rows[size_t(i)], QStringList({"\"" + typed[i] + "\""})) << i;
}

} // namespace
