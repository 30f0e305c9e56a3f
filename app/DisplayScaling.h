#pragma once

namespace formsift {

// The window is laid out in pixels of a display at 100 %. On a display scaled to 150 % or
// 200 % Qt scales the whole window, its geometry, fonts and icons, by the display's factor,
// so that no text outgrows the widget it was placed in. Each system says how the factor is
// taken. Call it before the application object is made.
void scaleWithTheDisplay();

} // namespace formsift
