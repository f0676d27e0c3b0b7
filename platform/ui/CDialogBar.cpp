/*
 * Makes a bar out of a modeless dialog and docks it in a frame window. Create builds the dialog,
 * sizes it from its template and hands it to the frame. Commands the bar does not handle climb to
 * its parent, and UpdateButtons sets the enabled state of its buttons from the command handlers.
 */
#include "platform/ui/CDialogBar.h"

#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CommandRoute.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/QtWindow.h"

#include <QWidget>

#include <algorithm>

BOOL CDialogBar::Create(CWnd *parent, UINT templateId, UINT style, UINT id) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetDlgCtrlID(int(id));
    if (const platform::DialogTemplate *t = platform::DialogResources::Find(templateId)) {
        const CRect size = platform::DialogResources::ToPixels(0, 0, t->cx, t->cy);
        CRect client(0, 0, size.Width(), size.Height());
        if (parent)
            parent->GetClientRect(&client);
        // A set width is capped by the client: 300 in a client 240 wide gives 240, and an unset
        // width (0) gives 240 too.
        const int width = m_nBarWidth > 0 ? std::min(m_nBarWidth, client.Width()) : client.Width();
        MoveWindow(0, 0, width, size.Height());
    }
    ShowWindow(SW_SHOW);
    // A style without alignment bits docks at the bottom; under a parent that is not a frame the
    // bar stays where MoveWindow put it.
    if (auto *frame = dynamic_cast<CFrameWnd *>(parent))
        frame->DockBar(this, (style & BarAlignMask) ? style & BarAlignMask : CBRS_ALIGN_BOTTOM);
    return TRUE;
}

BOOL CDialogBar::OnCmdMsg(UINT id, int code, LPARAM lParam, LRESULT *result) {
    if (platform::OwnCmdMsg(this, id, code, lParam, result))
        return TRUE;
    CWnd *parent = GetParent();
    return parent ? parent->OnCmdMsg(id, code, lParam, result) : FALSE;
}

void CDialogBar::UpdateButtons(CCmdTarget *) {
    QWidget *w = Impl() ? Impl()->widget.data() : nullptr;
    if (!w)
        return;
    for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        CWnd *control = platform::detail::WndOf(child);
        const int id = control ? control->GetDlgCtrlID() : 0;
        if (!control || id <= 0 || !platform::detail::ImplOf(child) ||
            platform::detail::ImplOf(child)->kind != WC_BUTTON)
            continue;
        CCmdUI ui;
        ui.m_nID = UINT(id);
        // If neither condition holds, the button keeps the state it has.
        if (ui.DoUpdate(this, FALSE) || ui.m_bEnableChanged)
            control->EnableWindow(ui.enabled ? TRUE : FALSE);
    }
}
