// CPointViewDlg: "坐标查看" (IDD 15163). Every point recorded in the job's point file, newest first, with
// a picture of its solution (fixed, float, single); the surveyor corrects one through the edit dialog or
// deletes one. The list is a view over the records read from the file (its rows are drawn on demand), so
// a file of thousands of points opens and scrolls at once. Each change reads the file again and rewrites
// only the line of the point it changes: the other lines, those after an empty line and an unterminated
// last line stay byte for byte, and the file is replaced whole through the atomic save.
#pragma once

#include "korvel/job/CSurveyRecord.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"

#include <vector>

class CPointViewDlg : public CDialog {
public:
    // pointFile: the job's point file (data folder and name).
    explicit CPointViewDlg(const CString &pointFile, CWnd *parent = nullptr);

    // The records shown, newest first, and the text of a cell as the list shows it.
    const std::vector<CSurveyRecord> &Records() const { return m_records; }
    CString CellText(int row, int column) const;
    CListCtrl &List() { return m_list; }

    CString m_strName, m_strX, m_strY, m_strH;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnEdit();
    void OnDelete();
    void OnClickList(NMHDR *hdr, LRESULT *result);
    void OnGetDispInfo(NMHDR *hdr, LRESULT *result);
    DECLARE_MESSAGE_MAP()

private:
    // Reads the point file into the records (false, with the message, when it cannot be read).
    bool ReadRecords();
    // The rows for the records; the first selected and its texts shown.
    void FillList(int selected);
    void ShowRow(int row);
    // The point file with the line of row replaced by the record (removed when there is none); false, with
    // the message, when the file cannot be read or written or no longer holds the point as it was read.
    bool RewriteLine(int row, const CSurveyRecord *replacement);
    int FirstSelected() const;

    CString m_strPath;
    std::vector<CSurveyRecord> m_records; // index 0: the file's last line
    std::vector<CString> m_lines;         // the lines as read, in the records' order
    CListCtrl m_list;
    CImageList m_images;
};

void RegisterPointViewDialog();
