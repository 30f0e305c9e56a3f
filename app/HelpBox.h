#pragma once

#include <memory>

class QMessageBox;

namespace formsift {

// The help text of "相关说明": a box of its own (no parent), without icon, titled "说明",
// closed by its one button "我已知晓=。=".
std::unique_ptr<QMessageBox> helpBox();

} // namespace formsift
