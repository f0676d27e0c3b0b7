// The kinds of receiver line and the table that picks each kind's decoder.
//
// A line is of the kind of the last record opened in it: the last '$' or '!' directly followed by a sentence
// tag or '#' directly followed by a log tag (noise, or a record cut short, before it does not name the line).
// A line without one (a proprietary sentence whose tag follows its own header) that holds '$' anywhere is
// tried against the sentence tags, any other line that holds '#' against the log tags; a tag then matches
// anywhere in the line and the first match in table order wins. Each kind names
// the fewest ','-separated fields a line must have for its decoder to run: shorter lines are dropped before
// any field is read. The programs hand over one record of a line at a time (ReceiverLinePieces in
// ReceiverRecordGrammar.h), so that records glued together are each classified and decoded.
#pragma once

#include "platform/CString.h"

#include <optional>
#include <string_view>
#include <vector>

class CGnssSolution;
class CReceiverParser;

enum ReceiverLineKind : int {
    kLineUnknown = 0,
    kLineGGA = 1,
    kLineGSV = 2,
    kLineZDA = 3,
    kLineBESTPOSA = 4,
    kLineREFSTATIONA = 5,
    kLineVERSIONA = 6,
    kLineNAVPOS = 7,
    kLineGSA = 8,
    kLineIdentity = 9,
    kLineCBN = 10,
    kLineCPD = 11,
    kLinePBN = 12,
    kLinePOS = 13,
    kLineGLGSV = 14,
    kLineGNGSA = 15,
    kLineCOMCONFIGA = 16,
    kLineGST = 17,
    kLineJRTK = 18,
    kLinePTNL = 19,
};

// A tag of the classifier's tables: the kind it names, whether its records carry a check (a sentence's
// checksum, a log's CRC) that a line must pass before anything of it is taken, and whether it is a log's
// tag ('#') or a sentence's ('$'). In the order the tables try them, sentences first.
struct ReceiverLineTag {
    std::wstring_view tag;
    ReceiverLineKind kind;
    bool checked;
    bool log;
};
std::vector<ReceiverLineTag> ReceiverLineTags();

// The kind of a line; receiverType is nGPSOEMType (type 5 sends GLONASS satellites in GSV order, so its
// GLGSV lines are of the GSV kind).
ReceiverLineKind ClassifyReceiverLine(std::wstring_view line, int receiverType);
// The same over the line's bytes as received (its text each byte the character of the same code).
ReceiverLineKind ClassifyReceiverLine(std::string_view line, int receiverType);

// The record of a line of the kind that checks (CReceiverParser::CheckedRecord with each tag of the kind):
// for a kind whose lines carry a checksum or a CRC (GGA, GSA, GNGSA, GSV, GLGSV, ZDA, BESTPOSA,
// REFSTATIONA, COMCONFIGA) the text from the opener before its tag, noise before it left out; nullopt when
// nothing of the line checks. A line of any other kind is its own record.
std::optional<std::wstring_view> CheckedReceiverRecord(ReceiverLineKind kind, std::wstring_view line);
std::optional<std::string_view> CheckedReceiverRecord(ReceiverLineKind kind, std::string_view line);

// Hands the record of a line of the given kind (CheckedReceiverRecord) to its decoder. Returns false when
// the kind has no decoder (VERSIONA, COMCONFIGA, unknown lines), no record of the line checks, the record
// has fewer fields than the kind needs, or the decoder of a position (GGA, BESTPOSA, NAVPOS, PBN, POS)
// dropped it: then nothing of the line reached the solution.
bool DecodeReceiverLine(CReceiverParser &parser, ReceiverLineKind kind, const CString &line,
                        CGnssSolution &solution);
// The same over the line's bytes as received; the same lines decoded into the same solution.
bool DecodeReceiverLine(CReceiverParser &parser, ReceiverLineKind kind, std::string_view line,
                        CGnssSolution &solution);

// The fewest fields a line of the kind must have to be decoded; 0 for a kind without a decoder.
int MinimumReceiverFields(ReceiverLineKind kind);
