/*
 * Checks that a document stores its base station coordinates in the job's result folder, asking
 * first when one of them is zero, and that storage settings saved by one document are in force in
 * the next. Each test gives the document a temporary device root, loads the job, and only then
 * sets values or compares them; message boxes are scripted and recorded instead of shown.
 */
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/QuarnoStartup.h"

#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const CString kProgram = L"\\Program Files\\Quarno\\";
// The same program folder as kProgram, but written relative to the temporary root, as ReadFile and
// HostPath take it.
const char *const kResult = "Program Files/Quarno/Project/ngraph/result/";
const wchar_t *const kZeroQuestion = L"基准站已知坐标为零,确定要存储吗?";
const wchar_t *const kStored = L"存储成功,基准站坐标存储在Resule文件夹的RightBase.dat和RightBase.RTK中";

class FrameStoreKeysTest : public ::testing::Test {
protected:
    void SetUp() override { root.MakeFolder("Program Files/Quarno"); }

    platform::testing::TempDeviceRoot root;
    platform::testing::ScriptedMessageBox boxes;
};

} // namespace

TEST_F(FrameStoreKeysTest, TheBaseIsStoredAtOnceWhenItsCoordinatesAreSet) {
    CQuarnoDoc doc(kProgram);
    LoadJobAtStartup(doc);
    doc.m_dBaseGrid[0] = 3381234.567;
    doc.m_dBaseGrid[1] = 512345.678;
    doc.m_dBaseGrid[2] = 45.25;
    EXPECT_TRUE(doc.StoreBaseCoordinates());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(kStored));
    EXPECT_EQ(boxes.Shown()[0].caption, CString(L""));
    // A search from position 0 that must return 0 tests only how the file begins; three decimals
    // are expected for each coordinate.
    EXPECT_EQ(root.ReadFile(std::string(kResult) + "RightBase.dat")
                  .rfind("RightBase,3381234.567,512345.678,45.250,00000000", 0),
              0u);
}

TEST_F(FrameStoreKeysTest, AZeroBaseCoordinateIsStoredOnlyAfterYes) {
    // One coordinate near zero is enough to raise the question. A value of 5e-07 of either sign
    // counts as zero, so the test is not for exact equality.
    struct Case {
        double north, east, height;
        int answer;
        bool stored;
    } cases[] = {
        {0.0, 512345.678, 45.25, IDNO, false},
        {3381234.567, 5e-07, 45.25, IDNO, false},
        {3381234.567, 512345.678, -5e-07, IDYES, true},
    };
    for (const Case &c : cases) {
        // A root and box script per case, so a file stored by one case cannot satisfy the
        // existence check of another.
        platform::testing::TempDeviceRoot caseRoot;
        caseRoot.MakeFolder("Program Files/Quarno");
        platform::testing::ScriptedMessageBox caseBoxes;
        CQuarnoDoc doc(kProgram);
        LoadJobAtStartup(doc);
        doc.m_dBaseGrid[0] = c.north;
        doc.m_dBaseGrid[1] = c.east;
        doc.m_dBaseGrid[2] = c.height;
        caseBoxes.Answer(c.answer);
        EXPECT_EQ(doc.StoreBaseCoordinates(), c.stored) << c.north << " " << c.east << " " << c.height;
        const auto shown = caseBoxes.Shown();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].text, CString(kZeroQuestion));
        EXPECT_EQ(shown[0].caption, CString(L"提示"));
        // Yes brings a second box after the question; No ends with the question alone.
        EXPECT_EQ(shown.size(), c.stored ? 2u : 1u);
        EXPECT_EQ(std::filesystem::exists(caseRoot.HostPath(std::string(kResult) + "RightBase.dat")),
                  c.stored);
    }
}

TEST_F(FrameStoreKeysTest, TheJobsStorageTypeTakesEffectWhenTheProgramStarts) {
    {
        // The block ends the first document's life before the second is created, so the settings
        // have to come back from what was saved.
        CQuarnoDoc first(kProgram);
        LoadJobAtStartup(first);
        first.m_systemParam.nSaveType = 2;
        first.m_systemParam.nSmoothSecond = 7;
        ASSERT_TRUE(first.SaveSystemParam());
    }
    CQuarnoDoc doc(kProgram);
    LoadJobAtStartup(doc);
    EXPECT_EQ(doc.m_nStorageMode, 2);
    // The smoothing flag was not set above; it is expected to follow from the saved 7 seconds.
    EXPECT_EQ(doc.m_bSmoothing, 1);
    EXPECT_EQ(doc.m_nSmoothSecond, 7);
}
