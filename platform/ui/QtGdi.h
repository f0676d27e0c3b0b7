// Inside the window layer only: the objects behind the drawing handles, and their Qt forms. Code outside
// platform/ui never includes this header.
#pragma once

#include "platform/ui/Gdi.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <memory>
#include <vector>

namespace platform::gdi {

enum class Kind { Pen, Brush, Font, Bitmap, Icon };

struct Object {
    Object(Kind k, bool isStock);
    virtual ~Object();
    Object(const Object &) = delete;
    Object &operator=(const Object &) = delete;
    Kind kind;
    bool stock;
};

struct Pen : Object {
    explicit Pen(const LOGPEN &l, bool isStock = false) : Object(Kind::Pen, isStock), log(l) {}
    LOGPEN log;
};

struct Brush : Object {
    explicit Brush(const LOGBRUSH &l, bool isStock = false) : Object(Kind::Brush, isStock), log(l) {}
    LOGBRUSH log;
};

struct Font : Object {
    explicit Font(const LOGFONT &l, bool isStock = false) : Object(Kind::Font, isStock), log(l) {}
    LOGFONT log;
};

// The pixels are shared so that a memory DC keeps drawing into a bitmap that is selected into it.
struct Bitmap : Object {
    explicit Bitmap(QImage img)
        : Object(Kind::Bitmap, false), image(std::make_shared<QImage>(std::move(img))) {}
    std::shared_ptr<QImage> image;
};

struct Icon : Object {
    explicit Icon(QImage img) : Object(Kind::Icon, false), image(std::move(img)) {}
    QImage image;
};

struct ImageList {
    QSize size;
    std::vector<QImage> images;
};

// Every surface is 32-bit RGB; alpha stays opaque whatever raster operation runs.
constexpr QImage::Format SurfaceFormat = QImage::Format_RGB32;

QColor ToQColor(COLORREF c);
COLORREF FromQRgb(QRgb rgb);
// The font a record describes, with the handheld's face names mapped to installed fonts and Chinese
// drawn through the CJK font; no anti-aliasing, so that text pixels are plain colours.
QFont ToQFont(const LOGFONT &lf);
// The system font's record: what controls and a fresh DC use.
LOGFONT SystemLogFont();
// The picture of a device-independent bitmap; a null image when the header is not one we read.
QImage DibToImage(const BITMAPINFO *info, const void *bits);
// The picture of the running program's bitmap resource id (platform::ResourceImages); a null image
// when none is registered.
QImage ResourceBitmap(UINT id);

} // namespace platform::gdi
