// CRecordEditDlg: "数据编辑" (IDD 15283). One recorded point of the job, edited: which fields show depends
// on its class and, for a valid point, on its design package (zu attributes, 思维 dimensions from which its
// code is rebuilt, the 海智 pole kind); every point shows its name and antenna height, and a new antenna
// height moves the recorded height so that the measured antenna position stays where it was. A crossing,
// feature or pole code that the lists do not hold is kept as it is unless the surveyor picks another entry.
#pragma once

#include "korvel/job/CSurveyRecord.h"
#include "platform/ui/CDialog.h"

class CRecordEditDlg : public CDialog {
public:
    explicit CRecordEditDlg(CWnd *parent = nullptr);

    // Set before DoModal; after IDOK the record as edited.
    CSurveyRecord m_record;

    int m_nPoleRow = 0;
    int m_nCrossRow = 0;
    int m_nFeatureRow = 0;
    int m_nKindRow = 0;
    CString m_strName;
    CString m_strMeasured; // 量高, or the code
    CString m_strDataType;
    CString m_strHeight; // the 思维 measured height
    CString m_strWidth;
    CString m_strAngle;
    double m_dAntenna = 0.0;
    CString m_strRemark;

    // The code of a 思维 valid point: its type's prefix and dimensions (empty below type 7).
    static CString BuildSiweiCode(const CSurveyRecord &record);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnSelchangePointType();
    DECLARE_MESSAGE_MAP()

private:
    // The numbers typed in the fields the record's format keeps; false (the field refused) when one fails.
    bool AcceptNumbers();
    // Whether the edited record's line fits the point file's line; else the longest text typed is named
    // with the characters it may have.
    bool FitsTheLine(const CSurveyRecord &edited);
    void ArrangeFields();
    void LoadValidPoint();
    void LoadOtherPoint();
    void StoreValidPoint();
    void StoreOtherPoint();
    void ChangeAntenna();
    void Show(UINT id, bool visible);
    void Enable(UINT id, bool enabled);
    void Fill(UINT id, const std::vector<CString> &texts);

    // The rows the lists showed at opening and whether the record's code was among them.
    int m_nShownCrossRow = 0, m_nShownFeatureRow = 0, m_nShownPoleRow = 0;
    bool m_bCrossListed = false, m_bFeatureListed = false, m_bPoleListed = false;
    int m_nPreviousKind = 0;
};

void RegisterRecordEditDialog();
