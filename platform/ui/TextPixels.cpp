#include "platform/ui/TextPixels.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

namespace platform::gdi {

namespace {

// The runs of the pixels of a mask's top-left area of a size, leaving out those of another mask.
std::vector<Span> SpansIn(const QImage &mask, QSize size, const QImage *without) {
    std::vector<Span> spans;
    const int width = size.width(), height = size.height();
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

} // namespace

std::vector<Span> SpansOf(const QImage &mask, const QImage *without) {
    return SpansIn(mask, mask.size(), without);
}

namespace {

// Draws texts one after another into the top-left of one mask, with one painter, and takes each as runs.
// The mask is kept from one use to the next (a new image and painter for each character cost more than
// drawing it); texts larger than it may grow to get a mask of their own.
class TextRasteriser {
public:
    // largest: the size of the largest extent that will be asked for.
    TextRasteriser(const QFont &font, QSize largest) {
        constexpr qint64 kMaxKeptPixels = 1 << 20;
        thread_local QImage kept;
        largest = largest.expandedTo(QSize(1, 1));
        m_mask = &kept;
        if (kept.width() < largest.width() || kept.height() < largest.height()) {
            const QSize grown = largest.expandedTo(kept.size());
            if (qint64(grown.width()) * grown.height() <= kMaxKeptPixels) {
                kept = QImage(grown, QImage::Format_ARGB32_Premultiplied);
            } else {
                m_own = QImage(largest, QImage::Format_ARGB32_Premultiplied);
                m_mask = &m_own;
            }
        }
        m_painter.begin(m_mask);
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
    }

    // Whether a text of an extent of this size fits the mask.
    bool Fits(QSize size) const {
        return size.width() <= m_mask->width() && size.height() <= m_mask->height();
    }

    // A text drawn into a mask of its extent (relative to the text's top-left or box), as runs.
    TextSpans Rasterise(const QRect &extent, const std::function<void(QPainter &)> &draw) {
        const QSize size = extent.size().expandedTo(QSize(1, 1));
        Draw(size, [&](QPainter &p) {
            p.translate(-extent.topLeft());
            draw(p);
        });
        return Take(0, size, extent);
    }
    // Clears the mask's top-left area of a size and draws into it (cut at its edges), in mask pixels.
    void Draw(QSize size, const std::function<void(QPainter &)> &draw) {
        for (int y = 0; y < size.height(); ++y)
            std::memset(m_mask->scanLine(y), 0, std::size_t(size.width()) * sizeof(QRgb));
        // The clip and the transform are set anew rather than saved and restored (a saved state is a large
        // allocation each time); what is drawn changes nothing else.
        m_painter.resetTransform();
        m_painter.setClipRect(QRect(QPoint(0, 0), size));
        draw(m_painter);
    }
    // Whether columns left .. left+width-1 of the top rows of the mask are clear.
    bool Clear(int left, int width, int height) const {
        for (int y = 0; y < height; ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(m_mask->constScanLine(y)) + left;
            if (std::any_of(row, row + width, [](QRgb p) { return qAlpha(p) != 0; }))
                return false;
        }
        return true;
    }
    // The runs of the mask's area of a size from column left, taken as the pixels of a text of an extent;
    // not exact at a partly covered pixel.
    TextSpans Take(int left, QSize size, const QRect &extent) const {
        TextSpans spans;
        spans.origin = extent.topLeft();
        spans.extent = extent.size();
        thread_local std::vector<Span> runs;
        runs.clear();
        for (int y = 0; y < size.height() && spans.exact; ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(m_mask->constScanLine(y)) + left;
            int start = -1;
            for (int x = 0; x <= size.width(); ++x) {
                const int alpha = x < size.width() ? qAlpha(row[x]) : 0;
                if (alpha != 0 && alpha != 255) {
                    spans.exact = false;
                    break;
                }
                if (alpha != 0 && start < 0) {
                    start = x;
                } else if (alpha == 0 && start >= 0) {
                    runs.push_back(Span{y, start, x});
                    start = -1;
                }
            }
        }
        if (spans.exact)
            spans.spans.assign(runs.begin(), runs.end());
        return spans;
    }

private:
    QImage *m_mask = nullptr;
    QImage m_own;
    QPainter m_painter;
};

} // namespace

TextSpans RasteriseText(const QFont &font, const QRect &extent, const std::function<void(QPainter &)> &draw) {
    return TextRasteriser(font, extent.size()).Rasterise(extent, draw);
}

namespace {

// Characters that Qt lays out one after another, each with its own glyph: Latin letters, digits and
// punctuation, CJK symbols, kana and ideographs, full-width forms. Scripts whose letters join, combine or
// reorder are drawn whole by Qt.
bool LaidOutAlone(wchar_t c) {
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x300) || (c >= 0x3000 && c < 0xA000) ||
           (c >= 0xFF00 && c < 0xFFF0);
}

// CJK unified ideographs (and extension A): one script, laid out by Qt in one run, never marks.
bool Ideograph(wchar_t c) {
    return (c >= 0x4E00 && c < 0xA000) || (c >= 0x3400 && c < 0x4DC0);
}

// The glyphs of a font that its layout tables can touch: every glyph in a coverage of any lookup of GSUB
// and GPOS (whatever the feature, so more than Qt turns on), and every glyph GDEF does not class as a base.
// A lookup acts only on a glyph of its coverage (a substitution on the glyph it replaces or a ligature's
// first, a pair on its first glyph, a mark on a mark and its base), so two neighbours neither of which is
// touched are laid out by their advances alone and drawn as each is drawn alone. Empty when the font has
// no such tables; not valid when a table cannot be read or the font carries other layout tables.
class LayoutGlyphs {
public:
    explicit LayoutGlyphs(const QRawFont &font) {
        for (const char *other : {"kern", "kerx", "morx", "mort", "trak"})
            if (!font.fontTable(other).isEmpty())
                return;
        m_valid = Lookups(font.fontTable("GSUB"), false) && Lookups(font.fontTable("GPOS"), true) &&
                  Classes(font.fontTable("GDEF"));
    }
    // Whether a glyph is untouched by the layout tables (false when they could not be read).
    bool Untouched(quint32 glyph) const { return m_valid && !(glyph < m_touched.size() && m_touched[glyph]); }

private:
    struct Reader {
        const QByteArray &bytes;
        bool ok = true;
        int U16(qsizetype at) {
            if (at < 0 || at + 2 > bytes.size()) {
                ok = false;
                return 0;
            }
            const auto *b = reinterpret_cast<const uchar *>(bytes.constData()) + at;
            return (b[0] << 8) | b[1];
        }
        qsizetype U32(qsizetype at) { return (qsizetype(U16(at)) << 16) | U16(at + 2); }
    };

    void Touch(int from, int to) {
        if (from < 0 || to < from)
            return;
        if (std::size_t(to) >= m_touched.size())
            m_touched.resize(std::size_t(to) + 1, false);
        std::fill(m_touched.begin() + from, m_touched.begin() + to + 1, true);
    }
    void Coverage(Reader &r, qsizetype at) {
        const int format = r.U16(at), count = r.U16(at + 2);
        for (int i = 0; i < count && r.ok; ++i) {
            if (format == 1) {
                const int glyph = r.U16(at + 4 + 2 * qsizetype(i));
                Touch(glyph, glyph);
            } else if (format == 2) {
                Touch(r.U16(at + 4 + 6 * qsizetype(i)), r.U16(at + 6 + 6 * qsizetype(i)));
            } else {
                r.ok = false;
            }
        }
    }
    // A count at `at` followed by that many coverage offsets from base; gives where the list ends.
    qsizetype Coverages(Reader &r, qsizetype base, qsizetype at) {
        const int count = r.U16(at);
        for (int i = 0; i < count && r.ok; ++i)
            Coverage(r, base + r.U16(at + 2 + 2 * qsizetype(i)));
        return at + 2 + 2 * qsizetype(count);
    }
    void Subtable(Reader &r, qsizetype at, int type, bool gpos, bool extended) {
        const int format = r.U16(at);
        const bool extension = type == (gpos ? 9 : 7);
        const bool context = type == (gpos ? 7 : 5);
        const bool chained = type == (gpos ? 8 : 6);
        if ((context || chained) && (format < 1 || format > 3)) {
            r.ok = false;
        } else if (extension) {
            if (extended || format != 1)
                r.ok = false;
            else
                Subtable(r, at + r.U32(at + 4), r.U16(at + 2), gpos, true);
        } else if ((context || chained) && format == 3) {
            if (context) {
                const int count = r.U16(at + 2);
                for (int i = 0; i < count && r.ok; ++i)
                    Coverage(r, at + r.U16(at + 6 + 2 * qsizetype(i)));
            } else {
                Coverages(r, at, Coverages(r, at, Coverages(r, at, at + 2)));
            }
        } else if (!gpos && type == 8) {
            Coverage(r, at + r.U16(at + 2));
            Coverages(r, at, Coverages(r, at, at + 4));
        } else if (gpos && type >= 4 && type <= 6) {
            Coverage(r, at + r.U16(at + 2));
            Coverage(r, at + r.U16(at + 4));
        } else if (type >= 1 && type <= (gpos ? 8 : 6)) {
            Coverage(r, at + r.U16(at + 2));
        } else {
            r.ok = false;
        }
    }
    bool Lookups(const QByteArray &table, bool gpos) {
        if (table.isEmpty())
            return true;
        Reader r{table};
        const qsizetype list = r.U16(8);
        const int lookups = r.U16(list);
        for (int i = 0; i < lookups && r.ok; ++i) {
            const qsizetype lookup = list + r.U16(list + 2 + 2 * qsizetype(i));
            const int type = r.U16(lookup), subtables = r.U16(lookup + 4);
            for (int k = 0; k < subtables && r.ok; ++k)
                Subtable(r, lookup + r.U16(lookup + 6 + 2 * qsizetype(k)), type, gpos, false);
        }
        return r.ok;
    }
    // GDEF's glyph classes: every glyph classed otherwise than as a base (1) is touched.
    bool Classes(const QByteArray &table) {
        if (table.isEmpty())
            return true;
        Reader r{table};
        const int offset = r.U16(4);
        if (offset == 0)
            return r.ok;
        const qsizetype at = offset;
        const int format = r.U16(at);
        if (format == 1) {
            const int start = r.U16(at + 2), count = r.U16(at + 4);
            for (int i = 0; i < count && r.ok; ++i)
                if (r.U16(at + 6 + 2 * qsizetype(i)) > 1)
                    Touch(start + i, start + i);
        } else if (format == 2) {
            const int count = r.U16(at + 2);
            for (int i = 0; i < count && r.ok; ++i)
                if (r.U16(at + 8 + 6 * qsizetype(i)) > 1)
                    Touch(r.U16(at + 4 + 6 * qsizetype(i)), r.U16(at + 6 + 6 * qsizetype(i)));
        } else {
            return false;
        }
        return r.ok;
    }

    bool m_valid = false;
    std::vector<bool> m_touched;
};

// The layout glyphs of the font Qt draws ideographs in for a font, read once per font file.
std::shared_ptr<const LayoutGlyphs> LayoutGlyphsOf(const QRawFont &raw) {
    thread_local std::map<QString, std::shared_ptr<const LayoutGlyphs>> files;
    const QString key = raw.familyName() + QLatin1Char('/') + raw.styleName();
    std::shared_ptr<const LayoutGlyphs> &glyphs = files[key];
    if (!glyphs)
        glyphs = std::make_shared<const LayoutGlyphs>(raw);
    return glyphs;
}

struct Glyph {
    TextSpans pixels; // the character drawn alone, relative to its pen position
    qreal advance = 0;
    // An ideograph of a whole-pixel advance whose glyph the font's layout tables leave alone: next to
    // another such, the two are drawn apart with no kerning.
    bool plain = false;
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
        : m_font(font), m_metrics(font), m_wholeMetrics(font), m_ascent(m_wholeMetrics.ascent()),
          m_height(m_wholeMetrics.height()),
          m_ideographs(QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese)),
          m_layout(LayoutGlyphsOf(m_ideographs)) {}

    // Makes the glyphs of a text's characters that are not known yet, drawing them with one painter.
    void Learn(std::wstring_view text) {
        m_missing.clear();
        for (wchar_t c : text)
            if (!Known(c) && std::find(m_missing.begin(), m_missing.end(), c) == m_missing.end())
                m_missing.push_back(c);
        if (m_missing.empty())
            return;
        // The ideographs the layout tables leave alone, of whole-pixel advances, are drawn side by side
        // as one run of glyphs, each at a whole pixel, so that each covers what it covers drawn alone.
        m_plain.clear();
        qreal widestPlain = 0;
        for (wchar_t &c : m_missing) {
            quint32 index = 0;
            if (!Untouched(c, index))
                continue;
            const QChar ch{char16_t(c)};
            const qreal advance = m_metrics.horizontalAdvance(ch);
            if (advance != std::floor(advance))
                continue;
            m_plain.push_back(Plain{c, index, advance, m_wholeMetrics.horizontalAdvance(ch)});
            widestPlain = std::max(widestPlain, advance);
            c = 0; // not made one by one
        }
        const int margin = Margin();
        const QRect widest = Extent(widestPlain);
        const int stride = widest.width() + margin;
        constexpr std::size_t kRun = 16;
        // A character found wider than the font's widest draws alone.
        TextRasteriser rasteriser(m_font, QSize(std::max(stride * int(std::min(m_plain.size(), kRun)),
                                                         Extent(m_wholeMetrics.maxWidth()).width()),
                                                widest.height()));
        for (std::size_t from = 0; from < m_plain.size(); from += kRun) {
            const std::size_t n = std::min(kRun, m_plain.size() - from);
            QList<quint32> indexes;
            QList<QPointF> positions;
            for (std::size_t i = 0; i < n; ++i) {
                indexes.push_back(m_plain[from + i].index);
                positions.push_back(QPointF(int(i) * stride + margin, margin + m_ascent));
            }
            const QSize area(stride * int(n), widest.height());
            bool apart = rasteriser.Fits(area);
            if (apart) {
                rasteriser.Draw(area, [&](QPainter &p) {
                    QGlyphRun run;
                    run.setRawFont(m_ideographs);
                    run.setGlyphIndexes(indexes);
                    run.setPositions(positions);
                    p.drawGlyphRun(QPointF(0, 0), run);
                });
                // Each glyph within its own mask: nothing drawn between the masks.
                for (std::size_t i = 0; i < n && apart; ++i) {
                    const int own = Extent(m_plain[from + i].advance).width();
                    apart = rasteriser.Clear(int(i) * stride + own, stride - own, area.height());
                }
            }
            for (std::size_t i = 0; i < n; ++i) {
                const Plain &c = m_plain[from + i];
                if (!apart) {
                    Keep(c.c, Make(c.c, &rasteriser));
                    continue;
                }
                Glyph g;
                g.advance = c.advance;
                const QRect extent = Extent(c.advance);
                g.pixels = rasteriser.Take(int(i) * stride, extent.size(), extent);
                g.pixels.advance = c.wholeAdvance;
                g.plain = true;
                Keep(c.c, std::move(g));
            }
        }
        for (wchar_t c : m_missing)
            if (c != 0)
                Keep(c, Make(c, &rasteriser));
    }

    const Glyph &GlyphOf(wchar_t c) {
        const auto code = std::uint32_t(c);
        if (code < kAscii) {
            if (!m_ascii[code])
                m_ascii[code] = std::make_unique<Glyph>(Make(c, nullptr));
            return *m_ascii[code];
        }
        if (const auto found = m_others.find(c); found != m_others.end())
            return found->second;
        return m_others.emplace(c, Make(c, nullptr)).first->second;
    }

    // What the font's characters and pairs weigh in memory, in pairs.
    std::size_t Weight() const {
        std::size_t ascii = 0;
        for (const auto &g : m_ascii)
            ascii += g != nullptr;
        return 8 * (ascii + m_others.size()) + m_asciiPairs.size() + m_otherPairs.Size();
    }

    // The pair of two neighbours, the glyphs being theirs.
    const Pair &PairOf(wchar_t a, wchar_t b, const Glyph &first, const Glyph &second) {
        static const Pair apart{Pair::Apart, 0};
        if (first.plain && second.plain)
            return apart;
        if (std::uint32_t(a) < kAscii && std::uint32_t(b) < kAscii) {
            if (m_asciiPairs.empty())
                m_asciiPairs.resize(kAscii * kAscii);
            Pair &pair = m_asciiPairs[std::size_t(a) * kAscii + std::size_t(b)];
            if (pair.state == Pair::Unknown)
                pair = Check(a, b);
            return pair;
        }
        const std::uint64_t key = (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b);
        if (const Pair *known = m_otherPairs.Find(key))
            return *known;
        return m_otherPairs.Add(key, Check(a, b));
    }

private:
    static constexpr std::uint32_t kAscii = 128;

    // An ideograph of the font's glyphs that the layout tables leave alone.
    struct Plain {
        wchar_t c;
        quint32 index;
        qreal advance;
        int wholeAdvance;
    };

    bool Known(wchar_t c) const {
        const auto code = std::uint32_t(c);
        return code < kAscii ? m_ascii[code] != nullptr : m_others.count(c) != 0;
    }
    void Keep(wchar_t c, Glyph g) {
        const auto code = std::uint32_t(c);
        if (code < kAscii)
            m_ascii[code] = std::make_unique<Glyph>(std::move(g));
        else
            m_others.emplace(c, std::move(g));
    }
    // Whether a character is an ideograph whose glyph (index) the layout tables leave alone.
    bool Untouched(wchar_t c, quint32 &index) const {
        if (!Ideograph(c))
            return false;
        const QList<quint32> indexes = m_ideographs.glyphIndexesForString(QString(QChar(char16_t(c))));
        if (indexes.size() != 1 || indexes.front() == 0 || !m_layout->Untouched(indexes.front()))
            return false;
        index = indexes.front();
        return true;
    }
    // A character's mask: its advance and height, with a margin on every side.
    int Margin() const { return m_height / 2 + 2; }
    QRect Extent(qreal advance) const {
        const int margin = Margin();
        return QRect(0, 0, int(std::ceil(advance)), m_height).adjusted(-margin, -margin, margin, margin);
    }
    // A text drawn alone from its top-left, the baseline at the font's ascent, as TextOut draws it.
    TextSpans Rasterise(const QString &s, qreal advance, TextRasteriser *with = nullptr) const {
        const QRect extent = Extent(advance);
        const auto draw = [&](QPainter &p) { p.drawText(QPoint(0, m_ascent), s); };
        if (with && with->Fits(extent.size()))
            return with->Rasterise(extent, draw);
        return RasteriseText(m_font, extent, draw);
    }
    Glyph Make(wchar_t c, TextRasteriser *with) const {
        const QString s = QString::fromWCharArray(&c, 1);
        Glyph g;
        // An ideograph the layout tables leave alone advances by its own advance, which the character's
        // measure gives without laying the text out.
        quint32 index = 0;
        const bool untouched = Untouched(c, index);
        g.advance = untouched ? m_metrics.horizontalAdvance(s.front()) : m_metrics.horizontalAdvance(s);
        g.pixels = Rasterise(s, g.advance, with);
        g.pixels.advance =
            untouched ? m_wholeMetrics.horizontalAdvance(s.front()) : m_wholeMetrics.horizontalAdvance(s);
        g.plain = untouched && g.advance == std::floor(g.advance);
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
    QFontMetrics m_wholeMetrics;
    int m_ascent;
    int m_height;
    QRawFont m_ideographs; // the font Qt draws ideographs in
    std::shared_ptr<const LayoutGlyphs> m_layout;
    std::unique_ptr<Glyph> m_ascii[kAscii];
    std::unordered_map<wchar_t, Glyph> m_others; // a map of nodes: glyphs stay where they are
    std::vector<Pair> m_asciiPairs;
    std::vector<wchar_t> m_missing;
    std::vector<Plain> m_plain;
    // Enough for the pairs of a large job's names besides ideographs; the pairs not met lately make room.
    RecentCache<std::uint64_t, Pair> m_otherPairs{1 << 18};
};

FontGlyphs &FontGlyphsOf(int fontNumber, const QFont &font) {
    // Map texts take a new size at each zoom step: the fonts not drawn with lately make room.
    constexpr std::size_t kMaxFonts = 32;
    struct Kept {
        std::unique_ptr<FontGlyphs> glyphs;
        std::uint64_t used = 0;
    };
    thread_local std::unordered_map<int, Kept> fonts;
    thread_local std::uint64_t uses = 0;
    // A map's labels come one after another in the same font.
    thread_local int lastNumber = -1;
    thread_local FontGlyphs *last = nullptr;
    if (fontNumber == lastNumber && last)
        return *last;
    auto found = fonts.find(fontNumber);
    if (found == fonts.end()) {
        // Nor may the kept fonts together hold more than a budget of characters and pairs (a character's
        // pixels weigh about as much as eight pairs): the font drawn with least lately goes first.
        constexpr std::size_t kMaxWeight = std::size_t(1) << 20;
        std::size_t weight = 0;
        for (const auto &kept : fonts)
            weight += kept.second.glyphs->Weight();
        while (!fonts.empty() && (fonts.size() >= kMaxFonts || weight > kMaxWeight)) {
            const auto oldest =
                std::min_element(fonts.begin(), fonts.end(),
                                 [](const auto &a, const auto &b) { return a.second.used < b.second.used; });
            weight -= oldest->second.glyphs->Weight();
            fonts.erase(oldest);
        }
        found = fonts.emplace(fontNumber, Kept{std::make_unique<FontGlyphs>(font), 0}).first;
    }
    found->second.used = ++uses;
    lastNumber = fontNumber;
    last = found->second.glyphs.get();
    return *last;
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
    f.Learn(text);
    const Glyph *previous = nullptr;
    qreal x = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph &g = f.GlyphOf(text[i]);
        if (!g.pixels.exact)
            return false;
        if (i > 0) {
            const Pair &pair = f.PairOf(text[i - 1], text[i], *previous, g);
            if (pair.state == Pair::Shaped)
                return false;
            x += pair.kerning;
        }
        glyphs.push_back(PlacedGlyph{&g.pixels, int(std::floor(x))});
        x += g.advance;
        previous = &g;
    }
    width = qRound(x);
    return true;
}

} // namespace platform::gdi
