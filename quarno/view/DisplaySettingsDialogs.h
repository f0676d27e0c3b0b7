// The map display settings dialogs of the view: layer control (30726), point display (155) and the
// read-only graph information (168).
#pragma once

#include "common/CGraphSettings.h"
#include "common/ui/CColourPicker.h"
#include "platform/CString.h"
#include "platform/ui/CDialog.h"
#include "quarno/res/QuarnoResource.h"

#include <iterator>

void RegisterDisplaySettingsDialogs();

// Dialog 30726 "图层控制": the visibility and colour of the twelve layers.
class CLayerDlg : public CDialog, public LayerDlgIds {
public:
    static_assert(std::size(kCheckIds) == kMapLayerCount && std::size(kPickerIds) == kMapLayerCount);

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
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};
