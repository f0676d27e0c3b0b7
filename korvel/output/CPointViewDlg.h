// CPointViewDlg: "坐标查看" (IDD 15163). Every point recorded in the job's point file, newest first, with
// a picture of its solution (fixed, float, single); the surveyor corrects one through the edit dialog or
// deletes one. The list is a view over the file's bytes as read (its rows are read from their lines as they
// are drawn), so a file of hundreds of thousands of points opens and scrolls at once and the view holds
// little more than the file. Each change reads the file again and rewrites only the line of the point it
// changes: the other lines, those after an empty line and an unterminated last line stay byte for byte, and
// the file is replaced whole through the atomic save.
#pragma once

#include "korvel/job/CSurveyRecord.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"

#include <string>
#include <vector>

class CPointViewDlg : public CDialog {
public:
    // pointFile: the job's point file (data folder and name).
    explicit CPointViewDlg(const CString &pointFile, CWnd *parent = nullptr);

    // The number of points listed, and the text of a cell as the list shows it (row 0: the newest).
    int RowCount() const { return int(m_starts.size()); }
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
    // Reads the point file (false, with the message, when it cannot be read).
    bool ReadRecords();
    // Takes the bytes as the file's: the lines listed are those SplitJobFile gives.
    void TakeBytes(std::string bytes);
    // The text of the row's line, and the point it records (read again when another row was read last).
    CString RowLine(int row) const;
    const CSurveyRecord &RowRecord(int row) const;
    // The rows for the records; the first selected and its texts shown.
    void FillList(int selected);
    void ShowRow(int row);
    // The point file with the line of row replaced by the record (removed when there is none); false, with
    // the message, when the file cannot be read or written or no longer holds the point as it was read.
    bool RewriteLine(int row, const CSurveyRecord *replacement);
    // The record file beside the point file brought in step with a point changed or deleted there.
    void KeepRecordFileInStep(const CSurveyRecord &original, const CSurveyRecord *replacement);
    int FirstSelected() const;

    CString m_strPath;
    std::string m_bytes;               // the file as read
    std::vector<std::size_t> m_starts; // the first byte of each listed line, in the file's order
    std::size_t m_readEnd = 0;         // the first byte after the listed lines
    mutable int m_nRecordRow = -1;     // the row m_record holds
    mutable CSurveyRecord m_record;
    CListCtrl m_list;
    CImageList m_images;
};

void RegisterPointViewDialog();
