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
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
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

// The mask that texts are drawn into, kept with its painter open from one text to the next: a new image
// and painter for each text or character cost more than drawing it. The painter ends only when the mask
// grows.
class KeptMask {
public:
    ~KeptMask() { End(); }
    // The mask, at least of a size (false: larger than is kept), its painter open in a font.
    bool Prepare(QSize size, const QFont &font) {
        constexpr qint64 kMaxKeptPixels = 1 << 20;
        if (m_image.width() < size.width() || m_image.height() < size.height()) {
            const QSize grown = size.expandedTo(m_image.size());
            if (qint64(grown.width()) * grown.height() > kMaxKeptPixels)
                return false;
            End();
            m_image = QImage(grown, QImage::Format_ARGB32_Premultiplied);
        }
        if (!m_painter.isActive()) {
            m_painter.begin(&m_image);
            m_painter.setPen(Qt::black);
            m_hasFont = false;
        }
        if (!m_hasFont || !(m_font == font)) {
            m_font = font;
            m_painter.setFont(font);
            m_hasFont = true;
        }
        return true;
    }
    QImage &Image() { return m_image; }
    QPainter &Painter() { return m_painter; }

private:
    void End() {
        if (m_painter.isActive())
            m_painter.end();
    }

    QImage m_image;
    QPainter m_painter;
    QFont m_font;
    bool m_hasFont = false;
};

// The pixel of eight whose alpha the word of their alphas (below) has in byte j: pairs of pixels are read as
// words in the machine's byte order, so a pair's first pixel is the low half (bytes 0-3) of a little-endian
// word.
constexpr int PixelOfByte(int j) {
    const int first = std::endian::native == std::endian::little ? 0 : 4;
    return j / 4 * 4 == first ? 2 * (j % 4) : 2 * (j % 4) + 1;
}
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);

// The multiplier that moves bit 8j (a byte's high bit moved down) to bit 56 + the pixel of byte j. The
// product's terms 8j + s, s = 56 + PixelOfByte(i) - 8i, all differ (the s differ modulo 8), so nothing
// carries, and only those of i = j land in bits 56-63.
constexpr std::uint64_t kBytesToPixels = [] {
    std::uint64_t m = 0;
    for (int j = 0; j < 8; ++j)
        m |= std::uint64_t(1) << (56 + PixelOfByte(j) - 8 * j);
    return m;
}();

// Eight neighbouring pixels as bits, pixel k as bit k: covered at all (alpha not 0), and partly (alpha
// neither 0 nor 255). Their alphas are taken into the bytes of one word, two pixels a load, and each byte's
// test made on all eight at once.
struct EightPixels {
    explicit EightPixels(const QRgb *p) {
        std::uint64_t alphas = 0;
        for (int k = 0; k < 4; ++k) {
            std::uint64_t pair;
            std::memcpy(&pair, p + 2 * k, sizeof pair);
            // Each pixel's alpha is the high byte of its half: into bytes k and 4 + k.
            alphas |= (pair & 0xFF000000FF000000) >> (24 - 8 * k);
        }
        if (alphas == 0)
            return;
        const std::uint64_t set = NonZeroBytes(alphas), partly = set & NonZeroBytes(~alphas);
        covered = InOrder(set);
        partial = partly == 0 ? 0 : InOrder(partly);
    }

    unsigned covered = 0;
    unsigned partial = 0;

private:
    // Each byte's high bit set when the byte is not 0, the other bits clear.
    static std::uint64_t NonZeroBytes(std::uint64_t bytes) {
        constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
        return (((bytes & kLow7) + kLow7) | bytes) & ~kLow7;
    }
    // The bytes' high bits as the pixels' bits.
    static unsigned InOrder(std::uint64_t highBits) {
        return unsigned(((highBits >> 7) * kBytesToPixels) >> 56);
    }
};

// Draws texts one after another into the top-left of one mask (the kept one when it is large enough),
// and takes each as runs.
class TextRasteriser {
public:
    // largest: the size of the largest extent that will be asked for.
    TextRasteriser(const QFont &font, QSize largest) : m_font(font) {
        largest = largest.expandedTo(QSize(1, 1));
        if (Kept().Prepare(largest, font)) {
            m_kept = true;
            m_mask = &Kept().Image();
            m_size = largest;
        } else {
            m_own = QImage(largest, QImage::Format_ARGB32_Premultiplied);
            m_mask = &m_own;
            m_size = largest;
            m_ownPainter.begin(&m_own);
            m_ownPainter.setFont(font);
            m_ownPainter.setPen(Qt::black);
        }
    }

    // Whether a text of an extent of this size fits the mask.
    bool Fits(QSize size) const { return size.width() <= m_size.width() && size.height() <= m_size.height(); }

    // A text drawn into a mask of its extent (relative to the text's top-left or box), as runs.
    TextSpans Rasterise(const QRect &extent, const std::function<void(QPainter &)> &draw) {
        const QSize size = extent.size().expandedTo(QSize(1, 1));
        Draw(size, [&](QPainter &p) {
            p.translate(-extent.topLeft());
            draw(p);
        });
        Scan(size);
        TextSpans spans;
        spans.origin = extent.topLeft();
        spans.extent = extent.size();
        thread_local std::vector<Span> runs;
        spans.exact = TakeRuns(0, size, runs);
        if (spans.exact)
            spans.spans.assign(runs.begin(), runs.end());
        return spans;
    }
    // Clears the mask's top-left area of a size and draws into it (cut at its edges), in mask pixels.
    void Draw(QSize size, const std::function<void(QPainter &)> &draw) {
        // Another text drawn meanwhile (a character's pair) may have grown the kept mask or changed its
        // font.
        if (m_kept) {
            Kept().Prepare(m_size, m_font);
            m_mask = &Kept().Image();
        }
        QPainter &painter = m_kept ? Kept().Painter() : m_ownPainter;
        uchar *bits = m_mask->bits();
        const qsizetype stride = m_mask->bytesPerLine();
        for (int y = 0; y < size.height(); ++y)
            std::memset(bits + y * stride, 0, std::size_t(size.width()) * sizeof(QRgb));
        // The clip and the transform are set anew rather than saved and restored (a saved state is a large
        // allocation each time); what is drawn changes nothing else.
        painter.resetTransform();
        painter.setClipRect(QRect(QPoint(0, 0), size));
        draw(painter);
    }
    // Reads the mask's area of a size: which pixels are covered at all and which partly, as bits, for the
    // runs and checks below (of that area) until the next reading.
    void Scan(QSize size) {
        const int width = size.width(), height = size.height();
        m_words = std::size_t(width + 63) / 64;
        m_covered.resize(m_words * std::size_t(height));
        m_partial.resize(m_words * std::size_t(height));
        m_rowInk.assign(std::size_t(height), Ink::None);
        m_columns.assign(m_words, 0);
        m_inkRows = {height, 0};
        const Rows rows(*m_mask);
        for (int y = 0; y < height; ++y) {
            const QRgb *row = rows[y];
            // Most rows of a character's mask are clear.
            if (!AnyInk(row, width))
                continue;
            std::uint64_t *covered = &m_covered[std::size_t(y) * m_words];
            std::uint64_t *partial = &m_partial[std::size_t(y) * m_words];
            std::uint64_t anyPartial = 0;
            for (int from = 0; from < width; from += 64) {
                const int n = std::min(64, width - from);
                std::uint64_t bits = 0, partly = 0;
                int x = 0;
                for (; x + 8 <= n; x += 8) {
                    const EightPixels eight(row + from + x);
                    bits |= std::uint64_t(eight.covered) << x;
                    partly |= std::uint64_t(eight.partial) << x;
                }
                for (; x < n; ++x) {
                    const QRgb alpha = qAlpha(row[from + x]);
                    bits |= std::uint64_t(alpha != 0) << x;
                    partly |= std::uint64_t(alpha != 0 && alpha != 255) << x;
                }
                covered[from / 64] = bits;
                partial[from / 64] = partly;
                m_columns[std::size_t(from / 64)] |= bits;
                anyPartial |= partly;
            }
            m_rowInk[std::size_t(y)] = anyPartial ? Ink::Partial : Ink::Whole;
            m_inkRows = {std::min(m_inkRows.first, y), y + 1};
        }
    }
    // Whether columns left .. left+width-1 of the area read are clear.
    bool Clear(int left, int width) const { return !AnyBit(m_columns.data(), left, width); }
    // The runs of the area read, of a size from column left (made relative to it), into a buffer (cleared
    // first); false at a partly covered pixel.
    bool TakeRuns(int left, QSize size, std::vector<Span> &runs) const {
        runs.clear();
        const int width = size.width();
        for (int y = m_inkRows.first; y < std::min(size.height(), m_inkRows.second); ++y) {
            const Ink ink = m_rowInk[std::size_t(y)];
            if (ink == Ink::None)
                continue;
            if (ink == Ink::Partial && AnyBit(&m_partial[std::size_t(y) * m_words], left, width))
                return false;
            const std::uint64_t *covered = &m_covered[std::size_t(y) * m_words];
            // The row's bits 64 at a time; a run that reaches the last of them goes on into the next.
            int open = -1;
            for (int at = 0; at < width; at += 64) {
                std::uint64_t bits = Bits64(covered, left + at, width - at);
                if (open >= 0) {
                    const int on = std::countr_one(bits);
                    if (on == 64)
                        continue;
                    runs.push_back(Span{y, open, at + on});
                    open = -1;
                    bits &= ~std::uint64_t(0) << on;
                }
                while (bits != 0) {
                    const int start = std::countr_zero(bits);
                    const int end = start + std::countr_one(bits >> start);
                    if (end == 64) {
                        open = at + start;
                        break;
                    }
                    runs.push_back(Span{y, at + start, at + end});
                    bits &= ~std::uint64_t(0) << end;
                }
            }
            if (open >= 0)
                runs.push_back(Span{y, open, width});
        }
        return true;
    }

private:
    // Whether any of n pixels has ink.
    static bool AnyInk(const QRgb *row, int n) {
        QRgb ink[16] = {};
        int x = 0;
        for (; x + 16 <= n; x += 16)
            for (int k = 0; k < 16; ++k)
                ink[k] |= row[x + k];
        QRgb any = std::accumulate(row + x, row + n, QRgb(0), std::bit_or<QRgb>());
        for (const QRgb i : ink)
            any |= i;
        return any != 0;
    }
    // The bits from .. from+n-1 of a row's words as one word (n at most 64 taken), the others clear.
    static std::uint64_t Bits64(const std::uint64_t *words, int from, int n) {
        const int w = from / 64, shift = from % 64;
        std::uint64_t bits = words[w] >> shift;
        if (shift != 0 && n > 64 - shift)
            bits |= words[w + 1] << (64 - shift);
        return n >= 64 ? bits : bits & ((std::uint64_t(1) << n) - 1);
    }
    // Whether any bit of from .. from+n-1 is set.
    static bool AnyBit(const std::uint64_t *words, int from, int n) {
        for (int at = 0; at < n; at += 64)
            if (Bits64(words, from + at, n - at) != 0)
                return true;
        return false;
    }

    enum class Ink : std::uint8_t { None, Whole, Partial };

    // A mask's rows, found from its first and its line length (Qt's row access checks on each call
    // whether the image is shared).
    struct Rows {
        explicit Rows(const QImage &mask) : bits(mask.constBits()), stride(mask.bytesPerLine()) {}
        const QRgb *operator[](int y) const { return reinterpret_cast<const QRgb *>(bits + y * stride); }
        const uchar *bits;
        qsizetype stride;
    };

    static KeptMask &Kept() {
        thread_local KeptMask kept;
        return kept;
    }

    QFont m_font;
    bool m_kept = false;
    QImage *m_mask = nullptr;
    QSize m_size;
    QImage m_own;
    QPainter m_ownPainter;
    // The area read last: for each row, whether it has ink, and the words of its covered and partly
    // covered pixels (left as they were on a row without ink); the rows and columns with ink.
    std::size_t m_words = 0;
    std::pair<int, int> m_inkRows; // the first row with ink and the one after the last
    std::vector<Ink> m_rowInk;
    std::vector<std::uint64_t> m_covered;
    std::vector<std::uint64_t> m_partial;
    std::vector<std::uint64_t> m_columns;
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

// What is read from a font's file once for the whole process, by the first thread to ask; the others wait
// for it (a start has its first fonts' files read on a thread of their own while its window is built).
template <class T> std::shared_ptr<const T> OncePerFontFile(const QRawFont &raw) {
    static std::mutex mutex;
    static std::map<QString, std::shared_ptr<const T>> files;
    const QString key = raw.familyName() + QLatin1Char('/') + raw.styleName();
    const std::lock_guard<std::mutex> lock(mutex);
    std::shared_ptr<const T> &read = files[key];
    if (!read)
        read = std::make_shared<const T>(raw);
    return read;
}

// The layout glyphs of the font Qt draws ideographs in for a font, read once per font file.
std::shared_ptr<const LayoutGlyphs> LayoutGlyphsOf(const QRawFont &raw) {
    return OncePerFontFile<LayoutGlyphs>(raw);
}

} // namespace

// A font file's advances in its units, one for each glyph (hhea, maxp, hmtx), and for each advance a few of
// its glyphs spread over the file. Not valid when a table cannot be read, or when the file carries what
// gives a glyph another advance than the one in hmtx: variations, bitmap strikes, device widths.
class GlyphAdvances::File {
public:
    explicit File(const QRawFont &font) {
        for (const char *other :
             {"fvar", "HVAR", "gvar", "hdmx", "EBLC", "EBDT", "CBLC", "CBDT", "sbix", "bloc"})
            if (!font.fontTable(other).isEmpty())
                return;
        const QByteArray hhea = font.fontTable("hhea"), maxp = font.fontTable("maxp"),
                         hmtx = font.fontTable("hmtx");
        if (hhea.size() < 36 || maxp.size() < 6)
            return;
        const int metrics = U16(hhea, 34), glyphs = U16(maxp, 4);
        if (metrics < 1 || metrics > glyphs || hmtx.size() < 4 * qsizetype(metrics))
            return;
        units.resize(std::size_t(glyphs));
        for (int g = 0; g < glyphs; ++g)
            units[std::size_t(g)] = std::uint16_t(U16(hmtx, 4 * qsizetype(std::min(g, metrics - 1))));
        // The sample of each advance: its first and last glyph and about seven between, evenly. The counts
        // go up to the largest advance only (a few thousand units): counts of every 16-bit advance are half
        // a megabyte of fresh memory, which cost the first text drawn in a CJK font more than the counting.
        const std::size_t advances = std::size_t(*std::max_element(units.begin(), units.end())) + 1;
        std::vector<int> count(advances), seen(advances);
        for (std::uint16_t u : units)
            ++count[u];
        for (int g = 0; g < glyphs; ++g) {
            const std::uint16_t u = units[std::size_t(g)];
            const int n = count[u], k = seen[u]++;
            if (k == 0 || k == n - 1 || (k * kSample) / n != ((k + 1) * kSample) / n)
                samples[u].push_back(quint32(g));
        }
    }
    bool Valid() const { return !units.empty(); }

    static constexpr int kSample = 7;
    std::vector<std::uint16_t> units;
    std::unordered_map<std::uint16_t, std::vector<quint32>> samples;

private:
    static int U16(const QByteArray &bytes, qsizetype at) {
        const auto *b = reinterpret_cast<const uchar *>(bytes.constData()) + at;
        return (b[0] << 8) | b[1];
    }
};

GlyphAdvances::GlyphAdvances(const QRawFont &font) : m_font(font), m_file(OncePerFontFile<File>(font)) {
    m_glyphByGlyph = !m_file->Valid();
}

GlyphAdvances::~GlyphAdvances() = default;

// The font's advance of a glyph through its advance in the file, asked of the font on the first glyph of
// that advance with its sample (null: not known so).
const QPointF *GlyphAdvances::Known(quint32 glyph) {
    if (glyph >= m_file->units.size())
        return nullptr;
    const std::uint16_t u = m_file->units[glyph];
    for (const auto &known : m_known)
        if (known.first == u)
            return &known.second;
    const std::vector<quint32> &sample = m_file->samples.at(u);
    QList<quint32> asked(sample.begin(), sample.end());
    asked.push_back(glyph);
    QList<QPointF> advances(asked.size());
    if (!m_font.advancesForGlyphIndexes(asked.constData(), advances.data(), int(asked.size())) ||
        advances.front().y() != 0 ||
        std::any_of(advances.begin(), advances.end(), [&](QPointF a) { return a != advances.front(); })) {
        m_glyphByGlyph = true;
        return nullptr;
    }
    m_known.emplace_back(u, advances.front());
    return &m_known.back().second;
}

bool GlyphAdvances::Of(const quint32 *glyphs, QPointF *advances, int n) {
    for (int i = 0; i < n && !m_glyphByGlyph; ++i) {
        const QPointF *known = Known(glyphs[i]);
        if (!known)
            break;
        advances[i] = *known;
        if (i == n - 1)
            return true;
    }
    return m_font.advancesForGlyphIndexes(glyphs, advances, n);
}

namespace {

struct Glyph {
    GlyphPixels pixels; // the character drawn alone, relative to its pen position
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
          m_layout(LayoutGlyphsOf(m_ideographs)), m_fileAdvances(m_ideographs) {}

    // Makes the glyphs of a text's characters that are not known yet, drawing them with one painter.
    void Learn(std::wstring_view text) {
        m_missing.clear();
        for (wchar_t c : text)
            if (!Known(c) && std::find(m_missing.begin(), m_missing.end(), c) == m_missing.end())
                m_missing.push_back(c);
        if (m_missing.empty())
            return;
        // The ideographs the layout tables leave alone are drawn side by side as one run of glyphs, each at
        // a whole pixel in a cell of the font's em, so that each covers what it covers drawn alone. Their
        // advances are asked for after the drawing, of the font that drew them, which has them by then: a
        // glyph is loaded once. One of a fractional advance, or wider than its cell, is made alone.
        m_plain.clear();
        for (wchar_t &c : m_missing) {
            quint32 index = 0;
            if (!Untouched(c, index))
                continue;
            m_plain.push_back(Plain{c, index});
            c = 0; // not made one by one
        }
        const int cell = int(std::ceil(m_ideographs.pixelSize()));
        const int margin = Margin();
        const QRect widest = Extent(cell);
        const int stride = widest.width() + margin;
        constexpr std::size_t kRun = 16;
        // A character found wider than the font's widest draws alone.
        TextRasteriser rasteriser(m_font, QSize(std::max(stride * int(std::min(m_plain.size(), kRun)),
                                                         Extent(m_wholeMetrics.maxWidth()).width()),
                                                widest.height()));
        const std::size_t plainCount = m_plain.size();
        for (std::size_t from = 0; from < plainCount; from += kRun) {
            const std::size_t n = std::min(kRun, plainCount - from);
            m_indexes.clear();
            m_positions.clear();
            for (std::size_t i = 0; i < n; ++i) {
                m_indexes.push_back(m_plain[from + i].index);
                m_positions.push_back(QPointF(int(i) * stride + margin, margin + m_ascent));
            }
            const QSize area(stride * int(n), widest.height());
            bool apart = rasteriser.Fits(area);
            if (apart) {
                rasteriser.Draw(area, [&](QPainter &p) {
                    QGlyphRun run;
                    run.setRawFont(m_ideographs);
                    run.setGlyphIndexes(m_indexes);
                    run.setPositions(m_positions);
                    p.drawGlyphRun(QPointF(0, 0), run);
                });
                rasteriser.Scan(area);
                m_advances.resize(qsizetype(n));
                apart = Advances(from, n);
                // Each glyph within its cell and its own mask: nothing drawn between the masks.
                for (std::size_t i = 0; i < n && apart; ++i) {
                    const qreal advance = m_advances[qsizetype(i)].x();
                    const int own = Extent(advance).width();
                    apart = advance <= cell && rasteriser.Clear(int(i) * stride + own, stride - own);
                }
            }
            for (std::size_t i = 0; i < n; ++i) {
                const wchar_t c = m_plain[from + i].c;
                const qreal advance = apart ? m_advances[qsizetype(i)].x() : 0;
                if (!apart || advance != std::floor(advance)) {
                    m_missing.push_back(c);
                    continue;
                }
                Glyph g;
                g.advance = advance;
                const QRect extent = Extent(advance);
                thread_local std::vector<Span> runs;
                const bool exact = rasteriser.TakeRuns(int(i) * stride, extent.size(), runs);
                g.pixels = Store(runs, extent, exact);
                g.plain = true;
                Keep(c, std::move(g));
            }
        }
        for (wchar_t c : m_missing)
            if (c != 0)
                Keep(c, Make(c, &rasteriser));
    }

    // The glyph of a character that Learn has made (or made now).
    const Glyph &GlyphOf(wchar_t c) {
        if (const Glyph *known = Find(c))
            return *known;
        return Keep(c, Make(c, nullptr));
    }

    // What the font's characters and pairs weigh in memory, in pairs.
    std::size_t Weight() const { return 8 * m_glyphCount + m_asciiPairs.size() + m_otherPairs.Size(); }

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
    };

    // The advances of the plain ideographs from .. from+n-1, just drawn, into m_advances: those of the font
    // that drew them. Checked once against the font's own measure of the first; when they differ, the
    // font's measure gives them all (false: not laid out so).
    bool Advances(std::size_t from, std::size_t n) {
        if (m_drawnAdvances == Unchecked) {
            const QPointF advance = m_ideographs.advancesForGlyphIndexes({m_plain[from].index}).value(0);
            m_drawnAdvances = advance.y() == 0 && advance.x() == m_metrics.horizontalAdvance(
                                                                     QChar(char16_t(m_plain[from].c)))
                                  ? Same
                                  : Differ;
        }
        if (m_drawnAdvances == Same)
            return m_fileAdvances.Of(m_indexes.constData(), m_advances.data(), int(n));
        for (std::size_t i = 0; i < n; ++i)
            m_advances[qsizetype(i)] =
                QPointF(m_metrics.horizontalAdvance(QChar(char16_t(m_plain[from + i].c))), 0);
        return true;
    }

    // The glyphs are kept in blocks, found through a table of a block of numbers for each 256 characters
    // met (every character laid out alone is below U+10000): no allocation for each glyph, and finding one
    // is two look-ups.
    static constexpr std::size_t kBlock = 256;
    const Glyph *Find(wchar_t c) const {
        const auto code = std::uint32_t(c);
        if (code >= kBlock * kBlock || !m_table[code / kBlock])
            return nullptr;
        const std::uint32_t number = (*m_table[code / kBlock])[code % kBlock];
        return number == 0 ? nullptr : &m_glyphs[(number - 1) / kBlock][(number - 1) % kBlock];
    }
    bool Known(wchar_t c) const { return Find(c) != nullptr; }
    const Glyph &Keep(wchar_t c, Glyph g) {
        const auto code = std::uint32_t(c);
        auto &numbers = m_table[code / kBlock];
        if (!numbers)
            numbers = std::make_unique<std::array<std::uint32_t, kBlock>>();
        if (m_glyphCount % kBlock == 0)
            m_glyphs.push_back(std::make_unique<Glyph[]>(kBlock));
        Glyph &kept = m_glyphs.back()[m_glyphCount % kBlock];
        kept = std::move(g);
        (*numbers)[code % kBlock] = std::uint32_t(++m_glyphCount);
        return kept;
    }
    // A glyph's runs, kept with the font's others in blocks of runs of three bytes: a character's runs are
    // taken once and drawn again and again, and memory touched for the first time is slow.
    GlyphPixels Store(const std::vector<Span> &runs, const QRect &extent, bool exact) {
        GlyphPixels pixels;
        pixels.origin = extent.topLeft();
        pixels.extent = extent.size();
        pixels.exact = exact && extent.width() < 256 && extent.height() < 256;
        if (!pixels.exact || runs.empty())
            return pixels;
        // Runs larger than a block get a block of their own.
        if (runs.size() > kSpans - m_spansUsed) {
            m_spans.push_back(std::make_unique_for_overwrite<CharacterRun[]>(std::max(kSpans, runs.size())));
            m_spansUsed = 0;
        }
        CharacterRun *to = m_spans.back().get() + m_spansUsed;
        std::transform(runs.begin(), runs.end(), to, [](const Span &s) {
            return CharacterRun{std::uint8_t(s.y), std::uint8_t(s.x0), std::uint8_t(s.x1)};
        });
        m_spansUsed = std::min(kSpans, m_spansUsed + runs.size());
        pixels.spans = std::span<const CharacterRun>(to, runs.size());
        return pixels;
    }
    // Whether a character is an ideograph whose glyph (index) the layout tables leave alone.
    bool Untouched(wchar_t c, quint32 &index) const {
        if (!Ideograph(c))
            return false;
        const QChar character{char16_t(c)};
        quint32 glyph = 0;
        int glyphs = 1;
        if (!m_ideographs.glyphIndexesForChars(&character, 1, &glyph, &glyphs) || glyphs != 1 || glyph == 0 ||
            !m_layout->Untouched(glyph))
            return false;
        index = glyph;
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
    Glyph Make(wchar_t c, TextRasteriser *with) {
        const QString s = QString::fromWCharArray(&c, 1);
        Glyph g;
        // An ideograph the layout tables leave alone advances by its own advance, which the character's
        // measure gives without laying the text out.
        quint32 index = 0;
        const bool untouched = Untouched(c, index);
        g.advance = untouched ? m_metrics.horizontalAdvance(s.front()) : m_metrics.horizontalAdvance(s);
        const TextSpans pixels = Rasterise(s, g.advance, with);
        g.pixels = Store(pixels.spans, QRect(pixels.origin, pixels.extent), pixels.exact);
        g.plain = untouched && g.advance == std::floor(g.advance);
        return g;
    }
    // The pixels of a text's glyphs, relative to the text's top-left, sorted.
    template <typename Kept> static std::vector<std::pair<int, int>> Pixels(const Kept &t, int x) {
        std::vector<std::pair<int, int>> out;
        for (const auto &s : t.spans)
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
    GlyphAdvances m_fileAdvances;                                       // of the font Qt draws ideographs in
    std::unique_ptr<std::array<std::uint32_t, kBlock>> m_table[kBlock]; // glyph numbers from 1, 0: none
    std::vector<std::unique_ptr<Glyph[]>> m_glyphs;                     // blocks: glyphs stay where they are
    std::size_t m_glyphCount = 0;
    std::vector<std::unique_ptr<CharacterRun[]>> m_spans;
    static constexpr std::size_t kSpans = 4096;
    std::size_t m_spansUsed = kSpans; // of the last block
    std::vector<Pair> m_asciiPairs;
    std::vector<wchar_t> m_missing;
    std::vector<Plain> m_plain;
    QList<quint32> m_indexes;
    QList<QPointF> m_positions;
    QList<QPointF> m_advances;
    enum { Unchecked, Same, Differ } m_drawnAdvances = Unchecked;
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

void ReadFontFiles(const QFont &font) {
    const QRawFont ideographs = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
    LayoutGlyphsOf(ideographs);
    GlyphAdvances advances(ideographs);
}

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
