// The document's commands that keep the job's point libraries.
#include "points/ui/CCoordLibraryDlg.h"
#include "points/ui/CGeoLibraryDlg.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocPointLibraryHost.h"

namespace {

constexpr int kBothKinds = 2;

} // namespace

// The host is declared before the dialog that takes it, so it is destroyed after it.
void CQuarnoDoc::OnCoordLibrary() {
    DocPointLibraryHost host(*this);
    CCoordLibraryDlg dlg(host);
    dlg.SetSelectMode(kBothKinds);
    dlg.DoModal();
}

void CQuarnoDoc::OnGeodeticLibrary() {
    DocPointLibraryHost host(*this);
    CGeoLibraryDlg dlg(host);
    // Set before DoModal, whose result is ignored: OK and cancel end the command alike.
    dlg.m_bNoPickNeeded = TRUE;
    dlg.DoModal();
}
