#include "platform/ui/TextPixels.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

namespace platform::gdi {

std::vector<Span> SpansOf(const QImage &mask, const QImage *without) {
    std::vector<Span> spans;
    const int width = mask.width(), height = mask.height();
    for (int y = 0; y < height; ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        const QRgb *out = without ? reinterpret_cast<const QRgb *>(without->constScanLine(y)) : nullptr;
        int start = -1;
        for (int x = 0; x <= width; ++x) {
            const bool set = x < width && qAlpha(in[x]) != 0 && !(out && qAlpha(out[x]) != 0);
            if (set && start < 0)
                start = x;
            else if (!set && start >= 0) {
                spans.push_back(Span{y, start, x});
                start = -1;
            }
        }
    }
    return spans;
}

TextSpans RasteriseText(const QFont &font, const QRect &extent, const std::function<void(QPainter &)> &draw) {
    TextSpans spans;
    spans.origin = extent.topLeft();
    spans.extent = extent.size();
    QImage mask(extent.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setFont(font);
        p.setPen(Qt::black);
        p.translate(-extent.topLeft());
        draw(p);
    }
    const int width = mask.width(), height = mask.height();
    for (int y = 0; y < height && spans.exact; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        spans.exact =
            std::all_of(row, row + width, [](QRgb p) { return qAlpha(p) == 0 || qAlpha(p) == 255; });
    }
    if (spans.exact)
        spans.spans = SpansOf(mask, nullptr);
    return spans;
}

namespace {

// Characters that Qt lays out one after another, each with its own glyph: Latin letters, digits and
// punctuation, CJK symbols, kana and ideographs, full-width forms. Scripts whose letters join, combine or
// reorder are drawn whole by Qt.
bool LaidOutAlone(wchar_t c) {
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x300) || (c >= 0x3000 && c < 0xA000) ||
           (c >= 0xFF00 && c < 0xFFF0);
}

struct Glyph {
    TextSpans pixels; // the character drawn alone, relative to its pen position
    qreal advance = 0;
};

// How two neighbours lie: apart (each drawn as alone, the second after the first's advance and the pair's
// kerning) or shaped together.
struct Pair {
    enum State : signed char { Unknown, Apart, Shaped };
    State state = Unknown;
    qreal kerning = 0;
};

// The characters and pairs of one font.
class FontGlyphs {
public:
    explicit FontGlyphs(const QFont &font)
        : m_font(font), m_metrics(font), m_ascent(QFontMetrics(font).ascent()),
          m_height(QFontMetrics(font).height()) {}

    const Glyph &GlyphOf(wchar_t c) {
        const auto code = std::uint32_t(c);
        if (code < kAscii) {
            if (!m_ascii[code])
                m_ascii[code] = std::make_unique<Glyph>(Make(c));
            return *m_ascii[code];
        }
        if (const auto found = m_others.find(c); found != m_others.end())
            return found->second;
        return m_others.emplace(c, Make(c)).first->second;
    }

    const Pair &PairOf(wchar_t a, wchar_t b) {
        Pair *pair = nullptr;
        if (std::uint32_t(a) < kAscii && std::uint32_t(b) < kAscii) {
            if (m_asciiPairs.empty())
                m_asciiPairs.resize(kAscii * kAscii);
            pair = &m_asciiPairs[std::size_t(a) * kAscii + std::size_t(b)];
        } else {
            // Enough for the pairs of a large job's names; checked again after a clear.
            constexpr std::size_t kMaxOtherPairs = 1 << 18;
            const std::uint64_t key = (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b);
            if (m_otherPairs.size() >= kMaxOtherPairs && !m_otherPairs.count(key))
                m_otherPairs.clear();
            pair = &m_otherPairs[key];
        }
        if (pair->state == Pair::Unknown)
            *pair = Check(a, b);
        return *pair;
    }

private:
    static constexpr std::uint32_t kAscii = 128;

    // A text drawn alone from its top-left, the baseline at the font's ascent, as TextOut draws it.
    TextSpans Rasterise(const QString &s, qreal advance) const {
        const int margin = m_height / 2 + 2;
        const QRect extent =
            QRect(0, 0, int(std::ceil(advance)), m_height).adjusted(-margin, -margin, margin, margin);
        return RasteriseText(m_font, extent, [&](QPainter &p) { p.drawText(QPoint(0, m_ascent), s); });
    }
    Glyph Make(wchar_t c) const {
        const QString s = QString::fromWCharArray(&c, 1);
        Glyph g;
        g.advance = m_metrics.horizontalAdvance(s);
        g.pixels = Rasterise(s, g.advance);
        g.pixels.advance = QFontMetrics(m_font).horizontalAdvance(s);
        return g;
    }
    // The pixels of a text's glyphs, relative to the text's top-left, sorted.
    static std::vector<std::pair<int, int>> Pixels(const TextSpans &t, int x) {
        std::vector<std::pair<int, int>> out;
        for (const Span &s : t.spans)
            for (int i = s.x0; i < s.x1; ++i)
                out.emplace_back(t.origin.y() + s.y, t.origin.x() + x + i);
        return out;
    }
    // Qt's drawing of the pair against its two characters drawn apart.
    Pair Check(wchar_t a, wchar_t b) {
        const wchar_t chars[] = {a, b};
        const QString s = QString::fromWCharArray(chars, 2);
        const Glyph &first = GlyphOf(a);
        const Glyph &second = GlyphOf(b);
        Pair pair;
        pair.kerning = m_metrics.horizontalAdvance(s) - first.advance - second.advance;
        const TextSpans whole = Rasterise(s, first.advance + pair.kerning + second.advance);
        std::vector<std::pair<int, int>> apart = Pixels(first.pixels, 0);
        const std::vector<std::pair<int, int>> next =
            Pixels(second.pixels, int(std::floor(first.advance + pair.kerning)));
        apart.insert(apart.end(), next.begin(), next.end());
        std::sort(apart.begin(), apart.end());
        apart.erase(std::unique(apart.begin(), apart.end()), apart.end());
        std::vector<std::pair<int, int>> drawn = Pixels(whole, 0);
        std::sort(drawn.begin(), drawn.end());
        pair.state = whole.exact && drawn == apart ? Pair::Apart : Pair::Shaped;
        return pair;
    }

    QFont m_font;
    QFontMetricsF m_metrics;
    int m_ascent;
    int m_height;
    std::unique_ptr<Glyph> m_ascii[kAscii];
    std::unordered_map<wchar_t, Glyph> m_others; // a map of nodes: glyphs stay where they are
    std::vector<Pair> m_asciiPairs;
    std::unordered_map<std::uint64_t, Pair> m_otherPairs;
};

FontGlyphs &FontGlyphsOf(int fontNumber, const QFont &font) {
    thread_local std::unordered_map<int, std::unique_ptr<FontGlyphs>> fonts;
    // A map's labels come one after another in the same font.
    thread_local int lastNumber = -1;
    thread_local FontGlyphs *last = nullptr;
    if (fontNumber == lastNumber && last)
        return *last;
    std::unique_ptr<FontGlyphs> &glyphs = fonts[fontNumber];
    if (!glyphs)
        glyphs = std::make_unique<FontGlyphs>(font);
    lastNumber = fontNumber;
    last = glyphs.get();
    return *glyphs;
}

} // namespace

bool LayOutByCharacter(int fontNumber, const QFont &font, std::wstring_view text,
                       std::vector<PlacedGlyph> &glyphs, int &width) {
    glyphs.clear();
    if (text.empty() || font.underline() || font.strikeOut())
        return false;
    for (wchar_t c : text)
        if (!LaidOutAlone(c))
            return false;
    FontGlyphs &f = FontGlyphsOf(fontNumber, font);
    qreal x = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph &g = f.GlyphOf(text[i]);
        if (!g.pixels.exact)
            return false;
        if (i > 0) {
            const Pair &pair = f.PairOf(text[i - 1], text[i]);
            if (pair.state == Pair::Shaped)
                return false;
            x += pair.kerning;
        }
        glyphs.push_back(PlacedGlyph{&g.pixels, int(std::floor(x))});
        x += g.advance;
    }
    width = qRound(x);
    return true;
}

} // namespace platform::gdi
