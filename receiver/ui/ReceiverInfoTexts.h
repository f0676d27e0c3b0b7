// Quarno's texts of the receiver information dialog and its pages.
#pragma once

namespace infotext {

// Tab titles, in tab order.
inline constexpr const wchar_t *kTabTitles[] = {L"卫星信息", L"卫星图", L"卫星列表", L"基站信息",
                                                L"其他信息"};
// Column titles of the satellite list, left to right.
inline constexpr const wchar_t *kSatelliteNumber = L"卫星号";
inline constexpr const wchar_t *kSignalToNoise = L"信噪比";
inline constexpr const wchar_t *kElevation = L"高度角";
inline constexpr const wchar_t *kAzimuth = L"方位角";
inline constexpr const wchar_t *kOtherInfo = L"其他信息";
inline constexpr const wchar_t *kGps = L"GPS";
inline constexpr const wchar_t *kGlonass = L"GLONASS";
// The sky plot's north sign.
inline constexpr const wchar_t *kNorth = L"北";
// Receiver commands: satellites in view once a second while the dialog is open, and their end.
inline constexpr const wchar_t *kLogSatellites = L"log,gpgsv,ontime,1\r\n";
inline constexpr const wchar_t *kUnlogSatellites = L"unlog,gpgsv\r\n";
// The same for a receiver that takes "$J" commands.
inline constexpr const wchar_t *kDollarJLogSatellites = L"$jasc,gpgsv,1\r\n";
inline constexpr const wchar_t *kDollarJUnlogSatellites = L"$jasc,gpgsv,0\r\n";
// The reference-point dialog and the base-station page.
inline constexpr const wchar_t *kDefaultPointName = L"PT";
inline constexpr const wchar_t *kIniFileError = L"写入Ini文件错误,请检查错误!";

} // namespace infotext
