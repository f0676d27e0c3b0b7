// The room of the undo log file: which byte ranges the records hold and which lie free. A record is put in
// the smallest free gap that takes it, else after the last used byte; a range given back joins its free
// neighbours, and a free range that reaches the last used byte shortens the used part. Offsets are file
// offsets in bytes; no range may end beyond the limit passed in (the index keeps 32-bit offsets).
//
// With this, a record that grows when undo or redo swaps it is written where it fits, and no other record
// is moved: each step costs its own record, whatever lies after it.
#pragma once

#include <map>
#include <set>
#include <utility>

class UndoLogSpace {
public:
    // Everything free: the used part is empty.
    void Clear();
    // Takes length bytes: the start of the range, or -1 when the file cannot take them below limit.
    int Take(int length, int limit);
    // Lengthens the range [start, start + room) to length bytes when the bytes after it are free (or
    // past the used part, below limit). False, with nothing changed, when they are not.
    bool Grow(int start, int room, int length, int limit);
    // Gives back the range [start, start + room).
    void Give(int start, int room);
    // The end of the used part: no record lies at or after it.
    int End() const { return m_end; }

private:
    void AddGap(int start, int size);
    void RemoveGap(std::map<int, int>::iterator gap);

    std::map<int, int> m_gapsByStart;           // start -> size
    std::set<std::pair<int, int>> m_gapsBySize; // (size, start)
    int m_end = 0;
};
