// A point stored with key 'A' onto a job file whose last line has lost its line end (a card pulled, a file
// edited on a desktop): the point is a line of its own in every file the store writes, the line before
// keeps its bytes, and the survey data file read back holds every point once.
#include "platform/DevicePath.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/CRawDataFile.h"
#include "points/SurveyPointFile.h"
#include "points/ui/CPointStoreDlg.h"
#include "quarno/res/QuarnoResource.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <Qt>

#include <set>
#include <string>
#include <vector>

namespace {

class StoreLineStart : public quarno_test::QuarnoProgram {
protected:
    // Key 'A' on the current position, the storage dialog's name taken with OK.
    void StoreWithKeyA() {
        platform::testing::ScriptedMessageBox boxes;
        boxes.Answer(IDYES);
        boxes.Answer(IDYES);
        platform::testing::ModalDriver driver;
        driver.When(IDD_POINT_STORE, [&](CDialog &d) { platform::testing::Click(d, IDOK); });
        platform::testing::PressHostKey(*m_frame, Qt::Key_A);
        platform::testing::ProcessEvents();
        EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_POINT_STORE});
    }
    std::string Read(const CString &path) {
        std::string bytes;
        platform::ReadWholeFile(path, bytes);
        return bytes;
    }
};

TEST_F(StoreLineStart, APointStoredOntoALastLineWithoutItsEndIsALineOfItsOwnInEveryFile) {
    ASSERT_NO_FATAL_FAILURE(WaitForFix());
    ASSERT_NO_FATAL_FAILURE(StoreWithKeyA());
    const CString data = m_doc->m_strDataFolder + m_doc->m_strDataFile;
    // The files the store wrote.
    std::vector<CString> files;
    for (const CString &path : {data, CRawDataFile::RawPath(data), CRawDataFile::LocalDatumPath(data)})
        if (platform::FileExists(path))
            files.push_back(path);
    ASSERT_GE(files.size(), 2u);
    std::set<std::string> names = {Read(data).substr(0, Read(data).find(','))};
    for (const CString &cut : files) {
        const std::string context = platform::ToUtf8(cut.str());
        std::vector<std::string> before;
        for (const CString &path : files) {
            before.push_back(Read(path));
            ASSERT_EQ(before.back().substr(before.back().size() - 2), "\r\n") << context;
            if (path == cut) {
                before.back().resize(before.back().size() - 2);
                ASSERT_TRUE(platform::SaveFileAtomically(path, before.back()));
            }
        }
        ASSERT_NO_FATAL_FAILURE(StoreWithKeyA());
        std::string name;
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::string after = Read(files[i]);
            const std::string old = files[i] == cut ? before[i] + "\r\n" : before[i];
            ASSERT_EQ(after.substr(0, old.size()), old)
                << context << ", " << platform::ToUtf8(files[i].str());
            const std::string added = after.substr(old.size());
            ASSERT_FALSE(added.empty()) << context;
            EXPECT_EQ(added.find('\n'), added.size() - 1) << context << ": " << added;
            EXPECT_EQ(added.substr(added.size() - 2), "\r\n") << context;
            if (i == 0)
                name = added.substr(0, added.find(','));
            EXPECT_EQ(added.substr(0, added.find(',')), name)
                << context << ", " << platform::ToUtf8(files[i].str());
        }
        EXPECT_TRUE(names.insert(name).second) << context << ": " << name;
    }
    // The survey data file as the survey point library reads it: every point once.
    std::multiset<std::string> listed;
    for (const SurveyPointRow &row : LoadSurveyPointFile(data))
        listed.insert(platform::ToUtf8(row.fields[kSurveyName].str()));
    EXPECT_EQ(listed, std::multiset<std::string>(names.begin(), names.end()));
}

} // namespace
