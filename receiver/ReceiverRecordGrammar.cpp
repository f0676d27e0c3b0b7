#include "receiver/ReceiverRecordGrammar.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {

constexpr std::uint32_t kCrcPolynomial = 0xEDB88320u;
constexpr std::size_t kSentenceCheckDigits = 2;
constexpr std::size_t kLogCheckDigitsMin = 2;
constexpr std::size_t kLogCheckDigitsMax = 8; // 32 bits

// Eight tables for taking eight bytes a step: the first is the CRC of each byte value, each next one that
// of the byte followed by one more zero byte.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables() {
    CrcTables tables{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t t = i;
        for (int bit = 0; bit < 8; ++bit)
            t = (t & 1u) ? (t >> 1) ^ kCrcPolynomial : t >> 1;
        tables[0][i] = t;
    }
    for (std::size_t k = 1; k < tables.size(); ++k)
        for (std::size_t i = 0; i < 256; ++i)
            tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFFu];
    return tables;
}

constexpr CrcTables kCrcTables = MakeCrcTables();

template <typename Ch> constexpr bool IsOpener(Ch c) {
    return c == Ch('$') || c == Ch('!') || c == Ch('#');
}

template <typename Ch> constexpr bool IsBodyCharacter(Ch c) {
    const auto code = std::make_unsigned_t<Ch>(c);
    return code >= 0x20 && code <= 0x7E && c != Ch('*') && !IsOpener(c);
}

template <typename Ch> int HexValue(Ch c) {
    if (c >= Ch('0') && c <= Ch('9'))
        return int(c - Ch('0'));
    if (c >= Ch('a') && c <= Ch('f'))
        return int(c - Ch('a')) + 10;
    if (c >= Ch('A') && c <= Ch('F'))
        return int(c - Ch('A')) + 10;
    return -1;
}

// The CRC of the low bytes of count characters (a body's characters are its bytes).
template <typename Ch> std::uint32_t CrcOf(const Ch *text, std::size_t count) {
    const auto byte = [](Ch c) { return std::uint32_t(std::make_unsigned_t<Ch>(c)) & 0xFFu; };
    const auto &t = kCrcTables;
    std::uint32_t crc = 0;
    for (; count >= 8; count -= 8, text += 8) {
        const std::uint32_t low =
            crc ^ (byte(text[0]) | byte(text[1]) << 8 | byte(text[2]) << 16 | byte(text[3]) << 24);
        const std::uint32_t high =
            byte(text[4]) | byte(text[5]) << 8 | byte(text[6]) << 16 | byte(text[7]) << 24;
        crc = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24] ^
              t[3][high & 0xFFu] ^ t[2][(high >> 8) & 0xFFu] ^ t[1][(high >> 16) & 0xFFu] ^ t[0][high >> 24];
    }
    for (; count > 0; --count, ++text)
        crc = (crc >> 8) ^ t[0][(crc ^ byte(*text)) & 0xFFu];
    return crc;
}

// Eight bytes at a time (SWAR): whether any of the eight bytes of word is no body character, by the
// exact word tests of a byte below a bound, above a bound and equal to a value.
constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;
constexpr bool HasZeroByte(std::uint64_t v) {
    return ((v - kEveryByte) & ~v & kHighBits) != 0;
}
constexpr bool HasNonBodyByte(std::uint64_t w) {
    const bool below = ((w - kEveryByte * 0x20u) & ~w & kHighBits) != 0;           // a byte < 0x20
    const bool above = (((w + kEveryByte * (127u - 0x7Eu)) | w) & kHighBits) != 0; // a byte > 0x7E
    return below || above || HasZeroByte(w ^ (kEveryByte * '$')) || HasZeroByte(w ^ (kEveryByte * '!')) ||
           HasZeroByte(w ^ (kEveryByte * '#')) || HasZeroByte(w ^ (kEveryByte * '*'));
}

// Where the body that starts at `at` ends (the first character that is no body character, or the text's
// end), with the exclusive-or of its bytes. Bytes are taken eight at a time while all eight are body
// characters: a line's body is long and its check then costs a word operation a step.
template <typename Ch> std::size_t BodyEnd(std::basic_string_view<Ch> text, std::size_t at, unsigned &sum) {
    unsigned x = 0;
    if constexpr (sizeof(Ch) == 1) {
        std::uint64_t words = 0;
        for (; at + 8 <= text.size(); at += 8) {
            std::uint64_t w;
            std::memcpy(&w, text.data() + at, 8);
            if (HasNonBodyByte(w))
                break;
            words ^= w;
        }
        for (int shift = 0; shift < 64; shift += 8)
            x ^= unsigned(words >> shift) & 0xFFu;
    }
    for (; at < text.size() && IsBodyCharacter(text[at]); ++at)
        x ^= unsigned(std::make_unsigned_t<Ch>(text[at]));
    sum = x & 0xFFu;
    return at;
}

template <typename Ch> std::size_t RecordLength(std::basic_string_view<Ch> text) {
    if (text.empty())
        return 0;
    const bool sentence = text[0] == Ch('$') || text[0] == Ch('!');
    unsigned bodySum = 0;
    std::size_t at = BodyEnd(text, 1, bodySum);
    if (at == text.size() || text[at] != Ch('*'))
        return 0; // an opener, a control byte or the line's end before the '*': cut short or damaged
    const std::size_t star = at;
    ++at;
    std::uint32_t given = 0;
    std::size_t digits = 0;
    const std::size_t most = sentence ? kSentenceCheckDigits : kLogCheckDigitsMax;
    for (; at < text.size() && HexValue(text[at]) >= 0; ++at, ++digits) {
        if (digits == most) {
            if (sentence)
                break; // a sentence's check is its two digits
            return 0;  // more digits than 32 bits
        }
        given = given << 4 | std::uint32_t(HexValue(text[at]));
    }
    if (sentence)
        return digits == kSentenceCheckDigits && given == bodySum ? at : 0;
    return digits >= kLogCheckDigitsMin && given == CrcOf(text.data() + 1, star - 1) ? at : 0;
}

template <typename Ch> std::vector<std::basic_string_view<Ch>> Pieces(std::basic_string_view<Ch> line) {
    using View = std::basic_string_view<Ch>;
    std::vector<View> pieces;
    std::size_t from = View::npos;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (!IsOpener(line[at]))
            continue;
        if (from != View::npos)
            pieces.push_back(line.substr(from, at - from));
        from = at;
    }
    if (from == View::npos)
        pieces.push_back(line);
    else
        pieces.push_back(line.substr(from));
    return pieces;
}

} // namespace

bool IsReceiverRecordOpener(wchar_t c) {
    return IsOpener(c);
}
bool IsReceiverRecordOpener(char c) {
    return IsOpener(c);
}

std::size_t WholeReceiverRecordLength(std::wstring_view text) {
    return RecordLength(text);
}
std::size_t WholeReceiverRecordLength(std::string_view text) {
    return RecordLength(text);
}

std::vector<std::wstring_view> ReceiverLinePieces(std::wstring_view line) {
    return Pieces(line);
}
std::vector<std::string_view> ReceiverLinePieces(std::string_view line) {
    return Pieces(line);
}

std::uint32_t ReceiverLogCrc(std::size_t count, const unsigned char *bytes) {
    return CrcOf(bytes, count);
}
