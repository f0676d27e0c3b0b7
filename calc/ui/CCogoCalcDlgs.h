// The six tabbed calculators: a full-screen dialog holding one tab control with the calculator's input
// page, the result page and the graph page. A computation on the input page brings the result page
// forward with its report; choosing the result or graph tab by hand rebuilds them from the input. Input
// the page refuses leaves the result page without a result, whichever way it was taken.
#pragma once

#include "calc/ui/CCogoGraphPage.h"
#include "calc/ui/CCogoInputPages.h"
#include "calc/ui/CCogoResultPage.h"
#include "calc/ui/CalcResource.h"
#include "common/ui/CPageTabCtrl.h"

class CCogoCalcDlg : public CDialog {
public:
    // Whether a calculator of this dialog id is open (one window per kind).
    static bool IsOpen(UINT idd);

    CCogoResultPage m_pageResult;
    CCogoGraphPage m_pageGraph;
    CPageTabCtrl m_tab;

protected:
    CCogoCalcDlg(UINT idd, int tabId, const wchar_t *inputTitle, UINT inputIdd, CCogoInputPage &input,
                 CalcContext &context);
    ~CCogoCalcDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    LRESULT OnCogoResult(WPARAM wParam, LPARAM lParam);
    void OnTabSelChange(NMHDR *hdr, LRESULT *result);
    DECLARE_MESSAGE_MAP()

    // The calculator's report, after a computation or when the result tab is chosen.
    virtual CString BuildReport(bool tabChange) = 0;
    // Hands the result point to the result page (calculators that make a point).
    virtual void CopyResultPoint() {}
    // The figure's points for the graph page.
    virtual void FillGraph(CPointPlan &plan) = 0;

    CalcContext &m_context;

private:
    int m_nTabId;
    const wchar_t *m_inputTitle;
    UINT m_nInputIdd;
    CCogoInputPage &m_input;
};

class CInverseCalcDlg : public CCogoCalcDlg, public InverseCalcDlgIds {
public:
    explicit CInverseCalcDlg(CalcContext &context);
    CInversePage m_pageInput;

protected:
    CString BuildReport(bool tabChange) override;
    void FillGraph(CPointPlan &plan) override;
};

class CDistIntersectDlg : public CCogoCalcDlg, public DistIntersectDlgIds {
public:
    explicit CDistIntersectDlg(CalcContext &context);
    CDistIntersectPage m_pageInput;

protected:
    CString BuildReport(bool tabChange) override;
    void CopyResultPoint() override;
    void FillGraph(CPointPlan &plan) override;
};

class CIntersectCalcDlg : public CCogoCalcDlg, public IntersectCalcDlgIds {
public:
    explicit CIntersectCalcDlg(CalcContext &context);
    CIntersectPage m_pageInput;

protected:
    CString BuildReport(bool tabChange) override;
    void CopyResultPoint() override;
    void FillGraph(CPointPlan &plan) override;
};

class COffsetPointDlg : public CCogoCalcDlg, public OffsetPointDlgIds {
public:
    explicit COffsetPointDlg(CalcContext &context);
    COffsetPointPage m_pageInput;

protected:
    CString BuildReport(bool tabChange) override;
    void CopyResultPoint() override;
    void FillGraph(CPointPlan &plan) override;
};

class CDeflectOffsetDlg : public CCogoCalcDlg, public DeflectOffsetDlgIds {
public:
    explicit CDeflectOffsetDlg(CalcContext &context);
    CDeflectOffsetPage m_pageInput;

protected:
    CString BuildReport(bool tabChange) override;
    void FillGraph(CPointPlan &plan) override;
};

class CForwardCalcDlg : public CCogoCalcDlg, public ForwardCalcDlgIds {
public:
    explicit CForwardCalcDlg(CalcContext &context);
    CForwardPage m_pageInput;

protected:
    CString BuildReport(bool tabChange) override;
    void CopyResultPoint() override;
    void FillGraph(CPointPlan &plan) override;
};

// The six calculators' windows as each program's dialog templates lay them out: resource, caption and the
// tab control of their pages.
struct CogoCalculatorWindow {
    UINT idd;
    const wchar_t *caption;
    UINT tabId;
};
inline constexpr CogoCalculatorWindow kCogoCalculatorWindows[] = {
    {CInverseCalcDlg::IDD, L"坐标反算", CInverseCalcDlg::IDC_TAB},
    {CDistIntersectDlg::IDD, L"测边交会", CDistIntersectDlg::IDC_TAB},
    {CIntersectCalcDlg::IDD, L"交会计算", CIntersectCalcDlg::IDC_TAB},
    {COffsetPointDlg::IDD, L"偏点计算", COffsetPointDlg::IDC_TAB},
    {CDeflectOffsetDlg::IDD, L"偏角偏距计算", CDeflectOffsetDlg::IDC_TAB},
    {CForwardCalcDlg::IDD, L"坐标正算", CForwardCalcDlg::IDC_TAB},
};
