#pragma once

#include "cli/CommandLine.h"
#include "cli/TerminalProgress.h"

#include "core/runs/FailedDocument.h"

#include <QString>
#include <vector>

namespace formsift {

// Converts the folder's .doc files as the window's Start does, with at most `jobs`
// converters at once, the files converted of all shown on the progress line, then prints on
// standard error each of Word's owner files of an open .doc that it left alone, and each .doc
// that stays beside its new .docx and why: the next run converts it again, over any edits
// made to the .docx. Returns the .doc files that could not be converted, with their reasons,
// for the command to tell as its failed documents.
// Throws FormsiftError for what ends the run.
std::vector<FailedDocument> convertLegacyStep(const QString &folder, int jobs, TerminalProgress &progress,
                                              Terminal &terminal);

} // namespace formsift
