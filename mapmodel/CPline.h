// CPline (type 3): an open or closed chain of vertices drawn in the line style of its feature code; a
// segment may bulge into an arc, and fit word 2 smooths the chain into a fitted curve (FitCurve.h).
#pragma once

#include "mapmodel/CArc.h"
#include "mapmodel/CMapEntity.h"
#include "mapmodel/LineKinds.h"
#include "mapmodel/PlineVertex.h"

#include <memory>

// The next free pair number linking a paired line (kind -12) with its companion; 2 for an empty map.
extern SHORT g_nNextPairNumber;
// g_nNextPairNumber at the start of the current map file load; pair numbers read are shifted by
// g_nPairNumberBase - 2, so that an inserted file's pairs follow the document's own.
extern SHORT g_nPairNumberBase;

// Fit word of a polyline drawn as the fitted curve.
constexpr WORD kPlineFitCurve = 2;

class CPline : public CMapEntity {
public:
    const MapEntityClass *GetRuntimeClass() const override;
    // Vertices are 36 bytes in files of version 2006 and 20 bytes (no bulge, no second value) in any
    // other. Reading drops vertices with |east| or |north| at most 0.000001, derives the kind from the
    // code and, for a paired line, shifts the pair number past the document's own.
    void SerializeRecord(CArchive &ar, WORD fileVersion) override;
    void Transform(int mode, double dx, double dy, double angle, double scale) override;
    void Draw(CDC *dc, int mode);
    void EditProperties(CDC *dc);
    // The dialog's values: code, fit and layer; the kind from the first record of g_lineCodes with the new
    // code (kept when none); reverse unless the line is paired (kind -12); closed only with at least three
    // vertices; each vertex's position and height, bulges kept. Reverse shows 0 for a paired line.
    PlineProperties GetProperties() const;
    void ApplyProperties(const PlineProperties &values);
    BOOL HitTest(int x, int y) override;
    // Leaves the outputs as they are when there are no vertices.
    void GetBounds(double &minE, double &minN, double &maxE, double &maxN) override;
    bool LiesOffAnyMap() const override;

    // Appends a vertex and returns its index.
    int AddVertex(PlineVertex vertex);
    // A copy of the vertex; an index outside 0..n-1 throws std::invalid_argument.
    PlineVertex GetVertex(int index) const;
    // n - 1.
    int GetUpperBound() const { return int(m_vertices.size()) - 1; }
    int GetVertexCount() const { return int(m_vertices.size()); }
    // The arc of bulged segment i (from vertex i to vertex (i + 1) mod n), or null when there is no such
    // segment or vertex i has no bulge.
    std::unique_ptr<CArc> MakeBulgeArc(int i) const;
    // Number of segments: c + n - 1, one less when closed and the last vertex repeats the first.
    int SegmentCount() const;
    // Draws the fitted curve through the first n vertices in the given draw mode with the pen the caller
    // selected: plain chords, library chords, coded and paired pieces and the area fill by the kind.
    void DrawLineAndFill(CDC *dc, int n, int mode);
    // True when the fitted curve is drawn and picked: fit word 2 and a visible window more than 1 m wide.
    bool UsesFittedPath() const;

    PlineVertexArray m_vertices;
    SHORT m_nReverse = 0; // reverse flag of the line style; for kind -12 the pair number
    WORD m_nFit = 0;      // 2 = fitted curve
    SHORT m_nKind = 0;    // line kind of the code, LineSymbolKind; not stored
    WORD m_nClosed = 0;   // 1 = closed back to the first vertex

private:
    // True when the pixel is too far from the box of the vertices for any straight segment to be hit;
    // false (no answer) for a chain with bulges.
    bool PixelFarFromStraightChain(int x, int y, int r) const;
};
