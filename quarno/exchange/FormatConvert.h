// The format conversion of a plane point file ("name,x,y,h,code" lines, x north, y east, metres) into
// one of ten layouts for other programs (the conversion code is the format list's index + 1):
//
//   1 "Pn,Pc,y,x,h"  2 "Pn Pc y x h"  3 "Pn,Pc,x,y,h"  4 "Pn Pc x y h"  5 "Pn,x,y,h,Pc"  6 "Pn x y h Pc"
//   7 "Pn,y,x,h,h,h,h(SSD)"  8 "ZDM" chainage profile  9 "DXF" points and labels
//   10 "Brassel格式(8M)" the pipeline survey layout of a water utility
//
// The delimited layouts copy the source's field texts, the name and the code turned so that they stay one
// field (no ',' or '"'; no blank in a blank-separated layout); ZDM, DXF and the pipeline layout print
// numbers. The output is code page 936 with CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace exchange {

constexpr int kFormatCount = 10;
// The combo entries of the format list, in order.
extern const wchar_t *const kFormatNames[kFormatCount];

struct ConvertOutput {
    std::string bytes; // the target file's content
    int lines = 0;     // source lines taken
    // Names and codes whose ',', '"' (and in a blank-separated layout, blanks) were turned for the rows
    // (ImportedTexts).
    int changedTexts = 0;
    // 1-based numbers of the source lines that are no points (a north or east that is not a number, a
    // height that is neither empty nor a number): left out of every layout.
    std::vector<int> unreadLines;
};

// Converts the source file's bytes. Lines are taken up to the first empty line (ForEachLineToFirstBlank: a
// last line without its line feed too); a line that is no point is named in unreadLines and left out. A
// code outside 1..10 writes nothing.
ConvertOutput ConvertPointText(std::string_view source, int code);

// The chainage of a ZDM code: "DK<km>+<m>" gives km x 1000 + m, any other code is read as the number.
double ZdmChainage(std::wstring_view code);

} // namespace exchange
