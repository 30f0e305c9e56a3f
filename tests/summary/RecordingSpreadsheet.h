#pragma once

#include "core/FormsiftError.h"
#include "support/RecordingObserver.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/XlsxLockCheck.h"

#include <QString>
#include <QStringList>

namespace formsift::test {

// A spreadsheet that writes down every operation, one line each:
// "start", "Visible=true", "Workbooks.Add()", "Workbooks(1)", "Sheets(1)",
// "Cells(2,3)=text" (a text, as passed), "Cells(2,1)=#2" (a number), "SaveAs(path)",
// "Quit()", "HandOver()", and "release" when the run lets go of the application. Like the real one
// it refuses cells outside the sheet, and a workbook it would not replace (see
// checkWorkbookReplaceable); saveAs fails when failSave is set, and every replacement is
// refused for this reason when refusal is set.
class RecordingSpreadsheet : public SpreadsheetLauncher {
public:
    QStringList log;
    bool failSave = false;
    QString refusal;

    std::unique_ptr<SpreadsheetApplication> start() override
    {
        log << "start";
        return std::make_unique<Application>(*this);
    }

    void checkReplaceable(const QString &path) const override
    {
        if (!refusal.isEmpty())
            throw FormsiftError(path, refusal);
        checkWorkbookReplaceable(path);
    }

    // The operations that are not cell values.
    QStringList operations() const
    {
        QStringList result;
        for (const QString &line : log) {
            if (!line.startsWith("Cells("))
                result << line;
        }
        return result;
    }

    QStringList cells() const
    {
        QStringList result;
        for (const QString &line : log) {
            if (line.startsWith("Cells("))
                result << line;
        }
        return result;
    }

private:
    class Application : public SpreadsheetApplication, SpreadsheetWorkbook, SpreadsheetWorksheet {
    public:
        explicit Application(RecordingSpreadsheet &owner) : owner_(owner) {}
        ~Application() override { owner_.log << "release"; }

        void setVisible(bool visible) override { owner_.log << QStringLiteral("Visible=%1").arg(visible ? "true" : "false"); }
        void addWorkbook() override { owner_.log << "Workbooks.Add()"; }
        SpreadsheetWorkbook &workbooks(int index) override
        {
            owner_.log << QStringLiteral("Workbooks(%1)").arg(index);
            return *this;
        }
        SpreadsheetWorksheet &sheets(int index) override
        {
            owner_.log << QStringLiteral("Sheets(%1)").arg(index);
            return *this;
        }
        void quit() override { owner_.log << "Quit()"; }
        void handOver() override { owner_.log << "HandOver()"; }
        void saveAs(const QString &path) override
        {
            owner_.log << QStringLiteral("SaveAs(%1)").arg(path);
            if (owner_.failSave)
                throw FormsiftError(path, "无法保存");
        }
        void setValue(int row, int column, const QString &text) override
        {
            check(row, column);
            owner_.log << QStringLiteral("Cells(%1,%2)=%3").arg(row).arg(column).arg(text);
        }
        void setValue(int row, int column, double number) override
        {
            check(row, column);
            owner_.log << QStringLiteral("Cells(%1,%2)=#%3").arg(row).arg(column).arg(number);
        }

    private:
        static void check(int row, int column)
        {
            if (row < 1 || column < 1 || column > 16384)
                throw FormsiftError(QString(), "超出工作表范围");
        }

        RecordingSpreadsheet &owner_;
    };
};

} // namespace formsift::test
