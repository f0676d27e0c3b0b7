// What a screen field shows of a text in the room it has. A figure cut at the field's edge reads as
// another number ("73973248.000" for the end of a 39-digit one), so a text holding a digit that is wider
// than its room shows the overflow mark in its place; a text of words alone is left for the field to cut.
#pragma once

#include "platform/CString.h"

class CDC;

namespace platform {

// The overflow mark: this character, as many times as fit, at most kNoRoomMarkLength and at least once.
inline constexpr wchar_t kNoRoomMarkCharacter = L'*';
inline constexpr int kNoRoomMarkLength = 5;

// The text itself when it fits in room pixels as dc draws it (the field's font selected), or when it holds
// no digit; otherwise the overflow mark.
CString TextInRoom(CDC &dc, const CString &text, int room);

// Whether a shown text is the overflow mark.
bool IsNoRoomMark(const CString &shown);

} // namespace platform
