#include "quarno/exchange/CoordFile.h"

#include "platform/CodePage.h"
#include "platform/Numbers.h"

#include <cmath>

namespace exchange {
namespace {

struct ControlPrefix {
    wchar_t digit;
    double code;
};
// The control-point prefixes "C<digit>" and their feature codes; there is no "C6".
constexpr ControlPrefix kControlPrefixes[] = {{L'0', 131800}, {L'1', 131700}, {L'2', 131500}, {L'3', 131300},
                                              {L'4', 131100}, {L'5', 133000}, {L'7', 134100}, {L'8', 132100}};

std::vector<std::wstring_view> SplitFields(std::wstring_view line) {
    std::vector<std::wstring_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(L',', start);
        if (comma == std::wstring_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

double Single(double v) {
    return double(float(v));
}

} // namespace

CString MarkedCode(const CSurveyPoint &point) {
    CString code = point.code;
    if (point.attribute > 10)
        code = L"*" + code;
    if (point.attribute % 2 == 0)
        code = L"&" + code;
    return code;
}

std::string WriteCoordFile(const std::vector<CSurveyPoint> &points, bool countLine) {
    std::string out;
    if (countLine)
        out += std::to_string(points.size()) + "\r\n";
    for (const CSurveyPoint &p : points) {
        out += std::to_string(p.number);
        out += ',';
        out += platform::ToGbk(MarkedCode(p));
        out += ',';
        platform::AppendFixed(out, p.east, 3);
        out += ',';
        platform::AppendFixed(out, p.north, 3);
        out += ',';
        platform::AppendFixed(out, p.height, 3);
        out += "\r\n";
    }
    return out;
}

double ControlPrefixCode(std::wstring_view code) {
    if (code.size() < 2 || (code[0] != L'C' && code[0] != L'c'))
        return 0.0;
    for (const ControlPrefix &p : kControlPrefixes)
        if (code[1] == p.digit)
            return p.code;
    return 0.0;
}

CoordFileContent ReadCoordFile(std::string_view bytes) {
    CoordFileContent content;
    const CString whole = platform::FromGbk(bytes);
    const std::wstring_view text(whole.GetString(), std::size_t(whole.GetLength()));
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring_view::npos)
            end = text.size(); // a last line without its line feed
        const std::wstring_view line = text.substr(start, end - start);
        start = end + 1;
        const std::vector<std::wstring_view> f = SplitFields(line);
        if (f.size() != 5)
            continue;
        CoordFileLine l;
        l.code = CString(std::wstring(f[1]).c_str());
        l.east = platform::LeadingDouble(f[2]);
        l.north = platform::LeadingDouble(f[3]);
        l.height = Single(platform::LeadingDouble(f[4]));
        if (!std::isfinite(l.east) || !std::isfinite(l.north) || !std::isfinite(l.height)) {
            ++content.skippedLines;
            continue;
        }
        l.controlCode = ControlPrefixCode(f[1]);
        l.control = l.controlCode != 0.0;
        if (l.control) {
            std::wstring_view name = f[1].substr(2);
            if (!name.empty() && name[0] == L'-')
                name.remove_prefix(1);
            l.controlName = CString(std::wstring(name).c_str());
            l.attribute = 0;
        } else {
            const bool star = f[1].find(L'*') != std::wstring_view::npos;
            const bool amp = f[1].find(L'&') != std::wstring_view::npos;
            l.attribute = (star ? 11 : 1) + (amp ? 1 : 0);
        }
        l.name = CString(std::wstring(f[0]).c_str());
        content.lines.push_back(std::move(l));
    }
    return content;
}

std::vector<CSurveyPoint> ReadSurveyDataPoints(std::string_view bytes) {
    std::vector<CSurveyPoint> points;
    const CString whole = platform::FromGbk(bytes);
    const std::wstring_view text(whole.GetString(), std::size_t(whole.GetLength()));
    int index = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != L'\r' && text[i] != L'\n')
            continue;
        const std::wstring_view line = text.substr(start, i - start);
        start = i + 1;
        if (line.empty())
            continue;
        std::vector<std::wstring_view> f = SplitFields(line);
        f.resize(std::max<std::size_t>(f.size(), 5));
        CSurveyPoint p;
        p.number = ++index;
        p.name = CString(std::wstring(f[0]).c_str());
        p.north = platform::LeadingDouble(f[1]);
        p.east = platform::LeadingDouble(f[2]);
        p.height = Single(platform::LeadingDouble(f[3]));
        p.code = CString(std::wstring(f[4]).c_str());
        p.attribute = 1;
        if (std::isfinite(p.north) && std::isfinite(p.east) && std::isfinite(p.height))
            points.push_back(p);
    }
    return points;
}

} // namespace exchange
