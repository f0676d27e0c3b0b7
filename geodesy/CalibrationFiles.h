// The two small record files of the calibration in the job's result folder, besides the known-point
// file (CKnownPointFile.h). Both are code page 936 text with CR LF line ends.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

constexpr const wchar_t *kBaseKnownFileName = L"BaseKnown.dat";      // result folder
constexpr const wchar_t *kAdjustRecordFileName = L"adjustcoord.RTK"; // result folder

// "BaseKnown.dat" as the known-base wizard writes it, replaced whole: "x,y,h," with the base's known grid
// x (north), y (east) and the height of its antenna phase centre (known height + vertical antenna height),
// metres, "%.3f". FALSE when the file cannot be written.
BOOL WriteBaseKnownFile(const CString &path, double x, double y, double phaseCentreHeight);

// "BaseKnown.dat" as the base-position decoders write it, replaced whole: "BaseKnown,x,y,h,00000000".
BOOL WriteBaseKnownDecoded(const CString &path, double x, double y, double h);

// Appends one calibration record to "adjustcoord.RTK" (created when missing):
// "adjust,<lat>,<lon>,<h>,00000000" with the WGS84 latitude and longitude given in decimal degrees (south
// and west negative) and written as packed degrees d.mmss ("%.10f", keeping the sign), and the ellipsoidal
// height in metres ("%.3f"). FALSE when
// the file cannot be written.
BOOL AppendAdjustRecord(const CString &path, double latitudeDeg, double longitudeDeg, double height);
