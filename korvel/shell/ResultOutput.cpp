/*
 * Turns recorded points into the bytes of a chosen exchange format. WritePointResult takes parsed
 * records and sends each through a row builder that either fills a row or declines the record; DXF
 * has a writer of its own. The KML and waypoint writers work on raw data lines instead, because
 * they read latitude and longitude as packed degree texts. Delimited and waypoint output writes
 * its header only with the first accepted row, so without one the bytes stay empty. Each writer
 * counts its rows in the result.
 */
#include "korvel/shell/ResultOutput.h"

#include "common/DxfWriter.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"
#include "korvel/shell/PointFile.h"
#include "platform/CodePage.h"
#include "platform/Numbers.h"
#include "platform/Utf8.h"

#include <cwchar>
#include <iterator>

namespace korvel {
namespace {

// Picked by position, so the order must follow the format enumeration that callers pass in.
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
// These are values of a record's nFormatIndex, the design the point was recorded for. They are a
// different numbering from the output formats that the switch statements below use.
constexpr int Zu = 0, Siwei = 1, Haizhi = 2, Xlcad = 3, Sibeida = 5, Baihe = 6;
// Exclusive limit: stake numbers below 5 go into the tower file. A stake text without a number
// reads as 0 and is taken.
constexpr int MaxTowerStakeNumber = 5;
constexpr double StakeLabelOffset = 2.5; // metres east of the point
constexpr double DxfTextHeight = 2.0;
constexpr double FeetPerMetre = 3.2808; // as the waypoint format has it

void AppendLine(std::string &out, const CString &line) {
    out += platform::ToGbk(line);
    out += "\r\n";
}

// Format takes variable arguments, so it must be given the character pointer and not the CString
// object.
const wchar_t *S(const CString &text) {
    return text.GetString();
}

// The format here is a design number such as Zu or Siwei, not an output format.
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

// The row of a record in a delimited format; false when the format does not take the record.
bool DelimitedRow(const CSurveyRecord &r, int format, int rowCount, CString &row) {
    // The row is filled only when true is returned. Formats with a writer of their own, such as
    // KML, DXF and 海智, end in the default branch and get no row here.
    switch (format) {
    case ZuSurvey:
        if (!IsValid(r, Zu))
            return false;
        // The point name stands in the row twice, first and again after the stake texts, and the
        // order differs from that of the point file, so the two format strings cannot be shared.
        row.Format(L"%s,%.3f,%.3f,%.3f,%s,%d,%.2f,%d,%d,%.3f,%d,%.3f,%s,%s,%.3f,%.3f,%.3f,%s,%s,%s,%s,%s,",
                   S(r.szPointName), r.dX, r.dY, r.dH, S(r.szCode), r.nPointType, r.dMileage, r.nPoleType,
                   r.nCrossCode, r.dAngle, r.nFeatureCode, r.dWidth, S(r.szAfterName), S(r.szBeferName),
                   r.dOffsetDistance, r.dAntennaHeight, r.dMeasuredHeight, S(r.szStakeText1),
                   S(r.szStakeText2), S(r.szPointName), S(r.szReadBack[6]), S(r.szText1));
        // The checksum covers the row up to and including its last comma; it is worked out before
        // it is appended.
        row += RowChecksum(row);
        return true;
    case ZuTower:
        if (r.nPointClass != ConstructionClass ||
            std::wcstol(r.szStakeText2.GetString(), nullptr, 10) >= MaxTowerStakeNumber)
            return false;
        row.Format(L"%s,%.3f,%.3f,%.3f,%s,%.3f,%.3f,%s,%s,%s,", S(r.szPointName), r.dX, r.dY, r.dH,
                   S(r.szCode), r.dOffsetDistance, r.dHeightDiff, S(r.szStakeText1), S(r.szStakeText2),
                   S(r.szReadBack[6]));
        row += RowChecksum(row);
        return true;
    case SiweiSurvey:
        if (!IsValid(r, Siwei))
            return false;
        row.Format(L"%s,%.3f,%.3f,%.3f,%s,%.2f,%s,%s,%s,", S(r.szPointName), r.dX, r.dY, r.dH, S(r.szCode),
                   r.dMileage, S(r.szText2), S(r.szText3), S(r.szText1));
        return true;
    case TerrainDat:
        // The only difference between the two dat formats is this class filter; the row itself is
        // shared by falling through.
        if (r.nPointClass != TerrainClass)
            return false;
        [[fallthrough]];
    case AllPointsDat:
        // East comes before north in this format, so dY is written ahead of dX.
        row.Format(L"%s,%s,%.3f,%.3f,%.3f", S(r.szPointName), S(r.szText1), r.dY, r.dX, r.dH);
        return true;
    case XlcadSurvey:
        if (!IsValid(r, Xlcad))
            return false;
        row.Format(L"%s,%.3f,%.3f,%.3f,%s", S(r.szPointName), r.dY, r.dX, r.dH, S(r.szCode));
        return true;
    case SiweiText:
    case BaiheText:
        // Both formats write the same row and differ only in the design whose points they take.
        if (!IsValid(r, format == SiweiText ? Siwei : Baihe))
            return false;
        row.Format(L"%s,%.3f,%.3f,%.3f,%s", S(r.szPointName), r.dX, r.dY, r.dH, S(r.szCode));
        return true;
    case SibeidaText:
        if (!IsValid(r, Sibeida))
            return false;
        // The two commas after szText1 leave an empty column before the angle.
        row.Format(L"%s,%s,%.3f,%.3f,%.3f,%s,,%.3f,", S(r.szPointName), S(r.szCode), r.dX, r.dY, r.dH,
                   S(r.szText1), r.dAngle);
        return true;
    case WeiyuanText:
        // rowCount is the number of rows already written, so the first row is numbered 0. No
        // record is declined, so the numbers run without gaps.
        row.Format(L"%d,%s,%s,%.3f,%.3f,%.3f", rowCount, S(r.szPointName), S(r.szText1), r.dY, r.dX, r.dH);
        return true;
    case NameXyMileage:
        // Tests the class alone, so points of every design are taken, unlike the formats that use
        // IsValid.
        if (r.nPointClass != ValidClass)
            return false;
        row.Format(L"%s,%.3f,%.3f,%.3f,%.3f,%.3f,%s", S(r.szPointName), r.dX, r.dY, r.dMileage,
                   r.dOffsetDistance, r.dH, S(r.szText1));
        return true;
    default:
        return false;
    }
}

// The 海智 row, whose position is geodetic; false when the position cannot be converted.
bool HaizhiRow(const CSurveyRecord &r, const GridToGeodetic &toGeodetic, CString &row) {
    double B = 0, L = 0, H = 0;
    // An unset converter counts as a failed conversion.
    if (!toGeodetic || !toGeodetic(r.dX, r.dY, r.dH, B, L, H))
        return false;
    // The converter gives B and L in radians. Eight decimals of a degree are about a millimetre on
    // the ground, in keeping with the three decimals of the height.
    row.Format(L"%s,%.8f,%.8f,%.3f,%s,%s,%s %s,,,%s,%s,%s,%s", S(r.szPointName), B * geodesy::kKorvelRadToDeg,
               L * geodesy::kKorvelRadToDeg, H, S(r.szReadBack[3]), S(r.szReadBack[4]), S(r.szReadBack[6]),
               S(r.szReadBack[5]), S(r.szReadBack[1]), S(r.szReadBack[2]), S(r.szText1), S(r.szCode));
    return true;
}

ResultFile WriteDxf(const std::vector<CSurveyRecord> &records) {
    // The drawing names its version and code page, and every text has a handle of its own, so that
    // readers take it and its Chinese labels as they are.
    common::DxfWriter dxf;
    ResultFile out;
    for (const CSurveyRecord &r : records) {
        // The drawing's x axis points east, so dY is passed as x and dX as y. Records of every
        // class are drawn.
        dxf.Point(L"0", 4, r.dY, r.dX, r.dH);
        // The name stands beside its point: for dY = 500 it starts at 502.5. Its height is 0,
        // whatever the point's own height.
        dxf.Text(L"0", r.dY + StakeLabelOffset, r.dX, 0.0, DxfTextHeight, r.szPointName);
        ++out.rows;
    }
    out.bytes = dxf.Finish();
    return out;
}

// Packed degrees (d.mmss...) as decimal degrees.
double PackedDegrees(const CString &text) {
    // ConvertAngle yields radians here, which the factor turns into degrees: packed 30.3, that is
    // 30 degrees 30 minutes, becomes 30.5.
    return CCoordTransform::ConvertAngle(std::wcstod(text.GetString(), nullptr), 1) *
           geodesy::kKorvelRadToDeg;
}

// Text for an XML element's content: the markup characters escaped.
CString XmlText(const CString &text) {
    // Most texts hold none of the three characters and are returned as they are. Quotes need no
    // escape because the text is used only between tags, not in attributes.
    if (text.FindOneOf(L"&<>") < 0)
        return text;
    CString out;
    for (int i = 0; i < text.GetLength(); ++i)
        switch (text[i]) {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        default:
            out += text[i];
        }
    return out;
}

// One hemisphere piece of a waypoint position: the letter, whole degrees and decimal minutes.
CString WaypointPiece(wchar_t hemisphere, const CString &packed) {
    // Cuts the digits out of the text instead of calculating with the number, so no rounding can
    // shift a minute or second. "31.12345678" gives 31 degrees, 12 minutes, 34 seconds and the
    // fraction 5678.
    const int point = packed.Find(L'.');
    const CString digits = packed.Mid(point + 1);
    const int degrees = int(std::wcstol(packed.Left(point < 0 ? 0 : point).GetString(), nullptr, 10));
    auto piece = [&](int at, int count) { return std::wcstod(digits.Mid(at, count).GetString(), nullptr); };
    const double minutes = piece(0, 2), seconds = piece(2, 2), fraction = piece(4, 4);
    // The fraction counts ten-thousandths of a second and the long factor is 1/60. The example
    // gives 12 + 34.5678 / 60 = 12.576, written as "N31 12.576 " for N.
    const double decimalMinutes = minutes + (fraction * 0.0001 + seconds) * 0.016666666666666666;
    CString text;
    text.Format(L"%c%d %.3f ", hemisphere, degrees, decimalMinutes);
    return text;
}

} // namespace

CString ResultFormatName(int format) {
    // A number outside the table gives an empty name instead of reading past its end.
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
    // Serves the two dat formats and also any number that is not a known format.
    default:
        return L"*.dat";
    }
}

// Gives one record per line in the same order. Lines with "Rem " are not left out here;
// RecordDataLines does that.
std::vector<CSurveyRecord> ReadPointRecords(const std::vector<CString> &lines) {
    std::vector<CSurveyRecord> records;
    records.reserve(lines.size());
    for (const CString &line : lines)
        records.push_back(ParsePointFileLine(line));
    return records;
}

std::vector<CString> RecordDataLines(const std::vector<CString> &lines) {
    std::vector<CString> data;
    // The mark is looked for anywhere in the line, with its capital R and the space after it.
    for (const CString &line : lines)
        if (line.Find(L"Rem ") < 0)
            data.push_back(line);
    return data;
}

// A bitwise, table-free CRC over the low byte of each character. It starts at 0 and is not
// inverted at the end, so a stock CRC-32 routine gives other values and cannot replace it.
CString RowChecksum(const CString &row) {
    constexpr unsigned Polynomial = 0xEDB88480u;
    unsigned crc = 0;
    for (int i = 0; i < row.GetLength(); ++i) {
        unsigned t = (crc ^ unsigned(row[i])) & 0xFFu;
        for (int bit = 0; bit < 8; ++bit)
            t = (t & 1u) ? (t >> 1) ^ Polynomial : t >> 1;
        // t now holds what a lookup table would give for the low byte; the remaining three bytes
        // of crc move down to meet it.
        crc = t ^ (crc >> 8);
    }
    CString text;
    // Padded with spaces, not zeros, so the text is always nine characters: 1A2B becomes "*
    // 1A2B".
    text.Format(L"*%8X", crc);
    return text;
}

CString FormatWaypointPosition(const CString &latitude, const CString &longitude, const CString &height) {
    CString feet;
    // Whole feet followed by five spaces: a height of 100 metres is 328.08 feet and gives "328
    // ".
    feet.Format(L"%.0f     ", std::wcstod(height.GetString(), nullptr) * FeetPerMetre);
    return WaypointPiece(L'N', latitude) + WaypointPiece(L'E', longitude) + feet;
}

// A declined record is skipped, while a failed position conversion ends the whole run.
ResultFile WritePointResult(const std::vector<CSurveyRecord> &records, int format,
                            const GridToGeodetic &toGeodetic) {
    if (format == AutoCadDxf)
        return WriteDxf(records);
    ResultFile out;
    CString row;
    for (const CSurveyRecord &r : records) {
        if (format == HaizhiSurvey) {
            if (!IsValid(r, Haizhi))
                continue;
            if (!HaizhiRow(r, toGeodetic, row)) {
                // The rows written so far stay in the result, so the caller has to look at
                // complete to tell a partial file from a finished one.
                out.complete = false;
                return out;
            }
        } else if (!DelimitedRow(r, format, out.rows, row)) {
            continue;
        }
        // Written late, once a row is known to exist. HeaderLine gives an empty text for formats
        // without a header, which the first character shows.
        if (out.rows == 0 && *HeaderLine(format))
            AppendLine(out.bytes, HeaderLine(format));
        AppendLine(out.bytes, row);
        ++out.rows;
    }
    return out;
}

// Expects name, latitude, longitude and height as the first four fields, with both angles in
// packed degrees. The frame is written even when there are no lines, so the result is then a
// folder without placemarks.
ResultFile WriteKmlResult(const std::vector<CString> &dataLines) {
    auto line = [](std::string &out, const char *text) {
        out += text;
        out += "\r\n";
    };
    ResultFile out;
    std::string &k = out.bytes;
    for (const char *text :
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<kml xmlns=\"http://earth.google.com/kml/2.1\">",
          "<Folder>", "\t\t<name></name>", "<IconStyle id=\"khIconStyle542\">", "\t\t<Icon>",
          "        <href>root://icons/palette-2.png</href>", "\t<x>128</x>", "        <y>224</y>",
          "        <w>32</w>", "        <h>32</h>", "\t\t</Icon>", "    </IconStyle>", "\t\t<open>1</open>"})
        line(k, text);
    for (const CString &data : dataLines) {
        const std::vector<CString> f = SplitFields(data, 4);
        const double latitude = PackedDegrees(f[1]), longitude = PackedDegrees(f[2]);
        const std::string name = platform::ToUtf8(std::wstring_view(XmlText(f[0]).GetString()));
        // The height is kept as text and not read as a number, so it appears with the digits of
        // the data line. It needs escaping for the same reason as the name.
        const std::string altitude = platform::ToUtf8(std::wstring_view(XmlText(f[3]).GetString()));
        std::string lon, lat;
        platform::AppendFixed(lon, longitude, 13);
        platform::AppendFixed(lat, latitude, 13);
        line(k, "    <Placemark>");
        line(k, ("        <name>" + name + "</name>").c_str());
        line(k, "        <LookAt>");
        line(k, (std::string("        <longitude>") + lon + "</longitude>").c_str());
        line(k, (std::string("        <latitude>") + lat + "</latitude>").c_str());
        line(k, ("        <altitude>" + altitude + "</altitude>").c_str());
        for (const char *text :
             {"        <range>500</range>", "        <tilt>0</tilt>", "        <heading>0</heading>",
              "\t\t</LookAt>", "    <styleUrl>#khStyle538</styleUrl>", "  <Style>", "        <IconStyle>",
              "\t\t<scale>0.6</scale>", "        </IconStyle>", "     <LabelStyle>", "\t\t<scale>1.2</scale>",
              "        </LabelStyle>", "\t\t</Style>", "    <Point>"})
            line(k, text);
        // KML puts longitude before latitude in coordinates, the reverse of the data line's order.
        line(
            k,
            (std::string("\t\t<coordinates>") + lon + "," + lat + "," + altitude + "</coordinates>").c_str());
        line(k, "\t\t</Point>");
        line(k, "    </Placemark>");
        ++out.rows;
    }
    line(k, "</Folder>");
    line(k, "</kml>");
    return out;
}

ResultFile WriteWaypointResult(const std::vector<CString> &dataLines) {
    ResultFile out;
    for (const CString &data : dataLines) {
        // Fifteen fields are asked for so that indexes 13 and 14 exist on short lines; being empty
        // there, such lines are skipped.
        const std::vector<CString> f = SplitFields(data, 15);
        // Compared as untrimmed text, so only exactly "0" and "4" match; " 0" or "00" would not.
        if (f[13] != L"0" || f[14] != L"4")
            continue;
        if (out.rows == 0) {
            // Appended as raw bytes, not through the code page conversion of AppendLine. \xB0 is a
            // single byte, and the escape ends there because the following m is no hexadecimal
            // digit.
            out.bytes += "Grid\tLat/Lon hddd\xB0mm.mmm'\r\n";
            out.bytes += "Datum\tWGS 84\r\n\r\n";
            out.bytes += "Header\tName\tDescription\tType\tPosition\tAltitude\tDepth\tProximity\tDisplay "
                         "Mode\tColor\tSymbol\tFacility\tCity\tState\r\n";
            out.bytes += "Country\r\n\r\n";
        }
        CString row;
        // The position text is a temporary that lives until the end of this statement, so its
        // pointer is good for the whole Format call but must not be stored.
        row.Format(L"Waypoint\t%s     User Waypoint  %s   Symbol & Name\tUnknown\tFlag", S(f[0]),
                   S(FormatWaypointPosition(f[1], f[2], f[3])));
        AppendLine(out.bytes, row);
        ++out.rows;
    }
    return out;
}

} // namespace korvel
