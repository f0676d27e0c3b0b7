/*
 * Drives a file tree control and the open and save dialogs built around it against a temporary
 * device folder. One fixture fills that folder and holds the tree in a plain window; a second
 * derives from it and adds a scripted user and scripted message boxes; a third adds a long folder
 * and taps. A dialog test registers its callback with the driver before it calls DoModal, since
 * the modal call returns only after the callback has closed the dialog; results and recorded boxes
 * are checked afterwards. Dialog flavour, templates and screen size outlive a single dialog, so
 * tests that change them must see them put back.
 */
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CFileSaveDlg.h"
#include "common/ui/CFileTreeCtrl.h"
#include "common/ui/FileDialogFlavour.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/DeviceScreen.h"
#include "tests/FileDialogInput.h"

#include <Qt>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT TreeId = 1011;

// A tree control in a bare window, as a dialog would hold it.
class FileTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        host.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 240, 320), nullptr, 0);
        tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 240, 300), &host, TreeId);
        // Mixed case matters here: by character code Temp would come before jobs, B.DAT before
        // a.dat and plan.MAP before plan.dat, so the lists expected below hold only for a sort
        // that ignores case.
        root.MakeFolder("Temp/Sub");
        root.MakeFolder("jobs");
        root.WriteFile("Temp/a.dat", "1");
        root.WriteFile("Temp/B.DAT", "1");
        root.WriteFile("Temp/plan.MAP", "1");
        root.WriteFile("Temp/plan.dat", "1");
        root.WriteFile("Temp/zz.txt", "1");
        root.WriteFile("readme.txt", "1");
    }
    // Reads the direct children in sibling order and expands nothing, so a folder not yet opened
    // yields just its one blank placeholder.
    std::vector<CString> Children(HTREEITEM item) {
        std::vector<CString> names;
        for (HTREEITEM h = tree.GetChildItem(item); h; h = tree.GetNextSiblingItem(h))
            names.push_back(tree.GetItemText(h));
        return names;
    }
    // Looks among direct children only and compares the name exactly, case included. It gives
    // nullptr when nothing matches.
    HTREEITEM Child(HTREEITEM item, const wchar_t *name) {
        for (HTREEITEM h = tree.GetChildItem(item); h; h = tree.GetNextSiblingItem(h))
            if (tree.GetItemText(h) == name)
                return h;
        return nullptr;
    }
    // Members are destroyed in reverse order: the tree goes first, then its host window, and the
    // folder on disk last. Keep the root declared first so the files outlive the control that
    // lists them.
    platform::testing::TempDeviceRoot root;
    CWnd host;
    CFileTreeCtrl tree;
};

TEST_F(FileTreeTest, DeviceRootShowsAsAnEmptyFolderItemWithSortedChildren) {
    ASSERT_TRUE(tree.DisplayTree(L"\\", TRUE));
    HTREEITEM top = tree.GetRootItem();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(tree.GetItemText(top), L"");
    // Both start at -1, a value no check accepts, so a call that left them untouched would fail.
    // Folders carry image 1 and files image 0, as the selection test below shows.
    int image = -1, selected = -1;
    tree.GetItemImage(top, image, selected);
    EXPECT_EQ(image, 1);
    // Folders first, then files, each group sorted without regard to case; folders hold a placeholder.
    EXPECT_EQ(Children(top), (std::vector<CString>{L"jobs", L"Temp", L"readme.txt"}));
    EXPECT_EQ(Children(Child(top, L"Temp")), std::vector<CString>{L""});
    // The root's blank text adds nothing to the path, which comes out with a single leading
    // backslash.
    EXPECT_EQ(tree.GetItemPath(Child(top, L"Temp")), L"\\Temp");
}

TEST_F(FileTreeTest, SelectPathOpensFoldersAndSelectsTheFile) {
    tree.DisplayTree(L"\\", TRUE);
    // The path is given in another case than on disk. The match ignores case, while the item's
    // text and path come back in the spelling of the folder: \temp\A.dat is found as \Temp\a.dat.
    EXPECT_TRUE(tree.SelectPath(L"\\temp\\A.dat"));
    HTREEITEM selected = tree.GetSelectedItem();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(tree.GetItemText(selected), L"a.dat");
    EXPECT_EQ(tree.GetItemPath(selected), L"\\Temp\\a.dat");
    HTREEITEM temp = tree.GetParentItem(selected);
    // Selecting the file had to open Temp, so its blank placeholder is gone and the real entries
    // stand in its place.
    EXPECT_EQ(Children(temp),
              (std::vector<CString>{L"Sub", L"a.dat", L"B.DAT", L"plan.dat", L"plan.MAP", L"zz.txt"}));
    int image = -1, sel = -1;
    tree.GetItemImage(selected, image, sel);
    EXPECT_EQ(image, 0);
}

// A failed selection is not free of effects: the folders on the way stay open, only the selected
// item is left as it was.
TEST_F(FileTreeTest, SelectPathOfAMissingFileOpensItsFolderAndReturnsZero) {
    tree.DisplayTree(L"\\", TRUE);
    HTREEITEM before = tree.GetSelectedItem();
    EXPECT_FALSE(tree.SelectPath(L"\\Temp\\missing.dat"));
    EXPECT_EQ(tree.GetSelectedItem(), before);
    HTREEITEM temp = Child(tree.GetRootItem(), L"Temp");
    EXPECT_TRUE(tree.GetItemState(temp, TVIS_EXPANDED) & TVIS_EXPANDED);
}

TEST_F(FileTreeTest, FiltersKeepFilesByTheirLastThreeCharacters) {
    struct Case {
        std::vector<const wchar_t *> filters;
        std::vector<CString> files;
    };
    // No filter lets every file through, *.map also takes plan.MAP because case does not count,
    // and with two filters a file needs to match just one of them.
    const Case cases[] = {
        {{}, {L"a.dat", L"B.DAT", L"plan.dat", L"plan.MAP", L"zz.txt"}},
        {{L"*.map"}, {L"plan.MAP"}},
        {{L"*.dat", L"*.txt"}, {L"a.dat", L"B.DAT", L"plan.dat", L"zz.txt"}},
    };
    for (const Case &c : cases) {
        // Filters add up on a control, so each case gets a fresh tree. They have to be in place
        // before DisplayTree, which already fills the top level.
        CFileTreeCtrl filtered;
        filtered.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &host, 2000);
        for (const wchar_t *f : c.filters)
            filtered.AddFilter(f);
        filtered.DisplayTree(L"\\Temp", TRUE);
        std::vector<CString> files;
        HTREEITEM top = filtered.GetRootItem();
        EXPECT_EQ(filtered.GetItemText(top), L"\\Temp");
        // Sub is skipped because the cases list files only; what is compared is the effect of the
        // filters on files, in display order.
        for (HTREEITEM h = filtered.GetChildItem(top); h; h = filtered.GetNextSiblingItem(h))
            if (filtered.GetItemText(h) != L"Sub")
                files.push_back(filtered.GetItemText(h));
        EXPECT_EQ(files, c.files);
    }
}

// Collapsing throws the children away and puts the blank placeholder back, and the next expansion
// reads the folder again. That is how new.dat shows up without a refresh call. The placeholder
// returns even for a folder that was found empty, so such a folder can be opened again later.
TEST_F(FileTreeTest, CollapsingAndExpandingShowsFilesAddedInBetween) {
    tree.DisplayTree(L"\\", TRUE);
    HTREEITEM jobs = Child(tree.GetRootItem(), L"jobs");
    tree.Expand(jobs, TVE_EXPAND);
    EXPECT_TRUE(Children(jobs).empty());
    tree.Expand(jobs, TVE_COLLAPSE);
    EXPECT_EQ(Children(jobs), std::vector<CString>{L""});
    root.WriteFile("jobs/new.dat", "1");
    tree.Expand(jobs, TVE_EXPAND);
    EXPECT_EQ(Children(jobs), std::vector<CString>{L"new.dat"});
}

TEST_F(FileTreeTest, SelectPathUnderANamedRootFolder) {
    // The trailing backslash is dropped from the root's text. Unlike the device root, a named root
    // shows its whole path, and SelectPath matches that part without regard to case as well. The
    // target may be a folder, not just a file.
    tree.DisplayTree(L"\\Temp\\", TRUE);
    EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), L"\\Temp");
    EXPECT_TRUE(tree.SelectPath(L"\\TEMP\\sub"));
    EXPECT_EQ(tree.GetItemPath(tree.GetSelectedItem()), L"\\Temp\\Sub");
}

class FileDialogTest : public FileTreeTest {
protected:
    // The base SetUp comes first because it brings up the application and the files. Registering
    // the templates for each test also replaces a set that an earlier test left behind.
    void SetUp() override {
        FileTreeTest::SetUp();
        common::RegisterFileDialogTemplates(common::QuarnoFileDialogs());
    }
    platform::testing::ModalDriver driver;
    platform::testing::ScriptedMessageBox boxes;
};

// Called from the driver's callbacks, while the dialog and its controls exist.
CString Text(CWnd &dlg, UINT id) {
    CString s;
    dlg.GetDlgItemText(int(id), s);
    return s;
}

TEST_F(FileDialogTest, OpenDialogReturnsTheSelectedFileAndRefusesAFolder) {
    CFileOpenDlg dlg;
    dlg.AddFilter(L"*.dat");
    dlg.SetInitialPath(L"\\Temp");
    // The callback presses OK twice. The first time the path is still the folder \Temp, so a
    // message appears and the dialog stays; the second time a file is selected and OK closes it.
    driver.When(common::IDD_FILE_OPEN, [](CDialog &d) {
        auto &open = static_cast<CFileOpenDlg &>(d);
        EXPECT_EQ(Text(d, 1000), L"\\Temp");
        platform::testing::Click(d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        open.Tree().SelectPath(L"\\Temp\\plan.dat");
        EXPECT_EQ(Text(d, 1000), L"\\Temp\\plan.dat");
        platform::testing::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), L"\\Temp\\plan.dat");
    // Exactly one box: the refusal of the folder. The accepted file brings up none.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, L"请选择文件!");
}

TEST_F(FileDialogTest, SaveDialogGivesTheNameTheFiltersExtension) {
    struct Case {
        const wchar_t *typed;
        const wchar_t *path;
    };
    // An extension already typed is replaced, not extended: route.txt becomes route.map, not
    // route.txt.map. The path box follows the name while it is typed, before OK is pressed.
    for (const Case &c : {Case{L"route", L"\\Temp\\route.map"}, Case{L"route.txt", L"\\Temp\\route.map"},
                          Case{L"新图", L"\\Temp\\新图.map"}}) {
        CFileSaveDlg dlg;
        dlg.SetFilter(L"*.map");
        dlg.SetInitialPath(L"\\Temp");
        driver.When(common::IDD_FILE_SAVE, [&](CDialog &d) {
            EXPECT_EQ(Text(d, 1025), L"\\Temp");
            platform::testing::TypeText(d, 1389, c.typed);
            EXPECT_EQ(Text(d, 1025), c.path);
            platform::testing::Click(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetPathName(), c.path);
    }
    // The first two rounds both end at route.map, yet no overwrite question comes up: the dialog
    // hands back a path and creates no file.
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(FileDialogTest, KeysTypedAtOnceGoIntoTheSaveDialogsNameBox) {
    CFileSaveDlg dlg;
    dlg.SetFilter(L"*.map");
    dlg.SetInitialPath(L"\\Temp");
    driver.When(common::IDD_FILE_SAVE, [&](CDialog &d) {
        // The keys are sent to the dialog, not to the name box. They arrive there only if the box
        // has the focus from the start, which is what this checks.
        for (int key : {Qt::Key_R, Qt::Key_1})
            platform::testing::PressHostKey(d, key);
        EXPECT_EQ(Text(d, 1389), L"r1");
        EXPECT_EQ(Text(d, 1025), L"\\Temp\\r1.map");
        platform::testing::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), L"\\Temp\\r1.map");
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(FileDialogTest, SaveDialogAsksBeforeOverwritingAnExistingFile) {
    root.WriteFile("Temp/x.map", "old");
    // Refusing the overwrite leaves the dialog open with the focus back in the name box; agreeing
    // closes it with IDOK.
    for (int answer : {IDCANCEL, IDOK}) {
        // Without this the second round would count the first round's box too and find two. The
        // answer has to be set before the click, since the question comes up while OK is being
        // handled.
        boxes.Clear();
        boxes.Answer(answer);
        CFileSaveDlg dlg;
        dlg.SetFilter(L"*.map");
        // An initial path that names a file is split: the folder goes to the tree, x.map to the
        // name box.
        dlg.SetInitialPath(L"\\Temp\\x.map");
        bool stayed = false;
        driver.When(common::IDD_FILE_SAVE, [&](CDialog &d) {
            EXPECT_EQ(Text(d, 1389), L"x.map");
            EXPECT_EQ(Text(d, 1025), L"\\Temp\\x.map");
            platform::testing::Click(d, IDOK);
            stayed = d.IsWindowVisible();
            if (stayed) {
                EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(1389));
                // After a refusal the dialog is still running, so it must be cancelled here or
                // DoModal would not return.
                platform::testing::Click(d, IDCANCEL);
            }
        });
        EXPECT_EQ(dlg.DoModal(), answer == IDOK ? IDOK : IDCANCEL);
        EXPECT_EQ(stayed, answer != IDOK);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, L"文件已存在,是否覆盖?");
        EXPECT_EQ(boxes.Shown()[0].caption, L"提示");
        EXPECT_EQ(boxes.Shown()[0].Buttons(), MB_OKCANCEL);
    }
}

TEST_F(FileDialogTest, SaveDialogRefusesABlankName) {
    CFileSaveDlg dlg;
    dlg.SetFilter(L"*.map");
    driver.When(common::IDD_FILE_SAVE, [&](CDialog &d) {
        // A name of nothing but spaces counts as empty: OK shows the message and leaves the dialog
        // up, so Cancel has to end it.
        EXPECT_TRUE(platform::testing::TypeText(d, 1389, L"   "));
        EXPECT_TRUE(platform::testing::Click(d, IDOK));
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_TRUE(platform::testing::Click(d, IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, L"文件名为空");
    EXPECT_EQ(boxes.Shown()[0].caption, L"提示");
    EXPECT_EQ(boxes.Shown()[0].Icon(), MB_ICONINFORMATION);
}

TEST_F(FileDialogTest, DialogsFillTheDeviceScreen) {
    CFileOpenDlg dlg;
    driver.When(common::IDD_FILE_OPEN, [](CDialog &d) {
        // The title bar at the top, the dialog below it, together the whole screen.
        const CRect bar = platform::testing::TitleBarRect(d);
        // The bar's height is compared with itself here, so the next check is needed to rule out a
        // bar of zero height. If the bar were 20 high, the window would have to span 20 to 320.
        EXPECT_EQ(bar, CRect(0, 0, 240, bar.Height()));
        EXPECT_GT(bar.Height(), 0);
        CRect window;
        d.GetWindowRect(window);
        EXPECT_EQ(window, CRect(0, bar.bottom, 240, 320));
        platform::testing::SaveSnapshot(d, L"file-open-dialog.png");
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
}

TEST_F(FileDialogTest, KorvelsFlavourUsesItsOwnIdsAndTexts) {
    // On Korvel's landscape screen, where its dialogs' buttons lie.
    struct KorvelScreen {
        KorvelScreen() { platform::DeviceScreen::SetSize(320, 240); }
        ~KorvelScreen() {
            platform::DeviceScreen::SetSize(platform::DeviceScreen::DefaultWidth,
                                            platform::DeviceScreen::DefaultHeight);
        }
    } screen;
    common::SetFileDialogFlavour(common::KorvelFileDialogs());
    common::RegisterFileDialogTemplates(common::KorvelFileDialogs());
    CFileOpenDlg open;
    driver.When(common::IDD_FILE_OPEN, [](CDialog &d) {
        // The dialog ids are the same in both flavours, but the controls inside are numbered
        // differently: 1011, the tree elsewhere in these tests, does not exist here.
        EXPECT_NE(d.GetDlgItem(1001), nullptr);
        EXPECT_EQ(d.GetDlgItem(1011), nullptr);
        platform::testing::Click(d, IDOK);
        platform::testing::Click(d, IDCANCEL);
    });
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    CFileSaveDlg save;
    save.SetFilter(L"*.gph");
    save.SetInitialPath(L"\\Temp");
    driver.When(common::IDD_FILE_SAVE, [](CDialog &d) {
        platform::testing::TypeText(d, 1041, L"line");
        EXPECT_EQ(Text(d, 1004), L"\\Temp\\line.gph");
        // A valid name is emptied again before OK, which brings up the second of the two messages
        // checked below.
        platform::testing::TypeText(d, 1041, L"");
        platform::testing::Click(d, IDOK);
        platform::testing::Click(d, IDCANCEL);
    });
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    // Put back before the ASSERT below, which would leave the test on failure. SetUp of the plain
    // dialog tests registers templates again but does not reset the flavour.
    common::SetFileDialogFlavour(common::QuarnoFileDialogs());
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, L"未选择任何文件，请先选择文件!");
    EXPECT_EQ(boxes.Shown()[0].caption, L"信息提示");
    EXPECT_EQ(boxes.Shown()[1].text, L"文件名不能为空，请重新输入!");
    EXPECT_EQ(boxes.Shown()[1].caption, L"信息提示");
}

// A folder of more files than the tree shows at once, the one wanted at its end.
class FileDialogTapTest : public FileDialogTest {
protected:
    void SetUp() override {
        FileDialogTest::SetUp();
        // Gives f10.dat to f49.dat. With two digits throughout, name order equals number order, so
        // f49.dat is the last row.
        for (int i = 0; i < 40; ++i)
            root.WriteFile("Temp/Sub/f" + std::to_string(10 + i) + ".dat", "1");
    }
    // Undoes what UseKorvelsDialogs changes. It runs even when a test stops at a failed ASSERT,
    // and changes nothing that matters when the switch was not made.
    void TearDown() override {
        platform::DeviceScreen::SetSize(platform::DeviceScreen::DefaultWidth,
                                        platform::DeviceScreen::DefaultHeight);
        common::SetFileDialogFlavour(common::QuarnoFileDialogs());
        common::RegisterFileDialogTemplates(common::QuarnoFileDialogs());
    }
    // Call this before the dialog is run, so that it is built from the new templates on the new
    // screen size.
    void UseKorvelsDialogs() {
        platform::DeviceScreen::SetSize(320, 240);
        common::SetFileDialogFlavour(common::KorvelFileDialogs());
        common::RegisterFileDialogTemplates(common::KorvelFileDialogs());
    }
};

// From a tree open only at the device root, the taps open "Temp" and "Sub" and reach the last file, which
// lies far below the rows in view, on both programs' screens; the path box and the dialog's answer are
// the file's.
TEST_F(FileDialogTapTest, TapsOpenTheFoldersAndReachAFileOutOfView) {
    for (bool korvel : {false, true}) {
        if (korvel)
            UseKorvelsDialogs();
        // Read after the switch, since the path box has a different id in each flavour.
        const UINT pathEdit = common::GetFileDialogFlavour().openPathEdit;
        CFileOpenDlg dlg;
        // Stays false if the callback does not run or stops at its ASSERT, which leaves only the
        // callback; the check after DoModal then fails.
        bool reached = false;
        driver.When(common::IDD_FILE_OPEN, [&](CDialog &d) {
            CFileTreeCtrl &tree = static_cast<CFileOpenDlg &>(d).Tree();
            HTREEITEM temp = file_dialog_input::ChildNamed(tree, tree.GetRootItem(), L"Temp");
            ASSERT_NE(temp, nullptr);
            EXPECT_FALSE(tree.GetItemState(temp, TVIS_EXPANDED) & TVIS_EXPANDED);
            reached = file_dialog_input::ChooseFileByTaps(d, L"\\temp\\SUB\\f49.dat");
            EXPECT_EQ(Text(d, pathEdit), L"\\Temp\\Sub\\f49.dat");
            platform::testing::Click(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK) << korvel;
        EXPECT_TRUE(reached) << korvel;
        EXPECT_EQ(dlg.GetPathName(), L"\\Temp\\Sub\\f49.dat") << korvel;
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

// A save goes where the taps chose the folder, under the name typed.
TEST_F(FileDialogTapTest, SaveGoesIntoTheFolderTappedUnderTheNameTyped) {
    CFileSaveDlg dlg;
    dlg.SetFilter(L"*.map");
    dlg.SetInitialPath(L"\\jobs");
    driver.When(common::IDD_FILE_SAVE, [&](CDialog &d) {
        // The tapped target is a folder, so the path box shows the folder alone until a name is
        // typed, and the initial \jobs no longer counts.
        EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(d, L"\\Temp\\Sub"));
        EXPECT_EQ(Text(d, 1025), L"\\Temp\\Sub");
        platform::testing::TypeText(d, 1389, L"plan");
        platform::testing::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), L"\\Temp\\Sub\\plan.map");
}

// Where a person could not tap the way to the file, the helper says so and the dialog does not show it.
TEST_F(FileDialogTapTest, TapsFailWhereAPersonCouldNotReachTheFile) {
    struct Case {
        const char *what;
        const wchar_t *path;
        // A plain function pointer, so the lambdas in the table can capture nothing and get the
        // dialog as their argument.
        void (*change)(CDialog &);
    };
    // In the first three cases the path itself cannot be reached; in the last three the path is
    // good and the state of the tree stands in the way.
    const Case cases[] = {
        {"no such file", L"\\Temp\\Sub\\missing.dat", [](CDialog &) {}},
        {"a file the filter leaves out", L"\\Temp\\zz.txt", [](CDialog &) {}},
        {"outside the tree's root", L"Temp\\a.dat", [](CDialog &) {}},
        {"tree disabled", L"\\Temp\\a.dat", [](CDialog &d) { d.GetDlgItem(1011)->EnableWindow(FALSE); }},
        {"tree hidden", L"\\Temp\\a.dat", [](CDialog &d) { d.GetDlgItem(1011)->ShowWindow(SW_HIDE); }},
        {"tree covered by the OK button", L"\\Temp\\a.dat",
         [](CDialog &d) {
             CRect tree;
             d.GetDlgItem(1011)->GetWindowRect(&tree);
             // GetWindowRect gives screen coordinates while MoveWindow expects those of the
             // parent's client area, so the rectangle is converted first.
             d.ScreenToClient(&tree);
             d.GetDlgItem(IDOK)->MoveWindow(&tree);
         }},
    };
    for (const Case &c : cases) {
        CFileOpenDlg dlg;
        dlg.AddFilter(L"*.dat");
        // Starting in \jobs keeps the wanted path out of the path box, so the comparison below
        // cannot fail merely because of the starting folder. Both sides are lowered so that a
        // different spelling of the same path would still be noticed.
        dlg.SetInitialPath(L"\\jobs");
        driver.When(common::IDD_FILE_OPEN, [&](CDialog &d) {
            c.change(d);
            EXPECT_FALSE(file_dialog_input::ChooseFileByTaps(d, c.path)) << c.what;
            EXPECT_NE(Text(d, 1000).MakeLower(), CString(c.path).MakeLower()) << c.what;
            d.EndDialog(IDCANCEL);
        });
        dlg.DoModal();
    }
}

} // namespace
