// The map display settings dialogs of the view: layer control (30726), point display (155) and the
// read-only graph information (168).
#pragma once

#include "common/CGraphSettings.h"
#include "common/ui/CColourPicker.h"
#include "platform/CString.h"
#include "platform/ui/CDialog.h"
#include "quarno/res/QuarnoResource.h"

void RegisterDisplaySettingsDialogs();

// Dialog 30726 "图层控制": the visibility and colour of the twelve layers.
class CLayerDlg : public CDialog, public LayerDlgIds {
public:
    // The check and the colour picker of each layer, by layer 0..11.
    static constexpr int kCheckIds[kMapLayerCount] = {1018, 1019, 1020, 1022, 1021, 1023,
                                                      1024, 1025, 1026, 1027, 1028, 1160};
    static constexpr int kPickerIds[kMapLayerCount] = {1005, 1006, 1007, 1009, 1008, 1010,
                                                       1011, 1012, 1013, 1014, 1015, 1017};

    explicit CLayerDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    int m_visible[kMapLayerCount] = {};
    COLORREF m_colours[kMapLayerCount] = {};
    CColourPicker &Picker(int layer) { return m_pickers[layer]; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    // "默认": every layer shown in its default colour, straight into the display tables.
    void OnDefaults();
    DECLARE_MESSAGE_MAP()

private:
    void ShowColours();
    CColourPicker m_pickers[kMapLayerCount];
};

// Dialog 155 "展点选择": how survey points are shown, 0 hidden .. 4 with their names.
class CPointDisplayDlg : public CDialog, public PointDisplayDlgIds {
public:
    explicit CPointDisplayDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    int m_nMode = 0;

protected:
    BOOL OnInitDialog() override;
    void OnRadio(UINT id);
    DECLARE_MESSAGE_MAP()
};

// Dialog 168 "图形信息": five read-only texts.
class CGraphInfoDlg : public CDialog, public GraphInfoDlgIds {
public:
    explicit CGraphInfoDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    CString m_texts[5];

protected:
    void DoDataExchange(CDataExchange *dx) override;
};
