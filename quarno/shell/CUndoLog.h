// CUndoLog: the document's undo and redo history. The records live in a binary log file
// ("Mg_Undo.tmp" in the program folder, layout in UndoRecord.h); an index in memory says where each
// record ends. The undo position names the last record in effect (the next one to undo), -1 when
// there is none; records after it can be redone. A modify record is undone and redone by swapping the
// logged data with the entity's current data in place, so that one record serves both directions.
//
// Add and modify records keep one or more items; undoing an add removes its entities (last item first),
// redoing it appends them again with flags 1.
#pragma once

#include "mapmodel/CMapEntityStore.h"
#include "platform/CFile.h"
#include "platform/CString.h"
#include "quarno/shell/UndoRecord.h"

#include <string>
#include <vector>

class CUndoLog {
public:
    // One record of the log: its op, the file offset just after it and its item count.
    struct IndexEntry {
        int op = 0;
        int endOffset = 0;
        int count = 0;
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

private:
    CFile m_file;
    std::vector<IndexEntry> m_index;
    int m_position = -1;
    // Piece size and buffer of MoveBytes.
    static constexpr int kMovePiece = 1 << 20;
    std::string m_moveBuffer;

    int StartOf(int entry) const { return entry > 0 ? m_index[std::size_t(entry - 1)].endOffset : 0; }
    int Append(int op, const std::string &record, int count);
    std::string ReadBytes(int from, int to);
    // Moves the log's bytes [from, to) to start at target.
    void MoveBytes(int from, int to, int target);
    void WriteBytes(int at, const std::string &bytes);
    // Applies record entry in the direction asked; false when its bytes do not match the store.
    bool Apply(CMapEntityStore &store, int entry, bool undo);
    bool SwapModify(CMapEntityStore &store, int entry);
    bool SwapView(int entry);
    // After a failed read or write the history can no longer be trusted: it is dropped.
    void Abandon();
};
