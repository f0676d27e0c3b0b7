// The result files the coordinate tools append to (in code page 936) and their messages.
#pragma once

#include "common/SettingsRanges.h"
#include "geodesy/GeodesyConstants.h"
#include "platform/CString.h"

#include <cmath>

class CWnd;

namespace coordtool {

inline constexpr const wchar_t *kGridResultFile = L"calcoord.dat";     // in the job's "result\" folder
inline constexpr const wchar_t *kGeodeticResultFile = L"calcoord.RTK"; // in the job's "result\" folder
inline constexpr const wchar_t *kDistanceReportFile = L"skydis.txt";   // in the job's "result\" folder
inline constexpr const wchar_t *kGridLibraryExtension = L"lib";        // job point file of grid points
inline constexpr const wchar_t *kGeodeticLibraryExtension = L"WGS";    // job point file of geodetic points

inline constexpr const wchar_t *kSavedText = L"数据保存完毕！";
inline constexpr const wchar_t *kOpenFailedText = L"打开文件失败!";
// Save without a result computed from the values shown: the calculators' words for it.
inline constexpr const wchar_t *kComputeFirstText = L"请计算后再存储";
inline constexpr const wchar_t *kConvertFirstText = L"请计算后再保存坐标";
// A conversion that gives no place on any map.
inline constexpr const wchar_t *kConvertFailedText = L"转换失败！";

// What a conversion may give: a grid place (metres) the map and its files keep, whatever the parameters in
// force; a latitude and longitude (decimal degrees) on the earth with a height a map keeps.
inline bool GridKept(double x, double y, double h) {
    const auto kept = [](double v) { return v >= kGridRange.low && v <= kGridRange.high; };
    return kept(x) && kept(y) && kept(h);
}
inline bool GeodeticKept(double latitude, double longitude, double height) {
    return std::fabs(latitude) <= geodesy::kMaxLatitudeDeg &&
           std::fabs(longitude) <= geodesy::kMaxLongitudeDeg && height >= kGridRange.low &&
           height <= kGridRange.high;
}

// A point's name and code (codeId 0: no code) that a line of the job's point libraries holds as typed;
// otherwise the refusal is shown, the field gets the focus back and false is returned.
bool AcceptLineTexts(CWnd &dialog, int nameId, const CString &name, int codeId = 0, const CString &code = {});

// The job's point file in the job folder: the ".ini" name with its last three characters replaced by
// the extension ("ngraph.ini" -> "ngraph.lib").
CString JobPointFilePath(const CString &jobFolder, const CString &iniName, const wchar_t *extension);

} // namespace coordtool
