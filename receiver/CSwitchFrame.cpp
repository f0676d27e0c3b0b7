/*
 * Builds the bytes of a switch frame in memory; sending them is left to the caller. One of the two
 * payload functions turns a text into bytes, and Build wraps these in header, length and check
 * byte. Malformed input raises no error: it is skipped, cut to its low bytes or padded.
 */
#include "receiver/CSwitchFrame.h"

#include "platform/Numbers.h"

namespace receiver {

ByteString CSwitchFrame::Build(int commandId, const ByteString &payload) {
    const std::size_t n = payload.size();
    ByteString frame;
    frame.reserve(n + 6);
    frame.push_back(0x24);
    frame.push_back(BYTE(commandId));
    frame.push_back(BYTE(~commandId));
    frame.push_back(BYTE(n & 0xFF));
    frame.push_back(BYTE((n >> 8) & 0xFF));
    frame.insert(frame.end(), payload.begin(), payload.end());
    BYTE x = 0;
    // The check byte is worked out before it is appended, so it never covers itself: 24 34 CB 00
    // 00 gives DB.
    for (BYTE b : frame)
        x ^= b;
    frame.push_back(x);
    return frame;
}

ByteString CSwitchFrame::PayloadFromTokens(const CString &tokens) {
    ByteString payload;
    int pos = 0;
    const int length = tokens.GetLength();
    while (pos < length) {
        int end = tokens.Find(L' ', pos);
        if (end < 0)
            end = length;
        const CString token = tokens.Mid(pos, end - pos);
        pos = end + 1;
        // Doubled spaces give an empty token, which has no type letter to read.
        if (token.IsEmpty())
            continue;
        const CString value = token.Mid(1);
        switch (token[0]) {
        case L'A':
        case L'a':
            // A lone "A" adds nothing, whereas a lone "C" adds a zero byte, since _wtol gives 0
            // for an empty text.
            if (!value.IsEmpty())
                payload.push_back(BYTE(value[0] & 0xFF));
            break;
        case L'C':
        case L'c':
            payload.push_back(BYTE(_wtol(value) & 0xFF));
            break;
        case L'I':
        case L'i': {
            // The unsigned copy makes the shifts well defined for negative values: "I-1" gives FF
            // FF.
            const DWORD v = DWORD(_wtol(value));
            payload.push_back(BYTE(v & 0xFF));
            payload.push_back(BYTE((v >> 8) & 0xFF));
            break;
        }
        case L'L':
        case L'l': {
            const DWORD v = DWORD(_wtol(value));
            payload.push_back(BYTE((v >> 8) & 0xFF));
            payload.push_back(BYTE(v & 0xFF));
            payload.push_back(BYTE((v >> 24) & 0xFF));
            payload.push_back(BYTE((v >> 16) & 0xFF));
            break;
        }
        default:
            break;
        }
    }
    return payload;
}

ByteString CSwitchFrame::PayloadFromText(const CString &text, int length) {
    ByteString payload;
    // The result has exactly length bytes, none when length is zero or negative: "AB" with 4 gives
    // 41 42 00 00.
    for (int k = 0; k < length; ++k)
        payload.push_back(k < text.GetLength() ? BYTE(text[k] & 0xFF) : BYTE(0));
    return payload;
}

} // namespace receiver
