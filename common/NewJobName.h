// What a new job's name must be in either program beyond the characters a file name holds: every file of
// the job is named after it, and the programs' settings files keep the job's paths in code page 936.
#pragma once

#include "platform/CString.h"

// The longest name a new job takes: Quarno keeps its map aside as "<job>_old.map", the longest of the
// job's file names, and the storage holds names of at most 255 bytes and paths of at most 260 characters.
constexpr int kMaxJobNameLength = 64;

// The message for a new job's name longer than that ("作业名称不能超过64个字符,请重新输入!"), or empty.
CString JobNameLengthProblem(const CString &name);

// The message for a name with a character code page 936 lacks (an emoji, a rare character of a place
// name), which the settings files would keep as '?' so that the job could not be found again; or empty.
CString JobNameCodePageProblem(const CString &name);

// The message for a new job's path the surveyor must type again ("作业路径错误,请重新输入!").
inline constexpr const wchar_t *kBadJobPathText = L"作业路径错误,请重新输入!";
// The message for a new job's path (a handheld path, ending in '\\' or not) that names no folder there for
// the job's folder to be made in (a path not from the storage's root, a folder missing), or that code page
// 936 cannot keep; or empty.
CString JobFolderPathProblem(const CString &path);
