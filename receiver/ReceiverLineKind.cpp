#include "receiver/ReceiverLineKind.h"

#include "receiver/CReceiverParser.h"
#include "receiver/ReceiverFields.h"

namespace {

using Check = CReceiverParser::RecordCheck;
using Decoder = bool (*)(CReceiverParser &, const CString &, CGnssSolution &);

// A decoder that says whether it took the line, and one that takes every line handed to it (its record
// has been checked before, or its kind carries no check).
template <bool (CReceiverParser::*F)(const CString &, CGnssSolution &)>
bool Taken(CReceiverParser &parser, const CString &line, CGnssSolution &solution) {
    return (parser.*F)(line, solution);
}
template <void (CReceiverParser::*F)(const CString &, CGnssSolution &)>
bool Always(CReceiverParser &parser, const CString &line, CGnssSolution &solution) {
    (parser.*F)(line, solution);
    return true;
}

struct LineTag {
    std::wstring_view tag;
    ReceiverLineKind kind;
    bool checked; // the record carries a checksum (a sentence) or a CRC (a log)
};

// Sentence tags, tried on lines that hold '$'.
constexpr LineTag kSentenceTags[] = {
    {L"GPGGA", kLineGGA, true},   {L"GPGSV", kLineGSV, true},       {L"GPZDA", kLineZDA, true},
    {L"GPGSA", kLineGSA, true},   {L"GPXXX", kLineIdentity, false}, {L"CBN", kLineCBN, false},
    {L"CPD", kLineCPD, false},    {L"PBN", kLinePBN, false},        {L"POS", kLinePOS, false},
    {L"GLGSV", kLineGLGSV, true}, {L"GNGSA", kLineGNGSA, true},     {L"GPGST", kLineGST, false},
    {L"JRTK", kLineJRTK, false},  {L"PTNL", kLinePTNL, false},      {L"GNGST", kLineGST, false},
};

// Log tags, tried on lines without '$' that hold '#'.
constexpr LineTag kLogTags[] = {
    {L"BESTPOSA", kLineBESTPOSA, true},      {L"REFSTATIONA", kLineREFSTATIONA, true},
    {L"VERSIONA", kLineVERSIONA, false},     {L"NAVPOS", kLineNAVPOS, false},
    {L"COMCONFIGA", kLineCOMCONFIGA, false},
};

struct KindDecoder {
    ReceiverLineKind kind;
    Decoder decode;
    int nMinFields;            // up to the last field the decoder reads
    bool checksItself = false; // the decoder reads the line's checked record itself (one check a line)
};

// The identification line keeps its documented defaults for missing fields, so it needs only its tag.
constexpr KindDecoder kDecoders[] = {
    {kLineGGA, &Taken<&CReceiverParser::TakeGGA>, 14, true},             // ..., 13 differential age
    {kLineGSV, &Always<&CReceiverParser::ParseGSV>, 4},                  // 3 in view; groups may be missing
    {kLineZDA, &Always<&CReceiverParser::ParseZDA>, 5},                  // 4 year
    {kLineBESTPOSA, &Taken<&CReceiverParser::TakeBESTPOSA>, 21, true},   // 20 differential age
    {kLineREFSTATIONA, &Always<&CReceiverParser::ParseREFSTATIONA>, 16}, // 15 station identifier
    {kLineNAVPOS, &Taken<&CReceiverParser::TakeNAVPOS>, 11},             // 10 height
    {kLineGSA, &Always<&CReceiverParser::ParseGSA>, 16},                 // 15 PDOP
    {kLineIdentity, &Always<&CReceiverParser::ParseReceiverInfo>, 1},
    {kLineCBN, &Always<&CReceiverParser::ParseCBN>, 14}, // 13 height sigma
    {kLineCPD, &Always<&CReceiverParser::ParseCPD>, 3},  // 2 sub-type; the sub-types differ in length
    {kLinePBN, &Taken<&CReceiverParser::TakePBN>, 15},   // 14 PDOP
    {kLinePOS, &Taken<&CReceiverParser::TakePOS>, 15},   // 14 PDOP
    {kLineGLGSV, &Always<&CReceiverParser::ParseGLGSV>, 4},
    {kLineGNGSA, &Always<&CReceiverParser::ParseGNGSA>, 16},
    {kLineGST, &Always<&CReceiverParser::ParseGST>, 9},   // 8 altitude sigma
    {kLineJRTK, &Always<&CReceiverParser::ParseJRTK>, 2}, // 1 sub-type
    {kLinePTNL, &Always<&CReceiverParser::ParsePTNL>, 9}, // 8 height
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
    const auto asReceived = [receiverType](ReceiverLineKind kind) {
        return kind == kLineGLGSV && receiverType == 5 ? kLineGSV : kind;
    };
    // The last record opened in the line: a cut record or noise before it does not name the line. Each
    // opener is found by a vector search; an ordinary line holds one.
    std::size_t lastAt = std::wstring_view::npos;
    ReceiverLineKind last = kLineUnknown;
    const auto opened = [&](wchar_t opener, const auto &tags) {
        for (std::size_t at = line.find(opener); at != std::wstring_view::npos;
             at = line.find(opener, at + 1)) {
            const std::wstring_view rest = line.substr(at + 1);
            for (const LineTag &t : tags)
                if (rest.starts_with(t.tag) && (lastAt == std::wstring_view::npos || at > lastAt)) {
                    lastAt = at;
                    last = t.kind;
                    break;
                }
        }
    };
    opened(L'$', kSentenceTags);
    opened(L'#', kLogTags);
    if (lastAt != std::wstring_view::npos)
        return asReceived(last);
    if (line.find(L'$') != std::wstring_view::npos)
        return asReceived(FindTag(line, kSentenceTags));
    if (line.find(L'#') != std::wstring_view::npos)
        return FindTag(line, kLogTags);
    return kLineUnknown;
}

std::optional<std::wstring_view> CheckedReceiverRecord(ReceiverLineKind kind, std::wstring_view line) {
    // The tags of the kind (a GSV line may be a GLGSV line of receiver type 5); the first whose record
    // checks gives it.
    const auto sameKind = [kind](ReceiverLineKind tagKind) {
        return tagKind == kind || (kind == kLineGSV && tagKind == kLineGLGSV);
    };
    bool checked = false;
    const auto tryTags = [&](const auto &tags, Check check) -> std::optional<std::wstring_view> {
        for (const LineTag &t : tags) {
            if (!t.checked || !sameKind(t.kind) || line.find(t.tag) == std::wstring_view::npos)
                continue;
            checked = true;
            if (auto record = CReceiverParser::CheckedRecord(line, t.tag, check))
                return record;
        }
        return std::nullopt;
    };
    if (auto record = tryTags(kSentenceTags, Check::Sentence))
        return record;
    if (auto record = tryTags(kLogTags, Check::Log))
        return record;
    return checked ? std::nullopt : std::optional<std::wstring_view>(line);
}

int MinimumReceiverFields(ReceiverLineKind kind) {
    const KindDecoder *d = FindDecoder(kind);
    return d ? d->nMinFields : 0;
}

bool DecodeReceiverLine(CReceiverParser &parser, ReceiverLineKind kind, const CString &line,
                        CGnssSolution &solution) {
    const KindDecoder *d = FindDecoder(kind);
    if (!d)
        return false;
    if (d->checksItself)
        return CountReceiverFields(line.str()) >= d->nMinFields && d->decode(parser, line, solution);
    const std::optional<std::wstring_view> record = CheckedReceiverRecord(kind, line.str());
    if (!record || CountReceiverFields(*record) < d->nMinFields)
        return false;
    return d->decode(parser, record->size() == std::size_t(line.GetLength()) ? line : CString(*record),
                     solution);
}
