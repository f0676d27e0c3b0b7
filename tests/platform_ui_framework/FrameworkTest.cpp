// The program framework end to end on the offscreen platform: a small document, frame and view with
// handlers at every step of the route.
#include "platform/StringTable.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/SystemInput.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CCommandBar.h"
#include "platform/ui/CDialogBar.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CReBar.h"
#include "platform/ui/CRuntimeClass.h"
#include "platform/ui/CToolBar.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DeviceScreen.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FrameResources.h"
#include "platform/ui/HardwareKeys.h"
#include "platform/ui/QtWindow.h"
#include "platform/ui/ResourceImages.h"
#include "tests/MenuRoad.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>
#include <Qt>

#include <string>
#include <vector>

namespace {

// One number keys several registries: the string, menu, tool bar and image strip of this id all
// belong to the frame that the document template builds.
constexpr UINT IDR_TEST = 700;
constexpr UINT ID_VIEW_CMD = 40001;       // handled by the view
constexpr UINT ID_DOC_CMD = 40002;        // by the document
constexpr UINT ID_FRAME_CMD = 40003;      // by the frame
constexpr UINT ID_APP_CMD = 40004;        // by the application
constexpr UINT ID_SHARED_CMD = 40005;     // by the view and the frame: the view wins
constexpr UINT ID_NOBODY_CMD = 40006;     // by nobody
constexpr UINT ID_CHECK_ONLY_CMD = 40007; // an update handler that checks it, no command handler
constexpr UINT ID_TOOL_A = 40011;
constexpr UINT ID_TOOL_B = 40012;
constexpr UINT IDC_COMBO = 50053;
constexpr UINT IDD_BAR = 701;
constexpr UINT IDC_BAR_BUTTON = 1001;

// Shared log of the handlers that ran, in order. The handlers live in four different objects, so
// the log is global. Tests compare the whole vector, so a handler that runs when it should not
// fails them just as a missing one does.
std::vector<std::string> g_ran;

// The document on the command route. Its update handler sets both the enabled state and the text
// from m_enableDocCmd, so a test can flip that one flag and see both change in the menu.
class TestDoc : public CDocument {
public:
    void OnDocCmd() { g_ran.push_back("doc"); }
    void OnUpdateDocCmd(CCmdUI *ui) {
        ui->Enable(m_enableDocCmd);
        ui->SetText(m_enableDocCmd ? L"文档命令" : L"文档命令(停)");
    }
    // Only counts the calls. Tests compare the count before and after an action, because creating
    // the document in SetUp may already have changed it.
    void DeleteContents() override { ++deleted; }
    bool m_enableDocCmd = true;
    int deleted = 0;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestDoc, CDocument)
ON_COMMAND(ID_DOC_CMD, OnDocCmd)
ON_UPDATE_COMMAND_UI(ID_DOC_CMD, OnUpdateDocCmd)
END_MESSAGE_MAP()

class TestView : public CView {
public:
    void OnViewCmd() { g_ran.push_back("view"); }
    void OnSharedCmd() { g_ran.push_back("view-shared"); }
    // Passes m_checked on as the check state. Nothing is pushed to the menu when a test changes
    // the field; the new value shows once this handler is asked again.
    void OnUpdateViewCmd(CCmdUI *ui) { ui->SetCheck(m_checked); }
    // Records the keys that got past the frame's PreTranslateMessage, so a key the frame swallows
    // is missing here.
    void OnKeyDown(UINT key, UINT, UINT) { keys.push_back(key); }
    int m_checked = 1;
    std::vector<UINT> keys;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestView, CView)
ON_COMMAND(ID_VIEW_CMD, OnViewCmd)
ON_COMMAND(ID_SHARED_CMD, OnSharedCmd)
ON_UPDATE_COMMAND_UI(ID_VIEW_CMD, OnUpdateViewCmd)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class TestFrame : public CFrameWnd {
public:
    // Builds the bars while the window is being created. Returning -1 makes the creation fail, so
    // a missing menu, tool bar or dialog resource shows up as a null frame in SetUp. The base
    // class goes first, because the bars take this window as their parent.
    int OnCreate(LPCREATESTRUCT cs) {
        if (CFrameWnd::OnCreate(cs) == -1 || !m_commandBar.Create(this) ||
            !m_commandBar.InsertMenuBar(IDR_TEST))
            return -1;
        // The command bar hands back the combo box and the frame only keeps the pointer. It is not
        // checked here; the combo test asserts it before use.
        m_combo = m_commandBar.InsertComboBox(65, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, IDC_COMBO, 1);
        if (!m_toolBar.CreateEx(this) || !m_toolBar.LoadToolBar(IDR_TEST) || !m_reBar.Create(this))
            return -1;
        // The tool bar is created on the frame first and then put into the rebar as a band, which
        // is why deleting band 0 later also hides the tool bar.
        m_reBar.AddBar(&m_toolBar);
        if (!m_dialogBar.Create(this, IDD_BAR, CBRS_BOTTOM, IDD_BAR))
            return -1;
        return 0;
    }
    void OnFrameCmd() { g_ran.push_back("frame"); }
    void OnSharedCmd() { g_ran.push_back("frame-shared"); }
    void OnToolA() { g_ran.push_back("toolA"); }
    // ID_TOOL_B has this update handler but no command handler, so the button is greyed on each
    // update pass.
    void OnUpdateToolB(CCmdUI *ui) { ui->Enable(FALSE); }
    void OnUpdateCheckOnly(CCmdUI *ui) { ui->SetCheck(1); }
    void OnComboChange() { g_ran.push_back("combo"); }
    // Sees messages before the focused window does. 'Q' is logged and swallowed by returning TRUE.
    // A system key is logged with its code, so 'A' gives "frame-syskey-65", and then goes on to
    // the base class like the other messages.
    BOOL PreTranslateMessage(MSG *msg) override {
        if (msg->message == WM_KEYDOWN && msg->wParam == 'Q') {
            g_ran.push_back("frame-key-Q");
            return TRUE;
        }
        if (msg->message == WM_SYSKEYDOWN)
            g_ran.push_back("frame-syskey-" + std::to_string(msg->wParam));
        return CFrameWnd::PreTranslateMessage(msg);
    }
    CCommandBar m_commandBar;
    CComboBox *m_combo = nullptr;
    CToolBar m_toolBar;
    CReBar m_reBar;
    CDialogBar m_dialogBar;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_FRAME_CMD, OnFrameCmd)
ON_COMMAND(ID_SHARED_CMD, OnSharedCmd)
ON_COMMAND(ID_TOOL_A, OnToolA)
ON_UPDATE_COMMAND_UI(ID_TOOL_B, OnUpdateToolB)
ON_UPDATE_COMMAND_UI(ID_CHECK_ONLY_CMD, OnUpdateCheckOnly)
ON_CBN_SELCHANGE(IDC_COMBO, OnComboChange)
END_MESSAGE_MAP()

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp(L"FrameworkTest") {}
    void OnAppCmd() { g_ran.push_back("app"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestApp, CWinApp)
ON_COMMAND(ID_APP_CMD, OnAppCmd)
END_MESSAGE_MAP()

const platform::StringTableEntry Strings[] = {
    {IDR_TEST, L"测试程序\n测试文档\n\n\n\n\n"},
    {ID_TOOL_A, L"工具甲\n甲"},
};

// One menu whose items cover each outcome of the route: a handler in the view, document, frame or
// application, one in two places, none at all, and an update handler alone.
const platform::MenuTemplate Menus[] = {
    {IDR_TEST,
     {{L"命令",
       0,
       {{L"视图命令", ID_VIEW_CMD},
        {L"文档命令", ID_DOC_CMD},
        {L"框架命令", ID_FRAME_CMD},
        {},
        {L"程序命令", ID_APP_CMD},
        {L"共同命令", ID_SHARED_CMD},
        {L"无人命令", ID_NOBODY_CMD},
        {L"只勾命令", ID_CHECK_ONLY_CMD}}}}},
};

// The separator sits between the buttons to show that it takes no image: ID_TOOL_B uses image 1 of
// the strip, not image 2.
const platform::ToolBarTemplate ToolBars[] = {{IDR_TEST, {ID_TOOL_A, ID_SEPARATOR, ID_TOOL_B}}};

const platform::DialogTemplate Dialogs[] = {
    {IDD_BAR,
     L"",
     0,
     0,
     135,
     20,
     WS_CHILD,
     L"System",
     9,
     {{WC_BUTTON, L"帧", IDC_BAR_BUTTON, 2, 2, 30, 14, 0}}},
};

// Fixture that builds a whole program for each test: an application with one document template,
// whose OnFileNew creates the document, frame and view. The resource tables are registered once
// for the suite; the application, log and device root are new each time, so tests may change or
// close anything they reach through the accessors.
class Framework : public ::testing::Test {
protected:
    // Runs once, before the first fixture object is made. The offscreen application comes first
    // since widgets need it, and the tables are namespace constants, so they outlive every frame
    // that reads them.
    static void SetUpTestSuite() {
        platform::testing::EnsureOffscreenApp();
        platform::StringTable::Register(Strings, int(std::size(Strings)));
        platform::FrameResources::RegisterMenus(Menus);
        platform::FrameResources::RegisterToolBars(ToolBars);
        platform::DialogResources::Register(Dialogs);
    }

    void SetUp() override {
        g_ran.clear();
        // Must come before OnFileNew, because a frame takes its size from the device screen when
        // it is created.
        platform::DeviceScreen::SetSize(240, 320);
        m_app = std::make_unique<TestApp>();
        m_app->InstallKeyTranslation();
        // Sets up the recent file list with room for four entries, the limit that the recent file
        // test relies on.
        m_app->LoadStdProfileSettings(4);
        // The template is handed over to the application and the fixture keeps no pointer to it.
        // It names the runtime classes to create, which is what makes the casts in Frame(), Doc()
        // and View() valid.
        m_app->AddDocTemplate(new CSingleDocTemplate(IDR_TEST, RUNTIME_CLASS(TestDoc),
                                                     RUNTIME_CLASS(TestFrame), RUNTIME_CLASS(TestView)));
        // Creates the document, frame and view in one step. If a bar could not be built, the frame
        // is missing and the assertion below stops the test before its body runs.
        m_app->OnFileNew();
        ASSERT_NE(Frame(), nullptr);
    }

    void TearDown() override { m_app.reset(); }

    // Asks the template anew on each call instead of caching. View() goes through Frame(), so it
    // may only be called while the frame exists.
    TestFrame *Frame() const { return static_cast<TestFrame *>(m_app->GetDocTemplate()->GetFrame()); }
    TestDoc *Doc() const { return static_cast<TestDoc *>(m_app->GetDocTemplate()->GetDocument()); }
    TestView *View() const { return static_cast<TestView *>(Frame()->GetActiveView()); }

    // Declared before m_app, so it is destroyed after it: the application never outlives the
    // device root that its files and settings are kept in.
    platform::testing::TempDeviceRoot m_root;
    std::unique_ptr<TestApp> m_app;
};

// Sends each id to the frame, although the view and document are to be asked before the frame
// itself. The return value tells whether anyone handled it, and the log tells who. For
// ID_SHARED_CMD the log must hold "view-shared" alone, which proves that the frame's handler was
// not run as well.
TEST_F(Framework, CommandsRouteViewDocumentFrameApplicationAndStopAtTheFirstHandler) {
    struct Case {
        UINT id;
        std::vector<std::string> ran;
        BOOL handled;
    };
    const Case cases[] = {
        {ID_VIEW_CMD, {"view"}, TRUE},          {ID_DOC_CMD, {"doc"}, TRUE},
        {ID_FRAME_CMD, {"frame"}, TRUE},        {ID_APP_CMD, {"app"}, TRUE},
        {ID_SHARED_CMD, {"view-shared"}, TRUE}, {ID_NOBODY_CMD, {}, FALSE},
    };
    for (const Case &c : cases) {
        // Cleared for each case, otherwise the entries of the earlier cases would be compared too.
        g_ran.clear();
        EXPECT_EQ(Frame()->OnCmdMsg(c.id, BN_CLICKED), c.handled) << c.id;
        EXPECT_EQ(g_ran, c.ran) << c.id;
    }
}

TEST_F(Framework, MenuItemsFollowUpdateHandlersAndItemsWithoutHandlerAreDisabled) {
    CCommandBar &bar = Frame()->m_commandBar;
    EXPECT_TRUE(bar.IsMenuItemEnabled(ID_VIEW_CMD));
    EXPECT_EQ(bar.GetMenuItemCheck(ID_VIEW_CMD), 1);
    // No update pass is called between this change and the next check, so the bar has to run the
    // update handler when it is asked for the state.
    View()->m_checked = 0;
    EXPECT_EQ(bar.GetMenuItemCheck(ID_VIEW_CMD), 0);
    EXPECT_EQ(bar.GetMenuItemText(ID_DOC_CMD), CString(L"文档命令"));
    Doc()->m_enableDocCmd = false;
    EXPECT_FALSE(bar.IsMenuItemEnabled(ID_DOC_CMD));
    EXPECT_EQ(bar.GetMenuItemText(ID_DOC_CMD), CString(L"文档命令(停)"));
    // Shown greyed: the menu key passes over it and the menus close again.
    EXPECT_FALSE(menu_road::ChooseFromMenu(*Frame(), bar, IDR_TEST, ID_DOC_CMD));
    EXPECT_TRUE(platform::testing::ShownPopups().empty());
    EXPECT_TRUE(bar.IsMenuItemEnabled(ID_APP_CMD));
    EXPECT_FALSE(bar.IsMenuItemEnabled(ID_NOBODY_CMD));
    // Checked by its update handler, but nothing runs it: shown checked and disabled.
    EXPECT_EQ(bar.GetMenuItemCheck(ID_CHECK_ONLY_CMD), 1);
    EXPECT_FALSE(bar.IsMenuItemEnabled(ID_CHECK_ONLY_CMD));
    EXPECT_FALSE(menu_road::ChooseFromMenu(*Frame(), bar, IDR_TEST, ID_CHECK_ONLY_CMD));
    EXPECT_TRUE(platform::testing::ShownPopups().empty());
    // Neither of the two refused choices above ran a handler. The log is still empty here, so the
    // next choice must leave exactly one entry.
    EXPECT_TRUE(g_ran.empty());
    EXPECT_TRUE(menu_road::ChooseFromMenu(*Frame(), bar, IDR_TEST, ID_FRAME_CMD));
    EXPECT_EQ(g_ran, std::vector<std::string>{"frame"});
}

// Covers both ways to a button's state: the update handlers, applied by UpdateControlBars, and the
// pressed state, set by message or by method. The two must agree, so a press made with
// TB_PRESSBUTTON is read back with TB_ISBUTTONPRESSED, and one undone with PressButton is read
// with IsButtonPressed.
TEST_F(Framework, ToolButtonsSendCommandsFollowUpdatesAndKeepPressedStates) {
    CToolBar &bar = Frame()->m_toolBar;
    // Two, not three: the separator of the template is not counted as a button.
    ASSERT_EQ(bar.GetCount(), 2);
    // Applies the update handlers to the buttons. ID_TOOL_A has only a command handler and ends up
    // enabled; ID_TOOL_B is disabled by OnUpdateToolB.
    Frame()->UpdateControlBars();
    EXPECT_TRUE(bar.IsButtonEnabled(ID_TOOL_A));
    EXPECT_FALSE(bar.IsButtonEnabled(ID_TOOL_B));
    EXPECT_TRUE(menu_road::TapBarButton(*Frame(), {&bar}, ID_TOOL_A));
    // The greyed button takes no tap.
    EXPECT_TRUE(menu_road::TapBarButton(*Frame(), {&bar}, ID_TOOL_B));
    // Both taps report success, so that result does not tell whether a command was sent. Only the
    // log shows that the second tap did nothing.
    EXPECT_EQ(g_ran, std::vector<std::string>{"toolA"});

    EXPECT_TRUE(bar.SendMessage(TB_PRESSBUTTON, ID_TOOL_A, TRUE));
    // A second update pass must leave the pressed state alone, as ID_TOOL_A has no update handler
    // that would set a check.
    Frame()->UpdateControlBars();
    EXPECT_TRUE(bar.SendMessage(TB_ISBUTTONPRESSED, ID_TOOL_A));
    EXPECT_FALSE(bar.IsButtonPressed(ID_TOOL_B));
    bar.PressButton(ID_TOOL_A, FALSE);
    EXPECT_FALSE(bar.IsButtonPressed(ID_TOOL_A));
    // An id that is on no button is refused, not ignored with a success result.
    EXPECT_FALSE(bar.SendMessage(TB_PRESSBUTTON, 49999, TRUE));
}

namespace {

constexpr COLORREF Face = CToolBar::ImageFaceColour;

// A strip of two 16 × 16 images: image 0 a red frame with a blue diagonal, image 1 a green cross.
std::vector<COLORREF> TwoImageStrip() {
    const int size = CToolBar::ImageSize;
    // Rows run from the top, and a row holds both images side by side: 32 pixels wide, 16 high,
    // 512 in all. Whatever is not painted below stays in the face colour, which the bars treat as
    // transparent.
    std::vector<COLORREF> pixels(std::size_t(2 * size * size), Face);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // For x = 5, y = 3, image 0 is at 3 * 32 + 5 = 101 and image 1 at 3 * 32 + 16 + 5 =
            // 117. The border is tested before the diagonal, so (1, 1) and (14, 14) are red.
            COLORREF &first = pixels[std::size_t(y * 2 * size + x)];
            if (x == 1 || y == 1 || x == 14 || y == 14)
                first = RGB(255, 0, 0);
            else if (x == y)
                first = RGB(0, 0, 255);
            // Tested apart from image 0, because it writes to the other half of the row.
            if (x == 7 || y == 7)
                pixels[std::size_t(y * 2 * size + size + x)] = RGB(0, 160, 0);
        }
    return pixels;
}

QImage ButtonShot(CToolBar &bar, UINT id) {
    // Renders the button itself, so no visible screen is needed. A missing button gives a null
    // image. The fixed 32-bit format makes pixel() return opaque values that compare directly with
    // qRgb().
    QWidget *w = bar.GetButtonWidget(id);
    return w ? w->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

// Where image `index` of the strip shows in the shot: every pixel that is not the face colour drawn
// exactly (after `colour` maps it); (-1, -1) when nowhere.
template <class Map>
QPoint FindImage(const QImage &shot, const std::vector<COLORREF> &strip, int index, Map colour) {
    // Tries each offset at which a whole image fits, row by row, and returns the first match. The
    // `all` flag ends both inner loops at the first wrong pixel. A shot smaller than the image, or
    // a null one, never enters the loops and gives (-1, -1).
    const int size = CToolBar::ImageSize;
    for (int oy = 0; oy + size <= shot.height(); ++oy)
        for (int ox = 0; ox + size <= shot.width(); ++ox) {
            bool all = true;
            for (int y = 0; y < size && all; ++y)
                for (int x = 0; x < size && all; ++x) {
                    // Same layout as in TwoImageStrip: a row start of y * 32, then 16 more for
                    // image 1. Face pixels are skipped, since the button's background shows
                    // through there.
                    const COLORREF c = strip[std::size_t(y * 2 * size + index * size + x)];
                    if (c == Face)
                        continue;
                    // COLORREF and QRgb store red and blue in opposite order, so the colour is
                    // rebuilt from its components instead of comparing the raw values.
                    const COLORREF want = colour(c);
                    all =
                        shot.pixel(ox + x, oy + y) == qRgb(GetRValue(want), GetGValue(want), GetBValue(want));
                }
            if (all)
                return {ox, oy};
        }
    return {-1, -1};
}

// The colour map for images that must be drawn unchanged.
COLORREF Same(COLORREF c) {
    return c;
}

bool IsGrey(QRgb p) {
    return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
}

} // namespace

TEST_F(Framework, ToolBarButtonsShowImageIOfTheStripOfTheirResource) {
    const std::vector<COLORREF> strip = TwoImageStrip();
    // Registered before LoadToolBar is called again: the frame loaded this tool bar in OnCreate,
    // when the strip did not exist yet, so its buttons had no images.
    platform::ResourceImages::RegisterBitmapPixels(IDR_TEST, 2 * CToolBar::ImageSize, CToolBar::ImageSize,
                                                   strip);
    CToolBar &bar = Frame()->m_toolBar;
    ASSERT_TRUE(bar.LoadToolBar(IDR_TEST));
    // Puts button B into its disabled state before the shots are taken; the pending events are
    // then processed so that the widgets are up to date.
    Frame()->UpdateControlBars();
    platform::testing::ProcessEvents();
    EXPECT_TRUE(bar.HasButtonImage(ID_TOOL_A));
    EXPECT_TRUE(bar.HasButtonImage(ID_TOOL_B)); // image 1: the separator is not counted

    const QImage a = ButtonShot(bar, ID_TOOL_A);
    ASSERT_FALSE(a.isNull());
    EXPECT_LE(a.height(), 24);
    // Top left corner of image 0 in the shot, and the origin for the transparency check below.
    // That check reads (4, 8) of the image, which lies on neither the border nor the diagonal and
    // so is a face pixel.
    const QPoint at = FindImage(a, strip, 0, Same);
    EXPECT_GE(at.x(), 0) << "image 0 not drawn on button A";
    EXPECT_EQ(FindImage(a, strip, 1, Same), QPoint(-1, -1));
    // The face colour is transparent: the button's own background shows there.
    EXPECT_EQ(a.pixel(at.x() + 4, at.y() + 8), a.pixel(0, a.height() / 2));
    // The resource string is "工具甲\n甲"; the tooltip is the part after the line break.
    EXPECT_EQ(static_cast<QToolButton *>(bar.GetButtonWidget(ID_TOOL_A))->toolTip(),
              QString::fromWCharArray(L"甲"));

    // Button B is disabled by its update handler: its cross is drawn, in greys only.
    const QImage b = ButtonShot(bar, ID_TOOL_B);
    // The search demands the exact green, so it must fail for a disabled image. The two scans that
    // follow then tell "drawn in grey" from "not drawn at all".
    EXPECT_EQ(FindImage(b, strip, 1, Same), QPoint(-1, -1));
    // Set by any pixel that is neutral, differs from the corner pixel and is of middle brightness
    // (101 to 199). The bounds leave out near-black and near-white pixels.
    bool greyCross = false;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            greyCross |= IsGrey(b.pixel(x, y)) && b.pixel(x, y) != b.pixel(0, 0) &&
                         qRed(b.pixel(x, y)) > 100 && qRed(b.pixel(x, y)) < 200;
    EXPECT_TRUE(greyCross);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            EXPECT_FALSE(b.pixel(x, y) == qRgb(0, 160, 0)) << x << "," << y;

    // Pressed, the button looks different and still shows its image.
    bar.PressButton(ID_TOOL_A);
    platform::testing::ProcessEvents();
    const QImage pressed = ButtonShot(bar, ID_TOOL_A);
    EXPECT_NE(pressed, a);
    // Searched for again, not compared at the old place, so the style may shift the image of a
    // pressed button.
    EXPECT_GE(FindImage(pressed, strip, 0, Same).x(), 0);
    // The registry is shared by the whole program. A strip left behind would give images to the
    // tool bars that later tests load under the same id.
    platform::ResourceImages::Clear();
}

TEST_F(Framework, CommandBarButtonsTakeImagesOfTheirBitmapAndFallBackToText) {
    const std::vector<COLORREF> strip = TwoImageStrip();
    // The same number as IDD_BAR, which does not clash: dialogs and bitmaps are registered in
    // separate tables.
    constexpr UINT StripId = 701;
    platform::ResourceImages::RegisterBitmapPixels(StripId, 2 * CToolBar::ImageSize, CToolBar::ImageSize,
                                                   strip);
    CCommandBar &bar = Frame()->m_commandBar;
    // The strip holds two images, so asking for three is refused and adds none. That leaves the
    // next button, which wants image 0, with its text.
    EXPECT_FALSE(bar.AddBitmap(StripId, 3));
    EXPECT_TRUE(bar.AddButton(ID_APP_CMD, nullptr, 0));
    EXPECT_FALSE(bar.HasButtonImage(ID_APP_CMD));
    EXPECT_TRUE(bar.AddBitmap(StripId, 2));
    // Index 1 is the green cross. By now the bitmap has been accepted, so this button shows an
    // image and has no text.
    EXPECT_TRUE(bar.AddButton(ID_FRAME_CMD, nullptr, 1));
    EXPECT_TRUE(bar.AddButton(ID_NOBODY_CMD, nullptr, 2)); // past the strip's end
    platform::testing::ProcessEvents();
    EXPECT_TRUE(bar.HasButtonImage(ID_FRAME_CMD));
    EXPECT_GE(FindImage(ButtonShot(bar, ID_FRAME_CMD), strip, 1, Same).x(), 0);
    // One button was added before any bitmap was accepted, the other asks for an image past the
    // end. Both must show text; the first does not pick up image 0 when the bitmap arrives later.
    for (UINT id : {ID_APP_CMD, ID_NOBODY_CMD}) {
        EXPECT_FALSE(bar.HasButtonImage(id)) << id;
        EXPECT_FALSE(static_cast<QToolButton *>(bar.GetButtonWidget(id))->text().isEmpty()) << id;
    }
    EXPECT_TRUE(static_cast<QToolButton *>(bar.GetButtonWidget(ID_FRAME_CMD))->text().isEmpty());
    platform::ResourceImages::Clear();
}

// Checks that the bars and the view meet edge to edge down the 320 rows: command bar, rebar, view,
// dialog bar. Each top is compared with the bottom above it, so the test does not depend on the
// height of a bar.
TEST_F(Framework, FrameIsTheDeviceScreenWithBarsAboveAndBelowTheView) {
    CRect frame, command, rebar, dialogBar, view;
    Frame()->GetClientRect(&frame);
    EXPECT_EQ(frame, CRect(0, 0, 240, 320));
    Frame()->m_commandBar.GetWindowRect(&command);
    Frame()->m_reBar.GetWindowRect(&rebar);
    Frame()->m_dialogBar.GetWindowRect(&dialogBar);
    View()->GetWindowRect(&view);
    // GetWindowRect gives screen coordinates; they are turned into the frame's client coordinates
    // so that 0 and 320 are the frame's own edges.
    for (CRect *r : {&command, &rebar, &dialogBar, &view})
        Frame()->ScreenToClient(r);
    EXPECT_EQ(command.top, 0);
    EXPECT_EQ(rebar.top, command.bottom);
    EXPECT_EQ(view.top, rebar.bottom);
    EXPECT_EQ(view.bottom, dialogBar.top);
    EXPECT_EQ(dialogBar.bottom, 320);
    EXPECT_EQ(view.Width(), 240);

    // Without its band the rebar takes no room.
    Frame()->m_reBar.DeleteBand(0);
    // Read again, since the copy from before holds the old layout. With the rebar empty, the view
    // moves up to the command bar.
    View()->GetWindowRect(&view);
    Frame()->ScreenToClient(&view);
    EXPECT_EQ(view.top, command.bottom);
    // The tool bar was the content of the deleted band and goes out of sight with it.
    EXPECT_FALSE(Frame()->m_toolBar.IsWindowVisible());
}

TEST_F(Framework, ComboBoxNotificationsReachTheFrame) {
    ASSERT_NE(Frame()->m_combo, nullptr);
    Frame()->m_combo->AddString(L"全部");
    Frame()->m_combo->AddString(L"道路");
    // Picks row 1 of the list as a user would. The combo box sits in the command bar, yet its
    // selection change has to arrive in the frame's message map.
    EXPECT_TRUE(platform::testing::ChooseItem(Frame()->m_commandBar, int(IDC_COMBO), 1));
    EXPECT_EQ(g_ran, std::vector<std::string>{"combo"});
}

TEST_F(Framework, FramePreTranslatesHardwareKeysBeforeTheFocusedWindow) {
    // The new document's view has the focus.
    EXPECT_TRUE(platform::testing::PressHostKey(*Frame(), Qt::Key_Q));
    EXPECT_EQ(g_ran, std::vector<std::string>{"frame-key-Q"});
    EXPECT_TRUE(View()->keys.empty());

    // Three keys the frame does not swallow. The view is expected to get only the first two, as W
    // and Escape; the bracket key does not reach its key handler.
    platform::testing::PressHostKey(*Frame(), Qt::Key_W);
    platform::testing::PressHostKey(*Frame(), Qt::Key_Escape);
    platform::testing::PressHostKey(*Frame(), Qt::Key_BracketRight);
    EXPECT_EQ(View()->keys, (std::vector<UINT>{'W', VK_ESCAPE}));

    g_ran.clear();
    // Sent as a system key, so the frame sees WM_SYSKEYDOWN. The handheld code of A is 65, hence
    // the logged name.
    platform::testing::PressHostKey(*Frame(), Qt::Key_A, true);
    EXPECT_EQ(g_ran, std::vector<std::string>{"frame-syskey-65"});
}

TEST_F(Framework, NewAndOpenReuseTheOneDocumentAndAskBeforeDroppingChanges) {
    // Kept to prove that New and Open reuse this very object: both are compared with this pointer
    // later.
    TestDoc *doc = Doc();
    // The two titles are the first and second fields of the string registered under IDR_TEST.
    EXPECT_EQ(Frame()->GetFrameTitle(), CString(L"测试程序"));
    EXPECT_EQ(doc->GetTitle(), CString(L"测试文档"));

    doc->SetModifiedFlag(TRUE);
    {
        platform::testing::ScriptedMessageBox boxes;
        // Cancel must abandon the whole New command: the document stays modified. The box must
        // offer Yes, No and Cancel, or the user could not back out.
        boxes.Answer(IDCANCEL);
        m_app->OnFileNew();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Buttons(), UINT(MB_YESNOCANCEL));
        EXPECT_TRUE(doc->IsModified());
    }
    {
        platform::testing::ScriptedMessageBox boxes;
        boxes.Answer(IDNO);
        // No drops the changes, and the document must be emptied exactly once by the New that
        // follows.
        const int deletedBefore = doc->deleted;
        m_app->OnFileNew();
        EXPECT_EQ(Doc(), doc);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(doc->deleted, deletedBefore + 1);
    }
    // Written under the temporary root, which is why the program can open it with the device path
    // "\a.map". Opening takes the title from the file name and adds the path to the recent files.
    m_root.WriteFile("a.map", "x");
    EXPECT_EQ(m_app->OpenDocumentFile(L"\\a.map"), doc);
    EXPECT_EQ(doc->GetTitle(), CString(L"a.map"));
    EXPECT_EQ(m_app->GetRecentFiles(), std::vector<CString>{CString(L"\\a.map")});
}

TEST_F(Framework, RecentFileListKeepsFourMostRecentFirstAndSurvivesARestart) {
    // After five paths the list is 5, 4, 3, 2, as 1 has dropped off the end. "\3.MAP" matches
    // "\3.map" regardless of case, so it moves to the front in its new spelling, giving 3, 5, 4, 2
    // without a duplicate.
    for (const wchar_t *path : {L"\\1.map", L"\\2.map", L"\\3.map", L"\\4.map", L"\\5.map", L"\\3.MAP"})
        m_app->AddToRecentFileList(path);
    const std::vector<CString> expected{L"\\3.MAP", L"\\5.map", L"\\4.map", L"\\2.map"};
    EXPECT_EQ(m_app->GetRecentFiles(), expected);
    // Loading the settings again stands for a restart: the list has to come back from what was
    // stored, in the same order.
    m_app->LoadStdProfileSettings(4);
    EXPECT_EQ(m_app->GetRecentFiles(), expected);
}

TEST_F(Framework, ClosingAsksTheModifiedDocumentAndKeepsTheWindowOnCancel) {
    Doc()->SetModifiedFlag(TRUE);
    platform::testing::ScriptedMessageBox boxes;
    // The first close is cancelled, so the window handle survives. The document is still modified,
    // so the second close asks again; that makes two boxes in all.
    boxes.Answer(IDCANCEL);
    Frame()->SendMessage(WM_CLOSE);
    EXPECT_NE(Frame()->GetSafeHwnd(), nullptr);
    boxes.Answer(IDNO);
    Frame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(Frame()->GetSafeHwnd(), nullptr);
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

TEST_F(Framework, DialogBarButtonsFollowTheRouteAndItsUpdateHandlers) {
    CWnd *button = Frame()->m_dialogBar.GetDlgItem(IDC_BAR_BUTTON);
    ASSERT_NE(button, nullptr);
    Frame()->UpdateControlBars();
    // Nothing handles the bar's button: it stays as the template made it.
    EXPECT_TRUE(button->IsWindowEnabled());
    // The command is sent to the bar, not to the frame, and only the application handles it. The
    // bar therefore has to pass it on along the frame's route.
    EXPECT_TRUE(Frame()->m_dialogBar.OnCmdMsg(ID_APP_CMD, BN_CLICKED));
    EXPECT_EQ(g_ran, std::vector<std::string>{"app"});
}

TEST_F(Framework, DialogBarGivenAWidthKeepsItAndItsLeftEdgeInsideTheClientArea) {
    CDialogBar &bar = Frame()->m_dialogBar;
    CRect client;
    Frame()->GetClientRect(&client);
    // Lays the frame out again and returns the bar's place in client coordinates. MoveWindow and
    // SetBarWidth only take their final effect here, so it is called after each change.
    auto placed = [&] {
        Frame()->RecalcLayout();
        CRect r;
        bar.GetWindowRect(&r);
        Frame()->ScreenToClient(&r);
        return r;
    };
    // The height is measured instead of assumed; the expected rectangles all derive from it.
    const int height = placed().Height();
    const int top = client.bottom - height;
    EXPECT_EQ(placed(), CRect(0, top, 240, client.bottom)) << "no width: the whole row";

    bar.SetBarWidth(100);
    EXPECT_EQ(placed(), CRect(0, top, 100, client.bottom));
    // The left edge a bar was moved to is kept while it fits: 60 + 100 = 160 is within 240. For
    // the next move, 200 + 100 = 300 is too far, so the left edge becomes 240 - 100 = 140.
    bar.MoveWindow(60, top, 100, height);
    EXPECT_EQ(placed(), CRect(60, top, 160, client.bottom)) << "its own left edge stays";
    bar.MoveWindow(200, top, 100, height);
    EXPECT_EQ(placed(), CRect(140, top, 240, client.bottom)) << "moved in to end at the right edge";
    bar.SetBarWidth(400);
    EXPECT_EQ(placed(), CRect(0, top, 240, client.bottom)) << "at most the client width";
    bar.SetBarWidth(0);
    EXPECT_EQ(placed(), CRect(0, top, 240, client.bottom));

    // The view keeps the whole width above the bar's row.
    bar.SetBarWidth(100);
    // Called only to run the layout; the returned rectangle is not needed.
    placed();
    CRect view;
    View()->GetWindowRect(&view);
    Frame()->ScreenToClient(&view);
    EXPECT_EQ(view.Width(), 240);
    EXPECT_EQ(view.bottom, top);
}

TEST_F(Framework, StylusCaptureHasOneHolderUntilReleasedOrDestroyed) {
    CWnd first;
    CWnd second;
    ASSERT_TRUE(first.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), Frame(), 1));
    ASSERT_TRUE(second.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(20, 0, 40, 20), Frame(), 2));
    // SetCapture returns the previous holder: null here, and &first when the second window takes
    // the capture over.
    EXPECT_EQ(first.SetCapture(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), &first);
    EXPECT_EQ(second.SetCapture(), &first);
    EXPECT_EQ(CWnd::GetCapture(), &second);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // Nothing holds the capture any more, so a second release reports FALSE.
    EXPECT_FALSE(ReleaseCapture());
    first.SetCapture();
    // Destroying the holder has to clear the capture, or GetCapture would go on returning a window
    // that no longer exists.
    first.DestroyWindow();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    second.DestroyWindow();
}

// A main window waits for the window system to show it before its first paint; what is handled meanwhile
// can close it (a termination signal ending the session during the start): the update then paints nothing.
TEST_F(Framework, AMainWindowClosedWhileItsFirstShowIsAwaitedIsNotPainted) {
    TestFrame *frame = Frame();
    ASSERT_EQ(m_app->m_pMainWnd, frame);
    frame->ShowWindow(SW_SHOW);
    bool closed = false;
    // A zero timer fires only when events are processed, so the frame is closed from inside
    // UpdateWindow if that call waits. Without the wait `closed` stays false, and the first check
    // tells this apart from a frame that failed to close.
    QTimer::singleShot(0, [&] {
        frame->SendMessage(WM_ENDSESSION, TRUE, 0);
        closed = true;
    });
    frame->UpdateWindow();
    EXPECT_TRUE(closed) << "the update did not wait for the window system";
    EXPECT_EQ(frame->GetSafeHwnd(), nullptr);
}

// The first six titles of the menu below share one command and only the last has its own, so the
// log shows whether the item under the last title ran.
constexpr UINT IDR_WIDE = 702;
constexpr UINT ID_FIRST_TITLE_CMD = 40021;
constexpr UINT ID_LAST_TITLE_CMD = 40022;

// More titles than a command bar on the portrait screen has room for.
const platform::MenuTemplate WideMenus[] = {
    {IDR_WIDE,
     {{L"工程", 0, {{L"首项命令", ID_FIRST_TITLE_CMD}}},
      {L"测量", 0, {{L"测量命令", ID_FIRST_TITLE_CMD}}},
      {L"工具", 0, {{L"工具命令", ID_FIRST_TITLE_CMD}}},
      {L"设置", 0, {{L"设置命令", ID_FIRST_TITLE_CMD}}},
      {L"视图", 0, {{L"视图命令", ID_FIRST_TITLE_CMD}}},
      {L"窗口", 0, {{L"窗口命令", ID_FIRST_TITLE_CMD}}},
      {L"系统", 0, {{L"末项命令", ID_LAST_TITLE_CMD}}}}},
};

// Frame that logs command ids in its own vector, as the test using it runs without the fixture and
// its g_ran.
class CommandLogFrame : public CFrameWnd {
public:
    std::vector<UINT> commands;
    void OnFirst() { commands.push_back(ID_FIRST_TITLE_CMD); }
    void OnLast() { commands.push_back(ID_LAST_TITLE_CMD); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CommandLogFrame, CFrameWnd)
ON_COMMAND(ID_FIRST_TITLE_CMD, OnFirst)
ON_COMMAND(ID_LAST_TITLE_CMD, OnLast)
END_MESSAGE_MAP()

// A title the command bar has no room for is in the list of the bar's overflow button. A tap on the button
// opens the list and returns, the list left to the event loop as a title's own menu is (never a loop of
// its own inside the tap, which the program would not come out of until the list closed); a tap on the
// title opens its menu, a tap on its item runs the command and closes both. A tap on the button while its
// list is open closes the list.
TEST(CommandBarOverflow, ATitleBeyondTheBarIsOpenedFromTheOverflowListAndItsItemRunsItsCommand) {
    platform::testing::EnsureOffscreenApp();
    platform::FrameResources::RegisterMenus(WideMenus);
    CommandLogFrame frame;
    ASSERT_TRUE(frame.LoadFrame(0));
    CCommandBar bar;
    ASSERT_TRUE(bar.Create(&frame, 1));
    ASSERT_TRUE(bar.InsertMenuBar(IDR_WIDE));
    frame.ShowWindow(SW_SHOW);
    frame.SetForegroundWindow();
    platform::testing::ProcessEvents();
    // The name Qt gives the extension button of its menu bar, which is visible only when titles do
    // not fit. The assertion keeps the test from passing on a bar that has room for all of them.
    auto *more = frame.Impl()->widget->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_TRUE(more && more->isVisible()) << "the titles all fit";

    // Should a tap hold the program in a loop of its own, the open list is closed after a while.
    bool returned = false, held = false;
    const auto release = [&] {
        // Watchdog for one tap. If `returned` is still false after three seconds, the tap is stuck
        // in a nested event loop: `held` records that, and closing the popups lets the loop end so
        // that the test fails instead of hanging.
        QTimer::singleShot(3000, [&] {
            if (returned)
                return;
            held = true;
            while (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
    };
    release();
    ASSERT_TRUE(platform::testing::OpenBarMenu(frame, L"系统"));
    returned = true;
    EXPECT_FALSE(held);
    EXPECT_EQ(platform::testing::ShownPopups().size(), 2u) << "the list and the title's menu";
    const CRect item = platform::testing::ShownMenuItem(L"末项命令");
    ASSERT_FALSE(item.IsRectEmpty());
    ASSERT_TRUE(platform::testing::TapShownMenu(item.CenterPoint()));
    platform::testing::ProcessEvents();
    EXPECT_EQ(frame.commands, std::vector<UINT>{ID_LAST_TITLE_CMD});
    EXPECT_TRUE(platform::testing::ShownPopups().empty());
    EXPECT_FALSE(more->isDown());

    // Armed anew for the second round, which taps the button itself to check that the list opens
    // and closes.
    returned = false;
    release();
    // TapScreen takes screen coordinates, so the centre is mapped from the button. The same point
    // is tapped twice: the first tap opens the list, the second closes it.
    const QPoint centre = more->mapToGlobal(more->rect().center());
    platform::testing::input::TapScreen(centre);
    returned = true;
    EXPECT_FALSE(held);
    EXPECT_EQ(platform::testing::ShownPopups().size(), 1u);
    platform::testing::input::TapScreen(centre);
    EXPECT_TRUE(platform::testing::ShownPopups().empty());
    EXPECT_FALSE(more->isDown());
    // Still the one command from the first round: opening and closing the list runs nothing.
    EXPECT_EQ(frame.commands.size(), 1u);
    frame.DestroyWindow();
}

TEST(DeviceScreenFrame, LandscapeProgramGetsA320By240Frame) {
    platform::testing::EnsureOffscreenApp();
    // Set before LoadFrame, as the frame takes its size at creation. The portrait size is put back
    // at the end because the setting is global.
    platform::DeviceScreen::SetSize(320, 240);
    CFrameWnd frame;
    ASSERT_TRUE(frame.LoadFrame(0));
    CRect r;
    frame.GetClientRect(&r);
    EXPECT_EQ(r, CRect(0, 0, 320, 240));
    frame.DestroyWindow();
    platform::DeviceScreen::SetSize(240, 320);
}

} // namespace
