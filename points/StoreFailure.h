// Why a point was not stored, for the surveyor: every store that writes a point's files (either program,
// by hand or automatically, a base's coordinates) says it with this one text.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

// The message for a store whose files could not be written: the cause from the device error the failed
// write left (GetLastError after platform::AppendToFiles) and the file it could not write (a handheld
// path; empty when none is known). A full card, a file or folder that may not be written, and a folder
// that is gone are said as such; any other error by its code.
CString PointNotStoredText(DWORD error, const CString &file);
