// File names that the document derives from a map path, and the process journal's mark.
//
//   journal of a saved map   the map path with ".map" replaced by ".mop"
//   backup                   the map path with ".map" replaced by ".bak"
//   map of a journal         the journal path with ".mop" replaced by ".map"
//   temporary journal        program folder + "~Mg_ProFile.tmp"
//   kept map                 program folder + "~Mg_ProFile.map": the edits of a run ended by a signal or
//                            by the loss of its display, offered back at the next start
// The extension is matched without regard to letter case; a path without it gets the new one appended.
#pragma once

#include "platform/CString.h"

#include <cstdint>

// The only content of a process journal: this int32, little-endian.
constexpr std::int32_t JOURNAL_MARK = 7771;

inline constexpr const wchar_t *kTemporaryJournalName = L"~Mg_ProFile.tmp";
inline constexpr const wchar_t *kKeptMapName = L"~Mg_ProFile.map";
inline constexpr const wchar_t *kUndoLogName = L"Mg_Undo.tmp";
inline constexpr const wchar_t *kAutoSaveMapName = L"MapTemp.map";

// path with the extension from replaced by to (from matched ignoring case), or to appended.
CString ReplaceExtension(const CString &path, const CString &from, const CString &to);

CString JournalOfMap(const CString &mapPath);
CString BackupOfMap(const CString &mapPath);
CString MapOfJournal(const CString &journalPath);
