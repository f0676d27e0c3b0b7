// A point stored onto a job file whose last line has lost its line end (a card pulled, a file edited on a
// desktop): the point is a line of its own in every file of the store, the line before keeps its bytes,
// and 坐标查看 lists the point.
#include "KorvelStoring.h"
#include "korvel/output/CPointViewDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/MenuRoad.h"

#include <gtest/gtest.h>

#include <Qt>

#include <set>
#include <string>

namespace {

using platform::testing::ModalDriver;

using korvel_test::Field;

// Stores a point seven times: once to fill the job's files, then by hand and automatically for
// each of the three files with its last two bytes cut off. A round snapshots the files, cuts one,
// stores, takes the new name from the point file and compares all three with their snapshots. The
// names gathered over the rounds are what the list dialog has to show at the end.
class StoreLineStart : public korvel_test::KorvelStoring {
protected:
    void StoreAutomatically(int second) {
        StartAutomaticStorage();
        Send(Epoch(second));
        // Ends recording after this one epoch, so the next round cuts its file with no storage
        // running.
        m_frame->m_nAutoStore = 0;
    }
};

TEST_F(StoreLineStart, APointStoredOntoALastLineWithoutItsEndIsALineOfItsOwnInEveryFile) {
    struct JobFile {
        const char *path;
        // Index of the field holding the point's name: 1 in the library's line, 0 in the other
        // two.
        int nameField;
    };
    const JobFile kFiles[] = {{"SystemCF/Jobs/vemla/data/vemla.blh", 0},
                              {"SystemCF/Jobs/vemla/data/vemla.xyh", 0},
                              {"SystemCF/Jobs/vemla/vemla.lib", 1}};
    int second = 0;
    ASSERT_NO_FATAL_FAILURE(StoreByHand(second++));
    std::set<std::string> names;
    const std::string kPointFile = kFiles[1].path;
    names.insert(Field(m_root.ReadFile(kPointFile), 0));
    for (const bool automatic : {false, true}) {
        for (const JobFile &cut : kFiles) {
            const std::string context = std::string(automatic ? "automatic, " : "by hand, ") + cut.path;
            std::string before[std::size(kFiles)];
            for (std::size_t i = 0; i < std::size(kFiles); ++i) {
                before[i] = m_root.ReadFile(kFiles[i].path);
                ASSERT_EQ(before[i].substr(before[i].size() - 2), "\r\n") << context;
                if (kFiles[i].path == cut.path) {
                    // The snapshot is shortened along with the file, so it matches what the store
                    // finds on disk.
                    before[i].resize(before[i].size() - 2);
                    m_root.WriteFile(cut.path, before[i]);
                }
            }
            if (automatic)
                StoreAutomatically(second++);
            else
                ASSERT_NO_FATAL_FAILURE(StoreByHand(second++));
            // The new line starts where the snapshot ends, or two bytes later if the point file
            // was the one cut: of 100 bytes 98 are left, the store puts the line end back first,
            // and the point begins at 100.
            const std::string pointLine =
                m_root.ReadFile(kPointFile).substr(before[1].size() + (cut.path == kPointFile ? 2 : 0));
            const std::string name = Field(pointLine, 0);
            EXPECT_TRUE(names.insert(name).second) << context << ": " << name;
            for (std::size_t i = 0; i < std::size(kFiles); ++i) {
                const std::string after = m_root.ReadFile(kFiles[i].path);
                const std::string old = kFiles[i].path == cut.path ? before[i] + "\r\n" : before[i];
                ASSERT_EQ(after.substr(0, old.size()), old) << context << ", " << kFiles[i].path;
                const std::string added = after.substr(old.size());
                // The first line feed has to be the last byte, which rules out a blank line or a
                // second point.
                EXPECT_EQ(added.find('\n'), added.size() - 1)
                    << context << ", " << kFiles[i].path << ": " << added;
                EXPECT_EQ(added.substr(added.size() - 2), "\r\n") << context << ", " << kFiles[i].path;
                EXPECT_EQ(Field(added, kFiles[i].nameField), name) << context << ", " << kFiles[i].path;
            }
        }
    }
    // 坐标查看 lists every point stored, each once.
    ModalDriver driver;
    std::multiset<std::string> listed;
    driver.When(IDD_POINT_VIEW, [&](CDialog &dlg) {
        CListCtrl &list = dynamic_cast<CPointViewDlg &>(dlg).List();
        for (int row = 0; row < list.GetItemCount(); ++row)
            listed.insert(platform::ToUtf8(list.GetItemText(row, 0).str()));
        platform::testing::Click(dlg, IDCANCEL);
    });
    ASSERT_TRUE(menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, ID_VIEW_POINTS));
    // A multiset keeps repeats, so a point listed twice fails just as a missing one does.
    EXPECT_EQ(listed, std::multiset<std::string>(names.begin(), names.end()));
}

} // namespace
