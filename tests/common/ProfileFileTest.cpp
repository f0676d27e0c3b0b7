/*
 * Exercises the section and key file at the level of single lines and lookups, which the settings
 * records are built on. Saving goes through SaveFile, which hands the object to a callback for its
 * Write calls; loading goes through Load, which splits the text into named sections that FindValue
 * and the Get calls then search. That section list is kept when a later Load fails, while LoadFile
 * empties it once its reader returns. Files are planted and inspected as raw bytes under a
 * temporary device root, so writer and reader can be tested apart.
 */
#include "common/CProfileFile.h"

#include "platform/CodePage.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <string>

namespace {
namespace profile_file_test {

// One file in two forms: kPath as the device code names it, kRelative as the path under the
// temporary root. The two have to be changed together.
const wchar_t *kPath = L"\\Project\\测试\\test.ini";
const char *kRelative = "Project/测试/test.ini";

class ProfileFileTest : public ::testing::Test {
protected:
    // Saves the lines that write produces and returns the file's bytes.
    template <class F> std::string SaveLines(F write) {
        // SaveFile does not create folders, so the folder has to be there before the save.
        root.MakeFolder("Project/测试");
        EXPECT_TRUE(file.SaveFile(kPath, write));
        return root.ReadFile(kRelative);
    }
    // Puts ASCII text into the test file and loads it.
    void LoadAscii(const std::string &text) {
        root.WriteFile(kRelative, text);
        ASSERT_TRUE(file.Load(kPath));
    }

    platform::testing::TempDeviceRoot root;
    CProfileFile file;
};

TEST_F(ProfileFileTest, LineWritersUseTheirFormatsWithCrLf) {
    struct Case {
        const char *name;
        // A plain function pointer is enough here because the lambdas in the table capture
        // nothing.
        void (*write)(CProfileFile &);
        std::string expected;
    };
    // Doubles are written with ten digits after the point. -4e-11 is less than half of the last
    // digit, 1e-10, and rounds to zero, while -6e-11 is more than half and rounds to -1e-10. The
    // key writers add CR LF themselves; WriteLine puts out its text as given, so its caller
    // supplies the line end.
    const Case cases[] = {
        {"string", [](CProfileFile &f) { f.WriteString(L"szDataFile", L"a b.dat"); },
         "szDataFile=a b.dat\r\n"},
        {"empty string", [](CProfileFile &f) { f.WriteString(L"szLastSaveName", L""); },
         "szLastSaveName=\r\n"},
        {"int", [](CProfileFile &f) { f.WriteInt(L"nShowSurveyPoint", -1); }, "nShowSurveyPoint=-1\r\n"},
        {"long", [](CProfileFile &f) { f.WriteLong(L"szlTy", 500000); }, "szlTy=500000\r\n"},
        {"long at 32 bits", [](CProfileFile &f) { f.WriteLong(L"c", LONG(-2147483647 - 1)); },
         "c=-2147483648\r\n"},
        {"thousand", [](CProfileFile &f) { f.WriteDouble(L"d", 1000.0); }, "d=1000.0000000000\r\n"},
        {"tenth", [](CProfileFile &f) { f.WriteDouble(L"d", 0.1); }, "d=0.1000000000\r\n"},
        {"negative", [](CProfileFile &f) { f.WriteDouble(L"d", -0.25); }, "d=-0.2500000000\r\n"},
        // A zero has no sign, however it was reached: a negative zero (a conversion of 0 gives one), a
        // value a hair below zero; the last digit that rounds away from zero keeps it.
        {"negative zero", [](CProfileFile &f) { f.WriteDouble(L"szdCenter", -0.0); },
         "szdCenter=0.0000000000\r\n"},
        {"below zero by less than the digits", [](CProfileFile &f) { f.WriteDouble(L"szdTlon", -4e-11); },
         "szdTlon=0.0000000000\r\n"},
        {"below zero by the last digit", [](CProfileFile &f) { f.WriteDouble(L"d", -6e-11); },
         "d=-0.0000000001\r\n"},
        {"line as given", [](CProfileFile &f) { f.WriteLine(L"[System Par]\r\n"); }, "[System Par]\r\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SaveLines(c.write), c.expected) << c.name;
}

TEST_F(ProfileFileTest, ChineseTextIsWrittenInCodePage936) {
    // 测 is B2 E2 and 试 is CA D4 in code page 936.
    EXPECT_EQ(SaveLines([](CProfileFile &f) { f.WriteString(L"szDataFile", L"测试.dat"); }),
              "szDataFile=\xB2\xE2\xCA\xD4.dat\r\n");
}

TEST_F(ProfileFileTest, LongLineIsWrittenWholeAndTheNextKeyStaysReadable) {
    const std::wstring longPath =
        L"\\Program Files\\Quarno\\Project\\" + std::wstring(60, L'长') + L"\\a.map";
    // The sixty characters take two bytes each, which carries the line past 150 bytes; the short
    // key after it shows whether a long line swallows its neighbour.
    const std::string bytes = SaveLines([&](CProfileFile &f) {
        f.WriteLine(L"[System]\r\n");
        f.WriteString(L"szGraphFile", longPath);
        f.WriteInt(L"nGPSOEMType", 5);
    });
    EXPECT_GT(bytes.size(), 150u);
    // Eleven letters of key, "=5" and CR LF make the 15 bytes compared, so the file has to end
    // with exactly this line.
    EXPECT_EQ(bytes.substr(bytes.size() - 15), "nGPSOEMType=5\r\n");

    ASSERT_TRUE(file.Load(kPath));
    CString path;
    int type = 0;
    EXPECT_TRUE(file.GetString(L"System", L"szGraphFile", path));
    EXPECT_EQ(path.str(), longPath);
    EXPECT_TRUE(file.GetInt(L"System", L"nGPSOEMType", type));
    EXPECT_EQ(type, 5);
}

TEST_F(ProfileFileTest, ABracketInAValueCannotCutItsSection) {
    const std::string bytes = SaveLines([](CProfileFile &f) {
        f.WriteLine(L"[System]\r\n");
        f.WriteString(L"szLastSaveName", L"P[1]");
        f.WriteInt(L"nGPSOEMType", 5);
    });
    // The brackets go out as they are, without an escape; the reader tells them from a header by
    // their place in the line.
    EXPECT_EQ(bytes, "[System]\r\nszLastSaveName=P[1]\r\nnGPSOEMType=5\r\n");
    ASSERT_TRUE(file.Load(kPath));
    CString name;
    int type = 0;
    EXPECT_TRUE(file.GetString(L"System", L"szLastSaveName", name));
    EXPECT_EQ(name, CString(L"P[1]"));
    EXPECT_TRUE(file.GetInt(L"System", L"nGPSOEMType", type));
    EXPECT_EQ(type, 5);
}

// Only a '[' that starts its line (blanks before it allowed) starts a section: one anywhere else in a line,
// as a hand-edited file or one of an earlier version may hold, is part of its value and the keys after
// it are still found.
TEST_F(ProfileFileTest, OnlyABracketAtTheStartOfALineBeginsASection) {
    // The '[' in szBackBmpfile stands inside a value and is never closed, the one in x comes right
    // after the '=', and [Other] follows two blanks. Of these just the last may open a section.
    LoadAscii("\r\n[System Par]\r\nszBackBmpfile=a[1.bmp\r\ndRmshLimit=0.05\r\nx=[y]z\r\n"
              "  [Other]\r\nstrMapPath=m[.map\r\n");
    const auto &sections = file.GetSections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[1].first, L"Other");
    CString text;
    double limit = 0.0;
    EXPECT_TRUE(file.GetString(L"System Par", L"szBackBmpfile", text));
    EXPECT_EQ(text, L"a[1.bmp");
    EXPECT_TRUE(file.GetDouble(L"System Par", L"dRmshLimit", limit));
    EXPECT_EQ(limit, 0.05);
    EXPECT_TRUE(file.GetString(L"System Par", L"x", text));
    EXPECT_EQ(text, L"[y]z");
    EXPECT_TRUE(file.GetString(L"Other", L"strMapPath", text));
    EXPECT_EQ(text, L"m[.map");
}

TEST_F(ProfileFileTest, SaveOverALongerFileLeavesNoTraceOfIt) {
    // The old file is over 500 bytes long and the new one 7, so a file that was overwritten but
    // not shortened would fail the comparison.
    root.WriteFile(kRelative, std::string(500, 'x') + "\r\nold=1\r\n");
    EXPECT_EQ(SaveLines([](CProfileFile &f) { f.WriteInt(L"new", 2); }), "new=2\r\n");
}

TEST_F(ProfileFileTest, SaveIntoAMissingFolderFailsAndWritesNothing) {
    EXPECT_FALSE(file.SaveFile(L"\\NoSuchFolder\\a.ini", [](CProfileFile &f) { f.WriteInt(L"a", 1); }));
    EXPECT_FALSE(file.SaveFile(L"", [](CProfileFile &f) { f.WriteInt(L"a", 1); }));
    EXPECT_FALSE(std::filesystem::exists(root.HostPath("NoSuchFolder")));
}

TEST_F(ProfileFileTest, LoadSplitsTheTextIntoSectionsInFileOrder) {
    // Text before the first header belongs to no section and is dropped. A header may share its
    // line with a key, as [B]x=2 does, and a repeated name gets an entry of its own. A header
    // without its ']' takes the rest of the text as its name, CR LF included, and has an empty
    // body.
    LoadAscii("ignored=1\r\n[A]\r\nk=1\r\n[B]x=2\r\n[A]\r\nk=3\r\n[NoClose\r\n");
    const auto &sections = file.GetSections();
    ASSERT_EQ(sections.size(), 4u);
    EXPECT_EQ(sections[0].first, L"A");
    EXPECT_EQ(sections[0].second, L"\r\nk=1\r\n");
    EXPECT_EQ(sections[1].first, L"B");
    EXPECT_EQ(sections[1].second, L"x=2\r\n");
    EXPECT_EQ(sections[2].first, L"A");
    EXPECT_EQ(sections[3].first, L"NoClose\r\n");
    EXPECT_EQ(sections[3].second, L"");
}

TEST_F(ProfileFileTest, TextWithoutSectionsLoadsEmptyAndFindsNothing) {
    LoadAscii("szIniFile=a\r\nPort=2\r\n");
    EXPECT_TRUE(file.GetSections().empty());
    CString value = L"kept";
    // An empty section name does not reach the keys that stand before any header.
    EXPECT_FALSE(file.FindValue(L"", L"szIniFile", value));
    EXPECT_EQ(value, L"kept");
}

// Lookups in one file that holds every quirk of the key matching.
TEST_F(ProfileFileTest, LookupFollowsTheKeyMatchingRules) {
    // szdBaseHgt stands before szdBaseH, so a search for the shorter name without its '=' would
    // stop at the wrong line first.
    LoadAscii("[P]\r\n"
              "szdBaseHgt=35.5\r\n"
              "szdBaseH=12.25\r\n"
              "szdProjectLat=22.5\r\n"
              "empty=\r\n"
              "eq=a=b=c\r\n"
              "brackets=x]y\r\n"
              "[Dup]\r\n"
              "first=1\r\n"
              "[Dup]\r\n"
              "first=9\r\n"
              "second=2\r\n"
              "[case]\r\n"
              "lower=1\r\n");
    struct Case {
        const wchar_t *section;
        const wchar_t *key;
        bool found;
        const wchar_t *value;
    };
    // A key matches where its name is directly followed by '='. "ProjectLat" therefore finds
    // szdProjectLat, while "szdBase" finds nothing, because further letters follow it in both
    // lines.
    const Case cases[] = {
        {L"P", L"szdBaseH", true, L"12.25"}, // a key that begins a longer key reads its own line
        {L"P", L"szdBaseHgt", true, L"35.5"},
        {L"P", L"ProjectLat", true, L"22.5"}, // a key matches at the end of a longer key
        {L"P", L"szdBase", false, L""},       // never at the beginning of one
        {L"P", L"empty", true, L""},
        {L"P", L"eq", true, L"a=b=c"}, // '=' inside the value reads back whole
        {L"P", L"brackets", true, L"x]y"},
        {L"Dup", L"first", true, L"1"},  // the first section of the name wins
        {L"Dup", L"second", true, L"2"}, // a key missing from it is found in the next
        {L"Case", L"lower", false, L""}, // section names are compared exactly
        {L"P", L"second", false, L""},
        {L"Missing", L"first", false, L""},
    };
    for (const Case &c : cases) {
        CString value = L"before";
        EXPECT_EQ(file.GetString(c.section, c.key, value) != FALSE, c.found) << c.section << "/" << c.key;
        // A failed lookup leaves the output as it was, which lets callers preset a default before
        // they ask.
        EXPECT_EQ(value, c.found ? c.value : L"before") << c.section << "/" << c.key;
    }
}

TEST_F(ProfileFileTest, FindValueKeepsTheCarriageReturnThatGetStringCuts) {
    LoadAscii("[S]\r\nk=v\r\n");
    CString raw, cut;
    ASSERT_TRUE(file.FindValue(L"S", L"k", raw));
    EXPECT_EQ(raw, L"v\r");
    ASSERT_TRUE(file.GetString(L"S", L"k", cut));
    EXPECT_EQ(cut, L"v");
}

TEST_F(ProfileFileTest, NumbersAreReadByTheLeadingNumberRules) {
    // The value of a has blanks in front and a letter behind. The value of d reads differently by
    // type: as an integer it stops at the '.' and gives -12, as a double the exponent counts and
    // -12.5 times 10 gives -125.
    LoadAscii("[S]\r\na=  -42x\r\nb=abc\r\nc=\r\nd=-12.5e1\r\ne=1.5\r\nf=+7\r\n");
    struct Case {
        const wchar_t *key;
        int asInt;
        double asDouble;
    };
    const Case cases[] = {
        {L"a", -42, -42.0},  {L"b", 0, 0.0}, {L"c", 0, 0.0},
        {L"d", -12, -125.0}, {L"e", 1, 1.5}, {L"f", 7, 7.0},
    };
    for (const Case &c : cases) {
        int i = 99;
        double d = 99.0;
        // The calls succeed even for "abc" and for an empty value, which read as 0: the result
        // says that the key is there, not that it holds a number.
        EXPECT_TRUE(file.GetInt(L"S", c.key, i));
        EXPECT_TRUE(file.GetDouble(L"S", c.key, d));
        EXPECT_EQ(i, c.asInt) << c.key;
        EXPECT_EQ(d, c.asDouble) << c.key;
    }
    int untouched = 99;
    double untouchedDouble = 9.5;
    EXPECT_FALSE(file.GetInt(L"S", L"missing", untouched));
    EXPECT_FALSE(file.GetDouble(L"S", L"missing", untouchedDouble));
    EXPECT_EQ(untouched, 99);
    EXPECT_EQ(untouchedDouble, 9.5);
}

TEST_F(ProfileFileTest, LoadFailsForAMissingOrEmptyPathAndKeepsTheList) {
    LoadAscii("[S]\r\nk=1\r\n");
    EXPECT_FALSE(file.Load(L"\\Project\\missing.ini"));
    EXPECT_FALSE(file.Load(L""));
    // A folder is no file to load either; this one exists because the test file was put beneath
    // it.
    EXPECT_FALSE(file.Load(L"\\Project"));
    EXPECT_EQ(file.GetSections().size(), 1u);
}

TEST_F(ProfileFileTest, LoadFileEmptiesTheListWhenItsReaderIsDone) {
    LoadAscii("[S]\r\nk=1\r\n");
    int k = 0;
    // Values have to be copied out inside the callback, as k is here, because the section list is
    // empty once LoadFile returns.
    EXPECT_TRUE(file.LoadFile(kPath, [&](CProfileFile &f) { f.GetInt(L"S", L"k", k); }));
    EXPECT_EQ(k, 1);
    EXPECT_TRUE(file.GetSections().empty());
}

} // namespace profile_file_test
} // namespace
