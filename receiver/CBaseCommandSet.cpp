/*
 * Builds, as text or bytes, what turns a receiver into a base station, and sends nothing itself. A
 * BaseOutput goes one of two ways: the ASCII sets list command lines in sending order, interface
 * mode and fixed position first, while BasePacket gathers hexadecimal text and converts it to
 * bytes at the end, once length and checksum are known. Both take the station identifier from the
 * tail of receiverCode. The token functions pack numbers and names into short texts for the module
 * frames. The methods share nothing but constant tables, so they can be called in any order.
 */
#include "receiver/CBaseCommandSet.h"

#include "common/ReceiverKinds.h"
#include "geodesy/GeodesyConstants.h"
#include "receiver/CStartupCommandSet.h"

#include <cstring>

namespace receiver {

namespace {

constexpr int kRtcaIdLength = 4;
constexpr int kStationDigits = 3;
constexpr int kCmrDigits = 4;
constexpr int kCmrStations = 32;
// The receiver's power-off word.
const wchar_t kPowerOffWord[] = L"POWEROFF";

const wchar_t *const kInterfaceCommands[kFormatCount] = {
    L"interfacemode,com2,none,rtca,off\r\n",
    L"interfacemode,com2,none,rtcm,off\r\n",
    L"interfacemode,com2,none,cmr,off\r\n",
    L"interfacemode,com2,none,rtcmv3,off\r\n",
};
const wchar_t *const kRoverFormatCommands[kFormatCount] = {
    L"interfacemode,com2,rtca,novatel,off\r\n",
    L"interfacemode,com2,rtcm,novatel,off\r\n",
    L"interfacemode,com2,cmr,novatel,off\r\n",
    L"interfacemode,com2,rtcmv3,novatel,off\r\n",
};
const wchar_t kRtcaObs[] = L"log,com2,rtcaobs,ontime,%d\r\n";
const wchar_t kRtcaRef[] = L"log,com2,rtcaref,ontime,10\r\n";

// Packet pieces of the type-5 base packet (hexadecimal text, blanks removed before use).
const char kBasePiece1[] = "00 00 00 03 00 01 00";
const char kBasePiece3[] = "03 25 00 00 43 52 45 46 30 30 30 31";
const char *const kFormatTrailers[kFormatCount] = {
    "",
    "07 06 03 01 03 00 03 00",
    "07 06 02 01 03 00 00 00",
    "07 06 03 01 03 00 21 00",
};
const ByteString kConfigPacket = {0x02, 0x00, 0x64, 0x11, 0x01, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x07,
                                  0x08, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x89, 0x03};

// An index outside the tables becomes RTCA at either end, so 7 gives 0 and not 3. This keeps the
// lookups by format in bounds.
int ClampFormat(int format) {
    return format >= 0 && format < kFormatCount ? format : kFormatRtca;
}

// The mask keeps the low byte, so a wider number goes out in two calls: station 300 is Hex(300 >>
// 8) and Hex(300), "01" and "2c".
CString Hex(int byte) {
    return FormatString(L"%02x", byte & 0xFF);
}

CString HexDouble(double value) {
    unsigned char bytes[sizeof(double)];
    std::memcpy(bytes, &value, sizeof bytes);
    CString text;
    // Walks from the last byte in memory to the first, which on a little-endian machine puts the
    // most significant byte first: 1.0 becomes 3ff0000000000000.
    for (int k = int(sizeof bytes) - 1; k >= 0; --k)
        text += Hex(bytes[k]);
    return text;
}

// The leading decimal digits of the last `count` characters.
int TailNumber(const CString &code, int count) {
    const CString tail = code.GetLength() > count ? code.Right(count) : code;
    int value = 0;
    // Stops at the first character that is not a digit. With count 3, "A012" yields 12, but "AB12"
    // is cut to "B12" and yields 0.
    for (int k = 0; k < tail.GetLength() && tail[k] >= L'0' && tail[k] <= L'9'; ++k)
        value = value * 10 + (tail[k] - L'0');
    return value;
}

ByteString HexBytes(const CString &digits) {
    ByteString bytes;
    // Reads digits in pairs and would drop a lone one at the end, so the text needs two digits for
    // each byte.
    for (int k = 0; k + 1 < digits.GetLength(); k += 2)
        bytes.push_back(BYTE(std::wcstoul(digits.Mid(k, 2), nullptr, 16)));
    return bytes;
}

} // namespace

// The receiver takes the fixed height above the geoid, as it reports heights in its own positions: the
// ellipsoidal height of the antenna less the geoid separation (the inverse of the decoders, which add it).
CString CBaseCommandSet::PositionCommand(const BaseOutput &out, int heightDecimals) {
    return FormatString(L"fix,position,%.10f,%.10f,%.*f\r\n", out.latitude, out.longitude, heightDecimals,
                        out.height - out.undulation);
}

CString CBaseCommandSet::RtcaStationId(const CString &code) {
    return code.GetLength() > kRtcaIdLength ? code.Right(kRtcaIdLength) : code;
}

int CBaseCommandSet::StationNumber(const CString &code) {
    return TailNumber(code, kStationDigits);
}

int CBaseCommandSet::CmrStationNumber(const CString &code) {
    // "1234" gives 1234 % 32 = 18. The result stays within 0..31 and so fits the single byte
    // BasePacket gives it.
    return TailNumber(code, kCmrDigits) % kCmrStations;
}

std::vector<CString> CBaseCommandSet::AsciiSetForFormat(const BaseOutput &out) {
    const int format = ClampFormat(out.format);
    std::vector<CString> set = {kInterfaceCommands[format], PositionCommand(out, 3)};
    switch (format) {
    case kFormatRtca:
        set.push_back(L"dgpstxid,rtca,\"" + RtcaStationId(out.receiverCode) + L"\"\r\n");
        set.push_back(FormatString(kRtcaObs, out.interval));
        set.push_back(kRtcaRef);
        break;
    case kFormatRtcm:
        set.push_back(L"dgpstxid,rtcm,100");
        set.push_back(L"log,com2,rtcm3,ontime,10\r\n");
        set.push_back(FormatString(L"log,com2,rtcm59,ontime,%d\r\n", out.interval));
        break;
    case kFormatCmr:
        set.push_back(L"dgpstxid,cmr,30");
        set.push_back(FormatString(L"log,com2,cmrobs,ontime,%d\r\n", out.interval));
        set.push_back(L"log,com2,cmrref,ontime,10\r\n");
        break;
    // The format was clamped above, so only kFormatRtcm3 arrives here.
    default:
        set.push_back(L"dgpstxid,rtcmv3,100");
        set.push_back(L"log,com2,rtcm1002,ontime,10\r\n");
        set.push_back(L"log,com2,rtcm1006,ontime,10\r\n");
        set.push_back(L"log,com2,rtcm1007,ontime,10\r\n");
        set.push_back(L"log,com2,rtcm1012,ontime,1\r\n");
        set.push_back(FormatString(L"log,com2,rtcm1003,ontime,%d\r\n", out.interval));
        break;
    }
    return set;
}

std::vector<CString> CBaseCommandSet::AsciiSetRtca(const BaseOutput &out, int mode) {
    std::vector<CString> set = {kInterfaceCommands[kFormatRtca], PositionCommand(out, 10),
                                L"dgpstxid,rtca,\"" + RtcaStationId(out.receiverCode) + L"\"\r\n"};
    // Any other mode leaves the set at the three common commands, without a log request.
    if (mode == 0) {
        set.push_back(FormatString(kRtcaObs, out.interval));
        set.push_back(kRtcaRef);
    } else if (mode == 1) {
        set.push_back(L"log,com2,rtca1,ontime,2\r\n");
    }
    return set;
}

ByteString CBaseCommandSet::ConfigPacket() {
    return kConfigPacket;
}

ByteString CBaseCommandSet::BasePacket(const BaseOutput &out) {
    const int format = ClampFormat(out.format);
    CString payload = CString(kBasePiece1) + L"01 08" + Hex(out.elevationMask) + L"01" +
                      Hex(int(out.pdopLimit)) + L"00 00 01 00 00" + CString(kBasePiece3);
    // An RTCA payload ends here at 29 bytes. The other formats add 24 for three doubles, 3 for the
    // station and 8 for the trailer, 64 in all. Angles go out in radians, and the height stays
    // ellipsoidal, without the subtraction PositionCommand makes.
    if (format != kFormatRtca) {
        payload += HexDouble(out.latitude * geodesy::kDegToRad) +
                   HexDouble(out.longitude * geodesy::kDegToRad) + HexDouble(out.height);
        if (format == kFormatCmr) {
            payload += L"0000" + Hex(CmrStationNumber(out.receiverCode));
        } else {
            const int station = StationNumber(out.receiverCode);
            payload += Hex(station >> 8) + Hex(station) + L"00";
        }
        payload += CString(kFormatTrailers[format]);
    }
    // The blanks must go before the length is taken, which counts two characters per byte; one
    // left in would also shift the pairs HexBytes reads.
    payload.Remove(L' ');
    const CString body = L"0064" + Hex(payload.GetLength() / 2) + payload;
    // The checksum is taken over the body alone; the 02 and 03 that frame it are added outside.
    return HexBytes(L"02" + body + CStartupCommandSet::HexChecksumText(body) + L"03");
}

std::vector<CString> CBaseCommandSet::MaskLines(int receiverType, int mask) {
    std::vector<CString> lines = {FormatString(L"ecutoff,%d\r\n", mask)};
    if (receiverType == kTypeDollarJ) {
        lines.push_back(FormatString(L"$JMASK,%d", mask));
        lines.push_back(FormatString(L"$JMASK,%d", mask));
    }
    return lines;
}

CString CBaseCommandSet::RoverFormatLine(int format) {
    return kRoverFormatCommands[ClampFormat(format)];
}

CString CBaseCommandSet::RoverQualityLine(int mode) {
    return mode == 1 ? L"RTKQUALITYLEVEL EXTRA_SAFE" : L"RTKQUALITYLEVEL NORMAL";
}

// The product is nudged by far less than a unit first: a decimal fraction has no exact binary form, and
// 2.01 m is 2009.9999... mm as a double, which plain truncation would send as 2009.
int CBaseCommandSet::WholeUnits(double value, int factor) {
    constexpr double kBinaryExcess = 1e-6;
    const double scaled = value * factor;
    // The nudge follows the sign because int() cuts toward zero: -2.01 with factor 1000 gives
    // -2010. Digits really beyond the unit still go, 1.2345 giving 1234.
    return int(scaled + (scaled < 0.0 ? -kBinaryExcess : kBinaryExcess));
}

CString CBaseCommandSet::WorkModeTokens(int choice) {
    return FormatString(L"C%d", choice + 1);
}

CString CBaseCommandSet::BaseStartTokens(int format, int interval, double pdop, int mask) {
    // Format 3, interval 1, limit 2.5 and mask 10 give "C4 C1 C25 C10 ", with a blank at the end.
    return FormatString(L"C%d C%d C%d C%d ", format + 1, interval, WholeUnits(pdop, 10), mask);
}

CString CBaseCommandSet::CharTokens(const CString &text) {
    CString tokens;
    for (int k = 0; k < text.GetLength(); ++k) {
        tokens += L'a';
        tokens += text[k];
        tokens += L' ';
    }
    return tokens;
}

CString CBaseCommandSet::StaticTokens(const CString &pointName, double antennaHeight, int interval, int mask,
                                      double pdop) {
    // CharTokens ends in a blank, which separates the name from the height: "P1", 1.5 m, interval
    // 5, mask 10 and limit 3 give "aP a1 i1500 c5 c10 c30".
    return CharTokens(pointName) + FormatString(L"i%d c%d c%d c%d", WholeUnits(antennaHeight, 1000), interval,
                                                mask, WholeUnits(pdop, 10));
}

CString CBaseCommandSet::DataLinkTokens(int choice) {
    return FormatString(L"C%d", choice + 3);
}

CString CBaseCommandSet::PowerOffTokens() {
    return CharTokens(kPowerOffWord);
}

} // namespace receiver
