#pragma once

namespace formsift {

// What a run shows the user while it goes: the progress bar and the two result buttons.
// The window binds it to its widgets, the command line to the terminal, tests to a recorder.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    // The progress bar's range becomes 0 .. maximum.
    virtual void progressRange(int maximum) = 0;
    virtual void progressValue(int value) = 0;
    // "打开结果" becomes available.
    virtual void resultAvailable() = 0;
    // "出错列表" becomes available.
    virtual void errorListAvailable() = 0;
};

} // namespace formsift
