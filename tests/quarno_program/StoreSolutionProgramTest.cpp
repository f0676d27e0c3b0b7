// Storing against a receiver that reports its position by GGA sentences (the $J command set, as the
// simulated T4800 rover): the storage dialog's solution and the question asked before it follow each
// epoch's own quality and differential age, as they do for a receiver of any other type.
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/ui/CPointStoreDlg.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CMainFrame.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A GGA sentence at 23°30' N, 113°15' E with the quality and differential age given, its checksum
// worked out.
std::string Gga(int quality, const char *age) {
    char body[160];
    std::snprintf(body, sizeof body,
                  "GPGGA,021505.25,2330.0000000,N,11315.0000000,E,%d,12,0.9,25.000,M,-5.000,M,%s,0001",
                  quality, age);
    unsigned sum = 0;
    for (const char *c = body; *c; ++c)
        sum ^= unsigned(static_cast<unsigned char>(*c));
    char line[200];
    std::snprintf(line, sizeof line, "$%s*%02X\r\n", body, sum);
    return line;
}

using StoreSolution = quarno_test::QuarnoProgram;

TEST_F(StoreSolution, AGgaReceiversFixedEpochIsStoredAsFixedWithoutTheDifferentialQuestion) {
    // The receiver identifies itself with the Hemisphere board: type 2, positions by GGA.
    ASSERT_TRUE(m_receiverPort.Send(
        "$GPXXX,R500H0820T4800,1.0,2026,R500-2,ECLIPSE,1,1,1,EXT_ROVER,RADIO,3,120,250,880*00\r\n"));
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_doc->m_systemRecord.nGPSOEMType == 2; }, 5000));
    m_doc->m_systemParam.dRmshLimit = m_doc->m_systemParam.dRmsvLimit = 10.0;
    m_doc->m_coordParam.szdCenter = 114.0; // the positions' zone
    const struct {
        int quality;
        const char *age;
        int state;
        const wchar_t *shown;
        bool asked; // "当前无差分信号,确定要存储吗?"
    } cases[] = {
        {4, "1.0", 10, L"固定解", false},   // RTK fixed with corrections a second old
        {4, "0.6", 10, L"固定解", false},   // an age under a second reads as 0: the quality says fixed
        {5, "2.0", 9, L"非固定解", false},  // float: not fixed, but corrections arrive
        {4, "30.0", 10, L"非固定解", true}, // "fixed" on corrections half a minute old: none arrive now
        {5, "9.0", 9, L"非固定解", true},   // float on corrections older than 8 s
        {1, "", 5, L"非固定解", true},      // autonomous: no corrections
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quality);
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] {
                m_receiverPort.Send(Gga(c.quality, c.age));
                platform::testing::ProcessEvents();
                return m_doc->m_solution.nState == c.state && m_doc->m_nPositionAge == 0;
            },
            20000));
        platform::testing::ScriptedMessageBox boxes;
        boxes.Answer(IDYES);
        platform::testing::ModalDriver driver;
        CString shown;
        driver.When(IDD_POINT_STORE, [&](CDialog &d) {
            d.GetDlgItemText(CPointStoreDlg::IDC_STORE_STATE, shown);
            platform::testing::Click(d, IDCANCEL);
        });
        platform::testing::PressHostKey(*m_frame, Qt::Key_A);
        platform::testing::ProcessEvents();
        EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_POINT_STORE});
        EXPECT_EQ(shown, CString(c.shown));
        std::vector<CString> asked;
        for (const auto &box : boxes.Shown())
            asked.push_back(box.text);
        EXPECT_EQ(asked,
                  c.asked ? std::vector<CString>{L"当前无差分信号,确定要存储吗?"} : std::vector<CString>{});
    }
}

} // namespace
