// The parameter computations from common points: "计算四参数" and "计算七参数". Each holds a list of point
// pairs kept in a point-pair file of the job folder (".fou" or ".sev", PairFiles.h), entered one pair at a
// time in its point page, and solves the parameters from the list on "计算". The solved set is left in the
// dialog for the command that opened it, which lets the surveyor review it and stores it; nothing of the
// project changes here. Register the templates with RegisterCalcParamDialogs.
#pragma once

#include "common/ui/CFlatButton.h"
#include "geodesy/PairFiles.h"
#include "geodesy/ParamSolve.h"
#include "geodesy/ui/GeodesyResource.h"
#include "geodesy/ui/ICoordToolHost.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"

// What the two computations share: the list, its file and its buttons.
class CCalcPairsDlg : public CDialog, public CalcPairsDlgIds {
public:
    // True after "计算" solved a set (in the derived dialog's result).
    bool m_bSolved = false;
    int m_nModified = 0;
    CString m_strPath;

    // Inserts the pairs of a point-pair file at the top of the list, numbered from 1; lines left out are
    // reported. FALSE (list unchanged) when the file cannot be read.
    BOOL LoadPairFile(const CString &path);
    // Writes every row to the current path, and after them the lines of its file that were left out
    // (kept as they stood); FALSE, with the message shown, when it cannot be written.
    BOOL SavePairFile();
    // The column texts (1 .. n) of every row.
    std::vector<geodesy::PairRow> Rows() const;

protected:
    struct Column {
        const wchar_t *title;
        int width;
    };
    CCalcPairsDlg(UINT templateId, ICoordToolHost &host, std::vector<Column> columns, const wchar_t *fileName,
                  const wchar_t *pattern, CWnd *parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnClear();
    void OnOpen();

    // The point page on a row's texts; true on OK with the row changed.
    virtual bool RunPointPage(geodesy::PairRow &row) = 0;
    virtual BOOL ReadFile(const CString &path, geodesy::PairFileContent &content) const = 0;
    // Solves from the rows whose numbers read; shows its own messages.
    virtual void Compute(const std::vector<geodesy::PairRow> &rows) = 0;

    // A program's own header text of a column (before the dialog opens).
    void SetColumnTitle(std::size_t column, const wchar_t *title) { m_columns.at(column).title = title; }
    int FirstSelected() const;
    void SetRow(int item, const geodesy::PairRow &row);

    ICoordToolHost &m_host;
    CListCtrl m_list;

private:
    std::vector<Column> m_columns;
    // The lines of the file at m_strPath that its read left out, written back by every save.
    std::vector<std::string> m_keptLines;
    const wchar_t *m_fileName;
    const wchar_t *m_pattern;
};

// "计算四参数".
class CCalcFourParamDlg : public CCalcPairsDlg, public CalcFourParamDlgIds {
public:
    explicit CCalcFourParamDlg(ICoordToolHost &host, CWnd *parent = nullptr);

    geodesy::FourParamSet m_result;

protected:
    bool RunPointPage(geodesy::PairRow &row) override;
    BOOL ReadFile(const CString &path, geodesy::PairFileContent &content) const override;
    void Compute(const std::vector<geodesy::PairRow> &rows) override;
    DECLARE_MESSAGE_MAP()
};

// "计算七参数".
class CCalcSevenParamDlg : public CCalcPairsDlg, public CalcSevenParamDlgIds {
public:
    explicit CCalcSevenParamDlg(ICoordToolHost &host, CWnd *parent = nullptr);

    geodesy::SevenParamSet m_result;

protected:
    bool RunPointPage(geodesy::PairRow &row) override;
    BOOL ReadFile(const CString &path, geodesy::PairFileContent &content) const override;
    void Compute(const std::vector<geodesy::PairRow> &rows) override;
    DECLARE_MESSAGE_MAP()
};

// The point page of the four-parameter computation: name, north and east before and after.
class CFourParamPointDlg : public CDialog, public FourParamPointDlgIds {
public:
    explicit CFourParamPointDlg(ICoordToolHost &host, CWnd *parent = nullptr);

    CString m_strName, m_strBeforeNorth, m_strBeforeEast, m_strAfterNorth, m_strAfterEast;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnBeforeLibrary();
    void OnBeforeMap();
    void OnAfterLibrary();
    void OnAfterMap();
    DECLARE_MESSAGE_MAP()

private:
    // Fills north and east (and the name when asked) from a pick; false when nothing was picked.
    void Pick(bool map, bool before);
    ICoordToolHost &m_host;
    CFlatButton m_btnBeforeLibrary, m_btnBeforeMap, m_btnAfterLibrary, m_btnAfterMap;
};

// The point page of the seven-parameter computation: name, WGS84 B, L (dd.mmss), H; local x, y, h.
class CSevenParamPointDlg : public CDialog, public SevenParamPointDlgIds {
public:
    explicit CSevenParamPointDlg(ICoordToolHost &host, CWnd *parent = nullptr);

    CString m_strName, m_strB, m_strL, m_strH, m_strX, m_strY, m_strLocalH;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnGeodeticLibrary();
    void OnGridLibrary();
    void OnMap();
    DECLARE_MESSAGE_MAP()

private:
    ICoordToolHost &m_host;
    CFlatButton m_btnGeodetic, m_btnGrid, m_btnMap;
};

void RegisterCalcParamDialogs();
