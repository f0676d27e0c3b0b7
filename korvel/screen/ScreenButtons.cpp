/*
 * Dresses flat buttons that already exist as controls of a dialog, either with a one-character
 * caption or with a pick icon drawn in memory. Both set-up functions subclass the control first,
 * since the later calls act on its window. The pick icon is registered once per id, before the
 * button is told to use it.
 */
#include "korvel/screen/ScreenButtons.h"

#include "platform/ui/ResourceImages.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr int kPickIconWidth = 28;
constexpr int kPickIconHeight = 22;
constexpr COLORREF kPressedFaceLift = RGB(30, 30, 30);
constexpr COLORREF kPressedCaption = RGB(0, 128, 0);

// The pick icon: a surveyor's target, a ring with a cross, on a transparent ground.
void RegisterPickIcon(UINT iconId) {
    if (platform::ResourceImages::HasIcon(iconId))
        return;
    constexpr COLORREF kClear = RGB(255, 0, 255);
    // Pixels left at kClear are the ones the registration treats as transparent.
    std::vector<COLORREF> pixels(std::size_t(kPickIconWidth * kPickIconHeight), kClear);
    const int cx = kPickIconWidth / 2, cy = kPickIconHeight / 2;
    for (int y = 0; y < kPickIconHeight; ++y)
        for (int x = 0; x < kPickIconWidth; ++x) {
            const int dx = x - cx, dy = y - cy, r2 = dx * dx + dy * dy;
            // The ring covers squared radii 36 to 56, and the cross arms reach 9 pixels. Offset
            // (7, 0) gives 49 and is blue; (2, 0) gives 4 and is red.
            if ((r2 >= 36 && r2 <= 56) || (dx == 0 && std::abs(dy) <= 9) || (dy == 0 && std::abs(dx) <= 9))
                pixels[std::size_t(y * kPickIconWidth + x)] = r2 <= 4 ? RGB(200, 0, 0) : RGB(0, 0, 128);
        }
    platform::ResourceImages::RegisterIconPixels(iconId, kPickIconWidth, kPickIconHeight, pixels, kClear);
}

} // namespace

void SetUpScreenButton(CFlatButton &button, const ScreenButton &row, CWnd *parent) {
    button.SubclassDlgItem(row.id, parent);
    button.SetWindowText(row.caption);
    button.SetFont(parent->GetFont());
    button.SetColor(CFlatButton::ColourBkIn, GetSysColor(COLOR_BTNFACE) + 0x1E1E1E);
    button.SetColor(CFlatButton::ColourFgIn, RGB(0, 128, 0));
    button.SetAlign(CFlatButton::AlignRight);
    button.SetFlat(FALSE);
}

void SetUpPickButton(CFlatButton &button, int id, UINT iconId, CWnd *parent) {
    RegisterPickIcon(iconId);
    button.SubclassDlgItem(UINT(id), parent);
    // GetFont may return null when the parent has no font set; the button then keeps its own.
    if (CFont *font = parent->GetFont())
        button.SetFont(font);
    button.SetIcon(iconId, kPickIconWidth, kPickIconHeight);
    button.SetAlign(CFlatButton::AlignRight);
    button.SetFlat(FALSE);
    button.SetColor(CFlatButton::ColourBkIn, GetSysColor(COLOR_BTNFACE) + kPressedFaceLift);
    button.SetColor(CFlatButton::ColourFgIn, kPressedCaption);
}
