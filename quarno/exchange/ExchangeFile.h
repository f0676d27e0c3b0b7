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
// joined by their pair number; pair numbers from 2 up to nextPairNumber - 1 are written. With notCarried,
// the number of those entities that the 7.0 form cannot carry as they are: a point left out for a
// coordinate not above 0, a height other than 0 where the record has none (points, polyline vertices,
// circles and arcs), an arc segment of a polyline, a line segment, a paired line without its companion, a
// closed symbol line, a text that is empty, runs over lines or holds characters the code page lacks, a circle
// or arc through three points on one line, a point whose code reads back as a control point's and a control
// point whose code does not.
std::string WriteExchangeFile(const CMapEntityStore &store, const MapExtent &extent, int nextPairNumber,
                              ExchangeForm form, int *notCarried = nullptr);

// Whether a POINT record of this feature code is a control point: the code, printed as a whole number,
// begins with "13" and ends with "00".
bool IsControlPointCode(double code);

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
    // Paired lines: the two polylines of one paired-line record share a number above 0, unique in the file.
    int pair = 0;
};

// Whether a polyline read is the closed fitted outline through the four points left of, above, right of
// and below a centre that the 7.0 form writes for a filled circle; then the three points of that circle
// (right, above, left of the centre), as a CIRCLE record gives them.
bool IsFilledCircleOutline(const ExchangeEntity &line, ExchangePoint (&onCircle)[3]);

enum class ExchangeReader {
    Velm7,    // the 7.0 reader
    Velm2008, // the 2008 reader
    Start,    // the START reader
};

struct ExchangeContent {
    bool hasExtent = false; // the file had a header with its two extent lines
    MapExtent extent;
    std::vector<ExchangeEntity> entities;
    // The file's line numbers (from 1) of what was not read: the first line of each record that could not
    // be read whole (a cut file, a missing closure line, a field that is no number where the record needs
    // one), and each line outside the records or inside one that the reader passes over.
    std::vector<int> skippedLines;
    // Control point names and texts whose ',' or '"' were turned into '，' or '＂' (ImportedTexts).
    int changedTexts = 0;
};

// Reads the bytes of a file by the reader's rules. Never fails: what cannot be read is skipped.
ExchangeContent ReadExchangeFile(std::string_view bytes, ExchangeReader reader);

// The view window that shows the extent in a window of width x height pixels: left edge, top edge and
// metres per pixel. False (outputs untouched) when the extent gives no usable scale.
bool FitExtent(const MapExtent &extent, int width, int height, double &left, double &top, double &scale);

} // namespace exchange
