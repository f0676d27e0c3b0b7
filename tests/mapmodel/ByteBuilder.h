// Builds expected file bytes field by field, little-endian, for golden comparisons written from the file
// layouts.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

class ByteBuilder {
public:
    ByteBuilder &u16(std::uint16_t v) {
        m_bytes += char(v & 0xFF);
        m_bytes += char(v >> 8);
        return *this;
    }
    ByteBuilder &i16(std::int16_t v) { return u16(std::uint16_t(v)); }
    ByteBuilder &u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            m_bytes += char((v >> (8 * i)) & 0xFF);
        return *this;
    }
    ByteBuilder &f32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    ByteBuilder &f64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i)
            m_bytes += char((bits >> (8 * i)) & 0xFF);
        return *this;
    }
    // A counted string: 16-bit count of UTF-16 units, then the units (BMP text only).
    ByteBuilder &str(const std::u16string &s) {
        u16(std::uint16_t(s.size()));
        for (char16_t c : s)
            u16(std::uint16_t(c));
        return *this;
    }
    // UTF-16 units padded with zeros to a fixed number of units.
    ByteBuilder &units(const std::u16string &s, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            u16(i < s.size() ? std::uint16_t(s[i]) : 0);
        return *this;
    }
    ByteBuilder &raw(const std::string &s) {
        m_bytes += s;
        return *this;
    }
    const std::string &bytes() const { return m_bytes; }
    std::size_t size() const { return m_bytes.size(); }

private:
    std::string m_bytes;
};
