// The look of the calculators' flat buttons: an icon right of the caption, a lighter face and a green
// caption while pressed, never flat (the coordinate tools' pick buttons look the same).
#pragma once

#include "platform/Types.h"

class CFlatButton;
class CWnd;

inline constexpr UINT kLibraryPickIcon = 182;
inline constexpr UINT kGraphicPickIcon = 186;

void StyleCalcButton(CFlatButton &button, CWnd &dialog, UINT iconId, int cx, int cy);
