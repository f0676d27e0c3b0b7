// Code page 936 (GBK), the handheld's multibyte text. Every text file the programs write is in it.
#pragma once

#include "platform/CString.h"

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace platform {

constexpr std::size_t kNoByteCap = std::numeric_limits<std::size_t>::max();

// Wide text to code page 936. Characters the code page lacks become '?', as on the device. With a byte
// cap the result is cut at the last whole character that fits: it never ends in half a character.
std::string ToGbk(const CString &text, std::size_t maxBytes = kNoByteCap);

// The first character of text that code page 936 lacks (one that ToGbk writes as '?', or as another
// character's bytes); 0 when the code page keeps every character of the text as it is.
wchar_t FirstOutsideCodePage(const CString &text);

// Code page 936 to wide text. A broken or cut double-byte sequence becomes '?' and decoding goes on.
CString FromGbk(std::string_view bytes);

// Length in bytes of the longest prefix of bytes that ends on a character boundary and is at most
// maxBytes long.
std::size_t GbkCutLength(std::string_view bytes, std::size_t maxBytes);

} // namespace platform
