// The text reports of the tabbed calculators and the rows their results are stored as.
#pragma once

#include "calc/CalcFlavour.h"
#include "points/CCoordPoint.h"

// Inverse: the azimuth as degree-minute-second text (after a computation) or as packed parts (when the
// result tab is chosen by hand).
CString InverseReport(const CalcFlavour &f, const InverseResult &r, bool tabChange);
// One computed point; the forward report has no blank before the name's colon, the others have one.
CString PointReport(const PointReportTexts &texts, bool blankBeforeColon, const CString &name, double x,
                    double y);
// The intersection, with the height line when the flavour computes a height.
CString IntersectReport(const CalcFlavour &f, const CString &name, double x, double y, double h);
CString DeflectionReport(const CalcFlavour &f, double startDist, double endDist, double offset,
                         const CString &decimalText, const CString &dmsText);

// A name or code as a field of a comma-separated row: commas and line breaks, which would shift or split
// the row, become blanks.
CString RowField(const CString &text);
// The rows of a stored point, with CR LF: "0,name,x,y,h,code" for the job's library and "name,x,y,h,code"
// for the result file, coordinates with four decimals.
CString LibraryRow(const CCoordPoint &p);
CString ResultRow(const CCoordPoint &p);
// The midpoint's rows: three decimals, height 0.0 and code 00000000.
CString MidpointLibraryRow(const CString &name, double x, double y);
CString MidpointResultRow(const CString &name, double x, double y);

// The job's coordinate library: the job folder and the ".ini" file's name with "lib" for its last three
// characters.
CString JobLibraryPath(const CString &jobFolder, const CString &iniFileName);
// Appends the library row to the library and then the result row to the result file, both in code page
// 936; false when a file cannot be written (nothing more is written).
bool AppendResultRows(const CString &libraryPath, const CString &libraryRow, const CString &resultPath,
                      const CString &resultRow);
