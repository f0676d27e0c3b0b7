#include "mapmodel/CMapFile.h"

#include "mapmodel/CKzd.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CText.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapRecordIO.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string_view>

namespace {

constexpr int kReservedDoubles = 4;
// Entity type reported for a survey point string that is too long.
constexpr int kSurveyPointRecord = 0;
// The bytes of a survey point with an empty code and name: number, attribute, three coordinates and
// the two counts.
constexpr ULONGLONG kSmallestSurveyPointRecord = 2 + 2 + 3 * 8 + 2 + 2;

void CheckText(const CString &text, int type) {
    if (TooLongForMapRecord(text))
        throw CMapFileException(CMapFileException::textTooLong, type);
}

// CheckStorable, answering the number of live entities of each type (index type - 1).
std::array<int, kMapEntityTypeCount> CheckAndCount(const CMapEntityStore &store,
                                                   const CSurveyPointArray &points) {
    std::array<int, kMapEntityTypeCount> live{};
    for (int type = 1; type <= kMapEntityTypeCount; ++type) {
        live[std::size_t(type - 1)] = store.CountLive(type);
        if (live[std::size_t(type - 1)] > kMaxMapRecordCount)
            throw CMapFileException(CMapFileException::tooManyEntities, type);
        if (type != MapEntityKzd && type != MapEntityText)
            continue; // only these carry texts
        for (const auto &entity : store.GetList(type)) {
            if (entity->m_nDeleted == 1)
                continue;
            if (type == MapEntityKzd)
                CheckText(static_cast<const CKzd &>(*entity).m_strName, type);
            else if (type == MapEntityText)
                CheckText(static_cast<const CText &>(*entity).m_strText, type);
        }
    }
    for (int i = 0; i < points.GetSize(); ++i) {
        if (points.HasTextUnits(i)) {
            if (points.CodeUnits(i).size() > std::size_t(kMaxMapRecordCount) ||
                points.NameUnits(i).size() > std::size_t(kMaxMapRecordCount))
                throw CMapFileException(CMapFileException::textTooLong, kSurveyPointRecord);
        } else {
            const CSurveyPoint point = points[i];
            CheckText(point.code, kSurveyPointRecord);
            CheckText(point.name, kSurveyPointRecord);
        }
    }
    return live;
}

} // namespace

void CMapFile::CheckStorable(const CMapEntityStore &store, const CSurveyPointArray &points) {
    CheckAndCount(store, points);
}

void CMapFile::Write(CArchive &ar, const CMapEntityStore &store, const CSurveyPointArray &points) {
    const std::array<int, kMapEntityTypeCount> live = CheckAndCount(store, points);
    ar << kMapFileVersion;
    WriteMapFloat(ar, g_dMapScale);
    ar << g_dMapLeft << g_dMapTop;
    for (int i = 0; i < kReservedDoubles; ++i)
        ar << 0.0;
    for (int type = 1; type <= kMapEntityTypeCount; ++type) {
        ar << WORD(live[std::size_t(type - 1)]);
        for (const auto &entity : store.GetList(type))
            if (entity->m_nDeleted != 1)
                entity->SerializeRecord(ar, kMapFileVersion);
    }
    ar << DWORD(points.GetSize());
    for (int i = 0; i < points.GetSize(); ++i) {
        if (!points.HasTextUnits(i)) {
            WriteSurveyPoint(ar, points[i]);
            continue;
        }
        // The texts go out as the list keeps them: the file's own units.
        ar << WORD(points.GetNumber(i)) << WORD(points.GetAttribute(i)) << points.GetEast(i)
           << points.GetNorth(i) << points.GetHeight(i);
        for (const std::u16string_view units : {points.CodeUnits(i), points.NameUnits(i)}) {
            ar << WORD(units.size());
            ar.Write(units.data(), UINT(units.size() * 2));
        }
    }
}

void CMapFile::Read(CArchive &ar, CMapEntityStore &store, CSurveyPointArray &points, bool insert) {
    WORD version = 0;
    ar >> version;
    const double scale = ReadMapFloat(ar);
    double left = 0.0, top = 0.0, reserved = 0.0;
    ar >> left >> top;
    for (int i = 0; i < kReservedDoubles; ++i)
        ar >> reserved;
    // A scale of zero or below, or not a number, would break every pixel conversion; a view origin beyond
    // any map (a flipped exponent bit makes 500000 m 6.7e159 m) cannot be drawn or moved. The view stays
    // where it was for either.
    const bool originOnMap = std::fabs(left) <= kMaxViewCoordinate && std::fabs(top) <= kMaxViewCoordinate;
    SetMapPlacement(std::isfinite(scale) && scale > 0.0 ? scale : g_dMapScale,
                    originOnMap ? left : g_dMapLeft, originOnMap ? top : g_dMapTop);

    g_nPairNumberBase = g_nNextPairNumber;
    for (int type = 1; type <= kMapEntityTypeCount; ++type) {
        WORD raw = 0;
        ar >> raw;
        const SHORT count = SHORT(raw);
        for (SHORT i = 0; i < count; ++i) {
            std::unique_ptr<CMapEntity> entity = CreateMapEntity(type);
            entity->SerializeRecord(ar, version);
            store.Add(std::move(entity));
        }
    }
    if (insert)
        return;

    DWORD count = 0;
    ar >> count;
    // Room for the points at once, but never for more than the bytes left could hold: a broken count
    // then fails at the end of the file instead of asking for memory it cannot have.
    const ULONGLONG length = ar.GetFile()->GetLength(), at = ar.GetPosition();
    const ULONGLONG fit = (length > at ? length - at : 0) / kSmallestSurveyPointRecord;
    const ULONGLONG room = std::min<ULONGLONG>(count, std::min<ULONGLONG>(fit, INT_MAX / 2));
    points.Reserve(points.GetSize() + int(room));
    // The texts' units take what the file has left beyond the fixed part of each point: exact for a
    // whole map, so the store is neither grown twice nor reserved beyond the file.
    points.ReserveTextUnits(std::size_t((length > at ? length - at : 0) - room * kSmallestSurveyPointRecord) /
                            2);
    g_nLastPointNumber = 0;
    for (DWORD i = 0; i < count; ++i) {
        WORD number = 0, attribute = 0;
        double east = 0.0, north = 0.0, height = 0.0;
        ar >> number >> attribute >> east >> north >> height;
        // The code's and the name's units are read straight into the list's store, as ReadMapString
        // would take them.
        std::size_t units[2] = {0, 0};
        for (std::size_t &n : units) {
            WORD raw = 0;
            ar >> raw;
            ar.ReadExact(points.GrowTextUnits(raw), UINT(raw) * 2);
            if (raw > kMaxMapRecordCount)
                throw CArchiveException(CArchiveException::badIndex);
            n = raw;
        }
        points.AddReadPoint(SHORT(number), SHORT(attribute), east, north, height, units[0], units[1]);
        if (SHORT(number) > g_nLastPointNumber)
            g_nLastPointNumber = SHORT(number);
    }
}

void CMapFile::WriteSurveyPoint(CArchive &ar, const CSurveyPoint &point) {
    ar << WORD(point.number) << WORD(point.attribute) << point.east << point.north << point.height;
    WriteMapString(ar, point.code, kSurveyPointRecord);
    WriteMapString(ar, point.name, kSurveyPointRecord);
}

CSurveyPoint CMapFile::ReadSurveyPoint(CArchive &ar) {
    CSurveyPoint point;
    WORD number = 0, attribute = 0;
    ar >> number >> attribute >> point.east >> point.north >> point.height;
    point.number = SHORT(number);
    point.attribute = SHORT(attribute);
    point.code = ReadMapString(ar);
    point.name = ReadMapString(ar);
    return point;
}
