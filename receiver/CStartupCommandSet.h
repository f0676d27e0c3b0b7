// The commands that configure the receiver's output once, right after the reader thread has opened the
// port, chosen by the receiver type (nGPSOEMType of the system record):
//   1  OEM-V board: NovAtel-style ASCII commands
//   2  OEM-E / ECLIPSE board: one "$J" command
//   4  OEM-D board: nothing
//   5  OEM-T board: binary command packets
// Any other type sends nothing. Nothing is waited for and no reply is checked.
//
// Binary packet form (type 5): 02, 00 64, payload length, payload, checksum, 03. The checksum is the sum
// modulo 256 of every byte from byte 2 up to the last payload byte.
#pragma once

#include "platform/CString.h"
#include "receiver/CSwitchFrame.h"

#include <vector>

namespace receiver {

// One item of a start-up set, sent in order.
struct StartupCommand {
    enum Kind {
        Line,  // a text written with SendLine (which appends CR LF)
        Bytes, // raw bytes written one at a time
    };
    Kind kind;
    CString text;
    ByteString bytes;
};

class CStartupCommandSet {
public:
    // The start-up set of a receiver type; elevationMask is nGAngle in whole degrees.
    static std::vector<StartupCommand> For(int receiverType, int elevationMask);

    // Type 5: the elevation-mask packet (23 bytes, checksum in place).
    static ByteString MaskPacket(int elevationMask);

    // The bytes of a packet given as hexadecimal byte values separated by spaces (at most 255 bytes kept,
    // each value's low byte). Byte n-2 of n is replaced by the sum modulo 256 of bytes 2 to n-3 (only byte 2
    // when n is at most 5); a text of fewer than 3 bytes is kept as it is.
    static ByteString HexPacket(const CString &hexText);

    // The 8-bit additive checksum of a text of hexadecimal byte pairs (spaces ignored, an odd last digit
    // ignored) as two lower-case hexadecimal digits: "01 02 FF" gives "02".
    static CString HexChecksumText(const CString &hexText);
};

} // namespace receiver
