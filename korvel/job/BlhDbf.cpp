#include "korvel/job/BlhDbf.h"

#include "korvel/job/PointFile.h"
#include "platform/CodePage.h"

#include <cstdint>
#include <cwchar>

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
void TextField(std::string &out, const CString &text, std::size_t length) {
    std::string bytes = platform::ToGbk(text, length);
    bytes.resize(length, ' ');
    out += bytes;
}

CString Fixed(double value, int decimals) {
    CString text;
    text.Format(decimals == 6 ? L"%.6f" : L"%.3f", value);
    return text;
}

} // namespace

double DmsTextToDegrees(const CString &packed) {
    // A west longitude or south latitude keeps its sign on the whole value, not on the degrees alone.
    const bool negative = packed.GetLength() > 0 && packed[0] == L'-';
    const CString text = negative ? packed.Mid(1) : packed;
    const int point = text.Find(L'.');
    const double degrees = point < 0 ? 0.0 : double(std::wcstol(text.Left(point).GetString(), nullptr, 10));
    CString rest = point < 0 ? text : text.Mid(point + 1);
    double minutes = 0.0, seconds = 0.0;
    if (rest.GetLength() >= 2) {
        minutes = double(std::wcstol(rest.Left(2).GetString(), nullptr, 10));
        rest = rest.Mid(2);
    }
    if (rest.GetLength() >= 2)
        seconds = std::wcstod((rest.Left(2) + L"." + rest.Mid(2)).GetString(), nullptr);
    const double value = minutes * (1.0 / 60.0) + seconds * (1.0 / 3600.0) + degrees;
    return negative ? -value : value;
}

bool ReadBlhPoint(const CString &line, std::vector<BlhPoint> &points) {
    std::vector<CString> f = SplitFields(line, BlhFields);
    for (CString &field : f)
        field.Trim();
    if (f[1].IsEmpty() || f[2].IsEmpty())
        return false;
    BlhPoint p;
    p.name = f[0];
    p.latitude = DmsTextToDegrees(f[1]);
    p.longitude = DmsTextToDegrees(f[2]);
    p.height = std::wcstod(f[3].GetString(), nullptr);
    p.saveTime = f[12] + L" " + f[11];
    points.push_back(p);
    return true;
}

std::vector<BlhPoint> ReadBlhPoints(const std::vector<CString> &lines) {
    std::vector<BlhPoint> points;
    for (const CString &line : lines)
        ReadBlhPoint(line, points);
    return points;
}

std::string WriteBlhDbf(const std::vector<BlhPoint> &points) {
    std::string out;
    out.reserve(HeaderLength + RecordLength * points.size() + 3);
    // Level 7, last updated 2005-10-15 (years from 1900), the record count, the header and record lengths.
    out += {char(4), char(105), char(10), char(15)};
    Little(out, std::uint32_t(points.size()), 4);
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
    std::uint32_t id = 0;
    for (const BlhPoint &p : points) {
        ++id;
        out.push_back(' ');
        // The long integer of level 7: big-endian with the sign bit set for a positive number.
        out += {char(0x80), char((id >> 16) & 0xFF), char((id >> 8) & 0xFF), char(id & 0xFF)};
        TextField(out, p.name, 10);
        TextField(out, Fixed(p.latitude, 6), 15);
        TextField(out, Fixed(p.longitude, 6), 15);
        out.append(22, '\0');
        out += "1   ";
        TextField(out, Fixed(p.height, 3), 15);
        TextField(out, p.saveTime, 22);
    }
    out += {' ', char(0x1A), char(0x0F)};
    return out;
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
