/*
 * Converts text between wide strings and code page 936 with iconv, one character at a time, so
 * that a character that fails costs one '?' and not the rest of the text. ASCII bypasses the
 * converter in both directions. Each thread opens its own descriptors on first use, and without
 * them ASCII still gets through. GbkCutLength finds character boundaries by walking from the
 * start, and ToGbk uses it to apply its byte cap.
 */
#include "platform/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <mutex>

namespace platform {
namespace {

// iconv descriptors are not thread-safe; one pair per thread keeps conversion lock-free.
class Converter {
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (m_cd != iconv_t(-1))
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

iconv_t ToGbkCd() {
    thread_local Converter c("CP936", "WCHAR_T");
    return c.get();
}

iconv_t FromGbkCd() {
    thread_local Converter c("WCHAR_T", "CP936");
    return c.get();
}

bool IsLeadByte(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}

} // namespace

// A byte cannot be classed on its own, since a trailing byte may look like a lead byte, hence the
// walk from the start. For one ASCII byte and one double-byte character, a cap of 2 gives 1: the
// pair would end at 3.
std::size_t GbkCutLength(std::string_view bytes, std::size_t maxBytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t len = IsLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        if (i + len > bytes.size() || i + len > maxBytes)
            break;
        i += len;
    }
    return i;
}

std::string ToGbk(const CString &text, std::size_t maxBytes) {
    std::string out;
    iconv_t cd = ToGbkCd();
    if (cd == iconv_t(-1)) {
        // No iconv table: keep ASCII, replace the rest.
        for (wchar_t ch : text.str())
            out += ch < 0x80 ? char(ch) : '?';
    } else {
        // Puts the descriptor, which outlives this call, back in its initial state.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const std::wstring &w = text.str();
        out.reserve(w.size() * 2);
        char buf[16];
        for (wchar_t ch : w) {
            // ASCII is the same byte in the code page: no converter call for it.
            if (ch >= 0 && ch < 0x80) {
                out += char(ch);
                // Stops only once the cap is passed; the cut after the loop then removes the
                // character that went over.
                if (out.size() > maxBytes)
                    break;
                continue;
            }
            char *in = reinterpret_cast<char *>(&ch);
            std::size_t inLeft = sizeof(wchar_t);
            char *o = buf;
            std::size_t outLeft = sizeof buf;
            if (iconv(cd, &in, &inLeft, &o, &outLeft) == std::size_t(-1)) {
                // The failed call may leave the descriptor in a partial state, which would spoil
                // the next character.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                out += '?';
            } else {
                out.append(buf, std::size_t(o - buf));
            }
            if (out.size() > maxBytes)
                break;
        }
    }
    if (out.size() > maxBytes)
        out.resize(GbkCutLength(out, maxBytes));
    return out;
}

wchar_t FirstOutsideCodePage(const CString &text) {
    for (wchar_t ch : text.str()) {
        if (ch >= 0 && ch < 0x80)
            continue;
        const CString one(std::wstring(1, ch));
        // The round trip also catches a character that the converter replaces with a similar one
        // without reporting an error.
        if (FromGbk(ToGbk(one)) != one)
            return ch;
    }
    return 0;
}

CString FromGbk(std::string_view bytes) {
    // Most texts (names, numbers, codes) are ASCII: each byte is its character.
    if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
        return CString(std::wstring(bytes.begin(), bytes.end()));
    std::wstring out;
    out.reserve(bytes.size());
    iconv_t cd = FromGbkCd();
    std::size_t i = 0;
    while (i < bytes.size()) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out += wchar_t(b);
            ++i;
            continue;
        }
        std::size_t len = IsLeadByte(b) ? 2 : 1;
        // A lead byte at the very end has no partner: it gives one '?' and i passes the end, which
        // stops the loop.
        if (i + len > bytes.size() || cd == iconv_t(-1)) {
            out += L'?';
            i += len;
            continue;
        }
        char in[2] = {bytes[i], len == 2 ? bytes[i + 1] : '\0'};
        char *ip = in;
        std::size_t inLeft = len;
        wchar_t w[2];
        char *op = reinterpret_cast<char *>(w);
        std::size_t outLeft = sizeof w;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &ip, &inLeft, &op, &outLeft) == std::size_t(-1) || op == reinterpret_cast<char *>(w)) {
            // For a lead byte followed by a line feed this gives '?' and then the line feed, so a
            // broken character does not swallow the line end.
            out += L'?';
            // A lead byte followed by a byte that cannot trail it: keep the second byte for the next round.
            i += (len == 2 && static_cast<unsigned char>(bytes[i + 1]) < 0x40) ? 1 : len;
            continue;
        }
        out += w[0];
        i += len;
    }
    return CString(std::move(out));
}

} // namespace platform
