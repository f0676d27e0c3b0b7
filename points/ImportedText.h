// Names, codes and texts that come into the programs from files (coordinate and survey data files,
// exchange files, libraries read by an import) end up in the rows of the files written for other
// programs, like typed ones. Typed text is refused where it is typed (PointNameEntry) or turned into
// full-width forms (Korvel's storage dialogs); read text cannot be typed again, so it is turned where it
// is read:
//
// - a code, a map text or a control point's name: ',' becomes '，' and '"' '＂' (SurveyFieldText), so it
//   can neither start a new field nor open a quoted one;
// - a point name, and every text of a blank-separated layout, also loses its blanks at both ends and has
//   each blank (or tab) inside turned into '_', so it stays one column.
//
// The reader counts the texts it changed, and the command tells the surveyor (ImportedTextsChangedText).
#pragma once

#include "platform/CString.h"
#include "points/CCoordPoint.h"
#include "points/RowTexts.h"

#include <cstddef>

class ImportedTexts {
public:
    // A code, a map text, a control point's name.
    CString Text(const CString &text);
    // The same in place: a text with nothing to turn is not copied.
    void TurnText(CString &text);
    // A point name, or a text written into a blank-separated column.
    CString Name(const CString &text);
    // A point's name and code as Korvel keeps typed ones: both by Text (blanks kept).
    void KeepBlanks(CCoordPoint &point);
    // A field of a row's texts by Text; a field with nothing to turn is not made into a CString.
    void TurnField(pointlib::RowTexts &row, std::size_t field);

    // How many texts were changed (a name only trimmed is not counted).
    int Changed() const { return m_changed; }

private:
    int m_changed = 0;
};

// The message that tells how many read texts were changed; empty when none was.
CString ImportedTextsChangedText(int changed);
