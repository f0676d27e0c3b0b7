// Checks that keep a job's files where they belong: a job name that can become a folder, paths that stay
// inside the job folder, and folders that are the job's own rather than links to somewhere else.
#pragma once

#include "common/NewJobName.h"
#include "platform/CString.h"

// What is wrong with a job name, as the message the surveyor sees; empty when the name can be a folder.
// Refused: an empty name, a name with a path separator, ".." or a character a file name cannot hold, and
// a name that ends in a dot or a blank, and a name with a character code page 936 lacks.
CString JobNameProblem(const CString &name);
// True when every folder name of the path (a new job's path, its separators '\\' or '/') is one the
// handheld can hold: none with a character a file name cannot hold.
bool JobFolderNamesHold(const CString &path);
// True when the path names a job's file: a name before ".ini" (any case), every other name of the job
// being made from it.
bool IsJobFilePath(const CString &path);
// What is wrong with the map path a job's ".ini" names, as the message the surveyor sees; empty when the
// job's map can be kept there: a ".map" file inside the job folder. Every save writes the map there, and a
// file there that is no map is set aside as an unreadable one: another file of the job (its ".par", its
// survey data file) or of the program must never be taken for it.
CString JobMapPathProblem(const CString &mapPath, const CString &jobFolder);
// True when path lies inside folder (both handheld paths) after every "..", case and link is resolved.
bool IsInsideFolder(const CString &path, const CString &folder);
// True when the two handheld paths are one folder after every "..", case and link is resolved.
bool IsSameFolder(const CString &a, const CString &b);
// True when the handheld path is a symbolic link on the host.
bool IsLink(const CString &path);
// The file name after the last path separator.
CString FileNamePart(const CString &path);
