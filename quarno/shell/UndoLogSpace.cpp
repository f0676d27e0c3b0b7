/*
 * Tracks the free gaps below the end of the used part in two indexes: by start, to find
 * neighbours, and by size, to find the best fit. Both hold the same gaps and change together.
 */
#include "quarno/shell/UndoLogSpace.h"

#include <climits>
#include <iterator>

void UndoLogSpace::Clear() {
    m_gapsByStart.clear();
    m_gapsBySize.clear();
    m_end = 0;
}

void UndoLogSpace::AddGap(int start, int size) {
    m_gapsByStart.emplace(start, size);
    m_gapsBySize.emplace(size, start);
}

void UndoLogSpace::RemoveGap(std::map<int, int>::iterator gap) {
    m_gapsBySize.erase({gap->second, gap->first});
    m_gapsByStart.erase(gap);
}

int UndoLogSpace::Take(int length, int limit) {
    // INT_MIN sorts before every real start, so this finds the smallest sufficient gap, the lowest
    // one among equals. Taking 6 bytes from a gap of 10 at 100 returns 100 and leaves 4 at 106.
    const auto fit = m_gapsBySize.lower_bound({length, INT_MIN});
    if (fit != m_gapsBySize.end()) {
        const auto [size, start] = *fit;
        RemoveGap(m_gapsByStart.find(start));
        // The gap's neighbours are used, so its rest needs no joining.
        if (size > length)
            AddGap(start + length, size - length);
        return start;
    }
    // Added in 64 bits, since the int sum could overflow before the comparison.
    if ((long long)m_end + length > limit)
        return -1;
    const int start = m_end;
    m_end += length;
    return start;
}

bool UndoLogSpace::Grow(int start, int room, int length, int limit) {
    const int end = start + room;
    const int more = length - room;
    if (more <= 0)
        return true;
    if (end == m_end) {
        if ((long long)m_end + more > limit)
            return false;
        m_end += more;
        return true;
    }
    const auto next = m_gapsByStart.find(end);
    if (next == m_gapsByStart.end() || next->second < more)
        return false;
    const int rest = next->second - more;
    RemoveGap(next);
    if (rest > 0)
        AddGap(start + length, rest);
    return true;
}

void UndoLogSpace::Give(int start, int room) {
    if (room <= 0)
        return;
    int end = start + room;
    const auto next = m_gapsByStart.find(end);
    if (next != m_gapsByStart.end()) {
        end += next->second;
        RemoveGap(next);
    }
    auto after = m_gapsByStart.lower_bound(start);
    if (after != m_gapsByStart.begin()) {
        const auto before = std::prev(after);
        if (before->first + before->second == start) {
            start = before->first;
            RemoveGap(before);
        }
    }
    // A range that reaches the end shortens the used part instead of becoming a gap, so no gap
    // ever touches m_end.
    if (end == m_end)
        m_end = start;
    else
        AddGap(start, end - start);
}
