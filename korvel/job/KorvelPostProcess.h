// Post-processing of a job's record file ("*.blh": the recorder's latitude, longitude and height of every
// point) into a plane point file ("*.xyh", the point file's line layout), with the job's coordinate system
// or with parameters derived from a control-point file ("*.cot"). Offset records become their offset point,
// a smoothing group becomes the mean of its epochs.
#pragma once

#include "geodesy/CCoordTransform.h"
#include "korvel/job/KorvelCoordSysParam.h"
#include "korvel/job/PointFile.h"
#include "korvel/job/ResultOutput.h"
#include "platform/CString.h"

#include <string>
#include <vector>

namespace korvel {

// The record's whole coordinate system into a transform: ellipsoid, projection, four and seven parameters,
// height surface (its switch is the caller's).
void LoadTransform(CCoordTransform &t, const CCoordSysParam &p);

// Parameters from the lines of a control-point file into param (a copy of the job's record): the measured
// positions are projected with current's ellipsoid and projection (millimetres); one plane point gives the
// calibration shift, two or more the four parameters; one to three height points a height shift (their mean;
// three only while they do not reach the fitted surface's count planeNihe + 3), more a fitted surface.
// A line whose known or measured figures are not wholly numbers within what they can mean takes no part;
// the 1-based numbers of such lines are given back.
std::vector<int> DeriveControlParams(const std::vector<CString> &lines, const CCoordSysParam &current,
                                     int planeNihe, int curveNihe, CCoordSysParam &param);

struct PostProcessOutput {
    std::string bytes;            // the point file, code page 936, CR LF lines
    int written = 0;              // lines written
    std::vector<int> unreadLines; // 1-based numbers of the lines whose position could not be read
    int changedTexts = 0;         // names and codes whose '"' were turned (ImportedTexts)
};

// The record file's lines converted with param, the extra shift added on top of the record's own. An
// offset record is converted at its point's position as every output takes it (PlaceAtStoredPoint with
// toPoint): the position the store kept, or for a line written before stores kept it, the one toPoint
// gives; only without toPoint is such a line's offset taken in param's grid.
PostProcessOutput ConvertRecordLines(const std::vector<CString> &lines, const CCoordSysParam &param,
                                     double extraX, double extraY, double extraH,
                                     const AntennaToOffsetPoint &toPoint = {});

} // namespace korvel
