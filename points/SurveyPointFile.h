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
// The same one at a time: the file's non-empty lines (views into bytes, without their line ends) and the
// row of one line. A file saved as UTF-8 with its mark (as a desktop editor saves "UTF-8"; the caller takes
// the mark off with platform::TakeUtf8Mark) is marked: its lines are read as UTF-8, except one that is no
// UTF-8 (a point the program appended since, in code page 936).
std::vector<std::string_view> SurveyPointLines(std::string_view bytes);
SurveyPointRow ParseSurveyPointLine(std::string_view line, bool markedFile = false);

// The file's bytes for rows in file order; each line is cut between characters at the survey data
// file's line limit (CRawDataFile::kDataLineBytes).
std::string FormatSurveyPointRows(const std::vector<SurveyPointRow> &rows);
// Whether the row's line fits that limit whole.
bool SurveyPointRowFits(const SurveyPointRow &row);

// The rows of the file at path, in file order; empty when the file does not exist or cannot be read.
std::vector<SurveyPointRow> LoadSurveyPointFile(const CString &path);

// Replaces the file at path with the rows, whole (temporary file and rename): on failure the old file is
// left as it was and false is returned.
bool SaveSurveyPointFile(const CString &path, const std::vector<SurveyPointRow> &rows);
