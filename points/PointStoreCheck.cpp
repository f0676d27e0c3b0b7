#include "points/PointStoreCheck.h"

#include "points/PointStoreTexts.h"
#include "points/SolutionState.h"

PointStoreCheck CheckPointBeforeStore(const PointStoreCheckInput &in) {
    PointStoreCheck out;
    if (in.positionAgeTicks >= kStalePositionTicks) {
        out.askAge = true;
        out.ageSeconds = unsigned(in.positionAgeTicks / 2);
    }
    if (in.hrms > in.hrmsLimit || in.vrms > in.vrmsLimit)
        out.askPrecision = true;
    else if (!in.differential)
        out.askDifferential = true;
    const bool fixed = in.solutionState == kStateFixed;
    out.playAlarm = out.askAge || out.askPrecision || out.askDifferential || !fixed;
    out.statusText = out.playAlarm ? storetext::kNotFixed : storetext::kFixed;
    return out;
}

CString PointStoreCheck::AgeQuestion() const {
    CString text;
    if (askAge)
        text.Format(storetext::kAgeQuestion, ageSeconds);
    return text;
}

CString PointStoreCheck::PrecisionOrDifferentialQuestion() const {
    if (askPrecision)
        return storetext::kPrecisionQuestion;
    if (askDifferential)
        return storetext::kDifferentialQuestion;
    return CString();
}

CString AdvancePointName(const CString &name) {
    int digits = 0;
    const int length = name.GetLength();
    while (digits < length && name[length - 1 - digits] >= L'0' && name[length - 1 - digits] <= L'9')
        ++digits;
    if (digits == 0)
        return name + L"1";
    long value = 0;
    for (int i = length - digits; i < length; ++i)
        value = value * 10 + (name[i] - L'0');
    CString next;
    next.Format(L"%ld", value + 1);
    return name.Left(length - digits) + next;
}
