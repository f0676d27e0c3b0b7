// The symbol settings (dialog 189 "符号设置"): layer by layer, which codes of the code library are in the
// surveyor's point and line work tables. The dialog works on copies of g_pointCodes and g_lineCodes and
// replaces them with its copies on OK; Cancel leaves them as they were.
#pragma once

#include "mapmodel/FeatureCodes.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListBox.h"
#include "quarno/res/QuarnoResource.h"

#include <vector>

class CSymbolSetDlg : public CDialog, public SymbolSetDlgIds {
public:
    explicit CSymbolSetDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    // The work tables being edited (copies of g_pointCodes and g_lineCodes from the dialog's start).
    FeatureCodeTable m_pointWork;
    FeatureCodeTable m_lineWork;
    // 0: point codes, 1: line codes (the check box "线型符号").
    int m_bLineSymbol = 0;
    // A button moved codes.
    BOOL m_bChanged = FALSE;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnLineSymbol();
    void OnLayerChange();
    void OnAddAll();
    void OnAdd();
    void OnRemove();
    void OnRemoveAll();
    DECLARE_MESSAGE_MAP()

private:
    bool LineCodes() const { return m_bLineSymbol != 0; }
    FeatureCodeTable &Work() { return LineCodes() ? m_lineWork : m_pointWork; }
    const FeatureCodeTable &Library() const;
    int SelectedLayer() const;
    // Reads the check box, then lists the layers of the current kind keeping the selected entry.
    void FillLayerCombo();
    void FillLists();
    // The texts of the selected lines of a list box.
    static std::vector<CString> SelectedTexts(const CListBox &list);
    // After a move: layers and lists again, and the change is noted.
    void Moved();

    CComboBox m_layerCombo;
    CListBox m_libraryList;
    CListBox m_workList;
};
