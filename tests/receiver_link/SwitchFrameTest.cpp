/*
 * Checks how CSwitchFrame turns token text or plain text into payload bytes and wraps them in a
 * frame. A frame is 0x24, the id, the id's complement, a two-byte length, the payload and the XOR
 * of everything before it, six bytes more than the payload.
 */
#include "receiver/CSwitchFrame.h"

#include <gtest/gtest.h>

using receiver::ByteString;
using receiver::CSwitchFrame;

namespace {

struct FrameCase {
    int id;
    const wchar_t *tokens;
    ByteString frame; // written by hand from the frame layout
};

// C tokens give one byte, in either letter case: c300 is 0x12C, so only 0x2C is kept, and the XOR
// ends at 0xF6.
const FrameCase kFrameCases[] = {
    {0x34, L"", {0x24, 0x34, 0xCB, 0x00, 0x00, 0xDB}},
    {0x35, L"C0", {0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0xDA}},
    {0x35, L"C1", {0x24, 0x35, 0xCA, 0x01, 0x00, 0x01, 0xDB}},
    {0x35, L"C2", {0x24, 0x35, 0xCA, 0x01, 0x00, 0x02, 0xD8}},
    {0x36, L"C1", {0x24, 0x36, 0xC9, 0x01, 0x00, 0x01, 0xDB}},
    {0x36, L"c300", {0x24, 0x36, 0xC9, 0x01, 0x00, 0x2C, 0xF6}},
};

TEST(SwitchFrame, TokenFramesMatchTheirHandWrittenBytes) {
    for (const FrameCase &c : kFrameCases)
        EXPECT_EQ(CSwitchFrame::Build(c.id, CSwitchFrame::PayloadFromTokens(c.tokens)), c.frame) << c.tokens;
}

TEST(SwitchFrame, TokenTypesPackTheirValues) {
    // I: 16 bits low byte first; L: low half first, each half high byte first; A: one character.
    EXPECT_EQ(CSwitchFrame::PayloadFromTokens(L"I258 L65538"),
              (ByteString{0x02, 0x01, 0x00, 0x02, 0x00, 0x01}));
    // An A token keeps the character after its letter, and the unknown X5 adds no byte.
    EXPECT_EQ(CSwitchFrame::PayloadFromTokens(L"AZ a1 X5 C7"), (ByteString{'Z', '1', 0x07}));
    const ByteString frame = CSwitchFrame::Build(0x36, CSwitchFrame::PayloadFromTokens(L"I258 L65538"));
    ASSERT_EQ(frame.size(), 12u);
    EXPECT_EQ(frame[3], 0x06);
    EXPECT_EQ(frame[4], 0x00);
}

TEST(SwitchFrame, LongPayloadCarriesItsLengthLowByteFirst) {
    const ByteString payload(300, 0x11);
    const ByteString frame = CSwitchFrame::Build(0x34, payload);
    ASSERT_EQ(frame.size(), 306u);
    EXPECT_EQ(frame[3], 0x2C);
    EXPECT_EQ(frame[4], 0x01);
    // Recomputes the XOR over all but the last byte.
    BYTE x = 0;
    for (std::size_t k = 0; k + 1 < frame.size(); ++k)
        x ^= frame[k];
    EXPECT_EQ(frame.back(), x);
}

TEST(SwitchFrame, TextPayloadTakesLowBytesAndPadsWithZero) {
    EXPECT_EQ(CSwitchFrame::PayloadFromText(L"A\x4E2D", 3), (ByteString{0x41, 0x2D, 0x00}));
}

} // namespace
