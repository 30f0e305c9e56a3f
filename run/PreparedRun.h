// The run of a summary or a classification as both faces start one: prepared first, by the
// checks that may refuse it before anything is touched and the folder's lock, then run with a
// display, the .doc step before the operation. The faces keep only how they show a run
// (RunDisplay.h) and what they tell of its outcome. It may use the operations (summary/,
// classify/, convert/) and below; it reaches the platform only through the interfaces a face
// hands over (RunPlatform.h). Its entry points are PreparedSummary and PreparedClassification
// below.

#pragma once

#include "classify/ClassificationRun.h"
#include "convert/LegacyConversion.h"
#include "core/runs/FailedDocument.h"
#include "core/runs/FolderLock.h"
#include "run/RunDisplay.h"
#include "run/RunPlatform.h"
#include "summary/SummaryOptions.h"
#include "summary/SummaryRun.h"

#include <QString>
#include <vector>

namespace formsift {

// A summary ready to run: it holds the folder, so that no other run starts on it, and the
// checked template, until it is destroyed.
class PreparedSummary {
public:
    // Reads the template model and checks it (readSummaryTemplate), then prepares the summary
    // as below: a template that would be refused is refused before the folder is taken or
    // anything in it touched.
    PreparedSummary(const QString &folder, const QString &model, SummaryOptions options, RunPlatform platform,
                    RunDisplay &display);
    // Prepares the summary of folder by the checked template, in this order: takes the folder
    // (FolderLock), so that a folder another run holds is refused before anything is touched;
    // sweeps what killed runs left there (sweepAbandonedPartFiles), telling display what it
    // could not remove; for a run that saves its result, refuses it when "result.xlsx" could
    // not be replaced (checkResultReplaceable), before any work is done. Throws FormsiftError
    // for what refuses the run.
    PreparedSummary(QString folder, SummaryTemplate model, SummaryOptions options, RunPlatform platform,
                    RunDisplay &display);

    // Runs it, showing it on the display: the .doc step with the platform's converter
    // (platformDocSteps), no .doc converted onto the template, then the summary (runSummary),
    // the .doc files that could not be converted counted first among its failed documents.
    // Throws FormsiftError for what ends the run; what was done stays done.
    SummaryOutcome run();
    // The same with the .doc step's steps given: those a face names as its own, each one a call
    // of platformDocSteps.
    SummaryOutcome run(const DocSteps &steps);

private:
    QString folder_;
    SummaryTemplate model_;
    SummaryOptions options_;
    RunPlatform platform_;
    RunDisplay &display_;
    FolderLock lock_;
};

// What a classification came to.
struct ClassificationOutcome {
    Classification classification;
    // The .doc files the .doc step could not convert, left out, each with its reason, in
    // listing order.
    std::vector<FailedDocument> unconverted;
};

// A classification ready to run: it holds the folder until it is destroyed.
class PreparedClassification {
public:
    // Prepares the classification of folder: takes the folder, then sweeps, as a summary's
    // preparation does. Throws FormsiftError for what refuses the run.
    PreparedClassification(QString folder, RunPlatform platform, RunDisplay &display);

    // Runs it, showing it on the display: the .doc step with the platform's converter
    // (platformDocSteps), then the classification (runClassification). Throws FormsiftError for
    // what ends the run; what was done stays done.
    ClassificationOutcome run();
    // The same with the .doc step's steps given, as PreparedSummary::run.
    ClassificationOutcome run(const DocSteps &steps);

private:
    QString folder_;
    RunPlatform platform_;
    RunDisplay &display_;
    FolderLock lock_;
};

} // namespace formsift
