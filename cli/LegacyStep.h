#pragma once

#include "cli/CommandLine.h"
#include "cli/TerminalProgress.h"

#include "core/runs/FailedDocument.h"

#include <QString>
#include <vector>

namespace formsift {

// Converts the folder's .doc files as the window's Start does, with at most `jobs`
// converters at once, none onto the template `model` (empty for a run without one), the files
// converted of all shown on the progress line, then prints on standard error each of Word's
// owner files of an open .doc that it left alone, and each .doc that stays and why ("保留 .doc
// 文件: PATH: REASON"). Returns the .doc files that could not be converted or replaced by their
// .docx, with their reasons, for the command to tell as its failed documents.
// Throws FormsiftError for what ends the run.
std::vector<FailedDocument> convertLegacyStep(const QString &folder, const QString &model, int jobs,
                                              TerminalProgress &progress, Terminal &terminal);

} // namespace formsift
