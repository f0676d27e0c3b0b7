// A point name typed in a storage dialog is kept in the job's settings as the last name stored, and a
// '[' there would begin a new section when the settings are read again. Such a name is refused where it
// is typed: the surveyor is told and the name field gets the focus back.
#pragma once

#include "platform/CString.h"

class CDataExchange;

// In DoDataExchange, right after the name's DDX_Text.
void DDV_PointName(CDataExchange *dx, const CString &name);
