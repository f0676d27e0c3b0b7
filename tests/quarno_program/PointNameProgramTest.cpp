// The name of the next point as the surveyor meets it: on the information bar, in the storage dialog key
// 'A' opens, and in the job's survey data file, from the last name "esystem.sys" keeps.
#include "mapmodel/CSurveyPointArray.h"
#include "platform/DevicePath.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/ui/CPointStoreDlg.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/AutoRecord.h"
#include "quarno/shell/CInfoBar.h"
#include "receiver/CReceiverParser.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <Qt>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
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

    // The first field of every row of the job's survey data file.
    std::vector<std::string> StoredNames() {
        std::vector<std::string> names;
        std::string rows;
        if (!platform::ReadWholeFile(m_doc->m_strDataFolder + m_doc->m_strDataFile, rows))
            return names;
        for (std::size_t at = 0; at < rows.size();) {
            std::size_t end = rows.find('\n', at);
            if (end == std::string::npos)
                end = rows.size();
            const std::string row = rows.substr(at, end - at);
            if (!row.empty() && row != "\r")
                names.push_back(row.substr(0, row.find(',')));
            at = end + 1;
        }
        return names;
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

// The child of the test below: Quarno on the device root it is given, recording a point automatically at
// every position (by time, each second, as 自动存储 starts it at the name it offers) until it is killed.
TEST_F(PointNames, RecordsAutomaticallyUntilKilled) {
    const char *root = std::getenv("QUARNO_KILLED_RECORDING_ROOT");
    if (!root)
        GTEST_SKIP() << "run by KilledWhileRecordingTheNextStartOffersTheNameAfterTheLastPointRecorded";
    Quit();
    platform::SetDeviceRoot(root);
    ASSERT_NO_FATAL_FAILURE(Start());
    m_doc->m_coordParam.szdCenter = 114.0;
    m_doc->m_systemParam.nSaveType = kAutoRecordByTime;
    m_doc->m_systemParam.nAutoSaveTime = 1;
    m_doc->m_systemParam.nAsCondition = 0;
    m_doc->ApplyStorageSettings();
    m_doc->StartAutoRecording(m_doc->ProposedPointName(), CString());
    // The receiver's fixed epochs, one a second, through the frame's line dispatch.
    for (int second = 0;; ++second) {
        char body[128];
        std::snprintf(
            body, sizeof body,
            "GPGGA,%02d%02d%02d.00,2330.0000000,N,11315.0000000,E,4,12,0.9,25.000,M,-5.000,M,1.0,0001",
            second / 3600 % 24, second / 60 % 60, second % 60);
        m_frame->OnReceiverLine(CString(receiver_framings::Sentence(body).c_str()));
    }
}

// Quarno killed (SIGKILL) while it records points automatically, at random moments. Started again, its
// storage dialog offers the name after the last point recorded, which no point of the job has, and the job
// never holds a name twice. The information bar names the last point stored, as "esystem.sys" kept it
// with each point: the last one recorded, or the one before when the kill came between the point and the
// keeping of its name.
TEST_F(PointNames, KilledWhileRecordingTheNextStartOffersTheNameAfterTheLastPointRecorded) {
    std::mt19937 random(83);
    for (int round = 0; round < 4; ++round) {
        const std::string context = "round " + std::to_string(round);
        const std::size_t before = StoredNames().size();
        const std::filesystem::path data =
            *platform::MapHandheldPath((m_doc->m_strDataFolder + m_doc->m_strDataFile).str());
        Quit();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUARNO_KILLED_RECORDING_ROOT", QString::fromStdString(m_root.Path().string()));
        child.setProcessEnvironment(env);
        child.setStandardOutputFile(QProcess::nullDevice());
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
                    {"--gtest_filter=PointNames.RecordsAutomaticallyUntilKilled"});
        ASSERT_TRUE(child.waitForStarted(10000)) << context;
        const auto bytes = [&] {
            std::error_code error;
            const auto size = std::filesystem::file_size(data, error);
            return error ? std::uintmax_t(0) : size;
        };
        // A few rows recorded (a row of these points is about 100 bytes).
        const std::uintmax_t start = bytes();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (bytes() < start + 400 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_GE(bytes(), start + 400) << context << ": the child records nothing";
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        ASSERT_EQ(::kill(pid_t(child.processId()), SIGKILL), 0) << context;
        ASSERT_TRUE(child.waitForFinished(10000)) << context;

        ASSERT_NO_FATAL_FAILURE(Start());
        const std::vector<std::string> names = StoredNames();
        ASSERT_GT(names.size(), before) << context;
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
            << context << ": a name stored twice";
        // Every point was recorded (or stored by key 'A') at the name after the one before: 1, 2, 3, ...
        EXPECT_EQ(names.back(), std::to_string(names.size())) << context;
        const std::wstring next = std::to_wstring(names.size() + 1);
        ASSERT_NO_FATAL_FAILURE(WaitForFix());
        const std::wstring shown = BarName().GetString();
        EXPECT_TRUE(shown == std::to_wstring(names.size()) || shown == std::to_wstring(names.size() - 1))
            << context << ": " << platform::ToUtf8(shown);
        CString offered;
        bool stored = false;
        ASSERT_NO_FATAL_FAILURE(StoreWithKeyA(offered, stored));
        EXPECT_EQ(std::wstring(offered.GetString()), next) << context;
        ASSERT_TRUE(stored) << context;
        EXPECT_EQ(StoredNames().back(), platform::ToUtf8(next)) << context;
    }
}

} // namespace
