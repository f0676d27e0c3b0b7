// The job a start file ("esystem.sys", "kvsys.sys") names, judged before anything is made or written for
// it: a path damaged by one byte must never make a job inside another job's folder, beside the program's
// own folders, or out of a folder tree that is not there.
//
//   switch (JudgeStartJobPath(record.szIniFile, L".ini", program + L"Project\\")) { ... }
#pragma once

#include "platform/CString.h"

enum class StartJobPath {
    Unusable, // names no job: the default job opens instead, and the surveyor is told
    Existing, // something stands at the job file's place: the job opens as named (damaged, if no file)
    New,      // a job as the programs make one, not there yet: it is made anew
};

// What the start does with a job file path. The path names a job when it can be a file of the device root,
// ends in extension (".ini", ".kvs"; any case) after a name, and either something stands there, or it is
// the file of a new job as both programs make one: "<folder>\<name>\<name><extension>", whose folder is
// missing or a folder holding no job file, in a folder that is there (or is jobsFolder, the program's
// folder of jobs that every start makes) and holds no job file either.
StartJobPath JudgeStartJobPath(const CString &path, const wchar_t *extension, const CString &jobsFolder);
