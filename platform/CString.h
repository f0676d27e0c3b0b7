// CString: the handheld's text class, wide characters throughout.
//
// Format follows the handheld's printf conventions, not glibc's:
//   %s   wide text (const wchar_t* or CString); %hs and %S take narrow text in code page 936
//   %c   one wide character; %hc a narrow one
//   %d %i %u %x %X %o   32-bit integers, also with the "l" size (%ld is 32 bits, as on the device)
//   %I64d %I64u %lld    64-bit integers
//   %f %e %g %E %G      doubles, always with '.' whatever the host's locale
//   width and precision pad and cut by characters, not bytes ("%-8s"); "*" takes them from the arguments.
// Format is a variadic template that accepts only numbers, enums, pointers and CString, so a class
// object cannot slip through "..." as it could on the device.
#pragma once

#include "platform/Types.h"

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class CString;

namespace platform::detail {

// One argument of Format, kept by value or by pointer as the conversion will read it.
struct FormatArg {
    enum Kind { Int, UInt, Double, WText, NText, Pointer };
    Kind kind;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0;
    const wchar_t *ws = nullptr;
    const char *ns = nullptr;
    const void *p = nullptr;
};

template <typename T>
concept FormatArgType =
    std::is_arithmetic_v<std::remove_cvref_t<T>> || std::is_enum_v<std::remove_cvref_t<T>> ||
    std::is_pointer_v<std::decay_t<T>> || std::is_null_pointer_v<std::remove_cvref_t<T>> ||
    std::is_same_v<std::remove_cvref_t<T>, CString> || std::is_same_v<std::remove_cvref_t<T>, std::wstring>;

template <typename T> FormatArg MakeFormatArg(const T &v);

std::wstring FormatImpl(const wchar_t *fmt, const FormatArg *args, std::size_t count);

} // namespace platform::detail

class CString {
public:
    CString() = default;
    CString(const wchar_t *s) : m_s(s ? s : L"") {}
    CString(const wchar_t *s, int length)
        : m_s(s ? std::wstring(s, std::size_t(length < 0 ? 0 : length)) : L"") {}
    CString(wchar_t ch, int repeat = 1) : m_s(std::size_t(repeat < 0 ? 0 : repeat), ch) {}
    CString(std::wstring s) : m_s(std::move(s)) {}
    CString(std::wstring_view s) : m_s(s) {}
    // Narrow text is taken as code page 936, as the device's multibyte text is.
    explicit CString(const char *gbk);

    int GetLength() const { return int(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    wchar_t GetAt(int i) const { return m_s.at(std::size_t(i)); }
    void SetAt(int i, wchar_t ch) { m_s.at(std::size_t(i)) = ch; }
    wchar_t operator[](int i) const { return GetAt(i); }
    operator const wchar_t *() const { return m_s.c_str(); }
    const wchar_t *GetString() const { return m_s.c_str(); }
    const std::wstring &str() const { return m_s; }

    CString &operator=(const wchar_t *s) {
        m_s = s ? s : L"";
        return *this;
    }
    CString &operator=(wchar_t ch) {
        m_s.assign(1, ch);
        return *this;
    }
    CString &operator+=(const CString &s) {
        m_s += s.m_s;
        return *this;
    }
    CString &operator+=(const wchar_t *s) {
        if (s)
            m_s += s;
        return *this;
    }
    CString &operator+=(wchar_t ch) {
        m_s += ch;
        return *this;
    }

    friend CString operator+(const CString &a, const CString &b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString &a, const wchar_t *b) { return CString(a.m_s + (b ? b : L"")); }
    friend CString operator+(const wchar_t *a, const CString &b) { return CString((a ? a : L"") + b.m_s); }
    friend CString operator+(const CString &a, wchar_t b) { return CString(a.m_s + b); }
    friend CString operator+(wchar_t a, const CString &b) { return CString(a + b.m_s); }

    friend bool operator==(const CString &a, const CString &b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString &a, const wchar_t *b) { return a.m_s == (b ? b : L""); }
    friend auto operator<=>(const CString &a, const CString &b) { return a.m_s <=> b.m_s; }

    // Ordinal comparisons, <0, 0, >0. NoCase folds ASCII letters only, as the device's _wcsicmp does for
    // the texts the programs compare.
    int Compare(const wchar_t *s) const;
    int CompareNoCase(const wchar_t *s) const;

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const wchar_t *set) const;
    CString SpanExcluding(const wchar_t *set) const;

    // -1 when not found.
    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t *sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(const wchar_t *set) const;

    CString &MakeUpper();
    CString &MakeLower();
    CString &MakeReverse();
    CString &Trim();
    CString &Trim(wchar_t ch);
    CString &Trim(const wchar_t *set);
    CString &TrimLeft();
    CString &TrimLeft(wchar_t ch);
    CString &TrimLeft(const wchar_t *set);
    CString &TrimRight();
    CString &TrimRight(wchar_t ch);
    CString &TrimRight(const wchar_t *set);

    // Return the number of replacements or removals.
    int Replace(wchar_t from, wchar_t to);
    int Replace(const wchar_t *from, const wchar_t *to);
    int Remove(wchar_t ch);
    // Return the new length.
    int Insert(int index, wchar_t ch);
    int Insert(int index, const wchar_t *s);
    int Delete(int index, int count = 1);

    // The next token after start (delimiters skipped); start becomes -1 after the last one.
    CString Tokenize(const wchar_t *delims, int &start) const;

    // A writable buffer of at least minLength characters; ReleaseBuffer(-1) takes the length up to the
    // first NUL.
    wchar_t *GetBuffer(int minLength = 0);
    wchar_t *GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // Loads a text of the running program's string table; false (and empty) when the id is unknown.
    bool LoadString(UINT id);

    template <platform::detail::FormatArgType... Args> void Format(const wchar_t *fmt, const Args &...args) {
        const platform::detail::FormatArg packed[] = {platform::detail::MakeFormatArg(args)...,
                                                      platform::detail::FormatArg{}};
        m_s = platform::detail::FormatImpl(fmt, packed, sizeof...(Args));
    }
    template <platform::detail::FormatArgType... Args>
    void AppendFormat(const wchar_t *fmt, const Args &...args) {
        const platform::detail::FormatArg packed[] = {platform::detail::MakeFormatArg(args)...,
                                                      platform::detail::FormatArg{}};
        m_s += platform::detail::FormatImpl(fmt, packed, sizeof...(Args));
    }

private:
    std::wstring m_s;
};

// A formatted CString in one expression: FormatString(L"%.3f", x).
template <platform::detail::FormatArgType... Args>
CString FormatString(const wchar_t *fmt, const Args &...args) {
    CString s;
    s.Format(fmt, args...);
    return s;
}

namespace platform::detail {

template <typename T> FormatArg MakeFormatArg(const T &v) {
    using U = std::remove_cvref_t<T>;
    FormatArg a{};
    if constexpr (std::is_same_v<U, CString>) {
        a.kind = FormatArg::WText;
        a.ws = v.GetString();
    } else if constexpr (std::is_same_v<U, std::wstring>) {
        a.kind = FormatArg::WText;
        a.ws = v.c_str();
    } else if constexpr (std::is_null_pointer_v<U>) {
        a.kind = FormatArg::Pointer;
    } else if constexpr (std::is_pointer_v<std::decay_t<T>>) {
        using P = std::remove_cv_t<std::remove_pointer_t<std::decay_t<T>>>;
        if constexpr (std::is_same_v<P, wchar_t>) {
            a.kind = FormatArg::WText;
            a.ws = v;
        } else if constexpr (std::is_same_v<P, char>) {
            a.kind = FormatArg::NText;
            a.ns = v;
        } else {
            a.kind = FormatArg::Pointer;
            a.p = static_cast<const void *>(v);
        }
    } else if constexpr (std::is_floating_point_v<U>) {
        a.kind = FormatArg::Double;
        a.d = double(v);
    } else if constexpr (std::is_enum_v<U>) {
        a.kind = FormatArg::Int;
        a.i = static_cast<long long>(v);
        a.u = static_cast<unsigned long long>(a.i);
    } else if constexpr (std::is_signed_v<U>) {
        a.kind = FormatArg::Int;
        a.i = static_cast<long long>(v);
        a.u = static_cast<unsigned long long>(a.i);
    } else {
        a.kind = FormatArg::UInt;
        a.u = static_cast<unsigned long long>(v);
        a.i = static_cast<long long>(a.u);
    }
    return a;
}

} // namespace platform::detail
