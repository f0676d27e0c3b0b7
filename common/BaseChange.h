// BaseChange: what a base station reported now is to the base before it, decided from the distance between
// the two and their station identifiers together. Both programs take it for every base record they read
// (the reference-station log, the PTNL line, the JRTK reply), and an averaged point for its epochs.
//
// The distance decides whether the base changed: within a centimetre on every axis (IsSameBasePosition) it
// stands where it stood, whatever identifier it reports now. The identifiers decide what the surveyor is
// told of a base that changed: another station when both name a station and the names differ; otherwise
// the station (as far as anyone can tell) was set up elsewhere: its coordinates changed, not its name.
#pragma once

#include "common/CCoordSysParam.h"
#include "platform/CString.h"

enum class BaseChange {
    Same,     // within a centimetre on every axis of the base before
    First,    // the job had no base before: the first one is taken over without a word
    Moved,    // the same station, or one whose name is not known on both sides, stands elsewhere
    Replaced, // another station: both identifiers name a station, and they differ
};

// The identifier of a new job, which names no station.
inline constexpr const wchar_t *kNoBaseStationId = L"0000";

// Whether an identifier names a station: not empty (the PTNL line and the JRTK reply carry none) and not
// a new job's "0000".
inline bool IsKnownBaseId(const CString &id) {
    return !id.IsEmpty() && id != kNoBaseStationId;
}

// Whether the job had a base before to compare a reported one with: a new job's identifier "0000" says it
// had none (its first base is no change, whatever stands in its base fields); any other, an empty one
// left by a line that names no station too, says it had.
inline bool JobHadBase(const CString &id) {
    return id != kNoBaseStationId;
}

// The base now against the base before: dX, dY, dZ the earth-centred differences now less before, metres;
// hadBefore whether there was a base before at all.
inline BaseChange JudgeBaseChange(bool hadBefore, const CString &idBefore, const CString &idNow, double dX,
                                  double dY, double dZ) {
    if (IsSameBasePosition(dX, dY, dZ))
        return BaseChange::Same;
    if (!hadBefore)
        return BaseChange::First;
    if (IsKnownBaseId(idBefore) && IsKnownBaseId(idNow) && idBefore != idNow)
        return BaseChange::Replaced;
    return BaseChange::Moved;
}
