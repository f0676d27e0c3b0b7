// Reading the exchange file: the 7.0, 2008 and START readers. Each walks the file's lines one by one;
// a header fits the view, a tag line sets the layer, a keyword starts a record and every other line is
// passed over. A record that the file does not hold whole is left out, never made up.
#include "geodesy/GeodesyConstants.h"
#include "platform/CodePage.h"
#include "platform/Numbers.h"
#include "points/ImportedText.h"
#include "quarno/exchange/ExchangeFile.h"

#include <cmath>
#include <cstdint>
#include <cwctype>
#include <string>

namespace exchange {
namespace {

// The 7.0 reader's text height is the file's plus this, in metres.
constexpr double kVelm7TextHeightAdd = 8.0;

using Lines = std::vector<std::wstring>;

// The file's lines: split at every CR and LF, empty lines left out.
Lines SplitLines(std::string_view bytes) {
    const CString text = platform::FromGbk(bytes);
    const std::wstring_view all(text.GetString(), std::size_t(text.GetLength()));
    Lines lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != L'\r' && all[i] != L'\n')
            continue;
        if (i > start)
            lines.emplace_back(all.substr(start, i - start));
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

double Number(std::wstring_view line, int n) {
    return platform::LeadingDouble(Field(line, n));
}

std::wstring Lower(std::wstring s) {
    for (wchar_t &c : s)
        if (c >= L'A' && c <= L'Z')
            c = wchar_t(c - L'A' + L'a');
    return s;
}

std::wstring Upper(std::wstring_view v) {
    std::wstring s(v);
    for (wchar_t &c : s)
        if (c >= L'a' && c <= L'z')
            c = wchar_t(c - L'a' + L'A');
    return s;
}

bool IsTag(const std::wstring &line) {
    return line.find(L'[') != std::wstring::npos && line.find(L']') != std::wstring::npos;
}

bool Finite(const ExchangeEntity &e) {
    for (const ExchangePoint &p : e.points)
        if (!std::isfinite(p.east) || !std::isfinite(p.north) || !std::isfinite(p.height))
            return false;
    return std::isfinite(e.code) && std::isfinite(e.rotation) && std::isfinite(e.textHeight) &&
           std::isfinite(e.angle);
}

// The feature code as the 7.0 reader prints it: the whole number, truncated.
std::wstring CodeText(double code) {
    if (!std::isfinite(code) || std::fabs(code) >= 9.0e18)
        return L"0";
    return std::to_wstring(static_cast<std::int64_t>(code));
}

class Reader {
public:
    Reader(Lines lines, ExchangeReader kind) : m_lines(std::move(lines)), m_kind(kind) {}

    ExchangeContent Read() {
        const wchar_t *header = m_kind == ExchangeReader::Velm7      ? L"VELM7"
                                : m_kind == ExchangeReader::Velm2008 ? L"VELM 2008"
                                                                     : L"START";
        for (m_i = 0; m_i < m_lines.size();) {
            const std::wstring &line = m_lines[m_i];
            if (line == header) {
                Header();
                continue;
            }
            // The 7.0 file ends at its "END" line; the other readers take every line. Only the whole
            // line ends it: a text record whose words hold "END" ("LEGEND", a name) would otherwise cut
            // the file there and lose that text and every record after it.
            if (m_kind == ExchangeReader::Velm7 && line == L"END")
                break;
            if (IsTag(line)) {
                SetLayer(line);
                ++m_i;
                continue;
            }
            ++m_i;
            if (line == L"PLINE")
                m_kind == ExchangeReader::Start ? StartPolylines() : Polylines();
            else if (line == L"POINT")
                m_kind == ExchangeReader::Start ? StartPairs(MapEntityDian) : Points();
            else if (line == L"SPECIAL" && m_kind == ExchangeReader::Start)
                StartPairs(MapEntityKzd);
            else if (line == L"TEXT")
                m_kind == ExchangeReader::Start ? StartPairs(MapEntityText) : Texts();
            else if (line == L"ARC")
                m_kind == ExchangeReader::Start ? StartCurves(false) : Arcs(m_kind == ExchangeReader::Velm7);
            else if (line == L"CIRCLE")
                m_kind == ExchangeReader::Start ? StartCurves(true) : Circles();
            else if (line == L"LINE" && m_kind == ExchangeReader::Velm7)
                Segments();
        }
        return std::move(m_content);
    }

private:
    // ---- Walking ----
    bool AtEnd() const { return m_i >= m_lines.size(); }

    // The header and its two extent lines; the walk goes on at the second extent line, which matches
    // nothing.
    void Header() {
        ++m_i;
        if (m_i + 1 >= m_lines.size())
            return;
        MapExtent e;
        e.minEast = Number(m_lines[m_i], 0);
        e.minNorth = Number(m_lines[m_i], 1);
        e.maxEast = Number(m_lines[m_i + 1], 0);
        e.maxNorth = Number(m_lines[m_i + 1], 1);
        m_content.extent = e;
        m_content.hasExtent = true;
        ++m_i;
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

    // The lines after the keyword up to "nil" (which is passed); the "e" lines and, in the 7.0 reader,
    // lines holding ':' are left out when asked. False when the file ends before "nil".
    bool Collect(bool dropE, bool dropColon, bool lower, Lines &out) {
        for (; !AtEnd(); ++m_i) {
            const std::wstring &line = m_lines[m_i];
            if (line == L"nil") {
                ++m_i;
                return true;
            }
            if (dropE && line == L"e")
                continue;
            if (dropColon && line.find(L':') != std::wstring::npos)
                continue;
            out.push_back(lower ? Lower(line) : line);
        }
        return false;
    }

    void Add(ExchangeEntity e) {
        if (!Finite(e)) {
            ++m_content.skippedRecords;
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
    void Polylines() {
        for (;;) {
            if (AtEnd()) {
                ++m_content.skippedRecords;
                return;
            }
            const std::wstring &param = m_lines[m_i++];
            const std::wstring_view fitField = Field(param, 2);
            ExchangeEntity e = Make(MapEntityPline, Number(param, 0));
            e.fit = (fitField == L"F" || (m_kind == ExchangeReader::Velm7 && fitField == L"S")) ? 2 : 0;
            bool closure = false;
            while (!AtEnd()) {
                const std::wstring &line = m_lines[m_i++];
                if (line == L"E" || line == L"C") {
                    e.closed = line == L"C" ? 1 : 0;
                    closure = true;
                    break;
                }
                e.points.push_back({Number(line, 0), Number(line, 1), 0.0});
            }
            bool ended = false;
            if (closure && m_kind == ExchangeReader::Velm7) {
                while (!AtEnd() && !ended)
                    ended = m_lines[m_i++] == L"e";
            } else if (closure) {
                if (!AtEnd() && m_lines[m_i].find(L"HEIGHT") != std::wstring::npos)
                    ++m_i;
                ended = !AtEnd() && m_lines[m_i] == L"e";
                if (ended)
                    ++m_i;
            }
            if (!ended || e.points.empty()) {
                ++m_content.skippedRecords;
                if (!ended)
                    return;
            } else {
                Add(std::move(e));
            }
            if (AtEnd())
                return;
            if (m_lines[m_i] == L"nil") {
                ++m_i;
                return;
            }
        }
    }

    void Points() {
        Lines lines;
        const bool whole = Collect(true, Colons(), true, lines);
        for (std::size_t k = 0; k + 1 < lines.size(); k += 2) {
            const std::wstring &param = lines[k];
            const std::wstring &coord = lines[k + 1];
            const double code = Number(param, 0);
            const std::wstring text = CodeText(code);
            const bool control = text.size() >= 2 && text.compare(0, 2, L"13") == 0 &&
                                 text.compare(text.size() - 2, 2, L"00") == 0;
            ExchangeEntity e = Make(control ? MapEntityKzd : MapEntityDian, code);
            e.points.push_back({Number(coord, 0), Number(coord, 1), Number(coord, 2)});
            if (control)
                e.text = Upper(Field(param, 1)).c_str();
            else
                e.rotation = Number(param, 1) * geodesy::kRadToDeg;
            Add(std::move(e));
        }
        if (!whole || lines.size() % 2 != 0)
            ++m_content.skippedRecords;
    }

    void Segments() {
        Lines lines;
        const bool whole = Collect(true, true, true, lines);
        for (std::size_t k = 0; k + 2 < lines.size(); k += 3) {
            ExchangeEntity e = Make(MapEntityLine, 0.0);
            e.layer = 0;
            for (const std::wstring *l : {&lines[k + 1], &lines[k + 2]})
                e.points.push_back({Number(*l, 0), Number(*l, 1), Number(*l, 2)});
            Add(std::move(e));
        }
        if (!whole || lines.size() % 3 != 0)
            ++m_content.skippedRecords;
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

    // Arc records (and the 2008 reader's circle records, taken the same way): threes of a parameter
    // line, a centre line and "e".
    void Arcs(bool dropColon, bool circles = false) {
        Lines lines;
        const bool whole = Collect(false, dropColon, false, lines);
        for (std::size_t k = 0; k + 2 < lines.size(); k += 3) {
            const std::wstring &param = lines[k];
            const std::wstring &centre = lines[k + 1];
            ExchangeEntity e = Make(circles ? MapEntityCircle : MapEntityArc, Number(param, 0));
            const double r = Number(param, 1);
            if (circles)
                CirclePoints(e, Number(centre, 0), Number(centre, 1), r);
            else
                ArcPoints(e, Number(centre, 0), Number(centre, 1), r, Number(param, 2), Number(param, 3));
            Add(std::move(e));
        }
        if (!whole || lines.size() % 3 != 0)
            ++m_content.skippedRecords;
    }

    void Circles() {
        if (m_kind == ExchangeReader::Velm2008) {
            Arcs(false, true);
            return;
        }
        Lines lines;
        const bool whole = Collect(true, true, false, lines);
        if (lines.size() >= 2) {
            ExchangeEntity e = Make(MapEntityCircle, Number(lines[0], 0));
            CirclePoints(e, Number(lines[1], 0), Number(lines[1], 1), Number(lines[0], 1));
            Add(std::move(e));
        }
        if (!whole || lines.size() != 2)
            ++m_content.skippedRecords;
    }

    void Texts() {
        Lines lines;
        const bool whole = Collect(true, Colons(), true, lines);
        for (std::size_t k = 0; k + 2 < lines.size(); k += 3) {
            const std::wstring &param = lines[k];
            ExchangeEntity e = Make(MapEntityText, Number(param, 0));
            e.textHeight = Number(param, 1) + (m_kind == ExchangeReader::Velm7 ? kVelm7TextHeightAdd : 0.0);
            e.angle = Number(param, 2) * geodesy::kRadToDeg;
            e.text = lines[k + 1].c_str();
            e.points.push_back({Number(lines[k + 2], 0), Number(lines[k + 2], 1), 0.0});
            Add(std::move(e));
        }
        if (!whole || lines.size() % 3 != 0)
            ++m_content.skippedRecords;
    }

    // ---- START records ----
    void StartPolylines() {
        while (!AtEnd()) {
            const std::wstring &param = m_lines[m_i++];
            ExchangeEntity e = Make(MapEntityPline, Number(param, 0));
            e.fit = Field(param, 2) == L"F" ? 2 : 0;
            bool closure = false;
            while (!AtEnd()) {
                const std::wstring &line = m_lines[m_i++];
                if (line == L"E" || line == L"C") {
                    e.closed = line == L"C" ? 1 : 0;
                    closure = true;
                    break;
                }
                e.points.push_back({Number(line, 0), Number(line, 1), 0.0});
            }
            if (!closure || e.points.empty())
                ++m_content.skippedRecords;
            else
                Add(std::move(e));
            if (!closure)
                return;
            if (!AtEnd() && m_lines[m_i] == L"nil") {
                ++m_i;
                return;
            }
        }
    }

    // SPECIAL (control points), POINT and TEXT records of the START form: pairs of lines.
    void StartPairs(MapEntityType type) {
        Lines lines;
        const bool whole = Collect(false, false, false, lines);
        // A SPECIAL record of symbol lines (vertex lines of two fields) holds no control points.
        if (type == MapEntityKzd) {
            for (std::size_t k = 1; k < lines.size(); k += 2)
                if (Field(lines[k], 2).empty()) {
                    ++m_content.skippedRecords;
                    return;
                }
        }
        for (std::size_t k = 0; k + 1 < lines.size(); k += 2) {
            const std::wstring &first = lines[k];
            const std::wstring &second = lines[k + 1];
            ExchangeEntity e = Make(type, type == MapEntityText ? 0.0 : Number(first, 0));
            if (type == MapEntityKzd) {
                e.text = std::wstring(Field(first, 1)).c_str();
                e.points.push_back({Number(second, 0), Number(second, 1), Number(second, 2)});
            } else if (type == MapEntityDian) {
                e.rotation = Number(first, 1) * geodesy::kRadToDeg;
                e.points.push_back({Number(second, 0), Number(second, 1), 0.0});
            } else {
                e.text = std::wstring(Field(first, 0)).c_str();
                e.textHeight = Number(first, 1);
                e.angle = Number(first, 2) * geodesy::kRadToDeg;
                e.points.push_back({Number(second, 0), Number(second, 1), 0.0});
            }
            Add(std::move(e));
        }
        if (!whole || lines.size() % 2 != 0)
            ++m_content.skippedRecords;
    }

    // ARC ("code,N,radius,start,end") and CIRCLE ("code,N,radius") records of the START form, each with
    // its centre line.
    void StartCurves(bool circle) {
        Lines lines;
        const bool whole = Collect(false, false, false, lines);
        for (std::size_t k = 0; k + 1 < lines.size(); k += 2) {
            const std::wstring &param = lines[k];
            const std::wstring &centre = lines[k + 1];
            ExchangeEntity e = Make(circle ? MapEntityCircle : MapEntityArc, Number(param, 0));
            const double r = Number(param, 2);
            if (circle)
                CirclePoints(e, Number(centre, 0), Number(centre, 1), r);
            else
                ArcPoints(e, Number(centre, 0), Number(centre, 1), r, Number(param, 3), Number(param, 4));
            Add(std::move(e));
        }
        if (!whole || lines.size() % 2 != 0)
            ++m_content.skippedRecords;
    }

    Lines m_lines;
    ExchangeReader m_kind;
    std::size_t m_i = 0;
    SHORT m_layer = 0;
    ExchangeContent m_content;
    ImportedTexts m_texts;
};

} // namespace

ExchangeContent ReadExchangeFile(std::string_view bytes, ExchangeReader reader) {
    return Reader(SplitLines(bytes), reader).Read();
}

} // namespace exchange
