// A device context: draws with the handheld's pixel rules on a retained surface (a window's, or the
// bitmap selected into a memory DC), in logical pixels with y downwards.
//
//   LineTo, Polyline   leave out the last pixel; a polyline draws each vertex once, so an XOR figure
//                      drawn twice is gone, corners included.
//   Rectangle, Ellipse cover left..right-1 and top..bottom-1 (right and bottom edges outside); with the
//                      null pen the filled area is one pixel smaller on the right and bottom.
//   FillRect, BitBlt   take the rectangle as given, right and bottom outside.
//   SetROP2            R2_COPYPEN, R2_NOT, R2_XORPEN, R2_NOTXORPEN, R2_MASKPEN (and the other R2_ codes)
//                      apply to pens and brushes of lines and shapes; text and FillRect always copy.
//
// A DC may carry a DrawRecorder: each call is then also written to it; a DC with a recorder and no
// surface draws nothing and only records.
#pragma once

#include "platform/CRect.h"
#include "platform/CString.h"
#include "platform/ui/Gdi.h"

#include <memory>

class CBitmap;
class CBrush;
class CFont;
class CGdiObject;
class CPen;
class CWnd;
class QImage;

namespace platform {
class DrawRecorder;
}

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC &) = delete;
    CDC &operator=(const CDC &) = delete;

    // A memory DC; it draws once a bitmap is selected into it.
    BOOL CreateCompatibleDC(CDC *dc);
    BOOL DeleteDC();
    CDC *GetSafeHdc() { return this; }

    // Objects. Each returns the object selected before (a stock object at first); the DC keeps its own
    // copy of a pen, brush or font description, and shares the pixels of a bitmap.
    CPen *SelectObject(CPen *pen);
    CBrush *SelectObject(CBrush *brush);
    CFont *SelectObject(CFont *font);
    CBitmap *SelectObject(CBitmap *bitmap);
    CGdiObject *SelectStockObject(int index);

    // State.
    int SetROP2(int mode);
    int GetROP2() const;
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const;
    // The objects selected now (a stock object when none was selected).
    CFont *GetCurrentFont() const;
    CBrush *GetCurrentBrush() const;

    // Lines and shapes.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    BOOL Polyline(const POINT *points, int count);
    BOOL Polygon(const POINT *points, int count);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    // A rectangle whose corners are quarters of an ellipse of width × height, covering left..right-1.
    BOOL RoundRect(int left, int top, int right, int bottom, int width, int height);
    BOOL RoundRect(LPCRECT r, POINT corner) {
        return RoundRect(r->left, r->top, r->right, r->bottom, corner.x, corner.y);
    }
    COLORREF SetPixel(int x, int y, COLORREF colour);
    COLORREF GetPixel(int x, int y) const;

    // Areas (always copied, whatever the raster operation).
    void FillRect(LPCRECT r, CBrush *brush);
    void FillRect(LPCRECT r, HBRUSH brush);
    void FillSolidRect(LPCRECT r, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
    void FrameRect(LPCRECT r, CBrush *brush);
    void InvertRect(LPCRECT r);
    void Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight);
    BOOL DrawEdge(LPRECT r, UINT edge, UINT flags);
    // A dotted frame drawn by inverting: drawing it twice removes it.
    void DrawFocusRect(LPCRECT r);

    // Text, in the selected font, text colour and (when OPAQUE) background colour.
    BOOL TextOut(int x, int y, const CString &text);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT r, const CString &text, const int *widths = nullptr);
    // DT_ flags; returns the height of the text drawn; with DT_CALCRECT only sizes the rectangle.
    int DrawText(const CString &text, LPRECT r, UINT format);
    CSize GetTextExtent(const CString &text) const;
    BOOL GetTextMetrics(TEXTMETRIC *metrics) const;

    // Block transfers, with the ternary raster operations SRCCOPY, SRCPAINT, SRCAND, SRCINVERT,
    // NOTSRCCOPY, DSTINVERT, PATCOPY, PATINVERT, BLACKNESS, WHITENESS.
    BOOL BitBlt(int x, int y, int width, int height, CDC *src, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC *src, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    int StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                      const void *bits, const BITMAPINFO *info, UINT usage, DWORD rop);
    BOOL DrawIcon(int x, int y, HICON icon);
    BOOL DrawIconEx(int x, int y, HICON icon, int width, int height, UINT step = 0, HBRUSH flicker = nullptr,
                    UINT flags = DI_NORMAL);

    // Clipping (in surface pixels). SelectClipRgn(nullptr) lifts the clip.
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(LPCRECT r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
    int SelectClipRgn(std::nullptr_t);
    int GetClipBox(LPRECT r) const;

    // Origin of logical coordinates on the surface.
    CPoint SetViewportOrg(int x, int y);
    CPoint GetViewportOrg() const;

    // Test support and the window layer: every call is also recorded (nullptr stops recording).
    void SetRecorder(platform::DrawRecorder *recorder);
    // The window layer binds a DC to a window's surface.
    void AttachSurface(std::shared_ptr<QImage> surface);
    bool HasSurface() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
