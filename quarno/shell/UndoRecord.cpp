/*
 * Turns map entities, view windows and polyline changes into the byte records of the undo log and
 * back. Whole items pass through an archive: the append functions write straight onto the caller's
 * string, and the readers share one helper that turns a refusal or a short record into length 0.
 * Records of single vertices and small polyline changes are copied as raw memory instead, with
 * their sizes checked at compile time. Writing and reading a layout are separate functions, so
 * field order, size constants and the table of item lengths have to change together.
 */
#include "quarno/shell/UndoRecord.h"

#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CLine.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CText.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "platform/Utf16.h"

#include <cstdint>
#include <cstring>

namespace {

// Sizes of the fixed parts of an item.
constexpr std::size_t kVertexSize = 40;

void PutPoint(CArchive &ar, const MapPoint3 &p) {
    ar << p.x << p.y << p.height;
}

// UTF-16 units of a text, with one terminating 0 unit, preceded by the int32 count without it.
void PutCountedText(CArchive &ar, const CString &text) {
    // The count is in UTF-16 units, not characters: one outside the basic plane counts as two.
    // "AB" takes 4 + 4 + 2 = 10 bytes.
    const std::u16string units = platform::ToUtf16(text.str());
    ar << int(units.size());
    ar.Write(units.data(), UINT(units.size() * 2)); // the host's order is the file's
    ar << WORD(0);
}

// Bytes left to read after the archive's position.
ULONGLONG Remaining(const CArchive &ar) {
    const ULONGLONG length = ar.GetFile()->GetLength();
    const ULONGLONG at = ar.GetPosition();
    // Clamped to 0, because the unsigned difference would wrap to a huge value if the position
    // were past the end.
    return at < length ? length - at : 0;
}

double GetWidened(CArchive &ar) {
    float f = 0.0f;
    ar >> f;
    return f;
}

void GetPoint(CArchive &ar, MapPoint3 &p) {
    ar >> p.x >> p.y >> p.height;
}

// False when the count is negative or more units than remain.
bool GetCountedText(CArchive &ar, CString &text) {
    int n = 0;
    ar >> n;
    // Checked before the string is allocated, so a damaged count cannot ask for gigabytes. The + 1
    // is the terminator: with 10 bytes left, n may be 4 at most.
    if (n < 0 || Remaining(ar) / 2 < ULONGLONG(n) + 1)
        return false;
    std::u16string units(std::size_t(n), u'\0');
    ar.ReadExact(units.data(), UINT(units.size() * 2));
    WORD terminator = 0;
    ar >> terminator;
    text = CString(platform::FromUtf16(units));
    return true;
}

// Runs read over the bytes from offset on; the bytes read, or 0 when read refuses them or they end first.
template <typename Read> std::size_t ReadFrom(std::string_view bytes, std::size_t offset, Read read) {
    // An offset equal to the size passes; the first read then runs out of bytes and gives 0
    // through the catch.
    if (offset > bytes.size())
        return 0;
    CMemFileView view(bytes);
    view.Seek(LONGLONG(offset), CFile::begin);
    CArchive ar(&view, CArchive::load);
    try {
        if (!read(ar))
            return 0;
        // The length counts from offset, not from the start of the bytes. 0 can stand for failure
        // only because every reader passed in consumes at least one byte when it succeeds.
        return std::size_t(ar.GetPosition()) - offset;
    } catch (const CArchiveException &) {
        return 0;
    }
}

// A file that appends what is written to a string it does not own, so that an item goes straight to the
// end of its record (a long polyline's item is not built apart and copied).
class AppendingFile : public CFile {
public:
    explicit AppendingFile(std::string &out) : m_out(out) {}
    void Write(const void *buffer, UINT count) override {
        m_out.append(static_cast<const char *>(buffer), count);
    }
    // Position and length include what the string held before, so they count from the start of the
    // record and not of the item. The string must outlive this object.
    ULONGLONG GetPosition() const override { return m_out.size(); }
    ULONGLONG GetLength() const override { return m_out.size(); }
    void Flush() override {}
    void Close() override {}
    void Abort() override {}

private:
    std::string &m_out;
};

// Appends what write puts into an archive to out.
template <typename Write> void AppendTo(std::string &out, Write write) {
    AppendingFile file(out);
    CArchive ar(&file, CArchive::store);
    write(ar);
    // Closing flushes what the archive still buffers into out, so out is complete when this
    // returns.
    ar.Close();
}

void PutFields(CArchive &ar, const CMapEntity &entity) {
    // The casts below rely on GetEntityType naming the object's real class. A type without a case
    // writes no fields, and GetFields refuses such a type.
    switch (entity.GetEntityType()) {
    case MapEntityDian: {
        const auto &e = static_cast<const CDian &>(entity);
        // The rotation is narrowed to float, so an undone point may not get exactly its old double
        // back: 0.1 returns as about 0.1000000015.
        ar << e.m_dEast << e.m_dNorth << e.m_dHeight << float(e.m_dRotation);
        break;
    }
    case MapEntityKzd: {
        const auto &e = static_cast<const CKzd &>(entity);
        ar << e.m_dEast << e.m_dNorth << e.m_dHeight;
        PutCountedText(ar, e.m_strName);
        break;
    }
    case MapEntityPline: {
        const auto &e = static_cast<const CPline &>(entity);
        ar << SHORT(e.m_nKind) << SHORT(e.m_nClosed) << SHORT(e.m_nReverse) << SHORT(e.m_nFit);
        // The index of the last vertex is stored, not the count: five vertices write 4, an empty
        // line writes -1.
        ar << int(e.m_vertices.size()) - 1;
        for (const PlineVertex &v : e.m_vertices)
            ar << v.bulge << v.second << v.east << v.north << v.height;
        break;
    }
    case MapEntityCircle: {
        const auto &e = static_cast<const CCircle &>(entity);
        ar << SHORT(e.m_nKind) << SHORT(e.m_nReverse);
        PutPoint(ar, e.m_p1);
        PutPoint(ar, e.m_p2);
        PutPoint(ar, e.m_p3);
        break;
    }
    case MapEntityArc: {
        const auto &e = static_cast<const CArc &>(entity);
        ar << SHORT(e.m_nKind) << SHORT(e.m_nReverse);
        PutPoint(ar, e.m_p1);
        PutPoint(ar, e.m_p2);
        PutPoint(ar, e.m_p3);
        break;
    }
    case MapEntityText: {
        const auto &e = static_cast<const CText &>(entity);
        PutCountedText(ar, e.m_strText);
        ar << float(e.m_dAngle) << float(e.m_dHeight) << e.m_dEast << e.m_dNorth;
        break;
    }
    case MapEntityLine: {
        const auto &e = static_cast<const CLine &>(entity);
        PutPoint(ar, e.m_start);
        PutPoint(ar, e.m_end);
        break;
    }
    }
}

// Reads the class's own fields of an item; false when they are not valid. Throws CArchiveException when
// the bytes end first.
bool GetFields(CArchive &ar, CMapEntity &entity) {
    switch (entity.GetEntityType()) {
    case MapEntityDian: {
        auto &e = static_cast<CDian &>(entity);
        ar >> e.m_dEast >> e.m_dNorth >> e.m_dHeight;
        e.m_dRotation = GetWidened(ar);
        return true;
    }
    case MapEntityKzd: {
        auto &e = static_cast<CKzd &>(entity);
        ar >> e.m_dEast >> e.m_dNorth >> e.m_dHeight;
        return GetCountedText(ar, e.m_strName);
    }
    case MapEntityPline: {
        auto &e = static_cast<CPline &>(entity);
        SHORT kind = 0, closed = 0, reverse = 0, fit = 0;
        int last = 0;
        ar >> kind >> closed >> reverse >> fit >> last;
        // The sum is made in 64 bits because last + 1 would overflow an int at INT_MAX. With 100
        // bytes left, 100 / 40 = 2 vertices fit, so last may be 1 at most. The line's fields are
        // assigned only after this test, so a refused count leaves them as they were.
        if (last < -1 || Remaining(ar) / kVertexSize < ULONGLONG(std::int64_t(last) + 1))
            return false;
        e.m_nKind = kind;
        // Written as a signed 16-bit value and converted back to WORD, which keeps all bits: 65535
        // is stored as -1 and returns as 65535.
        e.m_nClosed = WORD(closed);
        e.m_nReverse = reverse;
        e.m_nFit = WORD(fit);
        e.m_vertices.resize(std::size_t(std::int64_t(last) + 1));
        for (PlineVertex &v : e.m_vertices)
            ar >> v.bulge >> v.second >> v.east >> v.north >> v.height;
        return true;
    }
    case MapEntityCircle: {
        auto &e = static_cast<CCircle &>(entity);
        SHORT kind = 0, reverse = 0;
        ar >> kind >> reverse;
        e.m_nKind = kind;
        e.m_nReverse = WORD(reverse);
        GetPoint(ar, e.m_p1);
        GetPoint(ar, e.m_p2);
        GetPoint(ar, e.m_p3);
        return true;
    }
    case MapEntityArc: {
        auto &e = static_cast<CArc &>(entity);
        SHORT kind = 0, reverse = 0;
        ar >> kind >> reverse;
        e.m_nKind = kind;
        e.m_nReverse = WORD(reverse);
        GetPoint(ar, e.m_p1);
        GetPoint(ar, e.m_p2);
        GetPoint(ar, e.m_p3);
        return true;
    }
    case MapEntityText: {
        auto &e = static_cast<CText &>(entity);
        if (!GetCountedText(ar, e.m_strText))
            return false;
        e.m_dAngle = GetWidened(ar);
        e.m_dHeight = GetWidened(ar);
        ar >> e.m_dEast >> e.m_dNorth;
        return true;
    }
    case MapEntityLine: {
        auto &e = static_cast<CLine &>(entity);
        GetPoint(ar, e.m_start);
        GetPoint(ar, e.m_end);
        return true;
    }
    }
    return false;
}

void PutHeader(CArchive &ar, EntityRef ref) {
    ar << ref.type << ref.index;
}

void PutItem(CArchive &ar, EntityRef ref, const CMapEntity &entity) {
    PutHeader(ar, ref);
    // Layer and code come directly after the 8-byte header; ApplyUndoItem skips that header and
    // starts reading here.
    ar << SHORT(entity.m_nLayer) << entity.m_dCode;
    PutFields(ar, entity);
}

} // namespace

void AppendUndoHeader(std::string &out, EntityRef ref) {
    AppendTo(out, [&](CArchive &ar) { PutHeader(ar, ref); });
}

void AppendUndoItem(std::string &out, EntityRef ref, const CMapEntity &entity) {
    AppendTo(out, [&](CArchive &ar) { PutItem(ar, ref, entity); });
}

void AppendUndoView(std::string &out, double left, double top, double scale) {
    AppendTo(out, [&](CArchive &ar) { ar << left << top << float(scale); });
}

void AppendUndoVertex(std::string &out, EntityRef ref, int at, const PlineVertex &vertex) {
    // The host's order is the file's.
    const std::int32_t head[3] = {ref.type, ref.index, at};
    const double values[5] = {vertex.bulge, vertex.second, vertex.east, vertex.north, vertex.height};
    out.append(reinterpret_cast<const char *>(head), sizeof head);
    out.append(reinterpret_cast<const char *>(values), sizeof values);
}

bool ReadUndoVertex(std::string_view bytes, EntityRef &ref, int &at, PlineVertex &vertex) {
    std::int32_t head[3] = {};
    double values[5] = {};
    // 3 x 4 + 5 x 8 = 52 bytes. The arrays are copied separately, so no padding between them can
    // enter the record.
    static_assert(sizeof head + sizeof values == kUndoVertexRecordSize);
    if (bytes.size() != kUndoVertexRecordSize)
        return false;
    std::memcpy(head, bytes.data(), sizeof head);
    std::memcpy(values, bytes.data() + sizeof head, sizeof values);
    ref = {head[0], head[1]};
    at = head[2];
    // The values must stay in the order in which AppendUndoVertex lists them.
    vertex = {values[0], values[1], values[2], values[3], values[4]};
    return true;
}

namespace {

constexpr std::size_t kLineVertexChangeSize = 52;
constexpr std::size_t kLineFieldsChangeSize = 30;
static_assert(3 * sizeof(std::int32_t) + 5 * sizeof(double) == kLineVertexChangeSize);
// 12 bytes of line, kind and place, then 2 for the layer, 8 for the code and 4 x 2 for the other
// fields make 30. Each field is written by itself, since the struct in memory has padding.
static_assert(3 * sizeof(std::int32_t) + 5 * sizeof(std::int16_t) + sizeof(double) == kLineFieldsChangeSize);

template <typename T> void PutRaw(std::string &out, const T &value) {
    out.append(reinterpret_cast<const char *>(&value), sizeof value); // the host's order is the file's
}

template <typename T> bool GetRaw(std::string_view bytes, std::size_t &at, T &value) {
    // The subtraction cannot wrap: at starts at 0 and moves on only after this test has passed, so
    // it never exceeds the size.
    if (bytes.size() - at < sizeof value)
        return false;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    at += sizeof value;
    return true;
}

} // namespace

LineChange LineVertexAdded(const CPline &line, int at) {
    // The line index is left at -1 here and in the three functions below, because a CPline is not
    // asked for its place in the list; the caller has to set it before the record is written.
    return {LineChange::VertexAdded, -1, at, line.GetVertex(at), {}};
}

LineChange LineVertexRemoved(const CPline &line, int at) {
    return {LineChange::VertexRemoved, -1, at, line.GetVertex(at), {}};
}

LineChange LineVertexChanged(const CPline &line, int at) {
    return {LineChange::VertexChanged, -1, at, line.GetVertex(at), {}};
}

LineChange LineFieldsChanged(const CPline &line) {
    return {LineChange::FieldsChanged,
            -1,
            0,
            {},
            {line.m_nLayer, line.m_dCode, line.m_nKind, line.m_nClosed, line.m_nReverse, line.m_nFit}};
}

void AppendUndoLineChanges(std::string &out, const std::vector<LineChange> &changes) {
    // The count comes first because the changes differ in length. One vertex change and one field
    // change give 4 + 52 + 30 = 86 bytes.
    PutRaw(out, std::int32_t(changes.size()));
    for (const LineChange &c : changes) {
        PutRaw(out, std::int32_t(c.line));
        PutRaw(out, std::int32_t(c.kind));
        PutRaw(out, std::int32_t(c.at));
        if (c.kind == LineChange::FieldsChanged) {
            PutRaw(out, std::int16_t(c.fields.layer));
            PutRaw(out, c.fields.code);
            for (const int field :
                 {int(c.fields.kind), int(c.fields.closed), int(c.fields.reverse), int(c.fields.fit)})
                PutRaw(out, std::int16_t(field));
        } else {
            for (const double value :
                 {c.vertex.bulge, c.vertex.second, c.vertex.east, c.vertex.north, c.vertex.height})
                PutRaw(out, value);
        }
    }
}

bool ReadUndoLineChanges(std::string_view bytes, std::vector<LineChange> &changes) {
    std::size_t at = 0;
    std::int32_t count = 0;
    // The count is bounded by the shortest change before anything is allocated. In a record of 86
    // bytes, 82 remain after the count and 82 / 30 = 2, so a count of 3 is refused. Longer vertex
    // changes are still checked at each read.
    if (!GetRaw(bytes, at, count) || count < 0 ||
        std::size_t(count) > (bytes.size() - at) / kLineFieldsChangeSize)
        return false;
    // From here on the caller's list is overwritten, so after a false result it may hold changes
    // read only in part.
    changes.assign(std::size_t(count), LineChange{});
    for (LineChange &c : changes) {
        std::int32_t line = 0, kind = 0, place = 0;
        // The kind is tested as a plain integer before it is cast to the enum, and it decides how
        // many bytes follow.
        if (!GetRaw(bytes, at, line) || !GetRaw(bytes, at, kind) || !GetRaw(bytes, at, place) ||
            kind < LineChange::VertexAdded || kind > LineChange::FieldsChanged)
            return false;
        c.line = line;
        c.kind = LineChange::Kind(kind);
        c.at = place;
        if (c.kind == LineChange::FieldsChanged) {
            // The four shorts are read in one go, in the written order: kind, closed, reverse,
            // fit.
            std::int16_t layer = 0, fields[4] = {};
            if (!GetRaw(bytes, at, layer) || !GetRaw(bytes, at, c.fields.code) || !GetRaw(bytes, at, fields))
                return false;
            c.fields.layer = SHORT(layer);
            c.fields.kind = SHORT(fields[0]);
            c.fields.closed = WORD(fields[1]);
            c.fields.reverse = SHORT(fields[2]);
            c.fields.fit = WORD(fields[3]);
        } else {
            double values[5] = {};
            if (!GetRaw(bytes, at, values))
                return false;
            c.vertex = {values[0], values[1], values[2], values[3], values[4]};
        }
    }
    // Left-over bytes make the record invalid, even when every change was read.
    return at == bytes.size();
}

bool ReadUndoHeader(std::string_view bytes, std::size_t offset, EntityRef &ref) {
    // Read into a local first, so ref keeps its value when the header is not whole.
    EntityRef read;
    if (!ReadFrom(bytes, offset, [&](CArchive &ar) {
            ar >> read.type >> read.index;
            return true;
        }))
        return false;
    ref = read;
    return true;
}

std::size_t ReadUndoItem(std::string_view bytes, std::size_t offset, EntityRef &ref,
                         std::unique_ptr<CMapEntity> &entity) {
    return ReadFrom(bytes, offset, [&](CArchive &ar) {
        EntityRef read;
        ar >> read.type >> read.index;
        // The logged type chooses the class, so the object always fits the casts in GetFields. ref
        // and entity are handed over only after all fields were read; a refused item leaves both
        // unchanged.
        std::unique_ptr<CMapEntity> logged = CreateMapEntity(read.type);
        if (!logged)
            return false;
        SHORT layer = 0;
        ar >> layer >> logged->m_dCode;
        if (!GetFields(ar, *logged))
            return false;
        logged->m_nLayer = layer;
        ref = read;
        entity = std::move(logged);
        return true;
    });
}

bool ReadUndoView(std::string_view bytes, std::size_t offset, double &left, double &top, double &scale) {
    double l = 0.0, t = 0.0;
    float s = 0.0f;
    if (!ReadFrom(bytes, offset, [&](CArchive &ar) {
            ar >> l >> t >> s;
            return true;
        }))
        return false;
    left = l;
    top = t;
    scale = s;
    return true;
}

std::size_t UndoItemLength(std::string_view bytes, std::size_t offset) {
    // By type: the length with no counted units, where the count stands in the item (0: none) and the
    // bytes of one unit (a UTF-16 unit of a name or text, a polyline's vertex after the first).
    struct Shape {
        std::size_t fixed;
        std::size_t countAt;
        std::size_t unit;
    };
    // The index is the entity type; entry 0 is a filler. The polyline's fixed part already holds
    // its first vertex, since the stored number counts those after it: three vertices store 2 and
    // give 70 + 2 x 40 = 150 bytes. A name of four units gives 48 + 4 x 2 = 56.
    static constexpr Shape kShapes[kMapEntityTypeCount + 1] = {
        {0, 0, 0},  {46, 0, 0}, {48, 42, 2}, {30 + kVertexSize, 26, kVertexSize},
        {94, 0, 0}, {94, 0, 0}, {48, 18, 2}, {66, 0, 0},
    };
    EntityRef ref;
    if (!ReadUndoHeader(bytes, offset, ref) || ref.type < 1 || ref.type > kMapEntityTypeCount)
        return 0;
    const Shape &shape = kShapes[ref.type];
    std::uint64_t length = shape.fixed;
    if (shape.countAt != 0) {
        std::int32_t count = 0;
        // The header was read at offset, so offset lies within the bytes and the difference cannot
        // wrap.
        if (bytes.size() - offset < shape.countAt + sizeof count)
            return 0;
        std::memcpy(&count, bytes.data() + offset + shape.countAt,
                    sizeof count); // the host's order is the file's
        if (count < 0)
            return 0;
        // In 64 bits even the largest count times 40 does not overflow, so the comparison below
        // sees the true length.
        length += std::uint64_t(count) * shape.unit;
    }
    return length <= bytes.size() - offset ? std::size_t(length) : 0;
}

bool ApplyUndoItem(std::string_view bytes, std::size_t offset, CMapEntity &target) {
    EntityRef ref;
    // The type must match because GetFields casts the target by its own class. The logged index is
    // not compared; finding the right target is the caller's part.
    if (!ReadUndoHeader(bytes, offset, ref) || ref.type != target.GetEntityType())
        return false;
    return ReadFrom(bytes, offset + kUndoItemHeaderSize, [&](CArchive &ar) {
               SHORT layer = 0;
               double code = 0.0;
               // Both are read before either is assigned, so an item that ends here changes
               // nothing in the target. The class's own fields are then read straight into it.
               ar >> layer >> code;
               target.m_nLayer = layer;
               target.m_dCode = code;
               return GetFields(ar, target);
           }) != 0;
}
