// Quarno's splash picture (bitmap 141): the program's name and version in its colours, shown for about a
// second while the main frame is made.
#pragma once

namespace quarno {

constexpr int SplashWidth = 200, SplashHeight = 100;

void RegisterSplashPicture();

} // namespace quarno
