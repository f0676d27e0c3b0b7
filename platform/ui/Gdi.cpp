/*
 * Implements the GDI objects and the resource pictures on top of Qt's images and fonts. A handle
 * is a pointer to an object that knows its kind and whether it is a stock one; the CGdiObject
 * classes own one handle each and replace it through Attach(). Pictures are registered by id in
 * one locked store, from files, pixels or a drawing function, and loading one makes a new object
 * from the stored image. Stock objects and system colour brushes are shared, and DeleteObject()
 * leaves them alone.
 */
#include "platform/ui/CBitmap.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CPen.h"
#include "platform/ui/DeviceScreen.h"
#include "platform/ui/QtGdi.h"
#include "platform/ui/ResourceImages.h"

#include <QFontMetrics>
#include <QString>

#include <array>
#include <atomic>
#include <cwchar>
#include <map>
#include <mutex>

namespace platform::gdi {
namespace {

// The objects alive that are not stock ones, counted by Object's constructor and destructor.
std::atomic<int> g_live{0};

// Face names of the handheld mapped to installed families; the CJK family is always the fallback.
constexpr const char *CjkFamily = "WenQuanYi Micro Hei";
struct FaceMapping {
    const wchar_t *face;
    const char *family;
};
// Compared without regard to case; a face not listed here is passed to Qt under its own name.
constexpr FaceMapping FaceMappings[] = {
    {L"宋体", CjkFamily},
    {L"System", CjkFamily},
    {L"Tahoma", "DejaVu Sans"},
    {L"Arial", "DejaVu Sans"},
    {L"Courier New", "DejaVu Sans Mono"},
};

// The handheld's classic system colours, by COLOR_* index.
constexpr std::array<COLORREF, 23> SysColors = {
    RGB(192, 192, 192), // scroll bar
    RGB(0, 128, 128),   // background
    RGB(0, 0, 128),     // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(255, 255, 255), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(0, 0, 128),     // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(192, 192, 192), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(0, 0, 0),       // 3-D dark shadow
    RGB(223, 223, 223), // 3-D light
};

// The size of a picture and the function that paints it, kept until the picture is first asked
// for.
struct DrawnBitmap {
    int width = 0, height = 0;
    std::function<void(CDC &)> draw;
};

// One lock guards the three maps. An id can be in both bitmaps and drawn, when an image is
// registered after a drawing function; bitmaps is searched first, so the image wins.
struct ImageStore {
    std::mutex lock;
    std::map<UINT, QImage> bitmaps;
    std::map<UINT, QImage> icons;
    // Pictures the program draws itself, drawn when first asked for: fonts can be had only once the
    // application is up, and registering happens before that in some starts.
    std::map<UINT, DrawnBitmap> drawn;
};
// Made at first use, so pictures can be registered while other statics are still being
// constructed.
ImageStore &Images() {
    static ImageStore store;
    return store;
}

// Turns rows of COLORREFs, top row first, into an image with alpha. The transparent colour is a
// long long so that a negative value can mean none while every COLORREF, black (0) included, can
// still be chosen.
QImage PixelsToImage(int width, int height, const std::vector<COLORREF> &pixels, long long transparent) {
    QImage img(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
            // A list shorter than the picture is filled up with black: for 4 × 2 with six pixels,
            // x = 2, y = 1 gives i = 6, which is past the end and reads as 0.
            const COLORREF c = i < pixels.size() ? pixels[i] : 0;
            const bool clear = transparent >= 0 && c == COLORREF(transparent);
            // 0 has no alpha and is fully transparent; qRgb sets the alpha to 255.
            row[x] = clear ? 0u : qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
        }
    }
    return img;
}

// Paints the picture into a memory device context and reads it back pixel by pixel, so that the
// result is a plain image that no longer depends on the context or its bitmap.
QImage DrawBitmap(const DrawnBitmap &picture) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, picture.width, picture.height);
    CBitmap *old = dc.SelectObject(&bitmap);
    picture.draw(dc);
    std::vector<COLORREF> pixels(std::size_t(picture.width) * std::size_t(picture.height));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            pixels[std::size_t(y) * std::size_t(picture.width) + std::size_t(x)] = dc.GetPixel(x, y);
    // The bitmap is declared after the context and so destroyed before it; it must be selected out
    // first, or the context would be left holding a deleted object.
    dc.SelectObject(old);
    return PixelsToImage(picture.width, picture.height, pixels, -1);
}

// The picture registered under the id, drawing it first if it is one of the program's own; the store's
// lock is held by the caller.
const QImage *FindBitmap(ImageStore &store, UINT id) {
    if (auto it = store.bitmaps.find(id); it != store.bitmaps.end())
        return &it->second;
    auto drawn = store.drawn.find(id);
    if (drawn == store.drawn.end())
        return nullptr;
    // The drawing function runs with the store's lock held, and that lock is not recursive: the
    // function must not load, query or register resource pictures itself.
    QImage image = DrawBitmap(drawn->second);
    // Each registration is drawn once; from here on the finished image answers for the id.
    store.drawn.erase(drawn);
    // Points into the map, so it is good only until the entry is replaced or cleared. Callers take
    // their copy before they release the lock.
    return &(store.bitmaps[id] = std::move(image));
}

} // namespace

Object::Object(Kind k, bool isStock) : kind(k), stock(isStock) {
    if (!stock)
        ++g_live;
}
Object::~Object() {
    if (!stock)
        --g_live;
}

int LiveObjectCount() {
    return g_live.load();
}

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
COLORREF FromQRgb(QRgb rgb) {
    return RGB(BYTE(qRed(rgb)), BYTE(qGreen(rgb)), BYTE(qBlue(rgb)));
}

LOGFONT SystemLogFont() {
    LOGFONT lf{};
    // Negative means the height of the characters, here 12 pixels, rather than of the whole cell.
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    std::wcscpy(lf.lfFaceName, L"System");
    return lf;
}

// Maps the face to an installed family with the CJK family behind it, then turns the height, whose
// sign tells what it measures, into a pixel size. Antialiasing is off and hinting full.
QFont ToQFont(const LOGFONT &lf) {
    QString family = QString::fromWCharArray(lf.lfFaceName);
    for (const FaceMapping &m : FaceMappings)
        if (family.compare(QString::fromWCharArray(m.face), Qt::CaseInsensitive) == 0)
            family = QString::fromLatin1(m.family);
    if (family.isEmpty())
        family = QString::fromLatin1(CjkFamily);
    QFont font;
    font.setFamilies({family, QString::fromLatin1(CjkFamily)});
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    // A height of 0 becomes 12. As that is positive, it is taken below as the height of the cell,
    // not of the characters.
    int height = lf.lfHeight == 0 ? -SystemLogFont().lfHeight : lf.lfHeight;
    if (height < 0) {
        font.setPixelSize(-height);
    } else {
        // A positive height is the whole cell: scale the character height to fit it.
        font.setPixelSize(100);
        const QFontMetrics fm(font);
        // Measured at 100 pixels, then scaled. If ascent and descent came to 117 there, a height
        // of 16 would give 16 * 100 / 117 = 13. Both max calls keep the divisor and the size at 1
        // or more.
        font.setPixelSize(std::max(1, height * 100 / std::max(1, fm.ascent() + fm.descent())));
    }
    // A weight of 0 or less means "don't care" and becomes normal; larger ones are capped at 1000,
    // the top of Qt's range.
    font.setWeight(QFont::Weight(lf.lfWeight <= 0 ? FW_NORMAL : std::min<LONG>(lf.lfWeight, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    return font;
}

// Converts an uncompressed bitmap of 1, 4, 8, 24 or 32 bits a pixel; for anything else, or a
// missing argument, the result is a null image. The caller must supply complete rows and, up to 8
// bits, a colour table with an entry for each index used.
QImage DibToImage(const BITMAPINFO *info, const void *bits) {
    if (!info || !bits || info->bmiHeader.biCompression != BI_RGB)
        return {};
    const BITMAPINFOHEADER &h = info->bmiHeader;
    const int width = h.biWidth;
    const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    const int bpp = h.biBitCount;
    if (width <= 0 || height <= 0 || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32))
        return {};
    // Rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8 units,
    // so 32 bytes for 30 bytes of colour.
    const int stride = ((width * bpp + 31) / 32) * 4;
    const auto *data = static_cast<const BYTE *>(bits);
    QImage img(width, height, SurfaceFormat);
    for (int row = 0; row < height; ++row) {
        const BYTE *line = data + std::size_t(stride) * std::size_t(row);
        // With a positive height the bottom row is stored first: of three rows, row 0 goes to y =
        // 2. A negative height means top row first.
        const int y = h.biHeight > 0 ? height - 1 - row : row;
        for (int x = 0; x < width; ++x) {
            QRgb rgb;
            if (bpp == 24 || bpp == 32) {
                const BYTE *p = line + x * (bpp / 8);
                // The bytes are stored as blue, green, red; the fourth byte of a 32-bit pixel is
                // ignored.
                rgb = qRgb(p[2], p[1], p[0]);
            } else {
                const int bit = x * bpp;
                // Pixels are packed from the high bits down. With 4 bits and x = 3, bit is 12:
                // byte 1, shifted by 8 - 4 - 4 = 0, masked with 15, which is the low half of the
                // byte.
                const int index = (line[bit / 8] >> (8 - bpp - bit % 8)) & ((1 << bpp) - 1);
                const RGBQUAD &q = info->bmiColors[index];
                rgb = qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
            }
            img.setPixel(x, y, rgb);
        }
    }
    return img;
}

} // namespace platform::gdi

using namespace platform::gdi;

// The objects are all made at the first call, with the stock flag set, so they are not counted as
// live and DeleteObject() does not destroy them. An unknown index gives nullptr.
HGDIOBJ GetStockObject(int index) {
    // Stock objects live until the process ends, never destroyed: owners kept in other statics (the
    // device context's stock pens and brushes) still look at them while the statics are torn down.
    static Brush &white = *new Brush(LOGBRUSH{BS_SOLID, RGB(255, 255, 255), 0}, true);
    static Brush &ltgray = *new Brush(LOGBRUSH{BS_SOLID, RGB(192, 192, 192), 0}, true);
    static Brush &gray = *new Brush(LOGBRUSH{BS_SOLID, RGB(128, 128, 128), 0}, true);
    static Brush &dkgray = *new Brush(LOGBRUSH{BS_SOLID, RGB(64, 64, 64), 0}, true);
    static Brush &black = *new Brush(LOGBRUSH{BS_SOLID, RGB(0, 0, 0), 0}, true);
    static Brush &hollow = *new Brush(LOGBRUSH{BS_NULL, 0, 0}, true);
    static Pen &whitePen = *new Pen(LOGPEN{PS_SOLID, {1, 0}, RGB(255, 255, 255)}, true);
    static Pen &blackPen = *new Pen(LOGPEN{PS_SOLID, {1, 0}, RGB(0, 0, 0)}, true);
    static Pen &nullPen = *new Pen(LOGPEN{PS_NULL, {1, 0}, 0}, true);
    static Font &systemFont = *new Font(SystemLogFont(), true);
    switch (index) {
    case WHITE_BRUSH:
        return &white;
    case LTGRAY_BRUSH:
        return &ltgray;
    case GRAY_BRUSH:
        return &gray;
    case DKGRAY_BRUSH:
        return &dkgray;
    case BLACK_BRUSH:
        return &black;
    case NULL_BRUSH:
        return &hollow;
    case WHITE_PEN:
        return &whitePen;
    case BLACK_PEN:
        return &blackPen;
    case NULL_PEN:
        return &nullPen;
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT:
        return &systemFont;
    default:
        return nullptr;
    }
}

HBRUSH GetStockBrush(int index) {
    HGDIOBJ object = GetStockObject(index);
    // The kind is checked before the cast, so the index of a pen or font gives nullptr and not a
    // brush that isn't one.
    return object && object->kind == Kind::Brush ? static_cast<HBRUSH>(object) : nullptr;
}

HPEN GetStockPen(int index) {
    HGDIOBJ object = GetStockObject(index);
    return object && object->kind == Kind::Pen ? static_cast<HPEN>(object) : nullptr;
}

COLORREF GetSysColor(int index) {
    // An index outside the table gives 0, which is black.
    return index >= 0 && std::size_t(index) < SysColors.size() ? SysColors[std::size_t(index)] : 0;
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return platform::DeviceScreen::Size().cx;
    case SM_CYSCREEN:
        return platform::DeviceScreen::Size().cy;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    // Metrics that are not listed read as 0.
    default:
        return 0;
    }
}

HBRUSH GetSysColorBrush(int index) {
    static std::mutex lock;
    // One brush for each index, made when first asked for and kept, so callers may hold the
    // pointer. The stock flag keeps DeleteObject() from destroying a brush that the map owns.
    static std::map<int, std::unique_ptr<Brush>> brushes;
    std::lock_guard guard(lock);
    auto &b = brushes[index];
    if (!b)
        b = std::make_unique<Brush>(LOGBRUSH{BS_SOLID, GetSysColor(index), 0}, true);
    return b.get();
}

BOOL DeleteObject(HGDIOBJ object) {
    if (!object)
        return FALSE;
    // A stock object is left as it is, yet the call reports success, so callers can delete
    // whatever handle they have.
    if (!object->stock)
        delete object;
    return TRUE;
}

// Returns a new icon that the caller owns and gives back with DestroyIcon(), or nullptr for an
// unknown id.
HICON LoadIcon(UINT id, int cx, int cy) {
    ImageStore &store = Images();
    std::lock_guard guard(store.lock);
    auto it = store.icons.find(id);
    if (it == store.icons.end())
        return nullptr;
    QImage img = it->second;
    // Scaled only when both sizes are given; the proportions are not kept. The fast transformation
    // picks existing pixels without blending, so transparent edges stay sharp.
    if (cx > 0 && cy > 0 && img.size() != QSize(cx, cy))
        img = img.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return new Icon(std::move(img));
}

BOOL DestroyIcon(HICON icon) {
    delete icon;
    return icon ? TRUE : FALSE;
}

SIZE GetIconSize(HICON icon) {
    return icon ? SIZE{icon->image.width(), icon->image.height()} : SIZE{0, 0};
}

// CGdiObject and its kinds.

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject)
        return FALSE;
    ::DeleteObject(m_hObject);
    // Cleared so that a second call, or a later Attach(), does not delete the object again.
    m_hObject = nullptr;
    return TRUE;
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
    // Whatever was held is deleted first, so the object passed in must not be the one already
    // held. Passing null just empties the wrapper and returns FALSE.
    DeleteObject();
    m_hObject = object;
    return object ? TRUE : FALSE;
}

// The caller takes over the object and has to delete it; the wrapper forgets it.
HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::CreateStockObject(int index) {
    // Attached like an owned object; its stock flag makes the later deletion harmless.
    return Attach(::GetStockObject(index));
}

BOOL CPen::CreatePen(int style, int width, COLORREF colour) {
    return Attach(new Pen(LOGPEN{UINT(style), {width, 0}, colour}));
}
BOOL CPen::CreatePenIndirect(const LOGPEN *log) {
    return log ? Attach(new Pen(*log)) : FALSE;
}
int CPen::GetLogPen(LOGPEN *log) const {
    // The cast does not check the kind, and Attach() takes any HGDIOBJ, so only a pen may be
    // attached to a CPen. The same holds for the other wrappers and their kinds.
    auto *p = static_cast<Pen *>(m_hObject);
    if (!p || !log)
        return 0;
    *log = p->log;
    // The size of the structure tells success, 0 that there was no object or nowhere to write.
    return int(sizeof(LOGPEN));
}
CPen::operator HPEN() const {
    return static_cast<HPEN>(m_hObject);
}

BOOL CBrush::CreateSolidBrush(COLORREF colour) {
    return Attach(new Brush(LOGBRUSH{BS_SOLID, colour, 0}));
}
BOOL CBrush::CreateHatchBrush(int hatch, COLORREF colour) {
    return Attach(new Brush(LOGBRUSH{BS_HATCHED, colour, hatch}));
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH *log) {
    return log ? Attach(new Brush(*log)) : FALSE;
}
int CBrush::GetLogBrush(LOGBRUSH *log) const {
    auto *b = static_cast<Brush *>(m_hObject);
    if (!b || !log)
        return 0;
    *log = b->log;
    return int(sizeof(LOGBRUSH));
}
CBrush::operator HBRUSH() const {
    return static_cast<HBRUSH>(m_hObject);
}

BOOL CFont::CreateFontIndirect(const LOGFONT *log) {
    return log ? Attach(new Font(*log)) : FALSE;
}
BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName) {
    LOGFONT lf{height,    width,   escapement,   orientation,   weight,  italic,         underline,
               strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily, {}};
    // The name starts out all zeros and at most LF_FACESIZE - 1 characters are copied, so a longer
    // name is cut and still ends in a zero. A null name leaves it empty, which ToQFont() turns
    // into the CJK family.
    if (faceName)
        std::wcsncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}
BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName) {
    constexpr int PixelsPerInch = 96;
    LOGFONT lf = SystemLogFont();
    // The point size is in tenths of a point, 720 to the inch, and 360 rounds to the nearest
    // pixel: 100 (10 points) gives (9600 + 360) / 720 = 13, stored as -13, a character height.
    lf.lfHeight = -(pointSize * PixelsPerInch + 360) / 720;
    if (faceName)
        std::wcsncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}
int CFont::GetLogFont(LOGFONT *log) const {
    auto *f = static_cast<Font *>(m_hObject);
    if (!f || !log)
        return 0;
    *log = f->log;
    return int(sizeof(LOGFONT));
}
CFont::operator HFONT() const {
    return static_cast<HFONT>(m_hObject);
}

// Makes a 32-bit image whatever the depth of the source. Without bits it is plain white and the
// depth is not looked at; with bits, the depth must be 1, 24 or 32. Rows are read from the top
// down.
BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void *bits) {
    if (width <= 0 || height <= 0 || planes != 1)
        return FALSE;
    QImage img(width, height, SurfaceFormat);
    img.fill(Qt::white);
    if (bits) {
        const auto *data = static_cast<const BYTE *>(bits);
        if (bitsPerPixel == 1) {
            // Rows are padded to two bytes here, not four as in DibToImage(): 20 pixels take (20 +
            // 15) / 16 = 2 words, so 4 bytes.
            const int stride = ((width + 15) / 16) * 2;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted by 7 - 2
                    // = 5. A set bit is white, a clear one black.
                    const bool set = (data[y * stride + x / 8] >> (7 - x % 8)) & 1;
                    img.setPixel(x, y, set ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
                }
        } else if (bitsPerPixel == 24 || bitsPerPixel == 32) {
            const int bytes = int(bitsPerPixel / 8);
            // The same padding for whole bytes: 5 pixels of 3 bytes are 15, rounded up to 16.
            const int stride = ((width * bytes + 1) / 2) * 2;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const BYTE *p = data + y * stride + x * bytes;
                    img.setPixel(x, y, qRgb(p[2], p[1], p[0]));
                }
        } else {
            // Refused before Attach(), so the bitmap held until now is kept.
            return FALSE;
        }
    }
    return Attach(new Bitmap(std::move(img)));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC *, int width, int height) {
    // The device context plays no part: the bitmap has 32 bits a pixel and starts out white.
    return CreateBitmap(width, height, 1, 32, nullptr);
}

BOOL CBitmap::CreateFromDib(const BITMAPINFO *info, const void *bits) {
    QImage img = DibToImage(info, bits);
    // When the conversion fails, the bitmap held before stays in place.
    return img.isNull() ? FALSE : Attach(new Bitmap(std::move(img)));
}

BOOL CBitmap::LoadBitmap(UINT id) {
    ImageStore &store = Images();
    std::lock_guard guard(store.lock);
    const QImage *image = FindBitmap(store, id);
    if (!image)
        return FALSE;
    // Qt's images are copied when written to, so drawing on the loaded bitmap does not alter the
    // stored picture.
    return Attach(new Bitmap(image->convertToFormat(SurfaceFormat)));
}

QImage platform::gdi::ResourceBitmap(UINT id) {
    ImageStore &store = Images();
    std::lock_guard guard(store.lock);
    const QImage *image = FindBitmap(store, id);
    // The copy is taken under the lock and stays good when the id is registered again. An unknown
    // id gives a null image.
    return image ? *image : QImage();
}

// Reports one plane of 32 bits whatever depth the bitmap was made from, and a null pointer for the
// bits: callers get the measures, not the pixels.
int CBitmap::GetBitmap(BITMAP *bm) const {
    auto *b = static_cast<Bitmap *>(m_hObject);
    if (!b || !bm)
        return 0;
    *bm = BITMAP{0, b->image->width(), b->image->height(), LONG(b->image->bytesPerLine()), 1, 32, nullptr};
    return int(sizeof(BITMAP));
}

CSize CBitmap::GetSize() const {
    auto *b = static_cast<Bitmap *>(m_hObject);
    return b ? CSize(b->image->width(), b->image->height()) : CSize();
}

CBitmap::operator HBITMAP() const {
    return static_cast<HBITMAP>(m_hObject);
}

namespace platform {

bool ResourceImages::RegisterBitmapFile(UINT id, const CString &path) {
    // The file is read before the lock is taken, so others do not wait for it; if it can't be
    // read, an earlier picture under the id remains.
    QImage img(QString::fromWCharArray(path.GetString()));
    if (img.isNull())
        return false;
    ImageStore &store = Images();
    std::lock_guard guard(store.lock);
    store.bitmaps[id] = img;
    return true;
}

bool ResourceImages::RegisterIconFile(UINT id, const CString &path) {
    QImage img(QString::fromWCharArray(path.GetString()));
    if (img.isNull())
        return false;
    ImageStore &store = Images();
    std::lock_guard guard(store.lock);
    // This format has an alpha channel, which keeps the icon's transparent parts.
    store.icons[id] = img.convertToFormat(QImage::Format_ARGB32);
    return true;
}

void ResourceImages::RegisterBitmapPixels(UINT id, int width, int height,
                                          const std::vector<COLORREF> &pixels) {
    ImageStore &store = Images();
    std::lock_guard guard(store.lock);
    // -1 means no transparent colour, so every pixel is opaque.
    store.bitmaps[id] = PixelsToImage(width, height, pixels, -1);
}

void ResourceImages::RegisterBitmapImage(UINT id, const QImage &image) {
    ImageStore &store = Images();
    std::lock_guard guard(store.lock);
    store.bitmaps[id] = image.convertToFormat(SurfaceFormat);
}

// Pixels equal to transparent become see-through; a negative value leaves the icon opaque.
void ResourceImages::RegisterIconPixels(UINT id, int width, int height, const std::vector<COLORREF> &pixels,
                                        long long transparent) {
    ImageStore &store = Images();
    std::lock_guard guard(store.lock);
    store.icons[id] = PixelsToImage(width, height, pixels, transparent);
}

void ResourceImages::RegisterDrawnBitmap(UINT id, int width, int height,
                                         const std::function<void(CDC &)> &draw) {
    ImageStore &store = Images();
    std::lock_guard guard(store.lock);
    // A finished picture under the id must go, since FindBitmap() looks there first and would
    // never reach the new drawing function.
    store.bitmaps.erase(id);
    // The function is copied and runs at the first look-up, so whatever it refers to must still
    // exist then.
    store.drawn[id] = DrawnBitmap{width, height, draw};
}

bool ResourceImages::HasBitmap(UINT id) {
    ImageStore &store = Images();
    std::lock_guard guard(store.lock);
    // A picture waiting to be drawn counts as present, and asking does not draw it.
    return store.bitmaps.count(id) != 0 || store.drawn.count(id) != 0;
}

bool ResourceImages::HasIcon(UINT id) {
    ImageStore &store = Images();
    std::lock_guard guard(store.lock);
    return store.icons.count(id) != 0;
}

// Drops finished pictures and those not yet drawn. Bitmaps and icons already loaded have images of
// their own and are not affected.
void ResourceImages::Clear() {
    ImageStore &store = Images();
    std::lock_guard guard(store.lock);
    store.bitmaps.clear();
    store.icons.clear();
    store.drawn.clear();
}

} // namespace platform
