// The text of a file brought in from elsewhere. The handheld's own files are code page 936; a file that
// begins with the UTF-8 byte order mark, as desktop editors and spreadsheets save "UTF-8" text, is UTF-8 and
// is read without its mark (read as code page 936, the mark would become part of the first name and its
// Chinese characters other characters).
#pragma once

#include "platform/CString.h"

#include <string_view>

namespace exchange {

CString ImportedFileText(std::string_view bytes);

} // namespace exchange
