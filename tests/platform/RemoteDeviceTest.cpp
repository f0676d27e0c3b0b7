// The remote device API over the device folder: connecting, files written anew that take their place only
// when closed, read-back, shortcuts, and every call refused while not connected.
#include "platform/RemoteDevice.h"
#include "platform/DevicePath.h"
#include "platform/ErrorCodes.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using platform::testing::TempDeviceRoot;

// Keeps a connection for the length of a scope. The checks are EXPECT and not ASSERT because a
// constructor cannot hold the return that ASSERT makes on failure.
struct Connected {
    Connected() {
        // The result starts as E_FAIL, so the S_OK expected below must have been written by
        // connecting. The first member has to be the size of the structure; another size is
        // refused.
        RAPIINIT init{sizeof(RAPIINIT), nullptr, E_FAIL};
        EXPECT_EQ(CeRapiInitEx(&init), S_OK);
        // CeRapiInitEx only reports that connecting has begun; hrRapiInit is valid once the event
        // is signalled, here within 5000 ms.
        EXPECT_EQ(init.heRapiInit->Wait(5000), WAIT_OBJECT_0);
        EXPECT_EQ(init.hrRapiInit, S_OK);
    }
    ~Connected() { CeRapiUninit(); }
};

HANDLE CreateNew(const wchar_t *path) {
    return CeCreateFile(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
}

// True only when the call succeeds and takes every byte, so a short write counts as a failure.
bool Write(HANDLE h, const std::string &bytes) {
    DWORD written = 0;
    return CeWriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
}

TEST(RemoteDevice, ConnectingFailsWhenTheDeviceFolderIsMissing) {
    platform::DeviceFolderService service;
    // The service is a local object, so the former one is kept and put back at the end of the
    // test.
    platform::RemoteDeviceService *old = platform::SetRemoteDeviceService(&service);
    std::filesystem::path missing;
    {
        TempDeviceRoot root;
        missing = root.Path() / "not-there";
        // Points the device root at a folder that is never created, in place of the one
        // TempDeviceRoot set up.
        platform::SetDeviceRoot(missing);
        // The result starts as S_OK, the reverse of Connected, so the failure must be written by
        // the call.
        RAPIINIT init{sizeof(RAPIINIT), nullptr, S_OK};
        ASSERT_EQ(CeRapiInitEx(&init), S_OK);
        // The start itself succeeds even though the folder is missing; the failure arrives through
        // the event, which is already signalled, so a wait of 0 ms is enough.
        ASSERT_EQ(init.heRapiInit->Wait(0), WAIT_OBJECT_0);
        EXPECT_TRUE(FAILED(init.hrRapiInit));
        EXPECT_FALSE(service.IsConnected());
        // The root folder is the one path a connected device would have, so its refusal shows the
        // missing connection, which the last error names as ERROR_NOT_READY.
        EXPECT_EQ(CeGetFileAttributes(L"\\"), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(CeGetLastError(), DWORD(ERROR_NOT_READY));
        RAPIINIT wrongSize{4, nullptr, S_OK};
        EXPECT_EQ(CeRapiInitEx(&wrongSize), E_FAIL);
    }
    platform::SetRemoteDeviceService(old);
}

TEST(RemoteDevice, AFileWrittenAnewReplacesTheOldOneOnlyWhenClosed) {
    TempDeviceRoot root;
    root.WriteFile("setup/a.exe", "old program");
    // Declared after root and so destroyed before it: the connection ends while the device folder
    // still exists.
    Connected connection;
    const HANDLE h = CreateNew(L"\\SETUP\\a.exe");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(Write(h, "new "));
    ASSERT_TRUE(Write(h, "program"));
    EXPECT_EQ(root.ReadFile("setup/a.exe"), "old program");
    // The size counts what was written so far, 4 + 7 = 11 bytes, while a reader of the path still
    // sees the old file.
    EXPECT_EQ(CeGetFileSize(h, nullptr), 11u);
    ASSERT_TRUE(CeCloseHandle(h));
    EXPECT_EQ(root.ReadFile("setup/a.exe"), "new program");
    // A program file can be started from the device folder.
    const auto perms = std::filesystem::status(root.HostPath("setup/a.exe")).permissions();
    EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
}

TEST(RemoteDevice, AnAbandonedFileLeavesTheOldOneWholeAndNoTemporary) {
    TempDeviceRoot root;
    root.WriteFile("setup/a.exe", "old program");
    Connected connection;
    const HANDLE h = CreateNew(L"\\setup\\a.exe");
    ASSERT_TRUE(Write(h, "half"));
    // The false result is expected and does not mean that the handle lives on: closing it below
    // fails with ERROR_INVALID_HANDLE.
    EXPECT_FALSE(platform::CeAbandonHandle(h));
    EXPECT_EQ(root.ReadFile("setup/a.exe"), "old program");
    int entries = 0;
    // Counts on the host itself, so a temporary left under whatever name would make it 2.
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(root.HostPath("setup")))
        ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(CeCloseHandle(h)); // the handle is gone
    EXPECT_EQ(CeGetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST(RemoteDevice, ReadsBackWhatWasWrittenAndMakesFoldersAndShortcuts) {
    TempDeviceRoot root;
    Connected connection;
    EXPECT_EQ(CeGetFileAttributes(L"\\SystemCF"), INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(CeCreateDirectory(L"\\SystemCF", nullptr));
    EXPECT_FALSE(CeCreateDirectory(L"\\SystemCF\\a\\b", nullptr)); // the parent is missing
    EXPECT_NE(CeGetFileAttributes(L"\\systemcf") & FILE_ATTRIBUTE_DIRECTORY, 0u);
    const HANDLE w = CreateNew(L"\\SystemCF\\p.exe");
    ASSERT_TRUE(Write(w, std::string(3000, 'x')));
    ASSERT_TRUE(CeCloseHandle(w));
    const HANDLE r = CeCreateFile(L"\\SystemCF\\p.exe", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(r, INVALID_HANDLE_VALUE);
    // Starts at 1, so that the zero checked below must have been stored by the call.
    DWORD high = 1;
    EXPECT_EQ(CeGetFileSize(r, &high), 3000u);
    EXPECT_EQ(high, 0u);
    std::string bytes(4096, '\0');
    DWORD read = 0;
    // Asking for 4096 bytes of a file of 3000 is no error: the call succeeds and read tells how
    // many arrived.
    ASSERT_TRUE(CeReadFile(r, bytes.data(), 4096, &read, nullptr));
    EXPECT_EQ(read, 3000u);
    EXPECT_FALSE(CeWriteFile(r, "y", 1, &read, nullptr)); // opened for reading
    EXPECT_TRUE(CeCloseHandle(r));
    ASSERT_TRUE(CeCreateDirectory(L"\\Windows", nullptr));
    ASSERT_TRUE(CeSHCreateShortcut(L"\\Windows\\p.lnk", L"\\SystemCF\\p.exe"));
    EXPECT_EQ(root.ReadFile("Windows/p.lnk"), "15#\\SystemCF\\p.exe");
}

TEST(RemoteDevice, AFileInAMissingFolderOrOutsideTheRootCannotBeCreated) {
    TempDeviceRoot root;
    Connected connection;
    // A fresh root has no SystemCF folder; the failure comes at creation already, not when the
    // file would be closed.
    EXPECT_EQ(CreateNew(L"\\SystemCF\\setup\\Korvel1.0.exe"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(CreateNew(L"\\..\\..\\escape.exe"), INVALID_HANDLE_VALUE);
}

} // namespace
