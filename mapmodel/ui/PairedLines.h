// Slope lines (line kind -12): short hachures at right angles to the line, reaching across to its
// companion, the foot of the slope: the first polyline, else the first arc, of the map, not deleted, whose
// feature code is the line's code plus one and whose pair number (reverse word) is the line's (looked up
// through the map's index, CMapEntityStore::FindCompanion).
//
//   code     companion  hachures
//   143411   143412     every hachure full length
//   204401   204402     full and half-length hachures alternate
//   204411   204412     full, and half-length with a dot two thirds across, alternate
//   204421   204422     every second hachure, full length, with three barbs
#pragma once

#include "platform/Types.h"

#include <vector>

class CDC;
class CMapEntityStore;

// A slope line's companion as the hachures use it: its outline in screen pixels (the fitted curve, or
// vertex to vertex with bulged segments as arcs), looked up and traced once for all the line's segments.
class PairedLineCompanion {
public:
    struct Pixel {
        double x, y;
    };
    PairedLineCompanion(const CMapEntityStore &map, double code, SHORT pairNumber);
    bool Found() const { return m_found; }
    double Code() const { return m_code; }
    SHORT PairNumber() const { return m_pairNumber; }
    const std::vector<Pixel> &Outline() const { return m_outline; }

private:
    double m_code;
    SHORT m_pairNumber;
    bool m_found = false;
    std::vector<Pixel> m_outline;
};

// The hachures of the screen segment (x0, y0) -> (x1, y1) of a slope line. *distance carries the pixels
// since the last hachure position and *alternation the flag (0 or 1) of the last hachure from one segment
// of the line to the next; both are 0 before a line's first segment. The companion is looked up in map.
// Hachures lie every max(1500 / g_nSymbolScale, 1) pixels. Leaves the current position at (x1, y1) when
// it drew; nothing is drawn and nothing carried when the segment has no length or there is no companion.
void DrawPairedLineSegment(CDC *dc, const CMapEntityStore &map, int x0, int y0, int x1, int y1, double code,
                           SHORT pairNumber, int *distance, int *alternation, int layer);
// The same with the companion already looked up (for the line's code and pair number).
void DrawPairedLineSegment(CDC *dc, const PairedLineCompanion &companion, int x0, int y0, int x1, int y1,
                           int *distance, int *alternation, int layer);

// The spacing of decorations along a line, constant / g_nSymbolScale pixels, at least 1 so that a large
// symbol scale never leaves a zero step.
int DecorationSpacing(int constant);
