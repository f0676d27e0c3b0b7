// The job's survey files (data file, raw file and local-datum file beside it), which the stores append to
// and the data refresh rewrites: no export or conversion may write over them. A result written over the
// raw file above all (the receiver's own observations) could not be had back.
#pragma once

#include "platform/CString.h"

#include <vector>

namespace exchange {

// The three files of the job whose data file this is.
std::vector<CString> JobSurveyFiles(const CString &dataFile);

// Whether path names one of the kept files (names that differ in case only name one file on the
// handheld); then the surveyor is told so ("不能覆盖本工程的测量数据文件,请另选目标文件!").
bool RefusedAsTarget(const CString &path, const std::vector<CString> &kept);

} // namespace exchange
