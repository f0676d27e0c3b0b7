#include "korvel/job/ResultOutput.h"

#include "common/DxfWriter.h"
#include "geodesy/Angles.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"
#include "korvel/job/PointFile.h"
#include "platform/CodePage.h"
#include "platform/Numbers.h"
#include "platform/Utf8.h"
#include "points/ImportedText.h"

#include <algorithm>
#include <charconv>
#include <cwchar>
#include <cwctype>
#include <string_view>

namespace korvel {
namespace {

// The block a sink is given at a time, and the room past it that the last row may take.
constexpr std::size_t SinkBlock = 1 << 20, SinkSlack = 4096; // a row is under a kilobyte

const wchar_t *const FormatNames[ResultFormatCount] = {
    L"zu电力勘测格式(*.dhd)",
    L"zu塔基断面格式(*.tow)",
    L"思维电力勘测格式(*.swd)",
    L"海智电力勘测格式(*.csv)",
    L"TalmoVelm格式(*.dat)(Pn,Pc,y,x,h)",
    L"XLCAD电力勘测格式(*.csv)(Pn,y,x,h,Pc)",
    L"思维电力文本格式(*.txt)(Pn,x,y,h,Pc)",
    L"Google Earth文件(*.kml)",
    L"国科电力勘测格式(*.txt)",
    L"TalmoVelm格式(*.dat)(所有数据)",
    L"斯贝达电力勘测格式(*.txt)",
    L"AutoCAD--DXF格式(*.dxf)",
    L"威远图格式(*.txt)(所有数据)",
    L"点名,x,y,里程,编码,h,备注(*.txt)",
    L"百荷数据格式(*.txt)",
};

// Point classes and design formats as the recorders store them.
constexpr int ValidClass = 0, ConstructionClass = 2, TerrainClass = 3;
constexpr int Zu = 0, Siwei = 1, Haizhi = 2, Xlcad = 3, Sibeida = 5, Baihe = 6;
constexpr int MaxTowerStakeNumber = 5;
constexpr double StakeLabelOffset = 2.5; // metres east of the point
constexpr double DxfTextHeight = 2.0;
constexpr double FeetPerMetre = 3.2808; // as the waypoint format has it

// The remainder table of the zu rows' checksum (polynomial 0xEDB88480, reflected, one byte at a time).
struct ChecksumTable {
    unsigned entry[256];
    constexpr ChecksumTable() : entry() {
        for (unsigned i = 0; i < 256; ++i) {
            unsigned t = i;
            for (int bit = 0; bit < 8; ++bit)
                t = (t & 1u) ? (t >> 1) ^ 0xEDB88480u : t >> 1;
            entry[i] = t;
        }
    }
};
constexpr ChecksumTable Checksums;

// The checksum after one more character; a wide character counts by its low byte.
unsigned NextChecksum(unsigned crc, unsigned ch) {
    return Checksums.entry[(crc ^ ch) & 0xFFu] ^ (crc >> 8);
}

// "*" and the checksum as eight upper-case hexadecimal digits, blank-padded on the left ("*%8X").
void AppendChecksum(std::string &out, unsigned crc) {
    char digits[8];
    int n = 8;
    do {
        digits[--n] = "0123456789ABCDEF"[crc & 0xFu];
        crc >>= 4;
    } while (crc && n > 0);
    out += '*';
    out.append(std::size_t(n), ' ');
    out.append(digits + n, digits + 8);
}

// Rows written straight into the file's bytes (code page 936) by a layout in printf's notation: literal
// ASCII text, "%s" for a text, "%d" for a whole number, "%.Nf" for a number with N decimals (printed as
// printf prints it in the C locale). The checksum of the row's characters is kept along the way.
class RowWriter {
public:
    explicit RowWriter(std::string &out) : m_out(out) {}

    // Empties the buffer for a new row.
    void Clear() {
        m_out.clear();
        m_crc = 0;
    }
    // Appends values by the layout.
    template <typename... Values> void Row(const char *layout, const Values &...values) {
        (Put(layout, values), ...);
        Literal(layout);
    }
    // The row's checksum after its text.
    void Checksum() { AppendChecksum(m_out, m_crc); }

private:
    void Text(std::wstring_view text) {
        bool ascii = true;
        for (wchar_t ch : text) {
            m_crc = NextChecksum(m_crc, unsigned(ch));
            ascii = ascii && ch >= 0 && ch < 0x80;
        }
        if (ascii)
            m_out.append(text.begin(), text.end());
        else
            m_out += platform::ToGbk(CString(text));
    } // Copies the layout up to its next conversion (or its end) and steps over the conversion.
    int Literal(const char *&layout) {
        const char *p = layout;
        while (*p && *p != '%')
            ++p;
        Ascii(std::string_view(layout, std::size_t(p - layout)));
        if (!*p) {
            layout = p;
            return -1;
        }
        int decimals = -1;
        ++p;
        if (*p == '.') {
            decimals = 0;
            for (++p; *p >= '0' && *p <= '9'; ++p)
                decimals = decimals * 10 + (*p - '0');
        }
        layout = p + 1; // past the conversion letter
        return decimals;
    }
    void Ascii(std::string_view text) {
        for (char ch : text)
            m_crc = NextChecksum(m_crc, unsigned(static_cast<unsigned char>(ch)));
        m_out += text;
    }
    void Put(const char *&layout, const CString &text) {
        Literal(layout);
        Text(text.str());
    }
    void Put(const char *&layout, std::wstring_view text) {
        Literal(layout);
        Text(text);
    }
    void Put(const char *&layout, int value) {
        Literal(layout);
        char digits[16];
        Ascii(std::string_view(
            digits, std::size_t(std::to_chars(digits, digits + sizeof digits, value).ptr - digits)));
    }
    void Put(const char *&layout, double value) {
        const int decimals = Literal(layout);
        const std::size_t at = m_out.size();
        platform::AppendFixed(m_out, value, decimals);
        for (std::size_t i = at; i < m_out.size(); ++i)
            m_crc = NextChecksum(m_crc, unsigned(static_cast<unsigned char>(m_out[i])));
    }

    std::string &m_out;
    unsigned m_crc = 0;
};

bool IsValid(const CSurveyRecord &r, int format) {
    return r.nPointClass == ValidClass && r.nFormatIndex == format;
}

// The header written before the first row of a format; empty for none.
const wchar_t *HeaderLine(int format) {
    switch (format) {
    case ZuSurvey:
        return L"Rem Version 2.0.20060323";
    case HaizhiSurvey:
        return L"特征,纬度,经度,海拔高度,数字Sat.,PDOP,日期/时间,持续时间,修正,水平方向错误 (),垂直方向错误 "
               L"(),杆型,GPS编号,";
    case XlcadSurvey:
        return L"测点  东坐标    北坐标    高程    编码";
    default:
        return L"";
    }
}

// Writes the row of a record in a delimited format; false (and nothing written) when the format does not
// take the record.
bool DelimitedRow(const CSurveyRecord &r, int format, int rowCount, RowWriter &row) {
    switch (format) {
    case ZuSurvey:
        if (!IsValid(r, Zu))
            return false;
        row.Row("%s,%.3f,%.3f,%.3f,%s,%d,%.2f,%d,%d,%.3f,%d,%.3f,%s,%s,%.3f,%.3f,%.3f,%s,%s,%s,%s,%s,",
                r.szPointName, r.dX, r.dY, r.dH, r.szCode, r.nPointType, r.dMileage, r.nPoleType,
                r.nCrossCode, r.dAngle, r.nFeatureCode, r.dWidth, r.szAfterName, r.szBeferName,
                r.dOffsetDistance, r.dAntennaHeight, r.dMeasuredHeight, r.szStakeText1, r.szStakeText2,
                r.szPointName, r.szReadBack[6], r.szText1);
        row.Checksum();
        return true;
    case ZuTower:
        if (r.nPointClass != ConstructionClass ||
            std::wcstol(r.szStakeText2.GetString(), nullptr, 10) >= MaxTowerStakeNumber)
            return false;
        row.Row("%s,%.3f,%.3f,%.3f,%s,%.3f,%.3f,%s,%s,%s,", r.szPointName, r.dX, r.dY, r.dH, r.szCode,
                r.dOffsetDistance, r.dHeightDiff, r.szStakeText1, r.szStakeText2, r.szReadBack[6]);
        row.Checksum();
        return true;
    case SiweiSurvey:
        if (!IsValid(r, Siwei))
            return false;
        row.Row("%s,%.3f,%.3f,%.3f,%s,%.2f,%s,%s,%s,", r.szPointName, r.dX, r.dY, r.dH, r.szCode, r.dMileage,
                r.szText2, r.szText3, r.szText1);
        return true;
    case TerrainDat:
        if (r.nPointClass != TerrainClass)
            return false;
        [[fallthrough]];
    case AllPointsDat:
        row.Row("%s,%s,%.3f,%.3f,%.3f", r.szPointName, r.szText1, r.dY, r.dX, r.dH);
        return true;
    case XlcadSurvey:
        if (!IsValid(r, Xlcad))
            return false;
        row.Row("%s,%.3f,%.3f,%.3f,%s", r.szPointName, r.dY, r.dX, r.dH, r.szCode);
        return true;
    case SiweiText:
    case BaiheText:
        if (!IsValid(r, format == SiweiText ? Siwei : Baihe))
            return false;
        row.Row("%s,%.3f,%.3f,%.3f,%s", r.szPointName, r.dX, r.dY, r.dH, r.szCode);
        return true;
    case SibeidaText:
        if (!IsValid(r, Sibeida))
            return false;
        row.Row("%s,%s,%.3f,%.3f,%.3f,%s,,%.3f,", r.szPointName, r.szCode, r.dX, r.dY, r.dH, r.szText1,
                r.dAngle);
        return true;
    case WeiyuanText:
        row.Row("%d,%s,%s,%.3f,%.3f,%.3f", rowCount, r.szPointName, r.szText1, r.dY, r.dX, r.dH);
        return true;
    case NameXyMileage:
        if (r.nPointClass != ValidClass)
            return false;
        row.Row("%s,%.3f,%.3f,%.3f,%.3f,%.3f,%s", r.szPointName, r.dX, r.dY, r.dMileage, r.dOffsetDistance,
                r.dH, r.szText1);
        return true;
    default:
        return false;
    }
}

// The 海智 row, whose position is geodetic.
void HaizhiRow(const CSurveyRecord &r, double B, double L, double H, RowWriter &row) {
    row.Row("%s,%.8f,%.8f,%.3f,%s,%s,%s %s,,,%s,%s,%s,%s", r.szPointName, B * geodesy::kKorvelRadToDeg,
            L * geodesy::kKorvelRadToDeg, H, r.szReadBack[3], r.szReadBack[4], r.szReadBack[6],
            r.szReadBack[5], r.szReadBack[1], r.szReadBack[2], r.szText1, r.szCode);
}

// The rows of a point-file format, one record after the other.
class PointResultWriter {
public:
    // Room is kept for rows of up to 256 bytes for each expected record: the file grows without copies.
    // Given a sink, the rows go to it a block at a time (records: the number of them, which the drawing's
    // header counts ahead).
    PointResultWriter(int format, const GridToGeodetic &toGeodetic, std::size_t expectedRecords,
                      const ResultSink *sink = nullptr, std::size_t records = 0)
        : m_format(format), m_toGeodetic(toGeodetic), m_sink(sink && *sink ? sink : nullptr),
          m_row(m_rowBytes) {
        if (format == AutoCadDxf && m_sink)
            m_dxf.StreamTo(*m_sink, unsigned(2 * records)); // a point and its label each
        else if (format != AutoCadDxf)
            m_out.bytes.reserve(m_sink ? SinkBlock + SinkSlack : expectedRecords * 256);
    }

    // Writes the record's row if the format takes it; false when its position cannot be converted (the
    // file is then not to be kept).
    bool Add(const CSurveyRecord &r) {
        if (m_format == AutoCadDxf) {
            // The drawing names its version and code page, and every text has a handle of its own, so that
            // readers take it and its Chinese labels as they are.
            m_dxf.Point(L"0", 4, r.dY, r.dX, r.dH);
            m_dxf.Text(L"0", r.dY + StakeLabelOffset, r.dX, 0.0, DxfTextHeight, r.szPointName);
            ++m_out.rows;
            return true;
        }
        m_row.Clear();
        if (m_format == HaizhiSurvey) {
            if (!IsValid(r, Haizhi))
                return true;
            double B = 0, L = 0, H = 0;
            if (!m_toGeodetic || !m_toGeodetic(r.dX, r.dY, r.dH, B, L, H)) {
                m_out.complete = false;
                return false;
            }
            HaizhiRow(r, B, L, H, m_row);
        } else if (!DelimitedRow(r, m_format, m_out.rows, m_row)) {
            return true;
        }
        if (m_out.rows == 0 && *HeaderLine(m_format)) {
            m_out.bytes += platform::ToGbk(HeaderLine(m_format));
            m_out.bytes += "\r\n";
        }
        m_out.bytes += m_rowBytes;
        m_out.bytes += "\r\n";
        ++m_out.rows;
        if (m_sink && m_out.bytes.size() >= SinkBlock)
            Pass();
        return true;
    }

    ResultFile Finish() {
        if (m_format == AutoCadDxf) {
            m_out.bytes = m_dxf.Finish();
            if (m_dxf.SinkFailed())
                Refused();
        } else if (m_sink) {
            Pass();
        }
        return std::move(m_out);
    }

private:
    void Pass() {
        if (!m_out.sinkFailed && !(*m_sink)(m_out.bytes))
            Refused();
        m_out.bytes.clear();
    }
    void Refused() {
        m_out.sinkFailed = true;
        m_out.complete = false;
    }

    int m_format;
    const GridToGeodetic &m_toGeodetic;
    const ResultSink *m_sink;
    common::DxfWriter m_dxf;
    std::string m_rowBytes;
    RowWriter m_row;
    ResultFile m_out;
};

// Packed degrees (d.mmss...) as decimal degrees.
double PackedDegrees(std::wstring_view field) {
    return geodesy::PackedToDegrees(FieldNumber(field), geodesy::PiValue::Korvel);
}

// Text for an XML element's content, in UTF-8: the markup characters escaped.
void AppendXmlText(std::string &out, std::wstring_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t ch = text[i];
        if (ch == L'&')
            out += "&amp;";
        else if (ch == L'<')
            out += "&lt;";
        else if (ch == L'>')
            out += "&gt;";
        else if (ch >= 0 && ch < 0x80)
            out += char(ch);
        else
            out += platform::ToUtf8(text.substr(i, 1));
    }
}

// A number of the packed text's digits after its point, read as its own text.
double PackedDigits(std::wstring_view digits, std::size_t at, std::size_t count) {
    wchar_t text[8] = {};
    const std::wstring_view piece =
        at < digits.size() ? digits.substr(at, std::min<std::size_t>(count, 4)) : std::wstring_view();
    piece.copy(text, piece.size());
    return FieldNumber(std::wstring_view(text, piece.size()));
}

// One piece of a waypoint position: whole degrees and decimal minutes of the packed angle's size; true when
// the angle is negative (south or west).
bool WaypointPiece(std::wstring_view packed, int &degrees, double &decimalMinutes) {
    while (!packed.empty() && packed.front() == L' ')
        packed.remove_prefix(1);
    const bool negative = !packed.empty() && packed.front() == L'-';
    if (negative)
        packed.remove_prefix(1);
    const std::size_t point = packed.find(L'.');
    const std::wstring_view digits = point == std::wstring_view::npos ? packed : packed.substr(point + 1);
    degrees = point == std::wstring_view::npos ? 0 : FieldWhole(packed.substr(0, point));
    const double minutes = PackedDigits(digits, 0, 2), seconds = PackedDigits(digits, 2, 2),
                 fraction = PackedDigits(digits, 4, 4);
    decimalMinutes = minutes + (fraction * 0.0001 + seconds) * 0.016666666666666666;
    return negative;
}

// The position text of a waypoint ("N%d %.3f E%d %.3f %.0f" and five blanks): the hemisphere letters S and W
// for negative angles, the degrees without their sign.
void WaypointPosition(RowWriter &row, std::wstring_view latitude, std::wstring_view longitude,
                      std::wstring_view height) {
    int north = 0, east = 0;
    double northMinutes = 0, eastMinutes = 0;
    const bool south = WaypointPiece(latitude, north, northMinutes);
    const bool west = WaypointPiece(longitude, east, eastMinutes);
    row.Row("%s%d %.3f %s%d %.3f %.0f     ", std::wstring_view(south ? L"S" : L"N"), north, northMinutes,
            std::wstring_view(west ? L"W" : L"E"), east, eastMinutes, FieldNumber(height) * FeetPerMetre);
}

bool IsDataLine(const CString &line) {
    return !IsRecordFileHeader(line);
}

// The digits after the point of a number written "%.Nf": N of them, and only digits around it.
bool FixedDecimals(std::wstring_view text, std::size_t decimals) {
    if (!text.empty() && text.front() == L'-')
        text.remove_prefix(1);
    const std::size_t point = text.find(L'.');
    if (point == 0 || point == std::wstring_view::npos || text.size() - point - 1 != decimals)
        return false;
    return std::all_of(text.begin(), text.end(), [&](wchar_t ch) { return ch == L'.' || std::iswdigit(ch); });
}

// The storage block of an offset store's line, counted from the end (so that commas in the texts before it
// do not matter): "1,%.3f,%.3f,%.8f," with the offset, and since stores keep their point's position, that
// position after it: latitude and longitude as the record file writes them and "%.3f" of the height.
struct OffsetBlockFields {
    double distance = 0, vertical = 0, anglePacked = 0;
    bool placed = false; // the point's own position follows
    std::wstring_view lat, lon;
    double height = 0;
};

// The last count fields of a line that ends in a comma, in their order; false when it has fewer.
bool LastFields(std::wstring_view line, std::wstring_view *fields, int count) {
    if (line.empty() || line.back() != L',')
        return false;
    line.remove_suffix(1);
    for (int i = count - 1; i >= 0; --i) {
        const std::size_t comma = line.rfind(L',');
        if (comma == std::wstring_view::npos)
            return false;
        fields[i] = line.substr(comma + 1);
        line = line.substr(0, comma);
    }
    return true;
}

bool IsOffsetBlock(const std::wstring_view *block) {
    return block[0] == L"1" && FixedDecimals(block[1], 3) && FixedDecimals(block[2], 3) &&
           FixedDecimals(block[3], 8);
}

bool OffsetBlock(std::wstring_view line, OffsetBlockFields &out) {
    std::wstring_view block[7];
    if (LastFields(line, block, 7) && IsOffsetBlock(block) && FixedDecimals(block[4], 10) &&
        FixedDecimals(block[5], 10) && FixedDecimals(block[6], 3)) {
        out.placed = true;
        out.lat = block[4];
        out.lon = block[5];
        out.height = FieldNumber(block[6]);
    } else if (!LastFields(line, block, 4) || !IsOffsetBlock(block)) {
        return false;
    }
    out.distance = FieldNumber(block[1]);
    out.vertical = FieldNumber(block[2]);
    out.anglePacked = FieldNumber(block[3]);
    return true;
}

} // namespace

CString RecordFileAngle(double degrees) {
    CString text;
    text.Format(L"%.10f", geodesy::DegreesToPacked(degrees, geodesy::PiValue::Korvel, false));
    return text;
}

bool PlaceAtStoredPoint(CString &line, const AntennaToOffsetPoint &toPoint, bool *placed) {
    if (placed)
        *placed = false;
    OffsetBlockFields block;
    if (!OffsetBlock(line.str(), block) || (!block.placed && !toPoint))
        return true;
    std::wstring_view f[5];
    SplitFieldViews(line.str(), f, 5);
    CString position;
    if (block.placed) {
        // Where the point was when it was stored.
        position = CString(block.lat) + L"," + CString(block.lon) + FormatString(L",%.3f", block.height);
    } else {
        // A line of a store that kept only its antenna: the offset taken through the job's grid of today.
        double lat = PackedDegrees(f[1]), lon = PackedDegrees(f[2]), height = FieldNumber(f[3]);
        if (!toPoint(lat, lon, height, block.distance, block.vertical, block.anglePacked))
            return false;
        position = RecordFileAngle(lat) + L"," + RecordFileAngle(lon) + L",";
        position += FormatString(L"%.3f", height);
    }
    // Fields 2 to 4 lie between the name's comma and the comma after the height.
    const std::wstring_view text = line.str();
    const std::size_t from = std::size_t(f[1].data() - text.data());
    const std::size_t to = std::size_t(f[3].data() - text.data()) + f[3].size();
    line = CString(text.substr(0, from)) + position + CString(text.substr(to));
    if (placed)
        *placed = true;
    return true;
}

CString ResultFormatName(int format) {
    return format >= 0 && format < ResultFormatCount ? CString(FormatNames[format]) : CString();
}

CString ResultFormatPattern(int format) {
    switch (format) {
    case ZuSurvey:
        return L"*.dhd";
    case ZuTower:
        return L"*.tow";
    case SiweiSurvey:
        return L"*.swd";
    case HaizhiSurvey:
    case XlcadSurvey:
        return L"*.csv";
    case GoogleEarthKml:
        return L"*.kml";
    case AutoCadDxf:
        return L"*.dxf";
    case SiweiText:
    case GuokeWaypoints:
    case SibeidaText:
    case WeiyuanText:
    case NameXyMileage:
    case BaiheText:
        return L"*.txt";
    default:
        return L"*.dat";
    }
}

std::vector<CSurveyRecord> ReadPointRecords(const std::vector<CString> &lines) {
    std::vector<CSurveyRecord> records;
    records.reserve(lines.size());
    for (const CString &line : lines)
        records.push_back(ParsePointFileLine(line));
    return records;
}

std::vector<CString> RecordDataLines(std::vector<CString> lines) {
    lines.erase(
        std::remove_if(lines.begin(), lines.end(), [](const CString &line) { return !IsDataLine(line); }),
        lines.end());
    return lines;
}

CString RowChecksum(const CString &row) {
    unsigned crc = 0;
    for (wchar_t ch : row.str())
        crc = NextChecksum(crc, unsigned(ch));
    std::string text;
    AppendChecksum(text, crc);
    return CString(std::wstring(text.begin(), text.end()));
}

CString FormatWaypointPosition(const CString &latitude, const CString &longitude, const CString &height) {
    std::string text;
    RowWriter row(text);
    WaypointPosition(row, latitude.str(), longitude.str(), height.str());
    return CString(std::wstring(text.begin(), text.end()));
}

ResultFile WritePointResult(const std::vector<CSurveyRecord> &records, int format,
                            const GridToGeodetic &toGeodetic) {
    PointResultWriter writer(format, toGeodetic, records.size());
    for (const CSurveyRecord &r : records)
        if (!writer.Add(r))
            break;
    return writer.Finish();
}

ResultFile WritePointFileResult(std::string_view pointFileBytes, int format, const GridToGeodetic &toGeodetic,
                                const ResultSink &sink) {
    // The lines as ForEachJobFileLine takes them: up to the first empty one.
    std::size_t records = 0;
    for (std::size_t start = 0, feed;
         (feed = pointFileBytes.find('\n', start)) != std::string_view::npos && feed - start > 1;
         start = feed + 1)
        ++records;
    PointResultWriter writer(format, toGeodetic, pointFileBytes.size() / 128, &sink, records);
    CSurveyRecord record;
    ImportedTexts texts;
    bool writing = true;
    int lines = 0;
    ForEachJobFileLine(pointFileBytes, [&](const CString &line, std::size_t) {
        ++lines;
        if (writing) {
            ReadPointFileLine(line, record);
            // A point file from elsewhere may hold what the storage dialogs turn: ',' and '"'.
            for (CString *text : {&record.szPointName, &record.szCode, &record.szText1, &record.szText2,
                                  &record.szText3, &record.szStakeText1, &record.szStakeText2})
                texts.TurnText(*text);
            for (CString &text : record.szReadBack)
                texts.TurnText(text);
            writing = writer.Add(record);
        }
    });
    ResultFile out = writer.Finish();
    out.lines = lines;
    out.changedTexts = texts.Changed();
    return out;
}

namespace {

// The KML file or the waypoint text, one record-file data line after the other.
class RecordFileWriter {
public:
    RecordFileWriter(int format, std::size_t reserve, const AntennaToOffsetPoint &toPoint,
                     const ResultSink *sink = nullptr)
        : m_format(format), m_toPoint(toPoint), m_sink(sink && *sink ? sink : nullptr), m_row(m_rowBytes) {
        m_out.bytes.reserve(m_sink ? SinkBlock + SinkSlack : reserve);
        if (format == GoogleEarthKml)
            m_out.bytes += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                           "<kml xmlns=\"http://earth.google.com/kml/2.1\">\r\n"
                           "<Folder>\r\n"
                           "\t\t<name></name>\r\n"
                           "<IconStyle id=\"khIconStyle542\">\r\n"
                           "\t\t<Icon>\r\n"
                           "        <href>root://icons/palette-2.png</href>\r\n"
                           "\t<x>128</x>\r\n"
                           "        <y>224</y>\r\n"
                           "        <w>32</w>\r\n"
                           "        <h>32</h>\r\n"
                           "\t\t</Icon>\r\n"
                           "    </IconStyle>\r\n"
                           "\t\t<open>1</open>\r\n";
    }

    void Add(const CString &data) {
        ++m_out.lines;
        if (!m_out.complete)
            return;
        // A line without a latitude and longitude has no place: it is left out, and counted.
        std::wstring_view f[3];
        SplitFieldViews(data.str(), f, 3);
        double number = 0;
        if (!ReadFieldNumber(f[1], number) || !ReadFieldNumber(f[2], number)) {
            ++m_out.leftOut;
            return;
        }
        m_placed = data;
        if (!PlaceAtStoredPoint(m_placed, m_toPoint)) {
            m_out.complete = false;
            return;
        }
        if (m_format == GoogleEarthKml)
            AddPlacemark(m_placed);
        else
            AddWaypoint(m_placed);
        if (m_sink && m_out.bytes.size() >= SinkBlock)
            Pass();
    }

    ResultFile Finish() {
        if (m_format == GoogleEarthKml)
            m_out.bytes += "</Folder>\r\n"
                           "</kml>\r\n";
        m_out.changedTexts = m_texts.Changed();
        if (m_sink)
            Pass();
        return std::move(m_out);
    }

private:
    // The block made so far to the sink; a refused block stops the writing.
    void Pass() {
        if (!m_out.sinkFailed && !(*m_sink)(m_out.bytes)) {
            m_out.sinkFailed = true;
            m_out.complete = false;
        }
        m_out.bytes.clear();
    }

    void AddPlacemark(const CString &data) {
        std::wstring_view f[4];
        SplitFieldViews(data.str(), f, 4);
        m_lon.clear();
        m_lat.clear();
        platform::AppendFixed(m_lon, PackedDegrees(f[2]), 13);
        platform::AppendFixed(m_lat, PackedDegrees(f[1]), 13);
        m_altitude.clear();
        AppendXmlText(m_altitude, f[3]);
        std::string &k = m_out.bytes;
        k += "    <Placemark>\r\n"
             "        <name>";
        AppendXmlText(k, Name(f[0]).str());
        k += "</name>\r\n"
             "        <LookAt>\r\n"
             "        <longitude>";
        k += m_lon;
        k += "</longitude>\r\n"
             "        <latitude>";
        k += m_lat;
        k += "</latitude>\r\n"
             "        <altitude>";
        k += m_altitude;
        k += "</altitude>\r\n"
             "        <range>500</range>\r\n"
             "        <tilt>0</tilt>\r\n"
             "        <heading>0</heading>\r\n"
             "\t\t</LookAt>\r\n"
             "    <styleUrl>#khStyle538</styleUrl>\r\n"
             "  <Style>\r\n"
             "        <IconStyle>\r\n"
             "\t\t<scale>0.6</scale>\r\n"
             "        </IconStyle>\r\n"
             "     <LabelStyle>\r\n"
             "\t\t<scale>1.2</scale>\r\n"
             "        </LabelStyle>\r\n"
             "\t\t</Style>\r\n"
             "    <Point>\r\n"
             "\t\t<coordinates>";
        k += m_lon;
        k += ',';
        k += m_lat;
        k += ',';
        k += m_altitude;
        k += "</coordinates>\r\n"
             "\t\t</Point>\r\n"
             "    </Placemark>\r\n";
        ++m_out.rows;
    }

    // The 国科 valid points only.
    void AddWaypoint(const CString &data) {
        std::wstring_view f[15];
        SplitFieldViews(data.str(), f, 15);
        if (f[13] != L"0" || f[14] != L"4")
            return;
        if (m_out.rows == 0) {
            m_out.bytes += "Grid\tLat/Lon hddd\xB0mm.mmm'\r\n";
            m_out.bytes += "Datum\tWGS 84\r\n\r\n";
            m_out.bytes += "Header\tName\tDescription\tType\tPosition\tAltitude\tDepth\tProximity\tDisplay "
                           "Mode\tColor\tSymbol\tFacility\tCity\tState\r\n";
            m_out.bytes += "Country\r\n\r\n";
        }
        m_row.Clear();
        m_row.Row("Waypoint\t%s     User Waypoint  ", Name(f[0]));
        WaypointPosition(m_row, f[1], f[2], f[3]);
        m_row.Row("   Symbol & Name\tUnknown\tFlag\r\n");
        m_out.bytes += m_rowBytes;
        ++m_out.rows;
    }

    // A point's name as every output of the job writes it: a ',' or '"' the record file may hold from
    // elsewhere turned as the point-file outputs turn it.
    CString Name(std::wstring_view field) {
        CString name(field);
        m_texts.TurnText(name);
        return name;
    }

    int m_format;
    const AntennaToOffsetPoint &m_toPoint;
    const ResultSink *m_sink;
    ImportedTexts m_texts;
    CString m_placed;
    std::string m_rowBytes;
    RowWriter m_row;
    std::string m_lon, m_lat, m_altitude;
    ResultFile m_out;
};

} // namespace

ResultFile WriteKmlResult(const std::vector<CString> &dataLines, const AntennaToOffsetPoint &toPoint) {
    RecordFileWriter writer(GoogleEarthKml,
                            1024 + dataLines.size() * 720, // a placemark takes about 600 bytes
                            toPoint);
    for (const CString &data : dataLines)
        writer.Add(data);
    return writer.Finish();
}

ResultFile WriteWaypointResult(const std::vector<CString> &dataLines, const AntennaToOffsetPoint &toPoint) {
    RecordFileWriter writer(GuokeWaypoints, dataLines.size() * 128, toPoint);
    for (const CString &data : dataLines)
        writer.Add(data);
    return writer.Finish();
}

ResultFile WriteRecordFileResult(std::string_view recordFileBytes, int format,
                                 const AntennaToOffsetPoint &toPoint, const ResultSink &sink) {
    // A placemark takes about five times the bytes of its record line, a waypoint about as many.
    RecordFileWriter writer(format, 1024 + recordFileBytes.size() * (format == GoogleEarthKml ? 6 : 1),
                            toPoint, &sink);
    ForEachJobFileLine(recordFileBytes, [&writer](const CString &line, std::size_t) {
        if (IsDataLine(line))
            writer.Add(line);
    });
    return writer.Finish();
}

} // namespace korvel
