// The property dialogs of the map entities: point (121), control point (127), polyline (129), circle and
// arc (123). Each edits a copy of the entity's values (IMapEditHost.h) and offers the layers and feature
// codes its kind of entity may take: a layer list of its own and a "type" combo of the code names of the
// chosen layer.
#pragma once

#include "mapmodel/FeatureCodes.h"
#include "mapmodel/IMapEditHost.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListBox.h"
#include "quarno/res/QuarnoResource.h"

#include <functional>
#include <vector>

// Registers the templates of this file (once, at program start).
void RegisterEntityPropDialogs();

// A dialog's layer combo and type combo: which layers its list offers, which codes of a layer it lists,
// and the code the surveyor chose.
class CodeChoice {
public:
    // layers: the layer of each list entry; codes: the table; accept: which records of a layer's codes are
    // offered on opening (all of the layer after a layer change).
    CodeChoice(std::vector<SHORT> layers, const FeatureCodeTable &codes,
               std::function<bool(const FeatureCodeRecord &)> acceptOnOpening);
    // Fills both combos for the layer and selects the name of the first record whose code is code.
    void Open(CComboBox &layerCombo, CComboBox &typeCombo, SHORT layer, double code);
    // The layer entry chosen: the type combo lists that layer's codes and the first is taken. False when
    // the entry names no layer.
    bool OnLayerChange(CComboBox &layerCombo, CComboBox &typeCombo, SHORT &layer, double &code);
    // The type chosen: the code of the first record with that name.
    bool OnTypeChange(CComboBox &typeCombo, double &code, const FeatureCodeRecord **record = nullptr);

private:
    void FillTypes(CComboBox &typeCombo, SHORT layer, bool opening);
    std::vector<SHORT> m_layers;
    const FeatureCodeTable &m_codes;
    std::function<bool(const FeatureCodeRecord &)> m_acceptOnOpening;
};

// Dialog 121: point properties.
class CPointPropDlg : public CDialog, public PointPropDlgIds {
public:
    explicit CPointPropDlg(CWnd *parent = nullptr);
    DianProperties m_values;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnLayerChange();
    void OnTypeChange();
    DECLARE_MESSAGE_MAP()

private:
    CodeChoice m_choice;
    CComboBox m_layerCombo, m_typeCombo;
};

// Dialog 127: control point properties.
class CCtrlPointPropDlg : public CDialog, public CtrlPointPropDlgIds {
public:
    explicit CCtrlPointPropDlg(CWnd *parent = nullptr);
    KzdProperties m_values;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnTypeChange();
    DECLARE_MESSAGE_MAP()

private:
    CodeChoice m_choice;
    CComboBox m_layerCombo, m_typeCombo;
};

// Dialog 129: polyline properties, with the vertex list.
class CPlinePropDlg : public CDialog, public PlinePropDlgIds {
public:
    explicit CPlinePropDlg(CWnd *parent = nullptr);
    PlineProperties m_values;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnLayerChange();
    void OnTypeChange();
    void OnFitClicked();
    void OnPointDoubleClick();
    DECLARE_MESSAGE_MAP()

private:
    void ShowFit();
    void ApplyKind(SHORT kind);
    CodeChoice m_choice;
    CComboBox m_layerCombo, m_typeCombo;
    CListBox m_points;
    int m_bReverse = 0;
    int m_bClosed = 0;
};

// Dialog 123: circle and arc properties, with the three defining points.
class CArcPropDlg : public CDialog, public ArcPropDlgIds {
public:
    explicit CArcPropDlg(CWnd *parent = nullptr);
    ArcProperties m_values;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnLayerChange();
    void OnTypeChange();
    void OnPointDoubleClick();
    DECLARE_MESSAGE_MAP()

private:
    CodeChoice m_choice;
    CComboBox m_layerCombo, m_typeCombo;
    CListBox m_points;
    int m_bReverse = 0;
};

// One line of a dialog's point list: "%d:%11.3f  %11.3f  %11.3f" of the index, north, east and height.
CString PointListLine(int index, const MapPoint3 &p);
// Opens the coordinate editor on a point with the code row hidden; true on OK with the point changed.
bool EditVertex(CWnd *parent, MapPoint3 &p);
