// The records of the undo log "Mg_Undo.tmp": their byte layout, written and read here, and the copy of
// an entity's logged data that undo and redo apply. Little-endian; strings are UTF-16 code units.
//
// Item of ops 1 (add) and 3 (modify):
//   int32 type, int32 index, int16 layer, double code, then by type:
//   1 CDian    double east, north, height; float rotation                                    46 bytes
//   2 CKzd     double east, north, height; int32 n; n + 1 UTF-16 units of the name (with 0)  48 + 2n
//   3 CPline   int16 kind, closed, reverse, fit; int32 m = vertices - 1; m + 1 vertices of
//              5 doubles (bulge, second value, east, north, height)                         30 + 40(m + 1)
//   4 CCircle, 5 CArc  int16 kind, reverse; 3 x (double east, north, height)                 94 bytes
//   6 CText    int32 n; n + 1 UTF-16 units of the text; float angle; float height;
//              double east, north                                                          48 + 2n
//   7 CLine    double start east, north, height; end east, north, height                    66 bytes
// Item of op 2 (delete): int32 type, int32 index (8 bytes).
// Record of op 4 (view): double left, double top, float scale (20 bytes).
// Record of op 5 (one vertex added to a polyline, logged after it): int32 type, int32 index, int32 the
// vertex's place in the line, the vertex's 5 doubles (52 bytes). Undo takes that vertex out again, redo
// puts it back; the record itself never changes, so a line drawn point by point logs 52 bytes a point.
// Record of op 6 (small changes of polylines taken as one step): int32 n, then the n changes in the order
// they were made, each int32 index of its polyline, int32 kind (LineChange::Kind), int32 place, then
//   kinds 1 (a vertex put in), 2 (a vertex taken out), 3 (a vertex changed): its 5 doubles      52 bytes
//   kind 4 (the line's own fields changed): int16 layer, double code, int16 kind, closed, reverse,
//   fit                                                                                         30 bytes
// so a step logs what it changed, whatever the lines' length. Kinds 1 and 2 hold the vertex as it was put
// in or taken out; kinds 3 and 4 hold the state the line does not have now, and undo and redo swap it
// with the line's (the record is written back in place, the same length).
#pragma once

#include "mapmodel/CMapEntity.h"
#include "mapmodel/PlineVertex.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Undo log operations.
enum UndoOp : int {
    UNDO_ADD = 1,
    UNDO_DELETE = 2,
    UNDO_MODIFY = 3,
    UNDO_VIEW = 4,
    UNDO_VERTEX = 5,
    UNDO_LINE = 6,
};

constexpr std::size_t kUndoItemHeaderSize = 8;
constexpr std::size_t kUndoViewRecordSize = 20;
constexpr std::size_t kUndoVertexRecordSize = 52;

// (type, index) of an entity in the document's lists.
struct EntityRef {
    int type = 0;
    int index = -1;
};

// Appends the item of an add or modify record: the header and the entity's logged data.
void AppendUndoItem(std::string &out, EntityRef ref, const CMapEntity &entity);
// Appends the 8-byte item of a delete record.
void AppendUndoHeader(std::string &out, EntityRef ref);
// Appends the 20-byte view record.
void AppendUndoView(std::string &out, double left, double top, double scale);

// Appends the 52-byte record of a vertex added at place `at` of the polyline.
void AppendUndoVertex(std::string &out, EntityRef ref, int at, const PlineVertex &vertex);
// Reads a vertex record; false when the bytes are not one whole record.
bool ReadUndoVertex(std::string_view bytes, EntityRef &ref, int &at, PlineVertex &vertex);

// The fields of a polyline that are not its vertices, as an op 6 record keeps them.
struct LineFields {
    SHORT layer = 0;
    double code = 0.0;
    SHORT kind = 0;
    WORD closed = 0;
    SHORT reverse = 0;
    WORD fit = 0;
    bool operator==(const LineFields &) const = default;
};

// One change of a polyline in an op 6 record.
struct LineChange {
    enum Kind : int {
        VertexAdded = 1,   // vertex went in at place `at`
        VertexRemoved = 2, // vertex was taken out of place `at`
        VertexChanged = 3, // the vertex at place `at` was `vertex` (before the change, or after once undone)
        FieldsChanged = 4, // the line's fields were `fields` (likewise)
    };
    Kind kind = VertexAdded;
    int line = -1; // the polyline's index in its list
    int at = 0;
    PlineVertex vertex;
    LineFields fields;
};

class CPline;

// The changes of an op 6 record, read from the line (whose index the record is given with them): the
// vertex at place `at` just put in (after the change), about to be taken out or changed (before it), and
// the line's fields about to change (before).
LineChange LineVertexAdded(const CPline &line, int at);
LineChange LineVertexRemoved(const CPline &line, int at);
LineChange LineVertexChanged(const CPline &line, int at);
LineChange LineFieldsChanged(const CPline &line);

// Appends an op 6 record of the changes, in the order they were made.
void AppendUndoLineChanges(std::string &out, const std::vector<LineChange> &changes);
// Reads an op 6 record; false when the bytes are not one whole record of known kinds.
bool ReadUndoLineChanges(std::string_view bytes, std::vector<LineChange> &changes);

// Reads the header at offset; false when fewer than 8 bytes remain.
bool ReadUndoHeader(std::string_view bytes, std::size_t offset, EntityRef &ref);
// Reads a whole add or modify item at offset into a new entity of the logged type holding the logged
// data (floats widened). Returns the item's length, or 0 when the bytes hold no whole, valid item.
std::size_t ReadUndoItem(std::string_view bytes, std::size_t offset, EntityRef &ref,
                         std::unique_ptr<CMapEntity> &entity);
// Reads the view record at offset; false when it is not whole.
bool ReadUndoView(std::string_view bytes, std::size_t offset, double &left, double &top, double &scale);

// The length of the add or modify item at offset, from its type and its count of name or text units or
// of vertices; 0 when the type is none or the bytes do not hold the whole item.
std::size_t UndoItemLength(std::string_view bytes, std::size_t offset);
// Gives target the logged data of the add or modify item at offset: layer, code and the class's own
// fields (floats widened). The deleted flag and the flags word are not logged and stay. False when the
// item is of another class or not whole and valid (the target may then be changed in part).
bool ApplyUndoItem(std::string_view bytes, std::size_t offset, CMapEntity &target);
