// A bitmap: a picture that a memory DC draws into or copies from.
#pragma once

#include "platform/ui/CGdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
public:
    // A width × height bitmap; with bits, 1-bit rows (padded to 2 bytes) or 24/32-bit rows top-down.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void *bits);
    // A bitmap that the DC's surface can take (always colour), filled white.
    BOOL CreateCompatibleBitmap(CDC *dc, int width, int height);
    // A bitmap from a device-independent bitmap header and its bits.
    BOOL CreateFromDib(const BITMAPINFO *info, const void *bits);
    // A bitmap of the running program's resources (see platform::ResourceImages).
    BOOL LoadBitmap(UINT id);
    int GetBitmap(BITMAP *bm) const;
    CSize GetSize() const;
    operator HBITMAP() const;
};
