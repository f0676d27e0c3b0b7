/*
 * Draws the program's bitmaps with GDI calls and registers each drawing function under a bitmap
 * id, together with the size it fills. RegisterPictures has to run before LoadListPictures, which
 * loads the solution strip by its id and cuts it into an image list. The strip and the legend
 * pictures go through the same disc drawing and colour constants, so they stay alike. The drawing
 * functions put the earlier pen, brush or font back before their own are destroyed, since a GDI
 * object must not be deleted while it is selected.
 */
#include "korvel/res/KorvelPictures.h"

#include "korvel/res/KorvelResource.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CPen.h"
#include "platform/ui/ResourceImages.h"

#include <functional>

namespace korvel {
namespace {

constexpr int SplashWidth = 220, SplashHeight = 110;
constexpr int ButtonImage = 16, ButtonImages = 5;
constexpr COLORREF Face = RGB(192, 192, 192);
constexpr COLORREF Navy = RGB(0, 48, 112);
constexpr COLORREF White = RGB(255, 255, 255);

// LineTo leaves out the end point: a line from y = 4 to y = 6 paints rows 4 and 5.
void Line(CDC &dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

// A lattice tower carrying two conductors, over the lower left of the splash.
void DrawTower(CDC &dc, int base, int left) {
    CPen pen(PS_SOLID, 1, White);
    CPen *old = dc.SelectObject(&pen);
    const int top = base - 70, mid = left + 22;
    Line(dc, left, base, mid - 3, top);
    Line(dc, left + 44, base, mid + 3, top);
    // Five crossed braces, starting at base, base - 12 and so on to base - 48. The last one ends
    // at base - 60, just above the crossarm at top + 12.
    for (int y = base; y > top + 10; y -= 12) {
        // Half the tower's width at height y, in whole pixels: 22 at the base, 22 - 228 / 70 = 19
        // one brace higher, and 3 at the top, where the legs end at mid - 3 and mid + 3.
        const int half = 22 - (base - y) * 19 / 70;
        Line(dc, mid - half, y, mid + half, y - 12);
        Line(dc, mid + half, y, mid - half, y - 12);
    }
    Line(dc, left - 6, top + 12, left + 50, top + 12);
    Line(dc, left - 6, top + 12, left - 6, top + 18);
    Line(dc, left + 50, top + 12, left + 50, top + 18);
    // The conductors run to the right edge of the splash and so pass behind the subtitle.
    Line(dc, left - 6, top + 18, SplashWidth, top + 30);
    Line(dc, left + 50, top + 18, SplashWidth, top + 26);
    dc.SelectObject(old);
}

void DrawSplash(CDC &dc) {
    dc.FillSolidRect(0, 0, SplashWidth, SplashHeight, Navy);
    DrawTower(dc, SplashHeight - 8, 14);
    // Without this the text would paint its background box over the conductors drawn before it.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(White);
    CFont title;
    title.CreateFont(30, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma");
    CFont *old = dc.SelectObject(&title);
    CRect titleBox(80, 14, SplashWidth - 6, 50);
    dc.DrawText(L"Korvel", &titleBox, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    CFont text;
    text.CreateFont(14, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma");
    // The font returned here is title, so it is not kept; old still holds the one to restore at
    // the end.
    dc.SelectObject(&text);
    CRect subtitle(80, 54, SplashWidth - 6, 72);
    dc.DrawText(L"电力线路测量与放样", &subtitle, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    CRect version(80, 80, SplashWidth - 6, 98);
    dc.DrawText(L"2009.01.06", &version, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(old);
}

// The command bar's strip: image 0 unused; 1 control-point solution, 2 calibration, 3 output, 4 about.
void DrawButtons(CDC &dc) {
    dc.FillSolidRect(0, 0, ButtonImage * ButtonImages, ButtonImage, Face);
    CPen black(PS_SOLID, 1, RGB(0, 0, 0)), red(PS_SOLID, 1, RGB(200, 0, 0)),
        blue(PS_SOLID, 1, RGB(0, 0, 200)), green(PS_SOLID, 1, RGB(0, 144, 0));
    CBrush white(White), yellow(RGB(240, 200, 0));
    CPen *oldPen = dc.SelectObject(&black);
    CBrush *oldBrush = dc.SelectObject(&yellow);
    // 1: two control points and the line between them.
    int x = ButtonImage;
    dc.Rectangle(x + 1, 10, x + 6, 15);
    dc.Rectangle(x + 10, 1, x + 15, 6);
    dc.SelectObject(&red);
    Line(dc, x + 5, 10, x + 11, 5);
    // 2: a target with its cross.
    x = 2 * ButtonImage;
    dc.SelectObject(&blue);
    // The white brush stays selected for images 3 and 4 as well.
    dc.SelectObject(&white);
    dc.Ellipse(x + 2, 2, x + 14, 14);
    Line(dc, x + 8, 0, x + 8, 16);
    Line(dc, x, 8, x + 16, 8);
    // 3: a sheet with an arrow leaving it.
    x = 3 * ButtonImage;
    dc.SelectObject(&black);
    dc.Rectangle(x + 1, 1, x + 10, 15);
    dc.SelectObject(&green);
    Line(dc, x + 6, 8, x + 15, 8);
    Line(dc, x + 12, 5, x + 15, 8);
    Line(dc, x + 12, 11, x + 15, 8);
    // 4: "i" in a circle.
    x = 4 * ButtonImage;
    dc.SelectObject(&blue);
    dc.Ellipse(x + 1, 1, x + 15, 15);
    // The dot fills rows 4 and 5 and the stem rows 7 to 11, which leaves row 6 as the gap.
    Line(dc, x + 8, 4, x + 8, 6);
    Line(dc, x + 8, 7, x + 8, 12);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// The solution pictures of the point view: a disc of the solution's colour.
constexpr int SolutionPicture = 16, SolutionPictures = 5;
constexpr COLORREF FixedColour = RGB(0, 160, 0), FloatColour = RGB(240, 160, 0),
                   SingleColour = RGB(220, 0, 0);

// left is the picture's left edge in the strip; the disc keeps a margin of 2 pixels inside it.
void DrawSolution(CDC &dc, int left, COLORREF colour) {
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush brush(colour);
    CPen *oldPen = dc.SelectObject(&pen);
    CBrush *oldBrush = dc.SelectObject(&brush);
    dc.Ellipse(left + 2, 2, left + 14, 14);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// The list's strip (white is transparent): pictures 0 and 1 unused, 2 fixed, 3 float, 4 single.
void DrawSolutionStrip(CDC &dc) {
    // White is the colour LoadListPictures masks out, so a disc must not contain it.
    dc.FillSolidRect(0, 0, SolutionPicture * SolutionPictures, SolutionPicture, White);
    DrawSolution(dc, 2 * SolutionPicture, FixedColour);
    DrawSolution(dc, 3 * SolutionPicture, FloatColour);
    DrawSolution(dc, 4 * SolutionPicture, SingleColour);
}

void RegisterSolutionLegend(UINT id, COLORREF colour) {
    // The colour is captured by value, so the function stays valid after this call returns. The
    // legend has no mask and is therefore filled with Face.
    platform::ResourceImages::RegisterDrawnBitmap(id, SolutionPicture, SolutionPicture, [colour](CDC &dc) {
        dc.FillSolidRect(0, 0, SolutionPicture, SolutionPicture, Face);
        DrawSolution(dc, 0, colour);
    });
}

} // namespace

bool LoadListPictures(CImageList &images) {
    // ILC_MASK is needed for Add to turn a colour into transparency.
    images.Create(SolutionPicture, SolutionPicture, ILC_COLOR | ILC_MASK, 0, 1);
    CBitmap strip;
    // Add cuts the 80-pixel strip into five images, 0 to 4, and returns the first index or -1 on
    // failure. It is not called if loading fails.
    return strip.LoadBitmap(IDB_SOLUTION_PICTURES) && images.Add(&strip, White) >= 0;
}

// The sizes given here must match the areas the drawing functions fill.
void RegisterPictures() {
    platform::ResourceImages::RegisterDrawnBitmap(IDB_SPLASH, SplashWidth, SplashHeight, DrawSplash);
    platform::ResourceImages::RegisterDrawnBitmap(IDB_COMMANDBAR, ButtonImage * ButtonImages, ButtonImage,
                                                  DrawButtons);
    platform::ResourceImages::RegisterDrawnBitmap(IDB_SOLUTION_PICTURES, SolutionPicture * SolutionPictures,
                                                  SolutionPicture, DrawSolutionStrip);
    RegisterSolutionLegend(IDB_FIXED_SOLUTION, FixedColour);
    RegisterSolutionLegend(IDB_FLOAT_SOLUTION, FloatColour);
    RegisterSolutionLegend(IDB_SINGLE_SOLUTION, SingleColour);
}

} // namespace korvel
