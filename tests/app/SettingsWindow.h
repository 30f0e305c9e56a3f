/*
 * Gives each test a shown Formsift window whose dialogs take scripted answers. chooseFolder and
 * chooseTemplate first queue an answer and then click the button that asks for it, in that order
 * because the dialog needs its answer during the click. TearDown fails a test that leaves an
 * answer over.
 */
#pragma once

#include "ScriptedDialogs.h"
#include "UserClick.h"
#include "app/FSXUIMain.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace formsift::test {

// The window with the real platform but scripted dialogs, for the settings its widgets
// and dialogs change.
class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform platform;
        platform.dialogs = dialogs;
        window = std::make_unique<Formsift>(platform);
        window->show();
    }

    void TearDown() override { EXPECT_TRUE(dialogs->answers.empty()) << "a scripted answer was not asked for"; }

    Formsift &w() { return *window; }

    void chooseFolder(std::optional<QString> answer)
    {
        dialogs->answers.push_back(std::move(answer));
        userClick(w().pushButton_3);
    }

    void chooseTemplate(std::optional<QString> answer)
    {
        dialogs->answers.push_back(std::move(answer));
        userClick(w().pushButton_4);
    }

    // Shared with the window's platform, so answers queued here reach the window's dialogs.
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::unique_ptr<Formsift> window;
};

} // namespace formsift::test
