// The find dialogs of the point libraries: "查找" of the coordinate management library (IDD 207,
// CLibraryFindDlg) and of the geodetic library (IDD 15204, CGeoFindDlg). A search text, the list of the
// matching point names and the chosen match's coordinates and code. OK hands the chosen row's list
// position back in m_nChosenRow (-1: none).
#pragma once

#include "platform/ui/CDialog.h"
#include "platform/ui/CListBox.h"
#include "points/PointFind.h"
#include "points/ui/PointsResource.h"

#include <vector>

class CPointFindDlg : public CDialog {
public:
    // numberFormat shows the coordinates; a search resets the chosen row only when resetOnSearch is set.
    CPointFindDlg(UINT templateId, std::vector<CFindRow> rows, const wchar_t *numberFormat,
                  bool resetOnSearch, CWnd *parent);

    CString m_strSearch;
    int m_nChosenRow = -1;
    const std::vector<CFindRow> &Matches() const { return m_matches; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnSelectName();
    void OnSearch();
    DECLARE_MESSAGE_MAP()

private:
    PointFindIndex m_index;
    std::vector<CFindRow> m_matches;
    const wchar_t *m_numberFormat;
    bool m_bResetOnSearch;
    CListBox m_names;

    void FillNames();
    void ShowMatch(int match);
};

class CListCtrl;

// The search rows of a library list whose columns from firstColumn on are name, two coordinates, height
// and code.
std::vector<CFindRow> FindRowsOfList(const CListCtrl &list, int firstColumn = 0);
// Makes row the one selected and focused row of the list, scrolled into view.
void SelectFoundRow(CListCtrl &list, int row);

class CLibraryFindDlg : public CPointFindDlg {
public:
    CLibraryFindDlg(std::vector<CFindRow> rows, CWnd *parent = nullptr)
        : CPointFindDlg(IDD_LIBRARY_FIND, std::move(rows), L"%.4f", true, parent) {}
};

class CGeoFindDlg : public CPointFindDlg {
public:
    CGeoFindDlg(std::vector<CFindRow> rows, CWnd *parent = nullptr)
        : CPointFindDlg(IDD_GEO_FIND, std::move(rows), L"%.10f", false, parent) {}
};
