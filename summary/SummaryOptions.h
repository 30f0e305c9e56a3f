#pragma once

#include "summary/ValueRules.h"

#include <QList>
#include <QRegularExpression>

namespace formsift {

// What a summary run is asked to do, as the run settings say.
struct SummaryOptions {
    bool addSerial = false;    // the serial number in column 1
    bool addQuotaMark = false; // "'" before values that are whole numbers
    bool saveResult = true;    // save "result.xlsx" at the end
    bool excelHidden = true;   // the spreadsheet hidden while a saving run goes, and quit after it
    bool regularDate = false;  // dates normalised in the columns of dateLine
    QList<int> dateLine;       // column numbers whose values are dates
    QRegularExpression pattern = datePattern();
};

} // namespace formsift
