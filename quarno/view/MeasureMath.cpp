/*
 * Calculates the distances, azimuth and ring area used for measuring, and converts area list rows
 * and typed point lists between text and numbers. The functions keep no state between calls.
 * AreaRowText writes the rows that ReadAreaRowXY and ReadAreaReportRow take apart, so its colon,
 * spaces and three decimals must change together with both readers.
 */
#include "quarno/view/MeasureMath.h"

#include "geodesy/GeodesyConstants.h"
#include "mapmodel/MapGeometry.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>

namespace {

// Fields after the fifth are ignored: "1,2,3,4,5,6" gives points 1 to 5.
constexpr int kBatchFields = 5;

// The number at the start of text read as the area list reads it: up to and including the third digit
// after its decimal point. Returns where the rest of the text starts.
const wchar_t *ReadFixedNumber(const wchar_t *text, double &value) {
    const wchar_t *dot = std::wcschr(text, L'.');
    // Without a point the whole text is one number, and the returned end makes a following read
    // give 0.
    if (!dot) {
        value = _wtof(text);
        return text + std::wcslen(text);
    }
    const wchar_t *end = dot + 1;
    for (int digits = 0; digits < 3 && *end; ++digits)
        ++end;
    wchar_t number[64];
    // Copies at most 63 characters to leave room for the terminator; the returned position still
    // lies behind the full number.
    const std::size_t length = std::min<std::size_t>(std::size_t(end - text), std::size(number) - 1);
    std::wmemcpy(number, text, length);
    number[length] = L'\0';
    value = _wtof(number);
    return end;
}

} // namespace

AzimuthTexts FormatAzimuth(double north1, double east1, double north2, double east2) {
    const double degrees = PolarAngle(north1, east1, north2, east2) * geodesy::kRadToDeg;
    CString packed;
    // The packed form has the degrees before the point and MMSS behind it, so exactly four
    // decimals are needed. 45.5125 degrees becomes "45.3045", cut into 45, 30 and 45.
    packed.Format(L"%.4lf", ConvertAngleDms(degrees, 1));
    AzimuthTexts t;
    const int dot = packed.Find(L'.');
    if (dot < 0) {
        t.degrees = packed;
        t.minutes = L"00";
        t.seconds = L"00";
        return t;
    }
    t.degrees = packed.Left(dot);
    t.minutes = packed.Mid(dot + 1, 2);
    t.seconds = packed.Right(2);
    return t;
}

double HorizontalDistance(double north1, double east1, double north2, double east2) {
    const double dn = north2 - north1, de = east2 - east1;
    return std::sqrt(de * de + dn * dn);
}

double SlopeDistance(double north1, double east1, double height1, double north2, double east2,
                     double height2) {
    const double dn = north2 - north1, de = east2 - east1, dh = height2 - height1;
    return std::sqrt(de * de + dn * dn + dh * dh);
}

CString AreaRowText(int number, double north, double east, double height) {
    CString row;
    // The widths are minimums: a longer value shifts the rest of the row, but the spaces still
    // separate the numbers.
    row.Format(L"%d: %-11.3f %-11.3f %-9.3f", number, north, east, height);
    return row;
}

bool ReadAreaRowXY(const CString &row, double &north, double &east) {
    const wchar_t *colon = std::wcschr(row.GetString(), L':');
    if (!colon)
        return false;
    // The inner call runs first: it sets north and returns where east begins.
    ReadFixedNumber(ReadFixedNumber(colon + 1, north), east);
    return true;
}

AreaReportRow ReadAreaReportRow(const CString &row) {
    AreaReportRow r;
    const int colon = row.Find(L':');
    // Passing through an integer strips blanks and leading zeros; a name that is no number becomes
    // "0".
    r.name.Format(L"%d", int(std::wcstol(row.Left(colon < 0 ? row.GetLength() : colon), nullptr, 10)));
    if (colon < 0)
        return r;
    const CString values = row.Mid(colon + 1);
    double *fields[] = {&r.x, &r.y, &r.h};
    int start = 0;
    for (double *field : fields) {
        // Tokenize skips runs of padding spaces and sets start negative when no token is left, so
        // missing values keep their initial ones.
        const CString token = values.Tokenize(L" ", start);
        if (start < 0)
            break;
        *field = _wtof(token);
    }
    return r;
}

double RingArea(const std::vector<AreaVertex> &ring) {
    const std::size_t n = ring.size();
    if (n < 3)
        return 0.0;
    double sum = 0.0;
    // Adds the signed trapezoid under each edge. The square (0,0), (0,2), (2,2), (2,0) gives 0 + 4
    // + 0, and 0 for the closing edge.
    for (std::size_t i = 1; i < n; ++i)
        sum += (ring[i].x - ring[i - 1].x) * (ring[i - 1].y + ring[i].y) / 2;
    // Closes the ring; a last vertex that repeats the first adds 0. The sign depends only on the
    // direction of travel and is dropped below.
    sum += (ring[0].x - ring[n - 1].x) * (ring[n - 1].y + ring[0].y) / 2;
    return std::fabs(sum);
}

bool ExpandPointBatch(const CString &text, int count, std::vector<int> &numbers) {
    // The fields as whole numbers first: a field that is none names no points, and then none are taken.
    struct Field {
        int first = 0, last = 0;
    };
    std::vector<Field> fields;
    int start = 0;
    for (int field = 0; field < kBatchFields; ++field) {
        const int comma = text.Find(L',', start);
        const CString item = comma < 0 ? text.Mid(start) : text.Mid(start, comma - start);
        // An empty field ends the list, so "1,,3" gives only point 1, and an empty text succeeds
        // with no points.
        if (item.IsEmpty())
            break;
        Field f;
        if (platform::ParseInt(item.str(), f.first)) {
            f.last = f.first;
        } else {
            // A range: the dash after the first number's own sign.
            const int dash = item.Find(L'-', 1);
            if (dash < 0 || !platform::ParseInt(item.Left(dash).str(), f.first) ||
                !platform::ParseInt(item.Mid(dash + 1).str(), f.last)) {
                numbers.clear();
                return false;
            }
        }
        fields.push_back(f);
        if (comma < 0)
            break;
        start = comma + 1;
    }
    numbers.clear();
    for (const Field &f : fields)
        for (long k = f.first; k <= f.last; ++k) {
            // The first number outside 1 to count ends the whole expansion but keeps what was
            // gathered: "3,7-9,2" with count 8 gives 3, 7, 8. A reversed range such as "9-7" adds
            // nothing.
            if (k < 1 || k > count)
                return true;
            numbers.push_back(int(k));
        }
    return true;
}
