// The small pictures of the point dialogs, drawn for a program that brings none of its own: bitmap 109
// (16-pixel images: 0 known point, 1 source point, 2 fixed, 3 float, 4 any other solution) and the
// three solution-state icons.
#pragma once

#include "platform/Types.h"

#include <vector>

namespace pointimages {

inline constexpr UINT kPointImagesBitmap = 109;
inline constexpr int kImageSize = 16;
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
// Colours of the solution-state pictures: fixed, float, any other solution.
inline constexpr COLORREF kStateColours[] = {RGB(0, 160, 0), RGB(230, 150, 0), RGB(210, 0, 0)};

// A filled dot of the colour on white, one 16 x 16 picture.
std::vector<COLORREF> Dot(COLORREF colour);
// Registers bitmap 109 unless the program has its own.
void RegisterPointImages();

} // namespace pointimages
