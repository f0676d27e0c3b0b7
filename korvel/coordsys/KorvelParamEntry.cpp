/*
 * Describes Korvel's four-parameter and height-fitting entry dialogs in two matching halves: a
 * form that tells the shared dialog code which control number plays which part, and a template
 * that creates controls with those numbers. The form functions hand out references to objects
 * built once, so callers may keep them. The two halves meet only through the numbers, so a control
 * added, removed or renumbered has to be changed in both. The templates have to be registered
 * before a dialog is opened by its number.
 */
#include "korvel/coordsys/KorvelParamEntry.h"

#include "geodesy/ui/CParamEntryDlgs.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/screen/LandscapeControls.h"
#include "platform/ui/DialogTemplate.h"

// The initialiser goes by position, so the numbers have to stay in the order of the fields of
// FourParamDlgForm; two swapped numbers of the same type would still compile.
const FourParamDlgForm &KorvelFourParamForm() {
    static const FourParamDlgForm form{IDD_SET_FOUR_PARAM,
                                       IDC_SF_ENABLE,
                                       IDC_SF_DX,
                                       IDC_SF_DY,
                                       IDC_SF_ROTATION,
                                       IDC_SF_SCALE,
                                       IDC_SF_CORRECTION_X,
                                       IDC_SF_CORRECTION_Y,
                                       IDC_SF_CORRECTION_H,
                                       true,
                                       true};
    return form;
}

const HeightFitDlgForm &KorvelHeightFitForm() {
    // The inner list is in coefficient order, so the index of an entry is the number of its A
    // coefficient.
    static const HeightFitDlgForm form{
        IDD_KORVEL_HEIGHT_FIT,
        IDC_KHF_ENABLE,
        {IDC_KHF_A0, IDC_KHF_A1, IDC_KHF_A2, IDC_KHF_A3, IDC_KHF_A4, IDC_KHF_A5},
        IDC_KHF_X0,
        IDC_KHF_Y0,
        true};
    return form;
}

namespace {

namespace korvel_param_entry {

using platform::ControlTemplate;
using platform::DialogTemplate;

// In "System" 9 like Korvel's other dialogs; at most 180 x 118 units, the landscape screen.
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION;

using korvel::Edit;
using korvel::Label;

// Appends the closing pair of buttons, with OK as the default one. Both dialogs pass y = 101, so
// the buttons end at 115, within the height of 118.
void OkCancel(std::vector<ControlTemplate> &c, int y) {
    c.push_back({WC_BUTTON, L"确定", IDOK, 40, y, 44, 14, BS_DEFPUSHBUTTON});
    c.push_back({WC_BUTTON, L"取消", IDCANCEL, 96, y, 44, 14, BS_PUSHBUTTON});
}

struct Row {
    const wchar_t *label;
    UINT id;
};

std::vector<DialogTemplate> BuildDialogs() {
    std::vector<DialogTemplate> d;
    {
        // The four parameters on the left, the calibration correction on the right.
        std::vector<ControlTemplate> c;
        // Controls are created in the order they are pushed, which is also the order the tab key
        // follows; keep each label directly before its edit.
        c.push_back({WC_BUTTON, L"四参数", IDC_LABEL, 1, 0, 104, 86, BS_GROUPBOX});
        c.push_back({WC_BUTTON, L"启用四参数", IDC_SF_ENABLE, 5, 9, 70, 11, BS_AUTOCHECKBOX});
        const Row four[] = {{L"ΔX(米):", IDC_SF_DX},
                            {L"ΔY(米):", IDC_SF_DY},
                            {L"旋转角:", IDC_SF_ROTATION},
                            {L"比例:", IDC_SF_SCALE}};
        int y = 22;
        // Rows are 15 units apart, at 22, 37, 52 and 67, with the label set 2 lower to line up
        // with the text in the edit.
        for (const Row &row : four) {
            c.push_back(Label(row.label, 5, y + 2, 32));
            c.push_back(Edit(row.id, 38, y, 64));
            y += 15;
        }
        c.push_back({WC_BUTTON, L"校正参数", IDC_LABEL, 107, 0, 72, 86, BS_GROUPBOX});
        const Row corrections[] = {{L"校正参数x:", IDC_SF_CORRECTION_X},
                                   {L"校正参数y:", IDC_SF_CORRECTION_Y},
                                   {L"校正参数h:", IDC_SF_CORRECTION_H}};
        // Here y is started again for the right-hand box, where each label stands above its edit:
        // labels at 10, 35 and 60, edits at 20, 45 and 70.
        y = 10;
        for (const Row &row : corrections) {
            c.push_back(Label(row.label, 111, y, 64));
            c.push_back(Edit(row.id, 111, y + 10, 64));
            y += 25;
        }
        // This is only text on the dialog; the template itself neither checks nor converts the
        // angle.
        c.push_back(Label(L"提示:旋转角输入格式dd.mmssssss", 4, 89, 172));
        OkCancel(c, 101);
        d.push_back({IDD_SET_FOUR_PARAM, L"设置四参数", 0, 0, 180, 118, kPopup, L"System", 9, std::move(c)});
    }
    {
        // A0 .. A3 on the left, A4, A5, X0, Y0 on the right.
        std::vector<ControlTemplate> c;
        c.push_back({WC_BUTTON, L"启用高程拟合参数", IDC_KHF_ENABLE, 4, 3, 100, 11, BS_AUTOCHECKBOX});
        const Row rows[] = {{L"A0:", IDC_KHF_A0}, {L"A1:", IDC_KHF_A1}, {L"A2:", IDC_KHF_A2},
                            {L"A3:", IDC_KHF_A3}, {L"A4:", IDC_KHF_A4}, {L"A5:", IDC_KHF_A5},
                            {L"X0:", IDC_KHF_X0}, {L"Y0:", IDC_KHF_Y0}};
        // Fills two columns of four, going down first. For i = 5 (A5), x is 92 and y is 18 + 1 *
        // 19 = 37; for i = 7 (Y0), y is 18 + 3 * 19 = 75. More than eight rows would run on top of
        // the second column.
        for (int i = 0; i < int(std::size(rows)); ++i) {
            const int x = i < 4 ? 4 : 92;
            const int y = 18 + (i % 4) * 19;
            c.push_back(Label(rows[i].label, x, y + 2, 14));
            c.push_back(Edit(rows[i].id, x + 16, y, 68));
        }
        OkCancel(c, 101);
        d.push_back(
            {IDD_KORVEL_HEIGHT_FIT, L"设置高程拟合参数", 0, 0, 180, 118, kPopup, L"System", 9, std::move(c)});
    }
    return d;
}

} // namespace korvel_param_entry

} // namespace

void RegisterKorvelParamEntryDialogs() {
    // The list is built once, on the first call, and reused by later ones.
    static const std::vector<platform::DialogTemplate> dialogs = korvel_param_entry::BuildDialogs();
    platform::DialogResources::Register(dialogs);
}
