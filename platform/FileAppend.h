// Appending one record to several files as one step. A stored point is a line in each of its job's files
// (record, point and library file; data, raw and local-datum file): every file takes its line, or none
// changes, whether a write fails part-way (a full card) or the program dies between two files.
//
//   if (!platform::AppendToFiles({{recordPath, recordLine}, {pointPath, pointLine}}))
//       ... nothing was stored: say so
//
// While the appends run, a journal "<first file>.~journal" beside the first file holds each file's length
// before. A failed write cuts every file back to that length (and removes the files the call created), then
// the journal goes. A program killed part-way leaves the journal: the next start (FinishInterruptedAppends
// over the program's folders) or the next append to the same files first cuts the files back, so that the
// record cut short is in none of them. A record found whole in every file is kept. A last line ended by a
// line feed alone is given its carriage return first (EndLastLineLikeRecord) and keeps it either way.
#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct FileAppend {
    CString path;      // handheld path; the folder must exist, the file is created when missing
    std::string bytes; // appended at the end
};

// All or nothing; false (every file as it was) when a file cannot be opened or written. GetLastError() then
// says why and *failed, when given, names that file (the first file for the journal beside it).
bool AppendToFiles(const std::vector<FileAppend> &appends, CString *failed = nullptr);

// Ends the appends that a killed program left part-way, in the handheld folder and the folders below it:
// each file is cut back to its length before the record, unless the record reached every file whole. Call
// it only while no append of this program can run (at start, after the single-instance claim); returns how
// many records were taken back.
int FinishInterruptedAppends(const CString &handheldFolder);

// For the tests of a full card: the bytes the device still takes. Writes through CFile past them fail
// part-way as on a full card: the bytes that fit are written, then the write fails as "disk full".
// Negative: no limit (the program's own state).
void SetWriteRoomForTesting(std::int64_t bytes);

} // namespace platform
