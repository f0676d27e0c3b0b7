// CViewParamPage: a read-only page of the parameter view. A child dialog without caption whose value
// controls are static texts bound to CString fields; the page fills them from the coordinate-system
// record when it is created and never writes the record.
#pragma once

#include "common/CCoordSysParam.h"
#include "platform/ui/CDialog.h"

class CViewParamPage : public CDialog {
public:
    // The record is read when the page is created (the caller keeps it alive until then).
    CViewParamPage(UINT templateId, const CCoordSysParam &record) : CDialog(templateId), m_record(record) {}

    // "使用" for a non-zero switch, else "不使用".
    static CString SwitchText(int value);

protected:
    BOOL OnInitDialog() override;
    // Sets the page's texts from the record.
    virtual void FillTexts(const CCoordSysParam &record) = 0;

private:
    const CCoordSysParam &m_record;
};
