#pragma once

#include "core/FormsiftError.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/XlsxLockCheck.h"
#include "support/RecordingObserver.h"
#include "support/WorkbookRowText.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace formsift::test {

// A spreadsheet that writes down every operation of its workbooks, one line each:
// "NewWorkbook()", "Row(2)[1=#2, 3=text]" (a row taken, see cellsText), "Save(path)",
// "OpenSaved()" and "KeepUnsaved()". Like the real one it refuses a workbook it would not
// replace (see checkWorkbookReplaceable); save fails when failSave is set, and every
// replacement is refused for this reason when refusal is set.
class RecordingSpreadsheet : public Spreadsheet {
public:
    QStringList log;
    bool failSave = false;
    QString refusal;

    std::unique_ptr<ResultWorkbook> newWorkbook() override
    {
        log << "NewWorkbook()";
        return std::make_unique<Workbook>(*this);
    }

    void checkReplaceable(const QString &path) const override
    {
        if (!refusal.isEmpty())
            throw FormsiftError(path, refusal);
        checkWorkbookReplaceable(path);
    }

    // The operations that are not rows.
    QStringList operations() const { return QStringList(log).filter(QRegularExpression("^(?!Row\\()")); }

    QStringList rows() const { return QStringList(log).filter(QRegularExpression("^Row\\(")); }

private:
    class Workbook : public ResultWorkbook {
    public:
        explicit Workbook(RecordingSpreadsheet &owner) : owner_(owner) {}

        void takeRow(const WorkbookRow &row) override
        {
            owner_.log << QStringLiteral("Row(%1)").arg(row.number()) + cellsText(row);
        }
        void save(const QString &path) override
        {
            owner_.log << QStringLiteral("Save(%1)").arg(path);
            if (owner_.failSave)
                throw FormsiftError(path, "无法保存");
        }
        void openSaved() override { owner_.log << "OpenSaved()"; }
        void keepUnsaved() override { owner_.log << "KeepUnsaved()"; }

    private:
        RecordingSpreadsheet &owner_;
    };
};

} // namespace formsift::test
