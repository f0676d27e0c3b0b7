/*
 * Gives the receiver set-up its data from three places: settings, solution and receiver identity
 * from the document, the link from QuarnoReceiverLink, and the parent window and last GGA line
 * from the main window. Settings are handed out as references, so edits take effect in memory at
 * once and SaveSetupSystemParam is a separate step.
 */
#include "quarno/shell/DocReceiverSetupHost.h"

#include "platform/ui/CWinApp.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/CQuarnoDoc.h"

namespace {

// Null when there is no main window or it is of another class, so callers must test the result.
CMainFrame *Frame() {
    return dynamic_cast<CMainFrame *>(AfxGetMainWnd());
}

} // namespace

CWnd *DocReceiverSetupHost::SetupParent() {
    return AfxGetMainWnd();
}

receiver::CReceiverLink &DocReceiverSetupHost::SetupLink() {
    return QuarnoReceiverLink();
}

CSystemParam &DocReceiverSetupHost::SetupSystemParam() {
    return m_doc.m_systemParam;
}

bool DocReceiverSetupHost::SaveSetupSystemParam() {
    return m_doc.SaveSystemParam();
}

CCoordSysParam &DocReceiverSetupHost::SetupCoordParam() {
    return m_doc.m_coordParam;
}

CCoordTransform &DocReceiverSetupHost::SetupTransform() {
    return m_doc.m_transform;
}

const CGnssSolution &DocReceiverSetupHost::SetupSolution() {
    return m_doc.m_solution;
}

bool DocReceiverSetupHost::SetupPositionCurrent() {
    return m_doc.HasCurrentPosition();
}

CString DocReceiverSetupHost::SetupReceiverCode() {
    return m_doc.m_strReceiverType;
}

int DocReceiverSetupHost::SetupReceiverWorkMode() {
    return m_doc.m_nWorkMode;
}

int DocReceiverSetupHost::SetupReceiverType() {
    return m_doc.m_systemRecord.nGPSOEMType;
}

ReceiverAntennaConstants DocReceiverSetupHost::SetupAntenna() {
    return m_doc.GetAntennaConstants();
}

void DocReceiverSetupHost::SetupNetModuleFlag(int on) {
    m_doc.m_bNetModule = on;
}

CString DocReceiverSetupHost::SetupLastGga() {
    CMainFrame *frame = Frame();
    // Without a frame or its dispatcher the answer is an empty string.
    return frame && frame->GetDispatcher() ? frame->GetDispatcher()->LastGga() : CString();
}

void DocReceiverSetupHost::SetupExitProgram() {
    // Posted and not sent, so the exit command waits in the message queue while the calling set-up
    // code returns.
    if (CWnd *main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
}
