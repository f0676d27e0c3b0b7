// UTF-8 for host names: file names on the host are UTF-8, the programs' text is wide.
#pragma once

#include "platform/CString.h"

#include <string>
#include <string_view>

namespace platform {

// Wide text to UTF-8. A lone surrogate or a value above U+10FFFF becomes U+FFFD.
std::string ToUtf8(std::wstring_view text);

// UTF-8 to wide text. A broken sequence becomes U+FFFD and decoding goes on.
CString FromUtf8(std::string_view bytes);

// Takes the byte order mark of UTF-8 off the front of bytes; true when it was there. A text file saved so
// (as desktop editors and spreadsheets save "UTF-8" text) holds UTF-8, any other code page 936.
bool TakeUtf8Mark(std::string_view &bytes);

} // namespace platform
