// The layouts of the four settings files of Quarno (CProfileFileLayouts.cpp): each key's section, format,
// record field and the range of values it holds. The entries that set a stored value take its range from
// here (RangeOf), so that what a dialog takes is what the file's reader takes back.
#pragma once

#include "common/CCoordSysParam.h"
#include "common/CGraphSettings.h"
#include "common/CSystemParam.h"
#include "common/CSystemRecord.h"
#include "common/ProfileLayout.h"

const ProfileLayout<CSystemRecord> &SystemFileLayout();    // "esystem.sys"
const ProfileLayout<CSystemParam> &SystemParFileLayout();  // the job's ".ini"
const ProfileLayout<CCoordSysParam> &CoordParFileLayout(); // the job's ".par"
const ProfileLayout<CGraphSettings> &GraphParFileLayout(); // the job's ".sys"

// The range of a field of the job's ".par" or ".ini".
template <class T> ValueRange CoordParRange(T CCoordSysParam::*field) {
    return RangeOf(CoordParFileLayout(), field);
}
template <class T> ValueRange SystemParRange(T CSystemParam::*field) {
    return RangeOf(SystemParFileLayout(), field);
}
