// CStakeLineLibDlg: "放样线坐标库" (dialog 15145), the stake-out line library: the lines of a line file
// ".lnb" (start point, end point, start mileage) listed by name, start mileage and length, with add,
// edit, insert, delete, clear, open (overwrite or append) and save. On OK it hands back all lines, whether
// a row was selected and its index, and the file path; it writes the file when the list was changed.
// CStakeLineEditDlg is its "增加线" (dialog 15146) and "编辑线" (15147): the eleven texts of one line, with
// a pick from the coordinate library beside each end's name.
//
// The same library serves the power-line survey as "电力线勘测库" (dialog 150) on survey line files ".rnb":
// its add, edit and insert dialog CSurveyLineEditDlg (152) offers the last line's end and running mileage
// when adding, and the deflection point "微导" for the new end; a write shows "保存成功".
#pragma once

#include "korvel/geometry/StakeGuidance.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "korvel/res/KorvelSurveyResource.h"
#include "korvel/stakeout/ShownNumber.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"

#include <memory>
#include <vector>

struct LibraryPickTexts;
namespace platform {
struct DialogTemplate;
}

// The eleven texts of a line's edit dialog.
class CLineEditTexts {
public:
    // The texts as a line and filled from one ("%.3f" of the numbers).
    CStakeLine Line() const;
    void SetLine(const CStakeLine &line);
    void SetStart(const LibraryPickTexts &pick);
    void SetEnd(const LibraryPickTexts &pick);
    // The pick buttons: the dialog's fields read, the start's (or end's) five texts from the coordinate
    // library's chosen point, the fields shown.
    void PickStart(CDialog &dialog);
    void PickEnd(CDialog &dialog);

    CString m_strStartName, m_strStartX, m_strStartY, m_strStartH, m_strStartCode;
    CString m_strEndName, m_strEndX, m_strEndY, m_strEndH, m_strEndCode;
    CString m_strMileage;

protected:
    enum NumberField { StartX, StartY, StartH, EndX, EndY, EndH, Mileage, NumberFields };
    // Shows a number of the line or of the offered start ("%.3f"); a field left as it is shown gives back
    // that number, not its rounded text.
    void ShowNumber(NumberField field, double value);
    // The numbers that do not read as numbers are not taken as 0: the surveyor is asked for them (the
    // focus on the first); true when all read. ids: start x, y, h, end x, y, h, mileage.
    bool CheckNumbers(CDialog &dialog, const int (&ids)[7]) const;
    // The two names by the storage dialogs' rule (no '[', ',', '"' or blank); true when both will do.
    bool CheckNames(CDialog &dialog, int startId, int endId) const;
    // Whether the line's record fits the line file's line; else the longest name or code is refused.
    // ids: start name, start code, end name, end code.
    bool CheckLength(CDialog &dialog, const int (&ids)[4]) const;
    void Exchange(CDataExchange *dx, const int (&ids)[11]);

private:
    CString &Text(NumberField field);
    const CString &Text(NumberField field) const;
    double Number(NumberField field) const { return m_shown[field].Read(Text(field)); }

    CShownNumber m_shown[NumberFields];
};

class CStakeLineEditDlg : public CDialog, public CLineEditTexts, public StakeLineEditDlgIds {
public:
    // add: "增加线" with the codes "00000000" and the mileage "0.0"; else "编辑线", empty until filled.
    explicit CStakeLineEditDlg(bool add, CWnd *parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnPickStart();
    void OnPickEnd();
    DECLARE_MESSAGE_MAP()
};

class CSurveyLineEditDlg : public CDialog, public CLineEditTexts, public SurveyLineEditDlgIds {
public:
    explicit CSurveyLineEditDlg(CWnd *parent = nullptr);

    // The start point and mileage offered when the dialog opens.
    void SetStartPoint(const CCoordPoint &point, double mileage);
    // "编辑" and "插入" (no "微导" in either); else "增加".
    void SetEditMode() { m_bEdit = true; }
    void SetInsertMode() { m_bInsert = true; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnPickStart();
    void OnPickEnd();
    void OnDeflect();
    DECLARE_MESSAGE_MAP()

private:
    bool m_bPreset = false;
    CCoordPoint m_preset;
    double m_dPresetMileage = 0.0;
    bool m_bEdit = false, m_bInsert = false;
};

enum class LineLibraryKind { Stakeout, Survey };

// The two columns of a line's fields in an edit dialog's template: for the start and the end five captions
// with their edits (name, x, y, h, code) rowHeight apart, and a pick button "库" beside the name.
struct LineFieldColumns {
    const wchar_t *captions[2][5];
    int ids[2][5];
    int pickIds[2];
    int rowHeight;
};
void AddLineFieldColumns(platform::DialogTemplate &dialog, const LineFieldColumns &columns);
// The columns of the survey's line dialogs (ids of SurveyLineEditDlgIds or a struct deriving from it).
template <typename Ids> LineFieldColumns SurveyLineColumns(int rowHeight) {
    return {{{L"起点名:", L"X坐标:", L"Y坐标:", L"高   程:", L"编   码:"},
             {L"终点名:", L"X坐标:", L"Y坐标:", L"高   程:", L"编   码:"}},
            {{Ids::IDC_START_NAME, Ids::IDC_START_X, Ids::IDC_START_Y, Ids::IDC_START_H, Ids::IDC_START_CODE},
             {Ids::IDC_END_NAME, Ids::IDC_END_X, Ids::IDC_END_Y, Ids::IDC_END_H, Ids::IDC_END_CODE}},
            {Ids::IDC_PICK_START, Ids::IDC_PICK_END},
            rowHeight};
}

class CStakeLineLibDlg : public CDialog, public StakeLineLibDlgIds {
public:
    explicit CStakeLineLibDlg(CWnd *parent = nullptr, LineLibraryKind kind = LineLibraryKind::Stakeout);

    void SetFilePath(const CString &path) { m_strFilePath = path; }
    const CString &GetFilePath() const { return m_strFilePath; }
    // The horizontal length of a line.
    static double LineLength(double x1, double y1, double h1, double x2, double y2, double h2);
    // Reads a line file's lines after those there (unread lines are reported); false when it cannot be read.
    bool ReadLineFile(const CString &path);
    // Writes the lines to the file path; a failure is reported (and the survey library's success).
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
    void OnGetDispInfo(NMHDR *hdr, LRESULT *result);
    DECLARE_MESSAGE_MAP()

private:
    int FirstSelected() const;
    // A row's texts: the mileage as typed (or "%.4f" when read) and the length "%.3f" after add, "%.4f" else.
    // The list holds no texts of its own (owner data): it asks for the rows it shows.
    void SetRowTexts(int row, const CString &mileage, const wchar_t *lengthFormat);
    void InsertLine(int at, const CStakeLine &line, const CString &mileage, const wchar_t *lengthFormat);
    void ClearLines();
    CString CellText(int row, int column) const;
    struct RowTexts {
        CString mileage;
        const wchar_t *lengthFormat;
    };
    // Beside m_lines; none for a line as read from the file (its mileage shown "%.4f", its length too).
    std::vector<std::unique_ptr<RowTexts>> m_rowTexts;
    void ShowPath();

    // The library's file extension ("lnb", "rnb") and filter.
    const wchar_t *Extension() const;
    CString Filter() const;

    CListCtrl m_list;
    CString m_strFilePath;
    LineLibraryKind m_kind;
};

void RegisterStakeLineLibDialogs();
