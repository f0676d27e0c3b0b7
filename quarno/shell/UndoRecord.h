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
#pragma once

#include "mapmodel/CMapEntity.h"
#include "mapmodel/PlineVertex.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// Undo log operations.
enum UndoOp : int {
    UNDO_ADD = 1,
    UNDO_DELETE = 2,
    UNDO_MODIFY = 3,
    UNDO_VIEW = 4,
    UNDO_VERTEX = 5,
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
