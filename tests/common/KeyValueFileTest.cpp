/*
 * Drives the bracketed key file both ways: entries are written with Open, WriteEntry and Close,
 * and read with Load followed by Lookup or GetString. The fixture gives each test a temporary
 * device root, where files are planted or inspected as raw bytes, so the form on disk is checked
 * apart from the reader. Writing is complete only when Close has succeeded.
 */
#include "common/CKeyValueFile.h"

#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

namespace {

const wchar_t *kPath = L"\\maptrans";
constexpr UINT kCreateWrite = CFile::modeCreate | CFile::modeWrite;

class KeyValueFileTest : public ::testing::Test {
protected:
    platform::testing::TempDeviceRoot root;
    CKeyValueFile file;
};

TEST_F(KeyValueFileTest, WriterPutsEachKeyInBracketsBeforeItsValue) {
    ASSERT_TRUE(file.Open(kPath, kCreateWrite));
    file.WriteEntry(L"strInputLDM", L"114.30");
    file.WriteEntry(L"strLSetS", L"");
    file.WriteEntry(L"名称", L"测试");
    ASSERT_TRUE(file.Close());
    // 名称 is C3 FB B3 C6 and 测试 B2 E2 CA D4 in code page 936.
    EXPECT_EQ(root.ReadFile("maptrans"),
              "[strInputLDM]114.30\r\n[strLSetS]\r\n[\xC3\xFB\xB3\xC6]\xB2\xE2\xCA\xD4\r\n");
}

TEST_F(KeyValueFileTest, ReaderFindsValuesByTheKeyRules) {
    root.WriteFile("maptrans", "[a]1\r\n"
                               "[b]x[a]y]z\r\n"
                               "[empty]\r\n"
                               "[Case]upper\r\n"
                               "[last]no line end");
    ASSERT_TRUE(file.Load(kPath));
    struct Case {
        const wchar_t *key;
        const wchar_t *lookup;
    };
    // A value runs from the key's closing bracket to the next CR, which is why "last", ending the
    // file without one, reads as empty.
    const Case cases[] = {
        {L"a", L"1"},      {L"b", L"x[a]y]z"},                  // brackets inside a value read back whole
        {L"empty", L""},   {L"Case", L"upper"}, {L"case", L""}, // keys are compared exactly
        {L"missing", L""}, {L"last", L""},                      // no CR follows
    };
    for (const Case &c : cases)
        EXPECT_EQ(file.Lookup(c.key), c.lookup) << c.key;
}

TEST_F(KeyValueFileTest, KeyInsideAnEarlierValueIsFoundThere) {
    // The search takes the first "[a]" in the text wherever it stands, so the one within b's value
    // wins over a's own line.
    root.WriteFile("maptrans", "[b]see[a]inner\r\n[a]own\r\n");
    ASSERT_TRUE(file.Load(kPath));
    EXPECT_EQ(file.Lookup(L"a"), L"inner");
}

TEST_F(KeyValueFileTest, GetStringKeepsTheOutputForAnEmptyOrMissingValue) {
    root.WriteFile("maptrans", "[a]1\r\n[empty]\r\n");
    ASSERT_TRUE(file.Load(kPath));
    CString value = L"default";
    // Empty and missing both return FALSE, so a caller can preset a default but cannot tell the
    // two apart.
    EXPECT_FALSE(file.GetString(L"empty", value));
    EXPECT_FALSE(file.GetString(L"missing", value));
    EXPECT_EQ(value, L"default");
    EXPECT_TRUE(file.GetString(L"a", value));
    EXPECT_EQ(value, L"1");
}

TEST_F(KeyValueFileTest, LoadOfAMissingFileKeepsThePreviousText) {
    root.WriteFile("maptrans", "[a]1\r\n");
    ASSERT_TRUE(file.Load(kPath));
    EXPECT_FALSE(file.Load(L"\\missing"));
    EXPECT_EQ(file.Lookup(L"a"), L"1");
}

TEST_F(KeyValueFileTest, WrittenFileReadsBackWithALongLineWhole) {
    // Eighty characters take 160 bytes in code page 936, two for each; the entry written after
    // them shows that the long line kept its end.
    const CString longValue = CString(std::wstring(80, L'长'));
    ASSERT_TRUE(file.Open(kPath, kCreateWrite));
    file.WriteEntry(L"strInputLDM", longValue);
    file.WriteEntry(L"strInputBDM", L"22.30");
    ASSERT_TRUE(file.Close());
    ASSERT_TRUE(file.Load(kPath));
    EXPECT_EQ(file.Lookup(L"strInputLDM"), longValue);
    EXPECT_EQ(file.Lookup(L"strInputBDM"), L"22.30");
}

TEST_F(KeyValueFileTest, WriteIntoAMissingFolderFailsAndKeepsNoFile) {
    EXPECT_FALSE(file.Open(L"\\missing\\maptrans", kCreateWrite));
    // The entry is written although Open failed: the call has to be harmless, and Close reports
    // the failure once more.
    file.WriteEntry(L"a", L"1");
    EXPECT_FALSE(file.Close());
}

TEST_F(KeyValueFileTest, OldFileStaysUntilTheNewOneIsClosed) {
    root.WriteFile("maptrans", "[a]old\r\n");
    ASSERT_TRUE(file.Open(kPath, kCreateWrite));
    file.WriteEntry(L"a", L"new");
    EXPECT_EQ(root.ReadFile("maptrans"), "[a]old\r\n");
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(root.ReadFile("maptrans"), "[a]new\r\n");
}

} // namespace
