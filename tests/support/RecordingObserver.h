#pragma once

#include "core/runs/RunObserver.h"

#include <QStringList>

namespace formsift::test {

// What a run showed, one entry a call: "range 4", "value 2", "result", "errors".
class RecordingObserver : public RunObserver {
public:
    QStringList log;

    void progressRange(int maximum) override { log << QStringLiteral("range %1").arg(maximum); }
    void progressValue(int value) override { log << QStringLiteral("value %1").arg(value); }
    void resultAvailable() override { log << QStringLiteral("result"); }
    void errorListAvailable() override { log << QStringLiteral("errors"); }
};

} // namespace formsift::test
