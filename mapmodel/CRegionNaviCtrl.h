// CRegionNaviCtrl: region navigation. The surveyor outlines a region (its boundary points, closed from
// the last back to the first), lays parallel planned lines across it at a direction, spacing and offset,
// and walks them one after another while the document's navigation line follows the current line.
// Grid metres, x north and y east; angles are azimuths in radians (from north towards east). Boundary
// and lines live in memory only; they are never written to a file.
#pragma once

#include "mapmodel/CNaviLine.h"
#include "mapmodel/CPointXY.h"
#include "mapmodel/CWorkLine.h"

#include <vector>

class CDC;

class CRegionNaviCtrl {
public:
    static constexpr int kMaxPasses = 1000; // passes laid at most by one generation

    double GetAngle() const { return m_dAngle; }
    double GetSpacing() const { return m_dSpacing; }
    double GetOffset() const { return m_dOffset; }
    // Stores the direction reduced into [-pi/2, pi/2): a and a - pi give the same family of lines.
    void SetAngle(double a);
    // Stores |spacing| and the offset reduced into [0, spacing). A spacing of 0 (or not a number) is
    // refused: nothing changes and the result is false.
    bool SetOffsetAndSpacing(double offset, double spacing);

    bool CanGenerateLines() const { return m_boundary.size() > 2; }
    bool HasNextLine() const { return m_nCurrent < int(m_lines.size()) - 1; }
    bool HasPrevLine() const { return m_nCurrent > 0; }

    // Replaces the lines: passes across the region in the direction of the normal n = (-sin, cos) of the
    // angle, the first at the offset from the boundary point lying farthest against n, then one spacing
    // apart. Each pass gives the pieces of its line inside the region, in ascending north (|angle| < pi/4)
    // or east; each line runs from its lower to its higher north (or east). No current line afterwards.
    // False, with nothing changed, for fewer than three boundary points or a region that would take more
    // than kMaxPasses passes (the caller tells the surveyor to widen the spacing).
    bool GenerateLines();
    // Makes line i current: the line current before is marked visited, the navigation line takes line
    // i, and is turned round when the last position given lies beyond its end. False for an index
    // outside the list.
    bool SelectLine(int i);
    bool NextLine() { return SelectLine(m_nCurrent + 1); }
    bool PrevLine() { return SelectLine(m_nCurrent - 1); }
    // Makes current the line whose straight line passes nearest to the point (the first of equals).
    bool SelectNearestLine(double north, double east);
    // A new position: the navigation line's figures are recomputed from it, and with automatic change on
    // a position beyond the end of the current line moves on to the nearest line not yet walked.
    void SetPosition(double north, double east);
    // Moves on to the nearest line not yet walked: the nearest neighbours in the list first, the one
    // whose straight line passes nearer to the position when there are two. The line left is marked
    // visited; the navigation line takes the new line, turned round when the position lies beyond its
    // end, with its figures recomputed from the position. False when there is no current line or no line
    // left to walk.
    bool AutoChangeLine();
    // The boundary in grey, closed from three points on, and the lines by their state: not yet walked
    // dashed blue, current solid red, walked grey. One boundary point shows as a small square.
    void Draw(CDC *dc) const;

    std::vector<CPointXY> m_boundary;
    std::vector<CWorkLine> m_lines;
    int m_bAutoChange = 1;
    int m_nCurrent = -1;
    CPointXY m_position;
    bool m_bHasPosition = false; // a position was given since the start
    CNaviLine *m_pNaviLine = nullptr;
    double m_dAngle = 0.5235987755982988; // 30 degrees
    double m_dSpacing = 10.0;
    double m_dOffset = 0.0;

private:
    // The index of the boundary point lying farthest against n (the first of equals), 0 when none lies
    // beyond point 0.
    int FindStartVertex() const;
    // The navigation line takes the line, its figures recomputed from the last position, and is turned
    // round when that position lies beyond the line's end.
    void FollowLine(const CWorkLine &line);
};

// Signed distance of point a from the straight line through base with the direction angle: positive on
// the side of angle + 90 degrees.
double SignedOffsetFromLine(const CPointXY &a, const CPointXY &base, double angle);
// The same for the straight line through start and end.
double SignedOffsetFromSegmentLine(const CPointXY &p, const CPointXY &start, const CPointXY &end);
