// Reading and rewriting the job's survey data file (".dat") for the survey point library.
//
// The file holds one point per line, code page 936, lines ending in CR LF. Reading takes every non-empty
// line (split at CR and LF) into a SurveyPointRow; a line with fewer than 14 fields gets empty ones, and
// bytes that are no valid text become '?'. Rewriting writes each row as its 14 fields followed by a comma,
// then whatever the line held after them, so fields the library does not show are kept. A name or code
// holding the field separator ',' or a line break would shift the fields of its record: those characters
// are written as a full-width comma and a blank.
#pragma once

#include "platform/CString.h"
#include "points/SurveyPointRow.h"

#include <string>
#include <string_view>
#include <vector>

// The rows of a file's bytes, in file order.
std::vector<SurveyPointRow> ParseSurveyPointRows(std::string_view bytes);

// The file's bytes for rows in file order; each line is cut between characters at the survey data
// file's line limit (CRawDataFile::kDataLineBytes).
std::string FormatSurveyPointRows(const std::vector<SurveyPointRow> &rows);

// The rows of the file at path, in file order; empty when the file does not exist or cannot be read.
std::vector<SurveyPointRow> LoadSurveyPointFile(const CString &path);

// Replaces the file at path with the rows, whole (temporary file and rename): on failure the old file is
// left as it was and false is returned.
bool SaveSurveyPointFile(const CString &path, const std::vector<SurveyPointRow> &rows);

// A library correction of a point (before and after: its rows in the survey data file) carried into the
// raw data file beside it, which the data refresh computes the survey data file from again: the name,
// the code and the vertical antenna height (raw fields 0, 4 and 5) of the point's raw lines, those with its
// old name and its time (raw field 11) or, when sameNameIsThePoint (no other point of the survey data
// file has that name), every line with its old name (an averaged point's epochs have times of their own).
// Header lines ("Rem ") and every other byte stay as they were.
std::string CorrectRawPointLines(std::string_view bytes, const SurveyPointRow &before,
                                 const SurveyPointRow &after, bool sameNameIsThePoint);

// The same on the raw data file of the survey data file at dataPath (CRawDataFile::RawPath), replaced
// whole; true when it was rewritten, holds no line of the point or is not there.
bool CorrectRawPoint(const CString &dataPath, const SurveyPointRow &before, const SurveyPointRow &after,
                     bool sameNameIsThePoint);
