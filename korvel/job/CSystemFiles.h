// CSystemFiles: the "[System]" record of Korvel's "kvsys.sys": the current project file, the current point
// file and the last point names. Copied memberwise.
#pragma once

#include "platform/CString.h"

// The last names of the three point-name series.
struct CLastPointNames {
    CString szLastJName;
    CString szLastZName;
    CString szLastFName;
};

struct CSystemFiles {
    CString szIniFile;      // full path of the current project file (".kvs")
    CString szDataFile;     // point file name in the job's data folder ("*.xyh")
    CString szLastSaveName; // last stored point name
    CLastPointNames names;
};
