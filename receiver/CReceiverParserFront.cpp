/*
 * Sorts each receiver line by the tags found in it and copies what the shared decoders read from
 * it into the caller's CReceiverState. A line of bytes is handled as bytes only when it is ASCII
 * and tagged GPGGA or BESTPOS; other lines go on to the text overload. Several decoders fill one
 * scratch solution held by the nested context, from which the state is then filled. Order matters
 * between sentences: GSV marks used satellites from the list the last GSA left in the state, and a
 * BESTPOS log dates the state only while no GPZDA date is held. The identification line takes its
 * own path into the model figures, which the decoders also see through the context as the work
 * mode.
 */
#include "receiver/CReceiverParserFront.h"

#include "common/CCoordSysParam.h"
#include "geodesy/CCoordTransform.h"
#include "platform/CodePage.h"
#include "platform/MessageBox.h"
#include "points/CGnssSolution.h"
#include "receiver/CReceiverParser.h"
#include "receiver/IReceiverDecodeContext.h"
#include "receiver/ReceiverFields.h"
#include "receiver/ReceiverModel.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// The tags, in the order the line is tested for them, as text and as bytes.
struct TagRow {
    std::wstring_view tag;
    std::string_view bytes;
    int code;

    // The argument only picks the overload by its character type, so that one search template
    // serves both wide and narrow lines.
    std::wstring_view Of(std::wstring_view) const { return tag; }
    std::string_view Of(std::string_view) const { return bytes; }
};
// Both spellings come from one literal, so the text and byte paths cannot drift apart in their
// tags.
#define FRONT_TAG(text, code)                                                                                \
    { L##text, text, CReceiverParserFront::code }
constexpr TagRow Tags[] = {
    FRONT_TAG("BESTPOS", BestPos), FRONT_TAG("GPGGA", Gga),
    FRONT_TAG("GPGLL", Gll),       FRONT_TAG("GPGSA", Gsa),
    FRONT_TAG("GPGST", Gst),       FRONT_TAG("GPGSV", Gsv),
    FRONT_TAG("GPRMC", Rmc),       FRONT_TAG("GPVTG", Vtg),
    FRONT_TAG("GPZDA", Zda),       FRONT_TAG("REFSTATION", RefStation),
    FRONT_TAG("GNGSA", Gngsa),     FRONT_TAG("GLGSV", Glgsv),
};
#undef FRONT_TAG

// The code of the first tag found anywhere in the line.
template <typename View> int LineCodeOf(View line) {
    // Table order decides, not position in the line: a line with "GNGSA" followed by "GPGGA" gives
    // 1, because the GPGGA row is tested first. The search accepts a longer word too, so
    // "BESTPOSA" is found by "BESTPOS".
    for (const TagRow &row : Tags)
        if (line.find(row.Of(line)) != View::npos)
            return row.code;
    return CReceiverParserFront::None;
}

// Display texts of the solution words.
struct StatusRow {
    const wchar_t *word;
    const wchar_t *text;
};
constexpr StatusRow StatusTexts[] = {
    {L"NONE", L"无效解"},       {L"NFIX", L"无效解"},      {L"DGPS", L"差分解"},
    {L"SINGLE", L"单点解"},     {L"FLOAT", L"浮点解"},     {L"FIXED", L"固定解"},
    {L"FIXEDPOS", L"基站状态"}, {L"L1_FT", L"单频浮点解"}, {L"L1_INT", L"单频固定解"},
};

// Position-type words of BESTPOSA and their solution codes.
struct CodeRow {
    const wchar_t *word;
    int code;
};
// Codes are neither in row order nor unique: IONOFREE_FLOAT and NARROW_FLOAT both give 8, so a
// code cannot always be turned back into its word.
constexpr CodeRow SolutionCodes[] = {
    {L"NONE", 1},    {L"FIXEDPOS", 2}, {L"FIXEDHEIGHT", 3},    {L"FIXEDVEL", 4},     {L"SINGLE", 5},
    {L"PSRDIFF", 6}, {L"WAAS", 7},     {L"IONOFREE_FLOAT", 8}, {L"NARROW_FLOAT", 8}, {L"L1_FLOAT", 11},
    {L"L1_INT", 12}, {L"WIDE_INT", 9}, {L"NARROW_INT", 10},
};

// Field 0 is the sentence name. The satellite numbers start at field 3 and the three DOP values
// follow them at 15, 16 and 17, which makes 18 fields.
constexpr int GsaFields = 18;
constexpr int GsaFirstSat = 3;
constexpr int GsaPdop = 15, GsaHdop = 16, GsaVdop = 17;
constexpr int MaxSnr = 51;
constexpr int GlonassNumberShift = 27;
constexpr int RefFields = 16;
constexpr int RefX = 10, RefY = 11, RefZ = 12, RefType = 14, RefId = 15;

// Strips one quote at each end, each on its own. The second emptiness test is needed because a
// text of a single quote is already empty after the first step. The result points into the
// caller's text and must not outlive it.
std::wstring_view Unquoted(std::wstring_view text) {
    if (!text.empty() && text.front() == L'"')
        text.remove_prefix(1);
    if (!text.empty() && text.back() == L'"')
        text.remove_suffix(1);
    return text;
}

} // namespace

// What the shared decoders ask of their surroundings, answered from the front's settings.
class CReceiverParserFront::Context : public IReceiverDecodeContext {
public:
    // The parser receives this context before the members declared below it are built, so a call
    // back from the parser's constructor would reach unbuilt members.
    explicit Context(CReceiverParserFront &front) : m_front(front), m_parser(*this) {}
    CReceiverParser &Parser() { return m_parser; }
    const CReceiverParser &Parser() const { return m_parser; }
    CGnssSolution &Scratch() { return m_scratch; }

    int GetReceiverType() const override { return 1; }
    // Read from the front on every call, so a new time zone or fix level counts from the next
    // decode without being passed on.
    double GetTimeZone() const override { return double(m_front.m_nTimeZone); }
    int GetFixLevel() const override { return m_front.m_nFixLevel; }
    double GetSingleFrequency() const override { return 1.0; }
    // The work mode comes from the figures ParseReceiverInfo stores; the empty SetWorkMode below
    // keeps a decoder from changing it.
    int GetWorkMode() const override { return m_front.m_figures.nWorkMode; }
    void SetReceiverType(int, bool) override {}
    void SetWorkMode(int) override {}
    void SetSingleFrequency(double) override {}
    int GetModelClass() const override { return m_modelClass; }
    void SetModelClass(int modelClass) override { m_modelClass = modelClass; }
    ReceiverAntennaConstants GetAntennaConstants() const override { return m_constants; }
    void SetAntennaConstants(const ReceiverAntennaConstants &constants) override { m_constants = constants; }
    void SetReceiverIdentity(const CString &, const CString &, const CString &) override {}
    void SetNewEpoch() override {}
    // Decoders read back here what they stored through SetLatestSolution; the front itself does
    // not use this solution.
    const CGnssSolution &GetLatestSolution() const override { return m_latest; }
    void SetLatestSolution(const CGnssSolution &solution) override { m_latest = solution; }
    CCoordSysParam &GetCoordSysParam() override { return m_record; }
    CCoordTransform &GetTransform() override { return m_transform; }
    void SetBaseGrid(double, double, double) override {}
    void SetCalibMeasuredBase(double, double, double) override {}
    void SetBasePositionValid() override {}
    void RaiseBaseChanged(BaseChange, const CString &) override {}
    bool SaveCoordPar() override { return true; }
    void AppendRawBaseRemark() override {}
    void WriteResultLine(const CString &, const std::string &, bool) override {}
    void ShowMessage(const CString &text) override { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); }

private:
    // Stays valid because the front owns this context and can be neither copied nor assigned.
    CReceiverParserFront &m_front;
    CReceiverParser m_parser;
    // Shared by all lines and not cleared between them here, so a field that a decoder leaves
    // alone still holds the value of an earlier line.
    CGnssSolution m_scratch;
    CGnssSolution m_latest;
    CCoordSysParam m_record;
    CCoordTransform m_transform;
    ReceiverAntennaConstants m_constants;
    int m_modelClass = 0;
};

// The context is the front's first data member, so the time zone, fix level and figures are not
// yet set while it is built. Its constructor must therefore not read them.
CReceiverParserFront::CReceiverParserFront() : m_context(std::make_unique<Context>(*this)) {}

// Defaulted here rather than in the header because the unique_ptr can only delete Context where
// that class is complete.
CReceiverParserFront::~CReceiverParserFront() = default;

void CReceiverParserFront::SetTimeZone(int hours) {
    m_nTimeZone = hours;
}

void CReceiverParserFront::SetFixLevel(int level) {
    m_nFixLevel = level;
}

int CReceiverParserFront::SolutionCode(const CString &word) {
    for (const CodeRow &row : SolutionCodes)
        if (word == row.word)
            return row.code;
    return 0;
}

CString CReceiverParserFront::GetStatusText(const CString &word) const {
    // Must come before the table, which has its own texts for these two words. With the
    // single-frequency display off, even L1_INT is shown as a float solution.
    if (!m_bSingleFrequency && (word == L"L1_FT" || word == L"L1_INT"))
        return L"浮点解";
    for (const StatusRow &row : StatusTexts)
        if (word == row.word)
            return row.text;
    return CString();
}

namespace {

// Rewrites all kSlots entries of the table. The used list must hold kSlots numbers, and inView
// must not exceed the entries of the view.
void CopyViewTable(const GnssSatEntry *view, int inView, const int *used, CReceiverSat *table) {
    for (int i = 0; i < CReceiverState::kSlots; ++i) {
        CReceiverSat &sat = table[i];
        // Cleared before the range test so that slots past the satellites in view do not keep
        // satellites of an earlier sentence.
        sat = CReceiverSat();
        if (i >= inView)
            continue;
        sat.nPrn = view[i].nPrn;
        sat.nElevation = view[i].nElevation;
        sat.nAzimuth = view[i].nAzimuth;
        // Caps the signal figure: 54 is stored as 51, while 40 stays 40.
        sat.nSnr = std::min(view[i].nSnr, MaxSnr);
        // A satellite is marked used when its number stands in the used list. The test against 0
        // keeps an entry without a number from matching a 0 in that list.
        sat.nUsed =
            std::find(used, used + CReceiverState::kSlots, sat.nPrn) != used + CReceiverState::kSlots &&
            sat.nPrn != 0;
    }
}

} // namespace

namespace {

// A decoded BESTPOSA log into the state. The state's date is the last checked GPZDA's (zdaDated); before
// one came, or once its date is no longer recent, the log's GPS week gives it.
void TakeBestPosition(const CGnssSolution &scratch, bool zdaDated, CReceiverState *state) {
    state->strSolution = scratch.strStatus;
    state->nSolution = scratch.nState;
    state->dLatSigma = scratch.dHrms;
    state->dHgtSigma = scratch.dVrms;
    state->dLat = scratch.dLat;
    state->dLon = scratch.dLon;
    state->dHgt = scratch.dHgt;
    state->dUndulation = scratch.dUndulation;
    state->nDiffAge = scratch.nDiffAge;
    state->nHour = scratch.nHour;
    state->nMinute = scratch.nMinute;
    // The fraction is cut off, not rounded: 59.95 becomes 59, so a second of 60 cannot arise from
    // rounding.
    state->nSecond = int(scratch.dSecond);
    // A year of 0 means the log gave no date; the state then keeps the one it has.
    if (!zdaDated && scratch.nYear != 0) {
        state->nYear = scratch.nYear;
        state->nMonth = scratch.nMonth;
        state->nDay = scratch.nDay;
    }
}

} // namespace

bool CReceiverParserFront::ZdaDated() const {
    const CReceiverParser &parser = m_context->Parser();
    // One part at 0 is enough to count as undated, which lets the GPS week of the next BESTPOS log
    // set the date.
    return parser.GetZdaYear() != 0 && parser.GetZdaMonth() != 0 && parser.GetZdaDay() != 0;
}

bool CReceiverParserFront::IsAsciiLine(std::string_view line) {
    // The high bits of all the bytes together, in a loop the compiler vectorises.
    unsigned char high = 0;
    for (const char c : line)
        high |= static_cast<unsigned char>(c);
    // One byte with its top bit set is enough to fail: 0x24 | 0x47 gives 0x67 and passes, but
    // adding 0xB5 gives 0xF7. An empty line leaves 0 and counts as ASCII.
    return high < 0x80;
}

BOOL CReceiverParserFront::DispatchLine(std::string_view line, CReceiverState *state, int *code) {
    if (!IsAsciiLine(line))
        return DispatchLine(platform::FromGbk(line), state, code);
    const int found = LineCodeOf(line);
    // Other kinds are widened to text and classified again by the text overload, which finds the
    // same code since the characters are the same.
    if (found != Gga && found != BestPos)
        return DispatchLine(ReceiverText(line), state, code);
    // Set before the state is looked at, so a caller may pass a null state just to classify: a
    // GPGGA line then gives code 1 and FALSE, and the kept sentence is not replaced.
    if (code)
        *code = found;
    if (!state)
        return FALSE;
    if (found == Gga) {
        // Not decoded: kept for the network upload when it checks, as the text path keeps it.
        const auto record =
            CReceiverParser::CheckedRecord(line, "GPGGA", CReceiverParser::RecordCheck::Sentence);
        if (!record)
            return FALSE;
        // No conversion is needed, as ASCII bytes are already their own code page 936 form; the
        // text overload has to convert.
        m_checkedGga.assign(*record);
        return TRUE;
    }
    CGnssSolution &scratch = m_context->Scratch();
    // The decoder writes to the scratch solution, so a log that is refused leaves the caller's
    // state untouched.
    if (!m_context->Parser().TakeBESTPOSA(line, scratch))
        return FALSE;
    TakeBestPosition(scratch, ZdaDated(), state);
    return TRUE;
}

BOOL CReceiverParserFront::DispatchLine(const CString &line, CReceiverState *state, int *code) {
    const int found = LineCodeOf(std::wstring_view(line.str()));
    if (code)
        *code = found;
    if (!state)
        return FALSE;
    CReceiverParser &parser = m_context->Parser();
    CGnssSolution &scratch = m_context->Scratch();
    std::wstring_view text = line.str();
    // GPGLL, GPGST, GPRMC and GPVTG have no case: they end in the default with FALSE, though the
    // caller has already received their code.
    switch (found) {
    case Gga: {
        // Not decoded: the sentence is kept for the network upload, from the '$' before its name whose
        // text checks; a sentence that fails its check is dropped and the one kept before stays.
        const auto record =
            CReceiverParser::CheckedRecord(text, L"GPGGA", CReceiverParser::RecordCheck::Sentence);
        if (!record)
            return FALSE;
        m_checkedGga = platform::ToGbk(CString(*record));
        return TRUE;
    }
    case BestPos:
        // The decoder reads the log from the '#' before its name whose text checks.
        if (!parser.TakeBESTPOSA(line, scratch))
            return FALSE;
        TakeBestPosition(scratch, ZdaDated(), state);
        return TRUE;
    case Gsa:
    case Gngsa: {
        const auto record = CReceiverParser::CheckedRecord(text, found == Gsa ? L"GPGSA" : L"GNGSA",
                                                           CReceiverParser::RecordCheck::Sentence);
        if (!record)
            return FALSE;
        const CString sentence(*record);
        CReceiverFields f(*record, GsaFields);
        // For GPGSA the list and the count are taken straight from the fields: with fields 3 to 9
        // filled and the rest empty, the count is 7. GNGSA instead relies on the decoder to
        // separate GPS from GLONASS satellites, so both lists are copied from the scratch
        // solution.
        if (found == Gsa) {
            parser.ParseGSA(sentence, scratch);
            int used = 0;
            for (int i = 0; i < CReceiverState::kSlots; ++i) {
                state->anGpsUsed[i] = f.Int(GsaFirstSat + i);
                if (!f[GsaFirstSat + i].empty())
                    ++used;
            }
            state->nSatUsed = used;
        } else {
            parser.ParseGNGSA(sentence, scratch);
            std::copy(scratch.anGpsUsed, scratch.anGpsUsed + CReceiverState::kSlots, state->anGpsUsed);
            std::copy(scratch.anGlonassUsed, scratch.anGlonassUsed + CReceiverState::kSlots,
                      state->anGlonassUsed);
            state->nSatUsed = scratch.nSatUsed;
            state->nGlonassUsed = scratch.nGlonassUsed;
        }
        // Both kinds carry the DOP values in the same fields, so the latest sentence of either
        // kind sets them.
        state->dPdop = f.Double(GsaPdop);
        state->dHdop = f.Double(GsaHdop);
        state->dVdop = f.Double(GsaVdop);
        return TRUE;
    }
    case Gsv:
    case Glgsv: {
        const auto record = CReceiverParser::CheckedRecord(text, found == Gsv ? L"GPGSV" : L"GLGSV",
                                                           CReceiverParser::RecordCheck::Sentence);
        if (!record)
            return FALSE;
        const CString sentence(*record);
        if (found == Gsv) {
            parser.ParseGSV(sentence, scratch);
            // The state keeps the full count in view, while the copy below is limited to
            // kViewTable, the size of the decoder's table.
            state->nGpsInView = scratch.nGpsInView;
            CopyViewTable(scratch.aGpsView, std::min(scratch.nGpsInView, int(CGnssSolution::kViewTable)),
                          state->anGpsUsed, state->aGpsSats);
        } else {
            parser.ParseGLGSV(sentence, scratch);
            state->nGlonassInView = scratch.nGlonassInView;
            // Uses the GLONASS used list, which only a GNGSA sentence fills; GPGSA leaves it as it
            // was.
            CopyViewTable(scratch.aGlonassView,
                          std::min(scratch.nGlonassInView, int(CGnssSolution::kViewTable)),
                          state->anGlonassUsed, state->aGlonassSats);
        }
        return TRUE;
    }
    case Zda: {
        // $GPZDA,hhmmss.ss,dd,mm,yyyy,...*hh, from the '$' before its name whose text checks; a sentence
        // that fails its check dates nothing. The state's date is local, as its time is: the date of the
        // sentence's UTC instant in the time zone.
        const auto record =
            CReceiverParser::CheckedRecord(text, L"GPZDA", CReceiverParser::RecordCheck::Sentence);
        if (!record)
            return FALSE;
        CReceiverFields f(*record, 5);
        // The sentence gives day, month, year, but the parser takes year first. This call must
        // precede SetZdaLocalDate, which works from the stored date and time.
        parser.SetZdaDate(f.Int(4), f.Int(3), f.Int(2), f[1]);
        // In time zone 8, 18:00 UTC on 31 December 2023 is 02:00 local time, so the state gets 1
        // January 2024. If no local date can be formed, the sentence's own UTC date is used
        // unchanged.
        if (parser.SetZdaLocalDate(scratch)) {
            state->nDay = scratch.nDay;
            state->nMonth = scratch.nMonth;
            state->nYear = scratch.nYear;
        } else {
            state->nDay = f.Int(2);
            state->nMonth = f.Int(3);
            state->nYear = f.Int(4);
        }
        return TRUE;
    }
    case RefStation: {
        const auto record =
            CReceiverParser::CheckedRecord(text, L"REFSTATION", CReceiverParser::RecordCheck::Log);
        if (!record)
            return FALSE;
        CReceiverFields f(*record, RefFields);
        const double X = f.Double(RefX), Y = f.Double(RefY), Z = f.Double(RefZ);
        // Requiring numbers keeps an empty or garbled field from passing as a coordinate of 0.
        // Three zeros are let through as they are; any other triple has to pass the earth check.
        // The state is written only after this, so a refused log leaves the former base in place.
        if (!f.IsNumber(RefX) || !f.IsNumber(RefY) || !f.IsNumber(RefZ) ||
            (!(X == 0.0 && Y == 0.0 && Z == 0.0) && !CReceiverParser::EarthCentredOnEarth(X, Y, Z)))
            return FALSE;
        state->dBaseX = f.Double(RefX);
        state->dBaseY = f.Double(RefY);
        state->dBaseZ = f.Double(RefZ);
        state->strBaseType = CString(f[RefType]);
        // The check is cut off at the '*' before the quotes are stripped, since otherwise the
        // closing quote would not be last: "0001"*1a2b3c4d gives 0001. Without a '*' the whole
        // field is taken.
        state->strBaseId = CString(Unquoted(f[RefId].substr(0, f[RefId].find(L'*'))));
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CReceiverParserFront::ParseReceiverInfo(const CString &line, CReceiverState *state) {
    // $GPXXX,serial,version,year,model,board,...,work mode,data link,...
    std::wstring_view text = line.str();
    const std::size_t star = text.find(L'*');
    if (star != std::wstring_view::npos)
        text = text.substr(0, star);
    CReceiverFields f(text, CReceiverFields::kMaxFields);
    // Fields 0 to 5 must be present and field 1 filled, because they are read below. A refused
    // line leaves the state and the earlier figures as they were.
    if (!state || f.Present() < 6 || f[1].empty())
        return FALSE;
    // Fields 1 to 4 go to entries 0 to 3, so field 4 ends up both in the last entry and in the
    // model name.
    for (int i = 0; i < 4; ++i)
        state->strReceiverId[i] = CString(f[1 + i]);
    state->strBoardCode = CString(f[5]);
    state->strModelName = CString(f[4]);
    // Starts from the former figures, so what the line does not tell, such as the module kind,
    // carries over. Class and work mode are reset first and do not.
    ReceiverModelFigures figures = m_figures;
    figures.nModelCode = kClassR500;
    figures.nWorkMode = kWorkRover;
    // The words are searched in the whole line and the first hit wins. VRSROVER changes only the
    // class and leaves the mode at rover; a plain ROVER needs no test, as it is the default.
    if (line.Find(L"EXT_ROVER") >= 0)
        figures.nWorkMode = kWorkExternalRover;
    else if (line.Find(L"VRSROVER") >= 0)
        figures.nModelCode = kClassVrsRover;
    else if (line.Find(L"BASE") >= 0)
        figures.nWorkMode = kWorkBase;
    // With neither word in the line the module kind stays as it was, which is CDMA before any
    // identification.
    if (line.Find(L"GPRS") >= 0)
        figures.nModuleKind = kModuleGprs;
    else if (line.Find(L"CDMA") >= 0)
        figures.nModuleKind = kModuleCdma;
    // The antenna constants by model, as Quarno reads them from the same line.
    ReceiverModel previous;
    // The present constants go in as the fallback for those the model table does not set.
    previous.constants = {figures.dAntenna1, figures.dAntenna2, figures.dRadius};
    // For antenna code R400-2 and a type code with 'H' at position 4 and '2' at position 8, the
    // phase offset is 0.0103, the pole offset 0.0103 + 0.059 = 0.0693 and the radius 0.093. Only
    // the constants are used; the class found there is dropped.
    const ReceiverAntennaConstants constants = IdentifyReceiverModel(line, previous).constants;
    figures.dAntenna1 = constants.dPhaseOffset;
    figures.dAntenna2 = constants.dPoleOffset;
    figures.dRadius = constants.dRadius;
    m_figures = figures;
    // Not cleared again, so after one good line the last figures stay available even when a later
    // line is refused.
    m_bFreshIdentity = true;
    return TRUE;
}

BOOL CReceiverParserFront::GetModelFigures(ReceiverModelFigures *figures) {
    // Without an identification the user gets a message box, and the caller's figures are not
    // touched.
    if (!m_bFreshIdentity) {
        AfxMessageBox(L"获取GPS主机相关信息失败", MB_OK);
        return FALSE;
    }
    // A null pointer is allowed and turns the call into a mere test for an identification.
    if (figures)
        *figures = m_figures;
    return TRUE;
}
