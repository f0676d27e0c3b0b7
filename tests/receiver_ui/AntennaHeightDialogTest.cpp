// The antenna height tool driven through the modal driver; vertical heights worked out here from the
// antenna's geometry: the slant height is the hypotenuse over the antenna radius, so the height of the
// rubber ring is sqrt(slant^2 - radius^2), and the phase centre sits its offset above the ring.
#include "platform/Numbers.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "receiver/ui/CAntennaHeightDlg.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

double Millimetres(double metres) {
    return std::round(metres * 1000.0) / 1000.0;
}

class AntennaHeightDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        RegisterAntennaHeightDialogs();
    }
    static CString Text(CDialog &d, int id) {
        CString text;
        d.GetDlgItemText(id, text);
        return text;
    }

    platform::testing::ScriptedMessageBox boxes;
    ModalDriver driver;
};

TEST_F(AntennaHeightDialogTest, SlantAndPoleHeightsGiveTheVerticalHeightToTheMillimetre) {
    struct Case {
        int radio;
        const wchar_t *typed;
        double input, phaseOffset, poleOffset, radius;
        double expected;
    } cases[] = {
        {IDC_ANT_SLANT, L"1.5", 1.5, 0.014, 0.106, 0.0, 1.514},
        {IDC_ANT_SLANT, L"1.6325", 1.6325, 0.0643, 0.106, 0.0975,
         Millimetres(0.0643 + std::sqrt(1.6325 * 1.6325 - 0.0975 * 0.0975))},
        {IDC_ANT_SLANT, L"2.01", 2.01, 0.035, 0.106, 0.13,
         Millimetres(0.035 + std::sqrt(2.01 * 2.01 - 0.13 * 0.13))},
        {IDC_ANT_POLE, L"1.5", 1.5, 0.014, 0.106, 0.13, 1.606},
        {IDC_ANT_POLE, L"2.000", 2.0, 0.014, 0.106, 0.0, 2.106},
    };
    for (const Case &c : cases) {
        AntennaToolValues values;
        values.constants = {c.phaseOffset, c.poleOffset, c.radius};
        values.receiverType = L"K9";
        values.antennaType = L"AT-2";
        driver.When(IDD_ANTENNA_HEIGHT, [&](CDialog &d) {
            EXPECT_EQ(Text(d, IDC_ANT_RECEIVER_TYPE), CString(L"K9"));
            EXPECT_EQ(Text(d, IDC_ANT_ANTENNA_TYPE), CString(L"AT-2"));
            TypeText(d, IDC_ANT_INPUT, c.typed);
            Click(d, c.radio);
            Click(d, IDC_ANT_CALCULATE);
            double shown = 0.0;
            EXPECT_TRUE(platform::ParseDouble(Text(d, IDC_ANT_VERTICAL).GetString(), shown));
            EXPECT_NEAR(shown, c.expected, 1e-9) << c.typed << " radius " << c.radius;
            Click(d, IDCANCEL);
        });
        CAntennaHeightDlg dlg(values);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(AntennaHeightDialogTest, TheToolShowsThePoleResultWithThreeDecimals) {
    AntennaToolValues values;
    driver.When(IDD_ANTENNA_HEIGHT, [&](CDialog &d) {
        TypeText(d, IDC_ANT_INPUT, L"1.5");
        Click(d, IDC_ANT_POLE);
        Click(d, IDC_ANT_CALCULATE);
        EXPECT_EQ(Text(d, IDC_ANT_VERTICAL), CString(L"1.606"));
        const CString png = platform::testing::SaveSnapshot(d, L"antenna-height-tool.png");
        EXPECT_FALSE(png.IsEmpty());
        Click(d, IDCANCEL);
    });
    CAntennaHeightDlg(values).DoModal();
}

TEST_F(AntennaHeightDialogTest, TypedTextThatIsNoNumberIsRefusedAndNothingIsComputed) {
    AntennaToolValues values;
    driver.When(IDD_ANTENNA_HEIGHT, [&](CDialog &d) {
        for (const wchar_t *typed : {L"1.5米", L"abc", L""}) {
            TypeText(d, IDC_ANT_INPUT, typed);
            Click(d, IDC_ANT_CALCULATE);
            // No height shown for a refused input.
            EXPECT_EQ(Text(d, IDC_ANT_VERTICAL), CString()) << CString(typed).GetString();
        }
        Click(d, IDCANCEL);
    });
    CAntennaHeightDlg(values).DoModal();
    const auto shown = boxes.Shown();
    ASSERT_EQ(shown.size(), 3u);
    for (const auto &box : shown)
        EXPECT_EQ(box.text, CString(L"请输入一个数字。"));
}

TEST_F(AntennaHeightDialogTest, WithNeitherKindChosenNothingIsComputed) {
    AntennaToolValues values;
    driver.When(IDD_ANTENNA_HEIGHT, [&](CDialog &d) {
        TypeText(d, IDC_ANT_INPUT, L"1.5");
        Click(d, IDC_ANT_CALCULATE);
        EXPECT_EQ(Text(d, IDC_ANT_VERTICAL), CString(L"0"));
        Click(d, IDCANCEL);
    });
    CAntennaHeightDlg dlg(values);
    dlg.m_nType = -1;
    dlg.DoModal();
}

} // namespace
