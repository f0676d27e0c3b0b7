#include "quarno/exchange/CoordFile.h"
#include "quarno/exchange/ImportedFileText.h"

#include "mapmodel/MapPlace.h"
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

// The code field as the reader takes it: a control point's prefix and name, or the attribute's marks
// taken off the front of the code.
void ReadCodeField(std::wstring_view field, CoordFileLine &l) {
    l.controlCode = ControlPrefixCode(field);
    l.control = l.controlCode != 0.0;
    if (l.control) {
        l.code = CString(std::wstring(field).c_str());
        std::wstring_view name = field.substr(2);
        if (!name.empty() && name[0] == L'-')
            name.remove_prefix(1);
        l.controlName = CString(std::wstring(name).c_str());
        l.attribute = 0;
        return;
    }
    // The marks stand before the code as they are written: "&" first, then "*".
    const bool amp = !field.empty() && field[0] == L'&';
    if (amp)
        field.remove_prefix(1);
    const bool star = !field.empty() && field[0] == L'*';
    if (star)
        field.remove_prefix(1);
    l.code = CString(std::wstring(field).c_str());
    l.attribute = (star ? 11 : 1) + (amp ? 1 : 0);
}

} // namespace

CString MarkedCode(const CSurveyPoint &point) {
    // The point of a control-point line keeps its code bare, so that it is read back as a control point.
    if (point.attribute == 0 && ControlPrefixCode(std::wstring_view(
                                    point.code.GetString(), std::size_t(point.code.GetLength()))) != 0.0)
        return point.code;
    CString code = point.code;
    if (point.attribute > 10)
        code = L"*" + code;
    if (point.attribute % 2 == 0)
        code = L"&" + code;
    return code;
}

bool CodeReadsBack(const CSurveyPoint &point) {
    const CString marked = MarkedCode(point);
    CoordFileLine read;
    ReadCodeField(std::wstring_view(marked.GetString(), std::size_t(marked.GetLength())), read);
    const bool control = point.attribute == 0 &&
                         ControlPrefixCode(std::wstring_view(point.code.GetString(),
                                                             std::size_t(point.code.GetLength()))) != 0.0;
    return read.control == control && (control || read.code == point.code);
}

int CodesNotReadBack(const std::vector<CSurveyPoint> &points) {
    int count = 0;
    for (const CSurveyPoint &p : points)
        count += CodeReadsBack(p) ? 0 : 1;
    return count;
}

int CodesOutsideCodePage(const std::vector<CSurveyPoint> &points) {
    int count = 0;
    for (const CSurveyPoint &p : points)
        count += platform::FirstOutsideCodePage(p.code) == 0 ? 0 : 1;
    return count;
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
    const CString whole = ImportedFileText(bytes);
    const std::wstring_view text(whole.GetString(), std::size_t(whole.GetLength()));
    std::size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring_view::npos)
            end = text.size(); // a last line without its line feed
        std::wstring_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == L'\r')
            line.remove_suffix(1);
        if (line.find_first_not_of(L" \t") == std::wstring_view::npos)
            continue;
        int count = 0;
        if (number == 1 && platform::ParseInt(line, count))
            continue; // the count line
        const std::vector<std::wstring_view> f = SplitFields(line);
        CoordFileLine l;
        // The height is kept as a 4-byte float: one beyond its range (1e308) would become infinite. A place
        // no map holds is refused too: the map file would leave the point out at its next opening.
        if (f.size() != 5 || !platform::ParseDouble(f[2], l.east) || !platform::ParseDouble(f[3], l.north) ||
            !platform::ParseDouble(f[4], l.height) || OffAnyMap(l.east, l.north, Single(l.height))) {
            content.unreadLines.push_back(number);
            continue;
        }
        l.height = Single(l.height);
        ReadCodeField(f[1], l);
        l.name = CString(std::wstring(f[0]).c_str());
        content.lines.push_back(std::move(l));
    }
    return content;
}

SurveyDataContent ReadSurveyDataPoints(std::string_view bytes) {
    SurveyDataContent content;
    const CString whole = ImportedFileText(bytes);
    const std::wstring_view text(whole.GetString(), std::size_t(whole.GetLength()));
    int index = 0;
    int number = 1; // of the line in the file: a CR LF ends one line, so does a CR or an LF alone
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != L'\r' && text[i] != L'\n')
            continue;
        const std::wstring_view line = text.substr(start, i - start);
        start = i + 1;
        const int lineNumber = number;
        if (i < text.size() && !(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n'))
            ++number;
        if (line.empty())
            continue;
        std::vector<std::wstring_view> f = SplitFields(line);
        f.resize(std::max<std::size_t>(f.size(), 5));
        CSurveyPoint p;
        p.number = ++index;
        p.name = CString(std::wstring(f[0]).c_str());
        double height = 0.0;
        const bool noHeight = f[3].find_first_not_of(L" \t") == std::wstring_view::npos;
        if (!platform::ParseDouble(f[1], p.north) || !platform::ParseDouble(f[2], p.east) ||
            (!noHeight && !platform::ParseDouble(f[3], height)) ||
            OffAnyMap(p.east, p.north, Single(height))) {
            content.unreadLines.push_back(lineNumber);
            continue;
        }
        p.height = Single(height);
        p.code = CString(std::wstring(f[4]).c_str());
        p.attribute = 1;
        content.points.push_back(p);
    }
    return content;
}

} // namespace exchange
