/*
 * Runs the request to clear the map once with Yes and once with No, and checks the question shown,
 * the document's modified flag and the last point number. The answer is queued before the call,
 * which asks its question while it runs.
 */
#include "quarno/shell/ClearMap.h"

#include "mapmodel/CSurveyPointArray.h"
#include "quarno/shell/CQuarnoDoc.h"

#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

TEST(ClearMap, YesEmptiesTheMapAndMarksItEditedNoLeavesItAlone) {
    struct Case {
        int answer;
        bool cleared;
    };
    for (const Case c : {Case{IDYES, true}, Case{IDNO, false}}) {
        platform::testing::TempDeviceRoot root;
        platform::testing::ScriptedMessageBox boxes;
        boxes.Answer(c.answer);
        CQuarnoDoc doc(L"\\Program Files\\Quarno\\");
        // Starts from a value other than 0, so that the reset after Yes and the untouched number
        // after No differ.
        g_nLastPointNumber = 7;
        EXPECT_EQ(ClearMapOnRequest(doc), c.cleared);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, CString(L"图形信息将全部清除,当前操作不可恢复，是否确认?"));
        EXPECT_EQ(boxes.Shown()[0].caption, CString(L"信息提示"));
        EXPECT_EQ(boxes.Shown()[0].Buttons(), static_cast<UINT>(MB_YESNO));
        EXPECT_EQ(doc.IsModified(), c.cleared ? TRUE : FALSE) << "an empty map counts as edited once cleared";
        EXPECT_EQ(g_nLastPointNumber, c.cleared ? 0 : 7);
    }
}
