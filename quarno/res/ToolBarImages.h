// Quarno's button pictures: one bitmap strip of 16 × 16 images per tool bar (the bar's resource id,
// image i for button i) and the two-image strip of the command bar (bitmap 114: the drawing-tool
// button, then the information-bar button); the program's icon (103). Drawn here as character tables and
// registered as resource bitmaps with the platform (platform::ResourceImages).
#pragma once

namespace quarno {

constexpr int ToolBarImageSize = 16;

void RegisterToolBarImages();

} // namespace quarno
