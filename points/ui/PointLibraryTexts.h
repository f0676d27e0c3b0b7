// The texts of the point libraries and their dialogs.
#pragma once

namespace pointlibtext {

// Column titles.
inline constexpr const wchar_t *kName = L"点名";
inline constexpr const wchar_t *kNorth = L"北坐标";
inline constexpr const wchar_t *kEast = L"东坐标";
inline constexpr const wchar_t *kHeight = L"高程";
inline constexpr const wchar_t *kCode = L"属性";
inline constexpr const wchar_t *kLatitude = L"纬度";
inline constexpr const wchar_t *kLongitude = L"经度";
inline constexpr const wchar_t *kGeodeticHeight = L"大地高";

inline constexpr const wchar_t *kDefaultName = L"PT";
inline constexpr const wchar_t *kNoSourceAdding = L"不能增加原始坐标";
inline constexpr const wchar_t *kDeleteSelected = L"目标已选中，是否确认删除?";
inline constexpr const wchar_t *kDeleteRow = L"确实要删除该项吗?";
inline constexpr const wchar_t *kClearAll = L"确实要清除所有数据吗?";
inline constexpr const wchar_t *kNothingPicked = L"没有选中任何点，退出请按退出按钮";
inline constexpr const wchar_t *kImportQuestion = L"确定将文件中的数据加入坐标管理库吗?";
inline constexpr const wchar_t *kOpenDataFile = L"打开数据文件";
inline constexpr const wchar_t *kOverwriteQuestion = L"确实要覆盖吗?";
inline constexpr const wchar_t *kAppendQuestion = L"确实要追加吗?";
inline constexpr const wchar_t *kSaveChanges = L"坐标已修改，是否保存?";
// A library file that could not be read or written; the rows stay in the dialog.
inline constexpr const wchar_t *kReadFailed = L"读取坐标库文件错误!";
inline constexpr const wchar_t *kWriteFailed = L"保存坐标库文件错误,修改未保存,请检查!";

} // namespace pointlibtext
