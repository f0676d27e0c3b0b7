/*
 * Formats the calibration's result lines and writes them: the two BaseKnown writers replace the
 * file with a single line, while AppendAdjustRecord adds one to the end. All three build their
 * text first and pass it through RecordLine for encoding and line end.
 */
#include "geodesy/CalibrationFiles.h"

#include "geodesy/Angles.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"

#include <string>

namespace {

// A record line is cut to this many bytes of code page 936 before its line end.
constexpr std::size_t kRecordLineBytes = 199;

std::string RecordLine(const CString &line) {
    // The cut comes before the CR LF is added, so an overlong line loses its tail but still ends
    // properly.
    return platform::ToGbk(line, kRecordLineBytes) + "\r\n";
}

BOOL ReplaceWithLine(const CString &path, const CString &line) {
    return platform::SaveFileAtomically(path, RecordLine(line)) ? TRUE : FALSE;
}

} // namespace

BOOL WriteBaseKnownFile(const CString &path, double x, double y, double phaseCentreHeight) {
    return ReplaceWithLine(path, FormatString(L"%.3f,%.3f,%.3f,", x, y, phaseCentreHeight));
}

BOOL WriteBaseKnownDecoded(const CString &path, double x, double y, double h) {
    return ReplaceWithLine(path, FormatString(L"BaseKnown,%.3f,%.3f,%.3f,00000000", x, y, h));
}

BOOL AppendAdjustRecord(const CString &path, double latitudeDeg, double longitudeDeg, double height) {
    // Packed form puts minutes and seconds behind the point: 30.5 degrees becomes 30.3000000000.
    const double lat = geodesy::DegreesToPacked(latitudeDeg, geodesy::PiValue::Full, false);
    const double lon = geodesy::DegreesToPacked(longitudeDeg, geodesy::PiValue::Full, false);
    const CString line = FormatString(L"adjust,%s,%s,%.3f,00000000", FormatString(L"%.10f", lat),
                                      FormatString(L"%.10f", lon), height);
    return platform::AppendToFile(path, RecordLine(line)) ? TRUE : FALSE;
}
