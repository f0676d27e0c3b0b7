// Korvel's coordinate-system record as the shared parameter dialogs see it. The parameter entry dialogs,
// the parameter solution and the point libraries work on the shared record (common/CCoordSysParam.h);
// Korvel's record names its ellipsoid by text, keeps the origin latitude in its own field and calls the
// calibration shift "Adjust". These functions carry the fields across in both directions.
#pragma once

#include "common/CCoordSysParam.h"
#include "korvel/job/KorvelCoordSysParam.h"

namespace korvel {

// The shared record with every field Korvel's record has. The ellipsoid choice follows the name
// ("北京-54", "国家-80", "WGS-84", "WGS-72"; any other name is the custom choice with the record's axis
// and flattening).
::CCoordSysParam SharedCoordSysParam(const CCoordSysParam &record);

// What a control-point solution sets: the four parameters, the height surface, the calibration shift and
// the control-point file.
void TakeSolutionFields(CCoordSysParam &record, const ::CCoordSysParam &solved);

// The origin latitude the record's projection counts from, decimal degrees: its 基准纬度 for the kinds that
// have one, 0 for the others, whose pages keep the value typed for another kind but grey it out.
double OriginLatitudeInForce(const CCoordSysParam &record);

} // namespace korvel
