/*
 * Builds Korvel's two parameter computation dialogs and the landscape templates they are shown
 * with. The dialog classes leave the work to their shared bases and change only column titles and,
 * for seven parameters, how a pair file is read. BuildDialogs makes four templates: a list page
 * for each computation through ListDialog, and a point page for each, put together control by
 * control. The control numbers come from the shared dialog classes, which find their controls by
 * them. RegisterKorvelParamCalcDialogs has to run before one of these dialogs is opened with the
 * landscape layout.
 */
#include "korvel/coordsys/KorvelParamCalc.h"

#include "korvel/res/KorvelResource.h"
#include "korvel/screen/LandscapeControls.h"
#include "platform/ui/DialogTemplate.h"

#include <vector>

// ---- The computations ----

CKorvelCalcFourParamDlg::CKorvelCalcFourParamDlg(ICoordToolHost &host, CWnd *parent)
    : CCalcFourParamDlg(host, parent) {
    // The base constructor has already run, so this replaces its title; columns not named here
    // keep the shared ones.
    SetColumnTitle(1, L"点  名");
}

CKorvelCalcSevenParamDlg::CKorvelCalcSevenParamDlg(ICoordToolHost &host, CWnd *parent)
    : CCalcSevenParamDlg(host, parent) {
    // Titles go by column index, so 1, 5 and 6 have to follow the shared dialog's column order if
    // that changes.
    SetColumnTitle(1, L"点  名");
    SetColumnTitle(5, L"平面坐标x");
    SetColumnTitle(6, L"平面坐标y");
}

// Overrides the shared reading; the column layout passed in is the seven-parameter one, and the
// reader's result goes back to the caller unchanged.
BOOL CKorvelCalcSevenParamDlg::ReadFile(const CString &path, geodesy::PairFileContent &content) const {
    return geodesy::ReadMarkedPairFile(path, geodesy::kSevenPairColumns, content);
}

// ---- Landscape templates ----

namespace {

namespace korvel_param_calc {

using korvel::Button;
using korvel::Edit;
using korvel::Label;
using platform::ControlTemplate;
using platform::DialogTemplate;
using platform::kEditStyle;
using platform::kReadOnlyEditStyle;

constexpr DWORD kDialog = korvel::kLandscapeDialog;
constexpr DWORD kListStyle = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER;
// A pick button; the map picks are there for the shared page but hidden: Korvel picks from its libraries.
ControlTemplate Pick(UINT id, int x, int y) {
    return {WC_BUTTON, L"", id, x, y, 28, 14, BS_PUSHBUTTON};
}
// Keeps the control number present, so that shared code looking it up still finds a control. It is
// given the same corner as the visible library pick and takes no room of its own.
ControlTemplate HiddenPick(UINT id, int x, int y) {
    return {WC_BUTTON, L"", id, x, y, 1, 1, BS_PUSHBUTTON, true};
}

// The list of a computation, shown maximised: the list, the file, one row of buttons.
DialogTemplate ListDialog(UINT id, const wchar_t *caption, UINT openId) {
    using L = CCalcPairsDlg;
    // The open button's number is a parameter because each computation has its own, while the
    // other numbers come from the common base. The row ends at 155 + 24 = 179, inside the 180
    // units of width.
    return {id,
            caption,
            0,
            0,
            180,
            112,
            kDialog,
            L"System",
            9,
            {
                {WC_LISTVIEW, L"", L::IDC_LIST, 1, 1, 178, 78, kListStyle},
                {WC_EDIT, L"", L::IDC_PATH, 1, 81, 178, 12, kReadOnlyEditStyle},
                Button(L"增加", L::IDC_ADD, 1, 96, 24),
                Button(L"删除", L::IDC_DELETE, 26, 96, 24),
                Button(L"编辑", L::IDC_EDIT, 51, 96, 24),
                Button(L"清除", L::IDC_CLEAR, 76, 96, 24),
                Button(L"打开", openId, 103, 96, 24),
                Button(L"计算", IDOK, 129, 96, 24, BS_DEFPUSHBUTTON),
                Button(L"取消", IDCANCEL, 155, 96, 24),
            }};
}

std::vector<DialogTemplate> BuildDialogs() {
    std::vector<DialogTemplate> d;
    d.push_back(ListDialog(CCalcFourParamDlg::IDD, L"计算四参数", CCalcFourParamDlg::IDC_OPEN));
    d.push_back(ListDialog(CCalcSevenParamDlg::IDD, L"计算七参数", CCalcSevenParamDlg::IDC_OPEN));
    {
        using P = CFourParamPointDlg;
        std::vector<ControlTemplate> c{Label(L"点  名:", 4, 6, 30), Edit(P::IDC_NAME, 36, 4, 84)};
        // One entry for each side of the transformation; the loop places everything relative to
        // left. For the right side, left = 91 puts the group box at 91 to 178 and the edits at 107
        // to 175.
        const struct {
            const wchar_t *title;
            UINT library, map, north, east;
            int left;
        } sides[] = {{L"转换前坐标:", P::IDC_BEFORE_LIBRARY, P::IDC_BEFORE_MAP, P::IDC_BEFORE_NORTH,
                      P::IDC_BEFORE_EAST, 2},
                     {L"转换后坐标:", P::IDC_AFTER_LIBRARY, P::IDC_AFTER_MAP, P::IDC_AFTER_NORTH,
                      P::IDC_AFTER_EAST, 91}};
        for (const auto &s : sides) {
            c.push_back({WC_BUTTON, s.title, IDC_LABEL, s.left, 20, 87, 50, BS_GROUPBOX});
            c.push_back(Pick(s.library, s.left + 56, 16));
            c.push_back(HiddenPick(s.map, s.left + 56, 16));
            c.push_back(Label(L"北:", s.left + 4, 36, 12));
            c.push_back(Edit(s.north, s.left + 16, 34, 68));
            c.push_back(Label(L"东:", s.left + 4, 52, 12));
            c.push_back(Edit(s.east, s.left + 16, 50, 68));
        }
        c.push_back(Button(L"确定", IDOK, 40, 76, 44, BS_DEFPUSHBUTTON));
        c.push_back(Button(L"取消", IDCANCEL, 100, 76, 44));
        d.push_back({P::IDD, L"计算四参数", 0, 0, 180, 94, kDialog | DS_CENTER, L"System", 9, std::move(c)});
    }
    {
        using P = CSevenParamPointDlg;
        std::vector<ControlTemplate> c{Label(L"点名:", 4, 6, 22), Edit(P::IDC_NAME, 28, 4, 70),
                                       Pick(P::IDC_GEODETIC_LIBRARY, 102, 3)};
        c.push_back({WC_BUTTON, L"大地坐标", IDC_LABEL, 2, 20, 87, 54, BS_GROUPBOX});
        c.push_back({WC_BUTTON, L"平面坐标", IDC_LABEL, 91, 20, 87, 54, BS_GROUPBOX});
        const struct {
            const wchar_t *label;
            UINT id;
            // Each edit starts 16 units right of its column. X is only 38 wide, ending at 91 + 16
            // + 38 = 145, which leaves room for the library pick at 147; the other edits use the
            // full 68.
            int left, top, width;
        } edits[] = {{L"B:", P::IDC_B, 2, 31, 68},  {L"L:", P::IDC_L, 2, 45, 68},
                     {L"H:", P::IDC_H, 2, 59, 68},  {L"X:", P::IDC_X, 91, 31, 38},
                     {L"Y:", P::IDC_Y, 91, 45, 68}, {L"H:", P::IDC_LOCAL_H, 91, 59, 68}};
        for (const auto &e : edits) {
            c.push_back(Label(e.label, e.left + 4, e.top + 2, 10));
            c.push_back(Edit(e.id, e.left + 16, e.top, e.width));
        }
        c.push_back(Pick(P::IDC_GRID_LIBRARY, 147, 30));
        c.push_back(HiddenPick(P::IDC_MAP, 147, 30));
        c.push_back(Button(L"确定", IDOK, 40, 78, 44, BS_DEFPUSHBUTTON));
        c.push_back(Button(L"取消", IDCANCEL, 100, 78, 44));
        d.push_back({P::IDD, L"计算七参数", 0, 0, 180, 96, kDialog | DS_CENTER, L"System", 9, std::move(c)});
    }
    return d;
}

} // namespace korvel_param_calc

} // namespace

void RegisterKorvelParamCalcDialogs() {
    // Built on the first call and kept for the rest of the program; later calls register the same
    // list again.
    static const std::vector<platform::DialogTemplate> dialogs = korvel_param_calc::BuildDialogs();
    platform::DialogResources::Register(dialogs);
}
