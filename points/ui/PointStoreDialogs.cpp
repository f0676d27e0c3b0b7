// Templates of the point storage dialogs, in dialog units of the handheld's 240 x 320 screen.
#include "platform/ui/DialogTemplate.h"
#include "points/ui/CAutoStoreDlg.h"
#include "points/ui/COffsetStoreDlg.h"
#include "points/ui/CPointStoreDlg.h"
#include "points/ui/CStoreTypeDlg.h"

namespace {

// This label has an id of its own, unlike the labels that share IDC_LABEL, so code can find it in
// the dialog and change or hide it. PointsResource.h holds a constant of the same name and value;
// a new number has to go into both, or a lookup by the header's constant misses the label.
constexpr UINT IDC_STORE_NAME_LABEL = 1120;
// The label in front of the code field, kept apart from the shared id for the same reason, and
// likewise repeated in PointsResource.h with the value 1071.
constexpr UINT IDC_STORE_CODE_LABEL = 1071;
// Many controls of one dialog carry this id, group boxes as well as labels, so a lookup by it
// cannot single one out. A control that code has to read, fill, hide or enable needs an id of its
// own first. Clicks on a group box or a plain label ask for no handler, so sharing the number does
// no harm there.
constexpr UINT IDC_LABEL = 0xFFFF; // labels nothing refers to

// ES_AUTOHSCROLL lets the text run on past the right edge of the box. Without it an edit control
// takes no more characters than fit its width, which in these narrow boxes (24 to 80 units) would
// cut typing short. The width is therefore no limit on the length of a name or code; such limits
// have to be checked when the text is taken over.
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER;
// For fields that the program fills: coordinates, their ranges, HRMS and VRMS, and the reference
// point's name beside the "..." button. ES_READONLY stops typing only. The program can still set
// the text, and the user can still move into the field and scroll a value longer than the box,
// which a disabled field would not allow.
constexpr DWORD kReadOnly = ES_AUTOHSCROLL | WS_BORDER | ES_READONLY;

// Each entry gives the dialog's id, title, place, size, style and font, then its controls with
// class, text, id, x, y, width, height and style. The order of controls is the tab order, and it
// also forms the radio groups: a group runs from one WS_GROUP to the next. In IDD_STORE_TYPE the
// four storage types are one group, and WS_GROUP on IDC_TYPE_BY_TIME starts the next; without it,
// choosing by time would clear the storage type. A new radio button belongs inside its group's
// run. A combo box's height includes its dropped list, hence 60 units for a one-line box.
const platform::DialogTemplate kPointStoreDialogs[] = {
    {IDD_POINT_STORE, L"测量点存储", 0, 0, 137, 176, WS_POPUP | WS_CAPTION, L"System", 8,
     {
         {WC_STATIC, L"点名:", IDC_STORE_NAME_LABEL, 2, 4, 24, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_STORE_NAME, 28, 2, 50, 12, kEdit},
         {WC_STATIC, L"点号:", IDC_LABEL, 82, 4, 22, 10, SS_LEFT},
         {WC_STATIC, L"", IDC_STORE_NUMBER, 104, 4, 31, 10, SS_LEFT},
         {WC_STATIC, L"编码:", IDC_STORE_CODE_LABEL, 2, 19, 24, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_STORE_CODE, 28, 17, 50, 12, kEdit},
         {WC_STATIC, L"状态", IDC_STORE_STATE, 82, 19, 53, 10, SS_LEFT},
         {WC_STATIC, L"天线高:", IDC_LABEL, 2, 34, 26, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_STORE_ANT_HEIGHT, 28, 32, 32, 12, kEdit},
         {WC_BUTTON, L"直高", IDC_STORE_ANT_VERTICAL, 62, 33, 24, 10, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_BUTTON, L"斜高", IDC_STORE_ANT_SLANT, 86, 33, 24, 10, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"杆高", IDC_STORE_ANT_POLE, 110, 33, 25, 10, BS_AUTORADIOBUTTON},
         {WC_STATIC, L"坐标x:", IDC_LABEL, 2, 50, 26, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_STORE_X, 28, 48, 60, 12, kReadOnly},
         {WC_EDIT, L"", IDC_STORE_RANGE_X, 90, 48, 45, 12, kReadOnly},
         {WC_STATIC, L"坐标y:", IDC_LABEL, 2, 65, 26, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_STORE_Y, 28, 63, 60, 12, kReadOnly},
         {WC_EDIT, L"", IDC_STORE_RANGE_Y, 90, 63, 45, 12, kReadOnly},
         {WC_STATIC, L"坐标h:", IDC_LABEL, 2, 80, 26, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_STORE_H, 28, 78, 60, 12, kReadOnly},
         {WC_EDIT, L"", IDC_STORE_RANGE_H, 90, 78, 45, 12, kReadOnly},
         {WC_STATIC, L"HRMS:", IDC_LABEL, 2, 95, 26, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_STORE_HRMS, 28, 93, 38, 12, kReadOnly},
         {WC_STATIC, L"VRMS:", IDC_LABEL, 68, 95, 24, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_STORE_VRMS, 94, 93, 41, 12, kReadOnly},
         {WC_BUTTON, L"不展高", IDC_STORE_NO_HEIGHT, 2, 110, 50, 10, BS_AUTOCHECKBOX},
         {WC_BUTTON, L"不建模", IDC_STORE_NO_MODEL, 60, 110, 50, 10, BS_AUTOCHECKBOX},
         {WC_STATIC, L"", IDC_STORE_STATUS, 2, 124, 133, 12, SS_LEFT},
         {WC_STATIC, L"存储快捷键\"A\"", IDC_LABEL, 2, 140, 80, 10, SS_LEFT},
         {WC_BUTTON, L"确定", IDOK, 20, 156, 44, 16, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 72, 156, 44, 16, BS_PUSHBUTTON},
     }},
    {IDD_OFFSET_STORE, L"偏移存储", 0, 0, 137, 176, WS_POPUP | WS_CAPTION, L"System", 8,
     {
         {WC_STATIC, L"状态:", IDC_OFFSET_STATE, 2, 2, 133, 10, SS_LEFT},
         {WC_STATIC, L"点名:", IDC_LABEL, 2, 16, 34, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_OFFSET_NAME, 38, 14, 50, 12, kEdit},
         {WC_STATIC, L"编码:", IDC_LABEL, 2, 30, 34, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_OFFSET_CODE, 38, 28, 50, 12, kEdit},
         {WC_STATIC, L"天线高度:", IDC_LABEL, 2, 44, 36, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_OFFSET_ANT_HEIGHT, 38, 42, 50, 12, kEdit},
         {WC_STATIC, L"偏移距离:", IDC_LABEL, 2, 58, 36, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_OFFSET_DISTANCE, 38, 56, 50, 12, kEdit},
         {WC_STATIC, L"偏移角度:", IDC_LABEL, 2, 72, 36, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_OFFSET_ANGLE, 38, 70, 50, 12, kEdit},
         {WC_STATIC, L"垂直偏移:", IDC_LABEL, 2, 86, 36, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_OFFSET_VERTICAL, 38, 84, 50, 12, kEdit},
         {WC_STATIC, L"HRMS:", IDC_LABEL, 2, 100, 24, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_OFFSET_HRMS, 26, 98, 40, 12, kReadOnly},
         {WC_STATIC, L"VRMS:", IDC_LABEL, 68, 100, 24, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_OFFSET_VRMS, 94, 98, 41, 12, kReadOnly},
         {WC_BUTTON, L"正北方向", IDC_OFFSET_DIR_NORTH, 2, 114, 48, 10, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_BUTTON, L"据点计算", IDC_OFFSET_DIR_REFERENCE, 52, 114, 48, 10, BS_AUTORADIOBUTTON},
         {WC_EDIT, L"", IDC_OFFSET_REF_NAME, 2, 128, 100, 12, kReadOnly},
         {WC_BUTTON, L"...", IDC_OFFSET_PICK, 104, 128, 20, 12, BS_PUSHBUTTON},
         {WC_STATIC, L"存储快捷键:\"A\"", IDC_LABEL, 2, 144, 80, 10, SS_LEFT},
         {WC_BUTTON, L"确定", IDOK, 20, 158, 44, 16, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 72, 158, 44, 16, BS_PUSHBUTTON},
     }},
    {IDD_STORE_TYPE, L"点存储类型设置", 0, 0, 137, 176, WS_POPUP | WS_CAPTION, L"System", 8,
     {
         {WC_BUTTON, L"存储类型", IDC_LABEL, 2, 2, 133, 62, BS_GROUPBOX},
         {WC_BUTTON, L"一般存储", IDC_TYPE_NORMAL, 6, 12, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_BUTTON, L"偏移存储", IDC_TYPE_OFFSET, 70, 12, 50, 10, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"平滑存储", IDC_TYPE_AVERAGED, 6, 24, 50, 10, BS_AUTORADIOBUTTON},
         {WC_STATIC, L"时间:", IDC_LABEL, 60, 25, 20, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_TYPE_SMOOTH_COUNT, 82, 23, 30, 12, kEdit},
         {WC_STATIC, L"秒", IDC_LABEL, 114, 25, 10, 10, SS_LEFT},
         {WC_BUTTON, L"自动存储", IDC_TYPE_AUTOMATIC, 6, 37, 50, 10, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"按时间", IDC_TYPE_BY_TIME, 6, 50, 36, 10, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_STATIC, L"间隔", IDC_LABEL, 44, 51, 16, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_TYPE_TIME, 60, 49, 24, 12, kEdit},
         {WC_STATIC, L"秒", IDC_LABEL, 86, 51, 10, 10, SS_LEFT},
         {WC_BUTTON, L"按距离", IDC_TYPE_BY_DISTANCE, 6, 66, 36, 10, BS_AUTORADIOBUTTON},
         {WC_STATIC, L"间距", IDC_LABEL, 44, 67, 16, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_TYPE_DISTANCE, 60, 65, 24, 12, kEdit},
         {WC_STATIC, L"米", IDC_LABEL, 86, 67, 10, 10, SS_LEFT},
         {WC_STATIC, L"自动存储条件:", IDC_LABEL, 2, 82, 54, 10, SS_LEFT},
         {WC_COMBOBOX, L"", IDC_TYPE_CONDITION, 58, 80, 60, 60, CBS_DROPDOWNLIST | WS_VSCROLL},
         {WC_BUTTON, L"显示", IDC_LABEL, 2, 96, 133, 28, BS_GROUPBOX},
         {WC_STATIC, L"点数:", IDC_LABEL, 6, 108, 20, 10, SS_LEFT},
         {WC_COMBOBOX, L"", IDC_TYPE_SHOW_COUNT, 28, 106, 40, 60, CBS_DROPDOWN | WS_VSCROLL},
         {WC_BUTTON, L"点名", IDC_TYPE_SHOW_NAME, 72, 108, 28, 10, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_BUTTON, L"属性", IDC_TYPE_SHOW_ATTRIBUTE, 102, 108, 28, 10, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"属性设置", IDC_LABEL, 2, 126, 133, 24, BS_GROUPBOX},
         {WC_BUTTON, L"保持不变", IDC_TYPE_CODE_KEEP, 6, 137, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_BUTTON, L"和点名一致", IDC_TYPE_CODE_NAME, 64, 137, 60, 10, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"确定", IDOK, 20, 156, 44, 16, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 72, 156, 44, 16, BS_PUSHBUTTON},
     }},
    {IDD_AUTO_STORE, L"自动存储", 0, 0, 130, 120, WS_POPUP | WS_CAPTION | DS_CENTER, L"System", 8,
     {
         {WC_STATIC, L"起始点名:", IDC_LABEL, 4, 6, 36, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_AUTO_START_NAME, 44, 4, 80, 12, kEdit},
         {WC_STATIC, L"编    码:", IDC_LABEL, 4, 22, 36, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_AUTO_CODE, 44, 20, 80, 12, kEdit},
         {WC_STATIC, L"天 线 高:", IDC_LABEL, 4, 38, 36, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_AUTO_ANT_HEIGHT, 44, 36, 80, 12, kEdit},
         {WC_BUTTON, L"直高", IDC_AUTO_ANT_VERTICAL, 4, 54, 36, 10, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_BUTTON, L"斜高", IDC_AUTO_ANT_SLANT, 44, 54, 36, 10, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"杆高", IDC_AUTO_ANT_POLE, 84, 54, 36, 10, BS_AUTORADIOBUTTON},
         {WC_STATIC, L"当前存储个数:", IDC_LABEL, 4, 70, 54, 10, SS_LEFT},
         {WC_STATIC, L"", IDC_AUTO_COUNT, 60, 70, 60, 10, SS_LEFT},
         {WC_BUTTON, L"开始存储", IDC_AUTO_START, 10, 96, 50, 16, BS_PUSHBUTTON},
         {WC_BUTTON, L"停止存储", IDC_AUTO_STOP, 70, 96, 50, 16, BS_PUSHBUTTON},
     }},
};

} // namespace

// Has to run before the first of these four dialogs is opened; CQuarnoApp::InitInstance calls it
// while registering the other templates. The table is handed over whole and without a count, so a
// dialog added to it needs no change here. The table has static storage and stays valid for the
// whole run.
void RegisterPointStoreDialogs() { platform::DialogResources::Register(kPointStoreDialogs); }
