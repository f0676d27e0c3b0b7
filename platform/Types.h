// The handheld's basic types and macros, sized as on the device: DWORD, LONG and
// the "%ld" of Format are 32 bits; text is wchar_t.
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using INT64 = std::int64_t;
using UINT64 = std::uint64_t;
using TCHAR = wchar_t;
using WCHAR = wchar_t;
using LPTSTR = wchar_t *;
using LPCTSTR = const wchar_t *;
using LPWSTR = wchar_t *;
using LPCWSTR = const wchar_t *;
using LPSTR = char *;
using LPCSTR = const char *;
using LPVOID = void *;
using LPINT = int *;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;

#ifndef TRUE
// Guarded so that a definition from an earlier header stays in force.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// The argument must be a literal: _T("ok") becomes L"ok", but a macro name is pasted unexpanded,
// so _T(NAME) becomes LNAME.
#define _T(x) L##x
#define _TEXT(x) L##x

// Red sits in the low byte: RGB(0x12, 0x34, 0x56) is 0x00563412.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return DWORD(r) | (DWORD(g) << 8) | (DWORD(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return BYTE(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return BYTE((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return BYTE((c >> 16) & 0xFF);
}

constexpr WORD LOWORD(std::uintptr_t v) {
    return WORD(v & 0xFFFF);
}
// The result is unsigned: a packed -1 comes out as 65535 and needs a cast to SHORT to regain its
// sign.
constexpr WORD HIWORD(std::uintptr_t v) {
    return WORD((v >> 16) & 0xFFFF);
}
// MAKELONG(0x1234, 0x5678) is 0x56781234; hi is widened first so that the shift is not done in
// signed int.
constexpr DWORD MAKELONG(WORD lo, WORD hi) {
    return DWORD(lo) | (DWORD(hi) << 16);
}
