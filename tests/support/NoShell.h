#pragma once

#include "platform/shell/Shell.h"

namespace formsift::test {

// A shell that opens nothing, for a spreadsheet whose workbooks must stay unshown.
class NoShell : public Shell {
public:
    bool open(const QString &) override { return false; }
};

} // namespace formsift::test
