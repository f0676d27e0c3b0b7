// The layouts of Korvel's three settings files (CJobStoreSettings.cpp), each as the job store reads it:
// "kvsys.sys" without the three series names that follow its texts (szLastJName, szLastZName, szLastFName,
// texts of the same section), and the project and parameter files after their "[Soft Version]" section.
#pragma once

#include "common/ProfileLayout.h"
#include "korvel/job/CSystemFiles.h"
#include "korvel/job/KorvelCoordSysParam.h"
#include "korvel/job/KorvelSystemParam.h"

const ProfileLayout<CSystemFiles> &KorvelSystemFileLayout();
const ProfileLayout<korvel::CSystemParam> &KorvelProjectFileLayout();
const ProfileLayout<korvel::CCoordSysParam> &KorvelParamFileLayout();
