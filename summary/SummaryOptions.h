#pragma once

#include "summary/sheet/ValueRules.h"

#include <QList>
#include <QRegularExpression>

namespace formsift {

// Whether a summary compares each document's table layout with the template's (see
// LayoutComparison.h), and what a difference means.
enum class LayoutCheck {
    Off,    // not compared
    Report, // the document goes in; the outcome names it with its first differing row
    Fail,   // the document fails with "版式与模板不同: 第N个表格行" as its reason
};

// What a summary run is asked to do, as the run settings say.
struct SummaryOptions {
    bool addSerial = false;    // the serial number in column 1
    bool addQuotaMark = false; // "'" before values that are whole numbers
    // Each document's file name in the column after the last one used; a labelled template
    // has that column without asking.
    bool addFileColumn = false;
    bool saveResult = true;    // save "result.xlsx" at the end; else the workbook opens unsaved
    bool excelHidden = true;   // a saving run's workbook does not open for the user at the end
    bool regularDate = false;  // dates normalised in the columns of dateLine
    QList<int> dateLine;       // column numbers whose values are dates
    QRegularExpression pattern = datePattern();
    LayoutCheck layoutCheck = LayoutCheck::Off;
};

} // namespace formsift
