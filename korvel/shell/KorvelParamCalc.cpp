/*
 * Fits the shared parameter dialogs to a landscape screen of about 180 x 112 dialog units. The two
 * computation dialogs change only column titles and, for seven parameters, the file reader. The
 * four-parameter dialog runs its own data exchange over the base class's values plus three
 * corrections, and greys its parameter fields from the check box state. The layouts are built once
 * as data and registered under the dialog ids that the shared classes use, so a control id here
 * must match the one its class handles.
 */
#include "korvel/shell/KorvelParamCalc.h"

#include "korvel/res/KorvelResource.h"
#include "korvel/shell/KorvelSharedParam.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

#include <vector>

// ---- The computations ----

CKorvelCalcFourParamDlg::CKorvelCalcFourParamDlg(ICoordToolHost &host, CWnd *parent)
    : CCalcFourParamDlg(host, parent) {
    // Runs in the constructor, before a window exists, so the title is set ahead of the list being
    // created.
    SetColumnTitle(1, L"点  名");
}

CKorvelCalcSevenParamDlg::CKorvelCalcSevenParamDlg(ICoordToolHost &host, CWnd *parent)
    : CCalcSevenParamDlg(host, parent) {
    // Columns other than 1, 5 and 6 keep the shared titles.
    SetColumnTitle(1, L"点  名");
    SetColumnTitle(5, L"平面坐标x");
    SetColumnTitle(6, L"平面坐标y");
}

// Replaces the shared reader through the virtual call; the marked-line reader's success or failure
// is passed on unchanged, with the pairs left in content.
BOOL CKorvelCalcSevenParamDlg::ReadFile(const CString &path, geodesy::PairFileContent &content) const {
    return geodesy::ReadMarkedPairFile(path, geodesy::kSevenPairColumns, content);
}

// ---- "设置四参数" ----

BEGIN_MESSAGE_MAP(CKorvelSetFourParamDlg, CSetFourParamDlg)
ON_BN_CLICKED(IDC_SF_ENABLE, OnKorvelEnable)
END_MESSAGE_MAP()

CKorvelSetFourParamDlg::CKorvelSetFourParamDlg(const korvel::CCoordSysParam &record, CWnd *parent)
    : CSetFourParamDlg(korvel::SharedCoordSysParam(record), parent, IDD_SET_FOUR_PARAM),
      m_dCorrectionX(record.szdAdjustX), m_dCorrectionY(record.szdAdjustY),
      m_dCorrectionH(record.szdAdjustH) {}

// The base version is not called, so this function alone moves the check box and the seven numbers
// between controls and members. A field dropped here would show nothing and never reach its
// member.
void CKorvelSetFourParamDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Check(dx, IDC_SF_ENABLE, m_nEnable);
    DDX_Text(dx, IDC_SF_DX, m_dDx);
    DDX_Text(dx, IDC_SF_DY, m_dDy);
    // The rotation stays in its packed form and is not turned into radians here: 1.3 in the field
    // means 1 degree 30 minutes.
    DDX_Text(dx, IDC_SF_ROTATION, m_dRotation);
    DDX_Text(dx, IDC_SF_SCALE, m_dScale);
    DDX_Text(dx, IDC_SF_CORRECTION_X, m_dCorrectionX);
    DDX_Text(dx, IDC_SF_CORRECTION_Y, m_dCorrectionY);
    DDX_Text(dx, IDC_SF_CORRECTION_H, m_dCorrectionH);
}

BOOL CKorvelSetFourParamDlg::OnInitDialog() {
    // The base call comes first because the enabling below needs the created controls and the
    // check state.
    CSetFourParamDlg::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    EnableFourParamEdits();
    return TRUE;
}

// Greys or frees the four parameter fields to follow m_nEnable. The three correction fields are
// left out of the list on purpose of the rule that they stay editable whether the parameters are
// in use or not.
void CKorvelSetFourParamDlg::EnableFourParamEdits() {
    // A state other than 0 or 1 leaves the fields as they are.
    if (m_nEnable != 0 && m_nEnable != 1)
        return;
    for (UINT id : {IDC_SF_ROTATION, IDC_SF_SCALE, IDC_SF_DX, IDC_SF_DY})
        if (CWnd *edit = GetDlgItem(int(id)))
            edit->EnableWindow(m_nEnable == 1);
}

// The click changes only the control, so the new state is first read into m_nEnable; enabling
// before that would follow the old state. The last call writes the members back, which shows the
// numbers in their standard form.
void CKorvelSetFourParamDlg::OnKorvelEnable() {
    UpdateData(TRUE);
    EnableFourParamEdits();
    UpdateData(FALSE);
}

void CKorvelSetFourParamDlg::OnOK() {
    // Goes straight to CDialog, past the OnOK of CSetFourParamDlg: the data exchange above has
    // already defined what is taken over, and the class library closes the dialog once it
    // succeeds.
    CDialog::OnOK();
}

// ---- Landscape templates ----

namespace {

using platform::ControlTemplate;
using platform::DialogTemplate;
using platform::kEditStyle;
using platform::kReadOnlyEditStyle;

constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU;
// LVS_SHOWSELALWAYS keeps the selected row marked while the focus is on a button such as 编辑 or 删除.
constexpr DWORD kListStyle = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER;

// Labels share one id because no code has to find them. They are 10 units high and are placed 2
// units below the top of their 12-unit edit, for example y 6 beside an edit at y 4, so that the
// texts line up.
ControlTemplate Label(const wchar_t *text, int x, int y, int cx) {
    return {WC_STATIC, text, IDC_LABEL, x, y, cx, 10, SS_LEFT};
}
ControlTemplate Edit(UINT id, int x, int y, int cx) {
    return {WC_EDIT, L"", id, x, y, cx, 12, kEditStyle};
}
// The style is a parameter so that one button of each dialog can be the default one, which the
// Enter key presses.
ControlTemplate Button(const wchar_t *text, UINT id, int x, int y, int cx, DWORD style = BS_PUSHBUTTON) {
    return {WC_BUTTON, text, id, x, y, cx, 14, style};
}
// A pick button; the map picks are there for the shared page but hidden: Korvel picks from its libraries.
ControlTemplate Pick(UINT id, int x, int y) {
    return {WC_BUTTON, L"", id, x, y, 28, 14, BS_PUSHBUTTON};
}
// Takes the place of a visible pick at 1 x 1 unit, so code of the shared page that looks the
// control up by id still finds it.
ControlTemplate HiddenPick(UINT id, int x, int y) {
    return {WC_BUTTON, L"", id, x, y, 1, 1, BS_PUSHBUTTON, true};
}

// The list of a computation, shown maximised: the list, the file, one row of buttons.
DialogTemplate ListDialog(UINT id, const wchar_t *caption, UINT openId) {
    using L = CCalcPairsDlg;
    // The heights add up to the 112 units: list to 79, path from 81 to 93, buttons from 96 to 110.
    // Seven buttons of 24 units fill the width, the last ending at 155 + 24 = 179 of 180. Only the
    // id of 打开 differs between the two computations, hence the openId parameter.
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

// Builds five templates: two lists, two point pages and the four-parameter dialog.
std::vector<DialogTemplate> BuildDialogs() {
    std::vector<DialogTemplate> d;
    d.push_back(ListDialog(CCalcFourParamDlg::IDD, L"计算四参数", CCalcFourParamDlg::IDC_OPEN));
    d.push_back(ListDialog(CCalcSevenParamDlg::IDD, L"计算七参数", CCalcSevenParamDlg::IDC_OPEN));
    {
        using P = CFourParamPointDlg;
        std::vector<ControlTemplate> c{Label(L"点  名:", 4, 6, 30), Edit(P::IDC_NAME, 36, 4, 84)};
        // The two halves differ only in title, ids and left edge. Each is 87 units wide, so they
        // cover 2 to 89 and 91 to 178.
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
            // The pick sits on the frame's top edge and ends at left + 84, the same right edge as
            // the edits below (16 + 68).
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
        // X is only 38 units wide to leave room for the grid pick: it ends at 91 + 16 + 38 = 145
        // and the pick starts at 147. The pick ends at 175, level with the wider Y and H edits.
        const struct {
            const wchar_t *label;
            UINT id;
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
    // Opened at this size and then maximised by OnInitDialog, which is why DS_CENTER is not set as
    // it is for the point pages.
    d.push_back({IDD_SET_FOUR_PARAM,
                 L"设置四参数",
                 0,
                 0,
                 180,
                 112,
                 kDialog,
                 L"System",
                 9,
                 {
                     {WC_BUTTON, L"启用四参数", IDC_SF_ENABLE, 4, 3, 70, 12, BS_AUTOCHECKBOX},
                     Button(L"确定", IDOK, 96, 1, 40, BS_DEFPUSHBUTTON),
                     Button(L"取消", IDCANCEL, 138, 1, 40),
                     {WC_BUTTON, L"四参数", IDC_LABEL, 2, 16, 176, 52, BS_GROUPBOX},
                     Label(L"ΔX(米):", 6, 28, 32),
                     Edit(IDC_SF_DX, 38, 26, 50),
                     Label(L"ΔY(米):", 92, 28, 32),
                     Edit(IDC_SF_DY, 124, 26, 50),
                     Label(L"旋转角:", 6, 42, 32),
                     Edit(IDC_SF_ROTATION, 38, 40, 50),
                     Label(L"比  例:", 92, 42, 32),
                     Edit(IDC_SF_SCALE, 124, 40, 50),
                     Label(L"提示:旋转角输入格式dd.mmssssss", 6, 55, 168),
                     {WC_BUTTON, L"校正参数", IDC_LABEL, 2, 70, 176, 40, BS_GROUPBOX},
                     Label(L"校正参数x:", 6, 82, 42),
                     Edit(IDC_SF_CORRECTION_X, 48, 80, 40),
                     Label(L"校正参数y:", 92, 82, 42),
                     Edit(IDC_SF_CORRECTION_Y, 134, 80, 40),
                     Label(L"校正参数h:", 6, 96, 42),
                     Edit(IDC_SF_CORRECTION_H, 48, 94, 40),
                 }});
    return d;
}

} // namespace

void RegisterKorvelParamCalcDialogs() {
    // Static, so the templates are built on the first call and stay alive until the program ends,
    // whether or not the registry keeps references to them.
    static const std::vector<DialogTemplate> dialogs = BuildDialogs();
    platform::DialogResources::Register(dialogs);
}
