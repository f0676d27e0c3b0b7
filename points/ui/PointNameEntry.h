// A point name typed in a storage dialog is kept in the job's settings as the last name stored, and a
// '[' there would begin a new section when the settings are read again. Such a name is refused where it
// is typed: the surveyor is told and the name field gets the focus back.
#pragma once

#include "platform/CString.h"

class CDataExchange;

// In DoDataExchange, right after the name's DDX_Text.
void DDV_PointName(CDataExchange *dx, const CString &name);

// A control point's name and coordinates, typed as texts, are refused where they are typed when the name
// is empty ("点名不可为空") or a coordinate is not a number (the class library's "请输入一个数字。"), so
// that no empty field is read as 0 later. DDV_RequiredPointName right after the name's DDX_Text;
// DDV_CoordinateText with the coordinate's control.
void DDV_RequiredPointName(CDataExchange *dx, const CString &name);
void DDV_CoordinateText(CDataExchange *dx, int id);
