// Receiver records made for the tests from their definition, their checks worked out here apart from the
// program's own: NMEA sentences with their XOR checksum, ASCII logs with their CRC-32.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace receiver_framings {

// "$" (or another opener) + body + "*HH": the exclusive or of the body's bytes.
inline std::string Sentence(const std::string &body, char opener = '$') {
    unsigned sum = 0;
    for (const char c : body)
        sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X", sum);
    return opener + body + tail;
}

// "#" + body + "*crc": the reflected CRC-32 (polynomial 0xEDB88320, start 0, no final inversion) of the
// body's bytes, eight lower-case hexadecimal digits, worked bit by bit.
inline std::string Log(const std::string &body) {
    std::uint32_t crc = 0;
    for (const char c : body) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "*%08x", unsigned(crc));
    return "#" + body + tail;
}

} // namespace receiver_framings
