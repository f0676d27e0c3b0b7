/*
 * Connects entity editing to the map view and its document. The property methods open dialogs over
 * the view and hand edited values back to the caller; the logging and change methods pass on to
 * the document and do nothing when the view has none. The host holds only a reference to the view,
 * so the view must outlive it.
 */
#include "quarno/view/ViewEditHost.h"

#include "mapmodel/ui/CLineAttrDlg.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/view/CQuarnoView.h"
#include "quarno/view/EntityPropDialogs.h"
#include "quarno/view/MapEditDialogs.h"

namespace {

// Runs a dialog whose m_values are the entity's values.
template <typename Dialog, typename Values> bool RunOn(CQuarnoView &view, Values &values) {
    Dialog dlg(&view);
    // The dialog works on a copy, so Cancel leaves the caller's values as they were.
    dlg.m_values = values;
    if (dlg.DoModal() != IDOK)
        return false;
    values = dlg.m_values;
    return true;
}

} // namespace

bool ViewEditHost::EditPointProperties(DianProperties &values) {
    return RunOn<CPointPropDlg>(m_view, values);
}

bool ViewEditHost::EditControlPointProperties(KzdProperties &values) {
    return RunOn<CCtrlPointPropDlg>(m_view, values);
}

bool ViewEditHost::EditPlineProperties(PlineProperties &values) {
    return RunOn<CPlinePropDlg>(m_view, values);
}

bool ViewEditHost::EditArcProperties(ArcProperties &values) {
    return RunOn<CArcPropDlg>(m_view, values);
}

bool ViewEditHost::EditTextProperties(TextProperties &values) {
    // This dialog has separate members instead of m_values, so RunOn does not fit and the fields
    // are copied in and, after OK, back out by hand.
    CTextPropDlg dlg(&m_view);
    dlg.m_nLayer = values.layer;
    dlg.m_strText = values.text;
    dlg.m_dHeight = values.height;
    dlg.m_dAngle = values.angle;
    if (dlg.DoModal() != IDOK)
        return false;
    values.layer = SHORT(dlg.m_nLayer);
    values.text = dlg.m_strText;
    values.height = dlg.m_dHeight;
    values.angle = dlg.m_dAngle;
    return true;
}

bool ViewEditHost::EditLineProperties(LineProperties &values) {
    return RunLineAttrDialog(values, &m_view);
}

int ViewEditHost::EditIndex() const {
    return m_view.GetEditIndex();
}

// The count is dropped: the document's log takes just operation, type and index.
void ViewEditHost::LogEdit(int op, int, int type, int index) {
    if (CQuarnoDoc *doc = m_view.GetDocument())
        doc->LogEdit(op, type, index);
}

void ViewEditHost::OnEntityChanged(int kind) {
    if (CQuarnoDoc *doc = m_view.GetDocument()) {
        // The index is invalidated after the document's hook has run, so one built during the hook
        // is dropped too.
        doc->OnEntityChanged(kind);
        doc->GetEntities().InvalidateIndex();
        doc->SetModifiedFlag(TRUE);
    }
}
