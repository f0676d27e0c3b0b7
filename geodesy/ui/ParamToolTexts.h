// The texts of the parameter view and the map conversion tool: tab titles, value words and messages.
#pragma once

namespace paramtext {

// Tab titles of the parameter view, in page order.
inline constexpr const wchar_t *kTabProjection = L"投影";
inline constexpr const wchar_t *kTabFourParam = L"四参数";
inline constexpr const wchar_t *kTabHeightFit = L"拟合参数";
inline constexpr const wchar_t *kTabSevenParam = L"七参数";

// Ellipsoid names by the record's ellipsoid choice 0 to 4.
inline constexpr const wchar_t *kEllipsoidNames[] = {L"北京54", L"国家80", L"WGS84", L"WGS72", L"自定义"};

// A transformation switch as shown.
inline constexpr const wchar_t *kUsed = L"使用";
inline constexpr const wchar_t *kNotUsed = L"不使用";

// Map conversion.
inline constexpr const wchar_t *kScaleError = L"设置错误！";

} // namespace paramtext
