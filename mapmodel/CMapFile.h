// The map document file (".map", also "MapTemp.map"): the view's mapping, every entity that is not
// deleted, list by list, and the survey points. Little-endian, through the archive:
//
//   header, 54 bytes: WORD version (2006), float scale (metres per pixel), double left east,
//                     double top north, 4 x double reserved (written 0.0, not read)
//   for the types 1 to 7: WORD count, then count records of that type
//   DWORD survey point count, then the survey point records
//
// Entity records start with double code, WORD layer, WORD flags; heights, rotations and angles are
// floats; strings a WORD count of UTF-16 units. Survey point record: WORD number, WORD attribute,
// double east, north, height, string code, string name.
#pragma once

#include "mapmodel/CMapEntityStore.h"
#include "mapmodel/CSurveyPointArray.h"
#include "platform/CArchive.h"

// Size of the file header in bytes.
constexpr int kMapFileHeaderSize = 54;
// Archive buffer for writing a map file: a large map goes to the disk in a few writes.
constexpr int kMapFileBuffer = 256 * 1024;
// Archive buffer for reading one: small enough that the system reads the next part of the file ahead
// while the part before is taken apart (a map not yet in memory opens in about the time of reading it).
constexpr int kMapFileReadBuffer = 64 * 1024;

class CMapFile {
public:
    // Writes the whole map: header from g_dMapScale, g_dMapLeft, g_dMapTop; the live entities of each
    // type in list order; all survey points. The entities are checked before anything is written, each
    // survey point as it is written: a point that cannot be stored throws after the points before it, so
    // the caller discards what the archive holds (the document's save writes a temporary that replaces
    // the map only whole).
    static void Write(CArchive &ar, const CMapEntityStore &store, const CSurveyPointArray &points);
    // Reads a map into the store and the point list (appending), setting the view mapping globals. With
    // insert, the survey points are not read and g_nLastPointNumber stays; otherwise it becomes the
    // highest point number read (0 when none). A short file raises the archive's end-of-file error
    // (CArchiveException); entities read before the error stay in the store for the caller to discard.
    // A view scale or origin that no view can show leaves the view as it was, and a survey point or an
    // entity off any map is left out; the answer says what was left out.
    // What a read left out of a map: values no map can hold (not a number, or beyond any view).
    struct LeftOut {
        bool view = false; // the view's scale or origin: the view stays where it was
        int points = 0;    // survey points off any map
        int entities = 0;  // entities with a place, size or angle off any map (CMapEntity::LiesOffAnyMap)
    };
    static LeftOut Read(CArchive &ar, CMapEntityStore &store, CSurveyPointArray &points, bool insert);

    // Throws CMapFileException(textTooLong, 0), writing nothing, for a code or name that cannot be stored.
    static void WriteSurveyPoint(CArchive &ar, const CSurveyPoint &point);
};
