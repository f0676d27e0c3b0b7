/*
 * Implements a wide-character string kept in a std::wstring, together with its printf-like
 * formatter. The searching, slicing and editing methods clamp or reject positions outside the text
 * instead of throwing. FormatImpl walks the format from left to right, collects each conversion in
 * a Spec and takes the packed arguments in order. Numbers are narrowed to the requested size and
 * printed by the host's snprintf through NumberSpec and PrintNumber, while text is cut and padded
 * here in characters. The C locale is in force for the whole of a formatting call.
 */
#include "platform/CString.h"

#include "platform/CodePage.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cwctype>
#include <locale.h>

namespace {

// A null set contains nothing, so callers need no check of their own.
bool InSet(wchar_t ch, const wchar_t *set) {
    for (; set && *set; ++set)
        if (*set == ch)
            return true;
    return false;
}

bool IsBlank(wchar_t ch) {
    return ch == L' ' || ch == L'\t' || ch == L'\r' || ch == L'\n' || ch == L'\v' || ch == L'\f';
}

wchar_t AsciiLower(wchar_t ch) {
    return (ch >= L'A' && ch <= L'Z') ? wchar_t(ch - L'A' + L'a') : ch;
}

// The C locale, used for every number conversion so that the host's locale never changes the text.
locale_t CLocale() {
    // Created on first use and kept for the life of the program, since UseCLocale may need it at
    // any time.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

// Switches the locale for one scope. uselocale affects the calling thread alone, and the
// destructor restores the former locale on every way out, exceptions included. Copying is barred
// because a second object would restore it twice.
class UseCLocale {
public:
    UseCLocale() : m_old(uselocale(CLocale())) {}
    ~UseCLocale() { uselocale(m_old); }
    UseCLocale(const UseCLocale &) = delete;
    UseCLocale &operator=(const UseCLocale &) = delete;

private:
    locale_t m_old;
};

// One parsed conversion. A width or precision of -1 means that none was given, which differs from
// 0: "%.0f" asks for no decimals, "%f" for the default six.
struct Spec {
    bool minus = false, plus = false, space = false, hash = false, zero = false;
    int width = -1;
    int precision = -1;
    enum Size { Default, Short, Long, LongLong } size = Default;
    bool narrowText = false; // %hs, %S, %hc, %C
    wchar_t conv = 0;
};

// Widens byte by byte, enough for the plain ASCII that snprintf yields here. The cast to unsigned
// keeps a byte above 127 from turning negative.
std::wstring Widen(const std::string &s) {
    std::wstring w;
    w.reserve(s.size());
    for (char c : s)
        w += wchar_t(static_cast<unsigned char>(c));
    return w;
}

// Rebuilds a narrow format from the parsed parts. The length modifier comes from the caller, not
// from sp.size, because it must match the C++ type handed to PrintNumber: "ll" for the 64-bit
// types, nothing for int, unsigned and double.
std::string NumberSpec(const Spec &sp, const char *length, char conv) {
    std::string f = "%";
    if (sp.minus)
        f += '-';
    if (sp.plus)
        f += '+';
    if (sp.space)
        f += ' ';
    if (sp.hash)
        f += '#';
    if (sp.zero)
        f += '0';
    if (sp.width >= 0)
        f += std::to_string(sp.width);
    if (sp.precision >= 0) {
        f += '.';
        f += std::to_string(sp.precision);
    }
    f += length;
    f += conv;
    return f;
}

// The type T must be the one that fmt names, as snprintf cannot check it.
template <typename T> std::wstring PrintNumber(const std::string &fmt, T value) {
    char buf[512];
    int n = std::snprintf(buf, sizeof buf, fmt.c_str(), value);
    if (n < 0)
        return L"";
    // snprintf returns the full length even when it had to cut the text. With 511 characters the
    // text and its NUL just fit; from 512 on it is printed again into a buffer of n + 1.
    if (std::size_t(n) < sizeof buf)
        return Widen(std::string(buf, std::size_t(n)));
    std::string big(std::size_t(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), fmt.c_str(), value);
    big.resize(std::size_t(n));
    return Widen(big);
}

// Whether a printed real number reads as zero with a minus before it ("-0.000", "-0", "-0.0e+00"): a value
// that rounded to zero, or a negative zero. Infinities and not-a-number are no zero.
bool SignedZeroText(const std::wstring &text) {
    bool minus = false, zeroDigit = false;
    for (wchar_t c : text) {
        if (c == L'-')
            minus = true;
        else if (c == L'0')
            zeroDigit = true;
        else if ((c >= L'1' && c <= L'9') || c == L'n' || c == L'N' || c == L'i' || c == L'I')
            return false;
    }
    return minus && zeroDigit;
}

// Pads with spaces only, on the right for the minus flag and otherwise on the left; text that is
// already wide enough is never cut.
std::wstring Pad(std::wstring text, const Spec &sp) {
    if (sp.width > 0 && int(text.size()) < sp.width) {
        std::wstring fill(std::size_t(sp.width) - text.size(), L' ');
        text = sp.minus ? text + fill : fill + text;
    }
    return text;
}

} // namespace

CString::CString(const char *gbk) : m_s(gbk ? platform::FromGbk(gbk).str() : L"") {}

// Null compares as empty text. Only the sign of the result has meaning.
int CString::Compare(const wchar_t *s) const {
    return m_s.compare(s ? s : L"");
}

// The terminating NUL takes part in the comparison, so a shorter text sorts first: "ab" against
// "ABC" compares 0 with 'c' and gives -1. An embedded NUL ends the comparison too.
int CString::CompareNoCase(const wchar_t *s) const {
    const wchar_t *a = m_s.c_str();
    const wchar_t *b = s ? s : L"";
    for (;; ++a, ++b) {
        wchar_t ca = AsciiLower(*a), cb = AsciiLower(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (!ca)
            return 0;
    }
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

// A negative first becomes 0 without shortening count: Mid(-2, 3) of "abcde" is "abc". A count
// that is too long is cut by substr, which the one-argument form relies on.
CString CString::Mid(int first, int count) const {
    first = std::max(first, 0);
    count = std::max(count, 0);
    if (first >= GetLength())
        return CString();
    return CString(m_s.substr(std::size_t(first), std::size_t(count)));
}

CString CString::Left(int count) const {
    return Mid(0, count);
}

CString CString::Right(int count) const {
    // Without the clamp, a count above the length would make the subtraction below wrap around.
    count = std::clamp(count, 0, GetLength());
    return CString(m_s.substr(m_s.size() - std::size_t(count)));
}

// Takes the longest leading run of characters from set; a null set gives empty text, while
// SpanExcluding then returns everything.
CString CString::SpanIncluding(const wchar_t *set) const {
    std::size_t n = 0;
    while (n < m_s.size() && InSet(m_s[n], set))
        ++n;
    return CString(m_s.substr(0, n));
}

CString CString::SpanExcluding(const wchar_t *set) const {
    std::size_t n = 0;
    while (n < m_s.size() && !InSet(m_s[n], set))
        ++n;
    return CString(m_s.substr(0, n));
}

int CString::Find(wchar_t ch, int start) const {
    if (start < 0 || start >= GetLength())
        return -1;
    auto pos = m_s.find(ch, std::size_t(start));
    return pos == std::wstring::npos ? -1 : int(pos);
}

int CString::Find(const wchar_t *sub, int start) const {
    // Unlike the search for a character, start may equal the length, so an empty sub is found at
    // the very end: 3 for "abc" from 3.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    auto pos = m_s.find(sub, std::size_t(start));
    return pos == std::wstring::npos ? -1 : int(pos);
}

int CString::ReverseFind(wchar_t ch) const {
    auto pos = m_s.rfind(ch);
    return pos == std::wstring::npos ? -1 : int(pos);
}

int CString::FindOneOf(const wchar_t *set) const {
    for (std::size_t i = 0; i < m_s.size(); ++i)
        if (InSet(m_s[i], set))
            return int(i);
    return -1;
}

// Follows the current C locale, unlike CompareNoCase. Each character maps to one character, so the
// length stays the same.
CString &CString::MakeUpper() {
    for (auto &ch : m_s)
        ch = wchar_t(std::towupper(wint_t(ch)));
    return *this;
}

CString &CString::MakeLower() {
    for (auto &ch : m_s)
        ch = wchar_t(std::towlower(wint_t(ch)));
    return *this;
}

CString &CString::MakeReverse() {
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

CString &CString::Trim() {
    // Trimming the right end first leaves fewer characters to move when the front is erased.
    return TrimRight().TrimLeft();
}
CString &CString::Trim(wchar_t ch) {
    return TrimRight(ch).TrimLeft(ch);
}
CString &CString::Trim(const wchar_t *set) {
    return TrimRight(set).TrimLeft(set);
}

CString &CString::TrimLeft() {
    std::size_t n = 0;
    while (n < m_s.size() && IsBlank(m_s[n]))
        ++n;
    m_s.erase(0, n);
    return *this;
}

CString &CString::TrimLeft(wchar_t ch) {
    std::size_t n = 0;
    while (n < m_s.size() && m_s[n] == ch)
        ++n;
    m_s.erase(0, n);
    return *this;
}

CString &CString::TrimLeft(const wchar_t *set) {
    std::size_t n = 0;
    while (n < m_s.size() && InSet(m_s[n], set))
        ++n;
    m_s.erase(0, n);
    return *this;
}

CString &CString::TrimRight() {
    while (!m_s.empty() && IsBlank(m_s.back()))
        m_s.pop_back();
    return *this;
}

CString &CString::TrimRight(wchar_t ch) {
    while (!m_s.empty() && m_s.back() == ch)
        m_s.pop_back();
    return *this;
}

CString &CString::TrimRight(const wchar_t *set) {
    while (!m_s.empty() && InSet(m_s.back(), set))
        m_s.pop_back();
    return *this;
}

int CString::Replace(wchar_t from, wchar_t to) {
    int n = 0;
    for (auto &ch : m_s)
        if (ch == from) {
            ch = to;
            ++n;
        }
    return n;
}

int CString::Replace(const wchar_t *from, const wchar_t *to) {
    if (!from || !*from)
        return 0;
    // Copies are made first because from or to may point into this very string, which the loop
    // changes.
    std::wstring f(from), t(to ? to : L"");
    int n = 0;
    std::size_t pos = 0;
    while ((pos = m_s.find(f, pos)) != std::wstring::npos) {
        m_s.replace(pos, f.size(), t);
        // Continues behind the inserted text. Replacing "a" with "aa" in "aba" therefore gives
        // "aabaa" and returns 2; searching the new text again would never end.
        pos += t.size();
        ++n;
    }
    return n;
}

int CString::Remove(wchar_t ch) {
    auto before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return int(before - m_s.size());
}

int CString::Insert(int index, wchar_t ch) {
    // A negative index inserts at the front, one past the end appends.
    index = std::clamp(index, 0, GetLength());
    m_s.insert(std::size_t(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const wchar_t *s) {
    index = std::clamp(index, 0, GetLength());
    if (s)
        m_s.insert(std::size_t(index), s);
    return GetLength();
}

// An index outside the text or a count below 1 changes nothing, and a count that is too long stops
// at the end: Delete(1, 10) on "abcd" leaves "a" and returns 1.
int CString::Delete(int index, int count) {
    if (index >= 0 && index < GetLength() && count > 0)
        m_s.erase(std::size_t(index), std::size_t(count));
    return GetLength();
}

// Runs of delimiters count as one, so empty fields are dropped. For "a,,b" with "," and start 0,
// the first call returns "a" and sets start to 2, the second returns "b" and sets it to 4, and the
// third returns empty text and sets -1. Loop on start, not on the last token.
CString CString::Tokenize(const wchar_t *delims, int &start) const {
    if (start < 0) {
        start = -1;
        return CString();
    }
    std::size_t pos = std::size_t(start);
    while (pos < m_s.size() && InSet(m_s[pos], delims))
        ++pos;
    if (pos >= m_s.size()) {
        start = -1;
        return CString();
    }
    std::size_t end = pos;
    while (end < m_s.size() && !InSet(m_s[end], delims))
        ++end;
    // Steps over the delimiter that ended the token; at the end of the text start becomes the
    // length, which the next call turns into -1.
    start = int(end < m_s.size() ? end + 1 : end);
    return CString(m_s.substr(pos, end - pos));
}

// Never shortens the text. Added characters are NUL, which lets ReleaseBuffer find where the
// written text ends. The pointer lasts only until the string is next changed.
wchar_t *CString::GetBuffer(int minLength) {
    if (minLength > GetLength())
        m_s.resize(std::size_t(minLength));
    return m_s.data();
}

wchar_t *CString::GetBufferSetLength(int length) {
    m_s.resize(std::size_t(std::max(length, 0)));
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
    // After GetBuffer(10) and writing "hello" with its NUL, the cut falls at 5. With no NUL in the
    // text the whole length stays.
    if (newLength < 0) {
        auto nul = m_s.find(L'\0');
        if (nul != std::wstring::npos)
            m_s.resize(nul);
    } else if (std::size_t(newLength) <= m_s.size()) {
        // Only shortens; a newLength beyond the current size leaves the text as it is.
        m_s.resize(std::size_t(newLength));
    }
}

bool CString::LoadString(UINT id) {
    const wchar_t *text = platform::StringTable::Find(id);
    // The old text is replaced even when the lookup fails.
    m_s = text ? text : L"";
    return text != nullptr;
}

namespace platform::detail {

// Returns the finished text and changes no caller data. The array is bounded by count alone, and a
// null fmt gives empty text.
std::wstring FormatImpl(const wchar_t *fmt, const FormatArg *args, std::size_t count) {
    std::wstring out;
    if (!fmt)
        return out;
    UseCLocale cLocale;
    std::size_t next = 0;
    // Gives null once the arguments run out, so a format with too many conversions reads nothing
    // beyond the array; numbers then print as 0.
    auto take = [&]() -> const FormatArg * { return next < count ? &args[next++] : nullptr; };
    auto takeInt = [&]() -> long long {
        const FormatArg *a = take();
        if (!a)
            return 0;
        return a->kind == FormatArg::Double ? static_cast<long long>(a->d) : a->i;
    };

    for (const wchar_t *p = fmt; *p; ++p) {
        if (*p != L'%') {
            out += *p;
            continue;
        }
        const wchar_t *start = p++;
        if (*p == L'%') {
            out += L'%';
            continue;
        }
        Spec sp;
        // Flags may come in any order and repeat. A leading 0 is taken here, so "%08d" yields the
        // zero flag and width 8.
        for (;; ++p) {
            if (*p == L'-')
                sp.minus = true;
            else if (*p == L'+')
                sp.plus = true;
            else if (*p == L' ')
                sp.space = true;
            else if (*p == L'#')
                sp.hash = true;
            else if (*p == L'0')
                sp.zero = true;
            else
                break;
        }
        if (*p == L'*') {
            long long w = takeInt();
            // A negative width argument means left alignment: -8 acts like "%-8".
            if (w < 0) {
                sp.minus = true;
                w = -w;
            }
            sp.width = int(std::min(w, 4096LL));
            ++p;
        } else {
            while (*p >= L'0' && *p <= L'9') {
                // Capping after each digit keeps the product from overflowing, however many digits
                // follow, and limits the size of the output.
                sp.width = std::min((sp.width < 0 ? 0 : sp.width) * 10 + (*p - L'0'), 4096);
                ++p;
            }
        }
        if (*p == L'.') {
            ++p;
            // A point without digits means precision 0.
            sp.precision = 0;
            if (*p == L'*') {
                long long pr = takeInt();
                // A negative precision argument counts as none given.
                sp.precision = pr < 0 ? -1 : int(std::min(pr, 4096LL));
                ++p;
            } else {
                while (*p >= L'0' && *p <= L'9') {
                    sp.precision = std::min(sp.precision * 10 + (*p - L'0'), 4096);
                    ++p;
                }
            }
        }
        if (*p == L'h') {
            sp.size = Spec::Short;
            sp.narrowText = true;
            ++p;
        } else if (*p == L'l') {
            ++p;
            if (*p == L'l') {
                sp.size = Spec::LongLong;
                ++p;
            } else {
                // Kept apart from Default, but the integer conversions below treat both as 32
                // bits.
                sp.size = Spec::Long;
            }
        } else if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') {
            sp.size = Spec::LongLong;
            p += 3;
        } else if (*p == L'L' || *p == L'q' || *p == L'j' || *p == L'z' || *p == L't' || *p == L'w') {
            // Of these prefixes only q and j select 64 bits; the others are skipped without
            // effect.
            if (*p == L'q' || *p == L'j')
                sp.size = Spec::LongLong;
            ++p;
        }
        sp.conv = *p;
        if (!sp.conv) {
            // The format ended inside a conversion, so its text is copied from the percent sign.
            // The loop must stop here, as another ++p would step past the NUL.
            out.append(start);
            break;
        }

        switch (sp.conv) {
        case L'd':
        case L'i': {
            const FormatArg *a = take();
            long long v = a ? (a->kind == FormatArg::Double ? static_cast<long long>(a->d) : a->i) : 0;
            // The value is cut to the requested size before printing: 4294967301 prints as 5 with
            // %d or %ld, and 65535 as -1 with %hd.
            if (sp.size == Spec::LongLong)
                out += PrintNumber(NumberSpec(sp, "ll", 'd'), v);
            else if (sp.size == Spec::Short)
                out += PrintNumber(NumberSpec(sp, "", 'd'), int(static_cast<std::int16_t>(v)));
            else
                out += PrintNumber(NumberSpec(sp, "", 'd'), int(static_cast<std::int32_t>(v)));
            break;
        }
        case L'u':
        case L'x':
        case L'X':
        case L'o': {
            const FormatArg *a = take();
            // A real argument goes through the signed type first, because converting a negative
            // double straight to unsigned is undefined. So -1.0 prints as 4294967295 with %u.
            unsigned long long v = a ? (a->kind == FormatArg::Double
                                            ? static_cast<unsigned long long>(static_cast<long long>(a->d))
                                            : a->u)
                                     : 0;
            char conv = char(sp.conv);
            if (sp.size == Spec::LongLong)
                out += PrintNumber(NumberSpec(sp, "ll", conv), v);
            else if (sp.size == Spec::Short)
                out += PrintNumber(NumberSpec(sp, "", conv), unsigned(static_cast<std::uint16_t>(v)));
            else
                out += PrintNumber(NumberSpec(sp, "", conv), unsigned(static_cast<std::uint32_t>(v)));
            break;
        }
        case L'f':
        case L'F':
        case L'e':
        case L'E':
        case L'g':
        case L'G':
        case L'a':
        case L'A': {
            const FormatArg *a = take();
            double v = 0;
            // Integer arguments are converted by value, so 3 prints as "3.000000" with %f.
            if (a)
                v = a->kind == FormatArg::Double ? a->d
                    : a->kind == FormatArg::UInt ? double(a->u)
                                                 : double(a->i);
            std::wstring printed = PrintNumber(NumberSpec(sp, "", char(sp.conv)), v);
            // One rule for every text the programs show or write: a value that rounds to zero at the
            // precision asked for prints without a sign, "0.000" and never "-0.000".
            if (sp.conv != L'a' && sp.conv != L'A' && SignedZeroText(printed))
                printed = PrintNumber(NumberSpec(sp, "", char(sp.conv)), 0.0);
            out += printed;
            break;
        }
        case L'c':
        case L'C': {
            const FormatArg *a = take();
            wchar_t ch = a ? wchar_t(a->i) : L'\0';
            bool narrow = sp.narrowText || sp.conv == L'C';
            // The argument is a single byte in the narrow code page, converted on its own; a
            // question mark stands in when the conversion yields nothing.
            if (narrow && a) {
                char b = char(a->i);
                CString w = FromGbk(std::string_view(&b, 1));
                ch = w.IsEmpty() ? L'?' : w[0];
            }
            out += Pad(std::wstring(1, ch), sp);
            break;
        }
        case L's':
        case L'S': {
            const FormatArg *a = take();
            std::wstring text;
            // The kind of the argument, not the size prefix or the case of the letter, decides how
            // text is read. A null text pointer or a missing argument prints "(null)", a number
            // prints nothing.
            if (a && a->kind == FormatArg::WText && a->ws)
                text = a->ws;
            else if (a && a->kind == FormatArg::NText && a->ns)
                text = FromGbk(a->ns).str();
            else if (!a || (a->kind == FormatArg::WText || a->kind == FormatArg::NText))
                text = L"(null)";
            // Cut first, pad afterwards: "%6.3s" of "abcdef" gives three spaces and "abc".
            if (sp.precision >= 0 && int(text.size()) > sp.precision)
                text.resize(std::size_t(sp.precision));
            out += Pad(std::move(text), sp);
            break;
        }
        case L'p': {
            const FormatArg *a = take();
            // Flags, width and precision are ignored: the output is upper-case hex, zero-filled to
            // at least eight digits.
            out += PrintNumber(std::string("%08lX"),
                               static_cast<unsigned long>(a ? reinterpret_cast<std::uintptr_t>(a->p) : 0));
            break;
        }
        // Uses up its argument so that later conversions stay in step, but stores no count through
        // it.
        case L'n':
            take();
            break;
        default:
            // An unknown conversion is copied as it stands.
            out.append(start, std::size_t(p - start + 1));
            break;
        }
    }
    return out;
}

} // namespace platform::detail
