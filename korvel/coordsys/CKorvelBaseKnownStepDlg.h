// CKorvelBaseKnownStepDlg: Korvel's base step of the calibration wizard (IDD 190), the known base point
// with a single pick button (the coordinate library) and the receiver-type box "主机类型:". The model chosen
// there gives the two antenna constants that reduce the base's antenna height when the step is stored;
// the step shows them beside the box. The rover's own constants (the identified receiver's) stay as they
// are.
#pragma once

#include "geodesy/ui/CCalibWizardDlgs.h"
#include "korvel/res/KorvelResource.h"

#include <functional>
#include <vector>

// The antenna constants of a receiver model, metres: the slant offset (phase centre above the antenna's
// rubber ring) and the pole offset (phase centre above the pole top).
struct ReceiverModelConstants {
    const wchar_t *model;
    double slantOffset;
    double poleOffset;
};

class CKorvelBaseKnownStepDlg : public CBaseKnownStep1Dlg, public KorvelBaseKnownStepDlgIds {
public:
    using KorvelBaseKnownStepDlgIds::IDD;
    // identifiedModel: the connected receiver's model name, which chooses the box's first entry when it
    // names one of the models; setConstants receives the chosen model's constants before the step stores,
    // for the base's antenna height alone.
    CKorvelBaseKnownStepDlg(ICalibHost &host, const CString &identifiedModel,
                            std::function<void(const ReceiverModelConstants &)> setConstants,
                            CWnd *parent = nullptr);

    int m_nModel = 0; // index into Models()

    // R400, R500, R700, NR500 with their constants, in the order of the box.
    static const std::vector<ReceiverModelConstants> &Models();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The chosen model's constants into the text beside the box.
    void ShowConstants();

    CString m_strIdentified;
    std::function<void(const ReceiverModelConstants &)> m_setConstants;
};
