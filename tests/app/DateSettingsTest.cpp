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
        if (match.hasMatch())
            EXPECT_EQ(match.capturedTexts().mid(1), c.groups) << c.text;
    }
}

TEST_F(Settings, IsNumberFollowsTheWholeNumberRule)
{
    EXPECT_TRUE(w().isNumber(" ４２ "));
    EXPECT_TRUE(w().isNumber("99999999999999999999"));
    EXPECT_FALSE(w().isNumber("3.5"));
    EXPECT_FALSE(w().isNumber(""));
}

TEST_F(Settings, DateColumnsAcceptedRefusedOrCancelled)
{
    struct Case {
        std::optional<QString> answer;
        QList<int> dateLine;
        bool on; // regularDate, and checkBox_5 ticked
        bool progressReset;
    };
    const QList<int> before{9};
    const Case cases[] = {
        {QStringLiteral("3\n5"), {3, 5}, true, true},
        {QStringLiteral(" 7 "), {7}, true, true},
        {QStringLiteral("\u30007\u3000\n+8"), {7, 8}, true, true},
        {QStringLiteral("３\n٥\n1_2"), {3, 5, 12}, true, true},
        {QStringLiteral("3\r\n5"), {3, 5}, true, true},
        // Refused: nothing changes, not even the progress bar.
        {QStringLiteral("3\n"), before, true, false},
        {QStringLiteral("3\n\n5"), before, true, false},
        {QStringLiteral("3列"), before, true, false},
        {QStringLiteral("3,5"), before, true, false},
        // An empty text or a cancel turns the option off.
        {QStringLiteral(""), before, false, true},
        {std::nullopt, before, false, true},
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
        EXPECT_EQ(w().progressBar->value(), c.progressReset ? 0 : 50);
        EXPECT_TRUE(dialogs->warnings.empty());
    }
}

TEST_F(Settings, DateColumnsOutsideTheSheetAreRefusedByName)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("0"), QStringLiteral("0")},
        {QStringLiteral("3\n 16385 "), QStringLiteral("16385")},
        {QStringLiteral("-1\n3列"), QStringLiteral("-1")},
        {QStringLiteral("4294967299\n3"), QStringLiteral("4294967299")},
    };
    for (const auto &[answer, named] : cases) {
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
        EXPECT_EQ(dialogs->warnings[0].text, QStringLiteral("“%1”超出列号范围 1–16384").arg(named));
        EXPECT_EQ(w().dateLine, QList<int>{9});
        EXPECT_TRUE(w().regularDate);
        EXPECT_TRUE(w().checkBox_5->isChecked());
        EXPECT_EQ(w().progressBar->value(), 50);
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
