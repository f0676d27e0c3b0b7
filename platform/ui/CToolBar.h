// A tool bar: a row of command buttons from a tool-bar resource (FrameResources.h). A tap sends the
// button's command to the top-level window (WM_COMMAND, routed like a menu command). Buttons follow the
// update handlers when the program is idle (enable, check). The pressed state is separate: a button
// stays drawn pressed while PressButton (or TB_PRESSBUTTON) says so, as the programs show the active
// drawing tool. Created inside a frame, the bar docks at the top of it.
//
// Buttons show 16 × 16 images cut from a bitmap strip of the program's resources (platform::
// ResourceImages): image i is the square at x = 16·i. A tool-bar resource takes the bitmap of the same
// id, image i for its button i (separators not counted); other buttons name their image in the strip
// that AddBitmap chose. Pixels of the button-face colour RGB(192, 192, 192) are transparent. A disabled
// button draws its image in greys. A button without an image shows its text label. The command's text
// in the string table is the button's tooltip.
#pragma once

#include "platform/ui/CCmdUI.h"
#include "platform/ui/CFrameWnd.h"

#include <memory>

class QWidget;

constexpr UINT TB_ENABLEBUTTON = WM_USER + 1;
constexpr UINT TB_CHECKBUTTON = WM_USER + 2;
constexpr UINT TB_PRESSBUTTON = WM_USER + 3;
constexpr UINT TB_ISBUTTONENABLED = WM_USER + 9;
constexpr UINT TB_ISBUTTONCHECKED = WM_USER + 10;
constexpr UINT TB_ISBUTTONPRESSED = WM_USER + 11;
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr UINT ID_SEPARATOR = 0;

class CToolBar : public CWnd, public platform::CommandUpdater {
public:
    CToolBar();
    ~CToolBar() override;

    static constexpr int BarHeight = 22;
    static constexpr int ButtonWidth = 23;
    static constexpr int ImageSize = 16;
    static constexpr COLORREF ImageFaceColour = RGB(192, 192, 192);

    BOOL Create(CWnd *parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd *parent, DWORD ctrlStyle = TBSTYLE_FLAT,
                  DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, const CRect &borders = CRect(0, 0, 0, 0),
                  UINT id = AFX_IDW_TOOLBAR);
    // The buttons of a tool-bar resource; FALSE when there is no such resource.
    BOOL LoadToolBar(UINT resourceId);
    BOOL SetButtons(const UINT *ids, int count);
    // The bitmap strip whose images later AddButton calls name; FALSE (and no strip) when the bitmap
    // is not registered or holds fewer than imageCount images.
    BOOL AddBitmap(UINT bitmapId, int imageCount);
    // Adds one push button showing image of the strip; without one (image -1, no strip, or past its
    // end) its label is text, else the command's tip in the string table ("prompt\ntip").
    BOOL AddButton(UINT id, LPCTSTR text = nullptr, int image = -1);
    // Whether the button shows an image rather than a text label.
    BOOL HasButtonImage(UINT id) const;

    int GetCount() const;
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    // The button at index (in the bar's client coordinates); an empty rectangle when there is none.
    void GetItemRect(int index, LPRECT rect) const;
    BOOL PressButton(UINT id, BOOL press = TRUE);
    BOOL IsButtonPressed(UINT id) const;
    BOOL EnableButton(UINT id, BOOL enable = TRUE);
    BOOL IsButtonEnabled(UINT id) const;
    BOOL CheckButton(UINT id, BOOL check = TRUE);
    BOOL IsButtonChecked(UINT id) const;
    // A tap on the button: FALSE when it is missing or disabled.
    BOOL ClickButton(UINT id);
    // The button's window (test and layout use); nullptr when missing.
    QWidget *GetButtonWidget(UINT id) const;

    void UpdateButtons(CCmdTarget *route) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Notifications of controls on the bar go on to its top-level window.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    // Puts a widget of a derived bar into the row at position (counting every item of the row).
    void InsertRowWidget(int position, QWidget *widget);
    int RowCount() const;
    // The window that receives the buttons' commands: the bar's top-level window.
    CWnd *CommandTarget() const;

private:
    struct Row;
    std::unique_ptr<Row> m_row;
};
