// Names, codes and texts typed into the programs' dialogs end up in the rows of files: the job's settings
// keep the last name stored (where a '[' would begin a new section), and the files written for other
// programs are rows of fields, where a ',' begins a new field, a '"' at a field's start a quoted field that
// runs on, and a blank a new column of the blank-separated layouts. Such a text is refused where it is
// typed: the surveyor is told and the field gets the focus back.
#pragma once

#include "platform/CString.h"
#include "points/PointLibraryFiles.h"

class CDataExchange;
class CWnd;

// In DoDataExchange, right after the field's DDX_Text.
// A point name: no '[', ',', '"' or blank.
void DDV_PointName(CDataExchange *dx, const CString &name);
// A point name stored into a point library: the same rule, and no longer than the library's field keeps
// (a longer one would be cut at the library's next save).
void DDV_LibraryPointName(CDataExchange *dx, const CString &name);
// The same rule in a dialog that checks its fields in its OK handler (where a refusal in every data
// exchange would interrupt its lists and pick buttons): the message, and the field gets the focus back.
// False when the name is refused.
bool AcceptTypedPointName(CWnd &dialog, int id, const CString &name);
// A name or code whose record would not fit its file's line (fits false) is refused in a dialog's OK
// handler: "点名或编码过长…", and the field id gets the focus back. False when refused.
bool AcceptRecordText(CWnd &dialog, int id, bool fits);
// The same in DoDataExchange, after the fields' DDX_Text.
void DDV_RecordFits(CDataExchange *dx, int id, bool fits);
// A point code: no ',' or '"'.
void DDV_PointCode(CDataExchange *dx, const CString &code);
// A map text or a control point's name: no ',' or '"'.
void DDV_RowText(CDataExchange *dx, const CString &text);

// A control point's name and coordinates, typed as texts, are refused where they are typed when the name
// is empty ("点名不可为空") or a coordinate is not a number (the class library's "请输入一个数字。"), so
// that no empty field is read as 0 later. DDV_RequiredPointName right after the name's DDX_Text;
// DDV_CoordinateText with the coordinate's control.
// A coordinate beyond any grid (pointlib::ReadNumber: 1e308 typed for 1e3) is refused with the same
// message: staked out, it would show its distance as "inf", and written, reach the files.
void DDV_RequiredPointName(CDataExchange *dx, const CString &name);
void DDV_CoordinateText(CDataExchange *dx, int id);
// The same rule in a dialog that checks its fields in its OK handler: the message, and the field gets the
// focus back. False when the text is refused.
bool AcceptTypedCoordinate(CWnd &dialog, int id, const CString &text);

// After an import that changed read names, codes or texts (ImportedTexts): tells the surveyor how many.
void ShowImportedTextsChanged(int changed);
