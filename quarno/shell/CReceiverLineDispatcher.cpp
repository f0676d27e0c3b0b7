#include "quarno/shell/CReceiverLineDispatcher.h"

#include "common/ReceiverKinds.h"
#include "points/SolutionState.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "receiver/ReceiverFields.h"
#include "receiver/ReceiverRecordGrammar.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPdopShownMax = 100.0;
constexpr double kPdopShownAbove = 99.9;
constexpr double kNoPosition = 1e-06;
constexpr double kScaleLow = 0.95;
constexpr double kScaleHigh = 1.05;
constexpr int kComConfigFormatField = 29;

struct StateTextRow {
    const wchar_t *word;
    const wchar_t *text;
};

// First row whose word the state word contains wins; FIXED and the two L1 words have their own rules.
constexpr StateTextRow kStateTexts[] = {
    {L"NONE", L"无效解"},   {L"NFIX", L"无效解"},  {L"DGPS", L"差分解"},
    {L"SINGLE", L"单点解"}, {L"FLOAT", L"浮点解"},
};

const wchar_t *const kFixedRtkCommands[] = {L"$JRTK,17\r\n", L"$jasc,gpgst,1\r\n", L"$JRAD,1\r\n"};

struct RadioFormatRow {
    const wchar_t *word;
    int format;
};
constexpr RadioFormatRow kRadioFormats[] = {{L"rtca", 0}, {L"rtcm", 1}, {L"cmr", 2}, {L"rtcmv3", 3}};

// The lines that put a position into the solution (GGA not for a log receiver, whose decoder drops it):
// only they are checked against the job's central meridian, so that a satellite or date line never
// speaks for a position of before, taken on another job's grid or from a receiver since gone.
bool CarriesPosition(ReceiverLineKind kind, int receiverType) {
    switch (kind) {
    case kLineGGA:
        return receiverType != kTypeAsciiLogs;
    case kLineBESTPOSA:
    case kLineNAVPOS:
    case kLinePOS:
    case kLinePBN:
        return true;
    default:
        return false;
    }
}

// A status that is a position's, not one of the words the view shows in place of one.
bool IsPositionStatus(const CString &status) {
    return status != L"NODATA" && status != L"FINDRADIO" && status != L"FIND";
}

bool Contains(const CString &text, const wchar_t *word) {
    return text.Find(word) >= 0;
}

// An epoch computed with corrections: the age of its corrections says so, 1 to 8 s; older corrections
// are none. An age of 0 is either none or one under a second (the age is read in whole seconds): then
// the epoch's own solution decides, one that only corrections give (code differential, SBAS, float or
// fixed carrier phase) having them.
bool HasCorrections(const CGnssSolution &solution) {
    const int age = solution.nDiffAge;
    if (age != 0)
        return age >= 1 && age <= CReceiverLineDispatcher::kMaxDifferentialAge;
    return solution.nState >= kStateDgps && solution.nState <= kStateL1Fixed;
}

} // namespace

CString SolutionStateText(const CString &word, double singleFrequency) {
    for (const StateTextRow &row : kStateTexts) {
        if (Contains(word, row.word))
            return row.text;
    }
    if (Contains(word, L"FIXED"))
        return Contains(word, L"FIXEDPOS") ? L"基站状态" : L"固定解";
    const bool float1 = Contains(word, L"L1_FT");
    if (float1 || Contains(word, L"L1_INT")) {
        if (singleFrequency == 0.0)
            return L"浮点解";
        if (singleFrequency == 1.0)
            return float1 ? L"L1 浮点解" : L"L1 固定解";
    }
    return word;
}

int RadioFormatFromWord(const CString &word) {
    CString lower = word;
    lower.MakeLower();
    for (const RadioFormatRow &row : kRadioFormats) {
        if (lower == row.word)
            return row.format;
    }
    return 0;
}

CReceiverLineDispatcher::CReceiverLineDispatcher(CQuarnoDoc &doc, IReceiverLineOutlet &outlet)
    : m_doc(doc), m_outlet(outlet), m_parser(doc) {}

namespace {

std::wstring_view ViewOf(const CString &line) {
    return line.str();
}
std::string_view ViewOf(std::string_view line) {
    return line;
}

// The whole line is the word (an ASCII word).
template <typename View> bool IsWord(View line, std::string_view word) {
    using Ch = typename View::value_type;
    return line.size() == word.size() &&
           std::equal(word.begin(), word.end(), line.begin(), [](char w, Ch c) { return Ch(w) == c; });
}

} // namespace

void CReceiverLineDispatcher::OnReceiverLine(const CString &line) {
    Dispatch(line);
}

void CReceiverLineDispatcher::OnReceiverBytes(std::string_view line) {
    Dispatch(line);
}

bool CReceiverLineDispatcher::Decode(ReceiverLineKind kind, const CString &line) {
    return DecodeReceiverLine(m_parser, kind, line, m_solution);
}

bool CReceiverLineDispatcher::Decode(ReceiverLineKind kind, std::string_view line) {
    return DecodeReceiverLine(m_parser, kind, line, m_solution);
}

void CReceiverLineDispatcher::KeepLastGga(const CString &line) {
    m_strLastGga = line;
    m_lastGgaIsText = true;
}

void CReceiverLineDispatcher::KeepLastGga(std::string_view line) {
    m_lastGgaBytes.assign(line);
    m_lastGgaIsText = false;
}

template <typename Line> void CReceiverLineDispatcher::Dispatch(const Line &line) {
    const auto text = ViewOf(line);
    if (m_nLineCounter < kKeepAwakeLines) {
        ++m_nLineCounter;
    } else {
        m_outlet.KeepAwake();
        m_nLineCounter = 0;
    }

    if (IsWord(text, "FINDRADIO") || IsWord(text, "FIND"))
        ClearForSearchLine(ReceiverText(text));

    // Each record of the line in turn (ReceiverRecordGrammar.h): a receiver's records glued together
    // without their line ends are each taken, noise and records cut short around them are not.
    const auto pieces = ReceiverLinePieces(text);
    for (const auto piece : pieces) {
        if (pieces.size() == 1 && piece.size() == text.size())
            DispatchRecord(line);
        else
            DispatchRecord(Line(piece));
    }
}

template <typename Line> void CReceiverLineDispatcher::DispatchRecord(const Line &line) {
    const auto text = ViewOf(line);
    const int receiverType = m_doc.m_systemRecord.nGPSOEMType;
    const ReceiverLineKind kind = ClassifyReceiverLine(text, receiverType);
    const bool decoded = Decode(kind, line);
    // A GGA sentence that checks is kept for the data link, also from a receiver whose positions come by
    // its logs (its decoder takes no GGA).
    if (kind == kLineGGA && (decoded || CheckedReceiverRecord(kind, text)))
        KeepLastGga(line);
    // A line that fails its check, or whose record its decoder dropped, tells nothing: no position, no
    // status, no command. Only a decoded record carries them, so that a receiver whose lines stop checking
    // is a silent one.
    if (!decoded && MinimumReceiverFields(kind) > 0)
        return;
    // A receiver of another family on the port: the position and the precision its predecessor reported
    // are none of its own (a GGA receiver reports no precision to replace a log receiver's).
    if (kind == kLineIdentity && m_doc.m_systemRecord.nGPSOEMType != receiverType)
        ForgetPosition();

    if (kind == kLineGGA && receiverType == kTypeDollarJ && m_solution.nState == kStateFixed) {
        for (const wchar_t *command : kFixedRtkCommands)
            m_outlet.SendReceiverCommand(command);
    }
    if (kind == kLineCOMCONFIGA) {
        // The port settings log sets the differential format only when its CRC checks and its record
        // reaches the field of the format: a damaged or cut one says nothing of it.
        const auto record = CheckedReceiverRecord(kind, text);
        if (record && CountReceiverFields(*record) > kComConfigFormatField)
            ApplyComConfig(ReceiverText(*record));
        return;
    }

    if (m_solution.dPdop > kPdopShownMax)
        m_solution.dPdop = kPdopShownAbove;
    if (std::fabs(m_solution.dLat) < kNoPosition && std::fabs(m_solution.dLon) < kNoPosition) {
        m_solution.dX = 0.0;
        m_solution.dY = 0.0;
        m_solution.dH = 0.0;
    }
    // Every position epoch says whether corrections arrive; only these receivers are asked again for
    // their set-up while none do.
    if (kind == kLineBESTPOSA || (kind == kLineGGA && receiverType == kTypeBinaryPackets))
        WatchDifferential();
    else if (kind == kLineGGA)
        m_doc.m_bDifferential = HasCorrections(m_solution) ? 1 : 0;

    m_solution.strStatus = SolutionStateText(m_solution.strStatus, m_doc.m_dSingleFrequency);
    CheckWarnings(CarriesPosition(kind, receiverType));
    Notify(kind);
}

CString CReceiverLineDispatcher::LastGga() const {
    if (!m_lastGgaIsText) {
        const std::string_view bytes = m_lastGgaBytes;
        return ReceiverText(CheckedReceiverRecord(kLineGGA, bytes).value_or(bytes));
    }
    const std::optional<std::wstring_view> record = CheckedReceiverRecord(kLineGGA, m_strLastGga.str());
    return record ? CString(*record) : m_strLastGga;
}

void CReceiverLineDispatcher::ClearForSearchLine(const CString &line) {
    m_solution.dPdop = 0.0;
    m_solution.nGlonassInView = 0;
    m_solution.nSatUsed = 0;
    m_solution.dLon = 0.0;
    m_solution.dLat = 0.0;
    m_solution.dHgt = 0.0;
    m_solution.nYear = 0;
    m_solution.nMonth = 0;
    m_solution.nDay = 0;
    m_solution.dBaseLat = 0.0;
    m_solution.dBaseLon = 0.0;
    m_solution.dBaseHgt = 0.0;
    m_solution.strStatus = line;
    m_solution.nHour = 8;
    m_solution.nMinute = 0;
    m_solution.dSecond = 0.0;
    const CGnssSolution copy = m_solution;
    m_outlet.SendStatusToAll(copy, kStatusAfterBestpos);
}

void CReceiverLineDispatcher::StartJob() {
    m_bMeridianShown = m_bScaleShown = false;
    m_bMeridianAcknowledged = m_bScaleAcknowledged = false;
    ForgetPosition();
}

void CReceiverLineDispatcher::ForgetPosition() {
    CGnssSolution &s = m_solution;
    s.dLat = s.dLon = s.dHgt = 0.0;
    s.strNS.Empty();
    s.strEW.Empty();
    s.dX = s.dY = s.dH = 0.0;
    s.dGaussX = s.dGaussY = s.dGaussH = 0.0;
    s.dHrms = s.dVrms = 0.0;
    s.nState = kStateNone;
    // The document's latest solution is what the store keys take: it holds no position either until the
    // receiver now on the port reports one.
    m_doc.SetLatestSolution(s);
}

void CReceiverLineDispatcher::ApplyComConfig(const CString &line) {
    CReceiverFields fields(line.str(), kComConfigFormatField + 1);
    m_doc.m_systemParam.nRadioFormat = RadioFormatFromWord(CString(fields[kComConfigFormatField]));
}

void CReceiverLineDispatcher::WatchDifferential() {
    if (HasCorrections(m_solution)) {
        m_doc.m_bDifferential = 1;
        return;
    }
    m_doc.m_bDifferential = 0;
    if (m_nNoDiffCounter < kNoDifferentialLimit) {
        ++m_nNoDiffCounter;
        return;
    }
    if (m_doc.m_nWorkMode != kWorkRover)
        return;
    m_outlet.SendReceiverCommand(L"log,comconfiga,ontime,10\r\n");
    if (m_doc.m_bGsmModule || m_doc.m_bNetModule)
        m_outlet.SendReceiverCommand(L"log,com2,gpgga,ontime,10\r\n");
    m_nNoDiffCounter = 0;
}

void CReceiverLineDispatcher::CheckWarnings(bool position) {
    const CCoordSysParam &param = m_doc.m_coordParam;
    // The central meridian is compared with the longitude the grid is computed from: west negative.
    if (position && std::fabs(m_solution.dLon) > 1e-10 && m_solution.nState > 1 && !m_bMeridianAcknowledged &&
        OutsideMeridianZone(SignedLongitude(m_solution), param.szdCenter) && !m_bMeridianShown) {
        m_bMeridianShown = true;
        m_outlet.ShowMeridianWarning();
    }
    if (param.nDifang != 0 && !m_bScaleAcknowledged &&
        (std::fabs(param.szdCk1) > kScaleHigh || std::fabs(param.szdCk1) < kScaleLow) && !m_bScaleShown) {
        m_bScaleShown = true;
        m_outlet.ShowScaleWarning();
    }
}

void CReceiverLineDispatcher::Notify(ReceiverLineKind kind) {
    if (!m_outlet.HasStatusWindow())
        return;
    LPARAM which = 0;
    if (kind == kLineGGA)
        which = kStatusAfterGga;
    else if (kind == kLineBESTPOSA && m_doc.m_systemRecord.nGPSOEMType == kTypeAsciiLogs)
        which = kStatusAfterBestpos;
    else
        return;
    m_outlet.RecolourInfoBar();
    const CGnssSolution copy = m_solution;
    // What is recorded is decided here, for every epoch in order as it is decoded: the status window reads
    // its queued copies when it can and may skip some, the store may not.
    if (IsPositionStatus(copy.strStatus) && m_doc.AutoRecordStep(copy))
        m_outlet.PointRecorded();
    m_outlet.PostStatus(copy, which);
    m_outlet.SendStatus(copy, which);
}
