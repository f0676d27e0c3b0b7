/*
 * Supplies Korvel's layouts, control ids, columns and texts to the shared geodetic library
 * dialogs, whose behaviour comes from the base classes. The template functions build the dialogs,
 * and RegisterKorvelGeoLibraryDialogs hands them over; this has to happen before one of them is
 * opened. KorvelGeoLibraryFlavour tells the base class which controls and texts to work with, so
 * its ids must agree with those in the templates. The message maps tie Korvel's buttons to
 * inherited handlers, and AskOpenMode puts Korvel's own question when the base asks how to take
 * over a file.
 */
#include "korvel/coordsys/CKorvelGeoLibraryDlg.h"

#include "platform/ui/DialogTemplate.h"
#include "points/ui/PointLibraryTexts.h"

#include <vector>

namespace {

namespace korvel_geo_library_dlg {

using platform::ControlTemplate;
using platform::DialogTemplate;

// Neither style has WS_SYSMENU, so the caption carries no close box; the templates below therefore
// each bring an IDCANCEL button.
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION;
constexpr DWORD kCentredPopup = WS_POPUP | WS_CAPTION | DS_CENTER;

constexpr const wchar_t *kSaveQuestion = L"保存修改过的坐标库吗?";

// The library on the 320 x 240 screen: the list over two rows of four buttons.
DialogTemplate LibraryDialog() {
    DialogTemplate t{IDD_KORVEL_GEO_LIBRARY, L"经纬度坐标库", 0, 0, 184, 124, kPopup, L"System", 8, {}};
    // LVS_OWNERDATA leaves the texts with the dialog, and LVS_SINGLESEL limits a pick to one
    // point.
    t.controls.push_back({WC_LISTVIEW, L"", IDC_GEOLIB_LIST, 1, 1, 182, 83,
                          LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER});
    const struct {
        UINT id;
        const wchar_t *caption;
    } buttons[2][4] = {
        {{IDC_GEOLIB_ADD, L"增加"},
         {IDC_GEOLIB_EDIT, L"编辑"},
         {IDC_GEOLIB_DELETE, L"删除"},
         {IDC_GEOLIB_CLEAR, L"清除"}},
        {{IDC_GEOLIB_OPEN, L"打开"}, {IDC_GEOLIB_FIND, L"查找"}, {IDOK, L"确定"}, {IDCANCEL, L"取消"}}};
    // Starts at 1, 47, 93 and 139 with a width of 42 keep the last button within the 184 units;
    // the second row runs from 104 to 119 of 124.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            t.controls.push_back({WC_BUTTON, buttons[r][c].caption, buttons[r][c].id, 1 + 46 * c, 87 + 17 * r,
                                  42, 15, buttons[r][c].id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON});
    return t;
}

// The add and edit dialogs: five labelled edits over OK and Cancel.
DialogTemplate PointDialog(UINT id, const wchar_t *caption) {
    // The order from top to bottom. The ids are the same in the add and edit dialogs and are
    // repeated in the flavour's list of point fields, so a change here has to be made there too.
    static const struct {
        const wchar_t *label;
        UINT id;
    } fields[] = {{L"点  名:", IDC_GEOLIB_POINT_NAME},
                  {L"纬  度:", IDC_GEOLIB_POINT_LATITUDE},
                  {L"经  度:", IDC_GEOLIB_POINT_LONGITUDE},
                  {L"高  程:", IDC_GEOLIB_POINT_HEIGHT},
                  {L"属  性:", IDC_GEOLIB_POINT_CODE}};
    DialogTemplate t{id, caption, 0, 0, 150, 104, kCentredPopup, L"System", 8, {}};
    for (int i = 0; i < 5; ++i) {
        // Rows are 16 units apart: the fifth starts at 4 + 16 * 4 = 68 and its edit ends at 80,
        // just above the buttons at 86. A sixth row would run into them.
        const int top = 4 + 16 * i;
        t.controls.push_back({WC_STATIC, fields[i].label, IDC_LABEL, 6, top + 2, 32, 10, SS_LEFT});
        t.controls.push_back({WC_EDIT, L"", fields[i].id, 40, top, 104, 12, platform::kEditStyle});
    }
    t.controls.push_back({WC_BUTTON, L"确定", IDOK, 22, 86, 46, 15, BS_DEFPUSHBUTTON});
    t.controls.push_back({WC_BUTTON, L"取消", IDCANCEL, 82, 86, 46, 15, BS_PUSHBUTTON});
    return t;
}

// The find dialog side by side: search and matches on the left, the chosen match on the right.
DialogTemplate FindDialog() {
    DialogTemplate t{IDD_KORVEL_GEO_FIND, L"查找", 0, 0, 180, 118, kCentredPopup, L"System", 8, {}};
    t.controls.push_back({WC_EDIT, L"", IDC_FIND_TEXT, 4, 4, 56, 12, platform::kEditStyle});
    t.controls.push_back({WC_BUTTON, L"查找", IDC_FIND_SEARCH, 62, 3, 28, 14, BS_PUSHBUTTON});
    t.controls.push_back(
        {WC_LISTBOX, L"", IDC_FIND_LIST, 4, 20, 86, 76, WS_BORDER | WS_VSCROLL | LBS_NOTIFY});
    // The ids are named for plane coordinates, but here IDC_FIND_X shows the latitude and
    // IDC_FIND_Y the longitude.
    const struct {
        const wchar_t *label;
        UINT id;
    } shown[] = {
        {L"纬度B", IDC_FIND_X}, {L"经度L", IDC_FIND_Y}, {L"高程H", IDC_FIND_H}, {L"编码", IDC_FIND_CODE}};
    for (int i = 0; i < 4; ++i) {
        // A label of 9 units stands directly over its edit of 12, so a pair takes 21 of the 22
        // units. The fourth starts at 69 and ends at 90, clear of the buttons at 100.
        const int top = 3 + 22 * i;
        t.controls.push_back({WC_STATIC, shown[i].label, IDC_LABEL, 96, top, 80, 9, SS_LEFT});
        t.controls.push_back({WC_EDIT, L"", shown[i].id, 96, top + 9, 80, 12, platform::kReadOnlyEditStyle});
    }
    t.controls.push_back({WC_BUTTON, L"确定", IDOK, 40, 100, 44, 14, BS_DEFPUSHBUTTON});
    t.controls.push_back({WC_BUTTON, L"取消", IDCANCEL, 96, 100, 44, 14, BS_PUSHBUTTON});
    return t;
}

// None of the three buttons is a default button, so neither overwriting nor appending is marked as
// the preferred answer.
DialogTemplate FileOpenModeDialog() {
    return {IDD_KORVEL_FILE_OPEN_MODE,
            L"文件打开方式",
            0,
            0,
            150,
            64,
            kCentredPopup,
            L"System",
            8,
            {
                {WC_STATIC, L"覆盖表示覆盖坐标管理库中的数据,\r\n追加表示增加到坐标管理库", IDC_LABEL, 4, 4,
                 142, 28, SS_LEFT},
                {WC_BUTTON, L"覆盖", IDC_KORVEL_OPEN_MODE_OVERWRITE, 8, 42, 40, 15, BS_PUSHBUTTON},
                {WC_BUTTON, L"追加", IDC_KORVEL_OPEN_MODE_APPEND, 55, 42, 40, 15, BS_PUSHBUTTON},
                {WC_BUTTON, L"取消", IDCANCEL, 102, 42, 40, 15, BS_PUSHBUTTON},
            }};
}

} // namespace korvel_geo_library_dlg

} // namespace

// Built on the first call and kept for the rest of the program, so the reference passed to the
// base class constructor stays valid for as long as a dialog may use it. The columns and the point
// field ids stand in the same order: name, latitude, longitude, height, code.
const GeoLibraryFlavour &KorvelGeoLibraryFlavour() {
    static const GeoLibraryFlavour flavour{
        IDC_GEOLIB_LIST,
        {{{pointlibtext::kName, 80},
          {pointlibtext::kLatitude, 110},
          {pointlibtext::kLongitude, 110},
          {pointlibtext::kHeight, 70},
          {pointlibtext::kCode, 70}}},
        {IDC_GEOLIB_POINT_NAME, IDC_GEOLIB_POINT_LATITUDE, IDC_GEOLIB_POINT_LONGITUDE,
         IDC_GEOLIB_POINT_HEIGHT, IDC_GEOLIB_POINT_CODE},
        {L"*.blh", L"*.WGS"},
        korvel_geo_library_dlg::kSaveQuestion,
        // Maximised over a smaller window (a calculator's page) the centred library ran off the screen.
        false};
    return flavour;
}

// The handlers are inherited; the map is needed because the button ids are Korvel's. IDOK and
// IDCANCEL are not listed, so they take the base class's route.
BEGIN_MESSAGE_MAP(CKorvelGeoLibraryDlg, CGeoLibraryDlg)
ON_BN_CLICKED(IDC_GEOLIB_ADD, OnAdd)
ON_BN_CLICKED(IDC_GEOLIB_EDIT, OnEdit)
ON_BN_CLICKED(IDC_GEOLIB_DELETE, OnDelete)
ON_BN_CLICKED(IDC_GEOLIB_CLEAR, OnClear)
ON_BN_CLICKED(IDC_GEOLIB_OPEN, OnOpen)
ON_BN_CLICKED(IDC_GEOLIB_FIND, OnFind)
END_MESSAGE_MAP()

CKorvelGeoLibraryDlg::CKorvelGeoLibraryDlg(IPointLibraryHost &host, CWnd *parent)
    : CGeoLibraryDlg(host, parent, KorvelGeoLibraryFlavour()) {}

// The result of DoModal is not used: the choice is read from m_nAnswer while the dialog object
// still exists, and is handed to the base class unchanged.
int CKorvelGeoLibraryDlg::AskOpenMode() {
    CKorvelFileOpenModeDlg mode(this);
    mode.DoModal();
    return mode.m_nAnswer;
}

// Links Korvel's two button ids to the inherited handlers. Without these entries a tap on either
// button would not reach them.
BEGIN_MESSAGE_MAP(CKorvelFileOpenModeDlg, CFileOpenModeDlg)
ON_BN_CLICKED(IDC_KORVEL_OPEN_MODE_OVERWRITE, OnOverwrite)
ON_BN_CLICKED(IDC_KORVEL_OPEN_MODE_APPEND, OnAppend)
END_MESSAGE_MAP()

void RegisterKorvelGeoLibraryDialogs() {
    // The add and edit dialogs share one layout and differ in id and caption, so a change in
    // PointDialog reaches both.
    const std::vector<platform::DialogTemplate> dialogs = {
        korvel_geo_library_dlg::LibraryDialog(),
        korvel_geo_library_dlg::PointDialog(IDD_KORVEL_GEO_ADD_POINT, L"增加大地坐标"),
        korvel_geo_library_dlg::PointDialog(IDD_KORVEL_GEO_EDIT_POINT, L"编辑大地坐标"),
        korvel_geo_library_dlg::FindDialog(),
        korvel_geo_library_dlg::FileOpenModeDialog(),
    };
    platform::DialogResources::Register(dialogs);
}
