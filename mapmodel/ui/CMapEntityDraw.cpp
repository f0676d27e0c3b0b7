#include "mapmodel/CMapEntity.h"

#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CLine.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CText.h"

#include "mapmodel/ui/SymbolPens.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CPen.h"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

namespace {

// Calls visit with the entity as its own class.
template <typename Visit> void WithEntityClass(CMapEntity &entity, Visit visit) {
    switch (entity.GetEntityType()) {
    case MapEntityDian:
        return visit(static_cast<CDian &>(entity));
    case MapEntityKzd:
        return visit(static_cast<CKzd &>(entity));
    case MapEntityPline:
        return visit(static_cast<CPline &>(entity));
    case MapEntityCircle:
        return visit(static_cast<CCircle &>(entity));
    case MapEntityArc:
        return visit(static_cast<CArc &>(entity));
    case MapEntityText:
        return visit(static_cast<CText &>(entity));
    case MapEntityLine:
        return visit(static_cast<CLine &>(entity));
    }
}

CBrush &PooledBrush(UINT style, COLORREF colour) {
    static std::map<std::pair<UINT, COLORREF>, std::unique_ptr<CBrush>> brushes;
    auto &brush = brushes[{style, colour}];
    if (!brush) {
        brush = std::make_unique<CBrush>();
        LOGBRUSH log{style, colour, 0};
        brush->CreateBrushIndirect(&log);
    }
    return *brush;
}

} // namespace

// Layer pens and brushes live for the whole run, one per look, so that a pen still selected into a
// context after its entity is gone never dangles.
CPen &PooledPen(UINT style, int width, COLORREF colour) {
    using Look = std::tuple<UINT, int, COLORREF>;
    static std::map<Look, std::unique_ptr<CPen>> pens;
    // A drawing asks for the same few dozen looks tens of thousands of times (an entity's layer pen and
    // the pens of its symbols), so each look is first sought in a small table indexed by the look itself
    // before the map is searched.
    struct Recent {
        UINT style = 0;
        int width = 0;
        COLORREF colour = 0;
        CPen *pen = nullptr;
    };
    constexpr unsigned kRecentBits = 6;
    static Recent recent[1u << kRecentBits];
    const std::uint32_t hash =
        (std::uint32_t(colour) ^ (std::uint32_t(style) << 24) ^ (std::uint32_t(width) << 16)) * 2654435761u;
    Recent &slot = recent[hash >> (32 - kRecentBits)];
    if (slot.pen && slot.style == style && slot.width == width && slot.colour == colour)
        return *slot.pen;
    auto &pen = pens[Look{style, width, colour}];
    if (!pen)
        pen = std::make_unique<CPen>(int(style), width, colour);
    slot = Recent{style, width, colour, pen.get()};
    return *pen;
}

CPen *CMapEntity::SelectLayerPen(CDC *dc, int layer) {
    // The context tells its pen only by handing it back when another is selected.
    CPen &probe = PooledPen(PS_SOLID, 1, 0);
    CPen *previous = dc->SelectObject(&probe);
    LOGPEN log;
    if (!previous || !previous->GetLogPen(&log)) {
        if (previous)
            dc->SelectObject(previous);
        return nullptr;
    }
    dc->SelectObject(&PooledPen(log.lopnStyle, int(log.lopnWidth.x), GetLayerColor(layer)));
    return previous;
}

COLORREF CMapEntity::SetLayerTextColor(CDC *dc, int layer) {
    return dc->SetTextColor(GetLayerColor(layer));
}

CBrush *CMapEntity::SelectLayerBrush(CDC *dc, int layer) {
    CBrush &probe = PooledBrush(BS_NULL, 0);
    CBrush *previous = dc->SelectObject(&probe);
    LOGBRUSH log;
    if (!previous || !previous->GetLogBrush(&log)) {
        if (previous)
            dc->SelectObject(previous);
        return nullptr;
    }
    if (log.lbStyle == BS_SOLID) {
        dc->SelectObject(&PooledBrush(BS_SOLID, GetLayerColor(layer)));
        return previous;
    }
    if (log.lbStyle == BS_NULL)
        return previous;
    dc->SelectObject(previous);
    return nullptr;
}

void CMapEntity::Draw(CDC *dc, int mode) {
    WithEntityClass(*this, [&](auto &entity) { entity.Draw(dc, mode); });
}

void CMapEntity::EditProperties(CDC *dc) {
    WithEntityClass(*this, [&](auto &entity) { entity.EditProperties(dc); });
}
