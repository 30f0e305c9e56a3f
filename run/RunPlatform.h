#pragma once

#include "convert/Clock.h"
#include "convert/LegacyConversion.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/word/DocxConverter.h"
#include "summary/SummaryRun.h"

#include <memory>

namespace formsift {

// What a run reaches outside itself, as a face hands it over: the system's backends, or a
// test's stand-ins.
struct RunPlatform {
    std::shared_ptr<Spreadsheet> spreadsheet; // the workbooks of a summary
    std::shared_ptr<DocxConverter> converter; // the converter of the .doc step
    std::shared_ptr<Clock> clock;             // the clock of its wait for the converter
    RowReader read = readTableRows;           // how the template and the documents are read
    int jobs = 1; // documents read, and .doc files converted, at most this many at once
};

// The .doc step's steps done by the platform's converter, at most `jobs` converters at once,
// its wait timed by the platform's clock (converterSteps): those a run takes unless a face
// gives the steps it names as its own, each one a call of these.
DocSteps platformDocSteps(const RunPlatform &platform);

} // namespace formsift
