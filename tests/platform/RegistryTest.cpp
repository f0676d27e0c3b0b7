/*
 * Runs the registry calls and the shortcut calls against a temporary device root, which each test
 * creates first because both keep their data in files below it. Registry values are written and
 * read through the raw handle calls and through the typed helpers, so each side has to understand
 * what the other stored. Key, value and path names are found whatever their case. A shortcut is a
 * small file whose target text is in code page 936.
 */
#include "platform/Registry.h"
#include "platform/Shortcut.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstring>

using platform::testing::TempDeviceRoot;

TEST(Registry, ImeValueIsWrittenAsAnEmptyTextOfTwoBytes) {
    TempDeviceRoot root;
    const wchar_t *layouts = L"System\\CurrentControlSet\\Control\\Layouts\\e0020804";
    HKEY key = nullptr;
    // Opening does not create: in a fresh root the key is missing until RegCreateKeyEx makes it.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, layouts, 0, KEY_ALL_ACCESS, &key), ERROR_FILE_NOT_FOUND);

    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, layouts, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                             &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    // The text "ab" as the registry holds it, two bytes a character with the low byte first, then
    // a two-byte terminator: 6 bytes. It is spelled out as bytes because a wide literal on Linux
    // takes four bytes a character.
    const BYTE old[] = {'a', 0, 'b', 0, 0, 0};
    ASSERT_EQ(RegSetValueEx(key, L"Ime File", 0, REG_SZ, old, sizeof old), ERROR_SUCCESS);
    RegCloseKey(key);

    // As the start-up does it: open with full access, read the old text, write the empty text.
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"SYSTEM\\currentcontrolset\\Control\\Layouts\\E0020804", 0,
                           0xF003F, &key),
              ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    // With a null data pointer the call reports only the type and the size in bytes, terminator
    // included.
    ASSERT_EQ(RegQueryValueEx(key, L"ime file", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 6u);
    BYTE small[2];
    DWORD smallSize = sizeof small;
    // A buffer of 2 bytes cannot take the 6 stored: the call fails with ERROR_MORE_DATA and leaves
    // the size needed in smallSize, so a caller can allocate and ask again.
    EXPECT_EQ(RegQueryValueEx(key, L"Ime File", nullptr, &type, small, &smallSize), ERROR_MORE_DATA);
    EXPECT_EQ(smallSize, 6u);
    // An empty text is still its terminator, so the value has 2 bytes and not 0.
    const BYTE empty[] = {0, 0};
    ASSERT_EQ(RegSetValueEx(key, L"Ime File", 0, REG_SZ, empty, sizeof empty), ERROR_SUCCESS);
    RegCloseKey(key);

    // Starts with other text, so that an empty result can only come from the read.
    CString text(L"unchanged");
    ASSERT_TRUE(platform::RegistryReadString(HKEY_LOCAL_MACHINE, layouts, L"Ime File", text));
    EXPECT_TRUE(text.IsEmpty());
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, layouts, 0, KEY_READ, &key), ERROR_SUCCESS);
    BYTE data[8];
    // The size goes in as the room in the buffer and comes back as the bytes stored, so it has to
    // be set again before each query.
    size = sizeof data;
    ASSERT_EQ(RegQueryValueEx(key, L"Ime File", nullptr, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 2u);
    RegCloseKey(key);
    // Parents exist once a key below them was created.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST(Registry, ValuesOfEveryKindSurviveTheFileAndItsEscapes) {
    TempDeviceRoot root;
    const CString key(L"Software\\Local AppWizard-Generated Applications\\Korvel\\Settings");
    // Quotes, backslashes, a line break and Chinese characters: each would spoil a quoted,
    // line-based text file if it were written without an escape or in the wrong encoding.
    const CString tricky(L"a \"quoted\" \\path\\ 第一\r\nline");
    ASSERT_TRUE(platform::RegistryWriteString(HKEY_CURRENT_USER, key, L"Text", tricky));
    ASSERT_TRUE(platform::RegistryWriteDword(HKEY_CURRENT_USER, key, L"Count", 0xDEADBEEF));
    HKEY h = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
    const BYTE blob[] = {0x00, 0xFF, 0x10};
    ASSERT_EQ(RegSetValueEx(h, L"Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    RegCloseKey(h);

    CString text;
    DWORD count = 0;
    // The helpers look the value up under another case than it was written with, "text" for "Text"
    // and "COUNT" for "Count".
    EXPECT_TRUE(platform::RegistryReadString(HKEY_CURRENT_USER, key, L"text", text));
    EXPECT_EQ(text, tricky);
    EXPECT_TRUE(platform::RegistryReadDword(HKEY_CURRENT_USER, key, L"COUNT", count));
    EXPECT_EQ(count, 0xDEADBEEFu);
    EXPECT_FALSE(platform::RegistryReadDword(HKEY_CURRENT_USER, key, L"Text", count));  // another type
    EXPECT_FALSE(platform::RegistryReadString(HKEY_LOCAL_MACHINE, key, L"Text", text)); // another root

    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
    BYTE got[8];
    DWORD type = 0, size = sizeof got;
    ASSERT_EQ(RegQueryValueEx(h, L"Blob", nullptr, &type, got, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    ASSERT_EQ(size, 3u);
    EXPECT_EQ(std::memcmp(got, blob, 3), 0);
    EXPECT_EQ(RegDeleteValue(h, L"Blob"), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueEx(h, L"Blob", nullptr, &type, got, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(h);
    // The number is in the file as eight lower-case hex digits behind the quoted name, with no
    // flush asked for by the test.
    EXPECT_NE(root.ReadFile("Windows/Registry.txt").find("\"Count\"=dword:deadbeef"), std::string::npos);
}

TEST(Shortcut, IsTheCountOfTargetCharactersAHashAndTheTarget) {
    TempDeviceRoot root;
    // The folder has to exist beforehand: SHCreateShortcut does not make it, as the last check of
    // this test shows.
    root.MakeFolder("windows/桌面");
    // 27 characters: the quotes count.
    ASSERT_TRUE(SHCreateShortcut(L"\\windows\\桌面\\Quarno2.0.lnk", L"\"\\Program Files\\quarno.exe\""));
    EXPECT_EQ(root.ReadFile("windows/桌面/Quarno2.0.lnk"), "27#\"\\Program Files\\quarno.exe\"");

    ASSERT_TRUE(SHCreateShortcut(L"\\windows\\桌面\\Korvel1.0.lnk", L"\\系统存储器\\setup\\Korvel1.0.exe"));
    // Code page 936: 系统存储器 takes two bytes a character; the count is of characters.
    EXPECT_EQ(root.ReadFile("windows/桌面/Korvel1.0.lnk"),
              "26#\\\xCF\xB5\xCD\xB3\xB4\xE6\xB4\xA2\xC6\xF7\\setup\\Korvel1.0.exe");

    CString target;
    // The path differs in case from the file on disk, so the lookup must ignore case even where
    // the host's file system does not.
    ASSERT_TRUE(SHGetShortcutTarget(L"\\WINDOWS\\桌面\\korvel1.0.lnk", target));
    EXPECT_EQ(target, L"\\系统存储器\\setup\\Korvel1.0.exe");
    root.WriteFile("windows/桌面/broken.lnk", "no hash here");
    // Without a hash there is no count to split from the target, and the file is refused.
    EXPECT_FALSE(SHGetShortcutTarget(L"\\windows\\桌面\\broken.lnk", target));
    EXPECT_FALSE(SHCreateShortcut(L"\\NoFolder\\x.lnk", L"\\a.exe"));
}
