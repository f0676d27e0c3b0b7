#include "quarno/shell/CUndoLog.h"

#include "mapmodel/CPline.h"
#include "mapmodel/MapDisplayState.h"
#include "quarno/shell/ShellGlobals.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// The largest file offset of the log: the index keeps 32-bit offsets.
int g_limitForTesting = 0;

int LogLimit() {
    return g_limitForTesting > 0 ? g_limitForTesting : std::numeric_limits<int>::max();
}

} // namespace

void SetUndoLogLimitForTesting(int bytes) {
    g_limitForTesting = bytes;
}

bool CUndoLog::Reset(const CString &logPath) {
    Close();
    m_trouble = Trouble::None;
    return m_file.Open(logPath, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary) != FALSE;
}

void CUndoLog::Close() {
    Forget();
    std::vector<IndexEntry>().swap(m_index);
    std::string().swap(m_record);
    std::string().swap(m_swapped);
    if (m_file.IsOpen())
        m_file.Abort();
}

CUndoLog::Trouble CUndoLog::TakeTrouble() {
    return std::exchange(m_trouble, Trouble::None);
}

void CUndoLog::Forget() {
    m_position = -1;
    m_index.clear();
    m_space.Clear();
}

void CUndoLog::Abandon(const CFileException &failure) {
    Forget();
    const bool read =
        failure.m_cause == CFileException::endOfFile || failure.m_cause == CFileException::invalidFile;
    m_trouble = read ? Trouble::ReadFailed : Trouble::WriteFailed;
}

const std::string &CUndoLog::ReadRecord(const IndexEntry &e) {
    m_record.resize(std::size_t(std::max(0, e.endOffset - e.startOffset)));
    if (m_file.ReadAtOffset(ULONGLONG(std::max(0, e.startOffset)), m_record.data(), UINT(m_record.size())) !=
        m_record.size())
        throw CFileException(CFileException::endOfFile, 0, m_file.GetFilePath());
    return m_record;
}

void CUndoLog::WriteBytes(int at, const std::string &bytes) {
    m_file.Seek(at, CFile::begin);
    m_file.Write(bytes.data(), UINT(bytes.size()));
}

void CUndoLog::DropRedo() {
    for (std::size_t i = std::size_t(m_position + 1); i < m_index.size(); ++i)
        m_space.Give(m_index[i].startOffset, m_index[i].room);
    m_index.resize(std::size_t(m_position + 1));
}

int CUndoLog::Append(int op, const std::string &record, int count) {
    if (!m_file.IsOpen())
        return 0;
    // A new change discards what could have been redone; the file itself is not cut.
    DropRedo();
    const int length = record.size() > std::size_t(LogLimit()) ? -1 : int(record.size());
    int start = length < 0 ? -1 : m_space.Take(length, LogLimit());
    if (start < 0) {
        // No room left: the steps before this one could no longer be undone one by one (this change would
        // be missing between them and the map), so they are dropped and this record starts the log; a
        // record larger than the whole log is not kept at all.
        Forget();
        m_trouble = Trouble::HistoryDropped;
        if (length < 0)
            return 0;
        start = m_space.Take(length, LogLimit());
    }
    try {
        WriteBytes(start, record);
    } catch (const CFileException &failure) {
        Abandon(failure);
        return 0;
    }
    m_index.push_back({op, start + length, count, start, length});
    ++m_position;
    return 1;
}

int CUndoLog::LogEdit(const CMapEntityStore &store, int op, const std::vector<EntityRef> &refs) {
    if (refs.empty() || (op != UNDO_ADD && op != UNDO_DELETE && op != UNDO_MODIFY))
        return 0;
    std::string record;
    for (const EntityRef &ref : refs) {
        const CMapEntity *entity = store.GetEntity(ref.type, ref.index);
        if (!entity)
            return 0;
        if (op == UNDO_DELETE)
            AppendUndoHeader(record, ref);
        else
            AppendUndoItem(record, ref, *entity);
    }
    return Append(op, record, int(refs.size()));
}

int CUndoLog::LogVertexAdded(const CMapEntityStore &store, EntityRef ref, int at) {
    const auto *line = dynamic_cast<const CPline *>(store.GetEntity(ref.type, ref.index));
    if (!line || at < 0 || at >= line->GetVertexCount())
        return 0;
    std::string record;
    AppendUndoVertex(record, ref, at, line->m_vertices[std::size_t(at)]);
    return Append(UNDO_VERTEX, record, 1);
}

int CUndoLog::LogLineChanges(const CMapEntityStore &store, const std::vector<LineChange> &changes) {
    if (changes.empty())
        return 0;
    for (const LineChange &c : changes)
        if (!dynamic_cast<const CPline *>(store.GetEntity(MapEntityPline, c.line)))
            return 0;
    std::string record;
    AppendUndoLineChanges(record, changes);
    return Append(UNDO_LINE, record, int(changes.size()));
}

int CUndoLog::LogViewChange(double left, double top, double scale) {
    std::string record;
    AppendUndoView(record, left, top, scale);
    return Append(UNDO_VIEW, record, 1);
}

int CUndoLog::Undo(CMapEntityStore &store) {
    if (!CanUndo())
        return 0;
    if (!Apply(store, m_position, true))
        return 0;
    m_position = std::max(-1, m_position - 1);
    return 1;
}

int CUndoLog::Redo(CMapEntityStore &store) {
    if (!CanRedo())
        return 0;
    if (!Apply(store, m_position + 1, false))
        return 0;
    ++m_position;
    return 1;
}

bool CUndoLog::Apply(CMapEntityStore &store, int entry, bool undo) {
    const IndexEntry e = m_index[std::size_t(entry)];
    store.InvalidateIndex(); // entities change below through pointers: deleted flags, codes, pair numbers
    try {
        if (e.op == UNDO_MODIFY)
            return SwapModify(store, entry);
        if (e.op == UNDO_VIEW)
            return SwapView(entry);
        if (e.op == UNDO_VERTEX)
            return ApplyVertex(store, entry, undo);
        if (e.op == UNDO_LINE)
            return ApplyLineChanges(store, entry, undo);

        const std::string &record = ReadRecord(e);
        std::vector<EntityRef> refs;
        std::vector<std::unique_ptr<CMapEntity>> logged;
        for (std::size_t offset = 0; offset < record.size() && int(refs.size()) < e.count;) {
            EntityRef ref;
            std::unique_ptr<CMapEntity> entity;
            std::size_t length = kUndoItemHeaderSize;
            if (e.op == UNDO_ADD)
                length = ReadUndoItem(record, offset, ref, entity);
            else if (!ReadUndoHeader(record, offset, ref))
                length = 0;
            if (length == 0)
                break;
            refs.push_back(ref);
            logged.push_back(std::move(entity));
            offset += length;
        }
        if (int(refs.size()) != e.count)
            throw CFileException(CFileException::invalidFile, 0, m_file.GetFilePath());

        if (e.op == UNDO_DELETE) {
            for (const EntityRef &ref : refs)
                if (!store.GetEntity(ref.type, ref.index))
                    return false;
            for (const EntityRef &ref : refs)
                store.GetEntity(ref.type, ref.index)->m_nDeleted = undo ? 0 : 1;
            return true;
        }
        if (undo) {
            // Later additions sit behind earlier ones: remove from the last item back.
            for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
                if (!store.GetEntity(it->type, it->index))
                    return false;
                CMapEntityStore::List &list = store.GetList(it->type);
                list.erase(list.begin() + it->index);
            }
            return true;
        }
        // Each entity comes back at the end of its list, the index it had when it was logged.
        int next[kMapEntityTypeCount + 1] = {};
        for (int type = 1; type <= kMapEntityTypeCount; ++type)
            next[type] = store.GetLastIndex(type) + 1;
        for (const EntityRef &ref : refs)
            if (ref.type < 1 || ref.type > kMapEntityTypeCount || ref.index != next[ref.type]++)
                return false;
        for (std::unique_ptr<CMapEntity> &entity : logged) {
            entity->m_nFlags = 1;
            entity->m_nDeleted = 0;
            store.Add(std::move(entity));
        }
        return true;
    } catch (const CFileException &failure) {
        Abandon(failure);
        return false;
    }
}

bool CUndoLog::SwapModify(CMapEntityStore &store, int entry) {
    IndexEntry &e = m_index[std::size_t(entry)];
    const std::string &record = ReadRecord(e);

    // Each item gives way to the entity's current data; the logged data then go to the entity. The
    // buffers are kept from one swap to the next: a long polyline's record is not allocated anew.
    m_swapped.clear();
    std::vector<std::pair<CMapEntity *, std::size_t>> items; // the entity and where its item starts
    std::size_t offset = 0;
    for (int i = 0; i < e.count; ++i) {
        EntityRef ref;
        const std::size_t length = UndoItemLength(record, offset);
        if (length == 0 || !ReadUndoHeader(record, offset, ref))
            throw CFileException(CFileException::invalidFile, 0, m_file.GetFilePath());
        CMapEntity *current = store.GetEntity(ref.type, ref.index);
        if (!current || current->GetEntityType() != ref.type)
            return false;
        AppendUndoItem(m_swapped, ref, *current);
        items.emplace_back(current, offset);
        offset += length;
    }
    const std::string &swapped = m_swapped;
    if (swapped.size() > std::size_t(LogLimit())) {
        m_trouble = Trouble::StepRefused;
        return false;
    }

    // Written where it fits: in its room, in free bytes right behind it, else in a free gap or after the
    // last used byte; the old place is freed once the record stands in the new one.
    const int length = int(swapped.size());
    if (length <= e.room || m_space.Grow(e.startOffset, e.room, length, LogLimit())) {
        WriteBytes(e.startOffset, swapped);
        e.room = std::max(e.room, length);
    } else {
        const int start = m_space.Take(length, LogLimit());
        if (start < 0) {
            m_trouble = Trouble::StepRefused;
            return false;
        }
        WriteBytes(start, swapped);
        m_space.Give(e.startOffset, e.room);
        e.startOffset = start;
        e.room = length;
    }
    e.endOffset = e.startOffset + length;
    for (const auto &[current, at] : items)
        if (!ApplyUndoItem(record, at, *current))
            throw CFileException(CFileException::invalidFile, 0, m_file.GetFilePath());
    return true;
}

bool CUndoLog::SwapView(int entry) {
    const IndexEntry &e = m_index[std::size_t(entry)];
    const std::string &record = ReadRecord(e);
    double left = 0.0, top = 0.0, scale = 0.0;
    if (!ReadUndoView(record, 0, left, top, scale))
        throw CFileException(CFileException::invalidFile, 0, m_file.GetFilePath());
    g_dPrevMapLeft = g_dMapLeft;
    g_dPrevMapTop = g_dMapTop;
    g_dPrevMapScale = g_dMapScale;
    SetMapPlacement(scale, left, top);
    std::string previous;
    AppendUndoView(previous, g_dPrevMapLeft, g_dPrevMapTop, g_dPrevMapScale);
    WriteBytes(e.startOffset, previous);
    return true;
}

bool CUndoLog::ApplyVertex(CMapEntityStore &store, int entry, bool undo) {
    const std::string &record = ReadRecord(m_index[std::size_t(entry)]);
    EntityRef ref;
    int at = 0;
    PlineVertex logged;
    if (!ReadUndoVertex(record, ref, at, logged))
        throw CFileException(CFileException::invalidFile, 0, m_file.GetFilePath());
    auto *line = dynamic_cast<CPline *>(store.GetEntity(ref.type, ref.index));
    if (!line || at < 0)
        return false;
    std::vector<PlineVertex> &vertices = line->m_vertices;
    if (!undo) {
        if (std::size_t(at) > vertices.size())
            return false;
        vertices.insert(vertices.begin() + at, logged);
        return true;
    }
    // Only the vertex that was added goes: the line must hold it where it was put.
    if (std::size_t(at) >= vertices.size() ||
        std::memcmp(&vertices[std::size_t(at)], &logged, sizeof logged) != 0)
        return false;
    vertices.erase(vertices.begin() + at);
    return true;
}

namespace {

void SetFields(CPline &line, const LineFields &f) {
    line.m_nLayer = f.layer;
    line.m_dCode = f.code;
    line.m_nKind = f.kind;
    line.m_nClosed = f.closed;
    line.m_nReverse = f.reverse;
    line.m_nFit = f.fit;
}

bool SameVertex(const PlineVertex &a, const PlineVertex &b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Makes the change again (forward) or takes it back. A vertex goes in or out only where the change
// says, and comes out only when it is the logged vertex; a swap gives the change the line's state. False,
// the line unchanged, when the line does not match.
bool ApplyLineChange(CPline &line, LineChange &c, bool forward) {
    std::vector<PlineVertex> &vertices = line.m_vertices;
    const std::size_t at = std::size_t(c.at);
    switch (c.kind) {
    case LineChange::VertexAdded:
    case LineChange::VertexRemoved:
        if (c.at < 0)
            return false;
        if (forward == (c.kind == LineChange::VertexAdded)) {
            if (at > vertices.size())
                return false;
            vertices.insert(vertices.begin() + c.at, c.vertex);
        } else {
            if (at >= vertices.size() || !SameVertex(vertices[at], c.vertex))
                return false;
            vertices.erase(vertices.begin() + c.at);
        }
        return true;
    case LineChange::VertexChanged:
        if (c.at < 0 || at >= vertices.size())
            return false;
        std::swap(vertices[at], c.vertex);
        return true;
    case LineChange::FieldsChanged: {
        const LineFields now = LineFieldsChanged(line).fields;
        SetFields(line, c.fields);
        c.fields = now;
        return true;
    }
    }
    return false;
}

} // namespace

bool CUndoLog::ApplyLineChanges(CMapEntityStore &store, int entry, bool undo) {
    const IndexEntry &e = m_index[std::size_t(entry)];
    std::vector<LineChange> changes;
    if (!ReadUndoLineChanges(ReadRecord(e), changes) || int(changes.size()) != e.count)
        throw CFileException(CFileException::invalidFile, 0, m_file.GetFilePath());
    std::vector<CPline *> lines;
    for (const LineChange &c : changes) {
        lines.push_back(dynamic_cast<CPline *>(store.GetEntity(MapEntityPline, c.line)));
        if (!lines.back())
            return false;
    }
    // Undo takes the changes back last first; redo makes them again in their order. A change that does
    // not match its line leaves the lines as they were: the changes already applied are taken back.
    const int n = int(changes.size());
    const auto step = [&](int i, bool forward) {
        const std::size_t k = std::size_t(undo ? n - 1 - i : i);
        return ApplyLineChange(*lines[k], changes[k], forward);
    };
    for (int i = 0; i < n; ++i) {
        if (step(i, !undo))
            continue;
        while (i-- > 0)
            step(i, undo);
        return false;
    }
    const bool swapped = std::any_of(changes.begin(), changes.end(), [](const LineChange &c) {
        return c.kind == LineChange::VertexChanged || c.kind == LineChange::FieldsChanged;
    });
    if (swapped) {
        std::string record;
        AppendUndoLineChanges(record, changes);
        WriteBytes(e.startOffset, record);
    }
    return true;
}
