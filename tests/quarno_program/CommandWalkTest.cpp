// A walk over everything a surveyor can reach in the running program: every item of menu 103 and its
// submenus, every tool-bar button tapped with the stylus where it shows on the screen, and every key of
// the keypad that the frame's key table knows. Each must do something a surveyor sees (a dialog or a
// message opens, the map's window moves, a file is written, a bar or a setting changes), unless its
// command is in the short list of commands whose work is still to be built, each named with the open
// issue that builds it; those must show disabled and do nothing, so the list only ever shrinks.
#include "QuarnoProgramTest.h"
#include "mapmodel/CDian.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/DeviceServices.h"
#include "platform/ui/FrameResources.h"
#include "platform/ui/HardwareKeys.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/FrameKeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <Qt>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

using platform::testing::ModalDriver;
using platform::testing::PressHostKey;
using platform::testing::ScriptedMessageBox;
using quarno_test::QuarnoProgram;

// Commands whose work is not built yet, with the open issue that builds it.
const std::map<UINT, int> kNotBuiltYet = {};
// Commands that wait for the surveyor's data, which the walk does not give: "生成计划线" needs three
// corners of a region, "下一测线" and "上一测线" planned lines. Shown disabled.
const std::set<UINT> kDisabledWithoutData = {ID_GENERATE_PLAN_LINES, ID_NEXT_LINE, ID_PREV_LINE};
// Commands enabled in region navigation that have no work of their own ("编辑区域", "编辑计划线").
const std::set<UINT> kNoWork = {ID_EDIT_REGION, ID_EDIT_PLAN_LINES};
// Of those, the ones the main frame keeps enabled with its no-op handler until the view takes them.
const std::set<UINT> kEnabledNoOp = {};

bool NotBuilt(UINT command) {
    return kNotBuiltYet.count(command) != 0;
}

// Every file under the device root with its size and time: a written file changes this.
std::string FilesOnDisk(const std::filesystem::path &root) {
    std::ostringstream out;
    for (const auto &e : std::filesystem::recursive_directory_iterator(root)) {
        if (!e.is_regular_file())
            continue;
        out << e.path().string() << ' ' << e.file_size() << ' '
            << e.last_write_time().time_since_epoch().count() << '\n';
    }
    return out.str();
}

// What a surveyor can see change.
struct Seen {
    std::size_t dialogs = 0;
    std::size_t boxes = 0;
    double scale = 0, left = 0, top = 0;
    BOOL modified = FALSE;
    int naviMode = 0, autoRecord = 0, geodetic = 0, corner = 0, track = 0;
    std::size_t bands = 0;
    bool infoBar = false;
    std::string files;
    std::size_t deviceCalls = 0;
    int liveEntities = 0;
    int windows = 0; // modeless windows (tool bars of their own, warnings)
    int toolState = 0;
    int autoLineChange = 0; // the check of "自动换线"
    std::string pressedButtons;
    bool operator==(const Seen &) const = default;
};

class CommandWalk : public QuarnoProgram {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        // A map with something on it, so that the whole-map, undo and redo commands have work.
        CDian *dian = m_doc->AddDian(0.0, 1, 1, 500100.0, 2600100.0, 10.0, 0.0);
        ASSERT_NE(dian, nullptr);
        m_doc->LogEdit(1, 1, m_doc->GetLastIndex(1));
        CDian *second = m_doc->AddDian(0.0, 1, 1, 500200.0, 2600180.0, 10.0, 0.0);
        ASSERT_NE(second, nullptr);
        m_doc->LogEdit(1, 1, m_doc->GetLastIndex(1));
        // Every tool bar shows.
        CGraphSettings &graph = m_doc->m_graph;
        graph.ToolBarOperation = graph.ToolBarDraw = graph.ToolBarEdit = graph.ToolBarGps = 1;
        m_frame->LayoutBars(1, 1, 1, 1);
        m_deviceCalls.Clear();
    }

    Seen Look() const {
        Seen s;
        s.dialogs = m_driver ? m_driver->Opened().size() : 0;
        s.boxes = m_boxes ? m_boxes->Shown().size() : 0;
        s.scale = g_dMapScale;
        s.left = g_dMapLeft;
        s.top = g_dMapTop;
        s.modified = m_doc->IsModified();
        s.naviMode = m_doc->m_nNaviMode;
        s.autoRecord = m_doc->m_nAutoRecord;
        s.geodetic = m_doc->m_bShowGeodetic;
        s.corner = m_doc->m_graph.bCorner;
        s.track = m_doc->m_graph.bSurveyTrack;
        s.bands = m_frame->GetReBar().GetBandCount();
        s.infoBar = m_frame->GetInfoBar().IsWindowVisible() != FALSE;
        s.files = FilesOnDisk(m_root.Path());
        s.deviceCalls = m_deviceCalls.Calls().size();
        for (int t = 1; t <= 7; ++t)
            for (int i = 0; i <= m_doc->GetLastIndex(t); ++i)
                s.liveEntities += m_doc->GetEntity(t, i)->m_nDeleted == 0 ? 1 : 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            s.windows += w->isVisible() ? 1 : 0;
        s.toolState = m_view->GetToolState();
        s.autoLineChange = m_doc->m_regionNavi.m_bAutoChange;
        CToolBar *bars[] = {&m_frame->GetOperationBar(), &m_frame->GetDrawBar(), &m_frame->GetEditBar(),
                            &m_frame->GetReceiverBar(), &m_frame->GetCommandBar()};
        for (CToolBar *bar : bars)
            for (int i = 0; i < bar->GetCount(); ++i)
                if (bar->GetItemID(i) != 0 && bar->IsButtonPressed(bar->GetItemID(i)))
                    s.pressedButtons += std::to_string(bar->GetItemID(i)) + ' ';
        return s;
    }

    // Runs one step of the walk with fresh dialog and message-box doubles (every dialog cancelled, every
    // question answered No) and tells whether anything a surveyor sees changed.
    bool Changes(const std::function<void()> &step) {
        ModalDriver driver;
        ScriptedMessageBox boxes;
        m_driver = &driver;
        m_boxes = &boxes;
        // The map's window moved off to one side, so that a view command always has a change to make.
        g_dMapLeft += 7.0;
        const platform::testing::OpenedWindows opened;
        const Seen before = Look();
        step();
        platform::testing::Settle();
        const Seen after = Look();
        // A modeless window the step opened is closed again, so that the next step starts as this one did.
        opened.Close();
        m_driver = nullptr;
        m_boxes = nullptr;
        return !(after == before);
    }

    ModalDriver *m_driver = nullptr;
    platform::KeptDeviceCalls m_deviceCalls; // the device calls made from the start on
    ScriptedMessageBox *m_boxes = nullptr;
};

// The leaf items of a menu, submenus included, with their texts.

TEST_F(CommandWalk, EveryMenuItemDoesItsWorkOrIsListedAsNotBuiltYet) {
    const platform::MenuTemplate *menu = platform::FrameResources::FindMenu(IDR_MAINFRAME);
    ASSERT_NE(menu, nullptr);
    std::vector<platform::MenuItemTemplate> items;
    menu_road::Leaves(menu->items, items);
    ASSERT_GT(items.size(), 90u);
    CCommandBar &bar = m_frame->GetCommandBar();
    // The item chosen with the stylus and the menu keys; whether it could be taken.
    const auto choose = [&](UINT id, bool &taken) { return Changes([&] { taken = ChooseFromMenu(id); }); };
    for (const auto &item : items) {
        SCOPED_TRACE(testing::Message() << item.id << ' ' << CString(item.text).GetString());
        ASSERT_TRUE(m_frame->GetSafeHwnd());
        EXPECT_EQ(bar.GetMenuItemText(item.id), CString(item.text));
        bool taken = false;
        if (NotBuilt(item.id)) {
            EXPECT_FALSE(choose(item.id, taken))
                << "works now: take it off the list of issue " << kNotBuiltYet.at(item.id);
            EXPECT_EQ(taken, kEnabledNoOp.count(item.id) != 0)
                << "not built yet (issue " << kNotBuiltYet.at(item.id) << "): shown disabled";
            continue;
        }
        if (kDisabledWithoutData.count(item.id)) {
            EXPECT_FALSE(choose(item.id, taken)) << "needs data the walk does not give";
            EXPECT_FALSE(taken) << "needs data the walk does not give: shown disabled";
            continue;
        }
        if (kNoWork.count(item.id)) {
            EXPECT_FALSE(choose(item.id, taken)) << "has no work of its own";
            EXPECT_TRUE(taken);
            continue;
        }
        EXPECT_TRUE(choose(item.id, taken)) << "nothing a surveyor sees happened";
        EXPECT_TRUE(taken) << "shown disabled";
    }
}

// Where a button shows, in the frame's client area.
CPoint CentreInFrame(CToolBar &bar, int index, CWnd &frame) {
    CRect r;
    bar.GetItemRect(index, &r);
    bar.ClientToScreen(&r);
    frame.ScreenToClient(&r);
    return r.CenterPoint();
}

TEST_F(CommandWalk, EveryToolBarButtonAnswersTheStylus) {
    CToolBar *bars[] = {&m_frame->GetOperationBar(), &m_frame->GetDrawBar(), &m_frame->GetEditBar(),
                        &m_frame->GetReceiverBar(), &m_frame->GetCommandBar()};
    int buttons = 0;
    for (CToolBar *bar : bars) {
        for (int i = 0; i < bar->GetCount(); ++i) {
            const UINT id = bar->GetItemID(i);
            if (id == 0)
                continue;
            ++buttons;
            SCOPED_TRACE(testing::Message() << "button " << id);
            ASSERT_TRUE(m_frame->GetSafeHwnd());
            m_frame->UpdateControlBars();
            if (NotBuilt(id)) {
                EXPECT_FALSE(bar->IsButtonEnabled(id))
                    << "not built yet (issue " << kNotBuiltYet.at(id) << ")";
                EXPECT_FALSE(Changes([&] {
                    platform::testing::TapAt(*m_frame, CentreInFrame(*bar, i, *m_frame));
                })) << "works now: take it off the list of issue "
                    << kNotBuiltYet.at(id);
                continue;
            }
            EXPECT_TRUE(bar->IsButtonEnabled(id));
            EXPECT_TRUE(Changes([&] {
                platform::testing::TapAt(*m_frame, CentreInFrame(*bar, i, *m_frame));
            })) << "the tap changed nothing";
        }
    }
    EXPECT_EQ(buttons, 41);
}

// The keypad's keys (host keys) and the handheld key each gives.
std::vector<int> KeypadKeys() {
    std::vector<int> keys;
    for (int k = Qt::Key_0; k <= Qt::Key_9; ++k)
        keys.push_back(k);
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        keys.push_back(k);
    keys.push_back(Qt::Key_BracketRight);
    return keys;
}

TEST_F(CommandWalk, EveryKeyOfTheKeyTableDoesItsWork) {
    int walked = 0;
    for (int key : KeypadKeys()) {
        const FrameKey row = LookupFrameKey(int(platform::HandheldKeyCode(key)));
        if (row.action == FrameKeyAction::None)
            continue;
        ++walked;
        SCOPED_TRACE(testing::Message() << "key " << key);
        ASSERT_TRUE(m_frame->GetSafeHwnd());
        // 'B' opens the point library and 'H' stores at once on a second press.
        const int presses =
            row.action == FrameKeyAction::SurveyPointLibrary || row.action == FrameKeyAction::QuickStore ? 2
                                                                                                         : 1;
        // The map keeps the keyboard after whatever the key before opened has closed again.
        auto press = [&] {
            for (int n = 0; n < presses; ++n)
                EXPECT_TRUE(PressHostKey(*m_view, key));
        };
        if (row.action == FrameKeyAction::PostCommand && NotBuilt(row.command)) {
            EXPECT_FALSE(Changes(press))
                << "works now: take it off the list of issue " << kNotBuiltYet.at(row.command);
            continue;
        }
        if (row.action == FrameKeyAction::RepaintView) {
            // Something drawn over the map goes with the repaint.
            CClientDC dc(m_view);
            const COLORREF shown = dc.GetPixel(120, 100);
            dc.SetPixel(120, 100, shown ^ 0xFFFFFF);
            press();
            EXPECT_TRUE(platform::testing::WaitUntil([&] { return dc.GetPixel(120, 100) == shown; }, 2000));
            continue;
        }
        EXPECT_TRUE(Changes(press)) << "the key changed nothing";
    }
    EXPECT_GE(walked, 20);
    // Esc is the exit key: it asks before the program ends.
    ScriptedMessageBox boxes;
    EXPECT_TRUE(PressHostKey(*m_view, Qt::Key_Escape));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, L"确认退出Quarno?");
    EXPECT_TRUE(m_frame->GetSafeHwnd());
}

} // namespace
