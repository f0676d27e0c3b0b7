// The commands that make the receiver a base station, set its rover output, its elevation mask and switch
// it off, and the token texts of the data-link module frames that carry the instrument settings.
//
// Receiver types (nGPSOEMType) 1 take NovAtel-style ASCII commands, 2 "$J" commands and 5 binary
// packets; types 2 and 4 get no base commands. Line texts are given as the link's SendLine takes them
// (it appends CR LF, so a text that already ends in "\r\n" reaches the receiver followed by an empty
// line). Nothing here touches a port.
#pragma once

#include "common/SettingsRanges.h"
#include "platform/CString.h"
#include "receiver/CSwitchFrame.h"

#include <vector>

namespace receiver {

// Differential formats: nRadioFormat and the index of the dialogs' format lists.
enum DiffFormat : int {
    kFormatRtca = 0,
    kFormatRtcm = 1,
    kFormatCmr = 2,
    kFormatRtcm3 = 3,
    kFormatCount = 4
};

// Module frame ids of the instrument settings.
enum SetupFrameId : int {
    kFrameSurveyMode = 0x1E, // "C1" kinematic, "C4" static
    kFrameStaticParams = 0x29,
    kFrameBaseStart = 0x39,
    kFrameBaseRepeat = 0x3A,
    kFrameDataLink = 0x3B,
    kFrameWorkMode = 0x3D,
    kFramePowerOff = 0x51,
};

// What each number of the set-up frames can carry, as the surveyor types it (the token that packs it in
// brackets): the one declaration that the dialogs of both programs check where the value is typed. A value
// outside is refused there, never cut to the field's bytes.
inline constexpr ValueRange kBaseIntervalField{0.0, 255.0};   // s, the base's sending interval (one byte)
inline constexpr ValueRange kStaticIntervalField{1.0, 255.0}; // s, the static recording interval (one byte)
inline constexpr ValueRange kElevationMaskField{0.0, 89.0};   // degrees (one byte)
inline constexpr ValueRange kPdopLimitField{0.0, 25.5};       // tenths in one byte
inline constexpr ValueRange kStaticAntennaField{0.0, 65.535}; // m, millimetres in two bytes

// What a base station on known coordinates transmits.
struct BaseOutput {
    double latitude = 0.0;   // decimal degrees
    double longitude = 0.0;  // decimal degrees
    double height = 0.0;     // ellipsoidal height of the antenna: the typed height plus antenna height, m
    double undulation = 0.0; // geoid separation of the latest solution, m (type 1 takes it off)
    int format = kFormatRtca;
    int interval = 1;       // transmission interval, s
    int elevationMask = 10; // degrees
    double pdopLimit = 3.0;
    CString receiverCode; // its last characters give the station identifier
};

class CBaseCommandSet {
public:
    // "fix,position,<lat>,<lon>,<height - undulation>\r\n", latitude and longitude with ten decimals,
    // the height with heightDecimals.
    static CString PositionCommand(const BaseOutput &out, int heightDecimals);
    // The type-1 set after the typed-coordinate base dialog, in sending order (format chosen).
    static std::vector<CString> AsciiSetForFormat(const BaseOutput &out);
    // The type-1 RTCA set after the base coordinate dialog: mode 0 RTK, 1 RTD.
    static std::vector<CString> AsciiSetRtca(const BaseOutput &out, int mode);

    // The last four characters of the code (all of it when shorter).
    static CString RtcaStationId(const CString &code);
    // The last three characters read as a decimal number (leading digits; 0 without).
    static int StationNumber(const CString &code);
    // The last four characters read the same way, modulo 32.
    static int CmrStationNumber(const CString &code);

    // Type 5: the fixed configuration packet sent before the base packet (23 bytes).
    static ByteString ConfigPacket();
    // Type 5: the base packet (29 payload bytes for RTCA, else 64).
    static ByteString BasePacket(const BaseOutput &out);

    // The elevation-mask commands of a receiver type, in order. Lines for types 1 and 2 ("ecutoff" for
    // every type first); the type-5 packet comes separately.
    static std::vector<CString> MaskLines(int receiverType, int mask);
    // The rover's differential format command and its RTK quality command (mode 0 NORMAL, 1 EXTRA_SAFE).
    static CString RoverFormatLine(int format);
    static CString RoverQualityLine(int mode);

    // A typed decimal in whole units of 1/factor (millimetres of metres: 1000), the digits beyond cut off,
    // never a unit lost to the binary form of a decimal fraction.
    static int WholeUnits(double value, int factor);

    // Module frame payloads (token texts).
    static CString WorkModeTokens(int choice);                                       // "C<choice+1>"
    static CString BaseStartTokens(int format, int interval, double pdop, int mask); // "C.. C.. C.. C.. "
    static CString CharTokens(const CString &text);                                  // "a<c> " per char
    // The antenna height goes out in whole millimetres and the PDOP limit in tenths, each as typed (the
    // digits beyond cut off, never a unit lost to the binary form of a decimal fraction).
    static CString StaticTokens(const CString &pointName, double antennaHeight, int interval, int mask,
                                double pdop);
    static CString DataLinkTokens(int choice); // "C<choice+3>"
    // The power-off frame's payload: the power-off word as character tokens.
    static CString PowerOffTokens();
};

} // namespace receiver
