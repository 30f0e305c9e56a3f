#pragma once

#include "core/RunObserver.h"

// The terminal shows only a run's outcome, so its progress goes nowhere.
class QuietObserver : public formsift::RunObserver {
public:
    void progressRange(int) override {}
    void progressValue(int) override {}
    void resultAvailable() override {}
    void errorListAvailable() override {}
};
