#pragma once

#include "classify/ClassificationRun.h"
#include "summary/SummaryRun.h"

#include <QString>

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

// "完成：C 类，N 个文档"; no details.
RunReport classificationReport(const Classification &classification);

} // namespace formsift
