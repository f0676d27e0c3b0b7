// CMapEntity: what the seven map entity classes have in common: the type codes, the common header
// (feature code, layer, deleted flag, flags word) and the virtual operations.
//
// Coordinates are metres, east to the right and north up. Screen pixels come from MapToScreen
// (MapGeometry.h).
#pragma once

#include "mapmodel/IMapEditHost.h"
#include "platform/CArchive.h"
#include "platform/Types.h"

#include <memory>

class CBrush;
class CDC;
class CMapEntity;
class CPen;

// Entity type codes: the document list, the map file section, the class created on load and the undo
// record type.
enum MapEntityType : int {
    MapEntityDian = 1,   // CDian, point feature
    MapEntityKzd = 2,    // CKzd, control point
    MapEntityPline = 3,  // CPline, polyline, polygon or area
    MapEntityCircle = 4, // CCircle, circle through three points
    MapEntityArc = 5,    // CArc, arc through three points
    MapEntityText = 6,   // CText, text annotation
    MapEntityLine = 7,   // CLine, line segment
};
constexpr int kMapEntityTypeCount = 7;

// The runtime class record of an entity class: its name, schema 1, its type and how to create an empty
// object of it.
struct MapEntityClass {
    const wchar_t *className;
    int schema;
    MapEntityType type;
    std::unique_ptr<CMapEntity> (*createObject)();
};

// The runtime class of a type code, or null for a code outside 1..7.
const MapEntityClass *MapEntityClassOf(int type);
// An empty entity of a type code, or null for a code outside 1..7.
std::unique_ptr<CMapEntity> CreateMapEntity(int type);

// The version word of every map file written; files of other versions have 20-byte polyline vertices.
constexpr WORD kMapFileVersion = 2006;

// Draw modes.
enum MapDrawMode : int {
    MapDrawNormal = 0,
    MapDrawErase = 1,
    MapDrawHighlight = 2,
    MapDrawHighlightErase = 3,
};

class CMapEntity {
public:
    virtual ~CMapEntity() = default;

    virtual const MapEntityClass *GetRuntimeClass() const = 0;
    MapEntityType GetEntityType() const { return GetRuntimeClass()->type; }

    // Writes or reads the entity's map file record, common header first, by the archive's direction.
    void Serialize(CArchive &ar) { SerializeRecord(ar, kMapFileVersion); }
    // The same for a file of the given version word (only polyline vertices depend on it).
    virtual void SerializeRecord(CArchive &ar, WORD fileVersion) = 0;
    // Applies the plane similarity transform to every stored point, each passed as (x = north,
    // y = east), angle in radians: mode 1 inverse, 2 and 3 forward, any other mode nothing.
    virtual void Transform(int mode, double dx, double dy, double angle, double scale) = 0;
    // Draws the entity on the view's device context in one of the four draw modes (MapDrawMode); nothing
    // when its layer is hidden or it lies outside the visible window.
    //
    // Drawing and editing live with the drawing code in mapmodel/ui, so that the entities, their files and
    // their geometry build and test without any window: these two pass on to the class's own Draw and
    // EditProperties by the entity type.
    void Draw(CDC *dc, int mode);
    // Opens the class's property dialog through the edit host and, on OK, logs the change for undo
    // (operation 3, the class's type and the view's edit index), erases the old appearance, takes the
    // dialog's values, draws the new appearance and calls the document's change hook. Cancel, or no host,
    // changes nothing.
    void EditProperties(CDC *dc);
    // TRUE when the pixel lies within g_nPickRadius of the entity's drawn geometry (distance equal to the
    // radius included). Looks neither at the layer's visibility nor at the deleted flag.
    virtual BOOL HitTest(int x, int y) = 0;
    // The bounding rectangle in map metres.
    virtual void GetBounds(double &minE, double &minN, double &maxE, double &maxN) = 0;
    // True when a place, height, size or angle of the entity is one no map holds (not a number, or
    // beyond any view; MapPlace.h): such an entity cannot be drawn, picked or shown whole.
    virtual bool LiesOffAnyMap() const = 0;

    // The colour of a layer from g_layerColors (black for a number outside 0..11).
    COLORREF GetLayerColor(int layer) const;
    // Selects a pen of the current pen's style and width in the layer's colour and returns the pen that was
    // selected before, or null, with nothing changed, when the current pen cannot be read. The pens made
    // here live for the whole run, one per style, width and colour, so a selected pen never dangles.
    CPen *SelectLayerPen(CDC *dc, int layer);
    // Sets the text colour to the layer's colour; returns the previous text colour.
    COLORREF SetLayerTextColor(CDC *dc, int layer);
    // Selects a brush of the current brush's style in the layer's colour (solid, or the hollow brush) and
    // returns the previous brush; null, with nothing changed, for any other style or an unreadable brush.
    CBrush *SelectLayerBrush(CDC *dc, int layer);

    double m_dCode = 0.0; // feature code
    SHORT m_nLayer = 0;   // layer 0..11
    WORD m_nDeleted = 0;  // 1 = deleted: kept in its list, not drawn, picked, counted or saved
    WORD m_nFlags = 0;    // given by the creating operation and saved; 1 for a drawn entity

protected:
    CMapEntity();
    void SerializeHeader(CArchive &ar);

    // The common edit protocol around one class's dialog and its rule for taking the values.
    template <typename Props, typename Apply>
    void EditWith(CDC *dc, bool (IMapEditHost::*dialog)(Props &), Props values, Apply apply) {
        IMapEditHost *host = MapEditHost();
        if (!host || !(host->*dialog)(values))
            return;
        host->LogEdit(kEditOpModify, 1, GetEntityType(), host->EditIndex());
        Draw(dc, MapDrawErase);
        apply(values);
        Draw(dc, MapDrawNormal);
        host->OnEntityChanged(GetEntityType());
    }
};

// The pick radius as the hit tests compare it.
double PickRadius();
