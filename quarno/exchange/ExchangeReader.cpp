// Reading the exchange file: the 7.0, 2008 and START readers. Each walks the file's lines one by one;
// a header fits the view, a tag line sets the layer, a keyword starts a record and every other line is
// passed over. A record that the file does not hold whole is left out, never made up.
#include "geodesy/GeodesyConstants.h"
#include "mapmodel/MapPlace.h"
#include "platform/CodePage.h"
#include "platform/Numbers.h"
#include "points/ImportedText.h"
#include "quarno/exchange/ExchangeFile.h"
#include "quarno/exchange/ImportedFileText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwctype>
#include <limits>
#include <string>

namespace exchange {
namespace {

// A filled circle's outline is written to millimetres: its four points lie this close to their places.
constexpr double kOutlineTolerance = 0.0015;

using Lines = std::vector<std::wstring>;

// The file's lines with their line numbers (from 1): split at every CR and LF, empty lines left out. A
// CR LF pair ends one line.
struct FileLines {
    Lines text;
    std::vector<int> numbers;
};

FileLines SplitLines(std::string_view bytes) {
    const CString all16 = ImportedFileText(bytes);
    const std::wstring_view all(all16.GetString(), std::size_t(all16.GetLength()));
    FileLines lines;
    std::size_t start = 0;
    int number = 1;
    for (std::size_t i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != L'\r' && all[i] != L'\n')
            continue;
        if (i > start) {
            lines.text.emplace_back(all.substr(start, i - start));
            lines.numbers.push_back(number);
        }
        if (i < all.size() && (all[i] == L'\n' || i + 1 == all.size() || all[i + 1] != L'\n'))
            ++number;
        start = i + 1;
    }
    return lines;
}

// Field n of a line (comma-separated, counted from 0); empty when missing.
std::wstring_view Field(std::wstring_view line, int n) {
    std::size_t start = 0;
    for (int k = 0; k < n; ++k) {
        const std::size_t comma = line.find(L',', start);
        if (comma == std::wstring_view::npos)
            return {};
        start = comma + 1;
    }
    const std::size_t end = line.find(L',', start);
    return line.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start);
}

// Fields first to first + count - 1 of the line as finite numbers; false when one is missing or is not
// a number.
template <std::size_t N> bool Numbers(std::wstring_view line, int first, double (&out)[N]) {
    for (std::size_t k = 0; k < N; ++k)
        if (!platform::ParseDouble(Field(line, first + int(k)), out[k]) || !std::isfinite(out[k]))
            return false;
    return true;
}

// A height field: missing reads as 0, anything else must be a number.
bool Height(std::wstring_view line, int n, double &height) {
    height = 0.0;
    const std::wstring_view field = Field(line, n);
    return field.empty() || (platform::ParseDouble(field, height) && std::isfinite(height));
}

// An east, north line; with a third field, the height.
bool Coordinates(std::wstring_view line, ExchangePoint &p) {
    double en[2];
    if (!Numbers(line, 0, en) || !Height(line, 2, p.height))
        return false;
    p.east = en[0];
    p.north = en[1];
    return true;
}

bool IsTag(const std::wstring &line) {
    return line.find(L'[') != std::wstring::npos && line.find(L']') != std::wstring::npos;
}

bool BeginsWithNumber(const std::wstring &line) {
    return !line.empty() &&
           (std::iswdigit(wint_t(line[0])) || line[0] == L'-' || line[0] == L'+' || line[0] == L'.');
}

// The map file keeps a symbol's rotation and a text's angle in single precision: beyond its range the
// value is infinite there.
bool FitsSingle(double value) {
    return std::fabs(value) <= double(std::numeric_limits<float>::max());
}

// Numbers a map takes: finite, and every place and text height within the bound the map file keeps, every
// angle within single precision (beyond them the next opening of the map would leave the entity out).
bool Finite(const ExchangeEntity &e) {
    for (const ExchangePoint &p : e.points)
        if (OffAnyMap(p.east, p.north, p.height))
            return false;
    return std::isfinite(e.code) && FitsSingle(e.rotation) && !OffAnyMap(e.textHeight) && FitsSingle(e.angle);
}

// How the lines of a record are taken: in groups of `size`; the line at place `verbatim` of a group is
// the group's text, taken as it stands whatever it holds ("e", "nil", a ':'); elsewhere "e" is passed
// over and, for the 7.0 reader, a line holding ':' too, unless it begins a group with a number.
struct Grouping {
    std::size_t size = 2;
    std::size_t verbatim = std::size_t(-1);
    bool dropColon = false;
};

class Reader {
public:
    Reader(FileLines lines, ExchangeReader kind)
        : m_lines(std::move(lines.text)), m_numbers(std::move(lines.numbers)), m_kind(kind) {}

    ExchangeContent Read() {
        for (m_i = 0; m_i < m_lines.size();) {
            const std::wstring &line = m_lines[m_i];
            if (IsHeader(line)) {
                Header();
                continue;
            }
            // The 7.0 file ends at its "END" line; the other readers take every line. Only the whole
            // line ends it: a text record whose words hold "END" ("LEGEND", a name) would otherwise cut
            // the file there and lose that text and every record after it.
            if (line == L"END") {
                if (m_kind == ExchangeReader::Velm7)
                    break;
                ++m_i;
                continue;
            }
            if (IsTag(line)) {
                SetLayer(line);
                ++m_i;
                continue;
            }
            m_record = m_i++;
            if (line == L"PLINE")
                Polylines();
            else if (line == L"POINT")
                m_kind == ExchangeReader::Start ? StartPairs(MapEntityDian) : Points();
            else if (line == L"SPECIAL")
                m_kind == ExchangeReader::Start ? StartPairs(MapEntityKzd) : Specials();
            else if (line == L"TEXT")
                m_kind == ExchangeReader::Start ? StartPairs(MapEntityText) : Texts();
            else if (line == L"ARC" || line == L"CIRCLE")
                m_kind == ExchangeReader::Start ? StartCurves(line == L"CIRCLE") : Curves(line == L"CIRCLE");
            else if (line == L"LINE" && m_kind == ExchangeReader::Velm7)
                Segments();
            else if (line != L"nil") // the START form closes with "nil" also an entity it wrote nothing for
                SkipLine(m_record);
        }
        std::vector<int> &skipped = m_content.skippedLines;
        std::sort(skipped.begin(), skipped.end());
        skipped.erase(std::unique(skipped.begin(), skipped.end()), skipped.end());
        return std::move(m_content);
    }

private:
    // ---- Walking ----
    bool AtEnd() const { return m_i >= m_lines.size(); }
    int LineNumber(std::size_t i) const {
        return i < m_numbers.size() ? m_numbers[i] : (m_numbers.empty() ? 1 : m_numbers.back() + 1);
    }
    void SkipLine(std::size_t i) { m_content.skippedLines.push_back(LineNumber(i)); }
    void SkipRecord() { SkipLine(m_record); }

    // Both export commands write the 7.0 header, so the 2008 reader takes it as well as its own.
    bool IsHeader(const std::wstring &line) const {
        switch (m_kind) {
        case ExchangeReader::Velm7:
            return line == L"VELM7";
        case ExchangeReader::Velm2008:
            return line == L"VELM 2008" || line == L"VELM7";
        case ExchangeReader::Start:
            break;
        }
        return line == L"START";
    }

    // The header and its two extent lines.
    void Header() {
        const std::size_t header = m_i++;
        double low[2], high[2];
        // A corner no map holds (a garbled "1e300") would move the view to where nothing can be drawn.
        if (m_i + 1 >= m_lines.size() || !Numbers(m_lines[m_i], 0, low) ||
            !Numbers(m_lines[m_i + 1], 0, high) || OffAnyMap(low[0]) || OffAnyMap(low[1]) ||
            OffAnyMap(high[0]) || OffAnyMap(high[1])) {
            SkipLine(header);
            return;
        }
        m_content.extent = {low[0], low[1], high[0], high[1]};
        m_content.hasExtent = true;
        m_i += 2;
    }

    void SetLayer(const std::wstring &line) {
        if (m_kind == ExchangeReader::Velm7) {
            m_layer = 0;
            if (line == L"[DGX]" || line == L"[DSX]") {
                m_layer = 2;
                return;
            }
        }
        for (SHORT k = 0; k < 12; ++k)
            if (line == kLayerTags[k])
                m_layer = k;
    }

    // The lines after the keyword up to "nil" (which is passed), with their indexes, taken by the
    // grouping. False when the file ends before "nil".
    bool Collect(const Grouping &g, Lines &out, std::vector<std::size_t> &at) {
        for (; !AtEnd(); ++m_i) {
            const std::wstring &line = m_lines[m_i];
            const std::size_t place = out.size() % g.size;
            if (place != g.verbatim) {
                if (line == L"nil") {
                    ++m_i;
                    return true;
                }
                if (line == L"e")
                    continue;
                if (g.dropColon && line.find(L':') != std::wstring::npos &&
                    !(place == 0 && BeginsWithNumber(line))) {
                    SkipLine(m_i);
                    continue;
                }
            }
            out.push_back(line);
            at.push_back(m_i);
        }
        return false;
    }

    // Reads the record's groups: read(first line index of the group) gives false for a group that is
    // not one entity, which is then reported. A record cut short or left with half a group is reported
    // by its first line.
    template <typename F> void Groups(const Grouping &g, F read) {
        Lines lines;
        std::vector<std::size_t> at;
        const bool whole = Collect(g, lines, at);
        std::size_t k = 0;
        for (; k + g.size <= lines.size(); k += g.size)
            if (!read(lines, k))
                SkipLine(at[k]);
        if (!whole)
            SkipRecord();
        else if (k < lines.size())
            SkipLine(at[k]);
    }

    void Add(ExchangeEntity e) {
        if (!Finite(e)) {
            SkipRecord();
            return;
        }
        // A control point's name and a text go into the rows the exports write: ',' and '"' cannot stay.
        if (e.type == MapEntityKzd || e.type == MapEntityText)
            e.text = m_texts.Text(e.text);
        m_content.changedTexts = m_texts.Changed();
        m_content.entities.push_back(std::move(e));
    }

    ExchangeEntity Make(MapEntityType type, double code) const {
        ExchangeEntity e;
        e.type = type;
        e.code = code;
        e.layer = m_layer;
        return e;
    }

    bool Colons() const { return m_kind == ExchangeReader::Velm7; }

    // ---- 7.0 and 2008 records ----

    // Vertex lines up to a line that is not one; false when a line there is neither a vertex nor one of
    // the lines that may end the vertices.
    bool Vertices(ExchangeEntity &e, std::initializer_list<const wchar_t *> ends) {
        while (!AtEnd()) {
            const std::wstring &line = m_lines[m_i];
            for (const wchar_t *end : ends)
                if (line == end)
                    return true;
            ExchangePoint p;
            if (!Coordinates(line, p))
                return false;
            p.height = 0.0;
            e.points.push_back(p);
            ++m_i;
        }
        return false;
    }

    // Passes the rest of a broken record up to its "nil".
    void PassRecord() {
        while (!AtEnd() && m_lines[m_i] != L"nil")
            ++m_i;
        if (!AtEnd())
            ++m_i;
        SkipRecord();
    }

    // The fit of a PLINE parameter line: field 2 of the 7.0 form's "code,0.00,F,0.000", field 3 of the
    // START form's "code,N,0.00,F,0.000" (the layout of a filled circle's line in both forms).
    bool Fitted(const std::wstring &param) const {
        const std::wstring_view fit = Field(param, Field(param, 1) == L"N" ? 3 : 2);
        return fit == L"F" || (m_kind == ExchangeReader::Velm7 && fit == L"S");
    }

    // Parameter line, vertices up to "E" or "C", then (but in the START form) "e"; the line after that is
    // "nil" or the parameter line of the next polyline of the record.
    void Polylines() {
        for (;;) {
            double code[1];
            if (AtEnd() || !Numbers(m_lines[m_i], 0, code)) {
                PassRecord();
                return;
            }
            const std::size_t paramAt = m_i;
            ExchangeEntity e = Make(MapEntityPline, code[0]);
            e.fit = Fitted(m_lines[m_i++]) ? 2 : 0;
            if (!Vertices(e, {L"E", L"C"}) || e.points.empty()) {
                m_record = paramAt;
                PassRecord();
                return;
            }
            e.closed = m_lines[m_i++] == L"C" ? 1 : 0;
            if (m_kind == ExchangeReader::Velm7) {
                // Lines after the closure line are passed over up to "e".
                while (!AtEnd() && m_lines[m_i] != L"e" && m_lines[m_i] != L"nil")
                    SkipLine(m_i++);
            } else if (m_kind == ExchangeReader::Velm2008 && !AtEnd() &&
                       m_lines[m_i].find(L"HEIGHT") != std::wstring::npos) {
                ++m_i; // the line's height, which the map does not keep
            }
            // The START form has no "e": its closure line ends the polyline.
            if (m_kind != ExchangeReader::Start) {
                if (AtEnd() || m_lines[m_i] != L"e") {
                    m_record = paramAt;
                    PassRecord();
                    return;
                }
                ++m_i;
            }
            Add(std::move(e));
            if (AtEnd()) {
                SkipRecord();
                return;
            }
            if (m_lines[m_i] == L"nil") {
                ++m_i;
                return;
            }
        }
    }

    // Symbol lines ("code"; vertices; "e" for a two- or four-point symbol, "E" and "e" for code 300000)
    // and paired lines ("code,F|N,F|N,0"; the odd-coded line's vertices, "E"; the even-coded line's, "E":
    // the code is the odd code less 1, the even code the odd code plus 1).
    void Specials() {
        double code[1];
        if (AtEnd() || !Numbers(m_lines[m_i], 0, code)) {
            PassRecord();
            return;
        }
        const std::wstring param = m_lines[m_i++];
        const auto fitOf = [](std::wstring_view f) { return f == L"F" ? 2 : f == L"N" ? 0 : -1; };
        const int fitOdd = fitOf(Field(param, 1)), fitEven = fitOf(Field(param, 2));
        if (fitOdd >= 0 && fitEven >= 0) {
            ExchangeEntity odd = Make(MapEntityPline, code[0] + 1.0);
            ExchangeEntity even = Make(MapEntityPline, code[0] + 2.0);
            odd.fit = WORD(fitOdd);
            even.fit = WORD(fitEven);
            odd.pair = even.pair = ++m_pairs;
            for (ExchangeEntity *e : {&odd, &even}) {
                if (!Vertices(*e, {L"E"}) || e->points.empty()) {
                    PassRecord();
                    return;
                }
                ++m_i;
            }
            if (AtEnd() || m_lines[m_i] != L"nil") {
                PassRecord();
                return;
            }
            ++m_i;
            Add(std::move(odd));
            Add(std::move(even));
            return;
        }
        if (!Field(param, 1).empty()) {
            PassRecord();
            return;
        }
        ExchangeEntity e = Make(MapEntityPline, code[0]);
        if (!Vertices(e, {L"E", L"e"}) || e.points.empty()) {
            PassRecord();
            return;
        }
        if (m_lines[m_i] == L"E")
            ++m_i;
        if (AtEnd() || m_lines[m_i] != L"e" || m_i + 1 >= m_lines.size() || m_lines[m_i + 1] != L"nil") {
            PassRecord();
            return;
        }
        m_i += 2;
        Add(std::move(e));
    }

    // Pairs of a parameter line ("code,rotation,1.000", or "code,name" for a control point) and a
    // coordinate line.
    void Points() {
        Groups({2, std::size_t(-1), Colons()}, [this](const Lines &lines, std::size_t k) {
            const std::wstring &param = lines[k];
            double code[1];
            ExchangePoint at;
            if (!Numbers(param, 0, code) || !Coordinates(lines[k + 1], at))
                return false;
            const bool control = IsControlPointCode(code[0]);
            ExchangeEntity e = Make(control ? MapEntityKzd : MapEntityDian, code[0]);
            e.points.push_back(at);
            if (control) {
                e.text = std::wstring(Field(param, 1)).c_str();
            } else {
                double rotation[1];
                if (!Numbers(param, 1, rotation))
                    return false;
                e.rotation = rotation[0] * geodesy::kRadToDeg;
            }
            Add(std::move(e));
            return true;
        });
    }

    // Threes: a line not used, the start and the end point (east, north, height).
    void Segments() {
        Groups({3, std::size_t(-1), true}, [this](const Lines &lines, std::size_t k) {
            ExchangeEntity e = Make(MapEntityLine, 0.0);
            e.layer = 0;
            ExchangePoint a, b;
            if (!Coordinates(lines[k + 1], a) || !Coordinates(lines[k + 2], b))
                return false;
            e.points = {a, b};
            Add(std::move(e));
            return true;
        });
    }

    // Three points on the circle of centre (cx, cy) and radius r at the angles a1, (a1 + a2) / 2, a2.
    static void ArcPoints(ExchangeEntity &e, double cx, double cy, double r, double a1, double a2) {
        for (double a : {a1, (a1 + a2) * 0.5, a2})
            e.points.push_back({cx + r * std::cos(a), cy + r * std::sin(a), 0.0});
    }
    // A full circle through its points right of, above and left of the centre.
    static void CirclePoints(ExchangeEntity &e, double cx, double cy, double r) {
        e.points = {{cx + r, cy, 0.0}, {cx, cy + r, 0.0}, {cx - r, cy, 0.0}};
    }

    // Pairs of a parameter line ("code,radius,start,end" of an arc, "code,radius" of a circle) and the
    // centre line.
    void Curves(bool circles) {
        Groups({2, std::size_t(-1), Colons()}, [this, circles](const Lines &lines, std::size_t k) {
            double centre[2];
            if (!Numbers(lines[k + 1], 0, centre))
                return false;
            if (circles) {
                double param[2];
                if (!Numbers(lines[k], 0, param) || param[1] <= 0.0)
                    return false;
                ExchangeEntity e = Make(MapEntityCircle, param[0]);
                CirclePoints(e, centre[0], centre[1], param[1]);
                Add(std::move(e));
            } else {
                double param[4];
                if (!Numbers(lines[k], 0, param) || param[1] <= 0.0)
                    return false;
                ExchangeEntity e = Make(MapEntityArc, param[0]);
                ArcPoints(e, centre[0], centre[1], param[1], param[2], param[3]);
                Add(std::move(e));
            }
            return true;
        });
    }

    // Threes: the parameter line "code,height,angle", the text line as it stands, the east, north line.
    void Texts() {
        Groups({3, 1, Colons()}, [this](const Lines &lines, std::size_t k) {
            double param[3];
            ExchangePoint at;
            if (!Numbers(lines[k], 0, param) || !Coordinates(lines[k + 2], at))
                return false;
            ExchangeEntity e = Make(MapEntityText, param[0]);
            e.textHeight = param[1];
            e.angle = param[2] * geodesy::kRadToDeg;
            e.text = lines[k + 1].c_str();
            at.height = 0.0;
            e.points.push_back(at);
            Add(std::move(e));
            return true;
        });
    }

    // ---- START records ----

    // SPECIAL (control points: "code,name" and east, north, height), POINT ("code,rotation,1.000" and
    // east, north) and TEXT ("text,height,angle" and east, north) records of the START form: pairs.
    void StartPairs(MapEntityType type) {
        // A SPECIAL record of symbol lines (vertex lines of two fields) holds no control points.
        if (type == MapEntityKzd && m_i + 1 < m_lines.size() && Field(m_lines[m_i + 1], 2).empty()) {
            PassRecord();
            return;
        }
        Groups({2, std::size_t(-1), false}, [this, type](const Lines &lines, std::size_t k) {
            const std::wstring &first = lines[k];
            ExchangePoint at;
            if (!Coordinates(lines[k + 1], at))
                return false;
            ExchangeEntity e = Make(type, 0.0);
            double values[2];
            if (type == MapEntityText) {
                if (!Numbers(first, 1, values)) // height, angle
                    return false;
                e.text = std::wstring(Field(first, 0)).c_str();
                e.textHeight = values[0];
                e.angle = values[1] * geodesy::kRadToDeg;
                at.height = 0.0;
            } else if (type == MapEntityDian) {
                if (!Numbers(first, 0, values)) // code, rotation
                    return false;
                e.code = values[0];
                e.rotation = values[1] * geodesy::kRadToDeg;
                at.height = 0.0;
            } else {
                double code[1];
                if (!Numbers(first, 0, code))
                    return false;
                e.code = code[0];
                e.text = std::wstring(Field(first, 1)).c_str();
            }
            e.points.push_back(at);
            Add(std::move(e));
            return true;
        });
    }

    // ARC ("code,N,radius,start,end") and CIRCLE ("code,N,radius") records of the START form, each with
    // its centre line.
    void StartCurves(bool circle) {
        Groups({2, std::size_t(-1), false}, [this, circle](const Lines &lines, std::size_t k) {
            const std::wstring &param = lines[k];
            double code[1], centre[2], radius[1], angles[2];
            if (!Numbers(param, 0, code) || !Numbers(lines[k + 1], 0, centre) || !Numbers(param, 2, radius) ||
                radius[0] <= 0.0)
                return false;
            ExchangeEntity e = Make(circle ? MapEntityCircle : MapEntityArc, code[0]);
            if (circle) {
                CirclePoints(e, centre[0], centre[1], radius[0]);
            } else {
                if (!Numbers(param, 3, angles))
                    return false;
                ArcPoints(e, centre[0], centre[1], radius[0], angles[0], angles[1]);
            }
            Add(std::move(e));
            return true;
        });
    }

    Lines m_lines;
    std::vector<int> m_numbers;
    ExchangeReader m_kind;
    std::size_t m_i = 0;
    std::size_t m_record = 0; // the line where the record being read begins
    int m_pairs = 0;          // paired-line records read
    SHORT m_layer = 0;
    ExchangeContent m_content;
    ImportedTexts m_texts;
};

} // namespace

ExchangeContent ReadExchangeFile(std::string_view bytes, ExchangeReader reader) {
    return Reader(SplitLines(bytes), reader).Read();
}

bool IsControlPointCode(double code) {
    if (!std::isfinite(code) || std::fabs(code) >= 9.0e18)
        return false;
    const std::wstring text = std::to_wstring(static_cast<std::int64_t>(code));
    return text.size() >= 2 && text.compare(0, 2, L"13") == 0 && text.compare(text.size() - 2, 2, L"00") == 0;
}

bool IsFilledCircleOutline(const ExchangeEntity &line, ExchangePoint (&onCircle)[3]) {
    if (line.type != MapEntityPline || line.fit != 2 || line.closed != 1 || line.points.size() != 4)
        return false;
    const ExchangePoint &left = line.points[0], &top = line.points[1], &right = line.points[2],
                        &bottom = line.points[3];
    const double cx = (left.east + right.east) * 0.5, cy = (top.north + bottom.north) * 0.5;
    const double r = (right.east - left.east) * 0.5;
    const auto near = [](double a, double b) { return std::fabs(a - b) <= kOutlineTolerance; };
    if (!(r > kOutlineTolerance) || !near(left.north, cy) || !near(right.north, cy) || !near(top.east, cx) ||
        !near(bottom.east, cx) || !near(top.north - cy, r) || !near(cy - bottom.north, r))
        return false;
    onCircle[0] = {cx + r, cy, 0.0};
    onCircle[1] = {cx, cy + r, 0.0};
    onCircle[2] = {cx - r, cy, 0.0};
    return true;
}

} // namespace exchange
