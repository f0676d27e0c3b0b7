// The pixels that figures and texts cover, as runs, for the device context's drawing (internal to the
// drawing layer).
//
// The platform's fonts are drawn without antialiasing, so a text in a font covers whole pixels, the same
// ones wherever it is drawn. A text whose characters Qt lays out one after another covers exactly the
// pixels of its characters, each drawn alone by Qt at the pen position the layout gives it: such a text is
// drawn from the pixels of its characters (kept per font and character, Qt's drawing of them taken once),
// placed by each character's advance and the kerning of each pair. Its cost is that of its characters,
// whatever and however many texts were drawn before it. Whether two neighbours compose is checked once per
// pair against Qt's drawing of the pair; a pair Qt shapes together (a ligature) sends the text to Qt whole.
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class QPainter;

namespace platform::gdi {

// A run of pixels on one row of a figure, relative to the figure's top-left: x0 .. x1-1 on row y.
struct Span {
    int y;
    int x0;
    int x1;
};

// A map that holds at most a given number of entries and forgets the least recently used when full. The
// entries live in two generations: a hit in the older one moves the entry into the newer one, and when the
// newer one holds half the room, the older one (what was not asked for since) is dropped and the newer one
// becomes the older. What was asked for lately is always kept; a value stays where it is until dropped.
template <typename Key, typename Value, typename Hash = std::hash<Key>> class RecentCache {
public:
    explicit RecentCache(std::size_t capacity) : m_half(std::max<std::size_t>(1, capacity / 2)) {}

    Value *Find(const Key &key) {
        if (const auto found = m_newer.find(key); found != m_newer.end())
            return &found->second;
        const auto found = m_older.find(key);
        if (found == m_older.end())
            return nullptr;
        auto node = m_older.extract(found);
        MakeRoom();
        return &m_newer.insert(std::move(node)).position->second;
    }
    Value &Add(Key key, Value value) {
        MakeRoom();
        return m_newer.insert_or_assign(std::move(key), std::move(value)).first->second;
    }
    std::size_t Size() const { return m_newer.size() + m_older.size(); }

private:
    void MakeRoom() {
        if (m_newer.size() < m_half)
            return;
        m_older = std::move(m_newer);
        m_newer.clear();
    }

    std::size_t m_half;
    std::unordered_map<Key, Value, Hash> m_newer;
    std::unordered_map<Key, Value, Hash> m_older;
};

// The runs of a mask's pixels, leaving out those of another mask of the same size (when given).
std::vector<Span> SpansOf(const QImage &mask, const QImage *without);

// The pixels a text (or one character) covers.
struct TextSpans {
    std::vector<Span> spans;
    QPoint origin;     // the mask's top-left relative to the text's top-left (TextOut) or box (DrawText)
    int advance = 0;   // TextOut: the text's width
    QRect used;        // DrawText: the laid-out text relative to the box
    QSize extent;      // the mask's size
    bool exact = true; // false: the mask has partly covered pixels, so the text is drawn by Qt
};

// Draws a text into a mask of extent (relative to the text's top-left or box) and takes its runs.
TextSpans RasteriseText(const QFont &font, const QRect &extent, const std::function<void(QPainter &)> &draw);

// A run of pixels of a character's mask (less than 256 pixels each way), as Span: x0 .. x1-1 on row y.
struct CharacterRun {
    std::uint8_t y;
    std::uint8_t x0;
    std::uint8_t x1;
};

// The pixels a character covers drawn alone, kept with its font's other characters.
struct GlyphPixels {
    std::span<const CharacterRun> spans;
    QPoint origin;     // the mask's top-left relative to the pen position's top-left
    QSize extent;      // the mask's size
    bool exact = true; // false: partly covered pixels, or a mask of 256 pixels or more
};

// One character of a text laid out character by character: its pixels, and its pen position from the
// text's left edge.
struct PlacedGlyph {
    const GlyphPixels *pixels;
    int x;
};

// The advances of a font's glyphs as the font gives them (QRawFont::advancesForGlyphIndexes), found from the
// font file's horizontal metrics instead of loading each glyph: the glyphs of one advance in the file have
// one advance in the font, asked of the font once on a sample of those glyphs spread over the file. A font
// where the sample disagrees, whose file varies its advances (variations, bitmap strikes, device widths) or
// cannot be read, is asked glyph by glyph.
class GlyphAdvances {
public:
    explicit GlyphAdvances(const QRawFont &font);
    ~GlyphAdvances();
    // The advances of n glyphs; false when the font gives none.
    bool Of(const quint32 *glyphs, QPointF *advances, int n);

private:
    class File;
    const QPointF *Known(quint32 glyph);

    QRawFont m_font;
    std::shared_ptr<const File> m_file;
    std::vector<std::pair<std::uint16_t, QPointF>> m_known; // an advance in the file, in the font
    bool m_glyphByGlyph = false;
};

// Reads from a font's files what LayOutByCharacter reads from them once for the whole process (on any
// thread).
void ReadFontFiles(const QFont &font);

// Lays out a text in a font (fontNumber names the font, the same for equal fonts) character by character
// into glyphs, and gives the text's width as Qt measures it (QFontMetrics::horizontalAdvance). False when
// the text is not drawn so: characters that need shaping with their neighbours, a pair that Qt draws
// otherwise than its two characters, a character with partly covered pixels, an underlined or struck-out
// font. The glyphs stay valid until the next call.
bool LayOutByCharacter(int fontNumber, const QFont &font, std::wstring_view text,
                       std::vector<PlacedGlyph> &glyphs, int &width);

} // namespace platform::gdi
