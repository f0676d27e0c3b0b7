// CSymbologyRenderer: the symbol renderer that draws the map's symbology: point symbols and markers,
// library line symbols, coded double lines, slope hachures, hatch spans, the area fill and the fixed-shape
// polyline symbols. The document installs one with SetMapSymbolRenderer and names the entity lists in
// which slope lines find their companions.
#pragma once

#include "mapmodel/ui/MapSymbolRenderer.h"
#include "mapmodel/ui/PairedLines.h"

#include <optional>

class CMapEntityStore;

class CSymbologyRenderer : public CMapSymbolRenderer {
public:
    // map: the entity lists that slope lines search for their companions; null draws no hachures.
    explicit CSymbologyRenderer(const CMapEntityStore *map = nullptr) : m_map(map) {}
    void SetCompanionMap(const CMapEntityStore *map) {
        m_map = map;
        m_companion.reset();
    }

    void DrawPointSymbol(CDC *dc, double code, double east, double north, double height, double rotation,
                         int layer) override;
    void DrawPointMarker(CDC *dc, double east, double north, double height, int layer) override;
    void DrawLibraryLineSegment(CDC *dc, int x0, int y0, int x1, int y1, int *phase, SHORT symbolIndex,
                                SHORT reverse, int layer) override;
    void DrawCodedLineSegment(CDC *dc, int xPrev, int yPrev, int x0, int y0, int x1, int y1, int *distance,
                              int *alternation, double code, SHORT reverse, int layer) override;
    void DrawPairedLineSegment(CDC *dc, int x0, int y0, int x1, int y1, double code, SHORT pairNumber,
                               int *distance, int *alternation, int layer) override;
    void BeginPairedLine(double code, SHORT pairNumber) override;
    void EndPairedLine() override;
    void DrawHatchSpan(CDC *dc, int xStart, int y, int xEnd, int yEnd, double code, int layer) override;
    void DrawTwoPointSymbol(CDC *dc, const CPline &line, POINT p0, POINT p1, int mode) override;
    void DrawFourPointSymbol(CDC *dc, const CPline &line, const POINT corners[4], int mode) override;
    void DrawSegmentSymbol(CDC *dc, const CPline &line, POINT p0, POINT p1, int mode) override;
    void FillPolylineArea(CDC *dc, const CPline &line, const std::vector<POINT> &polygon,
                          bool fitted) override;

private:
    const CMapEntityStore *m_map;
    // The companion of the paired line being drawn, between BeginPairedLine and EndPairedLine.
    std::optional<PairedLineCompanion> m_companion;
};
