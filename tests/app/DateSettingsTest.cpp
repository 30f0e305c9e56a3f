// The dates option: the pattern that finds a date, and the Excel columns whose values are
// read as dates, asked for when the option is ticked.
#include "SettingsWindow.h"
#include "UserClick.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace formsift;
using formsift::test::Settings;
using formsift::test::userClick;

TEST_F(Settings, DatePatternTakesDecimalDigitsOfAnyScript)
{
    struct Case {
        const char *text;
        QStringList groups; // empty: no match
    };
    const Case cases[] = {
        {"１２年３月", {"１２", "３", ""}},
        {"٢٠٢١/٣/٥", {"٢٠٢١", "٣", "٥"}},
        {"2021\n1\n5", {"2021", "1", "5"}},
        {"第3批2021年5月", {"2021", "5", ""}},
        {"²³ ½", {}},
        {"5", {}},
    };
    for (const Case &c : cases) {
        const QRegularExpressionMatch match = w().pattern.match(QString::fromUtf8(c.text));
        EXPECT_EQ(match.hasMatch(), !c.groups.isEmpty()) << c.text;
        if (match.hasMatch()) {
            EXPECT_EQ(match.capturedTexts().mid(1), c.groups) << c.text;
        }
    }
}

TEST_F(Settings, IsNumberFollowsTheWholeNumberRule)
{
    EXPECT_TRUE(w().isNumber(" ４２ "));
    EXPECT_TRUE(w().isNumber("99999999999999999999"));
    EXPECT_FALSE(w().isNumber("3.5"));
    EXPECT_FALSE(w().isNumber(""));
}

TEST_F(Settings, DateColumnsAcceptedOrCancelled)
{
    struct Case {
        std::optional<QString> answer;
        QList<int> dateLine;
        bool on; // regularDate, and checkBox_5 ticked
    };
    const QList<int> before{9};
    const Case cases[] = {
        {QStringLiteral("3\n5"), {3, 5}, true},
        {QStringLiteral(" 7 "), {7}, true},
        {QStringLiteral("\u30007\u3000\n+8"), {7, 8}, true},
        {QStringLiteral("３\n٥\n1_2"), {3, 5, 12}, true},
        {QStringLiteral("3\r\n5"), {3, 5}, true},
        // Blank lines are left out; commas of either width and spaces separate as line feeds do.
        {QStringLiteral("4\n23\n"), {4, 23}, true},
        {QStringLiteral("3\n\n5\n\n"), {3, 5}, true},
        {QStringLiteral("4,23"), {4, 23}, true},
        {QStringLiteral("4，23"), {4, 23}, true},
        {QStringLiteral("4 23"), {4, 23}, true},
        {QStringLiteral("4, 23,\n8"), {4, 23, 8}, true},
        // A text that names no column, empty or blank, or a cancel turns the option off.
        {QStringLiteral(""), before, false},
        {QStringLiteral(" \n\n，"), before, false},
        {std::nullopt, before, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer ? "[" + c.answer->toStdString() + "]" : std::string("cancelled"));
        w().dateLine = before;
        w().regularDate = false;
        w().checkBox_5->setChecked(false);
        w().progressBar->setValue(50);
        dialogs->calls.clear();
        dialogs->warnings.clear();
        dialogs->answers.push_back(c.answer);

        userClick(w().checkBox_5);

        ASSERT_EQ(dialogs->calls.size(), 1u);
        EXPECT_EQ(dialogs->calls[0].parent, &w());
        EXPECT_EQ(dialogs->calls[0].texts,
                  (QStringList{"multiLineText", "日期格式化", "日期所在Excel表列数(多列换行表示):"}));
        EXPECT_EQ(w().dateLine, c.dateLine);
        EXPECT_EQ(w().regularDate, c.on);
        EXPECT_EQ(w().checkBox_5->isChecked(), c.on);
        EXPECT_EQ(w().progressBar->value(), 0);
        EXPECT_TRUE(dialogs->warnings.empty());
    }
}

// A piece that names no column is named in a warning; the columns stay as they were and the
// option ends off, so that it is never ticked while no date is formatted.
TEST_F(Settings, DateColumnsThatNameNoColumnAreRefusedByNameAndTheOptionIsOff)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("0"), QStringLiteral("“0”超出列号范围 1–16384")},
        {QStringLiteral("3\n 16385 "), QStringLiteral("“16385”超出列号范围 1–16384")},
        {QStringLiteral("-1\n3列"), QStringLiteral("“-1”超出列号范围 1–16384")},
        {QStringLiteral("4294967299\n3"), QStringLiteral("“4294967299”超出列号范围 1–16384")},
        {QStringLiteral("3列"), QStringLiteral("“3列”不是列号")},
        {QStringLiteral("4,x,16385"), QStringLiteral("“x”不是列号")},
        {QStringLiteral("4-23"), QStringLiteral("“4-23”不是列号")},
        {QStringLiteral("4;23"), QStringLiteral("“4;23”不是列号")},
    };
    for (const auto &[answer, warning] : cases) {
        SCOPED_TRACE(answer.toStdString());
        w().dateLine = {9};
        w().regularDate = false;
        w().checkBox_5->setChecked(false);
        w().progressBar->setValue(50);
        dialogs->warnings.clear();
        dialogs->answers.push_back(answer);

        userClick(w().checkBox_5);

        ASSERT_EQ(dialogs->warnings.size(), 1u);
        EXPECT_EQ(dialogs->warnings[0].parent, &w());
        EXPECT_EQ(dialogs->warnings[0].title, QStringLiteral("日期格式化"));
        EXPECT_EQ(dialogs->warnings[0].text, warning);
        EXPECT_EQ(w().dateLine, QList<int>{9});
        EXPECT_FALSE(w().regularDate);
        EXPECT_FALSE(w().checkBox_5->isChecked());
        EXPECT_EQ(w().progressBar->value(), 0);
    }
}

TEST_F(Settings, UntickingDatesKeepsTheColumnsAndAsksNothing)
{
    dialogs->answers.push_back(QStringLiteral("4"));
    userClick(w().checkBox_5);
    ASSERT_TRUE(w().regularDate);

    userClick(w().checkBox_5);
    EXPECT_FALSE(w().regularDate);
    EXPECT_EQ(w().dateLine, QList<int>{4});
    EXPECT_EQ(dialogs->calls.size(), 1u);
}
