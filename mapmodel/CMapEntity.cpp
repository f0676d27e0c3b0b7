/*
 * Maps type codes to class records and creates empty entities from them, and handles the header
 * that starts entity records. A loader picks the class by code, then lets the new object read its
 * own record.
 */
#include "mapmodel/CMapEntity.h"

#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CLine.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CText.h"
#include "mapmodel/MapDisplayState.h"

namespace {

template <typename T> std::unique_ptr<CMapEntity> Create() {
    return std::make_unique<T>();
}

// Runtime class records, by type code 1..7.
const MapEntityClass kEntityClasses[kMapEntityTypeCount] = {
    {L"CDian", 1, MapEntityDian, &Create<CDian>},    {L"CKzd", 1, MapEntityKzd, &Create<CKzd>},
    {L"CPline", 1, MapEntityPline, &Create<CPline>}, {L"CCircle", 1, MapEntityCircle, &Create<CCircle>},
    {L"CArc", 1, MapEntityArc, &Create<CArc>},       {L"CText", 1, MapEntityText, &Create<CText>},
    {L"CLine", 1, MapEntityLine, &Create<CLine>},
};

} // namespace

const MapEntityClass *MapEntityClassOf(int type) {
    // The code less 1 is the index, so the table must stay in code order: 7 gives entry 6, while 0
    // and 8 give null.
    return type >= 1 && type <= kMapEntityTypeCount ? &kEntityClasses[type - 1] : nullptr;
}

std::unique_ptr<CMapEntity> CreateMapEntity(int type) {
    const MapEntityClass *cls = MapEntityClassOf(type);
    return cls ? cls->createObject() : nullptr;
}

CMapEntity::CMapEntity() = default;

COLORREF CMapEntity::GetLayerColor(int layer) const {
    return LayerColor(layer);
}

void CMapEntity::SerializeHeader(CArchive &ar) {
    if (ar.IsStoring()) {
        ar << m_dCode << WORD(m_nLayer) << m_nFlags;
    } else {
        WORD layer = 0;
        ar >> m_dCode >> layer >> m_nFlags;
        m_nLayer = SHORT(layer);
        // The deleted flag is not in the header, so a loaded entity starts as present; callers
        // must leave deleted ones out when saving.
        m_nDeleted = 0;
    }
}

double PickRadius() {
    return double(g_nPickRadius);
}
