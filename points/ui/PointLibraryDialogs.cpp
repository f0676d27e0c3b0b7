// Templates of the point libraries and their add, edit, find and file-choice dialogs, in dialog units
// of the handheld's 240 x 320 screen.
#include "platform/ui/DialogTemplate.h"
#include "points/ui/CCoordLibraryDlg.h"
#include "points/ui/CGeoLibraryDlg.h"
#include "points/ui/CPointFindDlg.h"
#include "points/ui/PointImages.h"

#include <vector>

namespace {

using platform::ControlTemplate;
using platform::DialogTemplate;

// Not centred, unlike the style below, because the libraries are shown maximised.
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION;
constexpr DWORD kLibCentredPopup = WS_POPUP | WS_CAPTION | DS_CENTER;

// A library: the list over two rows of buttons, all within the screen below the title bar when shown
// maximised.
DialogTemplate LibraryDialog(UINT id, const wchar_t *caption, const wchar_t *openText, DWORD listStyle) {
    // The list ends at 132, the button rows cover 136 to 151 and 154 to 169, and the height is
    // 172, so a taller list pushes into the buttons. listStyle has to bring LVS_OWNERDATA here,
    // since a list view cannot be switched to or from that style once it is created.
    return {id,
            caption,
            0,
            0,
            137,
            172,
            kPopup,
            L"System",
            8,
            {
                {WC_LISTVIEW, L"", IDC_POINT_LIB_LIST, 2, 2, 133, 130,
                 LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | listStyle},
                {WC_BUTTON, L"增加", IDC_POINT_LIB_ADD, 2, 136, 32, 15, BS_PUSHBUTTON},
                {WC_BUTTON, L"编辑", IDC_POINT_LIB_EDIT, 36, 136, 32, 15, BS_PUSHBUTTON},
                {WC_BUTTON, L"删除", IDC_POINT_LIB_DELETE, 70, 136, 32, 15, BS_PUSHBUTTON},
                {WC_BUTTON, L"清除", IDC_POINT_LIB_CLEAR, 104, 136, 31, 15, BS_PUSHBUTTON},
                {WC_BUTTON, openText, IDC_POINT_LIB_IMPORT, 2, 154, 32, 15, BS_PUSHBUTTON},
                {WC_BUTTON, L"查找", IDC_POINT_LIB_FIND, 36, 154, 32, 15, BS_PUSHBUTTON},
                {WC_BUTTON, L"确定", IDOK, 70, 154, 32, 15, BS_DEFPUSHBUTTON},
                {WC_BUTTON, L"取消", IDCANCEL, 104, 154, 31, 15, BS_PUSHBUTTON},
            }};
}

// A point's five edits with their labels, then extra controls, then OK and Cancel.
struct PointField {
    const wchar_t *label;
    UINT id;
};
// Taking the fields as a reference to an array of exactly five makes a table of another length
// fail to compile instead of being read past its end.
DialogTemplate PointDialog(UINT id, const wchar_t *caption, const PointField (&fields)[5],
                           std::vector<ControlTemplate> extra) {
    DialogTemplate t{id, caption, 0, 0, 124, 104, kLibCentredPopup, L"System", 8, {}};
    for (int i = 0; i < 5; ++i) {
        // Rows are 16 units apart: the fifth starts at 68 and its edit ends at 80, above the
        // buttons at 86. A sixth would start at 84 and run into them, so it needs a taller dialog
        // and lower buttons.
        const int top = 4 + 16 * i;
        t.controls.push_back({WC_STATIC, fields[i].label, IDC_LABEL, 4, top + 2, 32, 10, SS_LEFT});
        t.controls.push_back({WC_EDIT, L"", fields[i].id, 38, top, 70, 12, platform::kEditStyle});
    }
    // Added between the edits and the buttons, so the tab order runs through the fields, then the
    // extras, then OK and Cancel.
    for (ControlTemplate &c : extra)
        t.controls.push_back(c);
    t.controls.push_back({WC_BUTTON, L"确定", IDOK, 14, 86, 44, 15, BS_DEFPUSHBUTTON});
    t.controls.push_back({WC_BUTTON, L"取消", IDCANCEL, 66, 86, 44, 15, BS_PUSHBUTTON});
    return t;
}

// The order is the order on the screen from top to bottom; the dialog's code finds the edits by
// number, not by place.
const PointField kPlaneFields[5] = {{L"点  名:", IDC_LIBRARY_POINT_NAME},
                                    {L"北坐标:", IDC_LIBRARY_POINT_X},
                                    {L"东坐标:", IDC_LIBRARY_POINT_Y},
                                    {L"高   程:", IDC_LIBRARY_POINT_H},
                                    {L"属   性:", IDC_LIBRARY_POINT_CODE}};
const PointField kGeoFields[5] = {{L"点  名:", IDC_GEO_POINT_NAME},
                                  {L"纬  度:", IDC_GEO_POINT_LATITUDE},
                                  {L"经  度:", IDC_GEO_POINT_LONGITUDE},
                                  {L"高  程:", IDC_GEO_POINT_HEIGHT},
                                  {L"属  性:", IDC_GEO_POINT_CODE}};

// The add and edit dialogs of the plane library carry two small pick buttons (and "B" in the add
// dialog) that the library hides.
std::vector<ControlTemplate> PlanePickButtons(bool withBase) {
    // The buttons start at 110, just right of the edits, which end at 38 + 70 = 108, and stand
    // level with the first and second rows.
    std::vector<ControlTemplate> c = {
        {WC_BUTTON, L"", IDC_LIBRARY_POINT_PICK_LIBRARY, 110, 3, 12, 13, BS_PUSHBUTTON},
        {WC_BUTTON, L"", IDC_LIBRARY_POINT_PICK_MAP, 110, 19, 12, 13, BS_PUSHBUTTON},
    };
    // Level with the fifth row, whose top is 68. The edit dialog has no such control, so code
    // shared by both dialogs must allow for its absence.
    if (withBase)
        c.push_back({WC_BUTTON, L"B", IDC_LIBRARY_POINT_BASE, 110, 68, 12, 12, BS_PUSHBUTTON});
    return c;
}

// A find dialog; the labels of its three coordinates.
DialogTemplate FindDialog(UINT id, const wchar_t *first, const wchar_t *second) {
    // Both find dialogs use the same control numbers: IDC_FIND_X holds X in one and B in the
    // other. LBS_NOTIFY is needed for the list to tell the dialog of a new selection or a double
    // click.
    return {id,
            L"查找",
            0,
            0,
            130,
            152,
            kLibCentredPopup,
            L"System",
            8,
            {
                {WC_EDIT, L"", IDC_FIND_TEXT, 4, 4, 84, 12, platform::kEditStyle},
                {WC_BUTTON, L"查找", IDC_FIND_SEARCH, 92, 3, 34, 14, BS_PUSHBUTTON},
                {WC_LISTBOX, L"", IDC_FIND_LIST, 4, 20, 122, 56, WS_BORDER | WS_VSCROLL | LBS_NOTIFY},
                {WC_STATIC, first, IDC_LABEL, 4, 82, 20, 10, SS_LEFT},
                {WC_EDIT, L"", IDC_FIND_X, 26, 80, 100, 12, platform::kReadOnlyEditStyle},
                {WC_STATIC, second, IDC_LABEL, 4, 96, 20, 10, SS_LEFT},
                {WC_EDIT, L"", IDC_FIND_Y, 26, 94, 100, 12, platform::kReadOnlyEditStyle},
                {WC_STATIC, L"H", IDC_LABEL, 4, 110, 20, 10, SS_LEFT},
                {WC_EDIT, L"", IDC_FIND_H, 26, 108, 100, 12, platform::kReadOnlyEditStyle},
                {WC_STATIC, L"编码", IDC_LABEL, 4, 124, 20, 10, SS_LEFT},
                {WC_EDIT, L"", IDC_FIND_CODE, 26, 122, 100, 12, platform::kReadOnlyEditStyle},
                {WC_BUTTON, L"确定", IDOK, 16, 137, 44, 13, BS_DEFPUSHBUTTON},
                {WC_BUTTON, L"取消", IDCANCEL, 70, 137, 44, 13, BS_PUSHBUTTON},
            }};
}

// There is no IDOK, so overwrite and append are told apart by their own button numbers, and
// neither is the default that Enter would press.
const DialogTemplate kFileOpenMode = {
    IDD_FILE_OPEN_MODE,
    L"文件打开方式",
    0,
    0,
    124,
    70,
    kLibCentredPopup,
    L"System",
    8,
    {
        {WC_STATIC, L"覆盖表示覆盖坐标管理库中的数据,\r\n追加表示增加到坐标管理库", IDC_LABEL, 4, 4, 116, 30,
         SS_LEFT},
        {WC_BUTTON, L"覆盖", IDC_OPEN_MODE_OVERWRITE, 4, 44, 36, 15, BS_PUSHBUTTON},
        {WC_BUTTON, L"追加", IDC_OPEN_MODE_APPEND, 44, 44, 36, 15, BS_PUSHBUTTON},
        {WC_BUTTON, L"取消", IDCANCEL, 84, 44, 36, 15, BS_PUSHBUTTON},
    }};

} // namespace

void RegisterPointLibraryDialogs() {
    // Both libraries pass LVS_OWNERDATA, so their lists store no texts and ask the dialog for
    // those of the rows they show.
    const std::vector<DialogTemplate> dialogs = {
        LibraryDialog(IDD_COORD_LIBRARY, L"坐标管理库", L"导入", LVS_OWNERDATA),
        LibraryDialog(IDD_GEO_LIBRARY, L"经纬度坐标库", L"打开", LVS_OWNERDATA),
        PointDialog(IDD_LIBRARY_ADD_POINT, L"增加点", kPlaneFields, PlanePickButtons(true)),
        PointDialog(IDD_LIBRARY_EDIT_POINT, L"编辑点", kPlaneFields, PlanePickButtons(false)),
        PointDialog(IDD_GEO_ADD_POINT, L"增加大地坐标", kGeoFields, {}),
        PointDialog(IDD_GEO_EDIT_POINT, L"编辑大地坐标", kGeoFields, {}),
        FindDialog(IDD_LIBRARY_FIND, L"X", L"Y"),
        FindDialog(IDD_GEO_FIND, L"B", L"L"),
        kFileOpenMode,
    };
    platform::DialogResources::Register(dialogs);
    // Done here so that the pictures are there before a library opens; a program's own bitmap is
    // left in place.
    pointimages::RegisterPointImages();
}
