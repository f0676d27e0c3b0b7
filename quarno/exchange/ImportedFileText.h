// The text of a file brought in from elsewhere. The handheld's own files are code page 936; a file that
// begins with the UTF-8 byte order mark, as desktop editors and spreadsheets save "UTF-8" text, is UTF-8 and
// is read without its mark (read as code page 936, the mark would become part of the first name and its
// Chinese characters other characters).
#pragma once

#include "platform/CString.h"

#include <functional>
#include <string_view>

namespace exchange {

CString ImportedFileText(std::string_view bytes);

// The lines of a point or survey file's text up to its first empty line, each with its number (from 1):
// cut at each line feed, a CR before it not part of the line. Text after the last line feed is the last
// line: a file saved on a desktop need not end its last line, and the point libraries read that line too.
void ForEachLineToFirstBlank(const CString &text,
                             const std::function<void(int number, std::wstring_view line)> &visit);

} // namespace exchange
