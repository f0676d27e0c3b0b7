#include "quarno/exchange/FormatConvert.h"
#include "quarno/exchange/ImportedFileText.h"

#include "common/DxfWriter.h"
#include "mapmodel/MapPlace.h"
#include "platform/CString.h"
#include "platform/CodePage.h"
#include "platform/Numbers.h"
#include "points/ImportedText.h"

#include <array>
#include <cmath>
#include <vector>

namespace exchange {

const wchar_t *const kFormatNames[kFormatCount] = {
    L"Pn,Pc,y,x,h", L"Pn Pc y x h",         L"Pn,Pc,x,y,h", L"Pn Pc x y h", L"Pn,x,y,h,Pc",
    L"Pn x y h Pc", L"Pn,y,x,h,h,h,h(SSD)", L"ZDM",         L"DXF",         L"Brassel格式(8M)"};

namespace {

enum Code : int { kZdm = 8, kDxf = 9, kPipeline = 10 };

// A point's label sits this far east of it in the drawing, metres; its text height.
constexpr double kDxfLabelOffset = 2.5;
constexpr double kDxfLabelHeight = 2.0;
constexpr int kDxfPointColour = 4;

// The five fields of a source line as text, and its numbers.
struct SourceRecord {
    std::array<std::wstring_view, 5> text; // name, x, y, h, code
    CString name, code;
    double x = 0.0, y = 0.0, h = 0.0;
};

SourceRecord SplitSource(std::wstring_view line) {
    SourceRecord r;
    std::size_t start = 0;
    for (std::size_t k = 0; k < r.text.size(); ++k) {
        const std::size_t comma = line.find(L',', start);
        r.text[k] =
            line.substr(start, comma == std::wstring_view::npos ? std::wstring_view::npos : comma - start);
        if (comma == std::wstring_view::npos) {
            start = line.size();
            for (++k; k < r.text.size(); ++k)
                r.text[k] = {};
            break;
        }
        start = comma + 1;
    }
    r.name = CString(std::wstring(r.text[0]).c_str());
    r.code = CString(std::wstring(r.text[4]).c_str());
    r.x = platform::LeadingDouble(r.text[1]);
    r.y = platform::LeadingDouble(r.text[2]);
    r.h = platform::LeadingDouble(r.text[3]);
    return r;
}

bool HasHeight(const SourceRecord &r) {
    return r.text[3].find_first_not_of(L" \t") != std::wstring_view::npos;
}

// A point line: north and east are numbers, the height is empty or a number, each within the bound of a
// place any map holds (beyond it a drawing or a row would carry hundreds of digits).
bool IsPointLine(const SourceRecord &r) {
    double value = 0.0;
    const auto number = [&value](std::wstring_view text) {
        return platform::ParseDouble(text, value) && !OffAnyMap(value);
    };
    return number(r.text[1]) && number(r.text[2]) && (!HasHeight(r) || number(r.text[3]));
}

// Whether a code is a chainage for the ZDM profile: "DK" with whole kilometres and, after a "+", the
// metres as a number, or a number itself. A code that is none ("tree", "DKx+5") would stand in the profile
// at chainage 0.
bool IsZdmChainage(std::wstring_view code) {
    double value = 0.0;
    if (code.size() < 2 || code.substr(0, 2) != L"DK")
        return platform::ParseDouble(code, value) && !OffAnyMap(value);
    const std::wstring_view rest = code.substr(2);
    const std::size_t plus = rest.find(L'+');
    int km = 0;
    return platform::ParseInt(rest.substr(0, plus), km) &&
           (plus == std::wstring_view::npos ||
            (platform::ParseDouble(rest.substr(plus + 1), value) && !OffAnyMap(value)));
}

// A point of the ZDM profile: a chainage and a height. A point without its height would stand in the
// profile at the first point's height below it (an empty height reads as 0).
bool IsProfilePoint(const SourceRecord &r) {
    return IsZdmChainage(r.text[4]) && HasHeight(r);
}

std::wstring_view View(const CString &text) {
    return std::wstring_view(text.GetString(), std::size_t(text.GetLength()));
}

// The name and code a layout writes as text, treated for its rows: every delimited layout and the pipeline
// layout's valve rows hold no ',' or '"' in a field, and a blank-separated layout no blank either. ZDM
// reads the code as a chainage and the DXF drawing writes the name as a label, not as a row field.
void TreatTexts(SourceRecord &r, int code, ImportedTexts &texts) {
    const bool blanks = code == 2 || code == 4 || code == 6;
    if (code <= 7)
        r.name = blanks ? texts.Name(r.name) : texts.Text(r.name);
    if (code <= 6 || code == kPipeline)
        r.code = blanks ? texts.Name(r.code) : texts.Text(r.code);
}

void Append(std::string &out, std::initializer_list<std::wstring_view> fields, wchar_t separator) {
    std::wstring line;
    bool first = true;
    for (std::wstring_view f : fields) {
        if (!first)
            line += separator;
        line += f;
        first = false;
    }
    out += platform::ToGbk(CString(line.c_str()));
    out += "\r\n";
}

void Fixed(std::string &out, double v, int decimals) {
    platform::AppendFixed(out, v, decimals);
}

void PlaneLine(std::string &out, double y, double x) {
    Fixed(out, y, 3);
    out += ',';
    Fixed(out, x, 3);
    out += "\r\n";
}

// The pipeline layout: the categories by the record's name, pipes grouped by their code.
std::string PipelineLayout(const std::vector<SourceRecord> &records) {
    std::string out;
    if (records.empty())
        return out;
    auto heading = [&out](const char *word) {
        out += '&';
        out += word;
        out += "\r\n";
    };
    std::vector<const SourceRecord *> pipes;
    for (const SourceRecord &r : records)
        if (r.text[0] == L"pipe")
            pipes.push_back(&r);
    while (!pipes.empty()) {
        const std::wstring_view code = pipes.front()->text[4];
        std::vector<const SourceRecord *> group, rest;
        for (const SourceRecord *r : pipes)
            (r->text[4] == code ? group : rest).push_back(r);
        heading("PIPE");
        out += platform::ToGbk(pipes.front()->code);
        out += "\r\n\r\n\r\n\r\n\r\n";
        out += std::to_string(group.size()) + "\r\n";
        for (const SourceRecord *r : group)
            PlaneLine(out, r->y, r->x);
        out += "\r\n";
        pipes = std::move(rest);
    }
    heading("VALVE");
    for (const SourceRecord &r : records) {
        if (r.text[0] != L"valve")
            continue;
        Fixed(out, r.y, 3);
        out += ',';
        Fixed(out, r.x, 3);
        out += ',';
        out += platform::ToGbk(r.code);
        out += ",,,,,,,,,,\r\n";
    }
    out += "\r\n";
    const std::pair<const wchar_t *, const char *> categories[] = {
        {L"fire", "FIRE"}, {L"ne", "NE"}, {L"meter", "METER"}, {L"gas", "GAS"}, {L"user", "USER"}};
    for (const auto &[word, upper] : categories) {
        heading(upper);
        for (const SourceRecord &r : records)
            if (r.text[0] == word)
                PlaneLine(out, r.y, r.x);
        out += "\r\n";
    }
    return out;
}

} // namespace

double ZdmChainage(std::wstring_view code) {
    if (code.size() < 2 || code.substr(0, 2) != L"DK")
        return platform::LeadingDouble(code);
    std::wstring_view rest = code.substr(2);
    const std::size_t plus = rest.find(L'+');
    const std::wstring_view km = rest.substr(0, plus);
    const double metres =
        plus == std::wstring_view::npos ? 0.0 : double(float(platform::LeadingDouble(rest.substr(plus))));
    return platform::LeadingInt(km) * 1000.0 + metres;
}

ConvertOutput ConvertPointText(std::string_view source, int code) {
    ConvertOutput result;
    if (code < 1 || code > kFormatCount)
        return result;
    const CString whole = ImportedFileText(source);
    std::vector<SourceRecord> records;
    std::string &out = result.bytes;
    double k0 = 0.0, h0 = 0.0;
    ImportedTexts texts;
    ForEachLineToFirstBlank(whole, [&](int number, std::wstring_view line) {
        const SourceRecord read = SplitSource(line);
        if (!IsPointLine(read) || (code == kZdm && !IsProfilePoint(read))) {
            result.unreadLines.push_back(number);
            return;
        }
        records.push_back(read);
        SourceRecord &r = records.back();
        TreatTexts(r, code, texts);
        const auto &f = r.text; // name, x, y, h, code as read
        const std::wstring_view name = View(r.name), pc = View(r.code);
        ++result.lines;
        switch (code) {
        case 1:
            Append(out, {name, pc, f[2], f[1], f[3]}, L',');
            break;
        case 2:
            Append(out, {name, pc, f[2], f[1], f[3]}, L' ');
            break;
        case 3:
            Append(out, {name, pc, f[1], f[2], f[3]}, L',');
            break;
        case 4:
            Append(out, {name, pc, f[1], f[2], f[3]}, L' ');
            break;
        case 5:
            Append(out, {name, f[1], f[2], f[3], pc}, L',');
            break;
        case 6:
            Append(out, {name, f[1], f[2], f[3], pc}, L' ');
            break;
        case 7:
            Append(out, {name, f[2], f[1], f[3], f[3], f[3], f[3]}, L',');
            break;
        case kZdm: {
            const double chainage = ZdmChainage(f[4]);
            if (result.lines == 1) {
                k0 = chainage;
                h0 = r.h;
                out += "0 0\r\n";
            } else {
                Fixed(out, chainage - k0, 4);
                out += "   ";
                Fixed(out, r.h - h0, 4);
                out += "\r\n";
            }
            break;
        }
        default:
            break;
        }
    });
    if (code == kDxf) {
        common::DxfWriter dxf;
        for (const SourceRecord &r : records) {
            dxf.Point(L"0", kDxfPointColour, r.y, r.x, r.h);
            dxf.Text(L"0", r.y + kDxfLabelOffset, r.x, 0.0, kDxfLabelHeight, r.name);
        }
        out = dxf.Finish();
    } else if (code == kPipeline) {
        out = PipelineLayout(records);
    }
    result.changedTexts = texts.Changed();
    return result;
}

} // namespace exchange
