/*
 * Decides what must be confirmed before a measured point is stored, and proposes point names.
 * CheckPointBeforeStore turns readings and limits into flags, and the two question methods build
 * their texts from those flags, an empty text meaning there is nothing to ask. FirstFreePointName
 * repeats AdvancePointName until the caller's test reports a free name.
 */
#include "points/PointStoreCheck.h"

#include "points/PointStoreTexts.h"
#include "points/SolutionState.h"

#include <string>

PointStoreCheck CheckPointBeforeStore(const PointStoreCheckInput &in) {
    PointStoreCheck out;
    if (in.positionAgeTicks >= kStalePositionTicks) {
        out.askAge = true;
        // Integer division drops a half second: 7 ticks ask about 3 seconds.
        out.ageSeconds = unsigned(in.positionAgeTicks / 2);
    }
    // A value equal to its limit passes.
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

CString AdvancePointName(const CString &name, int step) {
    int digits = 0;
    const int length = name.GetLength();
    while (digits < length && name[length - 1 - digits] >= L'0' && name[length - 1 - digits] <= L'9')
        ++digits;
    if (digits == 0)
        return name + FormatString(L"%d", step);
    std::wstring number(name.GetString() + (length - digits), std::size_t(digits));
    long long carry = step;
    // Adds from the last digit and stops once no carry is left: "009" becomes "010".
    for (std::size_t i = number.size(); i-- > 0 && carry > 0;) {
        const long long sum = (number[i] - L'0') + carry;
        number[i] = wchar_t(L'0' + sum % 10);
        carry = sum / 10;
    }
    // A carry left over lengthens the number: "99" is now "00" with carry 1, giving "100".
    while (carry > 0) {
        number.insert(number.begin(), wchar_t(L'0' + carry % 10));
        carry /= 10;
    }
    const std::size_t first = number.find_first_not_of(L'0');
    return name.Left(length - digits) + CString(first == std::wstring::npos ? L"0" : number.c_str() + first);
}

CString FirstFreePointName(const CString &name, const std::function<bool(const CString &)> &held) {
    CString free = name;
    // Ends only when held answers false for some name.
    while (held(free))
        free = AdvancePointName(free);
    return free;
}
