// The checks of a typed angle, put right after the DDX_Text of its field, refusing as the class library's
// data exchange refuses: beyond its range with the range message ("请输入一个介于 -90 和 90 之间的数。"), a
// packed angle whose minutes or seconds go beyond 60 with the input format the dialogs state beside such a
// field. An angle that no direction, latitude or meridian can be is not written into a job's files.
#pragma once

#include "platform/ui/CDataExchange.h"

// A whole turn either way, degrees: the range of a rotation.
inline constexpr double kMaxTurnDegrees = 360.0;
// A whole turn either way in arc seconds: the range of a seven-parameter rotation.
inline constexpr double kMaxTurnArcSeconds = 1296000.0;
// What a malformed packed angle is refused with: the format the dialogs show beside their angle fields.
inline constexpr const wchar_t *kPackedAngleFormatText = L"输入格式:dd.mmssssss";

// What degrees and minutes whose minutes reach 60 are refused with: the form the map sheet's 度分 fields
// take.
inline constexpr const wchar_t *kDegreesMinutesFormatText = L"输入格式:dd.mm";

// A packed angle d.mmss within maxDegrees either way (90 for a latitude, 180 for a longitude or a central
// meridian, kMaxTurnDegrees for a rotation) that the conversion reads as the angle it names
// (geodesy::IsPackedAngle).
void DDV_PackedDegrees(CDataExchange *dx, double packed, double maxDegrees);
// A seven-parameter rotation in arc seconds within a whole turn.
void DDV_RotationArcSeconds(CDataExchange *dx, double arcSeconds);
// Degrees and minutes dd.mm whose minutes lie below 60.
void DDV_DegreesMinutes(CDataExchange *dx, double degreesMinutes);
