// CCogoResultPage: the "结果" page of the tabbed calculators (dialog 15174): the report of the last
// computation as ten lines, and "存入坐标库" (1230), which appends the result point to the job's
// coordinate library and to the calculators' result file. The calculator sets what it shows.
#pragma once

#include "calc/CalcFlavour.h"
#include "calc/ui/CalcResource.h"
#include "geodesy/ui/ICoordToolHost.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "points/CCoordPoint.h"

#include <iterator>

class CCogoResultPage : public CDialog, public CogoResultPageIds {
public:
    static constexpr int kLineCount = int(std::size(kLineIds));

    CCogoResultPage(ICoordToolHost &host, const CalcFlavour &flavour, CWnd *parent = nullptr);

    void SetShowStore(int show) { m_bShowStore = show; }

    int m_bShowStore = 1;
    int m_bHasResult = 0;
    CString m_strReport;
    CCoordPoint m_ptResult{L"ResultP", 0.0, 0.0, 0.0, L"00000000"};
    CString m_strLines[kLineCount];

    // Fills the lines from the report (or the prompt for correct data) and shows them; the calculator
    // calls it whenever it has set the page's data.
    void ShowReport();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnStoreResult();
    DECLARE_MESSAGE_MAP()

private:
    ICoordToolHost &m_host;
    const CalcFlavour &m_flavour;
    CButton m_btnStore;
};
