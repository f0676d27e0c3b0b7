// The look of the coordinate tools' pick buttons: a flat button with the point icon (resource 182,
// 28 x 22) right of its caption, a lighter button face and a green caption while pressed, never flat.
#pragma once

#include "platform/Types.h"

class CFlatButton;
class CWnd;

namespace coordtool {

inline constexpr UINT kPickIconId = 182;
inline constexpr int kPickIconWidth = 28;
inline constexpr int kPickIconHeight = 22;
// Added to the button-face colour value for the pressed face (30 more in each of red, green, blue).
inline constexpr COLORREF kPressedFaceLift = 1973790;
inline constexpr COLORREF kPressedCaption = RGB(0, 128, 0);

// Styles the button (already subclassed) with the dialog's font.
void StylePickButton(CFlatButton &button, CWnd &dialog);

} // namespace coordtool
