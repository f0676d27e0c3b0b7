// CUndoLog: the document's undo and redo history. The records live in a binary log file
// ("Mg_Undo.tmp" in the program folder, layout in UndoRecord.h); an index in memory says where each
// record starts and ends. The undo position names the last record in effect (the next one to undo), -1
// when there is none; records after it can be redone. A modify record is undone and redone by swapping
// the logged data with the entity's current data, so that one record serves both directions.
//
// Records are written one after the other as they are logged. A swapped record that has grown (a longer
// name or text, more vertices) is written where it fits: in its own room, in the free bytes behind it, in
// a free gap of the file or after the last used byte (UndoLogSpace); the index follows it and no other
// record moves, so each undo and redo costs the one record it swaps.
//
// The file never grows past 2 GiB (the index keeps 32-bit offsets). When a new record finds no room, the
// older history is dropped and the record starts the log afresh, so that undo never takes back more than
// the one step of a record; a swap that finds no room is refused and the step stays as it is. Either
// case, and a failed read or write, is told through TakeTrouble for the document to show.
//
// Add and modify records keep one or more items; undoing an add removes its entities (last item first),
// redoing it appends them again with flags 1. A vertex record keeps one vertex added to a polyline: it
// is logged after the vertex went in, undo takes the vertex out and redo puts it back, and the record is
// read but never written again, so a line drawn point by point logs as much as it draws. A line record
// (op 6) keeps a few changes of one polyline (a vertex put in, taken out or moved, the line's own fields)
// as one step: a vertex moved or taken out of a long line logs that vertex, not the line.
#pragma once

#include "mapmodel/CMapEntityStore.h"
#include "platform/CFile.h"
#include "platform/CString.h"
#include "quarno/shell/UndoLogSpace.h"
#include "quarno/shell/UndoRecord.h"

#include <string>
#include <vector>

class CUndoLog {
public:
    // One record of the log: its op, the file offset just after it, its item count, the file offset of
    // its first byte, and the bytes kept for it from there (its length or more: a record that shrank
    // keeps its room for the swap back).
    struct IndexEntry {
        int op = 0;
        int endOffset = 0;
        int count = 0;
        int startOffset = 0;
        int room = 0;
    };

    // What the last call could not do, for the surveyor to be told.
    enum class Trouble {
        None,
        HistoryDropped, // the log was full: the older steps can no longer be undone
        StepRefused,    // the log was full: the swapped record had no room, the step was not taken
        WriteFailed,    // the file could not be written: the history is dropped
        ReadFailed,     // the file could not be read back: the history is dropped
    };

    CUndoLog() = default;
    CUndoLog(const CUndoLog &) = delete;
    CUndoLog &operator=(const CUndoLog &) = delete;

    // Empties the history: the index is cleared and the log file (handheld path) created anew.
    // False when the file cannot be created; logging then does nothing and undo finds nothing.
    bool Reset(const CString &logPath);
    // Closes the log file and forgets the history.
    void Close();

    // Appends a record of op UNDO_ADD, UNDO_DELETE or UNDO_MODIFY for the entities named, reading their
    // current data from the store; the records after the undo position are dropped. Returns 1; 0 when
    // nothing was logged (bad op, an entity that is not there, the log unusable).
    int LogEdit(const CMapEntityStore &store, int op, const std::vector<EntityRef> &refs);
    // Appends the record of the vertex just put at place `at` of the polyline `ref` (logged after the
    // change, unlike a modify). Returns 1; 0 when nothing was logged (no such polyline or vertex, the log
    // unusable).
    int LogVertexAdded(const CMapEntityStore &store, EntityRef ref, int at);
    // Appends one step of small changes to polylines (op 6), given in the order they were made: each
    // names its polyline and carries its vertex or fields as LineChange says, so the call may come
    // before or after the changes. Returns 1; 0 when nothing was logged (a line that is not there, no
    // change, the log unusable).
    int LogLineChanges(const CMapEntityStore &store, const std::vector<LineChange> &changes);
    // Appends a view record holding the window before a change. Returns 1 (0 when the log is unusable).
    int LogViewChange(double left, double top, double scale);

    // Undoes the record at the undo position. 0 when there is none, else 1.
    int Undo(CMapEntityStore &store);
    // Redoes the record after the undo position. 0 when there is none, else 1.
    int Redo(CMapEntityStore &store);

    bool CanUndo() const { return m_position >= 0; }
    bool CanRedo() const { return m_position + 1 < int(m_index.size()); }
    int GetPosition() const { return m_position; }
    const std::vector<IndexEntry> &GetIndex() const { return m_index; }
    // Bytes of the file in use: no record lies at or after this offset.
    int GetUsedBytes() const { return m_space.End(); }
    // The trouble of the calls since the last take, then None.
    Trouble TakeTrouble();

private:
    CFile m_file;
    std::vector<IndexEntry> m_index;
    int m_position = -1;
    UndoLogSpace m_space;
    Trouble m_trouble = Trouble::None;
    // The record last read and the record a swap writes, kept with their room from one call to the next.
    std::string m_record;
    std::string m_swapped;

    int Append(int op, const std::string &record, int count);
    // Forgets the records after the undo position and frees their bytes.
    void DropRedo();
    // Reads the bytes of a record into m_record.
    const std::string &ReadRecord(const IndexEntry &e);
    void WriteBytes(int at, const std::string &bytes);
    // Applies record entry in the direction asked; false when its bytes do not match the store.
    bool Apply(CMapEntityStore &store, int entry, bool undo);
    bool SwapModify(CMapEntityStore &store, int entry);
    bool SwapView(int entry);
    bool ApplyVertex(CMapEntityStore &store, int entry, bool undo);
    bool ApplyLineChanges(CMapEntityStore &store, int entry, bool undo);
    // Forgets the history and frees the whole file.
    void Forget();
    // After a failed read or write the history can no longer be trusted: it is dropped.
    void Abandon(const CFileException &failure);
};

// For the tests of a full log: the file offset no record may pass. Zero or less: the program's own limit
// of 2 GiB.
void SetUndoLogLimitForTesting(int bytes);
