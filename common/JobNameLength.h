// The longest name a new job takes, in either program: every file of the job is named after it (Quarno
// keeps its map aside as "<job>_old.map", the longest), and the storage holds names of at most 255 bytes
// and paths of at most 260 characters.
#pragma once

#include "platform/CString.h"

constexpr int kMaxJobNameLength = 64;

// The message for a new job's name longer than that ("作业名称不能超过64个字符,请重新输入!"), or empty.
CString JobNameLengthProblem(const CString &name);
