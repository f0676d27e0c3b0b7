/*
 * Measures texts that hold a digit and swaps those too wide for marks, which are later recognised
 * by their characters alone.
 */
#include "platform/ui/TextInRoom.h"

#include "platform/ui/CDC.h"

#include <algorithm>

namespace platform {

CString TextInRoom(CDC &dc, const CString &text, int room) {
    const std::wstring &s = text.str();
    // The digit test comes first, so words alone return unmeasured.
    if (std::none_of(s.begin(), s.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }) ||
        dc.GetTextExtent(text).cx <= room)
        return text;
    CString mark(kNoRoomMarkCharacter, kNoRoomMarkLength);
    // With marks 8 pixels wide and room 20, widths 40, 32 and 24 fail, leaving two.
    while (mark.GetLength() > 1 && dc.GetTextExtent(mark).cx > room)
        mark = CString(kNoRoomMarkCharacter, mark.GetLength() - 1);
    return mark;
}

bool IsNoRoomMark(const CString &shown) {
    const std::wstring &s = shown.str();
    return !s.empty() && int(s.size()) <= kNoRoomMarkLength &&
           std::all_of(s.begin(), s.end(), [](wchar_t c) { return c == kNoRoomMarkCharacter; });
}

} // namespace platform
