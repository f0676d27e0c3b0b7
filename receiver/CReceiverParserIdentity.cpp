// The receiver identification line ("GPXXX") and the model table it is read against.
#include "receiver/CReceiverParser.h"

#include "common/ReceiverKinds.h"
#include "receiver/IReceiverDecodeContext.h"
#include "receiver/ReceiverFields.h"
#include "receiver/ReceiverModel.h"

#include <optional>

namespace {

constexpr int kIdentityFields = 16;
constexpr int kTypeCodeField = 1, kAntennaField = 4, kBoardField = 5, kWorkModeField = 9, kRadiusField = 12,
              kSlantMarkField = 13, kPhaseCentreField = 14;
// Positions in the receiver type code (field 1).
constexpr std::size_t kSubLetterPos = 4, kWorkModePos = 5, kFrequencyPos = 7, kFamilyPos = 8;
constexpr std::size_t kR700NTypeCodeLength = 15;
constexpr double kTenthMillimetre = 0.0001;
constexpr double kMillimetre = 0.001;
constexpr int kDefaultRadiusMm = 120;

// Antenna type codes whose phase-centre offset is known (m); other codes take their constants from the line.
struct AntennaPhaseRow {
    const wchar_t *code;
    double dPhaseOffset;
};
constexpr AntennaPhaseRow kAntennaPhaseOffsets[] = {
    {L"R400-2", 0.0103},   {L"R400-1", 0.0131},      {L"R400-3", 0.004},       {L"MB3150SZ", 0.0468},
    {L"MB3150ZS", 0.0236}, {L"MB3150SZ-V2", 0.0498}, {L"MB3150ZS-V2", 0.0266}, {L"MB3150-V2.0020", 0.0296},
};

// Family '2' models by the sub-letter at position 4: the pole offset is the phase-centre offset plus
// dPoleAdd, the radius dRadius.
struct Family2Row {
    wchar_t subLetter; // 0: any other letter
    const wchar_t *model;
    int nClass;
    double dPoleAdd;
    double dRadius;
};
constexpr Family2Row kFamily2Models[] = {
    {L'H', L"R500N", kClassR500N, 0.059, 0.093}, {L'K', L"R200", kClassR500N, 0.059, 0.093},
    {L'X', L"R500+", kClassR500N, 0.059, 0.093}, {L'W', L"R500-T", kClassR500N, 0.059, 0.093},
    {L'\0', L"R500", kClassR500, 0.066, 0.0975},
};
constexpr double kR400PoleAdd = 0.092;
constexpr double kR400Radius = 0.0975;
constexpr double kR700Radius = 0.12;

// Family '6' pole offsets by antenna type code (m), for the 15-character R700N type code and for R700.
struct R700PoleRow {
    const wchar_t *code;
    std::optional<double> r700n;
    double r700;
};
const R700PoleRow kR700PoleOffsets[] = {
    {L"R700-1", 0.0786, 0.0786},       {L"R700-2", 0.0768, 0.0768},       {L"R700-3", 0.0902, 0.0727},
    {L"R700-4", 0.0786, 0.092},        {L"R400-1", std::nullopt, 0.0786}, {L"R400-2", std::nullopt, 0.0768},
    {L"R400-3", std::nullopt, 0.0727},
};

// Board word to receiver type (nGPSOEMType); first match wins, anything else is type 1.
struct BoardRow {
    const wchar_t *word;
    bool contains; // the word may stand inside the board text; otherwise it must equal it
    int nType;
    bool save; // the system record is rewritten to "esystem.sys"
};
constexpr BoardRow kBoards[] = {
    {L"OEM-V", true, kTypeAsciiLogs, true},     {L"OEM-E", false, kTypeDollarJ, true},
    {L"ECLIPSE", false, kTypeDollarJ, true},    {L"OEM-D", true, kTypeNoCommands, false},
    {L"OEM-T", true, kTypeBinaryPackets, true},
};
constexpr ReceiverType kDefaultReceiverType = kTypeAsciiLogs;

struct WorkModeRow {
    const wchar_t *word;
    int nMode;
};
constexpr WorkModeRow kWorkModes[] = {{L"BASE", kWorkBase},
                                      {L"ROVER", kWorkRover},
                                      {L"EXT_ROVER", kWorkExternalRover},
                                      {L"VRSROVER", kWorkRover}};

// The character at pos, or 0 when the text is shorter: a missing position matches nothing.
wchar_t CharAt(std::wstring_view text, std::size_t pos) {
    return pos < text.size() ? text[pos] : L'\0';
}

// A line damaged on the way (a dropped or changed byte) must not change the receiver type kept in
// "esystem.sys": the type is only taken from a line with every field up to the phase centre's, printable
// characters only and
// a type code long enough to hold the family digit.
bool IsWholeIdentityLine(const CString &line) {
    std::wstring_view text = line.str();
    text = text.substr(0, std::min(text.find(L'*'), text.size()));
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n'))
        text.remove_suffix(1);
    for (wchar_t c : text)
        if (c < 0x20 || c > 0x7E)
            return false;
    CReceiverFields f(line.str(), kIdentityFields);
    return f.Present() > kPhaseCentreField && f[kTypeCodeField].size() > kFamilyPos;
}

} // namespace

ReceiverModel IdentifyReceiverModel(const CString &line, const ReceiverModel &previous) {
    CReceiverFields f(line.str(), kIdentityFields);
    std::wstring_view typeCode = f[kTypeCodeField];
    std::wstring_view antenna = f[kAntennaField];
    ReceiverModel model = previous;
    model.strName = CString();
    ReceiverAntennaConstants &constants = model.constants;
    bool knownAntenna = false;
    for (const AntennaPhaseRow &row : kAntennaPhaseOffsets)
        if (antenna == row.code) {
            constants.dPhaseOffset = row.dPhaseOffset;
            knownAntenna = true;
            break;
        }
    if (!knownAntenna) {
        int radius = f.Int(kRadiusField);
        int slantMark = f.Int(kSlantMarkField);
        int phaseCentre = f.Int(kPhaseCentreField);
        constants.dPhaseOffset = (double(phaseCentre) - slantMark) * kTenthMillimetre;
        constants.dPoleOffset = phaseCentre * kTenthMillimetre;
        constants.dRadius = (radius == 0 ? kDefaultRadiusMm : radius) * kMillimetre;
    }

    switch (CharAt(typeCode, kFamilyPos)) {
    case L'2': {
        wchar_t sub = CharAt(typeCode, kSubLetterPos);
        for (const Family2Row &row : kFamily2Models)
            if (row.subLetter == sub || row.subLetter == L'\0') {
                model.strName = row.model;
                model.nClass = row.nClass;
                constants.dPoleOffset = constants.dPhaseOffset + row.dPoleAdd;
                constants.dRadius = row.dRadius;
                break;
            }
        break;
    }
    case L'0':
        model.strName = L"R400";
        model.nClass = kClassR500;
        constants.dPoleOffset = constants.dPhaseOffset + kR400PoleAdd;
        constants.dRadius = kR400Radius;
        break;
    case L'6': {
        bool r700n = typeCode.size() == kR700NTypeCodeLength;
        model.strName = r700n ? L"R700N" : L"R700";
        model.nClass = r700n ? kClassR700N : kClassR700;
        for (const R700PoleRow &row : kR700PoleOffsets)
            if (antenna == row.code) {
                if (!r700n)
                    constants.dPoleOffset = row.r700;
                else if (row.r700n)
                    constants.dPoleOffset = *row.r700n;
                break;
            }
        constants.dRadius = kR700Radius;
        if (r700n)
            constants.dPhaseOffset = constants.dPoleOffset;
        break;
    }
    case L'8':
        model.nClass = kClassFamily8;
        break;
    default:
        break;
    }
    return model;
}

// $GPXXX,type code,...,antenna code,board,...,work mode,...,radius mm,slant mark 0.1 mm,phase centre 0.1
// mm,...
void CReceiverParser::ParseReceiverInfo(const CString &line, CGnssSolution &solution) {
    CReceiverFields f(line.str(), kIdentityFields);
    std::wstring_view typeCode = f[kTypeCodeField];
    solution.strReceiverType = CString(typeCode);
    solution.strAntennaType = CString(f[kAntennaField]);

    ReceiverModel previous;
    previous.nClass = m_context.GetModelClass();
    previous.constants = m_context.GetAntennaConstants();
    const ReceiverModel model = IdentifyReceiverModel(line, previous);
    if (!model.strName.IsEmpty())
        solution.strModelName = model.strName;
    const ReceiverAntennaConstants &constants = model.constants;
    int modelClass = model.nClass;

    std::wstring_view board = f[kBoardField];
    int receiverType = kDefaultReceiverType;
    bool save = true;
    for (const BoardRow &row : kBoards)
        if (row.contains ? board.find(row.word) != std::wstring_view::npos : board == row.word) {
            receiverType = row.nType;
            save = row.save;
            break;
        }
    if (IsWholeIdentityLine(line))
        m_context.SetReceiverType(receiverType, save);

    std::wstring_view modeWord = f[kWorkModeField];
    bool modeFound = false;
    for (const WorkModeRow &row : kWorkModes)
        if (modeWord == row.word) {
            m_context.SetWorkMode(row.nMode);
            modeFound = true;
            break;
        }
    if (modeWord == L"VRSROVER")
        modelClass = kClassVrsRover;
    if (!modeFound) {
        wchar_t digit = CharAt(typeCode, kWorkModePos);
        if (digit == L'0')
            m_context.SetWorkMode(kWorkRover);
        else if (digit == L'5')
            m_context.SetWorkMode(kWorkBase);
    }

    wchar_t frequency = CharAt(typeCode, kFrequencyPos);
    if (frequency == L'8')
        m_context.SetSingleFrequency(0.0);
    else if (frequency == L'6')
        m_context.SetSingleFrequency(1.0);

    m_context.SetModelClass(modelClass);
    m_context.SetAntennaConstants(constants);
    m_context.SetReceiverIdentity(solution.strReceiverType, solution.strAntennaType, solution.strModelName);
}
