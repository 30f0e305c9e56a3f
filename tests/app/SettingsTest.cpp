/*
 * Operates the settings window as a user would and checks the fields its handlers leave for a run:
 * folder, template, operation and options. Dialog answers are scripted before the click that asks
 * for them, and the calls are recorded for checking. The tests follow how the folder, the template
 * and the operation together decide whether Start is enabled, and when a change leaves that button
 * alone. The later ones separate user clicks, which run handlers, from changes made in code, which
 * mostly do not.
 */
#include "SettingsWindow.h"
#include "UserClick.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <climits>
#include <functional>

using namespace formsift;
using formsift::test::Settings;
using formsift::test::userClick;

namespace {

// These paths are only strings: no test here creates them, so the window has to accept a choice
// without looking at the disk.
const QString folderA = QStringLiteral("/home/用户/表格A");
const QString folderB = QStringLiteral("/home/用户/表格B");
const QString templateT = QStringLiteral("/home/用户/模板.docx");

// Keeps order, empty entries and duplicates, since the tests depend on all three.
QStringList entries(QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

} // namespace

TEST_F(Settings, DefaultsAgreeWithTheForm)
{
    EXPECT_FALSE(w().addSerial);
    EXPECT_FALSE(w().addQuotaMark);
    EXPECT_TRUE(w().saveResult);
    EXPECT_TRUE(w().excelHidden);
    EXPECT_FALSE(w().regularDate);
    EXPECT_TRUE(w().dateLine.isEmpty());
    EXPECT_EQ(w().operate, "summary");
    EXPECT_TRUE(w().wordPath.isEmpty());
    EXPECT_TRUE(w().modelPath.isEmpty());
    // Three groups of digits with anything between them: "2021年3月5日" gives 2021, 3 and 5, and
    // "20210305" gives 2021, 03 and 05. The second and third may be empty, so "21-3" gives 21, 3
    // and nothing.
    EXPECT_EQ(w().pattern.pattern(), R"((\d{2,4})\D*(\d{0,2})\D*(\d{0,2}))");
    EXPECT_TRUE(w().pattern.isValid());
}

// With a folder set, classifying needs nothing more, while a summary also needs a template. With
// no folder the button is not touched, which is why those cases come in pairs, one for each
// starting state.
TEST_F(Settings, ChangeStartTable)
{
    struct Case {
        const char *operate;
        QString wordPath;
        QString modelPath;
        bool before;
        bool after;
    };
    const Case cases[] = {
        {"classify", folderA, "", false, true},
        {"classify", folderA, templateT, false, true},
        {"summary", folderA, templateT, false, true},
        {"summary", folderA, "", true, false},
        // No folder: Start keeps whatever state it had.
        {"summary", "", templateT, false, false},
        {"summary", "", templateT, true, true},
        {"classify", "", "", false, false},
        {"classify", "", "", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.operate) + " [" + c.wordPath.toStdString() + "] [" + c.modelPath.toStdString() + "]");
        // The fields are written directly so that no handler runs before changeStart() and its
        // result alone is seen.
        w().operate = c.operate;
        w().wordPath = c.wordPath;
        w().modelPath = c.modelPath;
        w().pushButton_2->setEnabled(c.before);
        w().progressBar->setValue(50);
        w().changeStart();
        EXPECT_EQ(w().pushButton_2->isEnabled(), c.after);
        // The bar goes back to 0 even in the cases where the button is left alone.
        EXPECT_EQ(w().progressBar->value(), 0);
    }
}

TEST_F(Settings, ChoosingAFolderAppendsItAndDuplicatesMakeTheFirstCurrent)
{
    chooseFolder(folderA);
    ASSERT_EQ(dialogs->calls.size(), 1u);
    EXPECT_EQ(dialogs->calls[0].parent, &w());
    EXPECT_EQ(dialogs->calls[0].texts, (QStringList{"folder", "选择Word文件所在文件夹"}));
    EXPECT_EQ(w().wordPath, folderA);
    EXPECT_EQ(entries(w().comboBox), QStringList{folderA});
    EXPECT_EQ(w().comboBox->currentIndex(), 0);

    chooseFolder(folderB);
    // The repeated folder is appended as a third entry, yet the current index goes from 1 back to
    // 0, the first entry with that text, and not to 2.
    chooseFolder(folderA);
    EXPECT_EQ(entries(w().comboBox), (QStringList{folderA, folderB, folderA}));
    EXPECT_EQ(w().comboBox->currentIndex(), 0);
    EXPECT_EQ(w().wordPath, folderA);
}

// A cancel is stored as an empty path and gets a history entry like any other choice.
TEST_F(Settings, CancellingTheFolderDialogAppendsAnEmptyEntryAndLeavesStartAlone)
{
    chooseFolder(std::nullopt);
    EXPECT_EQ(w().wordPath, "");
    EXPECT_EQ(entries(w().comboBox), QStringList{""});
    EXPECT_EQ(w().comboBox->currentIndex(), 0);
    EXPECT_FALSE(w().pushButton_2->isEnabled());

    userClick(w().radioButton_2);
    chooseFolder(folderA);
    ASSERT_TRUE(w().pushButton_2->isEnabled());

    // Start was enabled by folderA and stays so, because an empty folder makes no decision about
    // it. The new empty entry is at index 2, but the first one, at 0, becomes current.
    chooseFolder(std::nullopt);
    EXPECT_EQ(w().wordPath, "");
    EXPECT_EQ(entries(w().comboBox), (QStringList{"", folderA, ""}));
    EXPECT_EQ(w().comboBox->currentIndex(), 0);
    EXPECT_TRUE(w().pushButton_2->isEnabled());
}

TEST_F(Settings, SummaryNeedsATemplateAndPickingFromTheHistoryLeavesStartAlone)
{
    chooseFolder(folderA);
    EXPECT_FALSE(w().pushButton_2->isEnabled());

    chooseTemplate(templateT);
    ASSERT_EQ(dialogs->calls.size(), 2u);
    EXPECT_EQ(dialogs->calls[1].parent, &w());
    EXPECT_EQ(dialogs->calls[1].texts, (QStringList{"openFile", "选择模板文件", "Docx文件(*.docx)"}));
    EXPECT_EQ(w().modelPath, templateT);
    EXPECT_TRUE(w().pushButton_2->isEnabled());

    // Unlike a cancelled folder, a cancelled template disables Start: the folder is still set, so
    // the summary's need for a template is checked again.
    chooseTemplate(std::nullopt);
    EXPECT_EQ(w().modelPath, "");
    EXPECT_EQ(entries(w().comboBox_2), (QStringList{templateT, ""}));
    EXPECT_EQ(w().comboBox_2->currentIndex(), 1);
    EXPECT_FALSE(w().pushButton_2->isEnabled());

    // The history lists change the paths, never the Start button.
    w().comboBox_2->setCurrentIndex(0);
    EXPECT_EQ(w().modelPath, templateT);
    EXPECT_FALSE(w().pushButton_2->isEnabled());
}

// The template usually sits beside the forms, so its dialog opens in the folder in use; with
// no folder yet it opens where the system's dialog would.
TEST_F(Settings, TheTemplateDialogOpensInTheFolderInUse)
{
    chooseTemplate(templateT);
    chooseFolder(folderA);
    chooseTemplate(templateT);
    chooseFolder(folderB);
    // The history entry overrides the later choice of folderB, so the third template dialog opens
    // in folderA. The first had no folder to open in, which gives "", folderA, folderA.
    w().comboBox->setCurrentIndex(0);
    chooseTemplate(templateT);

    // Folder dialogs are recorded in the same list, so the calls are picked out by their first
    // text, the kind of dialog.
    const auto templateDialogs = [&] {
        QStringList folders;
        for (const auto &call : dialogs->calls)
            if (call.texts.constFirst() == "openFile")
                folders << call.folder;
        return folders;
    };
    EXPECT_EQ(templateDialogs(), (QStringList{"", folderA, folderA}));
}

TEST_F(Settings, PickingAnEmptyFolderEntryFromTheHistoryLeavesStartEnabled)
{
    // Puts an empty entry at index 0 for the test to pick later. The template alone cannot enable
    // Start, as there is still no folder.
    chooseFolder(std::nullopt);
    chooseTemplate(templateT);
    EXPECT_FALSE(w().pushButton_2->isEnabled());
    chooseFolder(folderA);
    ASSERT_TRUE(w().pushButton_2->isEnabled());

    w().progressBar->setValue(50);
    w().comboBox->setCurrentIndex(0);
    EXPECT_EQ(w().wordPath, "");
    EXPECT_TRUE(w().pushButton_2->isEnabled());
    // The handler did run, as the bar shows; it was only the button that it left alone.
    EXPECT_EQ(w().progressBar->value(), 0);
}

TEST_F(Settings, ModeSwitchesStartAndTheTemplateButtonButKeepsTheTemplate)
{
    // Leaves the history with a template and an empty entry, the empty one current, so the summary
    // has no template and Start is off until the mode changes.
    chooseTemplate(templateT);
    chooseTemplate(std::nullopt);
    chooseFolder(folderA);
    ASSERT_FALSE(w().pushButton_2->isEnabled());

    userClick(w().radioButton_2);
    EXPECT_EQ(w().operate, "classify");
    EXPECT_TRUE(w().pushButton_2->isEnabled());
    EXPECT_FALSE(w().pushButton_4->isEnabled());
    EXPECT_TRUE(w().comboBox_2->isEnabled());
    EXPECT_EQ(w().modelPath, "");
    EXPECT_EQ(entries(w().comboBox_2), (QStringList{templateT, ""}));

    // Still usable in classify mode.
    w().comboBox_2->setCurrentIndex(0);
    EXPECT_EQ(w().modelPath, templateT);
    // Back to the empty entry before the mode changes again; with the template still selected, the
    // summary would enable Start.
    w().comboBox_2->setCurrentIndex(1);

    userClick(w().radioButton);
    EXPECT_EQ(w().operate, "summary");
    EXPECT_FALSE(w().pushButton_2->isEnabled());
    EXPECT_TRUE(w().pushButton_4->isEnabled());
}

TEST_F(Settings, OptionBoxesSetSerialAndQuote)
{
    userClick(w().checkBox);
    EXPECT_TRUE(w().addSerial);
    EXPECT_FALSE(w().addQuotaMark);
    userClick(w().checkBox_2);
    EXPECT_TRUE(w().addQuotaMark);
    userClick(w().checkBox);
    EXPECT_FALSE(w().addSerial);
    EXPECT_TRUE(w().addQuotaMark);
}

// Excel can be hidden only while the result is saved. Turning saving off therefore clears and
// locks the background box, and turning it on again unlocks the box without restoring the tick.
TEST_F(Settings, SavingOffTurnsBackgroundOffAndOnAgainLeavesItUnticked)
{
    userClick(w().checkBox_3);
    EXPECT_FALSE(w().saveResult);
    EXPECT_FALSE(w().excelHidden);
    EXPECT_FALSE(w().checkBox_4->isChecked());
    EXPECT_FALSE(w().checkBox_4->isEnabled());

    userClick(w().checkBox_3);
    EXPECT_TRUE(w().saveResult);
    EXPECT_TRUE(w().checkBox_4->isEnabled());
    EXPECT_FALSE(w().checkBox_4->isChecked());
    EXPECT_FALSE(w().excelHidden);

    userClick(w().checkBox_4);
    EXPECT_TRUE(w().excelHidden);
    userClick(w().checkBox_4);
    EXPECT_FALSE(w().excelHidden);
    EXPECT_TRUE(w().saveResult);
}

TEST_F(Settings, EveryHandlerEndsWithTheProgressBarAtZero)
{
    // The order matters: each history action adds a second entry to a list that the action before
    // it gave its first, so index 1 exists and is a change from 0.
    const std::vector<std::pair<const char *, std::function<void()>>> actions = {
        {"FilePath", [&] { chooseFolder(folderA); }},
        {"FilePathRe", [&] { w().comboBox->addItem(folderB), w().comboBox->setCurrentIndex(1); }},
        {"ModelPath", [&] { chooseTemplate(templateT); }},
        {"ModelPathRe", [&] { w().comboBox_2->addItem(templateT), w().comboBox_2->setCurrentIndex(1); }},
        {"Others", [&] { userClick(w().checkBox_2); }},
        {"ResHidden", [&] { userClick(w().checkBox_4); }},
        {"RegularDate", [&] { dialogs->answers.push_back(QStringLiteral("3")), userClick(w().checkBox_5); }},
        {"Operate", [&] { userClick(w().radioButton_2); }},
    };
    for (const auto &[name, action] : actions) {
        // Set anew for each action, so the 0 afterwards comes from that action and not from an
        // earlier one.
        w().progressBar->setValue(50);
        action();
        EXPECT_EQ(w().progressBar->value(), 0) << name;
    }
}

TEST_F(Settings, StateChangedFromCodeCallsNoHandler)
{
    // Any dialog asked for here fails the test: none is scripted.
    w().progressBar->setValue(50);
    // The boxes and buttons are set to the opposite of their defaults, so a handler that ran would
    // leave a visible change in the fields below.
    w().radioButton_2->setChecked(true);
    for (QCheckBox *box : {w().checkBox, w().checkBox_2, w().checkBox_5})
        box->setChecked(true);
    w().checkBox_3->setChecked(false);
    w().checkBox_4->setChecked(false);
    for (QPushButton *button : {w().pushButton_3, w().pushButton_4}) {
        button->setDown(true);
        button->setDown(false);
    }

    EXPECT_EQ(w().operate, "summary");
    EXPECT_TRUE(w().pushButton_4->isEnabled());
    EXPECT_FALSE(w().addSerial);
    EXPECT_FALSE(w().addQuotaMark);
    EXPECT_TRUE(w().saveResult);
    EXPECT_TRUE(w().excelHidden);
    EXPECT_TRUE(w().checkBox_4->isEnabled());
    EXPECT_FALSE(w().regularDate);
    EXPECT_TRUE(dialogs->calls.empty());
    // Every handler tried in the previous test ends at 0, so an untouched 50 is further proof that
    // none of them ran.
    EXPECT_EQ(w().progressBar->value(), 50);

    // The lists' current entry is another matter: its signal fires from code too.
    w().comboBox->addItem(folderA);
    // The first item added to an empty list becomes current by itself, which is enough to set the
    // path without a setCurrentIndex() call.
    EXPECT_EQ(w().wordPath, folderA);
    w().comboBox_2->addItem(templateT);
    EXPECT_EQ(w().modelPath, templateT);
}
