#pragma once

namespace formsift {

// The window is laid out in pixels of a display at 100 %. On a display scaled to 150 % or
// 200 % Qt scales the whole window, its geometry, fonts and icons, by the system's own factor,
// not rounded to a whole one (which would draw a window meant for 150 % at 200 %, taller than
// the screen). Call it before the application object is made.
void scaleWithTheDisplay();

} // namespace formsift
