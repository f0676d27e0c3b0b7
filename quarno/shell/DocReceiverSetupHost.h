// Quarno's side of the receiver set-up commands: the job's settings, coordinate system, solution and
// receiver identity come from the document; the link is the program's receiver link; dialogs open over
// the main frame, which also keeps the last GGA line and closes the program after the static set-up.
#pragma once

#include "receiver/ui/CReceiverSetup.h"

class CQuarnoDoc;

class DocReceiverSetupHost : public IReceiverSetupHost {
public:
    explicit DocReceiverSetupHost(CQuarnoDoc &doc) : m_doc(doc) {}

    CWnd *SetupParent() override;
    receiver::CReceiverLink &SetupLink() override;
    CSystemParam &SetupSystemParam() override;
    bool SaveSetupSystemParam() override;
    CCoordSysParam &SetupCoordParam() override;
    CCoordTransform &SetupTransform() override;
    const CGnssSolution &SetupSolution() override;
    bool SetupPositionCurrent() override;
    CString SetupReceiverCode() override;
    int SetupReceiverWorkMode() override;
    int SetupReceiverType() override;
    ReceiverAntennaConstants SetupAntenna() override;
    void SetupNetModuleFlag(int on) override;
    CString SetupLastGga() override;
    void SetupExitProgram() override;

private:
    CQuarnoDoc &m_doc;
};
