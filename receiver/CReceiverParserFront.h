// CReceiverParserFront: Korvel's front of the receiver parser. It classifies each line itself by its tag
// and decodes into Korvel's receiver state record (CReceiverState), with the shared decoders doing the
// checks and field work: BESTPOSA (kept geodetic, its time of day; CRC-32), REFSTATIONA (CRC-32), GPGSA and
// GNGSA (with HDOP and VDOP), GPGSV and GLGSV (checksum), GPZDA (the state's date; checksum; a BESTPOSA's
// GPS week dates the state only while no checked GPZDA's date is in force).
// GPGGA is not decoded: a sentence that checks is taken and kept as it came (CheckedGga); GPGLL, GPGST,
// GPRMC and GPVTG have no decoder. A log (BESTPOSA, REFSTATIONA) or a checked sentence (GSA, GNGSA, GSV,
// GLGSV, ZDA, GGA) is read from the '#' or '$' directly before its name where a whole record of the grammar
// (ReceiverRecordGrammar.h) checks, as Quarno reads its lines (CReceiverParser::CheckedRecord): noise
// before it on its line, an opener in that noise included, is left out, and a record holding another
// opener is none. The frame hands over one record of a line at a time (ReceiverLinePieces).
//
// Line codes (DispatchLine): the first of these words found anywhere in the line: "BESTPOS" 9, "GPGGA" 1,
// "GPGLL" 2, "GPGSA" 3, "GPGST" 4, "GPGSV" 5, "GPRMC" 6, "GPVTG" 7, "GPZDA" 8, "REFSTATION" 10,
// "GNGSA" 11, "GLGSV" 12, else 0.
//
// Runs on the user-interface thread only.
#pragma once

#include "common/ReceiverKinds.h"
#include "platform/CString.h"
#include "points/CReceiverState.h"

#include <memory>
#include <string_view>

// The receiver model figures of the last identification.
struct ReceiverModelFigures {
    ReceiverWorkMode nWorkMode = kWorkRover;
    ReceiverModelClass nModelCode = kClassR500; // kClassVrsRover for a VRS rover, else left at the first
    ModuleKind nModuleKind = kModuleCdma;
    // The antenna constants (m): the phase centre above the antenna's rim (added to the vertical height of
    // a slant measurement), the phase centre above the pole top (added to a pole height) and the radius.
    // Until an identification names others, those of Quarno's start.
    double dAntenna1 = 0.014;
    double dAntenna2 = 0.106;
    double dRadius = 0.0;
    int nLanguage = 0;
};

class CReceiverParserFront {
public:
    enum LineCode {
        None = 0,
        Gga = 1,
        Gll = 2,
        Gsa = 3,
        Gst = 4,
        Gsv = 5,
        Rmc = 6,
        Vtg = 7,
        Zda = 8,
        BestPos = 9,
        RefStation = 10,
        Gngsa = 11,
        Glgsv = 12
    };

    CReceiverParserFront();
    ~CReceiverParserFront();
    CReceiverParserFront(const CReceiverParserFront &) = delete;
    CReceiverParserFront &operator=(const CReceiverParserFront &) = delete;

    // TRUE when the line was decoded into the state (a GGA sentence: taken, when it checks); *code receives
    // the line's code.
    BOOL DispatchLine(const CString &line, CReceiverState *state, int *code);
    // The same for a line as received, in code page 936. A line of ASCII bytes (every sentence and log of
    // the receivers) is its own text: GPGGA and BESTPOSA are classified and read from its bytes. A line
    // carrying other bytes is decoded to its text first, as is any other kind.
    BOOL DispatchLine(std::string_view line, CReceiverState *state, int *code);
    // True when every byte of the line is ASCII: its code page 936 text is then its bytes, each the
    // character of the same code.
    static bool IsAsciiLine(std::string_view line);
    // The last GGA sentence taken, from its '$' to the end of its check (noise around it left out), in
    // code page 936; empty until one checked.
    const std::string &CheckedGga() const { return m_checkedGga; }
    // The Chinese status text of a BESTPOSA position-type word ("SINGLE" "单点解" ...); empty when unknown.
    CString GetStatusText(const CString &word) const;
    // The identification line ("GPXXX") into the state's identification texts and the model figures.
    BOOL ParseReceiverInfo(const CString &line, CReceiverState *state);
    // The figures of the last identification; FALSE (and the message "获取GPS主机相关信息失败") without one.
    BOOL GetModelFigures(ReceiverModelFigures *figures);
    void SetTimeZone(int hours);
    void SetFixLevel(int level);
    // The single-frequency display: off shows "浮点解" for the single-frequency states.
    void SetSingleFrequency(bool on) { m_bSingleFrequency = on; }

    // The code of a BESTPOSA position-type word (1 none ... 12 fixed), 0 when unlisted.
    static int SolutionCode(const CString &word);

private:
    // A checked GPZDA's date is in force (the parser keeps it while it is recent).
    bool ZdaDated() const;

    class Context;
    std::unique_ptr<Context> m_context;
    int m_nTimeZone = 8;
    int m_nFixLevel = 0;
    bool m_bSingleFrequency = true;
    bool m_bFreshIdentity = false;
    ReceiverModelFigures m_figures;
    std::string m_checkedGga;
};
