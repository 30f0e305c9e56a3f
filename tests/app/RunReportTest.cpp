// The closing line of a run and the details behind it: what failed, what went in aligned by
// labels or with a layout that differs from the template's.
#include "app/RunReport.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace formsift;

namespace {

SummaryOutcome summaryOf(int documents, int failed, bool labelled, int aligned, int differing)
{
    SummaryOutcome outcome;
    outcome.documents = documents;
    outcome.labelled = labelled;
    for (int i = 0; i < failed; ++i) {
        outcome.failed << QStringLiteral("坏%1.docx").arg(i);
        outcome.reasons << QStringLiteral("没有第12个表格行");
    }
    for (int i = 0; i < aligned; ++i)
        outcome.alignedDocuments.push_back({QStringLiteral("/表格/齐%1.docx").arg(i), {}, {}});
    for (int i = 0; i < differing; ++i)
        outcome.differingLayouts.push_back({QStringLiteral("/表格/异%1.docx").arg(i), 3});
    return outcome;
}

} // namespace

// Each count after the documents' is told only when it is not zero; a labelled template counts
// the documents aligned by its labels, a label-less one those whose layout differs.
TEST(RunReport, TheSummarysLineLeavesOutWhatDidNotHappen)
{
    struct Case {
        SummaryOutcome outcome;
        QString line;
    };
    const Case cases[] = {
        {summaryOf(20, 0, false, 0, 0), "完成：20 个文档"},
        {summaryOf(0, 0, false, 0, 0), "完成：0 个文档"},
        {summaryOf(20, 1, false, 0, 0), "完成：20 个文档，1 个出错"},
        {summaryOf(20, 1, false, 0, 2), "完成：20 个文档，1 个出错，2 个版式与模板不同"},
        {summaryOf(20, 0, false, 0, 2), "完成：20 个文档，2 个版式与模板不同"},
        {summaryOf(20, 1, true, 2, 0), "完成：20 个文档，1 个出错，2 个已按标签对齐"},
        {summaryOf(20, 0, true, 2, 0), "完成：20 个文档，2 个已按标签对齐"},
        {summaryOf(20, 3, true, 0, 0), "完成：20 个文档，3 个出错"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(summaryReport(c.outcome).line, c.line);
    }
}

TEST(RunReport, TheDetailsNameEachDocumentAndWhatWasWrongOrDifferent)
{
    SummaryOutcome labelled = summaryOf(5, 2, true, 0, 0);
    labelled.reasons[1] = QStringLiteral("不是 Word 文档");
    labelled.alignedDocuments = {
        {"/表格/张伟.docx", {"第3个表格行“备注”", "第4个表格行“附件”"}, {"第7个表格行“住址”"}},
        {"/表格/李娜.docx", {}, {"第2个表格行“性别”"}},
        {"/表格/王芳.docx", {"第9个表格行“签名”"}, {}},
    };
    EXPECT_EQ(summaryReport(labelled).details, "出错的文档（2 个）：\n"
                                               "坏0.docx: 没有第12个表格行\n"
                                               "坏1.docx: 不是 Word 文档\n"
                                               "\n"
                                               "已按标签对齐的文档（3 个）：\n"
                                               "张伟.docx: 多出第3个表格行“备注”、第4个表格行“附件”；缺少第7个表格行“住址”\n"
                                               "李娜.docx: 缺少第2个表格行“性别”\n"
                                               "王芳.docx: 多出第9个表格行“签名”");

    EXPECT_EQ(summaryReport(summaryOf(5, 0, false, 0, 1)).details, "版式与模板不同的文档（1 个）：\n"
                                                                   "异0.docx: 第3个表格行");
    EXPECT_EQ(summaryReport(summaryOf(5, 0, false, 0, 0)).details, "");
}

// A name that is not UTF-8 is shown with its bytes written out, as everywhere else.
TEST(RunReport, NamesThatAreNotUtf8AreShownReadably)
{
    SummaryOutcome outcome = summaryOf(1, 1, false, 0, 0);
    outcome.failed[0] = QStringLiteral("表") + QChar(0xDCB1) + QStringLiteral(".docx");
    EXPECT_EQ(summaryReport(outcome).details, "出错的文档（1 个）：\n表\\xB1.docx: 没有第12个表格行");
}

TEST(RunReport, TheClassificationsLineCountsCategoriesAndDocuments)
{
    Classification classification;
    classification.categories = {{"/表格/_cate/类别1/", {"/表格/a.docx", "/表格/b.docx"}},
                                 {"/表格/_cate/类别2/", {"/表格/c.docx"}}};
    EXPECT_EQ(classificationReport(classification).line, "完成：2 类，3 个文档");
    EXPECT_EQ(classificationReport(classification).details, "");
    EXPECT_EQ(classificationReport(Classification()).line, "完成：0 类，0 个文档");

    // The .doc files that could not be converted are documents too, and failed ones.
    const RunReport withFailures = classificationReport(
        classification, {{"/表格/旧.doc", "受密码保护，无法转换为 .docx"}, {"/表格/坏.doc", "不是 Word 文档"}});
    EXPECT_EQ(withFailures.line, "完成：2 类，5 个文档，2 个出错");
    EXPECT_EQ(withFailures.details, "出错的文档（2 个）：\n"
                                    "旧.doc: 受密码保护，无法转换为 .docx\n"
                                    "坏.doc: 不是 Word 文档");
}
