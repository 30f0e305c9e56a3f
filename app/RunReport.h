#pragma once

#include "classify/ClassificationRun.h"
#include "core/runs/FailedDocument.h"
#include "summary/SummaryRun.h"

#include <QString>
#include <vector>

namespace formsift {

// What the window tells of a finished run: one closing line, and the details behind it.
struct RunReport {
    QString line;    // "完成：20 个文档，1 个出错，2 个已按标签对齐"
    QString details; // one document a line, under a heading for each kind; empty when there is no more to tell
};

// "完成：N 个文档", then "，K 个出错" and, for a labelled template, "，M 个已按标签对齐", for a
// label-less one "，M 个版式与模板不同", each only when its count is not zero. The details list
// each failed document with its reason and each aligned or differing document with what
// differed, by file name.
RunReport summaryReport(const SummaryOutcome &outcome);

// "完成：C 类，N 个文档", then "，K 个出错" when .doc files could not be converted (they count
// among the documents); the details list each of those with its reason, by file name.
RunReport classificationReport(const Classification &classification,
                               const std::vector<FailedDocument> &unconverted = {});

} // namespace formsift
