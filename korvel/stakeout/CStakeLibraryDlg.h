// CStakeLibraryDlg: "电力线库" (dialog 155), the editor of a power line's stake file ".cnb": the stakes with
// their mileages, added, edited, inserted, deleted and cleared, imported from another stake file or from
// the segments of a line file (".lnb", ".rnb"), and saved. On OK it writes the file when anything changed;
// the caller then takes the stakes and the file name. CStakeEditDlg is its stake dialog (156): "增加",
// "编辑" or "插入", with a pick from the coordinate library. The list holds no texts of its own (owner data):
// it asks for the rows it shows.
#pragma once

#include "common/ui/CFlatButton.h"
#include "korvel/geometry/TowerGeometry.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "korvel/stakeout/ShownNumber.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"
#include "points/RowTexts.h"

#include <vector>

namespace stakefiles {
struct StakeRow;
}

class CStakeEditDlg : public CDialog, public StakeEditDlgIds {
public:
    explicit CStakeEditDlg(CWnd *parent = nullptr);

    void SetEditMode() { m_nMode = kEdit; }
    void SetInsertMode() { m_nMode = kInsert; }
    // The stake's texts, its numbers shown with "%.3f" (left as shown, each reads back as it was).
    void SetStake(const CStakePoint &stake);
    // The texts as a stake: x, y, h and mileage as numbers.
    CStakePoint Stake() const;
    // The row texts as typed: name, x, y, h, code, mileage.
    std::vector<CString> Texts() const;

    CString m_strName, m_strX, m_strY, m_strH, m_strCode;
    CString m_strMileage = L"0.0";

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnPick();
    DECLARE_MESSAGE_MAP()

private:
    enum Mode { kAdd, kEdit, kInsert };
    Mode m_nMode = kAdd;
    CFlatButton m_pick;
    CShownNumber m_shownX, m_shownY, m_shownH, m_shownMileage;
};

class CStakeLibraryDlg : public CDialog, public StakeLibraryDlgIds {
public:
    explicit CStakeLibraryDlg(CWnd *parent = nullptr);

    void SetFileName(const CString &path) { m_strFileName = path; }
    const CString &GetFileName() const { return m_strFileName; }
    // Appends the stakes of a stake file; lines not read are reported.
    void ReadStakeFile(const CString &path);
    // Writes the stakes to the file name; a failure is reported and gives FALSE.
    BOOL WriteStakeFile();
    // Appends the stakes of a line file's segments, each joint once.
    void ImportLineFile(const CString &path);

    BOOL m_bModified = 0;
    std::vector<CStakePoint> m_stakes;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnImport();
    void OnAdd();
    void OnEdit();
    void OnInsert();
    void OnDelete();
    void OnClear();
    void OnSave();
    void OnGetDispInfo(NMHDR *hdr, LRESULT *result);
    DECLARE_MESSAGE_MAP()

private:
    CString CellText(int row, int column) const;
    void ClearRows();
    int FirstSelected() const;
    void InsertRow(int at, const CStakePoint &stake, const std::vector<CString> &texts);
    // Appends the rows read from a file; answers how many of their names and codes it turned.
    int AppendRows(std::vector<stakefiles::StakeRow> rows);
    void ShowFileName();

    CListCtrl m_list;
    // Each stake's texts as read or typed (name, x, y, h, code, mileage), beside m_stakes.
    std::vector<pointlib::RowTexts> m_texts;
    CString m_strFileName;
};

void RegisterStakeLibraryDialogs();
