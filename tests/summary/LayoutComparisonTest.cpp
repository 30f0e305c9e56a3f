#include "summary/LayoutComparison.h"

#include "document/ReadTableRows.h"
#include "summary/TemplateMap.h"
#include "support/DocxBuilder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;

namespace {

// The template marks rows 1 and 2; rows 0 and 3 hold no mark.
const QByteArray modelBody = table({row({""}), row({"", "2"}), row({"", "3"}), row({"", ""})});

struct LayoutCase {
    const char *name;
    QByteArray body;
    std::optional<int> differing;
};

void PrintTo(const LayoutCase &c, std::ostream *out)
{
    *out << c.name;
}

class FirstDifferingRow : public ::testing::TestWithParam<LayoutCase> {};

} // namespace

TEST_P(FirstDifferingRow, ComparesRowsUpToTheLastMarkedOne)
{
    TempFolder folder;
    const TableRows model = readTableRows(writeDocx(folder.file("model.docx"), modelBody));
    const TableRows document = readTableRows(writeDocx(folder.file("copy.docx"), GetParam().body));

    EXPECT_EQ(TemplateLayout(model, buildTemplateMap(model)).firstDifferingRow(document), GetParam().differing);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FirstDifferingRow,
    ::testing::Values(
        LayoutCase{"SameLayoutOtherText", table({row({"表"}), row({"姓名", "张伟"}), row({"性别", "男"}), row({"备注", "无"})}),
                   std::nullopt},
        LayoutCase{"RowAddedBeforeAMarkedRow",
                   table({row({"表"}), row({"姓名", "张伟"}), row({"曾用名", "张三", "李四"}), row({"性别", "男"}), row({"备注", ""})}),
                   2},
        LayoutCase{"CellAddedInAMarkedRow",
                   table({row({"表"}), row({"姓名", "张伟", "x"}), row({"性别", "男"}), row({"备注", ""})}), 1},
        LayoutCase{"NestedTableInAMarkedCell",
                   table({row({"表"}), QByteArray("<w:tr>") + cell("姓名") + "<w:tc>" + table({row({"张", "伟"})}) + para("")
                              + "</w:tc></w:tr>",
                          row({"性别", "男"}), row({"备注", ""})}),
                   1},
        LayoutCase{"DiffersOnlyAfterTheLastMarkedRow",
                   table({row({"表"}), row({"姓名", "张伟"}), row({"性别", "男"}), row({"备注", "a", "b"}), row({"附加"})}),
                   std::nullopt},
        LayoutCase{"EndsBeforeTheLastMarkedRow", table({row({"表"}), row({"姓名", "张伟"})}), 2},
        LayoutCase{"NoTables", para("只有文字"), 0}),
    [](const ::testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.name); });
