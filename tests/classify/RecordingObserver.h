#pragma once

#include "core/runs/RunObserver.h"

#include <string>
#include <vector>

namespace formsift::test {

// Records what a run shows, one entry per call: "range N", "value N", "result", "errors".
class RecordingObserver : public RunObserver {
public:
    std::vector<std::string> events;

    void progressRange(int maximum) override { events.push_back("range " + std::to_string(maximum)); }
    void progressValue(int value) override { events.push_back("value " + std::to_string(value)); }
    void resultAvailable() override { events.push_back("result"); }
    void errorListAvailable() override { events.push_back("errors"); }
};

} // namespace formsift::test
