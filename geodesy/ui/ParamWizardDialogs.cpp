// Templates of the new job's parameter wizard and its five pages, in dialog units: one layout for the
// 240 x 320 portrait screen, one for the 320 x 240 landscape screen (pages of two columns).
#include "geodesy/ui/CParamWizardDlg.h"
#include "platform/ui/DialogTemplate.h"

#include <algorithm>
#include <initializer_list>

namespace {

namespace param_wizard_dialogs {

using platform::kEditStyle;

// Common styles for the wizard frame. It is a popup with a caption, while the pages below are
// WS_CHILD windows that sit inside it.
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION;
constexpr DWORD kPage = WS_CHILD;
constexpr DWORD kCheck = BS_AUTOCHECKBOX;
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;

using W = CParamWizardDlg;
using P = CProjectionParamDlg;
using F = CSetFourParamDlg;
using S = CSetSevenParamDlg;
using H = CHeightFitParamDlg;

// Edits are 12 units high, so a pitch of 13 leaves one unit between rows. The first row starts at
// 12 to clear the group box's caption.
constexpr int kRowPitch = 13;
constexpr int kFirstRow = 12;

// Where the controls of a screen's layout go, dialog units.
struct Layout {
    // The first ten numbers are in dialog units and go into the templates. The last four are
    // screen pixels, passed to SetPagePlace instead, so a change to the page size has to be made
    // in both.
    int pageWidth, pageHeight;
    int rowsPerColumn; // rows (the check box counts) before the next column starts
    int labelWidth, editLeft, editWidth;
    int dialogWidth, dialogHeight, buttonTop;
    int pageLeft, pageTop, pageRight, pageBottom; // pixels
};

// Portrait: one column on a page of 220 x 235 pixels. Landscape: two columns on 310 x 174 pixels.
constexpr Layout kPortrait{125, 134, 10, 50, 56, 64, 135, 168, 150, 5, 5, 225, 240};
// In the second column an edit ends at 92 + 45 - 4 + 40 = 173, inside the page width of 177. A
// wider edit or label has to keep within that.
constexpr Layout kLandscape{177, 99, 6, 44, 45, 40, 182, 120, 103, 5, 2, 315, 176};

// One line of a page: the text on the left and the control id of the edit beside it.
struct Row {
    const wchar_t *label;
    UINT id;
};

// Where the item'th row of a page goes.
CPoint RowPlace(const Layout &l, int item) {
    // Items fill a column from top to bottom before the next begins. In landscape, item 7 gives
    // column 1 and row 1, so x = 4 + 88 = 92 and y = 12 + 13 = 25. Portrait holds ten items in a
    // column, and the longest page has nine, so the column stays 0 there.
    const int column = item / l.rowsPerColumn, row = item % l.rowsPerColumn;
    return CPoint(4 + column * (l.pageWidth / 2), kFirstRow + row * kRowPitch);
}

// A page: its group box, an optional check box on top, then one labelled edit per row.
platform::DialogTemplate Page(const Layout &l, UINT id, const wchar_t *group, const wchar_t *check,
                              UINT checkId, std::initializer_list<Row> rows) {
    platform::DialogTemplate t{id, L"", 0, 0, l.pageWidth, l.pageHeight, kPage, L"System", 9, {}};
    // The group box goes in first, at index 0. The ellipsoid page relies on this when it inserts
    // its own controls right after it.
    t.controls.push_back({WC_BUTTON, group, IDC_LABEL, 0, 0, l.pageWidth, l.pageHeight, BS_GROUPBOX});
    int item = 0;
    // The check box takes item 0 and pushes the edits down one row. Without a check text, checkId
    // is not used and the first edit takes item 0.
    if (check) {
        const CPoint at = RowPlace(l, item++);
        // The width is capped at 100: portrait would give 50 + 64 = 114 and gets 100, landscape
        // gets 44 + 40 = 84, which ends before the second column at 92.
        t.controls.push_back(
            {WC_BUTTON, check, checkId, at.x, at.y, std::min(100, l.labelWidth + l.editWidth), 12, kCheck});
    }
    for (const Row &row : rows) {
        const CPoint at = RowPlace(l, item++);
        // The label sits two units lower than its edit so that the two texts line up.
        t.controls.push_back({WC_STATIC, row.label, IDC_LABEL, at.x, at.y + 2, l.labelWidth, 10, SS_LEFT});
        // editLeft is measured from the page's left edge, but at.x already contains the margin of
        // 4, so that is taken off again: in portrait 4 + 56 - 4 = 56.
        t.controls.push_back(
            {WC_EDIT, L"", row.id, at.x + l.editLeft - 4, at.y, l.editWidth, 12, kEditStyle});
    }
    return t;
}

std::vector<platform::DialogTemplate> ParamWizardDialogs(const Layout &l) {
    std::vector<platform::DialogTemplate> dialogs;
    // The frame holds just the four buttons; the pages are templates of their own. The buttons end
    // at 103 + 31 = 134, which fits the portrait width of 135, and keep the same x positions in
    // landscape.
    dialogs.push_back({W::IDD,
                       L"参数设置向导",
                       0,
                       0,
                       l.dialogWidth,
                       l.dialogHeight,
                       kDialog,
                       L"System",
                       9,
                       {
                           {WC_BUTTON, L"上一步", W::IDC_PREVIOUS, 1, l.buttonTop, 32, 14, BS_PUSHBUTTON},
                           {WC_BUTTON, L"下一步", W::IDC_NEXT, 35, l.buttonTop, 32, 14, BS_PUSHBUTTON},
                           {WC_BUTTON, L"确定", IDOK, 69, l.buttonTop, 32, 14, BS_DEFPUSHBUTTON},
                           {WC_BUTTON, L"取消", IDCANCEL, 103, l.buttonTop, 31, 14, BS_PUSHBUTTON},
                       }});
    // Page() can only make edits, so this page is built with its two edit rows and the ellipsoid
    // list is added on top afterwards.
    platform::DialogTemplate ellipsoid =
        Page(l, CWizEllipsoidPage::IDD, L"椭球设置", nullptr, 0,
             {{L"椭球系长轴:", P::IDC_SEMI_MAJOR}, {L"椭球系扁率:", P::IDC_FLATTENING}});
    // The new label and combo box go behind the group box, at indexes 1 and 2, in the place of row
    // 0 (y 12, the label at 14). The combo's height of 60 includes its opened list.
    ellipsoid.controls.insert(ellipsoid.controls.begin() + 1,
                              {{WC_STATIC, L"椭球系名称:", IDC_LABEL, 4, 14, l.labelWidth, 10, SS_LEFT},
                               {WC_COMBOBOX, L"", P::IDC_ELLIPSOID, l.editLeft, 12, l.editWidth, 60, kList}});
    // The four controls from index 3 on are the two edit rows with their labels. They move down
    // one pitch, the edits from 12 and 25 to 25 and 38, to make room for the list.
    for (std::size_t i = 3; i < ellipsoid.controls.size(); ++i)
        ellipsoid.controls[i].y += kRowPitch;
    dialogs.push_back(ellipsoid);
    // Six rows fill a landscape column exactly; a seventh would start the second one.
    dialogs.push_back(Page(l, CWizProjectionPage::IDD, L"投影参数设置", nullptr, 0,
                           {{L"中央子午线:", P::IDC_MERIDIAN},
                            {L"X坐标加常数:", P::IDC_TX},
                            {L"Y坐标加常数:", P::IDC_TY},
                            {L"投影高:", P::IDC_HEIGHT},
                            {L"投影比例尺:", P::IDC_SCALE},
                            {L"基准纬度:", P::IDC_ORIGIN_LATITUDE}}));
    dialogs.push_back(Page(l, W::IDD_FOUR_PAGE, L"四参数设置", L"启用四参数", F::IDC_ENABLE,
                           {{L"旋转角:", F::IDC_ROTATION},
                            {L"比  例:", F::IDC_SCALE},
                            {L"ΔX(米):", F::IDC_DX},
                            {L"ΔY(米):", F::IDC_DY}}));
    // Eight items with the check box: in landscape the last two, ΔY and ΔZ, go into the second
    // column.
    dialogs.push_back(Page(l, W::IDD_SEVEN_PAGE, L"七参数设置", L"使用", CSetSevenParamDlg::IDC_PAGE_ENABLE,
                           {{L"Δα(″):", S::IDC_WX},
                            {L"Δβ(″):", S::IDC_WY},
                            {L"Δγ(″):", S::IDC_WZ},
                            {L"ΔK(ppm):", S::IDC_DK},
                            {L"ΔX(米):", S::IDC_DX},
                            {L"ΔY(米):", S::IDC_DY},
                            {L"ΔZ(米):", S::IDC_DZ}}));
    // Nine items with the check box: in landscape A5, X0 and Y0 go into the second column. In
    // portrait the last row ends at 12 + 8 * 13 + 12 = 128 of 134 units.
    dialogs.push_back(Page(l, W::IDD_HEIGHT_PAGE, L"高程拟合参数设置", L"启用高程拟合参数", H::IDC_ENABLE,
                           {{L"A0:", H::IDC_A0},
                            {L"A1:", H::IDC_A1},
                            {L"A2:", H::IDC_A2},
                            {L"A3:", H::IDC_A3},
                            {L"A4:", H::IDC_A4},
                            {L"A5:", H::IDC_A5},
                            {L"X0:", H::IDC_X0},
                            {L"Y0:", H::IDC_Y0}}));
    return dialogs;
}

} // namespace param_wizard_dialogs

} // namespace

// Has to run before the wizard is opened. Any screen value other than Landscape gets the portrait
// layout.
void RegisterParamWizardDialogs(ParamWizardScreen screen) {
    const param_wizard_dialogs::Layout &l = screen == ParamWizardScreen::Landscape
                                                ? param_wizard_dialogs::kLandscape
                                                : param_wizard_dialogs::kPortrait;
    platform::DialogResources::Register(param_wizard_dialogs::ParamWizardDialogs(l));
    // The page place has to come from the same layout as the templates, or the pages would not fit
    // the frame.
    CParamWizardDlg::SetPagePlace(CRect(l.pageLeft, l.pageTop, l.pageRight, l.pageBottom));
}
