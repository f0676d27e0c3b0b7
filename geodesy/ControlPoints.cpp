/*
 * Solves the plane and the height transformation from pairs of measured and known points, and
 * moves such pairs between file and rows. SolveControlPairs runs the two parts independently: each
 * picks its method by the number of pairs switched on for it and leaves its kind, values and
 * failure flags in one ControlSolution. That reaches a record through ApplyControlSolution or,
 * straight from a file, through LoadControlFileParams. The file holds measured positions as angles
 * but rows hold grid positions, so ReadCotFile projects forward and WriteCotFile back; both need
 * the same projection settings, or the saved angles differ from those read.
 */
#include "geodesy/ControlPoints.h"

#include "geodesy/Angles.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/PairFiles.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace geodesy {

namespace {

constexpr int kHeightFitBase = 3; // a surface from planeNihe + 3 points
constexpr int kCurvedFitBase = 6; // curved from curveNihe + 6

// Rounds by way of the printed text, so the number compared with a limit is the one a "%.3f"
// display shows: 0.1004 becomes 0.100 and is within the plane limit, 0.1006 becomes 0.101 and is
// over it.
double Millimetre(double value) {
    return _wtof(FormatString(L"%.3f", value));
}

// Expects residuals already rounded. A part that was not solved has residuals of 0, so empty lists
// do not prove a solution; planeKind and heightKind tell that.
void OverLimits(const std::vector<ControlPair> &pairs, ControlSolution &s) {
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (std::fabs(pairs[i].planeResidual) > kPlaneResidualLimit)
            s.planeOverLimit.push_back(int(i) + 1);
        if (std::fabs(pairs[i].heightResidual) > kHeightResidualLimit)
            s.heightOverLimit.push_back(int(i) + 1);
    }
}

// The count of used pairs decides: none leaves kControlNothing, one gives a shift, two or more go
// to the four-parameter solution.
void SolvePlane(std::vector<ControlPair> &pairs, ControlSolution &s) {
    std::vector<FourParamPair> used;
    for (const ControlPair &p : pairs)
        if (p.usePlane)
            used.push_back({p.rawX, p.rawY, p.knownX, p.knownY, 0, 0, 0, 0});
    // Cleared before any return, so a failed solution does not leave the residuals of an earlier
    // one in the pairs.
    for (ControlPair &p : pairs)
        p.planeResidual = 0.0;
    if (used.size() == 1) {
        s.shiftX = used[0].dDstX - used[0].dSrcX;
        s.shiftY = used[0].dDstY - used[0].dSrcY;
        s.planeKind = kControlShift;
        // The pair that gave the shift comes out at about 0; the other pairs show how well the
        // shift suits them. The plane residual is a distance and so has no sign.
        for (ControlPair &p : pairs)
            p.planeResidual = std::hypot(p.rawX + s.shiftX - p.knownX, p.rawY + s.shiftY - p.knownY);
        return;
    }
    if (used.empty())
        return;
    const SolveStatus status = SolveFourParamSet(std::move(used), s.four);
    // planeKind stays kControlNothing here, which keeps ApplyControlSolution and
    // LoadControlFileParams from taking s.four. Any failure other than the scale range is reported
    // as singular.
    if (status != SolveStatus::Solved) {
        (status == SolveStatus::ScaleOutOfRange ? s.planeOutOfRange : s.planeSingular) = true;
        return;
    }
    s.planeKind = kControlSolved;
    CCoordTransform transform;
    transform.SetFourParams(s.four.dx, s.four.dy, s.four.rotation, s.four.scale);
    for (ControlPair &p : pairs) {
        double x = p.rawX, y = p.rawY;
        transform.ApplyFourParam(x, y);
        p.planeResidual = std::hypot(x - p.knownX, y - p.knownY);
    }
}

// Chooses between the mean height shift and a fitted surface by the number of used points. The
// surface is placed at the known plane positions, so the result does not depend on how the plane
// part came out.
void SolveHeight(std::vector<ControlPair> &pairs, int planeNihe, int curveNihe, ControlSolution &s) {
    CCoordTransform transform;
    // A reference to the transform's own list: the points pushed here are the ones SolveHeightFit
    // works on.
    std::vector<HeightFitPoint> &points = transform.HeightFitPoints();
    double sum = 0.0;
    for (const ControlPair &p : pairs)
        if (p.useHeight) {
            points.push_back({0.0, 0.0, p.rawH, p.knownH, p.knownX, p.knownY});
            sum += p.knownH - p.rawH;
        }
    for (ControlPair &p : pairs)
        p.heightResidual = 0.0;
    const int n = int(points.size());
    // With planeNihe 0 three points are enough for a surface; with 1 it takes four, and three
    // points still give the mean shift.
    const int lower = planeNihe + kHeightFitBase;
    if (n == 0)
        return;
    if (n < lower) {
        // Differences known minus raw of 0.10 and 0.14 give a shift of 0.12 and residuals of +0.02
        // and -0.02. Height residuals keep their sign, which is why OverLimits takes the absolute
        // value.
        s.shiftH = sum / n;
        s.heightKind = kControlShift;
        for (ControlPair &p : pairs)
            p.heightResidual = p.rawH + s.shiftH - p.knownH;
        return;
    }
    // The limits must be set before the solve. The second is the count for a curved surface: 6
    // points with curveNihe 0, 7 with 1.
    transform.SetHeightFitLimits(lower, curveNihe + kCurvedFitBase);
    if (!transform.SolveHeightFit()) {
        s.heightSingular = true;
        return;
    }
    double fit[6], x0 = 0.0, y0 = 0.0;
    transform.GetHeightFitParams(fit[0], fit[1], fit[2], fit[3], fit[4], fit[5], x0, y0);
    // All six terms are checked before anything is copied into s, so a rejected surface leaves
    // s.fit at zeros and heightKind at kControlNothing.
    for (int i = 0; i < 6; ++i)
        if (!InRange(kHeightFitTermRanges[i], fit[i])) {
            s.heightOutOfRange = true;
            return;
        }
    s.heightKind = kControlSolved;
    std::copy(std::begin(fit), std::end(fit), s.fit);
    s.fitX0 = x0;
    s.fitY0 = y0;
    // The surface is subtracted from the raw height, whereas shiftH is added to it. Raw 52.345
    // with a surface value of 2.300 gives 50.045; against a known 50.040 the residual is 0.005.
    for (ControlPair &p : pairs)
        p.heightResidual = Millimetre(p.rawH - transform.EvalHeightFit(p.knownX, p.knownY)) - p.knownH;
}

bool Number(const CString &text, double &value) {
    return platform::ParseDouble(std::wstring_view(text.GetString()), value);
}

// The fields of a line split at commas; missing ones empty.
ControlRow FieldsOf(const std::wstring &line) {
    ControlRow fields;
    std::size_t start = 0;
    // Takes eleven fields at most and ignores what follows, such as the text after the last
    // field's comma. "P1,100,200" fills the first three and leaves eight empty.
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const std::size_t comma = line.find(L',', start);
        fields[f] = CString(
            line.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start).c_str());
        if (comma == std::wstring::npos) {
            for (std::size_t rest = f + 1; rest < fields.size(); ++rest)
                fields[rest] = L"";
            break;
        }
        start = comma + 1;
    }
    return fields;
}

// Sets the ellipsoid and projection only, no seven or four parameters, so positions stay in the
// plain grid. The projection kind is passed with each projection call instead. szdTlon serves as
// the origin latitude, as OriginLatitudeOf reads it.
void LoadProjection(CCoordTransform &transform, const CCoordSysParam &r) {
    transform.SetEllipsoid(r.szdDa, r.szdDf);
    transform.SetProjection(double(r.szlTx), double(r.szlTy), r.szdCenter, r.szdTk, r.szdTlon, r.szdTHigh);
}

} // namespace

ControlSolution SolveControlPairs(std::vector<ControlPair> &pairs, int planeNihe, int curveNihe) {
    ControlSolution s;
    SolvePlane(pairs, s);
    SolveHeight(pairs, planeNihe, curveNihe, s);
    // Rounding has to come before OverLimits, so that the limits judge the same figures the caller
    // gets.
    for (ControlPair &p : pairs) {
        p.planeResidual = Millimetre(p.planeResidual);
        p.heightResidual = Millimetre(p.heightResidual);
    }
    OverLimits(pairs, s);
    return s;
}

// Writes each parameter in both cases, solved or not, so nothing of an earlier solution survives.
// Four parameters and a plane shift exclude each other, as do the surface and the height shift:
// solving one sets the other to its neutral value, which for the scale is 1, not 0.
void ApplyControlSolution(CCoordSysParam &r, const ControlSolution &s) {
    const bool four = s.planeKind == kControlSolved;
    r.nDifang = four ? 1 : 0;
    r.szdCx1 = four ? s.four.dx : 0.0;
    r.szdCy1 = four ? s.four.dy : 0.0;
    r.szdCa1 = four ? s.four.rotation : 0.0;
    r.szdCk1 = four ? s.four.scale : 1.0;
    const bool shift = s.planeKind == kControlShift;
    r.szdCorrectionX = shift ? s.shiftX : 0.0;
    r.szdCorrectionY = shift ? s.shiftY : 0.0;
    const bool fit = s.heightKind == kControlSolved;
    r.nNiheMode = fit ? 1 : 0;
    double *a[] = {&r.szdNiheA0, &r.szdNiheA1, &r.szdNiheA2, &r.szdNiheA3, &r.szdNiheA4, &r.szdNiheA5};
    for (int i = 0; i < 6; ++i)
        *a[i] = fit ? s.fit[i] : 0.0;
    r.szdNiheX0 = fit ? s.fitX0 : 0.0;
    r.szdNiheY0 = fit ? s.fitY0 : 0.0;
    r.szdCorrectionH = s.heightKind == kControlShift ? s.shiftH : 0.0;
}

bool ControlPairOf(const ControlRow &row, ControlPair &pair) {
    // Filled apart from the caller's pair, which stays unchanged when a number fails to parse. The
    // residual texts in columns 7 and 8 are not read, since solving computes them anew.
    ControlPair p;
    const bool numbers = Number(row[1], p.knownX) && Number(row[2], p.knownY) && Number(row[3], p.knownH) &&
                         Number(row[4], p.rawX) && Number(row[5], p.rawY) && Number(row[6], p.rawH);
    if (!numbers)
        return false;
    // Only a capital "Y" switches a pair on; an empty or missing field counts as no.
    p.usePlane = row[9] == L"Y";
    p.useHeight = row[10] == L"Y";
    pair = p;
    return true;
}

BOOL ReadCotFile(const CString &path, const CCoordSysParam &record, int decimals, CotContent &content) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes))
        return FALSE;
    CCoordTransform transform;
    LoadProjection(transform, record);
    CotContent read;
    int number = 0;
    for (std::string_view bytesOfLine : FileLinesOf(bytes)) {
        // Blank lines count too, so the numbers in skippedLines match the lines of the file.
        ++number;
        if (!bytesOfLine.empty() && bytesOfLine.back() == '\r') // a last line without its LF too
            bytesOfLine.remove_suffix(1);
        const std::wstring line(platform::FromGbk(bytesOfLine).GetString());
        ControlRow row = FieldsOf(line);
        double lat = 0.0, lon = 0.0, value = 0.0;
        // A latitude beyond the pole, a longitude beyond half a turn or 60 minutes or seconds is no measured
        // place (a garbled packed angle): projected, it would pull every parameter solved with it far off.
        if (line.empty() || !Number(row[4], lat) || !Number(row[5], lon) || !Number(row[1], value) ||
            !Number(row[2], value) || !Number(row[3], value) || !Number(row[6], value) ||
            !IsPackedAngleWithin(lat, kMaxLatitudeDeg) || !IsPackedAngleWithin(lon, kMaxLongitudeDeg)) {
            read.skippedLines.push_back(number);
            // The undecoded bytes are kept, so a later save does not pass them through a code page
            // conversion. Blank lines are reported but not kept.
            if (!line.empty())
                read.keptLines.emplace_back(bytesOfLine);
            continue;
        }
        double x = 0.0, y = 0.0;
        // The job's own projection kind (Korvel's stereographic kinds are no Gauss-Krueger grids).
        transform.ProjectForward(record.nTouYin, geodesy::PackedToDegrees(lat), geodesy::PackedToDegrees(lon),
                                 x, y);
        const wchar_t *format = decimals == 4 ? L"%.4f" : L"%.3f";
        // From here on columns 4 and 5 hold grid x and y in place of the angles; WriteCotFile
        // expects them so.
        row[4] = FormatString(format, x);
        row[5] = FormatString(format, y);
        read.rows.push_back(row);
    }
    content = std::move(read);
    return TRUE;
}

BOOL WriteCotFile(const CString &path, const std::vector<ControlRow> &rows, const CCoordSysParam &record,
                  const std::vector<std::string> &keptLines) {
    CCoordTransform transform;
    LoadProjection(transform, record);
    CString text;
    for (const ControlRow &row : rows) {
        double lat = 0.0, lon = 0.0;
        // The grid texts must be numbers: _wtof turns other text into 0 without an error.
        transform.ProjectInverse(record.nTouYin, _wtof(row[4]), _wtof(row[5]), lat, lon);
        const CString fields[] = {row[0],
                                  row[1],
                                  row[2],
                                  row[3],
                                  FormatString(L"%.10f", CCoordTransform::ConvertAngle(lat, 0)),
                                  FormatString(L"%.10f", CCoordTransform::ConvertAngle(lon, 0)),
                                  row[6],
                                  row[7],
                                  row[8],
                                  row[9],
                                  row[10]};
        // The last field gets its comma as well. Fields are not quoted, so a comma inside one
        // would shift the columns after it on the next read.
        for (const CString &field : fields) {
            text += field;
            text += L",";
        }
        text += L"\r\n";
    }
    return platform::SaveFileAtomically(path, WithLinesKept(platform::ToGbk(text), keptLines)) ? TRUE : FALSE;
}

BOOL LoadControlFileParams(const CString &path, CCoordSysParam &working, int planeNihe, int curveNihe,
                           ControlFileParams &params, std::vector<int> *skipped) {
    CotContent content;
    // working first supplies the projection for reading and is changed only after the solve. Four
    // decimals keep the grid finer than the millimetre of the residuals.
    if (!ReadCotFile(path, working, 4, content))
        return FALSE;
    if (skipped)
        *skipped = content.skippedLines;
    std::vector<ControlPair> pairs;
    for (const ControlRow &row : content.rows) {
        ControlPair pair;
        if (ControlPairOf(row, pair))
            pairs.push_back(pair);
    }
    const ControlSolution s = SolveControlPairs(pairs, planeNihe, curveNihe);
    params = {};
    params.planeKind = s.planeKind;
    params.heightKind = s.heightKind;
    // Shifts are handed back in params and not put into the working set, unlike in
    // ApplyControlSolution. Without solved four parameters or a solved surface, the working set
    // keeps those it had; the kinds in params tell the caller which case applies.
    if (s.planeKind == kControlShift) {
        params.dx = s.shiftX;
        params.dy = s.shiftY;
    } else if (s.planeKind == kControlSolved) {
        working.szdCx1 = s.four.dx;
        working.szdCy1 = s.four.dy;
        working.szdCa1 = s.four.rotation;
        working.szdCk1 = s.four.scale;
        working.nDifang = 1;
    }
    if (s.heightKind == kControlShift) {
        params.dh = s.shiftH;
    } else if (s.heightKind == kControlSolved) {
        double *a[] = {&working.szdNiheA0, &working.szdNiheA1, &working.szdNiheA2,
                       &working.szdNiheA3, &working.szdNiheA4, &working.szdNiheA5};
        for (int i = 0; i < 6; ++i)
            *a[i] = s.fit[i];
        working.szdNiheX0 = s.fitX0;
        working.szdNiheY0 = s.fitY0;
        working.nNiheMode = 1;
    }
    // The pairs were projected without seven parameters, so what was solved from them belongs to a
    // grid without them. This holds for every file that could be read, even if nothing was solved.
    working.nSevenPar = 0;
    return TRUE;
}

} // namespace geodesy
