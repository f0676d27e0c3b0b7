#include "korvel/job/BlhDbf.h"

#include "korvel/job/PointFile.h"
#include "platform/CodePage.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <cwctype>

namespace korvel {
namespace {

constexpr std::size_t HeaderLength = 453;
constexpr std::size_t RecordLength = 108;
constexpr int BlhFields = 15;

struct FieldDescriptor {
    const char *name;
    char type;
    std::uint8_t length;
};
constexpr FieldDescriptor Fields[] = {{"ID", 'I', 4},    {"Name", 'C', 10},    {"Lat", 'C', 15},
                                      {"Lon", 'C', 15},  {"TTime", 'C', 22},   {"ICO", 'C', 4},
                                      {"Type", 'C', 15}, {"SaveTime", 'C', 22}};

void Little(std::string &out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

// A text field: code page 936, left-justified, blank-filled; cut at the last whole character that fits.
// An ASCII text is its own bytes.
void TextField(std::string &out, std::wstring_view text, std::size_t length) {
    const std::size_t start = out.size();
    if (std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0 && c < 0x80; }))
        for (std::size_t i = 0; i < text.size() && i < length; ++i)
            out.push_back(char(text[i]));
    else
        out += platform::ToGbk(CString(text), length);
    out.resize(start + length, ' ');
}

// A number field: printf's "%.Nf", left-justified and blank-filled.
void NumberField(std::string &out, double value, int decimals, std::size_t length) {
    const std::size_t start = out.size();
    platform::AppendFixed(out, value, decimals);
    out.resize(start + length, ' ');
}

std::wstring_view Trimmed(std::wstring_view text) {
    while (!text.empty() && std::iswspace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && std::iswspace(text.back()))
        text.remove_suffix(1);
    return text;
}

// What a line's trimmed latitude, longitude and height fields give: Skipped without a latitude or a
// longitude, Unread when one of the three holds text that is no number (an empty height reads 0, as the
// point file reads an empty field).
BlhLine LinePlace(std::wstring_view latitude, std::wstring_view longitude, std::wstring_view height,
                  double &heightValue) {
    if (latitude.empty() || longitude.empty())
        return BlhLine::Skipped;
    double degrees = 0.0;
    heightValue = 0.0;
    return ReadFieldNumber(latitude, degrees) && ReadFieldNumber(longitude, degrees) &&
                   (height.empty() || ReadFieldNumber(height, heightValue))
               ? BlhLine::Point
               : BlhLine::Unread;
}

// wcstol and wcstod of a piece of text, as they read it on its own.
long WholeOf(std::wstring_view text) {
    const std::wstring own(text);
    return std::wcstol(own.c_str(), nullptr, 10);
}

} // namespace

double DmsTextToDegrees(std::wstring_view text) {
    // A west longitude or south latitude keeps its sign on the whole value, not on the degrees alone.
    const bool negative = !text.empty() && text.front() == L'-';
    if (negative)
        text.remove_prefix(1);
    const std::size_t point = text.find(L'.');
    const double degrees = point == std::wstring_view::npos ? 0.0 : double(WholeOf(text.substr(0, point)));
    std::wstring_view rest = point == std::wstring_view::npos ? text : text.substr(point + 1);
    double minutes = 0.0, seconds = 0.0;
    if (rest.size() >= 2) {
        minutes = double(WholeOf(rest.substr(0, 2)));
        rest.remove_prefix(2);
    }
    if (rest.size() >= 2) {
        std::wstring secondsText(rest.substr(0, 2));
        secondsText += L'.';
        secondsText += rest.substr(2);
        seconds = std::wcstod(secondsText.c_str(), nullptr);
    }
    const double value = minutes * (1.0 / 60.0) + seconds * (1.0 / 3600.0) + degrees;
    return negative ? -value : value;
}

BlhLine ReadBlhPoint(const CString &line, std::vector<BlhPoint> &points) {
    std::vector<CString> f = SplitFields(line, BlhFields);
    for (CString &field : f)
        field.Trim();
    BlhPoint p;
    const BlhLine read = LinePlace(f[1].str(), f[2].str(), f[3].str(), p.height);
    if (read != BlhLine::Point)
        return read;
    p.name = f[0];
    p.latitude = DmsTextToDegrees(f[1].str());
    p.longitude = DmsTextToDegrees(f[2].str());
    p.saveTime = f[12] + L" " + f[11];
    points.push_back(p);
    return read;
}

std::vector<BlhPoint> ReadBlhPoints(const std::vector<CString> &lines) {
    std::vector<BlhPoint> points;
    for (const CString &line : lines)
        ReadBlhPoint(line, points);
    return points;
}

std::string WriteBlhDbf(const std::vector<BlhPoint> &points) {
    BlhDbfTable table;
    table.Reserve(points.size());
    for (const BlhPoint &p : points)
        table.Add(p);
    std::string out = table.Header();
    out.reserve(out.size() + table.Records().size() + BlhDbfTable::Trailer().size());
    out += table.Records();
    out += BlhDbfTable::Trailer();
    return out;
}

void BlhDbfTable::Reserve(std::size_t points) {
    m_records.reserve(points * RecordLength);
}

void BlhDbfTable::Clear() {
    m_records.clear();
    m_count = 0;
}

BlhLine BlhDbfTable::AddLine(std::wstring_view line) {
    std::wstring_view f[BlhFields];
    SplitFieldViews(line, f, BlhFields);
    const std::wstring_view latitude = Trimmed(f[1]), longitude = Trimmed(f[2]);
    // The height as wcstod reads the trimmed field: the field's own digits (a comma or the line's end
    // ends them).
    double height = 0.0;
    const BlhLine read = LinePlace(latitude, longitude, Trimmed(f[3]), height);
    if (read != BlhLine::Point)
        return read;
    m_saveTime = Trimmed(f[12]);
    m_saveTime += L' ';
    m_saveTime += Trimmed(f[11]);
    AddRecord(Trimmed(f[0]), DmsTextToDegrees(latitude), DmsTextToDegrees(longitude), height, m_saveTime);
    return read;
}

void BlhDbfTable::Add(const BlhPoint &p) {
    AddRecord(p.name.str(), p.latitude, p.longitude, p.height, p.saveTime.str());
}

void BlhDbfTable::AddRecord(std::wstring_view name, double latitude, double longitude, double height,
                            std::wstring_view saveTime) {
    const std::uint32_t id = std::uint32_t(++m_count);
    m_records.push_back(' ');
    // The long integer of level 7: big-endian with the sign bit set for a positive number.
    m_records += {char(0x80), char((id >> 16) & 0xFF), char((id >> 8) & 0xFF), char(id & 0xFF)};
    TextField(m_records, name, 10);
    NumberField(m_records, latitude, 6, 15);
    NumberField(m_records, longitude, 6, 15);
    m_records.append(22, '\0');
    m_records += "1   ";
    NumberField(m_records, height, 3, 15);
    TextField(m_records, saveTime, 22);
}

std::string BlhDbfTable::Header() const {
    std::string out;
    out.reserve(HeaderLength);
    // Level 7, last updated 2005-10-15 (years from 1900), the record count, the header and record lengths.
    out += {char(4), char(105), char(10), char(15)};
    Little(out, std::uint32_t(m_count), 4);
    Little(out, HeaderLength, 2);
    Little(out, RecordLength, 2);
    out.append(20, '\0');
    std::string driver = "DB936CN0";
    driver.resize(32, '\0');
    out += driver;
    out.append(4, '\0');
    for (const FieldDescriptor &field : Fields) {
        std::string name = field.name;
        name.resize(32, '\0');
        out += name;
        out.push_back(field.type);
        out.push_back(char(field.length));
        out.append(14, '\0');
    }
    out.push_back('\r');
    return out;
}

std::string_view BlhDbfTable::Trailer() {
    return std::string_view(" \x1a\x0f", 3);
}

CString CheckDbfResultName(const CString &path) {
    const int slash = path.ReverseFind(L'\\');
    if (slash < 0)
        return L"成果文件名错误，请重新设置成果文件名！";
    const CString name = path.Mid(slash + 1);
    if (name.IsEmpty())
        return L"文件名没有设置，请重新设置成果文件名！";
    const wchar_t first = name[0];
    if (!((first >= L'A' && first <= L'Z') || (first >= L'a' && first <= L'z')))
        return L"文件名必须以字母开头，请重新设置成果文件名！";
    if (name.Find(L'-') >= 0)
        return L"文件名中不能含有“-”号，请重新设置！";
    return CString();
}

} // namespace korvel
