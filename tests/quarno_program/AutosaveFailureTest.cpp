// An autosave that cannot write the job's map while the surveyor stores a point (the card full): the message
// over the storage dialog names the map and why, the map on the card stays as it was last saved, the point
// is stored, and the next autosave with room again writes the whole map.
#include "QuarnoProgramTest.h"
#include "mapmodel/CMapFile.h"
#include "mapmodel/CSurveyPointArray.h"
#include "platform/CMemFile.h"
#include "platform/testing/FullCard.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/ui/PointsResource.h"
#include "quarno/res/QuarnoResource.h"

#include <gtest/gtest.h>

#include <Qt>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;

constexpr const char *kMap = "Program Files/Quarno/Project/ngraph/Graph/ngraph.map";
constexpr const wchar_t *kMapPath = L"\\Program Files\\Quarno\\Project\\ngraph\\Graph\\ngraph.map";

class AutosaveFailure : public quarno_test::QuarnoProgram {
protected:
    // The survey points of the map on the card.
    int PointsOnTheCard() {
        CMapEntityStore store;
        CSurveyPointArray points;
        CMemFile file(m_root.ReadFile(kMap));
        CArchive ar(&file, CArchive::load);
        CMapFile::Read(ar, store, points, false);
        return points.GetSize();
    }

    // 'A' and the storage dialog's OK; while the dialog is open, during() runs.
    void StoreWithA(const std::function<void()> &during = {}) {
        ModalDriver driver;
        ScriptedMessageBox warnings;
        for (int i = 0; i < 4; ++i)
            warnings.Answer(IDYES);
        driver.When(IDD_POINT_STORE, [&](CDialog &d) {
            if (during)
                during();
            platform::testing::Click(d, IDOK);
        });
        platform::testing::PressHostKey(*m_frame, Qt::Key_A);
        platform::testing::ProcessEvents();
        EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_POINT_STORE});
    }
};

TEST_F(AutosaveFailure, OnAFullCardItNamesTheMapAndWhyAndTheNextOneSavesIt) {
    ASSERT_NO_FATAL_FAILURE(WaitForFix());
    StoreWithA();
    ASSERT_TRUE(platform::testing::FireTimer(*m_view, IDT_AUTOSAVE));
    ASSERT_EQ(PointsOnTheCard(), 1);
    StoreWithA();

    std::vector<CString> said;
    StoreWithA([&] {
        ScriptedMessageBox boxes;
        {
            platform::testing::FullCard card(0);
            ASSERT_TRUE(platform::testing::FireTimer(*m_view, IDT_AUTOSAVE));
        }
        for (const auto &box : boxes.Shown())
            said.push_back(box.text);
    });
    EXPECT_EQ(said, std::vector<CString>{CString(L"保存文档失败。\n") + kMapPath + L"\n存储空间已满。"});
    EXPECT_EQ(PointsOnTheCard(), 1);
    EXPECT_TRUE(m_doc->IsModified());

    ASSERT_TRUE(platform::testing::FireTimer(*m_view, IDT_AUTOSAVE));
    EXPECT_EQ(PointsOnTheCard(), 3);
    EXPECT_FALSE(m_doc->IsModified());
}

} // namespace
