// The pictures of a program's resources: bitmaps and icons by resource id. Each program registers its
// own at start from image files (PNG, BMP, ICO) or, for generated pictures, from pixels.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

#include <functional>
#include <vector>

class CDC;
class QImage;

namespace platform {

class ResourceImages {
public:
    // False when the file cannot be read as a picture.
    static bool RegisterBitmapFile(UINT id, const CString &path);
    static bool RegisterIconFile(UINT id, const CString &path);
    // Pixels row by row from the top, each a COLORREF; in an icon, pixels of the transparent colour
    // (when not -1) are left out.
    static void RegisterBitmapPixels(UINT id, int width, int height, const std::vector<COLORREF> &pixels);
    // A generated picture made straight in an image's pixels (opaque: its alpha is not read), which saves
    // the program a pixel-by-pixel copy of a large picture at start.
    static void RegisterBitmapImage(UINT id, const QImage &image);
    static void RegisterIconPixels(UINT id, int width, int height, const std::vector<COLORREF> &pixels,
                                   long long transparent = -1);
    // A picture drawn by draw on a memory surface of the size, registered as the bitmap.
    static void RegisterDrawnBitmap(UINT id, int width, int height, const std::function<void(CDC &)> &draw);
    static bool HasBitmap(UINT id);
    static bool HasIcon(UINT id);
    static void Clear();
};

} // namespace platform
