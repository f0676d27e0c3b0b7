/*
 * Paints the splash picture in code and hands the platform the painter together with its bitmap id
 * and size. The navy fill covers the whole area, so it has to come before the two captions and the
 * yellow line.
 */
#include "quarno/res/SplashPicture.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CPen.h"
#include "platform/ui/ResourceImages.h"
#include "quarno/res/QuarnoResource.h"

namespace quarno {
namespace {

constexpr COLORREF Navy = RGB(0, 0, 128);
constexpr COLORREF Yellow = RGB(240, 200, 0);
constexpr COLORREF White = RGB(255, 255, 255);

void Text(CDC &dc, const wchar_t *text, int height, int weight, COLORREF colour, CRect box) {
    CFont font;
    font.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma");
    CFont *old = dc.SelectObject(&font);
    dc.SetTextColor(colour);
    dc.DrawText(text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Puts the earlier font back while the new one still exists, so that its destructor does not
    // delete a font that is still selected.
    dc.SelectObject(old);
}

void DrawSplash(CDC &dc) {
    dc.FillSolidRect(0, 0, SplashWidth, SplashHeight, Navy);
    dc.SetBkMode(TRANSPARENT);
    Text(dc, L"Quarno", 30, 700, Yellow, CRect(0, 14, SplashWidth, 50));
    CPen rule(PS_SOLID, 1, Yellow);
    CPen *old = dc.SelectObject(&rule);
    dc.MoveTo(30, 56);
    dc.LineTo(SplashWidth - 30, 56);
    dc.SelectObject(old);
    Text(dc, L"Version 2.0", 14, 400, White, CRect(0, 62, SplashWidth, 84));
}

} // namespace

void RegisterSplashPicture() {
    platform::ResourceImages::RegisterDrawnBitmap(IDB_SPLASH, SplashWidth, SplashHeight, DrawSplash);
}

} // namespace quarno
