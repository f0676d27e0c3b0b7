// The name of the next point as the surveyor meets it: on the information bar, in the storage dialog key
// 'A' opens, and in the job's survey data file, from the last name "esystem.sys" keeps.
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/ui/CPointStoreDlg.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CInfoBar.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <Qt>

#include <string>
#include <vector>

namespace {

const std::string kSystemFile = "Program Files/Quarno/esystem.sys";

class PointNames : public quarno_test::QuarnoProgram {
protected:
    CString BarName() {
        CString name;
        m_frame->GetInfoBar().GetDlgItemText(IDC_INFO_NAME, name);
        return name;
    }

    // Key 'A' on the current position: the name the storage dialog offers, and whether its OK stored the
    // point (the dialog closed).
    void StoreWithKeyA(CString &offered, bool &stored) {
        platform::testing::ScriptedMessageBox boxes;
        boxes.Answer(IDYES);
        boxes.Answer(IDYES);
        platform::testing::ModalDriver driver;
        stored = false;
        driver.When(IDD_POINT_STORE, [&](CDialog &d) {
            d.GetDlgItemText(CPointStoreDlg::IDC_STORE_NAME, offered);
            platform::testing::Click(d, IDOK);
            stored = !(d.GetSafeHwnd() && d.IsWindowVisible());
            if (!stored)
                platform::testing::Click(d, IDCANCEL);
        });
        platform::testing::PressHostKey(*m_frame, Qt::Key_A);
        platform::testing::ProcessEvents();
        EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_POINT_STORE});
    }

    // The first field of the survey data file's first row.
    std::string FirstStoredName() {
        std::string rows;
        if (!platform::ReadWholeFile(m_doc->m_strDataFolder + m_doc->m_strDataFile, rows))
            return {};
        return rows.substr(0, rows.find(','));
    }
};

// A handheld without "esystem.sys" has stored no point: the bar names the point the first store offers
// (the default name of an empty last name, "1"), not another one, and the store takes that name.
TEST_F(PointNames, OnAFreshHandheldTheBarNamesThePointTheStoreOffers) {
    ASSERT_NO_FATAL_FAILURE(WaitForFix());
    const CString shown = BarName();
    CString offered;
    bool stored = false;
    ASSERT_NO_FATAL_FAILURE(StoreWithKeyA(offered, stored));
    EXPECT_EQ(std::wstring(offered.GetString()), L"1");
    EXPECT_EQ(std::wstring(shown.GetString()), std::wstring(offered.GetString()));
    ASSERT_TRUE(stored);
    EXPECT_EQ(FirstStoredName(), "1");
}

// "esystem.sys" edited by hand or damaged to hold a last name no stored point can have ("[1"): counted on,
// it would make the storage dialog offer "[2" and then refuse its own offer. The start says the name was
// not taken; the bar and key 'A' then offer the first name the job's survey data file does not hold yet,
// which the dialog stores.
TEST_F(PointNames, ALastNameNoPointCanHaveIsNotCountedOnIntoTheOfferedName) {
    ASSERT_NO_FATAL_FAILURE(WaitForFix());
    CString offered;
    bool stored = false;
    ASSERT_NO_FATAL_FAILURE(StoreWithKeyA(offered, stored));
    ASSERT_TRUE(stored);
    ASSERT_EQ(FirstStoredName(), "1");
    Quit();

    std::string system = m_root.ReadFile(kSystemFile);
    const std::string last = "szLastSaveName=1\r\n";
    const std::size_t at = system.find(last);
    ASSERT_NE(at, std::string::npos) << system;
    system.replace(at, last.size(), "szLastSaveName=[1\r\n");
    m_root.WriteFile(kSystemFile, system);
    std::vector<platform::testing::ShownMessageBox> startBoxes;
    {
        platform::testing::ScriptedMessageBox boxes;
        ASSERT_NO_FATAL_FAILURE(Start());
        startBoxes = boxes.Shown();
    }
    EXPECT_EQ(startBoxes.size(), 1u);
    if (!startBoxes.empty()) {
        EXPECT_NE(startBoxes[0].text.Find(L"szLastSaveName=[1"), -1)
            << platform::ToUtf8(startBoxes[0].text.GetString());
    }

    ASSERT_NO_FATAL_FAILURE(WaitForFix());
    EXPECT_EQ(std::wstring(BarName().GetString()), L"2");
    ASSERT_NO_FATAL_FAILURE(StoreWithKeyA(offered, stored));
    EXPECT_EQ(std::wstring(offered.GetString()), L"2");
    EXPECT_TRUE(stored);
    std::string rows;
    ASSERT_TRUE(platform::ReadWholeFile(m_doc->m_strDataFolder + m_doc->m_strDataFile, rows));
    EXPECT_NE(rows.find("\n2,"), std::string::npos) << rows;
    EXPECT_NE(m_root.ReadFile(kSystemFile).find("szLastSaveName=2\r\n"), std::string::npos);
}

} // namespace
