#include "receiver/ReceiverLineKind.h"

#include "receiver/CReceiverParser.h"
#include "receiver/ReceiverFields.h"

namespace {

using Decoder = void (CReceiverParser::*)(const CString &, CGnssSolution &);

struct LineTag {
    const wchar_t *tag;
    ReceiverLineKind kind;
};

// Sentence tags, tried on lines that hold '$'.
constexpr LineTag kSentenceTags[] = {
    {L"GPGGA", kLineGGA},  {L"GPGSV", kLineGSV},   {L"GPZDA", kLineZDA}, {L"GPGSA", kLineGSA},
    {L"GPXXX", kLineIdentity}, {L"CBN", kLineCBN}, {L"CPD", kLineCPD},   {L"PBN", kLinePBN},
    {L"POS", kLinePOS},    {L"GLGSV", kLineGLGSV}, {L"GNGSA", kLineGNGSA}, {L"GPGST", kLineGST},
    {L"JRTK", kLineJRTK},  {L"PTNL", kLinePTNL},   {L"GNGST", kLineGST},
};

// Log tags, tried on lines without '$' that hold '#'.
constexpr LineTag kLogTags[] = {
    {L"BESTPOSA", kLineBESTPOSA}, {L"REFSTATIONA", kLineREFSTATIONA}, {L"VERSIONA", kLineVERSIONA},
    {L"NAVPOS", kLineNAVPOS},     {L"COMCONFIGA", kLineCOMCONFIGA},
};

struct KindDecoder {
    ReceiverLineKind kind;
    Decoder decode;
    int nMinFields; // up to the last field the decoder reads
};

// The identification line keeps its documented defaults for missing fields, so it needs only its tag.
constexpr KindDecoder kDecoders[] = {
    {kLineGGA, &CReceiverParser::ParseGGA, 14},        // ..., 13 differential age
    {kLineGSV, &CReceiverParser::ParseGSV, 4},         // 3 satellites in view; groups may be missing
    {kLineZDA, &CReceiverParser::ParseZDA, 5},         // 4 year
    {kLineBESTPOSA, &CReceiverParser::ParseBESTPOSA, 21}, // 20 differential age
    {kLineREFSTATIONA, &CReceiverParser::ParseREFSTATIONA, 16}, // 15 station identifier
    {kLineNAVPOS, &CReceiverParser::ParseNAVPOS, 11},  // 10 height
    {kLineGSA, &CReceiverParser::ParseGSA, 16},        // 15 PDOP
    {kLineIdentity, &CReceiverParser::ParseReceiverInfo, 1},
    {kLineCBN, &CReceiverParser::ParseCBN, 14},        // 13 height sigma
    {kLineCPD, &CReceiverParser::ParseCPD, 3},         // 2 sub-type; the sub-types differ in length
    {kLinePBN, &CReceiverParser::ParsePBN, 15},        // 14 PDOP
    {kLinePOS, &CReceiverParser::ParsePOS, 15},        // 14 PDOP
    {kLineGLGSV, &CReceiverParser::ParseGLGSV, 4},
    {kLineGNGSA, &CReceiverParser::ParseGNGSA, 16},
    {kLineGST, &CReceiverParser::ParseGST, 9},         // 8 altitude sigma
    {kLineJRTK, &CReceiverParser::ParseJRTK, 2},       // 1 sub-type
    {kLinePTNL, &CReceiverParser::ParsePTNL, 9},       // 8 height
};

const KindDecoder *FindDecoder(ReceiverLineKind kind) {
    for (const KindDecoder &d : kDecoders)
        if (d.kind == kind)
            return &d;
    return nullptr;
}

template <std::size_t N> ReceiverLineKind FindTag(std::wstring_view line, const LineTag (&tags)[N]) {
    for (const LineTag &t : tags)
        if (line.find(t.tag) != std::wstring_view::npos)
            return t.kind;
    return kLineUnknown;
}

} // namespace

ReceiverLineKind ClassifyReceiverLine(std::wstring_view line, int receiverType) {
    if (line.find(L'$') != std::wstring_view::npos) {
        ReceiverLineKind kind = FindTag(line, kSentenceTags);
        return kind == kLineGLGSV && receiverType == 5 ? kLineGSV : kind;
    }
    if (line.find(L'#') != std::wstring_view::npos)
        return FindTag(line, kLogTags);
    return kLineUnknown;
}

int MinimumReceiverFields(ReceiverLineKind kind) {
    const KindDecoder *d = FindDecoder(kind);
    return d ? d->nMinFields : 0;
}

bool DecodeReceiverLine(CReceiverParser &parser, ReceiverLineKind kind, const CString &line,
                        CGnssSolution &solution) {
    const KindDecoder *d = FindDecoder(kind);
    if (!d || CountReceiverFields(line.str()) < d->nMinFields)
        return false;
    (parser.*d->decode)(line, solution);
    return true;
}
