// Switch frames: the small binary frames that ask the receiver for its identification line and switch
// its port between the receiver and the data-link module.
//
// Layout (all bytes unsigned):
//   0      '$' (0x24)
//   1      command id
//   2      bitwise complement of the command id
//   3..4   payload length n, low byte first
//   5..    payload (n bytes)
//   5+n    XOR of every byte from offset 0 to 4+n
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

#include <vector>

namespace receiver {

using ByteString = std::vector<BYTE>;

// Command ids of the switch frames.
enum SwitchFrameId : int {
    kFrameIdentify = 0x34,   // empty payload: the receiver answers with its identification line
    kFrameSwitchPort = 0x35, // "C0" back to the receiver, "C1"/"C2" over to the module
    kFrameRadioSearch = 0x36 // "C0" stop, "C1" start an automatic radio search
};

class CSwitchFrame {
public:
    // The frame for a command id and a payload.
    static ByteString Build(int commandId, const ByteString &payload);

    // The payload of a token text: tokens separated by single spaces, each a type letter and a value.
    //   A/a  the one character after the letter, one byte (low byte)
    //   C/c  a decimal number, one byte (low byte)
    //   I/i  a decimal number, two bytes, low byte first
    //   L/l  a 32-bit decimal number, four bytes: low 16-bit half first, each half high byte first
    // A token with another letter adds nothing. "C1" gives 01; "I258 L65538" gives 02 01 00 02 00 01.
    static ByteString PayloadFromTokens(const CString &tokens);

    // The payload of a text: byte k is the low byte of character k, for the first `length` characters;
    // places past the end of the text are 0.
    static ByteString PayloadFromText(const CString &text, int length);
};

} // namespace receiver
