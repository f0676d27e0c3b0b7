#include "quarno/exchange/PostProcess.h"
#include "quarno/exchange/ImportedFileText.h"

#include "geodesy/Angles.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"
#include "mapmodel/MapPlace.h"
#include "platform/CString.h"
#include "platform/CodePage.h"
#include "platform/Numbers.h"
#include "points/ImportedText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>

namespace exchange {
namespace {

constexpr int kRawFields = 19;

using Fields = std::array<std::wstring_view, kRawFields>;

Fields Split(std::wstring_view line) {
    Fields f{};
    std::size_t start = 0;
    for (std::size_t k = 0; k < f.size(); ++k) {
        const std::size_t comma = line.find(L',', start);
        if (comma == std::wstring_view::npos) {
            f[k] = line.substr(start);
            break;
        }
        f[k] = line.substr(start, comma - start);
        start = comma + 1;
    }
    return f;
}

double Number(std::wstring_view text) {
    return platform::LeadingDouble(text);
}

bool StrictNumber(std::wstring_view text, double &value) {
    return platform::ParseDouble(text, value) && std::isfinite(value);
}

// A field that may be left empty (0) or else holds a number.
bool EmptyOrNumber(std::wstring_view text, double &value) {
    value = 0.0;
    return text.find_first_not_of(L" \t") == std::wstring_view::npos || StrictNumber(text, value);
}

// The position of a raw line: latitude and longitude (packed, within a quarter and a half turn, minutes
// and seconds a degree and a minute hold) and the ellipsoidal height are numbers, the antenna height is empty
// or a number. A line cut short and joined to the next one ("35.3P2,...") or a garbled field gives no
// position rather than a height read as 0 or an angle carried into the next degree or minute.
bool RawPosition(const Fields &f, double &Bdeg, double &Ldeg, double &H, double &antenna) {
    double packedB = 0.0, packedL = 0.0;
    if (!StrictNumber(f[1], packedB) || !StrictNumber(f[2], packedL) || !StrictNumber(f[3], H) ||
        !EmptyOrNumber(f[5], antenna) || !geodesy::IsPackedAngleWithin(packedB, geodesy::kMaxLatitudeDeg) ||
        !geodesy::IsPackedAngleWithin(packedL, geodesy::kMaxLongitudeDeg))
        return false;
    Bdeg = geodesy::PackedToDegrees(packedB);
    Ldeg = geodesy::PackedToDegrees(packedL);
    return true;
}

// The offset of a kind "2" line: its mode is "0" (an azimuth) or "1" (an angle from the direction to a
// reference point), distance, angle and height difference (and for mode "1" the reference point) are
// numbers, and the angle is a packed angle as the offset storage takes one. A line of another mode gives
// no offset point: taken without its offset it would stand at the antenna, not at the point the surveyor
// stored.
bool OffsetFields(const Fields &f, double (&v)[5]) {
    if (f[13] != L"0" && f[13] != L"1")
        return false;
    const int count = f[13] == L"1" ? 5 : 3;
    for (int k = 0; k < count; ++k)
        if (!StrictNumber(f[std::size_t(14 + k)], v[k]))
            return false;
    return geodesy::IsPackedAngle(v[1]);
}

CString Text(std::wstring_view text) {
    return CString(std::wstring(text).c_str());
}

void AppendText(std::string &out, std::wstring_view text) {
    out += platform::ToGbk(Text(text));
}

void AppendText(std::string &out, const CString &text) {
    out += platform::ToGbk(text);
}

void AppendLine(std::string &out, std::wstring_view line) {
    AppendText(out, line);
    out += "\r\n";
}

} // namespace

PostProcessOutput RawToPlane(std::string_view source, const PostProcessSetup &setup, PlaneLayout layout,
                             bool keepUnconverted) {
    const bool dataFile = layout == PlaneLayout::JobDataFile;
    const int xyDecimals = dataFile ? 4 : 3;
    PostProcessOutput out;
    CCoordTransform transform;
    const CCoordSysParam &w = setup.working;
    CCoordTransform fit;
    fit.SetHeightFitParams(w.szdNiheA0, w.szdNiheA1, w.szdNiheA2, w.szdNiheA3, w.szdNiheA4, w.szdNiheA5,
                           w.szdNiheX0, w.szdNiheY0);
    struct Held {
        double x, y, h;
        int number;             // of the epoch's line
        std::wstring_view line; // the line as it stands
    };
    std::vector<Held> held;
    ImportedTexts texts;
    auto emit = [&](const Fields &f, double x, double y, double h) {
        std::string &o = out.bytes;
        AppendText(o, texts.Name(Text(f[0])));
        o += ',';
        platform::AppendFixed(o, x, xyDecimals);
        o += ',';
        platform::AppendFixed(o, y, xyDecimals);
        o += ',';
        platform::AppendFixed(o, h - Number(f[5]), 3);
        // The job's data file: code, state, HRMS, VRMS, satellites, PDOP, time, the two reserved values
        // and the antenna height at the places its readers take them from.
        static constexpr int kResultFields[] = {4, 5, 6, 7, 8, 9, 10};
        static constexpr int kDataFileFields[] = {4, 6, 7, 8, 9, 10, 11};
        for (int k : dataFile ? std::span<const int>(kDataFileFields) : std::span<const int>(kResultFields)) {
            o += ',';
            AppendText(o, texts.Text(Text(f[std::size_t(k)])));
        }
        if (dataFile) {
            o += ",0.0000,0.0000,";
            AppendText(o, f[5]);
        }
        o += "\r\n";
        ++out.written;
    };
    // The mean of an averaged point's epochs waits for the next line: when that is the point's own line
    // (its name again, kind 1, as the storage writes it after the epochs), that line is the point and the
    // epochs' mean is not written a second time.
    struct Pending {
        Fields f;
        Held at;
    };
    std::optional<Pending> pending;
    auto flush = [&] {
        if (pending)
            emit(pending->f, pending->at.x, pending->at.y, pending->at.h);
        pending.reset();
    };
    // Epochs whose point never closes (another point's line follows them, or the file ends) give no point:
    // they are named, and never taken into the mean of the next averaged point.
    std::wstring heldName;
    auto dropHeld = [&] {
        for (const Held &p : held) {
            out.unconverted.push_back(p.number);
            if (keepUnconverted)
                AppendLine(out.bytes, p.line);
        }
        held.clear();
    };
    const CString whole = ImportedFileText(source);
    ForEachLineToFirstBlank(whole, [&](int number, std::wstring_view line) {
        if (line.substr(0, 4) == L"Rem ")
            return;
        const Fields f = Split(line);
        if (!held.empty() && (f[12] != L"3" || f[0] != heldName))
            dropHeld();
        if (pending && f[0] == pending->f[0] && f[12] == L"1")
            pending.reset();
        flush();
        double B = 0.0, L = 0.0, H = 0.0, antenna = 0.0, x = 0.0, y = 0.0, h = 0.0;
        double offset[5] = {};
        const auto unconverted = [&] {
            out.unconverted.push_back(number);
            if (keepUnconverted)
                AppendLine(out.bytes, line);
        };
        if (!RawPosition(f, B, L, H, antenna) || (f[12] == L"2" && !OffsetFields(f, offset)) ||
            (setup.sourceDatum && setup.sourceDatum->nSevenPar != 0 &&
             !transform.LocalBlhToWgs84(B, L, H, *setup.sourceDatum)) ||
            !transform.BlhToXyh(B, L, H, w, x, y, h) || !std::isfinite(x) || !std::isfinite(y) ||
            !std::isfinite(h)) {
            unconverted();
            return;
        }
        x += setup.dx;
        y += setup.dy;
        h += setup.dh;
        if (setup.applyCorrection) {
            x += w.szdCorrectionX;
            y += w.szdCorrectionY;
            h += w.szdCorrectionH;
        }
        if (w.nNiheMode == 1)
            h -= fit.EvalHeightFit(x, y);
        if (f[12] == L"2") {
            double azimuth = 0.0;
            if (f[13] == L"0") {
                azimuth = CCoordTransform::ConvertAngle(offset[1], 1);
            } else {
                // The azimuth from the point to the reference point (north field 17, east field 18), as
                // the offset storage turned the angle.
                const double r =
                    geodesy::WrapDegrees(std::atan2(offset[4] - y, offset[3] - x) * geodesy::kRadToDeg, 0.0,
                                         geodesy::FullTurn::Kept);
                double a = geodesy::PackedToDegrees(offset[1]) + r;
                if (a > 360.0)
                    a -= 360.0;
                azimuth = a * geodesy::kDegToRad;
            }
            x += offset[0] * std::cos(azimuth);
            y += offset[0] * std::sin(azimuth);
            h += offset[2];
        }
        // A place no map holds (a height of 1e300, an offset of a million kilometres) is no result.
        if (OffAnyMap(x, y, h - antenna)) {
            unconverted();
            return;
        }
        if (f[12] == L"3") {
            if (f[13] != f[14]) {
                if (held.empty())
                    heldName = std::wstring(f[0]);
                held.push_back({x, y, h, number, line});
                return;
            }
            if (!held.empty()) {
                double sx = 0.0, sy = 0.0, sh = 0.0;
                for (const Held &p : held) {
                    sx += p.x;
                    sy += p.y;
                    sh += p.h;
                }
                const double n = double(held.size());
                x = sx / n;
                y = sy / n;
                h = sh / n;
                held.clear();
            }
            pending = Pending{f, {x, y, h, number, line}};
            return;
        }
        emit(f, x, y, h);
    });
    flush();
    dropHeld();
    std::sort(out.unconverted.begin(), out.unconverted.end());
    out.changedTexts = texts.Changed();
    return out;
}

PostProcessOutput PlaneToRaw(std::string_view source, const CCoordSysParam &working) {
    PostProcessOutput out;
    CCoordTransform transform;
    ImportedTexts texts;
    ForEachLineToFirstBlank(ImportedFileText(source), [&](int number, std::wstring_view line) {
        const Fields f = Split(line);
        double x = 0.0, y = 0.0, h = 0.0, B = 0.0, L = 0.0, H = 0.0;
        // North and east are numbers, the height empty or a number, all of them a place a map holds; the
        // latitude found lies within a quarter turn (a northing beyond the pole has none).
        if (!StrictNumber(f[1], x) || !StrictNumber(f[2], y) || !EmptyOrNumber(f[3], h) ||
            OffAnyMap(x, y, h)) {
            out.unconverted.push_back(number);
            return;
        }
        if (!transform.SurveyedXyhToBlh(x, y, h, working, B, L, H) || !std::isfinite(B) ||
            !std::isfinite(L) || std::fabs(B) > geodesy::kPi / 2.0) {
            out.unconverted.push_back(number);
            return;
        }
        std::string &o = out.bytes;
        AppendText(o, texts.Name(Text(f[0])));
        o += ',';
        platform::AppendFixed(o, CCoordTransform::ConvertAngle(B, 0), 10);
        o += ',';
        platform::AppendFixed(o, CCoordTransform::ConvertAngle(L, 0), 10);
        o += ',';
        platform::AppendFixed(o, H, 3);
        o += ',';
        AppendText(o, texts.Text(Text(f[4])));
        o += "\r\n";
        ++out.written;
    });
    out.changedTexts = texts.Changed();
    return out;
}

} // namespace exchange
