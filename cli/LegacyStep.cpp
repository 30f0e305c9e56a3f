/*
 * Runs the .doc conversion with the system's converter and clock, shows its progress on the
 * terminal line, and then tells its outcome, leaving the failed documents to the caller.
 */
#include "cli/LegacyStep.h"

#include "convert/Clock.h"
#include "convert/LegacyConversion.h"
#include "core/FormsiftError.h"
#include "platform/backends/SystemBackends.h"

namespace formsift {

std::vector<FailedDocument> convertLegacyStep(const QString &folder, const QString &model, int jobs,
                                              TerminalProgress &progress, Terminal &terminal)
{
    const formsift::LegacyOutcome outcome = formsift::convertLegacyDocuments(
        folder, {formsift::systemDocxConverter(), formsift::systemClock()},
        [&](const QString &file, int done, int all) { progress.converting(file, done, all); }, jobs, model);
    // The progress line goes first, or the messages below would run on from it on the same line.
    progress.clear();
    printSkippedOwnerFiles(outcome.ownerFiles, terminal);
    for (const formsift::KeptDoc &doc : outcome.kept)
        terminal.err << QStringLiteral("保留 .doc 文件: ") << formsift::FormsiftError(doc.file, doc.reason).message()
                     << '\n';
    terminal.err.flush();
    return outcome.failed;
}

} // namespace formsift
