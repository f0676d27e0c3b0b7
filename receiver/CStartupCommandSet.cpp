/*
 * Turns a receiver type into an ordered list of ready-to-send commands; nothing here touches the
 * port. For fills the elevation mask into the ASCII lines or wraps binary packets as bytes. The
 * mask packet starts as hexadecimal text, which HexPacket converts and completes with its
 * checksum. No state is kept between calls, so their order is free.
 */
#include "receiver/CStartupCommandSet.h"
#include "common/ReceiverKinds.h"
#include "receiver/ReceiverFields.h"

#include <cwchar>

namespace receiver {

namespace {

constexpr std::size_t kMaxPacketBytes = 255;

// Type 1, in this order; "%d" of the third is the elevation mask.
const wchar_t *const kAsciiLogCommands[] = {
    L"dgpstimeout,10\r\n",
    L"DGPSTIMEOUT,10\r\n",
    L"ecutoff,%d\r\n",
    L"log,comconfiga,ontime,10\r\n",
    L"log,gpgga,ontime,3\r\n",
    L"log,gpgsa,ontime,3\r\n",
    L"log,gpzda,ontime,1\r\n",
    L"log,refstationa,onchanged\r\n",
    L"log,refstationa,ontime,10\r\n",
    L"log,bestposa,ontime,1\r\n",
    L"nmeatalker auto\r\n",
};

const wchar_t kDollarJCommand[] = L"$jasc,gpgsa,1\r\n";

// Type 5: the fixed output packet (checksum B7 already in place), then the elevation-mask packet.
const ByteString kBinaryOutputPacket = {0x02, 0x00, 0x64, 0x11, 0x00, 0x00, 0x00, 0x03,
                                        0x00, 0x01, 0x00, 0x07, 0x08, 0x29, 0x00, 0x06,
                                        0x00, 0x00, 0x00, 0x00, 0x00, 0xB7, 0x03};
// The trailing space here and the leading space of the tail keep the mask byte a separate value
// for HexPacket.
const wchar_t kMaskPacketHead[] = L"02 00 64 11 00 00 00 03 00 01 00 01 08 ";
// The last 00 only holds the checksum's place; HexPacket writes the sum over it.
const wchar_t kMaskPacketTail[] = L" 01 03 00 00 01 00 00 00 03";

StartupCommand LineCommand(const CString &text) {
    return StartupCommand{StartupCommand::Line, text, {}};
}
StartupCommand BytesCommand(const ByteString &bytes) {
    return StartupCommand{StartupCommand::Bytes, {}, bytes};
}

} // namespace

std::vector<StartupCommand> CStartupCommandSet::For(int receiverType, int elevationMask) {
    std::vector<StartupCommand> set;
    switch (receiverType) {
    case kTypeAsciiLogs:
        // Every text is formatted with the mask, but only the ecutoff line has a place for it.
        for (const wchar_t *text : kAsciiLogCommands)
            set.push_back(LineCommand(FormatString(text, elevationMask)));
        break;
    case kTypeDollarJ:
        set.push_back(LineCommand(kDollarJCommand));
        break;
    case kTypeBinaryPackets: {
        set.push_back(BytesCommand(kBinaryOutputPacket));
        set.push_back(BytesCommand(kBinaryOutputPacket));
        const ByteString mask = MaskPacket(elevationMask);
        set.push_back(BytesCommand(mask));
        set.push_back(BytesCommand(mask));
        break;
    }
    default:
        break;
    }
    return set;
}

ByteString CStartupCommandSet::MaskPacket(int elevationMask) {
    // A mask of 10 becomes "0a"; bytes 2 to 20 then sum to 145, so byte 21 becomes 0x91.
    return HexPacket(CString(kMaskPacketHead) + FormatString(L"%02x", elevationMask & 0xFF) +
                     kMaskPacketTail);
}

ByteString CStartupCommandSet::HexPacket(const CString &hexText) {
    ByteString bytes;
    int pos = 0;
    while (pos < hexText.GetLength() && bytes.size() < kMaxPacketBytes) {
        int end = hexText.Find(L' ', pos);
        if (end < 0)
            end = hexText.GetLength();
        // Repeated spaces give an empty piece, which adds no byte.
        if (end > pos) {
            const CString piece = hexText.Mid(pos, end - pos);
            bytes.push_back(BYTE(std::wcstoul(piece, nullptr, 16) & 0xFF));
        }
        pos = end + 1;
    }
    const std::size_t n = bytes.size();
    if (n >= 3) {
        // For 3 or 4 bytes n - 3 would fall below 2 and nothing would be summed, so the end is
        // held at byte 2.
        const std::size_t last = n <= 5 ? 2 : n - 3;
        unsigned sum = 0;
        for (std::size_t k = 2; k <= last; ++k)
            sum += bytes[k];
        bytes[n - 2] = BYTE(sum & 0xFF);
    }
    return bytes;
}

CString CStartupCommandSet::HexChecksumText(const CString &hexText) {
    CString digits = hexText;
    digits.Remove(L' ');
    unsigned sum = 0;
    // Every pair counts here, while HexPacket leaves out the first two bytes: "64 11" gives "75".
    for (int k = 0; k + 1 < digits.GetLength(); k += 2)
        sum += unsigned(HexDigit(digits[k]) * 16 + HexDigit(digits[k + 1]));
    return FormatString(L"%02x", int(sum & 0xFF));
}

} // namespace receiver
