#pragma once

#include "FakePlatform.h"
#include "UserClick.h"
#include "app/FSXUIMain.h"
#include "support/TempFolder.h"

#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace formsift::test {

// The window on a fresh folder, everything outside it answered by fakes.
class WindowWithFakes : public ::testing::Test {
protected:
    void SetUp() override { openWindow(); }

    void TearDown() override { EXPECT_TRUE(fake.dialogs->answers.empty()) << "a scripted answer was not asked for"; }

    Formsift &w() { return *window; }

    // A new window, as at program start, on the same fakes.
    void openWindow()
    {
        window = std::make_unique<Formsift>(fake.platform);
        window->show();
    }

    void chooseFolder(std::optional<QString> answer)
    {
        fake.dialogs->answers.push_back(std::move(answer));
        userClick(w().pushButton_3);
    }

    void chooseTemplate(std::optional<QString> answer)
    {
        fake.dialogs->answers.push_back(std::move(answer));
        userClick(w().pushButton_4);
    }

    void chooseClassify() { userClick(w().radioButton_2); }

    TempFolder folder;
    FakePlatform fake{folder.path()};
    std::unique_ptr<Formsift> window;
};

} // namespace formsift::test
