/*
 * Takes a folder through a summary or a classification in two stages. Construction locks the
 * folder and sweeps it, and run() then does the .doc step before the operation, under that same
 * lock. Files the .doc step failed on go into the summary's own count, but stand beside a
 * classification's result.
 */
#include "run/PreparedRun.h"

#include "core/files/PartFileSweep.h"

namespace formsift {

namespace {

// The .doc step of a run that holds the folder, none converted onto the template `model`
// (empty for a run without one), shown on the display.
LegacyOutcome runDocStep(const QString &folder, const QString &model, const DocSteps &steps,
                         const RunPlatform &platform, RunDisplay &display)
{
    const LegacyOutcome outcome = convertLegacyDocuments(
        folder, steps, platform.converter->name(),
        [&display](const QString &file, int done, int all) { display.converting(file, done, all); }, model);
    display.docStepEnded(outcome);
    return outcome;
}

} // namespace

// platform is copied, not moved: its read is used in the same argument list, whose evaluation
// order is unspecified.
PreparedSummary::PreparedSummary(const QString &folder, const QString &model, SummaryOptions options,
                                 RunPlatform platform, RunDisplay &display)
    : PreparedSummary(folder, readSummaryTemplate(model, platform.read), std::move(options), platform, display)
{
}

// lock_ must stay declared after folder_, which it is built from; the parameter folder has been
// moved from by then.
PreparedSummary::PreparedSummary(QString folder, SummaryTemplate model, SummaryOptions options,
                                 RunPlatform platform, RunDisplay &display)
    : folder_(std::move(folder)), model_(std::move(model)), options_(std::move(options)),
      platform_(std::move(platform)), display_(display), lock_(folder_)
{
    display_.partFilesLeft(sweepAbandonedPartFiles(folder_));
    // A throw here still destroys lock_, so a refused run does not keep the folder.
    checkResultReplaceable(folder_, options_, *platform_.spreadsheet);
}

SummaryOutcome PreparedSummary::run()
{
    return run(platformDocSteps(platform_));
}

SummaryOutcome PreparedSummary::run(const DocSteps &steps)
{
    const LegacyOutcome docs = runDocStep(folder_, model_.path, steps, platform_, display_);
    // With 5 documents listed and 2 in docs.failed, the outcome counts 7.
    return runSummary(folder_, model_, options_, *platform_.spreadsheet, display_, platform_.read, platform_.jobs,
                      docs.failed);
}

PreparedClassification::PreparedClassification(QString folder, RunPlatform platform, RunDisplay &display)
    : folder_(std::move(folder)), platform_(std::move(platform)), display_(display), lock_(folder_)
{
    display_.partFilesLeft(sweepAbandonedPartFiles(folder_));
}

ClassificationOutcome PreparedClassification::run()
{
    return run(platformDocSteps(platform_));
}

ClassificationOutcome PreparedClassification::run(const DocSteps &steps)
{
    // Not const, so that failed can be moved out below.
    LegacyOutcome docs = runDocStep(folder_, QString(), steps, platform_, display_);
    return {runClassification(folder_, display_, platform_.read, platform_.jobs), std::move(docs.failed)};
}

} // namespace formsift
