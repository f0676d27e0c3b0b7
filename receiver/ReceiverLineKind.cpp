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
    std::string_view bytes; // the tag's bytes
    ReceiverLineKind kind;
    bool checked; // the record carries a checksum (a sentence) or a CRC (a log)

    std::wstring_view Of(std::wstring_view) const { return tag; }
    std::string_view Of(std::string_view) const { return bytes; }
};

#define LINE_TAG(text, kind, checked)                                                                        \
    { L##text, text, kind, checked }

// Sentence tags, tried on lines that hold '$'.
constexpr LineTag kSentenceTags[] = {
    LINE_TAG("GPGGA", kLineGGA, true),       LINE_TAG("GPGSV", kLineGSV, true),
    LINE_TAG("GPZDA", kLineZDA, true),       LINE_TAG("GPGSA", kLineGSA, true),
    LINE_TAG("GPXXX", kLineIdentity, false), LINE_TAG("CBN", kLineCBN, false),
    LINE_TAG("CPD", kLineCPD, false),        LINE_TAG("PBN", kLinePBN, false),
    LINE_TAG("POS", kLinePOS, false),        LINE_TAG("GLGSV", kLineGLGSV, true),
    LINE_TAG("GNGSA", kLineGNGSA, true),     LINE_TAG("GPGST", kLineGST, false),
    LINE_TAG("JRTK", kLineJRTK, false),      LINE_TAG("PTNL", kLinePTNL, false),
    LINE_TAG("GNGST", kLineGST, false),
};

// Log tags, tried on lines without '$' that hold '#'.
constexpr LineTag kLogTags[] = {
    LINE_TAG("BESTPOSA", kLineBESTPOSA, true),     LINE_TAG("REFSTATIONA", kLineREFSTATIONA, true),
    LINE_TAG("VERSIONA", kLineVERSIONA, false),    LINE_TAG("NAVPOS", kLineNAVPOS, false),
    LINE_TAG("COMCONFIGA", kLineCOMCONFIGA, true),
};

#undef LINE_TAG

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

template <typename View, std::size_t N> ReceiverLineKind FindTag(View line, const LineTag (&tags)[N]) {
    for (const LineTag &t : tags)
        if (line.find(t.Of(line)) != View::npos)
            return t.kind;
    return kLineUnknown;
}

template <typename Ch> ReceiverLineKind ClassifyLine(std::basic_string_view<Ch> line, int receiverType) {
    using View = std::basic_string_view<Ch>;
    const auto asReceived = [receiverType](ReceiverLineKind kind) {
        return kind == kLineGLGSV && receiverType == 5 ? kLineGSV : kind;
    };
    // The last record opened in the line: a cut record or noise before it does not name the line. Each
    // opener is found by a vector search; an ordinary line holds one.
    std::size_t lastAt = View::npos;
    ReceiverLineKind last = kLineUnknown;
    const auto opened = [&](Ch opener, const auto &tags) {
        for (std::size_t at = line.find(opener); at != View::npos; at = line.find(opener, at + 1)) {
            const View rest = line.substr(at + 1);
            for (const LineTag &t : tags)
                if (rest.starts_with(t.Of(line)) && (lastAt == View::npos || at > lastAt)) {
                    lastAt = at;
                    last = t.kind;
                    break;
                }
        }
    };
    opened(Ch('$'), kSentenceTags);
    opened(Ch('!'), kSentenceTags);
    opened(Ch('#'), kLogTags);
    if (lastAt != View::npos)
        return asReceived(last);
    if (line.find(Ch('$')) != View::npos)
        return asReceived(FindTag(line, kSentenceTags));
    if (line.find(Ch('#')) != View::npos)
        return FindTag(line, kLogTags);
    return kLineUnknown;
}

template <typename Ch>
std::optional<std::basic_string_view<Ch>> CheckedRecordOfKind(ReceiverLineKind kind,
                                                              std::basic_string_view<Ch> line) {
    using View = std::basic_string_view<Ch>;
    // The tags of the kind (a GSV line may be a GLGSV line of receiver type 5); the first whose record
    // checks gives it.
    const auto sameKind = [kind](ReceiverLineKind tagKind) {
        return tagKind == kind || (kind == kLineGSV && tagKind == kLineGLGSV);
    };
    bool checked = false;
    const auto tryTags = [&](const auto &tags, Check check) -> std::optional<View> {
        for (const LineTag &t : tags) {
            if (!t.checked || !sameKind(t.kind) || line.find(t.Of(line)) == View::npos)
                continue;
            checked = true;
            if (auto record = CReceiverParser::CheckedRecord(line, t.Of(line), check))
                return record;
        }
        return std::nullopt;
    };
    if (auto record = tryTags(kSentenceTags, Check::Sentence))
        return record;
    if (auto record = tryTags(kLogTags, Check::Log))
        return record;
    return checked ? std::nullopt : std::optional<View>(line);
}

} // namespace

ReceiverLineKind ClassifyReceiverLine(std::wstring_view line, int receiverType) {
    return ClassifyLine(line, receiverType);
}
ReceiverLineKind ClassifyReceiverLine(std::string_view line, int receiverType) {
    return ClassifyLine(line, receiverType);
}

std::optional<std::wstring_view> CheckedReceiverRecord(ReceiverLineKind kind, std::wstring_view line) {
    return CheckedRecordOfKind(kind, line);
}
std::optional<std::string_view> CheckedReceiverRecord(ReceiverLineKind kind, std::string_view line) {
    return CheckedRecordOfKind(kind, line);
}

std::vector<ReceiverLineTag> ReceiverLineTags() {
    std::vector<ReceiverLineTag> tags;
    for (const LineTag &t : kSentenceTags)
        tags.push_back({t.tag, t.kind, t.checked, false});
    for (const LineTag &t : kLogTags)
        tags.push_back({t.tag, t.kind, t.checked, true});
    return tags;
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

bool DecodeReceiverLine(CReceiverParser &parser, ReceiverLineKind kind, std::string_view line,
                        CGnssSolution &solution) {
    // The position lines the receivers send most are read from their bytes; the others from their text.
    const auto fromBytes = [&](bool (CReceiverParser::*take)(std::string_view, CGnssSolution &)) {
        return CountReceiverFields(line) >= MinimumReceiverFields(kind) && (parser.*take)(line, solution);
    };
    if (kind == kLineGGA)
        return fromBytes(&CReceiverParser::TakeGGA);
    if (kind == kLineBESTPOSA)
        return fromBytes(&CReceiverParser::TakeBESTPOSA);
    return DecodeReceiverLine(parser, kind, ReceiverText(line), solution);
}
