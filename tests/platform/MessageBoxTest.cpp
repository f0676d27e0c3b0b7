/*
 * Checks which answer a message box call returns and what is recorded of it, once with a scripted
 * service and once with none. A ScriptedMessageBox takes over the boxes while it is in scope:
 * answers queued before a call are handed out in turn, and Shown() gives the boxes back
 * afterwards. The caption and the string table behind AfxMessageBox are set through separate calls
 * and do not belong to that object.
 */
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/testing/ScriptedMessageBox.h"

#include <gtest/gtest.h>

#include <thread>

using platform::testing::ScriptedMessageBox;

TEST(MessageBox, ScriptedAnswersAreGivenInOrderAndEveryBoxIsRecorded) {
    ScriptedMessageBox boxes;
    boxes.Answer(IDYES);
    boxes.Answer(IDNO);
    EXPECT_EQ(platform::ShowMessageBox(L"确实要删除该项吗?", L"提示", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(platform::ShowMessageBox(L"确实要清除所有数据吗?", L"提示", MB_YESNO | MB_ICONQUESTION), IDNO);
    // Script used up: the box is dismissed.
    EXPECT_EQ(platform::ShowMessageBox(L"文件已存在,是否覆盖?", L"提示", MB_OKCANCEL), IDCANCEL);

    const auto shown = boxes.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, L"确实要删除该项吗?");
    EXPECT_EQ(shown[0].caption, L"提示");
    // The type passed was MB_YESNO | MB_ICONQUESTION, 0x24: Buttons() must give the 4 alone and
    // Icon() the 0x20 alone.
    EXPECT_EQ(shown[0].Buttons(), MB_YESNO);
    EXPECT_EQ(shown[0].Icon(), MB_ICONQUESTION);
    EXPECT_EQ(shown[1].answer, IDNO);
    EXPECT_EQ(shown[2].Buttons(), MB_OKCANCEL);
    // Three boxes met two answers; the third was dismissed without drawing on the queue, so the
    // count stays at 0.
    EXPECT_EQ(boxes.PendingAnswers(), 0u);
}

TEST(MessageBox, WithoutAServiceEveryBoxIsDismissedNeverConfirmed) {
    struct Case {
        UINT type;
        int answer;
    } cases[] = {
        {MB_OK | MB_ICONINFORMATION, IDOK}, {MB_OKCANCEL, IDCANCEL},    {MB_YESNO | MB_ICONQUESTION, IDNO},
        {MB_YESNOCANCEL, IDCANCEL},         {MB_RETRYCANCEL, IDCANCEL}, {MB_ABORTRETRYIGNORE, IDABORT},
    };
    // No ScriptedMessageBox is in scope here, so ShowMessageBox has to fall back on the same
    // answer as DismissAnswer. A type without a Cancel button gets its refusing one: IDNO for
    // MB_YESNO, IDABORT for MB_ABORTRETRYIGNORE.
    for (const Case &c : cases) {
        EXPECT_EQ(platform::DismissAnswer(c.type), c.answer) << c.type;
        EXPECT_EQ(platform::ShowMessageBox(L"t", L"c", c.type), c.answer) << c.type;
    }
}

TEST(MessageBox, AfxMessageBoxUsesTheProgramCaptionAndTheStringTable) {
    static const platform::StringTableEntry table[] = {{50002, L"创建Ini文件错误,请检查错误!"}};
    platform::StringTable::Register(table, 1);
    platform::SetAppMessageCaption(L"Quarno");
    ScriptedMessageBox boxes;
    // No answer is queued, and an icon alone leaves the button bits at 0, which is MB_OK;
    // dismissing such a box gives IDOK.
    EXPECT_EQ(AfxMessageBox(50002u, MB_ICONINFORMATION), IDOK);
    EXPECT_EQ(AfxMessageBox(L"Read Sys file failed!"), IDOK);
    const auto shown = boxes.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, L"创建Ini文件错误,请检查错误!");
    EXPECT_EQ(shown[0].caption, L"Quarno");
    EXPECT_EQ(shown[0].Icon(), MB_ICONINFORMATION);
    EXPECT_EQ(shown[1].text, L"Read Sys file failed!");
    // The caption outlives this test's boxes, so it is emptied for the tests that follow.
    platform::SetAppMessageCaption(L"");
}

TEST(MessageBox, BoxesFromAnotherThreadReachTheService) {
    ScriptedMessageBox boxes;
    boxes.Answer(IDOK);
    int answer = 0;
    std::thread worker(
        [&] { answer = platform::ShowMessageBox(L"端口打开失败,请重新连接!", L"提示", MB_OK); });
    // The worker writes answer by reference; only after the join may this thread read it.
    worker.join();
    EXPECT_EQ(answer, IDOK);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, L"端口打开失败,请重新连接!");
}
