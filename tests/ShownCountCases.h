// Texts typed into a 显示点数 box (how many stored points a screen labels) that are no count it can hold,
// each with the message the box refuses it with: both programs' storage settings and Korvel's screen
// settings take the same count.
#pragma once

struct ShownCountRefusal {
    const wchar_t *typed, *message;
};

inline constexpr const wchar_t *kNoWholeNumber = L"请输入一个整数。";

inline constexpr ShownCountRefusal kShownCountRefusals[] = {
    {L"1,5", kNoWholeNumber},
    {L"0x10", kNoWholeNumber},
    {L"2.9", kNoWholeNumber},
    {L"1e3", kNoWholeNumber},
    {L"abc", kNoWholeNumber},
    {L"99999999999", kNoWholeNumber},
    {L"-5", L"请输入一个介于 -1 和 2147483647 之间的整数。"},
};
