// The exchange file ("*.vlm") of the desktop mapping program: the field map's entities as line records
// grouped under layer tags. Three forms: "VELM7" (written by both export commands and read by the 7.0
// reader), "VELM 2008" (read only) and the older "START" form (written and read by the commands without a
// menu item). Text is code page 936, every line ends in CR LF, coordinates are metres, east before north.
//
//   VELM7                 header
//   500000.000,2600000.000 minimum east, north of the map
//   500100.000,2600100.000 maximum east, north
//   [DLDW]                layer tag: the layer of the records that follow
//   POINT                 record keyword
//   160100,0.000,1.000    feature code, rotation (radians), 1.000
//   500010.000,2600020.000
//   e                     end of the record's entity ...
//   nil                   ... and of the record
//   END
//
// The writers and readers here work on bytes and entity lists only; the document creates the entities
// that a reader returns and the commands choose the files.
#pragma once

#include "mapmodel/CMapEntity.h"
#include "platform/CString.h"
#include "platform/Types.h"

#include <string>
#include <string_view>
#include <vector>

class CMapEntityStore;

namespace exchange {

// The twelve layer tags, indexed by layer.
extern const wchar_t *const kLayerTags[12];

enum class ExchangeForm {
    Velm7, // "VELM7", records closed by "e" and "nil"
    Start, // "START", records closed by "nil" alone
};

// The rectangle the header lines carry; metres.
struct MapExtent {
    double minEast = 0.0, minNorth = 0.0;
    double maxEast = 0.0, maxNorth = 0.0;
};

// The whole file for the live entities of the store whose flags word is 1. Paired lines (kind -12) are
// joined by their pair number; pair numbers from 2 up to nextPairNumber - 1 are written.
std::string WriteExchangeFile(const CMapEntityStore &store, const MapExtent &extent, int nextPairNumber,
                              ExchangeForm form);

// ---- Reading ------------------------------------------------------------------------------------------

struct ExchangePoint {
    double east = 0.0, north = 0.0, height = 0.0; // metres
};

// One entity read from a file, to be created by the document's factory of its type.
struct ExchangeEntity {
    MapEntityType type = MapEntityDian;
    double code = 0.0;
    SHORT layer = 0;
    // Point, control point, text: one; line: start and end; arc and circle: three points on the curve
    // (start, middle, end); polyline: its vertices in file order.
    std::vector<ExchangePoint> points;
    CString text;            // control point name, or the text of a text
    double rotation = 0.0;   // point symbol rotation, degrees
    double textHeight = 0.0; // metres
    double angle = 0.0;      // text angle, degrees
    WORD fit = 0;            // polyline: 2 fitted curve
    WORD closed = 0;         // polyline: 1 closed
};

enum class ExchangeReader {
    Velm7,    // the 7.0 reader
    Velm2008, // the 2008 reader
    Start,    // the START reader
};

struct ExchangeContent {
    bool hasExtent = false; // the file had a header with its two extent lines
    MapExtent extent;
    std::vector<ExchangeEntity> entities;
    // Records that could not be read whole (a cut file, a missing closure line, a coordinate that is no
    // finite number): left out.
    int skippedRecords = 0;
    // Control point names and texts whose ',' or '"' were turned into '，' or '＂' (ImportedTexts).
    int changedTexts = 0;
};

// Reads the bytes of a file by the reader's rules. Never fails: what cannot be read is skipped.
ExchangeContent ReadExchangeFile(std::string_view bytes, ExchangeReader reader);

// The view window that shows the extent in a window of width x height pixels: left edge, top edge and
// metres per pixel. False (outputs untouched) when the extent gives no usable scale.
bool FitExtent(const MapExtent &extent, int width, int height, double &left, double &top, double &scale);

} // namespace exchange
