// Quarno's main frame: the device screen with the command bar (menu 103, the drawing-tool button, the
// feature-class combo box 50053 and the information-bar button), the four tool bars in a rebar, the
// information bar at the bottom and the map view between them. It turns hardware keys into commands
// before they are dispatched, runs the base-station warning timer and confirms closing the program.
#pragma once

#include "platform/ui/CCommandBar.h"
#include "platform/ui/CDialogBar.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CReBar.h"
#include "platform/ui/CToolBar.h"

class CComboBox;

// The key code of a key message: WM_KEYDOWN gives its virtual key with Esc read as 'X'; WM_SYSKEYDOWN
// its virtual key unchanged; any other message 0.
UINT TranslateKeyMessage(UINT message, WPARAM wParam);

class CMainFrame : public CFrameWnd {
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreTranslateMessage(MSG *msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Rebuilds the rebar with the tool bars whose flag is not 0, in the order operation, drawing,
    // editing, receiver.
    void LayoutBars(int operation, int drawing, int editing, int receiver);
    // Shows the active tool: mode 1 presses button n of the operation group with state and releases the
    // rest, mode 2 the same for the drawing group, 3 and 4 release the whole group; others do nothing.
    LRESULT PressToolButton(int mode, int n, int state);

    CCommandBar &GetCommandBar() { return m_wndCommandBar; }
    CComboBox *GetFeatureClassCombo() const { return m_pFeatureCombo; }
    CToolBar &GetOperationBar() { return m_wndOperationBar; }
    CToolBar &GetDrawBar() { return m_wndDrawBar; }
    CToolBar &GetEditBar() { return m_wndEditBar; }
    CReBar &GetReBar() { return m_wndReBar; }
    CDialogBar &GetInfoBar() { return m_wndInfoBar; }

protected:
    int OnCreate(LPCREATESTRUCT create);
    void OnTimer(UINT_PTR id);
    void OnToggleInfoBar();
    void OnUpdateToggleInfoBar(CCmdUI *cmdUi);
    void OnSystemInfo();
    void OnNoOp() {}
    DECLARE_MESSAGE_MAP()

private:
    CCommandBar m_wndCommandBar;
    CComboBox *m_pFeatureCombo = nullptr;
    CToolBar m_wndOperationBar;
    CToolBar m_wndDrawBar;
    CToolBar m_wndEditBar;
    CToolBar m_wndGpsBar;
    CReBar m_wndReBar;
    CDialogBar m_wndInfoBar;
};
