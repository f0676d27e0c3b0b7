// IParamViewHost: Korvel's main frame as the parameter view "查看参数" sees it: the job's coordinate
// system to show, and the stores of what its set-up dialogs return (the frame writes the parameter file and
// applies the parameters). The main frame implements it.
#pragma once

#include "korvel/job/KorvelCoordSysParam.h"

class CProjectionSetupDlg;
class CSetFourParamDlg;
class CSevenParamDlg;
namespace geodesy {
struct HeightFitEntry;
}

class IParamViewHost {
public:
    virtual ~IParamViewHost() = default;

    virtual const korvel::CCoordSysParam &CoordParam() const = 0;
    virtual void StoreProjectionSetup(const CProjectionSetupDlg &dlg) = 0;
    virtual void StoreSevenParams(const CSevenParamDlg &dlg) = 0;
    virtual void StoreFourParamReview(const CSetFourParamDlg &dlg) = 0;
    virtual void StoreHeightFit(const geodesy::HeightFitEntry &entry) = 0;
};
