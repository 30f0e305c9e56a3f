#pragma once

#include "cli/CommandLine.h"
#include "cli/TerminalProgress.h"

#include <QString>

namespace formsift {

// Converts the folder's .doc files as the window's Start does, with at most `jobs`
// converters at once, the files converted of all shown on the progress line, then prints on
// standard error each of Word's owner files of an open .doc that it left alone, and each .doc
// that stays beside its new .docx and why: the next run converts it again, over any edits
// made to the .docx.
// Throws FormsiftError for what ends the run.
void convertLegacyStep(const QString &folder, int jobs, TerminalProgress &progress, Terminal &terminal);

} // namespace formsift
