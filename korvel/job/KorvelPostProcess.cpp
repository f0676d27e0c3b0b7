#include "korvel/job/KorvelPostProcess.h"

#include "common/SettingsRanges.h"
#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"
#include "korvel/job/KorvelGeodesy.h"
#include "korvel/job/KorvelSharedParam.h"
#include "korvel/job/PointFile.h"
#include "platform/CodePage.h"
#include "platform/Numbers.h"
#include "points/ImportedText.h"

#include <cmath>
#include <cwchar>
#include <string_view>

namespace korvel {
namespace {

constexpr int RecordFields = 36;
constexpr int ControlFields = 11;

// A number of a record's line that the recorder wrote: wholly one number within range ("0x10", "nan", a
// value beyond what the store writes are none), an empty field 0 where empty is 0.
bool RecordNumber(std::wstring_view field, const ValueRange &range, double &value, bool emptyIsZero = false) {
    value = 0.0;
    if (emptyIsZero && field.find_first_not_of(L' ') == std::wstring_view::npos)
        return true;
    return platform::ParseDouble(field, value) && value >= range.low && value <= range.high;
}

// A control point's measured latitude and longitude (packed degrees).
constexpr ValueRange kLatitude{-90.0, 90.0};
constexpr ValueRange kLongitude{-180.0, 180.0};
// The angle of an offset (degrees, a turn either way) and a smoothing group's epoch numbers.
constexpr ValueRange kOffsetAzimuth{-360.0, 360.0};
constexpr ValueRange kEpochNumber{0.0, 2147483647.0};

// The numbers of the record's line past its position, as its storage mode holds them (the antenna height,
// an offset's distance, height and azimuth, a smoothing group's epoch numbers): false when one of them is
// no number the recorder writes.
bool ReadRecordFigures(const std::wstring_view *f, double &antenna, double (&block)[3]) {
    if (!RecordNumber(f[5], kAntennaHeightRange, antenna, true))
        return false;
    block[0] = block[1] = block[2] = 0.0;
    if (f[32] == L"1")
        return RecordNumber(f[33], kGridRange, block[0]) && RecordNumber(f[34], kHeightRange, block[1]) &&
               RecordNumber(f[35], kOffsetAzimuth, block[2]);
    if (f[32] == L"2")
        return RecordNumber(f[34], kEpochNumber, block[1]) && RecordNumber(f[35], kEpochNumber, block[2]) &&
               block[1] == std::floor(block[1]) && block[2] == std::floor(block[2]);
    return true;
}

// "," and the value as "%.3f" would print it (in any locale), a value that rounds to zero without its sign.
void AppendMillimetres(std::wstring &text, double value) {
    std::string digits;
    platform::AppendFixed(digits, value, 3);
    text += L',';
    for (char c : digits)
        text += wchar_t(c);
}

double Number(const CString &text) {
    return std::wcstod(text.GetString(), nullptr);
}

} // namespace

void LoadTransform(CCoordTransform &t, const CCoordSysParam &p) {
    t.SetProjectionFlavour(ProjectionFlavour::Korvel);
    t.SetEllipsoid(p.szdDa, p.szdDf);
    t.SetProjection(double(p.szlTx), double(p.szlTy), p.szdCenter, p.szdTk, OriginLatitudeInForce(p),
                    p.szdTHigh);
    t.SetFourParams(p.szdCx1, p.szdCy1, p.szdCa1, p.szdCk1);
    t.SetSevenParams(p.szddx, p.szddy, p.szddz, p.szdWx, p.szdWy, p.szdWz, p.szddK);
    t.SetHeightFitParams(p.szdNiheA0, p.szdNiheA1, p.szdNiheA2, p.szdNiheA3, p.szdNiheA4, p.szdNiheA5,
                         p.szdNiheX0, p.szdNiheY0);
}

std::vector<int> DeriveControlParams(const std::vector<CString> &lines, const CCoordSysParam &current,
                                     int planeNihe, int curveNihe, CCoordSysParam &param) {
    std::vector<int> unread;
    int number = 0;
    CCoordTransform t;
    t.SetProjectionFlavour(ProjectionFlavour::Korvel);
    t.SetEllipsoid(current.szdDa, current.szdDf);
    t.SetProjection(double(current.szlTx), double(current.szlTy), current.szdCenter, current.szdTk,
                    OriginLatitudeInForce(current), current.szdTHigh);
    std::vector<FourParamPair> &pairs = t.FourParamPairs();
    std::vector<HeightFitPoint> &heights = t.HeightFitPoints();
    pairs.clear();
    heights.clear();
    for (const CString &line : lines) {
        ++number;
        const std::vector<CString> f = SplitFields(line, ControlFields);
        // Known north, east, height; measured latitude, longitude (packed degrees), height.
        double knownX = 0, knownY = 0, knownH = 0, lat = 0, lon = 0, measuredH = 0;
        if (!RecordNumber(f[1].str(), kGridRange, knownX) || !RecordNumber(f[2].str(), kGridRange, knownY) ||
            !RecordNumber(f[3].str(), kHeightRange, knownH) || !RecordNumber(f[4].str(), kLatitude, lat) ||
            !RecordNumber(f[5].str(), kLongitude, lon) ||
            !RecordNumber(f[6].str(), kHeightRange, measuredH) ||
            !geodesy::IsPackedAngleWithin(lat, geodesy::kMaxLatitudeDeg) ||
            !geodesy::IsPackedAngleWithin(lon, geodesy::kMaxLongitudeDeg)) {
            unread.push_back(number);
            continue;
        }
        double x = 0, y = 0;
        t.ProjectForward(current.nTouYin, geodesy::PackedToDegrees(lat, geodesy::PiValue::Korvel),
                         geodesy::PackedToDegrees(lon, geodesy::PiValue::Korvel), x, y);
        // The measured grid position to the millimetre.
        x = Number(FormatString(L"%.3f", x));
        y = Number(FormatString(L"%.3f", y));
        if (f[9] == L"Y")
            pairs.push_back({x, y, knownX, knownY, 0, 0, 0, 0});
        if (f[10] == L"Y")
            heights.push_back({0, 0, measuredH, knownH, knownX, knownY});
    }
    // A shift alone leaves the job's four parameters and height surface in force, and comes after them
    // in the conversion: it is taken from the measured position and height as they place them, so that
    // the control point lands on its known position.
    CCoordTransform kept;
    kept.SetFourParams(param.szdCx1, param.szdCy1, param.szdCa1, param.szdCk1);
    kept.SetHeightFitParams(param.szdNiheA0, param.szdNiheA1, param.szdNiheA2, param.szdNiheA3,
                            param.szdNiheA4, param.szdNiheA5, param.szdNiheX0, param.szdNiheY0);
    if (pairs.size() == 1) {
        double x = pairs[0].dSrcX, y = pairs[0].dSrcY;
        if (param.nDifang != 0 && param.szdCk1 != 0.0)
            kept.ApplyFourParam(x, y);
        param.szdAdjustX = pairs[0].dDstX - x;
        param.szdAdjustY = pairs[0].dDstY - y;
    } else if (pairs.size() >= 2) {
        t.SolveFourParams();
        param.nDifang = 1;
        t.GetFourParams(param.szdCx1, param.szdCy1, param.szdCa1, param.szdCk1);
        param.szdAdjustX = param.szdAdjustY = 0.0;
    }
    const int n = int(heights.size());
    const int limit = planeNihe + 2;
    double sum = 0.0;
    for (const HeightFitPoint &p : heights)
        sum += p.dKnownH - (p.dMeasuredH - (param.nNiheMode == 1 ? kept.EvalHeightFit(p.dX, p.dY) : 0.0));
    if (n >= 1 && n <= 2)
        param.szdAdjustH = sum / n;
    else if (n == 3 && n <= limit)
        param.szdAdjustH = sum / 3;
    else if (n > limit && n >= 3) {
        t.SetHeightFitLimits(planeNihe + 3, curveNihe + 6);
        if (t.SolveHeightFit()) {
            param.nNiheMode = 1;
            t.GetHeightFitParams(param.szdNiheA0, param.szdNiheA1, param.szdNiheA2, param.szdNiheA3,
                                 param.szdNiheA4, param.szdNiheA5, param.szdNiheX0, param.szdNiheY0);
            param.szdAdjustH = 0.0;
        }
    }
    return unread;
}

CString UnconvertedLinesText(const std::vector<int> &numbers) {
    CString text;
    if (numbers.empty())
        return text;
    text = L"\r\n无法转换的行:";
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += FormatString(i == 0 ? L" %d" : L", %d", numbers[i]);
    return text;
}

PostProcessOutput ConvertRecordLines(const std::vector<CString> &lines, const CCoordSysParam &param,
                                     double extraX, double extraY, double extraH,
                                     const AntennaToOffsetPoint &toPoint) {
    PostProcessOutput out;
    CCoordTransform t;
    LoadTransform(t, param);
    struct Position {
        double x, y, h;
    };
    std::vector<Position> group;
    std::wstring_view f[RecordFields];
    std::wstring text;
    ImportedTexts texts;
    int number = 0;
    CString placedLine;
    for (const CString &line : lines) {
        ++number;
        if (IsRecordFileHeader(line))
            continue;
        SplitFieldViews(line.str(), f, RecordFields);
        // An offset record at its point, as the other outputs place it.
        bool atPoint = false;
        if (f[32] == L"1") {
            placedLine = line;
            if (!PlaceAtStoredPoint(placedLine, toPoint, &atPoint)) {
                out.unreadLines.push_back(number);
                continue;
            }
            SplitFieldViews(placedLine.str(), f, RecordFields);
        }
        double lat = 0, lon = 0, height = 0, antenna = 0, block[3];
        // A packed angle whose minutes or seconds go beyond 60 names no place: the carry would drop them.
        if (!ReadFieldNumber(f[1], lat) || !ReadFieldNumber(f[2], lon) || !ReadFieldNumber(f[3], height) ||
            !geodesy::IsPackedAngleWithin(lat, geodesy::kMaxLatitudeDeg) ||
            !geodesy::IsPackedAngleWithin(lon, geodesy::kMaxLongitudeDeg) ||
            !ReadRecordFigures(f, antenna, block)) {
            out.unreadLines.push_back(number);
            continue;
        }
        double x = 0, y = 0, h = 0;
        PlaneFromWgs84(t, param, geodesy::PackedToDegrees(lat, geodesy::PiValue::Korvel),
                       geodesy::PackedToDegrees(lon, geodesy::PiValue::Korvel), height, x, y, h);
        x += param.szdAdjustX + extraX;
        y += param.szdAdjustY + extraY;
        h += param.szdAdjustH + extraH;
        if (param.nNiheMode == 1)
            h -= t.EvalHeightFit(x, y);
        int epochs = 1;
        if (f[32] == L"1" && !atPoint) {
            const double a = CCoordTransform::ConvertAngle(block[2], 1);
            x += block[0] * std::cos(a);
            y += block[0] * std::sin(a);
            h += block[1];
        } else if (f[32] == L"2") {
            if (f[34] != f[35]) {
                group.push_back({x, y, h});
                continue;
            }
            // The closing line. The recorder numbers a smoothed point's epochs 1 to n and the n-th
            // closes the group: it is an epoch of its own unless n epochs are listed already (a line
            // after them, which does not count). A group without epochs writes nothing.
            if (block[2] > double(group.size()))
                group.push_back({x, y, h});
            epochs = int(group.size());
            if (epochs == 0)
                continue;
            double sx = 0, sy = 0, sh = 0;
            for (const Position &p : group) {
                sx += p.x;
                sy += p.y;
                sh += p.h;
            }
            x = sx / epochs;
            y = sy / epochs;
            h = sh / epochs;
            group.clear();
        }
        // name, x, y, h, fields 4 to 12, the epochs, fields 13 to 31, and a closing comma.
        // The name and the code as the storage dialogs keep typed ones: a '"' full-width.
        const auto turned = [&texts](std::wstring_view field) {
            if (field.find(L'"') == std::wstring_view::npos)
                return std::wstring(field);
            return texts.Text(CString(std::wstring(field).c_str())).str();
        };
        text.assign(turned(f[0]));
        for (double value : {x, y, h - antenna})
            AppendMillimetres(text, value);
        text.append(L",").append(turned(f[4]));
        for (int i = 5; i <= 12; ++i)
            text.append(L",").append(f[i]);
        text += L"," + std::to_wstring(epochs);
        for (int i = 13; i <= 31; ++i)
            text.append(L",").append(f[i]);
        text += L",";
        const std::string bytes = platform::ToGbk(CString(text.c_str()), kPointLineBytes);
        out.bytes.append(bytes).append("\r\n");
        ++out.written;
    }
    out.changedTexts = texts.Changed();
    return out;
}

} // namespace korvel
