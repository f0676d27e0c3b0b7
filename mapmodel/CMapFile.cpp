#include "mapmodel/CMapFile.h"

#include "mapmodel/CKzd.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CText.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapPlace.h"
#include "mapmodel/MapRecordIO.h"
#include "platform/Utf16.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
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

// Checks that the entities fit the format (no more live entities of a type than the map's room, no name
// or text longer than 32767 units; CMapFileException otherwise), answering the number of live entities of
// each type (index type - 1).
std::array<int, kMapEntityTypeCount> CheckEntitiesAndCount(const CMapEntityStore &store) {
    std::array<int, kMapEntityTypeCount> live{};
    for (int type = 1; type <= kMapEntityTypeCount; ++type) {
        live[std::size_t(type - 1)] = store.CountLive(type);
        if (live[std::size_t(type - 1)] > kMapEntityRoom)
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
    return live;
}

// Where a survey point's code count lies in its record: after the number, the attribute and the three
// coordinates.
constexpr std::size_t kSurveyPointCodeCountAt = 2 + 2 + 3 * 8;

template <typename T> T Get(const char *at) {
    T value;
    std::memcpy(&value, at, sizeof value); // the host's byte order is the file's (see CArchive)
    return value;
}

template <typename T> char *Put(char *out, T value) {
    std::memcpy(out, &value, sizeof value); // the host's byte order is the file's (see CArchive)
    return out + sizeof value;
}

// Throws CMapFileException(textTooLong, 0) when the code or name of the point at index cannot be stored.
void CheckSurveyPointTexts(const CSurveyPointArray &points, int index) {
    if (points.HasTextUnits(index)) {
        if (points.CodeUnits(index).size() > std::size_t(kMaxMapRecordCount) ||
            points.NameUnits(index).size() > std::size_t(kMaxMapRecordCount))
            throw CMapFileException(CMapFileException::textTooLong, kSurveyPointRecord);
        return;
    }
    const CSurveyPoint point = points[index];
    CheckText(point.code, kSurveyPointRecord);
    CheckText(point.name, kSurveyPointRecord);
}

// Puts a text's count and units at out; answers the end.
char *PutUnits(char *out, std::u16string_view units) {
    out = Put(out, WORD(units.size()));
    if (!units.empty()) // an empty text of an empty store has no units to point at
        std::memcpy(out, units.data(), units.size() * 2);
    return out + units.size() * 2;
}

} // namespace

void CMapFile::Write(CArchive &ar, const CMapEntityStore &store, const CSurveyPointArray &points) {
    // The survey points' texts are checked as each point is written (WriteSurveyPoint), in the same pass.
    const std::array<int, kMapEntityTypeCount> live = CheckEntitiesAndCount(store);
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
        CheckSurveyPointTexts(points, i);
        const std::u16string_view code = points.CodeUnits(i), name = points.NameUnits(i);
        ar.WriteFilled(kSmallestSurveyPointRecord + 2 * (code.size() + name.size()), [&](char *out) {
            char *at = Put(out, WORD(points.GetNumber(i)));
            at = Put(at, WORD(points.GetAttribute(i)));
            at = Put(at, points.GetEast(i));
            at = Put(at, points.GetNorth(i));
            at = Put(at, points.GetHeight(i));
            return std::size_t(PutUnits(PutUnits(at, code), name) - out);
        });
    }
}

CMapFile::LeftOut CMapFile::Read(CArchive &ar, CMapEntityStore &store, CSurveyPointArray &points,
                                 bool insert) {
    LeftOut leftOut;
    WORD version = 0;
    ar >> version;
    const double scale = ReadMapFloat(ar);
    double left = 0.0, top = 0.0, reserved = 0.0;
    ar >> left >> top;
    for (int i = 0; i < kReservedDoubles; ++i)
        ar >> reserved;
    // A scale that no view can take (zero or below, not a number, beyond any zoom) would break every pixel
    // conversion; a view origin off any map cannot be drawn or moved. Either is left out and the view
    // stays where it was: the map's own contents still load.
    if (!ViewPlacementKept(scale, left, top))
        leftOut.view = true;
    else
        SetMapPlacement(scale, left, top);

    g_nPairNumberBase = g_nNextPairNumber;
    for (int type = 1; type <= kMapEntityTypeCount; ++type) {
        WORD raw = 0;
        ar >> raw;
        const SHORT count = SHORT(raw);
        for (SHORT i = 0; i < count; ++i) {
            std::unique_ptr<CMapEntity> entity = CreateMapEntity(type);
            entity->SerializeRecord(ar, version);
            if (entity->LiesOffAnyMap())
                ++leftOut.entities;
            else
                store.Add(std::move(entity));
        }
    }
    if (insert)
        return leftOut;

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
        // A record that lies whole in what the archive has read ahead is taken from there in one go;
        // one that crosses the end of the read-ahead, or whose counts are out of range, is read field by
        // field below (which also gives the same exceptions).
        if (const std::string_view ahead = ar.Ahead(); ahead.size() >= kSmallestSurveyPointRecord) {
            const char *at = ahead.data();
            const WORD codeUnits = Get<WORD>(at + kSurveyPointCodeCountAt);
            const std::size_t nameCountAt = kSurveyPointCodeCountAt + 2 + 2 * std::size_t(codeUnits);
            if (codeUnits <= kMaxMapRecordCount && ahead.size() >= nameCountAt + 2) {
                const WORD nameUnits = Get<WORD>(at + nameCountAt);
                const std::size_t length = nameCountAt + 2 + 2 * std::size_t(nameUnits);
                if (nameUnits <= kMaxMapRecordCount && ahead.size() >= length) {
                    const double east = Get<double>(at + 4), north = Get<double>(at + 12),
                                 height = Get<double>(at + 20);
                    if (OffAnyMap(east, north, height)) {
                        ++leftOut.points;
                        ar.Skip(length);
                        continue;
                    }
                    // An empty store has no units to copy to (nor a point with no texts anything to copy).
                    if (codeUnits + nameUnits != 0) {
                        char16_t *units = points.GrowTextUnits(std::size_t(codeUnits) + nameUnits);
                        std::memcpy(units, at + kSurveyPointCodeCountAt + 2, 2 * std::size_t(codeUnits));
                        std::memcpy(units + codeUnits, at + nameCountAt + 2, 2 * std::size_t(nameUnits));
                    }
                    const SHORT number = SHORT(Get<WORD>(at));
                    points.AddReadPoint(number, SHORT(Get<WORD>(at + 2)), east, north, height, codeUnits,
                                        nameUnits);
                    if (number > g_nLastPointNumber)
                        g_nLastPointNumber = number;
                    ar.Skip(length);
                    continue;
                }
            }
        }
        WORD number = 0, attribute = 0;
        double east = 0.0, north = 0.0, height = 0.0;
        ar >> number >> attribute >> east >> north >> height;
        const bool off = OffAnyMap(east, north, height);
        // The code's and the name's units are read straight into the list's store, as ReadMapString
        // would take them; those of a point left out are read past.
        std::size_t units[2] = {0, 0};
        for (std::size_t &n : units) {
            WORD raw = 0;
            ar >> raw;
            if (raw > kMaxMapRecordCount)
                throw CArchiveException(CArchiveException::badIndex);
            if (off) {
                std::u16string past(raw, u'\0');
                ar.ReadExact(past.data(), UINT(raw) * 2);
            } else {
                ar.ReadExact(points.GrowTextUnits(raw), UINT(raw) * 2);
            }
            n = raw;
        }
        if (off) {
            ++leftOut.points;
            continue;
        }
        points.AddReadPoint(SHORT(number), SHORT(attribute), east, north, height, units[0], units[1]);
        if (SHORT(number) > g_nLastPointNumber)
            g_nLastPointNumber = SHORT(number);
    }
    return leftOut;
}

void CMapFile::WriteSurveyPoint(CArchive &ar, const CSurveyPoint &point) {
    CheckText(point.code, kSurveyPointRecord);
    CheckText(point.name, kSurveyPointRecord);
    // The record is assembled in the archive's buffer in one pass and sent with the next full buffer.
    const std::wstring &code = point.code.str(), &name = point.name.str();
    ar.WriteFilled(kSmallestSurveyPointRecord + 4 * (code.size() + name.size()), [&](char *out) {
        char *at = Put(out, WORD(point.number));
        at = Put(at, WORD(point.attribute));
        at = Put(at, point.east);
        at = Put(at, point.north);
        at = Put(at, point.height);
        at = platform::PutCountedUtf16Le(code, at);
        return std::size_t(platform::PutCountedUtf16Le(name, at) - out);
    });
}
