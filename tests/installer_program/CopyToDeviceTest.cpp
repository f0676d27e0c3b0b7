// The copy of the program file to the handheld: blocks of 2048 bytes, the target folder by the handheld's
// storage, failures reported and never leaving a half-written program in place.
#include "DeviceDouble.h"

#include "installer/app/InstallThread.h"
#include "platform/Utf8.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using platform::testing::ScriptedMessageBox;
using platform::testing::TempDeviceRoot;

// A desktop folder with a program file of the given size, its bytes numbered so that any misplaced block
// shows.
struct DesktopFolder {
    // The process id in the folder name keeps test processes running at the same time apart.
    // Within one process every DesktopFolder shares that base, so only one may be alive at a time:
    // the first one destroyed removes the whole base.
    explicit DesktopFolder(std::size_t size, const std::string &folder = "desktop") {
        base = std::filesystem::temp_directory_path() / ("halbrin-" + std::to_string(::getpid()));
        path = base / folder;
        std::filesystem::create_directories(path);
        // The pattern repeats every 251 bytes, which does not divide 2048. The second block
        // therefore starts at 2048 * 7 % 251 = 29 where the first starts at 0, and swapping or
        // repeating a block changes the contents.
        for (std::size_t i = 0; i < size; ++i)
            bytes.push_back(char(i * 7 % 251));
        // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
        // closed before a test copies it.
        std::ofstream(path / "Korvel1.0.exe", std::ios::binary) << bytes;
    }
    ~DesktopFolder() {
        // With an error code remove_all reports a failed removal instead of throwing, which in a
        // destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
    }
    CString Program() const { return platform::FromUtf8((path / "Korvel1.0.exe").string()); }
    std::filesystem::path base; // the test's own folder, removed whole
    std::filesystem::path path;
    std::string bytes;
};

// A file size and the byte counts the device should be asked to write for it, in order.
struct CopyCase {
    std::size_t size;
    std::vector<DWORD> blocks;
};

class CopyBlocks : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyBlocks, WritesTheFileInBlocksOf2048Bytes) {
    TempDeviceRoot root;
    root.MakeFolder("SystemCF/setup");
    DeviceDouble device;
    ScriptedMessageBox boxes;
    DesktopFolder desktop(GetParam().size);
    // The double registers itself as the remote device service when constructed, so it is declared
    // before the connection is made.
    ASSERT_TRUE(ConnectToDevice());
    EXPECT_EQ(CopyFileToDevice(desktop.Program(), L"\\SystemCF\\setup\\Korvel1.0.exe"), 1);
    EXPECT_EQ(device.Blocks(), GetParam().blocks);
    EXPECT_EQ(root.ReadFile("SystemCF/setup/Korvel1.0.exe"), desktop.bytes);
    // After a finished copy the count of copied bytes stays at the file's size, while the total is
    // back to 0 and the state is idle.
    EXPECT_EQ(g_copyProgress.copied.load(), std::int64_t(GetParam().size));
    EXPECT_EQ(g_copyProgress.total.load(), 0);
    EXPECT_EQ(g_copyProgress.state.load(), COPY_IDLE);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(device.OpenHandleCount(), 0);
}

// An empty file succeeds without a single write, 4096 is exactly two blocks with no empty one
// after them, and 5000 leaves 5000 - 2 * 2048 = 904 for the last.
INSTANTIATE_TEST_SUITE_P(Sizes, CopyBlocks,
                         ::testing::Values(CopyCase{0, {}}, CopyCase{4096, {2048, 2048}},
                                           CopyCase{5000, {2048, 2048, 904}}));

TEST(CopyTarget, GoesToSystemStorageWhenTheHandheldHasItElseToTheStorageCard) {
    TempDeviceRoot root;
    DeviceDouble device;
    ASSERT_TRUE(ConnectToDevice());
    EXPECT_EQ(ChooseTargetPath(), CString(L"\\SystemCF\\setup\\Korvel1.0.exe"));
    // The folder appears while the connection is open, and the next call must already choose it.
    root.MakeFolder("系统存储器");
    EXPECT_EQ(ChooseTargetPath(), CString(L"\\系统存储器\\setup\\Korvel1.0.exe"));
}

TEST(CopyFailure, AFailedWriteLeavesTheOldProgramWholeAndReleasesTheFile) {
    TempDeviceRoot root;
    root.WriteFile("SystemCF/setup/Korvel1.0.exe", "the old program");
    DeviceDouble device;
    device.failWrites = true;
    ScriptedMessageBox boxes;
    DesktopFolder desktop(5000);
    ASSERT_TRUE(ConnectToDevice());
    EXPECT_EQ(CopyFileToDevice(desktop.Program(), L"\\SystemCF\\setup\\Korvel1.0.exe"), 0);
    EXPECT_EQ(root.ReadFile("SystemCF/setup/Korvel1.0.exe"), "the old program");
    // The double records a block before refusing it, so the refused one counts: 1 of the 3 that
    // 5000 bytes would take.
    EXPECT_EQ(device.Blocks().size(), 1u); // the copy stops at the first block the handheld refuses
    EXPECT_EQ(device.OpenHandleCount(), 0);
    int entries = 0;
    for ([[maybe_unused]] const auto &e :
         std::filesystem::directory_iterator(root.HostPath("SystemCF/setup")))
        ++entries;
    // The old program is the only entry, so no partial copy is left beside it under another name.
    EXPECT_EQ(entries, 1);
}

// The program file named, and why it cannot be opened.
TEST(CopyFailure, AMissingDesktopFileIsReportedAndTheHandheldKeepsItsProgram) {
    TempDeviceRoot root;
    root.WriteFile("SystemCF/setup/Korvel1.0.exe", "the old program");
    DeviceDouble device;
    ScriptedMessageBox boxes;
    ASSERT_TRUE(ConnectToDevice());
    EXPECT_EQ(CopyFileToDevice(L"/nonexistent/Korvel1.0.exe", L"\\SystemCF\\setup\\Korvel1.0.exe"), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"打开文件失败!\n/nonexistent/Korvel1.0.exe不存在。"));
    EXPECT_EQ(root.ReadFile("SystemCF/setup/Korvel1.0.exe"), "the old program");
    EXPECT_EQ(device.OpenHandleCount(), 0);
}

TEST(CopyFailure, AFileTheHandheldCannotCreateIsReported) {
    TempDeviceRoot root;
    // A plain file takes the name SystemCF, so no setup folder can exist beneath it.
    root.WriteFile("SystemCF", "a file where the folder should be");
    DeviceDouble device;
    ScriptedMessageBox boxes;
    DesktopFolder desktop(10);
    ASSERT_TRUE(ConnectToDevice());
    EXPECT_EQ(CopyFileToDevice(desktop.Program(), L"\\SystemCF\\setup\\Korvel1.0.exe"), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"数据文件拷贝失败!\n\\SystemCF是文件,不是文件夹。"));
}

TEST(CopySource, ADesktopFolderOfAnyLengthWorks) {
    TempDeviceRoot root;
    DeviceDouble device;
    ScriptedMessageBox boxes;
    const std::string deep = std::string(120, 'a') + "/" + std::string(120, 'b') + "/安装程序";
    DesktopFolder desktop(3000, deep);
    // The part below the base alone is 120 + 1 + 120 + 1 + 4 + 1 + 13 = 260 characters, yet each
    // folder name stays short enough for the file system.
    ASSERT_GT(desktop.Program().GetLength(), 250);
    ASSERT_TRUE(ConnectToDevice());
    EXPECT_EQ(CopyFileToDevice(desktop.Program(), L"\\SystemCF\\setup\\Korvel1.0.exe"), 1);
    EXPECT_EQ(root.ReadFile("SystemCF/setup/Korvel1.0.exe"), desktop.bytes);
}

} // namespace
