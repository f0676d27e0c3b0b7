// The job's point file (".xyh") read back: one line per recorded point, 33 comma-separated fields in the
// order the recorder writes them (name, x, y, h, code, antenna height, the seven quality texts, smoothing
// count, class, design format, point type, mileage, pole type, crossing code, angle, feature code, width,
// the two point names of a feature, measured height, stake texts, offset distance, height difference,
// texts 2, 3 and 1).
#pragma once

#include "korvel/shell/CSurveyRecord.h"
#include "platform/CString.h"

#include <string>
#include <vector>

namespace korvel {

// The first count comma-separated fields of line (missing fields empty), untrimmed.
std::vector<CString> SplitFields(const CString &line, int count);

// One point-file line as a record: each field trimmed; numbers and whole numbers read as far as they are
// numbers (none gives 0); fields 7 to 13 kept as texts in szReadBack; fields after the 33rd ignored.
CSurveyRecord ParsePointFileLine(const CString &line);

// The line the recorder writes for the record (without its line end): fields 7 to 13 from szReadBack.
CString FormatPointFileLine(const CSurveyRecord &record);

// The lines of a job file's bytes as the program cuts them: at each line feed, less the character before
// it; reading stops at the first empty line, and bytes after the last line feed are no line. A line's
// bytes run from its start to its line feed; readEnd is the offset of the first byte not read (the empty
// line, or the unterminated tail): a rewrite keeps the bytes from there on.
struct JobFileLines {
    std::vector<CString> lines;
    std::vector<std::size_t> starts; // the offset of each line's first byte
    std::size_t readEnd = 0;
};
JobFileLines SplitJobFile(const std::string &bytes);

} // namespace korvel
