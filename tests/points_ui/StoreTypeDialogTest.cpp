// The storage type dialog driven through the modal driver.
#include "platform/Utf8.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/ui/CPointStoreDlg.h"
#include "points/ui/CStoreTypeDlg.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

// Runs the storage type dialog on plain parameter and state objects and checks what OK, a refused
// OK and Cancel leave in them. A test sets the starting values, queues a script and calls Run; the
// dialog changes param and state directly, so they are compared after it has closed. Saving goes
// to a callback that counts its calls and returns saveResult, so no settings file is involved.
// These members last through the whole test, and a test with several runs has to reset them
// itself.
class StoreTypeDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        RegisterPointStoreDialogs();
    }
    int Run() {
        CStoreTypeDlg dlg(param, state, [this] {
            ++saves;
            return saveResult;
        });
        return int(dlg.DoModal());
    }
    static CString Text(CDialog &d, int id) {
        CString text;
        d.GetDlgItemText(id, text);
        return text;
    }
    static bool Enabled(CDialog &d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

    CSystemParam param;
    StorageSettingsState state;
    int saves = 0;
    bool saveResult = true;
    platform::testing::ScriptedMessageBox boxes;
    ModalDriver driver;
};

TEST_F(StoreTypeDialogTest, OpensOnAutomaticByDistanceAndCutsTheIntervalToWholeMetres) {
    // In these tests type 4 is automatic by distance, 3 automatic by time and 2 averaged.
    state.storageType = 4;
    state.distanceInterval = 25;
    state.autoRecord = 1;
    // Shown as the text for all points; it has to come back as -1 although the field holds no
    // number.
    param.nShowSurveyPoint = -1;
    driver.When(IDD_STORE_TYPE, [&](CDialog &d) {
        // Comparing two characters leaves open how many decimals the field shows after 25.
        EXPECT_EQ(Text(d, IDC_TYPE_DISTANCE).Left(2), CString(L"25"));
        EXPECT_TRUE(Enabled(d, IDC_TYPE_DISTANCE));
        EXPECT_TRUE(Enabled(d, IDC_TYPE_CONDITION));
        EXPECT_FALSE(Enabled(d, IDC_TYPE_SMOOTH_COUNT));
        EXPECT_EQ(Text(d, IDC_TYPE_SHOW_COUNT), CString(L"全部"));
        // The interval is cut and not rounded: 12.7 becomes 12 in the state, in its store kind and
        // in the parameters.
        TypeText(d, IDC_TYPE_DISTANCE, L"12.7");
        Click(d, IDOK);
    });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(state.autoRecord, 0); // opening the settings stops automatic recording
    EXPECT_EQ(state.storageType, 4);
    EXPECT_EQ(state.distanceInterval, 12);
    EXPECT_EQ(state.storeKind.autoBy, 2);
    EXPECT_EQ(state.storeKind.autoInterval, 12);
    EXPECT_EQ(param.nSaveType, 4);
    EXPECT_EQ(param.szdAutoSaveDis, 12.0);
    EXPECT_EQ(param.nShowSurveyPoint, -1);
    EXPECT_EQ(saves, 1);
}

TEST_F(StoreTypeDialogTest, AnAutomaticIntervalOfZeroIsRefusedAndTheDialogStaysOpen) {
    state.storageType = 3;
    state.timeInterval = 5;
    // One answer for each of the two refusals.
    boxes.Answer(IDOK);
    boxes.Answer(IDOK);
    driver.When(IDD_STORE_TYPE, [&](CDialog &d) {
        TypeText(d, IDC_TYPE_TIME, L"0");
        Click(d, IDOK);
        EXPECT_TRUE(d.GetSafeHwnd() && d.IsWindowVisible());
        // The time field still holds 0 from here on, yet the last OK succeeds: just the interval
        // of the chosen way is checked.
        Click(d, IDC_TYPE_BY_DISTANCE);
        // Greater than zero as typed, but 0 once cut to whole metres, so it is refused like a
        // plain 0.
        TypeText(d, IDC_TYPE_DISTANCE, L"0.6");
        Click(d, IDOK);
        TypeText(d, IDC_TYPE_DISTANCE, L"3");
        Click(d, IDOK);
    });
    EXPECT_EQ(Run(), IDOK);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"自动存储间隔必须大于0！"));
    EXPECT_EQ(param.nSaveType, 4);
    EXPECT_EQ(param.szdAutoSaveDis, 3.0);
}

// Every interval the dialog takes is one the job's ".ini" reads back at the next start (a day of seconds,
// a thousand kilometres); a value past that, or one that is no number, is refused where it is typed.
TEST_F(StoreTypeDialogTest, AnIntervalTheJobFileCannotHoldIsRefusedAndNothingIsWritten) {
    // choice is the button that brings field into use; text is what gets typed into that field.
    struct Case {
        int choice, field;
        const wchar_t *text;
    };
    // 86401 and 1000001 lie one past the highest accepted values. The larger numbers, nan and inf
    // would not survive a plain conversion to int, whose result C++ leaves undefined when the
    // value does not fit, so the range has to be checked before converting.
    const Case refused[] = {
        {IDC_TYPE_BY_TIME, IDC_TYPE_TIME, L"86401"},
        {IDC_TYPE_BY_TIME, IDC_TYPE_TIME, L"2147483647"},
        {IDC_TYPE_BY_TIME, IDC_TYPE_TIME, L"1e12"},
        {IDC_TYPE_BY_TIME, IDC_TYPE_TIME, L""},
        {IDC_TYPE_BY_DISTANCE, IDC_TYPE_DISTANCE, L"1000001"},
        {IDC_TYPE_BY_DISTANCE, IDC_TYPE_DISTANCE, L"1e12"},
        {IDC_TYPE_BY_DISTANCE, IDC_TYPE_DISTANCE, L"1e300"},
        {IDC_TYPE_BY_DISTANCE, IDC_TYPE_DISTANCE, L"-1e300"},
        {IDC_TYPE_BY_DISTANCE, IDC_TYPE_DISTANCE, L"nan"},
        {IDC_TYPE_BY_DISTANCE, IDC_TYPE_DISTANCE, L"inf"},
        {IDC_TYPE_BY_DISTANCE, IDC_TYPE_DISTANCE, L"abc"},
        {IDC_TYPE_AVERAGED, IDC_TYPE_SMOOTH_COUNT, L"86401"},
        {IDC_TYPE_AVERAGED, IDC_TYPE_SMOOTH_COUNT, L"-5"},
    };
    for (const Case &c : refused) {
        // Names the typed text in a failure message, as all cases share the same checks.
        SCOPED_TRACE(platform::ToUtf8(c.text));
        // The fixture's members outlive each pass, so a count or box left by one case would spoil
        // the next. The intervals start at a valid 5, which leaves the typed text as the only
        // reason for a refusal.
        param = CSystemParam();
        state = StorageSettingsState();
        state.storageType = 3;
        state.timeInterval = 5;
        state.distanceInterval = 5;
        state.smoothCount = 5;
        saves = 0;
        boxes.Clear();
        boxes.Answer(IDOK);
        bool stayedOpen = false;
        driver.When(IDD_STORE_TYPE, [&](CDialog &d) {
            // Averaged is chosen directly, while by time and by distance are choices within
            // Automatic, which has to be clicked first.
            if (c.choice == IDC_TYPE_AVERAGED) {
                Click(d, IDC_TYPE_AVERAGED);
            } else {
                Click(d, IDC_TYPE_AUTOMATIC);
                Click(d, c.choice);
            }
            TypeText(d, c.field, c.text);
            Click(d, IDOK);
            // Noted before Cancel, because the refused OK must have left the dialog up for Cancel
            // to end it.
            stayedOpen = d.GetSafeHwnd() && d.IsWindowVisible();
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(Run(), IDCANCEL);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(saves, 0);
    }

    // The ends themselves are taken.
    boxes.Clear();
    // Both fields get their highest value though by distance is chosen, so neither 86400 nor
    // 1000000 may raise a box.
    driver.When(IDD_STORE_TYPE, [&](CDialog &d) {
        Click(d, IDC_TYPE_AUTOMATIC);
        Click(d, IDC_TYPE_BY_DISTANCE);
        TypeText(d, IDC_TYPE_TIME, L"86400");
        TypeText(d, IDC_TYPE_DISTANCE, L"1000000");
        Click(d, IDOK);
    });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(param.szdAutoSaveDis, 1e6);
}

TEST_F(StoreTypeDialogTest, AveragedChoiceSetsTheFlagAndTheEpochCount) {
    // Starts from default values. The typed 5 has to arrive in three places, the state, its store
    // kind and the parameters, and the 30 in the parameters alone.
    driver.When(IDD_STORE_TYPE, [&](CDialog &d) {
        Click(d, IDC_TYPE_AVERAGED);
        EXPECT_TRUE(Enabled(d, IDC_TYPE_SMOOTH_COUNT));
        EXPECT_FALSE(Enabled(d, IDC_TYPE_TIME));
        TypeText(d, IDC_TYPE_SMOOTH_COUNT, L"5");
        TypeText(d, IDC_TYPE_SHOW_COUNT, L"30");
        Click(d, IDOK);
    });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(state.storageType, 2);
    EXPECT_EQ(state.smoothing, 1);
    EXPECT_EQ(state.smoothCount, 5);
    EXPECT_EQ(state.storeKind.kind, kStoreAveraged);
    EXPECT_EQ(state.storeKind.smoothCount, 5);
    EXPECT_EQ(param.nSmoothSecond, 5);
    EXPECT_EQ(param.nShowSurveyPoint, 30);
}

// The click on Offset writes the store kind at once, so Cancel does not take it back. The type
// waits for OK, so it stays 0 and nothing is saved.
TEST_F(StoreTypeDialogTest, ChoosingOffsetThenCancelKeepsTheKindButNotTheType) {
    driver.When(IDD_STORE_TYPE, [&](CDialog &d) {
        Click(d, IDC_TYPE_OFFSET);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(state.storeKind.kind, kStoreOffset);
    EXPECT_EQ(state.storageType, 0);
    EXPECT_EQ(param.nSaveType, 0);
    EXPECT_EQ(saves, 0);
}

// A failed save is reported but does not hold the dialog open: Run still returns IDOK, unlike the
// refused intervals, which keep the dialog up.
TEST_F(StoreTypeDialogTest, FailedSettingsWriteIsReportedAndTheDialogCloses) {
    saveResult = false;
    driver.When(IDD_STORE_TYPE, [&](CDialog &d) { Click(d, IDOK); });
    EXPECT_EQ(Run(), IDOK);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"写入Ini文件错误,请检查错误!"));
}

} // namespace
