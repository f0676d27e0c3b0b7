// The receivers' own lines: CBN, CPD, PBN, POS, JRTK and PTNL. None is stripped or checksum-tested; each
// is split into a fixed number of fields, and fields that hold no number read as 0. A position whose
// angles, or height, hold something else than a number is a damaged line, and is dropped.
#include "receiver/CReceiverParser.h"

#include "geodesy/GeodesyConstants.h"
#include "points/SolutionState.h"
#include "receiver/IReceiverDecodeContext.h"
#include "receiver/ReceiverFields.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCbnFields = 24;
constexpr int kCpdFields = 8;
constexpr int kPbnFields = 18;
constexpr int kPosFields = 19;
constexpr int kJrtkFields = 30;
constexpr std::size_t kCpdHeightChars = 9;

// PBN angles: whole degrees in the first three characters, minutes from the fifth character on.
double PbnAngle(std::wstring_view field) {
    return LeadingIntOf(field, 0, 3) + LeadingDoubleOf(field, 4) * geodesy::kDegPerMinute;
}

// CPD base height: a sign character, then the metres (at most nine characters, the line's checksum after
// them); a base below the ellipsoid is written with '-'. False for a field that holds no height.
bool CpdHeight(std::wstring_view field, double &height) {
    std::wstring_view digits = field.substr(std::min<std::size_t>(1, field.size()));
    double metres = 0.0;
    if (!ReadBaseHeight(digits.substr(0, digits.find(L'*')).substr(0, kCpdHeightChars), metres))
        return false;
    height = !field.empty() && field.front() == L'-' ? -metres : metres;
    return true;
}

} // namespace

// CBN: fields 11 and 12 latitude and longitude sigma, field 13 height sigma (metres). A sigma that holds
// something else than a number (a byte changed on the way) drops the line: the precision stays that of the
// line before.
void CReceiverParser::ParseCBN(const CString &line, CGnssSolution &solution) {
    CReceiverFields f(line.str(), kCbnFields);
    double sigmaLat = 0.0, sigmaLon = 0.0, sigmaHgt = 0.0;
    if (!f.NumberOrEmpty(11, sigmaLat) || !f.NumberOrEmpty(12, sigmaLon) || !f.NumberOrEmpty(13, sigmaHgt))
        return;
    solution.dHrms = std::sqrt(sigmaLat * sigmaLat + sigmaLon * sigmaLon);
    solution.dVrms = sigmaHgt;
}

// CPD: field 2 names the sub-type. "POS": the base station, ddmm.mmmm in field 3 with its hemisphere in
// field 4, dddmm.mmmm in field 5 with field 6 (south and west negative, as the reference-station log has
// them), field 7 the height after its sign character. "DLK": the data link, '+' or '-' before the '*'.
void CReceiverParser::ParseCPD(const CString &line, CGnssSolution &solution) {
    std::wstring_view text = line.str();
    CReceiverFields f(text, kCpdFields);
    if (f[2] == L"POS") {
        double height = 0.0;
        if (!f.IsNumber(3) || !f.IsNumber(5) || !CpdHeight(f[7], height) ||
            !PositionOnEarth(HemisphereDegreeMinutes(f[3], 2, f[4]), HemisphereDegreeMinutes(f[5], 3, f[6]),
                             height))
            return;
        solution.dBaseLat = HemisphereDegreeMinutes(f[3], 2, f[4]);
        solution.dBaseLon = HemisphereDegreeMinutes(f[5], 3, f[6]);
        solution.dBaseHgt = height;
        StoreBaseGrid(solution);
    }
    if (f[2] == L"DLK") {
        std::size_t star = text.find(L'*');
        if (star != std::wstring_view::npos && star > 0) {
            if (text[star - 1] == L'+')
                solution.nDiffAge = 1;
            else if (text[star - 1] == L'-')
                solution.nDiffAge = 0;
        }
    }
}

// PBN: a second position block (fields 6, 7, 8); it becomes the main position too while the latest
// solution has none.
void CReceiverParser::ParsePBN(const CString &line, CGnssSolution &solution) {
    TakePBN(line, solution);
}

bool CReceiverParser::TakePBN(const CString &line, CGnssSolution &solution) {
    CReceiverFields f(line.str(), kPbnFields);
    if (!f.IsNumberOrEmpty(8) || !PositionOnEarth(PbnAngle(f[6]), PbnAngle(f[7]), f.Double(8)))
        return false;
    solution.dAuxLat = PbnAngle(f[6]);
    solution.dAuxLon = PbnAngle(f[7]);
    solution.dAuxHgt = f.Double(8);
    solution.strBaseType.Empty();
    solution.strBaseId.Empty();
    if (m_context.GetLatestSolution().nState == kStateNone) {
        SetSignedPosition(solution, solution.dAuxLat, solution.dAuxLon);
        solution.dHgt = solution.dAuxHgt;
        solution.nSatUsed = f.Int(12);
        solution.dPdop = f.Double(14);
    }
    return true;
}

// POS: field 3 satellites, 4 time hhmmss.ss (no time zone), 5 and 7 latitude and longitude (degree
// minutes) with their hemisphere letters in 6 and 8, 9 height, 14 PDOP. The angles stay unsigned beside
// their letters, as GGA keeps them, so that the letters sign this position and not the last GGA's.
// Converted to grid without the height fit; no state, no document copy.
void CReceiverParser::ParsePOS(const CString &line, CGnssSolution &solution) {
    TakePOS(line, solution);
}

bool CReceiverParser::TakePOS(const CString &line, CGnssSolution &solution) {
    CReceiverFields f(line.str(), kPosFields);
    if (!f.IsNumber(5) || !f.IsNumber(7) || !f.IsNumberOrEmpty(9) ||
        !PositionOnEarth(DegreeMinutes(f[5], 2), DegreeMinutes(f[7], 3), f.Double(9)))
        return false;
    solution.dPdop = f.Double(14);
    SetTimeOfDay(f[4], 0.0, solution);
    solution.dLat = DegreeMinutes(f[5], 2);
    solution.strNS = CString(f.First(6));
    solution.dLon = DegreeMinutes(f[7], 3);
    solution.strEW = CString(f.First(8));
    solution.dHgt = f.Double(9);
    solution.nSatUsed = f.Int(3);
    ConvertPosition(m_context.GetTransform(), solution, false);
    return true;
}

// JRTK: sub-types "1" and "17" report the base position, "18" carries nothing kept; the comparison is exact.
void CReceiverParser::ParseJRTK(const CString &line, CGnssSolution &solution) {
    CReceiverFields f(line.str(), kJrtkFields);
    if (f[1] == L"17" || f[1] == L"1") {
        if (CheckBaseJrtk(line, solution))
            m_context.SetLatestSolution(solution);
    } else if (f[1] == L"18") {
        ParseJrtk18(line);
    }
}

void CReceiverParser::ParseJrtk18(const CString &) {}

void CReceiverParser::ParsePTNL(const CString &line, CGnssSolution &solution) {
    CheckBasePtnl(line, solution);
}
