#include "platform/ui/CDC.h"

#include "platform/ui/CBitmap.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CPen.h"
#include "platform/ui/DrawRecorder.h"
#include "platform/ui/QtGdi.h"
#include "platform/ui/TextPixels.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

using namespace platform::gdi;

namespace {

constexpr int SimpleRegion = 2;
constexpr int NullRegion = 1;
constexpr int HatchPeriod = 8;
// The bytes the processor fetches from memory at a time.
constexpr std::size_t kCacheLine = 64;

// Dash and dot patterns of 1-pixel pens: lengths of the drawn and skipped runs.
struct PenPattern {
    int on;
    int off;
};
constexpr PenPattern DashPattern{6, 2};
constexpr PenPattern DotPattern{1, 1};

QRgb ToRgb(COLORREF c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The binary raster operation of a pen or brush colour with the surface pixel.
QRgb ApplyRop2(int rop, QRgb dst, QRgb pen) {
    const QRgb d = dst & 0xFFFFFFu;
    const QRgb p = pen & 0xFFFFFFu;
    QRgb r = p;
    switch (rop) {
    case R2_BLACK:
        r = 0;
        break;
    case R2_NOTMERGEPEN:
        r = ~(p | d);
        break;
    case R2_MASKNOTPEN:
        r = ~p & d;
        break;
    case R2_NOTCOPYPEN:
        r = ~p;
        break;
    case R2_MASKPENNOT:
        r = p & ~d;
        break;
    case R2_NOT:
        r = ~d;
        break;
    case R2_XORPEN:
        r = p ^ d;
        break;
    case R2_NOTMASKPEN:
        r = ~(p & d);
        break;
    case R2_MASKPEN:
        r = p & d;
        break;
    case R2_NOTXORPEN:
        r = ~(p ^ d);
        break;
    case R2_NOP:
        r = d;
        break;
    case R2_MERGENOTPEN:
        r = ~p | d;
        break;
    case R2_MERGEPENNOT:
        r = p | ~d;
        break;
    case R2_MERGEPEN:
        r = p | d;
        break;
    case R2_WHITE:
        r = 0xFFFFFFu;
        break;
    default:
        break;
    }
    return 0xFF000000u | (r & 0xFFFFFFu);
}

// The ternary raster operations of block transfers, from source, destination and pattern.
std::optional<QRgb> ApplyRop3(DWORD rop, QRgb src, QRgb dst, QRgb pat) {
    QRgb r;
    switch (rop) {
    case SRCCOPY:
        r = src;
        break;
    case SRCPAINT:
        r = src | dst;
        break;
    case SRCAND:
        r = src & dst;
        break;
    case SRCINVERT:
        r = src ^ dst;
        break;
    case NOTSRCCOPY:
        r = ~src;
        break;
    case DSTINVERT:
        r = ~dst;
        break;
    case PATCOPY:
        r = pat;
        break;
    case PATINVERT:
        r = pat ^ dst;
        break;
    case BLACKNESS:
        r = 0;
        break;
    case WHITENESS:
        r = 0xFFFFFFu;
        break;
    default:
        return std::nullopt;
    }
    return 0xFF000000u | (r & 0xFFFFFFu);
}

bool RopUsesSource(DWORD rop) {
    return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT || rop == NOTSRCCOPY;
}

bool InHatch(int hatch, int x, int y) {
    const int mx = ((x % HatchPeriod) + HatchPeriod) % HatchPeriod;
    const int my = ((y % HatchPeriod) + HatchPeriod) % HatchPeriod;
    const bool horizontal = my == HatchPeriod / 2;
    const bool vertical = mx == HatchPeriod / 2;
    const bool forward = mx == my;
    const bool backward = mx + my == HatchPeriod - 1;
    switch (hatch) {
    case HS_HORIZONTAL:
        return horizontal;
    case HS_VERTICAL:
        return vertical;
    case HS_FDIAGONAL:
        return forward;
    case HS_BDIAGONAL:
        return backward;
    case HS_CROSS:
        return horizontal || vertical;
    case HS_DIAGCROSS:
        return forward || backward;
    default:
        return false;
    }
}

CString Hex(COLORREF c) {
    return FormatString(L"#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
}

CString Quoted(const CString &text) {
    return L"\"" + text + L"\"";
}

// A call with a list of points, as the recorder writes it: Name(x1,y1,x2,y2,...).
CString PointsCall(const wchar_t *opening, const POINT *points, int count) {
    CString call = opening;
    for (int i = 0; i < count; ++i)
        call.AppendFormat(i ? L",%d,%d" : L"%d,%d", int(points[i].x), int(points[i].y));
    return call + L")";
}

// The integer line walk from a to b that leaves out b: each step moves one pixel along the major axis and
// one along the minor axis whenever the error term says so. The position after any number of steps comes
// in closed form, so a long line can be entered and left where it crosses a rectangle without walking the
// pixels outside it.
class LineWalk {
public:
    struct Position {
        std::int64_t x;
        std::int64_t y;
        std::int64_t err;
    };
    LineWalk(QPoint a, QPoint b)
        : m_x0(a.x()), m_y0(a.y()), m_dx(std::abs(std::int64_t(b.x()) - a.x())),
          m_dy(-std::abs(std::int64_t(b.y()) - a.y())), m_sx(a.x() < b.x() ? 1 : -1),
          m_sy(a.y() < b.y() ? 1 : -1) {}
    // The number of pixels the walk draws.
    std::int64_t Steps() const { return std::max(m_dx, -m_dy); }
    // The pixel and error term after n steps.
    Position At(std::int64_t n) const {
        const std::int64_t major = std::max(m_dx, -m_dy);
        if (major == 0 || n == 0)
            return {m_x0, m_y0, m_dx + m_dy};
        if (m_dx >= -m_dy) {
            // x moves every step; y has moved k times after n steps.
            const std::int64_t k = MinorSteps(n, m_dx, -m_dy);
            return {m_x0 + m_sx * n, m_y0 + m_sy * k, Err(n, k)};
        }
        const std::int64_t k = MinorSteps(n, -m_dy, m_dx);
        return {m_x0 + m_sx * k, m_y0 + m_sy * n, Err(k, n)};
    }
    void Step(Position &p) const {
        const std::int64_t e2 = 2 * p.err;
        if (e2 >= m_dy) {
            p.err += m_dy;
            p.x += m_sx;
        }
        if (e2 <= m_dx) {
            p.err += m_dx;
            p.y += m_sy;
        }
    }
    // The first step whose pixel lies inside r, or Steps() when none does.
    std::int64_t FirstInside(const QRect &r) const {
        if (r.isEmpty())
            return Steps();
        // Both coordinates move monotonously, so "not yet reached the rectangle" is true for a leading run
        // of steps on each axis; the first step inside is past all of them.
        return std::max(
            FirstWhere([&](const Position &p) { return m_sx > 0 ? p.x >= r.left() : p.x <= r.right(); }),
            FirstWhere([&](const Position &p) { return m_sy > 0 ? p.y >= r.top() : p.y <= r.bottom(); }));
    }
    // One past the last step whose pixel lies inside r (meaningful when FirstInside found one).
    std::int64_t EndInside(const QRect &r) const {
        if (r.isEmpty())
            return 0;
        return std::min(
            FirstWhere([&](const Position &p) { return m_sx > 0 ? p.x > r.right() : p.x < r.left(); }),
            FirstWhere([&](const Position &p) { return m_sy > 0 ? p.y > r.bottom() : p.y < r.top(); }));
    }

private:
    // Minor-axis moves within the first n steps of a walk with major extent a and minor extent b (a >= b).
    // The products pass 64 bits for lines across the whole coordinate range; the results fit.
    __extension__ typedef __int128 Wide;
    static std::int64_t MinorSteps(std::int64_t n, std::int64_t a, std::int64_t b) {
        return std::int64_t((2 * Wide(b) * n + a) / (2 * Wide(a)));
    }
    // The error term after xSteps moves along x and ySteps along y.
    std::int64_t Err(std::int64_t xSteps, std::int64_t ySteps) const {
        return std::int64_t(Wide(m_dx) + m_dy + Wide(xSteps) * m_dy + Wide(ySteps) * m_dx);
    }
    // The first step n in [0, Steps()] at which a condition that stays true once true holds.
    template <typename Condition> std::int64_t FirstWhere(Condition holds) const {
        std::int64_t lo = 0, hi = Steps();
        while (lo < hi) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (holds(At(mid)))
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    }

    std::int64_t m_x0, m_y0, m_dx, m_dy;
    int m_sx, m_sy;
};

// Qt rasterises in fixed point and cannot take coordinates far beyond the surface: figures reaching more
// than this many pixels outside the drawable area are cut at that distance first. Closer figures reach Qt
// unchanged, so what is drawn of them stays exactly as before.
constexpr int kQtReach = 1 << 14;
// The tallest font (pixels) whose texts are drawn from cached character pixels.
constexpr int kCharacterPixelsMaxHeight = 256;

std::vector<QPoint> ClosedRing(const std::vector<QPoint> &pts) {
    std::vector<QPoint> ring(pts);
    ring.push_back(pts.front());
    return ring;
}

// A polygon cut to a rectangle (Sutherland and Hodgman). Inside the
// rectangle the cut polygon covers what the whole one covers, also with the odd-even rule.
QPolygonF QtPolygon(const QPolygon &poly, const QRect &r) {
    QList<QPointF> pts(poly.begin(), poly.end());
    const double edges[4] = {double(r.left()), double(r.right() + 1), double(r.top()),
                             double(r.bottom() + 1)};
    for (int side = 0; side < 4 && !pts.isEmpty(); ++side) {
        const bool vertical = side < 2;
        const double limit = edges[side];
        const auto inside = [&](const QPointF &p) {
            const double v = vertical ? p.x() : p.y();
            return side % 2 == 0 ? v >= limit : v <= limit;
        };
        QList<QPointF> out;
        for (qsizetype i = 0; i < pts.size(); ++i) {
            const QPointF a = pts[i], b = pts[(i + 1) % pts.size()];
            const bool ina = inside(a), inb = inside(b);
            if (ina)
                out.push_back(a);
            if (ina != inb) {
                const double t =
                    vertical ? (limit - a.x()) / (b.x() - a.x()) : (limit - a.y()) / (b.y() - a.y());
                out.push_back(a + (b - a) * t);
            }
        }
        pts = out;
    }
    return QPolygonF(pts);
}

// The parts of a polyline inside a rectangle (each segment cut by Liang and Barsky), as runs of joined
// segments.
std::vector<QPolygonF> QtPolylineRuns(const std::vector<QPoint> &pts, const QRect &r) {
    std::vector<QPolygonF> runs;
    const QRectF box(QPointF(r.left(), r.top()), QPointF(r.right() + 1, r.bottom() + 1));
    bool joined = false;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const QPointF a = pts[i], b = pts[i + 1];
        double t0 = 0, t1 = 1;
        const double d[2] = {b.x() - a.x(), b.y() - a.y()};
        const double lo[2] = {box.left() - a.x(), box.top() - a.y()};
        const double hi[2] = {box.right() - a.x(), box.bottom() - a.y()};
        bool visible = true;
        for (int axis = 0; axis < 2 && visible; ++axis) {
            if (d[axis] == 0) {
                visible = lo[axis] <= 0 && hi[axis] >= 0;
                continue;
            }
            double ta = lo[axis] / d[axis], tb = hi[axis] / d[axis];
            if (ta > tb)
                std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            visible = t0 <= t1;
        }
        if (!visible) {
            joined = false;
            continue;
        }
        const QPointF from = a + (b - a) * t0, to = a + (b - a) * t1;
        if (!joined || t0 > 0)
            runs.push_back(QPolygonF{from});
        runs.back().push_back(to);
        joined = t1 >= 1;
    }
    return runs;
}

// A set of surface pixels, kept as a mask over a bounding rectangle.
class PixelSet {
public:
    explicit PixelSet(QRect bounds)
        : m_bounds(bounds), m_mask(bounds.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32) {
        m_mask.fill(0u);
    }
    QRect Bounds() const { return m_bounds; }
    QImage &Mask() { return m_mask; }
    bool Has(int x, int y) const {
        return m_bounds.contains(x, y) && qAlpha(m_mask.pixel(x - m_bounds.left(), y - m_bounds.top())) != 0;
    }
    // The mask's row of surface row y, indexed by x - Bounds().left(); y must be within the bounds.
    const QRgb *Row(int y) const {
        return reinterpret_cast<const QRgb *>(m_mask.constScanLine(y - m_bounds.top()));
    }
    // The mask's rows for a loop over many of them: the mask's bits are found once.
    class Rows {
    public:
        explicit Rows(const PixelSet &set)
            : m_bits(set.m_mask.constBits()), m_stride(set.m_mask.bytesPerLine()), m_top(set.m_bounds.top()) {
        }
        const QRgb *operator()(int y) const {
            return reinterpret_cast<const QRgb *>(m_bits + qsizetype(y - m_top) * m_stride);
        }

    private:
        const uchar *m_bits;
        qsizetype m_stride;
        int m_top;
    };
    void Add(int x, int y) {
        if (m_bounds.contains(x, y))
            m_mask.setPixel(x - m_bounds.left(), y - m_bounds.top(), 0xFFFFFFFFu);
    }
    // Every pixel on the edge of the bounds.
    void AddBorder() {
        const int w = m_bounds.width(), h = m_bounds.height();
        if (w <= 0 || h <= 0)
            return;
        for (int y = 0; y < h; ++y) {
            auto *row = reinterpret_cast<QRgb *>(m_mask.scanLine(y));
            if (y == 0 || y == h - 1) {
                std::fill(row, row + w, 0xFFFFFFFFu);
            } else {
                row[0] = 0xFFFFFFFFu;
                row[w - 1] = 0xFFFFFFFFu;
            }
        }
    }
    // A painter whose coordinates are surface pixels, drawing opaque white without anti-aliasing.
    void Paint(const std::function<void(QPainter &)> &draw) {
        QPainter p(&m_mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(-m_bounds.left(), -m_bounds.top());
        draw(p);
    }

private:
    QRect m_bounds;
    QImage m_mask;
};

// Whether two rectangles share a pixel, and whether one holds the other whole (QRect's own tests, inline:
// they are asked for every small figure).
bool Meets(const QRect &a, const QRect &b) {
    return !a.isEmpty() && !b.isEmpty() && a.left() <= b.right() && b.left() <= a.right() &&
           a.top() <= b.bottom() && b.top() <= a.bottom();
}
bool Holds(const QRect &outer, const QRect &inner) {
    return !outer.isEmpty() && !inner.isEmpty() && outer.left() <= inner.left() &&
           inner.right() <= outer.right() && outer.top() <= inner.top() && inner.bottom() <= outer.bottom();
}

// The pixels of an ellipse of a size in surface pixels drawn with a pen of a width, as runs over the
// ellipse's rectangle widened by the pen width on every side: its outline, its inside within the outline,
// and its whole inside (what a null pen leaves to the brush). An ellipse covers the same pixels wherever
// it is, so each size is drawn by Qt once and then reused.
struct EllipseSpans {
    std::vector<Span> outline;
    std::vector<Span> inside;
    std::vector<Span> fill;
    // The same pixels as offsets from the rectangle's top-left pixel on a surface whose rows are a given
    // number of pixels apart, for drawing an ellipse that lies wholly on the surface in one loop over its
    // pixels. Made when first asked for a surface of that row length.
    struct Offsets {
        qsizetype rowPixels = -1;
        std::vector<qsizetype> outline;
        std::vector<qsizetype> inside;
        std::vector<qsizetype> fill;
    };
    mutable Offsets offsets;
    const Offsets &OffsetsFor(qsizetype rowPixels) const {
        if (offsets.rowPixels != rowPixels) {
            const auto of = [&](const std::vector<Span> &spans) {
                std::vector<qsizetype> out;
                for (const Span &sp : spans)
                    for (int x = sp.x0; x < sp.x1; ++x)
                        out.push_back(qsizetype(sp.y) * rowPixels + x);
                return out;
            };
            offsets = Offsets{rowPixels, of(outline), of(inside), of(fill)};
        }
        return offsets;
    }
};

const EllipseSpans &EllipseSpansFor(QSize size, int penWidth) {
    // Enough for the sizes a map's symbols use; the cache starts again when full.
    constexpr std::size_t MaxCachedSizes = 512;
    using Key = std::tuple<int, int, int>;
    thread_local std::map<Key, EllipseSpans> cache;
    // A symbol draws the same few sizes over and over: the last ones are answered without a search.
    struct Recent {
        Key key{-1, -1, -1};
        const EllipseSpans *spans = nullptr;
    };
    constexpr int kRecent = 4;
    thread_local Recent recent[kRecent];
    thread_local int next = 0;
    const Key key = std::make_tuple(size.width(), size.height(), penWidth);
    for (const Recent &r : recent)
        if (r.key == key)
            return *r.spans;
    const auto remember = [&](const EllipseSpans &spans) -> const EllipseSpans & {
        recent[next] = Recent{key, &spans};
        next = (next + 1) % kRecent;
        return spans;
    };
    if (const auto found = cache.find(key); found != cache.end())
        return remember(found->second);
    if (cache.size() >= MaxCachedSizes) {
        cache.clear();
        std::fill(std::begin(recent), std::end(recent), Recent{});
    }
    // Qt's ellipse in a rectangle of size w-1 x h-1 covers exactly the w x h pixels of the handheld's.
    const QRect r(QPoint(0, 0), size);
    const QRect qtRect(r.topLeft(), r.size() - QSize(1, 1));
    const QRect bounds = r.adjusted(-penWidth, -penWidth, penWidth, penWidth);
    PixelSet fill(bounds);
    fill.Paint([&](QPainter &p) {
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(qtRect);
    });
    PixelSet outline(bounds);
    outline.Paint([&](QPainter &p) {
        p.setPen(QPen(Qt::white, penWidth));
        p.drawEllipse(qtRect);
    });
    return remember(cache[key] =
                        EllipseSpans{SpansOf(outline.Mask(), nullptr), SpansOf(fill.Mask(), &outline.Mask()),
                                     SpansOf(fill.Mask(), nullptr), EllipseSpans::Offsets{}});
}

// A number for each font the program draws text with (the same for equal fonts), for the keys of texts.
int NumberOfFont(const LOGFONT &font) {
    thread_local std::map<std::string, int> numbers;
    const std::string bytes(reinterpret_cast<const char *>(&font), sizeof font);
    return numbers.emplace(bytes, int(numbers.size())).first->second;
}

// The key of a text: the font, what the caller adds (format, box), the text's characters. Made in one
// buffer that keeps its room, so looking a text up allocates nothing.
const std::string &TextKey(char kind, int font, std::initializer_list<int> numbers, const void *chars,
                           std::size_t bytes) {
    thread_local std::string key;
    key.assign(1, kind);
    key.append(reinterpret_cast<const char *>(&font), sizeof font);
    for (int n : numbers)
        key.append(reinterpret_cast<const char *>(&n), sizeof n);
    key.append(static_cast<const char *>(chars), bytes);
    return key;
}

// The spans of the text under key; build makes them the first time.
template <typename Build> const TextSpans &CachedTextSpans(const std::string &key, Build &&build) {
    // The texts drawn lately: a screen's texts and the rows of its lists, with room to spare. Labels are
    // drawn from their characters' pixels and need no place here; a text that changes with every position
    // (a coordinate, a time) is drawn once or twice, and the texts not drawn lately make room for it, so
    // what the program holds stays the same however long it runs.
    constexpr std::size_t MaxCachedTexts = 1024;
    thread_local RecentCache<std::string, TextSpans> cache(MaxCachedTexts);
    if (const TextSpans *found = cache.Find(key))
        return *found;
    std::string stored = key;
    TextSpans spans = build();
    return cache.Add(std::move(stored), std::move(spans));
}

// One object per stock index. All stock objects are made before a cache, so that they are destroyed after
// the objects in it that refer to them (at the program's exit).
template <typename T> T &CachedStock(int index) {
    GetStockObject(WHITE_BRUSH);
    static std::map<int, T> cache;
    T &object = cache[index];
    if (!object.GetSafeHandle())
        object.CreateStockObject(index);
    return object;
}
CPen &StockPen(int index) {
    return CachedStock<CPen>(index);
}
CBrush &StockBrush(int index) {
    return CachedStock<CBrush>(index);
}
CFont &StockFont(int index) {
    return CachedStock<CFont>(index);
}
CBitmap &StockBitmap() {
    static CBitmap bitmap;
    return bitmap;
}

} // namespace

struct CDC::State {
    std::shared_ptr<QImage> surface;
    platform::DrawRecorder *recorder = nullptr;
    LOGPEN pen{PS_SOLID, {1, 0}, RGB(0, 0, 0)};
    LOGBRUSH brush{BS_SOLID, RGB(255, 255, 255), 0};
    LOGFONT font = SystemLogFont();
    CPen *penObject = &StockPen(BLACK_PEN);
    CBrush *brushObject = &StockBrush(WHITE_BRUSH);
    CFont *fontObject = &StockFont(SYSTEM_FONT);
    CBitmap *bitmapObject = &StockBitmap();
    int rop2 = R2_COPYPEN;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    QPoint position;
    QPoint origin;
    std::optional<QRect> clip;
    QRect drawable;
    // The surface's writable pixels as last asked of Qt (see Rows).
    uchar *rowBits = nullptr;
    qsizetype rowStride = 0;
    int patternStep = 0;
    mutable LOGFONT qtFontSource{};
    mutable int qtFontNumber = -1;
    mutable std::optional<QFont> qtFont;
    mutable std::optional<QFontMetrics> qtMetrics;

    // Writes a call to the recorder; the text is only made when a recorder is attached.
    template <typename MakeCall> void Record(MakeCall &&makeCall) {
        if (recorder)
            recorder->Add(makeCall());
    }
    QPoint ToSurface(int x, int y) const { return QPoint(x + origin.x(), y + origin.y()); }
    QRect ToSurface(int l, int t, int r, int b) const {
        return QRect(QPoint(l + origin.x(), t + origin.y()), QPoint(r - 1 + origin.x(), b - 1 + origin.y()));
    }
    // Where drawing may touch: the surface, cut by the clip rectangle. It is worked out again whenever the
    // surface or the clip changes (a surface is replaced, never resized).
    QRect Drawable() const { return drawable; }
    void SetSurface(std::shared_ptr<QImage> image) {
        surface = std::move(image);
        rowBits = nullptr;
        UpdateDrawable();
    }
    void SetClip(std::optional<QRect> r) {
        clip = r;
        UpdateDrawable();
    }
    void UpdateDrawable() {
        drawable = surface ? (clip ? surface->rect().intersected(*clip) : surface->rect()) : QRect();
    }
    void Plot(int x, int y, QRgb colour, int rop) { PlotWithin(Drawable(), x, y, colour, rop); }
    // Plot for a caller that worked out Drawable() once.
    void PlotWithin(const QRect &drawable, int x, int y, QRgb colour, int rop) {
        if (x < drawable.left() || x > drawable.right() || y < drawable.top() || y > drawable.bottom())
            return;
        QRgb *line = Rows()(y);
        line[x] = rop == R2_COPYPEN ? (0xFF000000u | colour) : ApplyRop2(rop, line[x], colour);
    }
    QRgb BrushPixel(int x, int y, bool &draw) const {
        draw = true;
        if (brush.lbStyle == BS_HATCHED && !InHatch(brush.lbHatch, x, y)) {
            draw = bkMode == OPAQUE;
            return ToRgb(bkColour);
        }
        return ToRgb(brush.lbColor);
    }
    // The surface's rows.
    class SurfaceRows {
    public:
        SurfaceRows(uchar *bits, qsizetype stride) : m_bits(bits), m_stride(stride) {}
        QRgb *operator()(int y) const { return reinterpret_cast<QRgb *>(m_bits + qsizetype(y) * m_stride); }
        uchar *Bits() const { return m_bits; }
        qsizetype Stride() const { return m_stride; }

    private:
        uchar *m_bits;
        qsizetype m_stride;
    };
    // The surface's rows, writable. Qt's QImage::bits makes a shared image the surface's own (detaches it)
    // and costs a call and a check on every figure, so its answer is kept for as long as the pixels are
    // still the surface's alone and still where they were; otherwise it is asked again.
    SurfaceRows Rows() {
        if (!rowBits || !surface->isDetached() || surface->constBits() != rowBits) {
            rowBits = surface->bits();
            rowStride = surface->bytesPerLine();
        }
        return SurfaceRows(rowBits, rowStride);
    }
    static void Put(QRgb &pixel, QRgb colour, int rop) {
        pixel = rop == R2_COPYPEN ? (0xFF000000u | colour) : ApplyRop2(rop, pixel, colour);
    }
    // Fills the pixels of a set with the brush, leaving out those of another set (the outline).
    void FillWithBrush(PixelSet &area, const PixelSet *outline, int rop) {
        if (brush.lbStyle == BS_NULL)
            return;
        const QRect b = area.Bounds().intersected(Drawable());
        if (b.isEmpty())
            return;
        const int left = area.Bounds().left();
        const QRect edge = outline ? outline->Bounds() : QRect();
        const PixelSet::Rows insideRows(area);
        const PixelSet::Rows edgeRows(outline ? *outline : area);
        const SurfaceRows surfaceRows = Rows();
        const bool hatched = brush.lbStyle == BS_HATCHED;
        const QRgb solid = ToRgb(brush.lbColor);
        for (int y = b.top(); y <= b.bottom(); ++y) {
            const QRgb *inside = insideRows(y);
            const QRgb *onEdge = outline && y >= edge.top() && y <= edge.bottom() ? edgeRows(y) : nullptr;
            QRgb *line = surfaceRows(y);
            for (int x = b.left(); x <= b.right(); ++x) {
                if (qAlpha(inside[x - left]) == 0)
                    continue;
                if (onEdge && x >= edge.left() && x <= edge.right() && qAlpha(onEdge[x - edge.left()]) != 0)
                    continue;
                if (!hatched) {
                    Put(line[x], solid, rop);
                    continue;
                }
                bool draw;
                const QRgb c = BrushPixel(x, y, draw);
                if (draw)
                    Put(line[x], c, rop);
            }
        }
    }
    // The outline of a closed curve (its pixels as runs placed with their top-left at origin) with a
    // dashed or dotted pen: the pixels taken in order of their angle about the centre, counter-clockwise
    // from the right, the pen's pattern walked along them from its start; a skipped pixel takes the
    // background colour when the background mode is opaque.
    template <typename Runs> void PatternedOutline(const Runs &spans, QPoint origin, QPointF centre) {
        struct Pixel {
            double angle;
            int x, y;
        };
        std::vector<Pixel> pixels;
        for (const auto &s : spans)
            for (int x = s.x0; x < s.x1; ++x) {
                const int px = origin.x() + x, py = origin.y() + s.y;
                pixels.push_back({std::atan2(centre.y() - py, px - centre.x()), px, py});
            }
        std::sort(pixels.begin(), pixels.end(), [](const Pixel &a, const Pixel &b) {
            return a.angle != b.angle ? a.angle < b.angle : (a.y != b.y ? a.y > b.y : a.x < b.x);
        });
        const PenPattern pat = pen.lopnStyle == PS_DASH ? DashPattern : DotPattern;
        const int period = pat.on + pat.off;
        const QRgb colour = ToRgb(pen.lopnColor), background = ToRgb(bkColour);
        const QRect d = Drawable();
        const SurfaceRows rows = Rows();
        int phase = 0;
        for (const Pixel &p : pixels) {
            const bool on = phase < pat.on;
            phase = (phase + 1) % period;
            if (!d.contains(p.x, p.y) || (!on && bkMode != OPAQUE))
                continue;
            Put(rows(p.y)[p.x], on ? colour : background, rop2);
        }
    }
    // Draws runs of pixels placed with their top-left at origin, each pixel in one colour, or with the
    // brush when withBrush is set. Runs that lie wholly in the drawable area (inside says so) are copied
    // without cutting.
    template <typename Runs>
    void PlotSpans(const SurfaceRows &rows, const Runs &spans, QPoint origin, bool inside, bool withBrush,
                   QRgb colour, int rop) {
        if (inside && !withBrush && rop == R2_COPYPEN) {
            const QRgb pixel = 0xFF000000u | colour;
            for (const auto &s : spans) {
                QRgb *line = rows(origin.y() + s.y) + origin.x();
                for (int x = s.x0; x < s.x1; ++x)
                    line[x] = pixel;
            }
            return;
        }
        const QRect d = Drawable();
        for (const auto &s : spans) {
            const int y = origin.y() + s.y;
            if (y < d.top() || y > d.bottom())
                continue;
            const int from = std::max(origin.x() + s.x0, d.left());
            const int to = std::min(origin.x() + s.x1 - 1, d.right());
            QRgb *line = rows(y);
            if (!withBrush && rop == R2_COPYPEN && from <= to) {
                std::fill(line + from, line + to + 1, 0xFF000000u | colour);
                continue;
            }
            for (int x = from; x <= to; ++x) {
                if (!withBrush) {
                    Put(line[x], colour, rop);
                    continue;
                }
                bool draw;
                const QRgb c = BrushPixel(x, y, draw);
                if (draw)
                    Put(line[x], c, rop);
            }
        }
    }
    void PlotSet(PixelSet &set, QRgb colour, int rop) {
        const QRect b = set.Bounds().intersected(Drawable());
        if (b.isEmpty())
            return;
        const int left = set.Bounds().left();
        const PixelSet::Rows maskRows(set);
        const SurfaceRows surfaceRows = Rows();
        for (int y = b.top(); y <= b.bottom(); ++y) {
            const QRgb *mask = maskRows(y);
            QRgb *line = surfaceRows(y);
            for (int x = b.left(); x <= b.right(); ++x)
                if (qAlpha(mask[x - left]) != 0)
                    Put(line[x], colour, rop);
        }
    }
    bool ThinPen() const { return pen.lopnWidth.x <= 1; }
    int PenWidth() const { return std::max<int>(1, pen.lopnWidth.x); }
    // The pixels of a 1-pixel line from a to b, b left out, following the pen's dash pattern; gaps take
    // the background colour when the background mode is opaque. Only the steps whose pixels can be seen
    // are walked: the walk starts at the first pixel inside the drawable area (or the pixel set) and stops
    // after the last, with the same pixels and pattern phase as a walk from end to end.
    void ThinLine(QPoint a, QPoint b, PixelSet *into) {
        if (!into && Visible(a, b)) {
            VisibleThinLine(a, b);
            return;
        }
        const QRect &drawable = this->drawable;
        const QRect visible = into ? into->Bounds() : drawable;
        const LineWalk walk(a, b);
        const std::int64_t steps = walk.Steps();
        const bool whole = visible.contains(a) && visible.contains(b);
        const std::int64_t first = whole ? 0 : walk.FirstInside(visible);
        const std::int64_t end = whole ? steps : std::max(first, walk.EndInside(visible));
        const bool patterned = pen.lopnStyle == PS_DASH || pen.lopnStyle == PS_DOT;
        const PenPattern pat = pen.lopnStyle == PS_DASH ? DashPattern : DotPattern;
        const QRgb colour = ToRgb(pen.lopnColor);
        const QRgb background = ToRgb(bkColour);
        if (patterned)
            patternStep = int((patternStep + first) % (pat.on + pat.off));
        // The surface's rows found once for the whole line (finding a row detaches a shared surface).
        const SurfaceRows rows =
            into || first >= end || drawable.isEmpty() ? SurfaceRows(nullptr, 0) : Rows();
        uchar *const bits = rows.Bits();
        const qsizetype stride = rows.Stride();
        auto plot = [&](int px, int py, QRgb c) {
            if (px < drawable.left() || px > drawable.right() || py < drawable.top() ||
                py > drawable.bottom())
                return;
            QRgb *line = reinterpret_cast<QRgb *>(bits + py * stride);
            line[px] = rop2 == R2_COPYPEN ? (0xFF000000u | c) : ApplyRop2(rop2, line[px], c);
        };
        LineWalk::Position at = walk.At(first);
        for (std::int64_t n = first; n < end; ++n) {
            bool on = true;
            if (patterned) {
                on = patternStep % (pat.on + pat.off) < pat.on;
                ++patternStep;
            }
            const int x = int(at.x), y = int(at.y);
            if (into)
                into->Add(x, y);
            else if (on)
                plot(x, y, colour);
            else if (bkMode == OPAQUE)
                plot(x, y, background);
            walk.Step(at);
        }
        if (patterned)
            patternStep = int((patternStep + (steps - end)) % (pat.on + pat.off));
    }
    // Whether a line lies wholly in the drawable area: a line between two drawable pixels stays within
    // their box.
    bool Visible(QPoint a, QPoint b) const {
        const QRect &d = drawable;
        return a.x() >= d.left() && a.x() <= d.right() && a.y() >= d.top() && a.y() <= d.bottom() &&
               b.x() >= d.left() && b.x() <= d.right() && b.y() >= d.top() && b.y() <= d.bottom();
    }
    // ThinLine for a line whose pixels all lie in the drawable area (both ends do): the same walk, stepping
    // a pointer over the surface.
    void VisibleThinLine(QPoint a, QPoint b) {
        const SurfaceRows rows = Rows();
        uchar *const bits = rows.Bits();
        const int stride = int(rows.Stride());
        const int dx = std::abs(b.x() - a.x()), dy = -std::abs(b.y() - a.y());
        const int stepX = a.x() < b.x() ? 1 : -1, stepY = a.y() < b.y() ? stride : -stride;
        const int steps = std::max(dx, -dy);
        int err = dx + dy;
        uchar *at = bits + qsizetype(a.y()) * stride + qsizetype(a.x()) * 4;
        // Whether a step goes across and whether it goes down is taken as a mask rather than a branch: on
        // the short lines of a map the two are not predictable.
        const int stepXBytes = stepX * 4;
        auto step = [&] {
            const int e2 = 2 * err;
            const int acrossMask = -int(e2 >= dy), downMask = -int(e2 <= dx);
            err += (dy & acrossMask) + (dx & downMask);
            at += qsizetype((stepXBytes & acrossMask) + (stepY & downMask));
        };
        const QRgb colour = ToRgb(pen.lopnColor);
        const bool patterned = pen.lopnStyle == PS_DASH || pen.lopnStyle == PS_DOT;
        if (!patterned && rop2 == R2_COPYPEN) {
            const QRgb pixel = 0xFF000000u | colour;
            for (int n = 0; n < steps; ++n) {
                *reinterpret_cast<QRgb *>(at) = pixel;
                step();
            }
            return;
        }
        const PenPattern pat = pen.lopnStyle == PS_DASH ? DashPattern : DotPattern;
        const int period = pat.on + pat.off;
        const QRgb background = ToRgb(bkColour);
        const bool opaque = bkMode == OPAQUE;
        int phase = patterned ? patternStep % period : 0;
        for (int n = 0; n < steps; ++n) {
            const bool on = !patterned || phase < pat.on;
            if (patterned && ++phase == period)
                phase = 0;
            QRgb &pixel = *reinterpret_cast<QRgb *>(at);
            if (on)
                Put(pixel, colour, rop2);
            else if (opaque)
                Put(pixel, background, rop2);
            step();
        }
        if (patterned)
            patternStep = phase;
    }
    // Where a figure drawn with a pen of width w can touch the drawable area.
    QRect Reach(int w) const { return Drawable().adjusted(-w, -w, w, w); }
    // A wide line or polyline, drawn through Qt into a pixel set over its visible part and then with the
    // raster operation.
    void WideLines(const QPoint *points, std::size_t count, bool closed) {
        const QPolygon poly(QList<QPoint>(points, points + count));
        const int w = PenWidth();
        const QRect bounds = poly.boundingRect().adjusted(-w, -w, w, w).intersected(Reach(w));
        if (bounds.isEmpty())
            return;
        PixelSet set(bounds);
        set.Paint([&](QPainter &p) {
            p.setPen(QPen(Qt::white, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            if (QtReach().contains(poly.boundingRect())) {
                if (closed)
                    p.drawPolygon(poly);
                else
                    p.drawPolyline(poly);
                return;
            }
            std::vector<QPoint> pts(points, points + count);
            if (closed)
                pts.push_back(pts.front());
            for (const QPolygonF &run : QtPolylineRuns(pts, QtReach()))
                p.drawPolyline(run);
        });
        PlotSet(set, ToRgb(pen.lopnColor), rop2);
    }
    // The rectangle beyond which figures are cut before Qt rasterises them (see QtPolylineRuns).
    QRect QtReach() const { return Drawable().adjusted(-kQtReach, -kQtReach, kQtReach, kQtReach); }
    void Lines(const QPoint *pts, std::size_t count, bool closed) {
        if (pen.lopnStyle == PS_NULL || count < 2)
            return;
        if (!ThinPen()) {
            WideLines(pts, count, closed);
            return;
        }
        patternStep = 0;
        const auto line = [&](QPoint a, QPoint b) {
            if (Visible(a, b))
                VisibleThinLine(a, b);
            else
                ThinLine(a, b, nullptr);
        };
        for (std::size_t i = 0; i + 1 < count; ++i)
            line(pts[i], pts[i + 1]);
        if (closed)
            line(pts[count - 1], pts[0]);
    }
    void Lines(const std::vector<QPoint> &pts, bool closed) { Lines(pts.data(), pts.size(), closed); }
    // A closed figure: its outline with the pen and its inside with the brush, each pixel drawn once.
    void Figure(PixelSet &fill, PixelSet *outline) {
        if (outline)
            PlotSet(*outline, ToRgb(pen.lopnColor), rop2);
        FillWithBrush(fill, outline, rop2);
    }
    // The Qt font of the selected font and its metrics, made again only when the selected font changes.
    const QFont &Font() const {
        if (!qtFont || std::memcmp(&qtFontSource, &font, sizeof font) != 0) {
            qtFontSource = font;
            qtFontNumber = NumberOfFont(font);
            qtFont = ToQFont(font);
            qtMetrics.emplace(*qtFont);
        }
        return *qtFont;
    }
    int FontNumber() const {
        Font();
        return qtFontNumber;
    }
    const QFontMetrics &Metrics() const {
        Font();
        return *qtMetrics;
    }
    // Fills a rectangle of the surface, cut by the drawable area, with one colour.
    void FillSolid(const QRect &r, COLORREF colour) {
        const QRect cut = r.intersected(Drawable());
        if (cut.isEmpty())
            return;
        const SurfaceRows rows = Rows();
        const QRgb pixel = 0xFF000000u | ToRgb(colour);
        for (int y = cut.top(); y <= cut.bottom(); ++y)
            std::fill(rows(y) + cut.left(), rows(y) + cut.right() + 1, pixel);
    }
    // Draws a text's spans with the text colour, their mask's top-left at origin.
    void PlotText(const TextSpans &text, QPoint origin) {
        const QRect extent(origin, text.extent);
        if (!Drawable().intersects(extent))
            return;
        const SurfaceRows rows = Rows();
        PlotSpans(rows, text.spans, origin, Drawable().contains(extent), false, ToRgb(textColour),
                  R2_COPYPEN);
    }
    // Draws the glyphs of a text laid out character by character with the text colour, the text's top-left
    // at topLeft: the surface's rows and the drawable area are found once for the whole text.
    void PlotGlyphs(const std::vector<PlacedGlyph> &glyphs, QPoint topLeft) {
        const QRect drawable = Drawable();
        const SurfaceRows rows = Rows();
        const QRgb colour = ToRgb(textColour);
        // The runs of all the text's characters are asked of memory before the first is drawn: when the
        // font's characters no longer fit in the processor's caches, each character's would otherwise be
        // waited for in turn.
        for (const PlacedGlyph &g : glyphs) {
            const auto *runs = reinterpret_cast<const char *>(g.pixels->spans.data());
            const std::size_t bytes = g.pixels->spans.size_bytes();
            for (std::size_t at = 0; at < bytes; at += kCacheLine)
                __builtin_prefetch(runs + at);
            if (bytes != 0)
                __builtin_prefetch(runs + bytes - 1);
        }
        for (const PlacedGlyph &g : glyphs) {
            const QRect extent(topLeft + QPoint(g.x, 0) + g.pixels->origin, g.pixels->extent);
            if (Meets(drawable, extent))
                PlotSpans(rows, g.pixels->spans, extent.topLeft(), Holds(drawable, extent), false, colour,
                          R2_COPYPEN);
        }
    }
    // What TextOut draws of a text: from its top-left, the baseline at the font's ascent.
    const TextSpans &TextOutSpans(const CString &text) const {
        return CachedTextSpans(
            TextKey('T', FontNumber(), {}, text.GetString(), std::size_t(text.GetLength()) * sizeof(wchar_t)),
            [&] {
                const QString s = QString::fromWCharArray(text.GetString(), text.GetLength());
                const QFontMetrics &fm = Metrics();
                const int margin = fm.height() / 2 + 2;
                const int advance = fm.horizontalAdvance(s);
                TextSpans spans = RasteriseText(
                    Font(), QRect(0, 0, advance, fm.height()).adjusted(-margin, -margin, margin, margin),
                    [&](QPainter &p) { p.drawText(QPoint(0, fm.ascent()), s); });
                spans.advance = advance;
                return spans;
            });
    }
    // What DrawText draws of a text in a box of a size with Qt's flags, relative to the box.
    const TextSpans &DrawTextSpans(const std::wstring_view text, int flags, QSize box) const {
        return CachedTextSpans(TextKey('D', FontNumber(), {flags, box.width(), box.height()}, text.data(),
                                       text.size() * sizeof(wchar_t)),
                               [&] {
                                   const QString s =
                                       QString::fromWCharArray(text.data(), qsizetype(text.size()));
                                   const QFontMetrics &fm = Metrics();
                                   const QRect r(QPoint(0, 0), box);
                                   const QRect used = fm.boundingRect(r, flags, s);
                                   const int margin = fm.height() / 2 + 2;
                                   TextSpans spans = RasteriseText(
                                       Font(), used.united(r).adjusted(-margin, -margin, margin, margin),
                                       [&](QPainter &p) { p.drawText(r, flags, s); });
                                   spans.used = used;
                                   return spans;
                               });
    }
    void PrepareText(QPainter &p) const {
        p.setFont(Font());
        p.setPen(ToQColor(textColour));
        if (clip)
            p.setClipRect(*clip);
    }
};

CDC::CDC() : m_state(std::make_unique<State>()) {}
CDC::~CDC() = default;

BOOL CDC::CreateCompatibleDC(CDC *) {
    m_state = std::make_unique<State>();
    return TRUE;
}

BOOL CDC::DeleteDC() {
    m_state = std::make_unique<State>();
    return TRUE;
}

void CDC::SetRecorder(platform::DrawRecorder *recorder) {
    m_state->recorder = recorder;
}
void CDC::AttachSurface(std::shared_ptr<QImage> surface) {
    m_state->SetSurface(std::move(surface));
}
bool CDC::HasSurface() const {
    return m_state->surface != nullptr;
}

CPen *CDC::SelectObject(CPen *pen) {
    // The pen's description read in place (as CPen::GetLogPen reads it): selecting is among the most
    // frequent calls of a map's drawing.
    const auto *object = pen ? static_cast<const Pen *>(pen->GetSafeHandle()) : nullptr;
    if (!object)
        return nullptr;
    const LOGPEN &log = object->log;
    CPen *old = m_state->penObject;
    m_state->pen = log;
    m_state->penObject = pen;
    m_state->Record([&] {
        return FormatString(L"SelectPen(%d,%d,%s)", int(log.lopnStyle), int(log.lopnWidth.x),
                            Hex(log.lopnColor));
    });
    return old;
}

CBrush *CDC::SelectObject(CBrush *brush) {
    LOGBRUSH log;
    if (!brush || !brush->GetLogBrush(&log))
        return nullptr;
    CBrush *old = m_state->brushObject;
    m_state->brush = log;
    m_state->brushObject = brush;
    m_state->Record([&] {
        return FormatString(L"SelectBrush(%u,%s,%d)", log.lbStyle, Hex(log.lbColor), int(log.lbHatch));
    });
    return old;
}

CFont *CDC::SelectObject(CFont *font) {
    LOGFONT log;
    if (!font || !font->GetLogFont(&log))
        return nullptr;
    CFont *old = m_state->fontObject;
    m_state->font = log;
    m_state->fontObject = font;
    m_state->Record([&] {
        return FormatString(L"SelectFont(%d,%d,%d,%s)", int(log.lfHeight), int(log.lfWeight),
                            int(log.lfEscapement), Quoted(log.lfFaceName));
    });
    return old;
}

CBitmap *CDC::SelectObject(CBitmap *bitmap) {
    if (!bitmap || !bitmap->GetSafeHandle())
        return nullptr;
    CBitmap *old = m_state->bitmapObject;
    m_state->SetSurface(static_cast<Bitmap *>(bitmap->GetSafeHandle())->image);
    m_state->bitmapObject = bitmap;
    const CSize size = bitmap->GetSize();
    m_state->Record([&] { return FormatString(L"SelectBitmap(%d,%d)", int(size.cx), int(size.cy)); });
    return old;
}

CGdiObject *CDC::SelectStockObject(int index) {
    HGDIOBJ stock = ::GetStockObject(index);
    if (!stock)
        return nullptr;
    switch (stock->kind) {
    case Kind::Pen:
        return SelectObject(&StockPen(index));
    case Kind::Brush:
        return SelectObject(&StockBrush(index));
    case Kind::Font:
        return SelectObject(&StockFont(index));
    default:
        return nullptr;
    }
}

int CDC::SetROP2(int mode) {
    const int old = m_state->rop2;
    m_state->rop2 = mode;
    m_state->Record([&] { return FormatString(L"SetROP2(%d)", mode); });
    return old;
}
int CDC::GetROP2() const {
    return m_state->rop2;
}

COLORREF CDC::SetTextColor(COLORREF colour) {
    const COLORREF old = m_state->textColour;
    m_state->textColour = colour;
    m_state->Record([&] { return FormatString(L"SetTextColor(%s)", Hex(colour)); });
    return old;
}
COLORREF CDC::GetTextColor() const {
    return m_state->textColour;
}

COLORREF CDC::SetBkColor(COLORREF colour) {
    const COLORREF old = m_state->bkColour;
    m_state->bkColour = colour;
    m_state->Record([&] { return FormatString(L"SetBkColor(%s)", Hex(colour)); });
    return old;
}
COLORREF CDC::GetBkColor() const {
    return m_state->bkColour;
}

int CDC::SetBkMode(int mode) {
    const int old = m_state->bkMode;
    m_state->bkMode = mode;
    m_state->Record([&] { return FormatString(L"SetBkMode(%d)", mode); });
    return old;
}
int CDC::GetBkMode() const {
    return m_state->bkMode;
}

UINT CDC::SetTextAlign(UINT flags) {
    const UINT old = m_state->textAlign;
    m_state->textAlign = flags;
    return old;
}
UINT CDC::GetTextAlign() const {
    return m_state->textAlign;
}
CFont *CDC::GetCurrentFont() const {
    return m_state->fontObject;
}
CBrush *CDC::GetCurrentBrush() const {
    return m_state->brushObject;
}

CPoint CDC::MoveTo(int x, int y) {
    const CPoint old = GetCurrentPosition();
    m_state->position = QPoint(x, y);
    m_state->Record([&] { return FormatString(L"MoveTo(%d,%d)", x, y); });
    return old;
}

CPoint CDC::GetCurrentPosition() const {
    return CPoint(m_state->position.x(), m_state->position.y());
}

BOOL CDC::LineTo(int x, int y) {
    m_state->Record([&] { return FormatString(L"LineTo(%d,%d)", x, y); });
    const QPoint from = m_state->ToSurface(m_state->position.x(), m_state->position.y());
    const QPoint ends[] = {from, m_state->ToSurface(x, y)};
    m_state->Lines(ends, 2, false);
    m_state->position = QPoint(x, y);
    return TRUE;
}

BOOL CDC::Polyline(const POINT *points, int count) {
    if (!points || count < 2)
        return FALSE;
    std::vector<QPoint> pts;
    pts.reserve(count);
    for (int i = 0; i < count; ++i)
        pts.push_back(m_state->ToSurface(points[i].x, points[i].y));
    m_state->Record([&] { return PointsCall(L"Polyline(", points, count); });
    m_state->Lines(pts, false);
    return TRUE;
}

BOOL CDC::Polygon(const POINT *points, int count) {
    if (!points || count < 2)
        return FALSE;
    std::vector<QPoint> pts;
    pts.reserve(count);
    for (int i = 0; i < count; ++i)
        pts.push_back(m_state->ToSurface(points[i].x, points[i].y));
    m_state->Record([&] { return PointsCall(L"Polygon(", points, count); });
    if (!m_state->surface)
        return TRUE;
    const QPolygon poly(QList<QPoint>(pts.begin(), pts.end()));
    const int w = m_state->PenWidth();
    // Only the part of the figure that can be seen is rasterised.
    const QRect bounds = poly.boundingRect().adjusted(-w, -w, w, w).intersected(m_state->Reach(w));
    if (bounds.isEmpty())
        return TRUE;
    PixelSet fill(bounds);
    fill.Paint([&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        if (m_state->QtReach().contains(poly.boundingRect()))
            p.drawPolygon(poly, Qt::OddEvenFill);
        else
            p.drawPolygon(QtPolygon(poly, m_state->QtReach()), Qt::OddEvenFill);
    });
    if (m_state->pen.lopnStyle == PS_NULL) {
        m_state->Figure(fill, nullptr);
        return TRUE;
    }
    // The outline is drawn as a closed polyline; the inside takes every other pixel of the fill.
    PixelSet outline(fill.Bounds());
    if (m_state->ThinPen()) {
        for (std::size_t i = 0; i < pts.size(); ++i)
            m_state->ThinLine(pts[i], pts[(i + 1) % pts.size()], &outline);
    } else {
        outline.Paint([&](QPainter &p) {
            p.setPen(QPen(Qt::white, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            if (m_state->QtReach().contains(poly.boundingRect()))
                p.drawPolygon(poly);
            else
                for (const QPolygonF &run : QtPolylineRuns(ClosedRing(pts), m_state->QtReach()))
                    p.drawPolyline(run);
        });
    }
    m_state->FillWithBrush(fill, &outline, m_state->rop2);
    m_state->Lines(pts, true);
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    m_state->Record([&] { return FormatString(L"Rectangle(%d,%d,%d,%d)", left, top, right, bottom); });
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    if (!m_state->surface || right == left || bottom == top)
        return TRUE;
    const QRect r = m_state->ToSurface(left, top, right, bottom);
    PixelSet fill(r);
    if (m_state->pen.lopnStyle == PS_NULL) {
        // Without a pen the filled area stops one pixel short of the right and bottom edges.
        fill.Paint([&](QPainter &p) { p.fillRect(r.adjusted(0, 0, -1, -1), Qt::white); });
        m_state->Figure(fill, nullptr);
        return TRUE;
    }
    fill.Paint([&](QPainter &p) { p.fillRect(r, Qt::white); });
    PixelSet outline(r);
    if (m_state->ThinPen()) {
        // A one-pixel pen frames the rectangle's border pixels (all of them when it is one pixel wide or
        // high). Set straight into the mask: Qt's painter would hand the frame's lines to its thread pool
        // and wait for that thread, which on a busy machine holds up the paint.
        outline.AddBorder();
        m_state->FillWithBrush(fill, &outline, m_state->rop2);
        // The frame is drawn with the pen's pattern, each pixel once.
        const QPoint corners[] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
        std::vector<QPoint> pts(std::begin(corners), std::end(corners));
        if (m_state->pen.lopnStyle == PS_SOLID || r.width() == 1 || r.height() == 1)
            m_state->PlotSet(outline, ToRgb(m_state->pen.lopnColor), m_state->rop2);
        else
            m_state->Lines(pts, true);
        return TRUE;
    }
    const int w = m_state->PenWidth();
    PixelSet wide(r.adjusted(-w, -w, w, w));
    wide.Paint([&](QPainter &p) {
        p.setPen(QPen(Qt::white, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRect(r.topLeft(), r.size() - QSize(1, 1)));
    });
    m_state->Figure(fill, &wide);
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    m_state->Record([&] { return FormatString(L"Ellipse(%d,%d,%d,%d)", left, top, right, bottom); });
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    if (!m_state->surface || right == left || bottom == top)
        return TRUE;
    const QRect r = m_state->ToSurface(left, top, right, bottom);
    const int w = m_state->PenWidth();
    const QRect extent = r.adjusted(-w, -w, w, w);
    const QRect &drawable = m_state->drawable;
    if (!Meets(drawable, extent))
        return TRUE;
    const EllipseSpans &spans = EllipseSpansFor(r.size(), w);
    const State::SurfaceRows rows = m_state->Rows();
    const bool inside = Holds(drawable, extent);
    const bool solidBrush = m_state->brush.lbStyle != BS_NULL && m_state->brush.lbStyle != BS_HATCHED;
    // A dashed or dotted pen keeps its pattern on a curve as on a line (such pens are one pixel wide).
    const bool patterned = (m_state->pen.lopnStyle == PS_DASH || m_state->pen.lopnStyle == PS_DOT) && w <= 1;
    if (inside && !patterned && m_state->rop2 == R2_COPYPEN &&
        (solidBrush || m_state->brush.lbStyle == BS_NULL)) {
        // Wholly on the surface and copied in plain colours (a map symbol's circle or dot): pixel by pixel
        // from the offsets of this size, the same pixels as the runs below.
        const EllipseSpans::Offsets &offsets = spans.OffsetsFor(rows.Stride() / qsizetype(sizeof(QRgb)));
        QRgb *const origin = rows(extent.top()) + extent.left();
        const auto plot = [origin](const std::vector<qsizetype> &pixels, QRgb colour) {
            const QRgb pixel = 0xFF000000u | colour;
            for (const qsizetype at : pixels)
                origin[at] = pixel;
        };
        if (m_state->pen.lopnStyle != PS_NULL)
            plot(offsets.outline, ToRgb(m_state->pen.lopnColor));
        if (solidBrush)
            plot(m_state->pen.lopnStyle == PS_NULL ? offsets.fill : offsets.inside,
                 ToRgb(m_state->brush.lbColor));
        return TRUE;
    }
    // The outline with the pen, then the inside with the brush, each pixel once.
    if (patterned)
        m_state->PatternedOutline(
            spans.outline, extent.topLeft(),
            QPointF(r.left() + (r.width() - 1) / 2.0, r.top() + (r.height() - 1) / 2.0));
    else if (m_state->pen.lopnStyle != PS_NULL)
        m_state->PlotSpans(rows, spans.outline, extent.topLeft(), inside, false,
                           ToRgb(m_state->pen.lopnColor), m_state->rop2);
    // A hatched brush is drawn pixel by pixel; any other takes its colour.
    if (m_state->brush.lbStyle != BS_NULL)
        m_state->PlotSpans(rows, m_state->pen.lopnStyle == PS_NULL ? spans.fill : spans.inside,
                           extent.topLeft(), inside, m_state->brush.lbStyle == BS_HATCHED,
                           ToRgb(m_state->brush.lbColor), m_state->rop2);
    return TRUE;
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height) {
    m_state->Record([&] {
        return FormatString(L"RoundRect(%d,%d,%d,%d,%d,%d)", left, top, right, bottom, width, height);
    });
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    if (!m_state->surface || right == left || bottom == top)
        return TRUE;
    const QRect r = m_state->ToSurface(left, top, right, bottom);
    // As with Ellipse, Qt's figure of size w-1 × h-1 covers the w × h pixels of the handheld's.
    const QRectF shape(r.topLeft(), QSizeF(r.width() - 1, r.height() - 1));
    const qreal rx = std::min<qreal>(width, r.width()) / 2.0, ry = std::min<qreal>(height, r.height()) / 2.0;
    const int w = m_state->PenWidth();
    PixelSet fill(r.adjusted(-w, -w, w, w));
    fill.Paint([&](QPainter &p) {
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(shape, rx, ry);
    });
    if (m_state->pen.lopnStyle == PS_NULL) {
        m_state->Figure(fill, nullptr);
        return TRUE;
    }
    PixelSet outline(fill.Bounds());
    outline.Paint([&](QPainter &p) {
        p.setPen(QPen(Qt::white, w));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(shape, rx, ry);
    });
    m_state->Figure(fill, &outline);
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour) {
    m_state->Record([&] { return FormatString(L"SetPixel(%d,%d,%s)", x, y, Hex(colour)); });
    const QPoint p = m_state->ToSurface(x, y);
    if (!m_state->Drawable().contains(p))
        return COLORREF(-1);
    m_state->Plot(p.x(), p.y(), ToRgb(colour), R2_COPYPEN);
    return colour;
}

COLORREF CDC::GetPixel(int x, int y) const {
    const QPoint p = m_state->ToSurface(x, y);
    if (!m_state->surface || !m_state->surface->rect().contains(p))
        return COLORREF(-1);
    return FromQRgb(m_state->surface->pixel(p));
}

void CDC::FillRect(LPCRECT r, HBRUSH brush) {
    if (!r || !brush)
        return;
    m_state->Record([&] {
        return FormatString(L"FillRect(%d,%d,%d,%d,%s)", int(r->left), int(r->top), int(r->right),
                            int(r->bottom), Hex(brush->log.lbColor));
    });
    if (!m_state->surface || r->right <= r->left || r->bottom <= r->top)
        return;
    const QRect q = m_state->ToSurface(r->left, r->top, r->right, r->bottom);
    if (brush->log.lbStyle == BS_NULL)
        return;
    // A brush of one colour (as for clearing a view's back buffer) fills the rectangle row by row.
    if (brush->log.lbStyle != BS_HATCHED) {
        m_state->FillSolid(q, brush->log.lbColor);
        return;
    }
    PixelSet area(q);
    area.Paint([&](QPainter &p) { p.fillRect(q, Qt::white); });
    const LOGBRUSH saved = m_state->brush;
    m_state->brush = brush->log;
    m_state->FillWithBrush(area, nullptr, R2_COPYPEN);
    m_state->brush = saved;
}

void CDC::FillRect(LPCRECT r, CBrush *brush) {
    FillRect(r, brush ? HBRUSH(*brush) : nullptr);
}

void CDC::FillSolidRect(LPCRECT r, COLORREF colour) {
    if (!r)
        return;
    SetBkColor(colour);
    Brush solid(LOGBRUSH{BS_SOLID, colour, 0});
    FillRect(r, &solid);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
    const CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, colour);
}

void CDC::FrameRect(LPCRECT r, CBrush *brush) {
    if (!r || !brush)
        return;
    const CRect sides[] = {{r->left, r->top, r->right, r->top + 1},
                           {r->left, r->bottom - 1, r->right, r->bottom},
                           {r->left, r->top + 1, r->left + 1, r->bottom - 1},
                           {r->right - 1, r->top + 1, r->right, r->bottom - 1}};
    for (const CRect &side : sides)
        if (!side.IsRectEmpty())
            FillRect(&side, brush);
}

void CDC::InvertRect(LPCRECT r) {
    if (!r)
        return;
    m_state->Record([&] {
        return FormatString(L"InvertRect(%d,%d,%d,%d)", int(r->left), int(r->top), int(r->right),
                            int(r->bottom));
    });
    if (!m_state->surface || r->right <= r->left || r->bottom <= r->top)
        return;
    const QRect q = m_state->ToSurface(r->left, r->top, r->right, r->bottom);
    for (int y = q.top(); y <= q.bottom(); ++y)
        for (int x = q.left(); x <= q.right(); ++x)
            m_state->Plot(x, y, 0, R2_NOT);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight) {
    if (!r)
        return;
    const int x = r->left, y = r->top, cx = r->right - r->left, cy = r->bottom - r->top;
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

BOOL CDC::DrawEdge(LPRECT r, UINT edge, UINT flags) {
    if (!r)
        return FALSE;
    struct Border {
        UINT bit;
        int topLeft;
        int bottomRight;
    };
    // Outer border first, then the inner one a pixel inside it.
    const Border outer[] = {{BDR_RAISEDOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW},
                            {BDR_SUNKENOUTER, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT}};
    const Border inner[] = {{BDR_RAISEDINNER, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
                            {BDR_SUNKENINNER, COLOR_3DDKSHADOW, COLOR_3DLIGHT}};
    CRect rc(r);
    for (const auto *ring : {outer, inner}) {
        for (int i = 0; i < 2; ++i) {
            if (!(edge & ring[i].bit))
                continue;
            const COLORREF tl = GetSysColor(ring[i].topLeft), br = GetSysColor(ring[i].bottomRight);
            if (flags & BF_TOP)
                FillSolidRect(rc.left, rc.top, rc.Width(), 1, tl);
            if (flags & BF_LEFT)
                FillSolidRect(rc.left, rc.top, 1, rc.Height(), tl);
            if (flags & BF_BOTTOM)
                FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, br);
            if (flags & BF_RIGHT)
                FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), br);
        }
        if (edge & (ring[0].bit | ring[1].bit))
            rc.DeflateRect((flags & BF_LEFT) ? 1 : 0, (flags & BF_TOP) ? 1 : 0, (flags & BF_RIGHT) ? 1 : 0,
                           (flags & BF_BOTTOM) ? 1 : 0);
    }
    if (flags & BF_MIDDLE)
        FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    if (flags & BF_ADJUST)
        *r = rc;
    return TRUE;
}

void CDC::DrawFocusRect(LPCRECT r) {
    if (!r)
        return;
    m_state->Record([&] {
        return FormatString(L"DrawFocusRect(%d,%d,%d,%d)", int(r->left), int(r->top), int(r->right),
                            int(r->bottom));
    });
    if (!m_state->surface || r->right <= r->left || r->bottom <= r->top)
        return;
    const QRect q = m_state->ToSurface(r->left, r->top, r->right, r->bottom);
    for (int y = q.top(); y <= q.bottom(); ++y)
        for (int x = q.left(); x <= q.right(); ++x) {
            const bool border = x == q.left() || x == q.right() || y == q.top() || y == q.bottom();
            if (border && (x + y) % 2 == 0)
                m_state->Plot(x, y, 0, R2_NOT);
        }
}

BOOL CDC::TextOut(int x, int y, const CString &text) {
    m_state->Record([&] { return FormatString(L"TextOut(%d,%d,%s)", x, y, Quoted(text)); });
    if (!m_state->surface || text.IsEmpty())
        return TRUE;
    const QFontMetrics &fm = m_state->Metrics();
    const UINT align = m_state->textAlign;
    const auto placeAt = [&](int width) {
        QPoint d(0, 0);
        if ((align & TA_CENTER) == TA_CENTER)
            d.rx() = -width / 2;
        else if (align & TA_RIGHT)
            d.rx() = -width;
        if ((align & TA_BASELINE) == TA_BASELINE)
            d.ry() = -fm.ascent();
        else if (align & TA_BOTTOM)
            d.ry() = -fm.height();
        return d;
    };
    // Text that Qt lays out character by character is drawn from its characters' pixels (TextPixels.h):
    // its cost does not depend on the texts drawn before it. Only for fonts of label sizes: a character of
    // a huge font (a map text scaled up) would be rasterised, with its neighbours, at its whole size.
    thread_local std::vector<PlacedGlyph> glyphs;
    int composedWidth = 0;
    if (m_state->font.lfEscapement == 0 && fm.height() <= kCharacterPixelsMaxHeight &&
        LayOutByCharacter(m_state->FontNumber(), m_state->Font(),
                          std::wstring_view(text.GetString(), std::size_t(text.GetLength())), glyphs,
                          composedWidth)) {
        const QPoint topLeft = m_state->ToSurface(x, y) + placeAt(composedWidth);
        if (m_state->bkMode == OPAQUE)
            m_state->FillSolid(QRect(topLeft, QSize(composedWidth, fm.height())), m_state->bkColour);
        m_state->PlotGlyphs(glyphs, topLeft);
        return TRUE;
    }
    // Turned text is drawn by Qt; other text copies the pixels it covers (TextSpans). So is text taller
    // than the area it is drawn on (a map text close up): its mask would be rasterised whole, far beyond
    // what shows, where Qt draws only the part inside the area.
    const bool copied = m_state->font.lfEscapement == 0 && fm.height() <= m_state->Drawable().height();
    const TextSpans *spans = copied ? &m_state->TextOutSpans(text) : nullptr;
    if (spans && !spans->exact)
        spans = nullptr;
    const QString s = spans ? QString() : QString::fromWCharArray(text.GetString(), text.GetLength());
    // Measuring shapes the text a second time: only done when the alignment or the background needs it.
    const bool measure = (align & (TA_CENTER | TA_RIGHT)) != 0 || m_state->bkMode == OPAQUE;
    const int width = spans ? spans->advance : measure ? fm.horizontalAdvance(s) : 0;
    const QPoint d = placeAt(width);
    const int dx = d.x(), dy = d.y();
    const QPoint at = m_state->ToSurface(x, y);
    if (spans) {
        const QPoint topLeft = at + QPoint(dx, dy);
        if (m_state->bkMode == OPAQUE)
            m_state->FillSolid(QRect(topLeft, QSize(width, fm.height())), m_state->bkColour);
        m_state->PlotText(*spans, topLeft + spans->origin);
        return TRUE;
    }
    // Text anchored far outside the drawable area is measured before it is handed to Qt, and left out
    // when it cannot reach the area turned any way.
    const QRect drawable = m_state->Drawable();
    const int away = std::max({drawable.left() - at.x(), at.x() - drawable.right(), drawable.top() - at.y(),
                               at.y() - drawable.bottom()});
    if (away > kQtReach && away > (measure ? width : fm.horizontalAdvance(s)) + 2 * fm.height())
        return TRUE;
    QPainter p(m_state->surface.get());
    m_state->PrepareText(p);
    p.translate(at);
    if (m_state->font.lfEscapement != 0)
        p.rotate(-m_state->font.lfEscapement / 10.0);
    const QRect box(dx, dy, width, fm.height());
    if (m_state->bkMode == OPAQUE)
        p.fillRect(box, ToQColor(m_state->bkColour));
    p.drawText(QPoint(dx, dy + fm.ascent()), s);
    return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT r, const CString &text, const int *) {
    m_state->Record([&] { return FormatString(L"ExtTextOut(%d,%d,%u,%s)", x, y, options, Quoted(text)); });
    if (!m_state->surface)
        return TRUE;
    const std::optional<QRect> savedClip = m_state->clip;
    if (r && (options & ETO_OPAQUE)) {
        const QRect q = m_state->ToSurface(r->left, r->top, r->right, r->bottom);
        QPainter p(m_state->surface.get());
        if (m_state->clip)
            p.setClipRect(*m_state->clip);
        p.fillRect(q, ToQColor(m_state->bkColour));
    }
    if (r && (options & ETO_CLIPPED)) {
        const QRect q = m_state->ToSurface(r->left, r->top, r->right, r->bottom);
        m_state->SetClip(savedClip ? savedClip->intersected(q) : q);
    }
    platform::DrawRecorder *recorder = m_state->recorder;
    m_state->recorder = nullptr;
    const int mode = m_state->bkMode;
    if (r && (options & ETO_OPAQUE))
        m_state->bkMode = TRANSPARENT;
    TextOut(x, y, text);
    m_state->bkMode = mode;
    m_state->recorder = recorder;
    m_state->SetClip(savedClip);
    return TRUE;
}

int CDC::DrawText(const CString &text, LPRECT r, UINT format) {
    if (!r)
        return 0;
    m_state->Record([&] {
        return FormatString(L"DrawText(%s,%d,%d,%d,%d,%u)", Quoted(text), int(r->left), int(r->top),
                            int(r->right), int(r->bottom), format);
    });
    int flags = 0;
    flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        flags |= (format & DT_VCENTER)  ? Qt::AlignVCenter
                 : (format & DT_BOTTOM) ? Qt::AlignBottom
                                        : Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
    }
    if (format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    if (format & DT_EXPANDTABS)
        flags |= Qt::TextExpandTabs;
    if (!(format & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    const QFontMetrics &fm = m_state->Metrics();
    const QRect target = m_state->ToSurface(r->left, r->top, r->right, r->bottom);
    if (format & DT_CALCRECT) {
        const QString s = QString::fromWCharArray(text.GetString(), text.GetLength());
        const int limit = (format & DT_WORDBREAK) ? std::max(1, int(r->right - r->left)) : 100000;
        const QRect need =
            fm.boundingRect(QRect(0, 0, limit, 100000), flags & ~(Qt::AlignHCenter | Qt::AlignRight), s);
        r->right = r->left + need.width();
        r->bottom = r->top + need.height();
        return need.height();
    }
    // Elided text is made here; other text needs no Qt string unless it is drawn by Qt.
    const bool elide = (format & DT_END_ELLIPSIS) && (format & DT_SINGLELINE);
    const QString shown = elide ? fm.elidedText(QString::fromWCharArray(text.GetString(), text.GetLength()),
                                                Qt::ElideRight, target.width(), flags)
                                : QString();
    const std::wstring elided = elide ? shown.toStdWString() : std::wstring();
    const std::wstring_view chars = elide
                                        ? std::wstring_view(elided)
                                        : std::wstring_view(text.GetString(), std::size_t(text.GetLength()));
    // The text copies the pixels it covers (TextSpans) unless they are not whole pixels.
    if (const TextSpans &spans = m_state->DrawTextSpans(chars, flags, target.size()); spans.exact) {
        const QRect used = spans.used.translated(target.topLeft());
        if (!m_state->surface)
            return used.height();
        const std::optional<QRect> savedClip = m_state->clip;
        if (!(format & DT_NOCLIP))
            m_state->SetClip(savedClip ? savedClip->intersected(target) : target);
        if (m_state->bkMode == OPAQUE)
            m_state->FillSolid(used, m_state->bkColour);
        m_state->PlotText(spans, target.topLeft() + spans.origin);
        m_state->SetClip(savedClip);
        return used.height();
    }
    const QString s = elide ? shown : QString::fromWCharArray(text.GetString(), text.GetLength());
    const QRect used = fm.boundingRect(target, flags, s);
    if (!m_state->surface)
        return used.height();
    QPainter p(m_state->surface.get());
    m_state->PrepareText(p);
    if (!(format & DT_NOCLIP))
        p.setClipRect(m_state->clip ? m_state->clip->intersected(target) : target);
    if (m_state->bkMode == OPAQUE)
        p.fillRect(used, ToQColor(m_state->bkColour));
    p.drawText(target, flags, s);
    return used.height();
}

CSize CDC::GetTextExtent(const CString &text) const {
    const QFontMetrics &fm = m_state->Metrics();
    return CSize(fm.horizontalAdvance(QString::fromWCharArray(text.GetString(), text.GetLength())),
                 fm.height());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC *metrics) const {
    if (!metrics)
        return FALSE;
    const QFont font = m_state->Font();
    const QFontMetrics fm(font);
    *metrics = TEXTMETRIC{fm.height(),
                          fm.ascent(),
                          fm.descent(),
                          std::max(0, fm.height() - font.pixelSize()),
                          std::max(0, fm.lineSpacing() - fm.height()),
                          fm.averageCharWidth(),
                          fm.maxWidth(),
                          m_state->font.lfWeight};
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC *src, int xSrc, int ySrc, DWORD rop) {
    m_state->Record([&] {
        return FormatString(L"BitBlt(%d,%d,%d,%d,%d,%d,%08x)", x, y, width, height, xSrc, ySrc, rop);
    });
    if (!m_state->surface)
        return TRUE;
    if (RopUsesSource(rop) && (!src || !src->m_state->surface))
        return FALSE;
    const QImage *source = src ? src->m_state->surface.get() : nullptr;
    const QPoint srcOrigin = src ? src->m_state->ToSurface(xSrc, ySrc) : QPoint();
    const QRect target =
        QRect(m_state->ToSurface(x, y), QSize(width, height)).intersected(m_state->Drawable());
    const QPoint shift = srcOrigin - m_state->ToSurface(x, y);
    for (int ty = target.top(); ty <= target.bottom(); ++ty) {
        QRgb *line = reinterpret_cast<QRgb *>(m_state->surface->scanLine(ty));
        for (int tx = target.left(); tx <= target.right(); ++tx) {
            QRgb s = 0;
            if (RopUsesSource(rop)) {
                const QPoint sp(tx + shift.x(), ty + shift.y());
                if (!source->rect().contains(sp))
                    continue;
                s = source->pixel(sp);
            }
            bool draw = true;
            const QRgb pat = m_state->BrushPixel(tx, ty, draw);
            if (const auto r = ApplyRop3(rop, s, line[tx], pat))
                line[tx] = *r;
        }
    }
    return TRUE;
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC *src, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, DWORD rop) {
    if (!src || !src->m_state->surface || srcWidth == 0 || srcHeight == 0 || width == 0 || height == 0)
        return FALSE;
    m_state->Record([&] {
        return FormatString(L"StretchBlt(%d,%d,%d,%d,%d,%d,%d,%d,%08x)", x, y, width, height, xSrc, ySrc,
                            srcWidth, srcHeight, rop);
    });
    if (!m_state->surface)
        return TRUE;
    // Each target pixel takes the source pixel under its centre (nearest neighbour); only the target
    // pixels inside the drawable area are worked out, so the cost is bounded by the surface whatever the
    // scale. Source pixels outside the source surface leave the target as it is.
    const QImage &source = *src->m_state->surface;
    const std::int64_t dw = std::abs(std::int64_t(width)), dh = std::abs(std::int64_t(height));
    const std::int64_t sw = std::abs(std::int64_t(srcWidth)), sh = std::abs(std::int64_t(srcHeight));
    const bool flipX = (srcWidth < 0) != (width < 0), flipY = (srcHeight < 0) != (height < 0);
    const QPoint so = src->m_state->ToSurface(xSrc, ySrc);
    const QPoint to = m_state->ToSurface(std::min(x, x + width), std::min(y, y + height));
    const QRect target = QRect(to, QSize(int(dw), int(dh))).intersected(m_state->Drawable());
    const auto sourceIndex = [](std::int64_t i, std::int64_t d, std::int64_t s, bool flip) {
        __extension__ typedef __int128 Wide;
        const std::int64_t j = std::int64_t((2 * Wide(i) + 1) * s / (2 * d));
        return flip ? s - 1 - j : j;
    };
    std::vector<int> columns;
    columns.reserve(std::size_t(std::max(0, target.width())));
    for (int tx = target.left(); tx <= target.right(); ++tx)
        columns.push_back(int(so.x() + sourceIndex(tx - to.x(), dw, sw, flipX)));
    for (int ty = target.top(); ty <= target.bottom(); ++ty) {
        const std::int64_t sy = so.y() + sourceIndex(ty - to.y(), dh, sh, flipY);
        if (sy < 0 || sy >= source.height())
            continue;
        QRgb *line = reinterpret_cast<QRgb *>(m_state->surface->scanLine(ty));
        for (int tx = target.left(); tx <= target.right(); ++tx) {
            const int sx = columns[std::size_t(tx - target.left())];
            if (sx < 0 || sx >= source.width())
                continue;
            bool draw = true;
            const QRgb pat = m_state->BrushPixel(tx, ty, draw);
            if (const auto r = ApplyRop3(rop, source.pixel(sx, int(sy)), line[tx], pat))
                line[tx] = *r;
        }
    }
    return TRUE;
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
    return BitBlt(x, y, width, height, nullptr, 0, 0, rop);
}

int CDC::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                       const void *bits, const BITMAPINFO *info, UINT, DWORD rop) {
    const QImage img = DibToImage(info, bits);
    if (img.isNull())
        return 0;
    CDC temp;
    temp.AttachSurface(std::make_shared<QImage>(img));
    return StretchBlt(x, y, width, height, &temp, xSrc, ySrc, srcWidth, srcHeight, rop) ? height : 0;
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
    if (!icon)
        return FALSE;
    return DrawIconEx(x, y, icon, icon->image.width(), icon->image.height());
}

BOOL CDC::DrawIconEx(int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT) {
    if (!icon)
        return FALSE;
    m_state->Record([&] { return FormatString(L"DrawIcon(%d,%d,%d,%d)", x, y, width, height); });
    if (!m_state->surface)
        return TRUE;
    QPainter p(m_state->surface.get());
    if (m_state->clip)
        p.setClipRect(*m_state->clip);
    const QRect target(m_state->ToSurface(x, y), QSize(width > 0 ? width : icon->image.width(),
                                                       height > 0 ? height : icon->image.height()));
    p.drawImage(target, icon->image);
    return TRUE;
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
    const QRect q = m_state->ToSurface(left, top, right, bottom);
    m_state->SetClip(m_state->clip ? m_state->clip->intersected(q) : q);
    return m_state->clip->isEmpty() ? NullRegion : SimpleRegion;
}

int CDC::SelectClipRgn(std::nullptr_t) {
    m_state->SetClip(std::nullopt);
    return SimpleRegion;
}

int CDC::GetClipBox(LPRECT r) const {
    if (!r)
        return 0;
    QRect q = m_state->Drawable();
    q.translate(-m_state->origin);
    *r = RECT{q.left(), q.top(), q.right() + 1, q.bottom() + 1};
    return q.isEmpty() ? NullRegion : SimpleRegion;
}

CPoint CDC::SetViewportOrg(int x, int y) {
    const CPoint old = GetViewportOrg();
    m_state->origin = QPoint(x, y);
    return old;
}

CPoint CDC::GetViewportOrg() const {
    return CPoint(m_state->origin.x(), m_state->origin.y());
}

namespace platform {

int DrawRecorder::Count(const wchar_t *prefix) const {
    const std::wstring_view p(prefix ? prefix : L"");
    return int(std::count_if(m_calls.begin(), m_calls.end(),
                             [&](const CString &c) { return c.str().starts_with(p); }));
}

bool DrawRecorder::Contains(const wchar_t *call) const {
    return std::find(m_calls.begin(), m_calls.end(), CString(call)) != m_calls.end();
}

} // namespace platform
