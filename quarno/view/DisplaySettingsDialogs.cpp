/*
 * Builds the templates of three dialogs in code, hands them to the platform's dialog resources and
 * runs the dialogs: layer visibility and colours, the point display mode, and five texts about the
 * drawing. In the layer dialog the check boxes travel through DoDataExchange, while the colours go
 * out through ShowColours and come back in OnOK. OnDefaults also writes the shared tables
 * g_layerVisible and g_layerColors directly, without waiting for OK. The point dialog keeps its
 * mode current on each radio click, and the information dialog only fills its fields.
 */
#include "quarno/view/DisplaySettingsDialogs.h"

#include "mapmodel/MapDisplayState.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "quarno/view/MapEditDialogs.h"

#include <vector>

namespace {

using platform::ControlTemplate;
using platform::DialogTemplate;

// The position in this array is the layer number: the same index picks the check box, the picker,
// and the entries of m_visible and m_colours.
const wchar_t *const kLayerChecks[kMapLayerCount] = {L"基本层",   L"文字层",   L"等值线层", L"控制点层",
                                                     L"居民地层", L"独立物层", L"交通层",   L"管线层",
                                                     L"水系层",   L"境界层",   L"地貌层",   L"植被层"};
const wchar_t *const kPointModes[5] = {L"不展点", L"展点位", L"展点号", L"展高程", L"展点名"};

std::vector<DialogTemplate> BuildDialogs() {
    std::vector<DialogTemplate> d;
    std::vector<ControlTemplate> layer;
    for (int i = 0; i < kMapLayerCount; ++i) {
        // Two columns of a check and its colour picker, each picker as wide as it makes itself (room for
        // its colour beside its arrow), both whole inside the dialog.
        const int x = (i % 2) * 68 + 2;
        // Layer 11 lands at x 70, y 84; its picker ends at x 136, just inside the width of 137,
        // and above the buttons at y 104.
        const int y = (i / 2) * 16 + 4;
        layer.push_back(
            {WC_BUTTON, kLayerChecks[i], UINT(CLayerDlg::kCheckIds[i]), x, y + 1, 40, 10, BS_AUTOCHECKBOX});
        layer.push_back({WC_BUTTON, L"", UINT(CLayerDlg::kPickerIds[i]), x + 41, y, 25, 12, BS_PUSHBUTTON});
    }
    layer.push_back({WC_BUTTON, L"默认", UINT(CLayerDlg::IDC_DEFAULTS), 4, 104, 38, 14, BS_PUSHBUTTON});
    layer.push_back({WC_BUTTON, L"确定", IDOK, 50, 104, 38, 14, BS_DEFPUSHBUTTON});
    layer.push_back({WC_BUTTON, L"取消", IDCANCEL, 96, 104, 38, 14, BS_PUSHBUTTON});
    d.push_back({CLayerDlg::IDD, L"图层控制", 0, 0, 137, 124, WS_POPUP | WS_CAPTION, L"System", 9, layer});

    std::vector<ControlTemplate> points;
    // Only the first radio button carries WS_GROUP, so all five form one group and checking one
    // clears the others.
    for (int i = 0; i < 5; ++i)
        points.push_back({WC_BUTTON, kPointModes[i], UINT(CPointDisplayDlg::kRadioIds[i]), 8, 6 + 14 * i, 60,
                          10, DWORD(BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0))});
    points.push_back({WC_BUTTON, L"确定", IDOK, 76, 8, 40, 14, BS_DEFPUSHBUTTON});
    points.push_back({WC_BUTTON, L"取消", IDCANCEL, 76, 28, 40, 14, BS_PUSHBUTTON});
    d.push_back(
        {CPointDisplayDlg::IDD, L"展点选择", 0, 0, 120, 80, WS_POPUP | WS_CAPTION, L"System", 9, points});

    std::vector<ControlTemplate> info;
    // The map file's field has room for a job path over four lines.
    const int heights[5] = {20, 12, 28, 36, 42};
    // y runs down the dialog: the fields start at 4, 26, 40, 70 and 108, and y ends at 152. The
    // button then sits at 154 and the dialog is 172 high, so a changed height moves everything
    // below it.
    int y = 4;
    for (int i = 0; i < 5; ++i) {
        info.push_back({WC_STATIC, L"", UINT(CGraphInfoDlg::kFieldIds[i]), 4, y, 129, heights[i], SS_LEFT});
        y += heights[i] + 2;
    }
    info.push_back({WC_BUTTON, L"确定", IDOK, 48, y + 2, 40, 14, BS_DEFPUSHBUTTON});
    d.push_back(
        {CGraphInfoDlg::IDD, L"图形信息", 0, 0, 137, y + 20, WS_POPUP | WS_CAPTION, L"System", 9, info});
    return d;
}

} // namespace

void RegisterDisplaySettingsDialogs() {
    // Static, so the templates are built on the first call and live until the program ends.
    static const std::vector<DialogTemplate> dialogs = BuildDialogs();
    platform::DialogResources::Register(dialogs);
}

// ---- Layers ----------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLayerDlg, CDialog)
ON_BN_CLICKED(CLayerDlg::IDC_DEFAULTS, OnDefaults)
END_MESSAGE_MAP()

void CLayerDlg::DoDataExchange(CDataExchange *dx) {
    for (int i = 0; i < kMapLayerCount; ++i) {
        DDX_Control(dx, kPickerIds[i], m_pickers[i]);
        DDX_Check(dx, kCheckIds[i], m_visible[i]);
    }
}

BOOL CLayerDlg::OnInitDialog() {
    // The base call comes first because its data exchange binds m_pickers to their windows, which
    // ShowColours then uses.
    CDialog::OnInitDialog();
    ShowColours();
    return TRUE;
}

void CLayerDlg::ShowColours() {
    for (int i = 0; i < kMapLayerCount; ++i) {
        // A picker holds a text and a background colour, and its selection mode tells which one
        // the user edits. OnOK reads back by the same test, so the two must stay in step.
        if (m_pickers[i].m_nSelectionMode == CColourPicker::SelectText)
            m_pickers[i].SetTextColour(m_colours[i]);
        else
            m_pickers[i].SetBkColour(m_colours[i]);
    }
}

void CLayerDlg::OnDefaults() {
    const CGraphSettings defaults;
    for (int i = 0; i < kMapLayerCount; ++i) {
        m_visible[i] = 1;
        m_colours[i] = COLORREF(defaults.nLayerColor[i]);
        g_layerVisible[i] = 1;
        g_layerColors[i] = m_colours[i];
    }
    // Pushes m_visible into the check boxes. The colours are not part of the exchange, so
    // ShowColours has to follow.
    UpdateData(FALSE);
    ShowColours();
}

void CLayerDlg::OnOK() {
    // Colours are fetched before the base call closes the dialog, while the picker windows still
    // exist.
    for (int i = 0; i < kMapLayerCount; ++i)
        m_colours[i] = m_pickers[i].m_nSelectionMode == CColourPicker::SelectText
                           ? m_pickers[i].GetTextColour()
                           : m_pickers[i].GetBkColour();
    CDialog::OnOK();
}

// ---- Point display ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPointDisplayDlg, CDialog)
ON_COMMAND_RANGE(1400, 1419, OnRadio)
ON_COMMAND_RANGE(1063, 1063, OnRadio)
END_MESSAGE_MAP()

BOOL CPointDisplayDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // A mode outside 0..4 leaves every radio button unchecked, and m_nMode keeps its value unless
    // one is clicked.
    if (m_nMode >= 0 && m_nMode < 5)
        CheckDlgButton(kRadioIds[m_nMode], BST_CHECKED);
    PlaceDialogAtOrigin(*this);
    return TRUE;
}

void CPointDisplayDlg::OnRadio(UINT id) {
    // The ids need not be consecutive, so the mode is found by searching kRadioIds; an id from the
    // mapped ranges that is not in it changes nothing.
    for (int i = 0; i < 5; ++i)
        if (UINT(kRadioIds[i]) == id)
            m_nMode = i;
}

// ---- Graph information -----------------------------------------------------------------------------------

BOOL CGraphInfoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    return TRUE;
}

void CGraphInfoDlg::DoDataExchange(CDataExchange *dx) {
    for (int i = 0; i < 5; ++i)
        DDX_Text(dx, kFieldIds[i], m_texts[i]);
}
