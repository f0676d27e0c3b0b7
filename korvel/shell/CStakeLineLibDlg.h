// CStakeLineLibDlg: "放样线坐标库" (dialog 15145), the stake-out line library: the lines of a line file
// ".lnb" (start point, end point, start mileage) listed by name, start mileage and length, with add,
// edit, insert, delete, clear, open (overwrite or append) and save. On OK it hands back all lines, whether
// a row was selected and its index, and the file path; it writes the file when the list was changed.
// CStakeLineEditDlg is its "增加线" (dialog 15146) and "编辑线" (15147): the eleven texts of one line, with
// a pick from the coordinate library beside each end's name.
#pragma once

#include "korvel/geometry/StakeGuidance.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"

#include <vector>

class CStakeLineEditDlg : public CDialog, public StakeLineEditDlgIds {
public:
    // add: "增加线" with the codes "00000000" and the mileage "0.0"; else "编辑线", empty until filled.
    explicit CStakeLineEditDlg(bool add, CWnd *parent = nullptr);

    // The texts as a line (checked numbers) and filled from one ("%.3f" of the numbers).
    CStakeLine Line() const;
    void SetLine(const CStakeLine &line);

    CString m_strStartName, m_strStartX, m_strStartY, m_strStartH, m_strStartCode;
    CString m_strEndName, m_strEndX, m_strEndY, m_strEndH, m_strEndCode;
    CString m_strMileage;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnPickStart();
    void OnPickEnd();
    DECLARE_MESSAGE_MAP()
};

class CStakeLineLibDlg : public CDialog, public StakeLineLibDlgIds {
public:
    explicit CStakeLineLibDlg(CWnd *parent = nullptr);

    void SetFilePath(const CString &path) { m_strFilePath = path; }
    const CString &GetFilePath() const { return m_strFilePath; }
    // The horizontal length of a line.
    static double LineLength(double x1, double y1, double h1, double x2, double y2, double h2);
    // Reads a line file's lines after those there (unread lines are reported); false when it cannot be read.
    bool ReadLineFile(const CString &path);
    // Writes the lines to the file path; a failure is reported.
    bool WriteLineFile();

    std::vector<CStakeLine> m_lines;
    int m_nSelectedIndex = -1; // in: the row to select; out: the selected row
    int m_bSelected = 0;
    int m_bChanged = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnAdd();
    void OnEdit();
    void OnInsert();
    void OnDelete();
    void OnClear();
    void OnOpen();
    void OnSave();
    DECLARE_MESSAGE_MAP()

private:
    int FirstSelected() const;
    // A row's texts: the mileage as typed (or "%.4f" when read) and the length "%.3f" after add, "%.4f" else.
    void SetRowTexts(int row, const CString &mileage, const wchar_t *lengthFormat);
    void InsertLine(int at, const CStakeLine &line, const CString &mileage, const wchar_t *lengthFormat);
    void ShowPath();

    CListCtrl m_list;
    CString m_strFilePath;
};

void RegisterStakeLineLibDialogs();
