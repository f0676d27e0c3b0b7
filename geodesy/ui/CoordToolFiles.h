// The result files the coordinate tools append to (in code page 936) and their messages.
#pragma once

#include "platform/CString.h"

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

// The job's point file in the job folder: the ".ini" name with its last three characters replaced by
// the extension ("ngraph.ini" -> "ngraph.lib").
CString JobPointFilePath(const CString &jobFolder, const CString &iniName, const wchar_t *extension);

} // namespace coordtool
