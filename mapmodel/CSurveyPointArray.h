// The survey point list of the map, and the numbering of stored points.
//
// A map may hold a million points, so the list keeps them compactly: one fixed record a point (number,
// attribute, coordinates, where its texts lie) and the code and name of all points in one store of
// UTF-16 units, as the map file holds them, so that reading and writing a map copy the units as they are.
// A point is built when asked for (GetAt); loops that need only coordinates or numbers use the accessors
// that build no text. The rare text that UTF-16 cannot carry as it is (a character beyond U+10FFFF, or a
// high surrogate followed by a low one as two characters) is kept aside whole, so that every point comes
// back exactly as it was set.
#pragma once

#include "mapmodel/CSurveyPoint.h"
#include "platform/Types.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The allocator of the text store: growing it leaves the new units as they are, for the reader to fill,
// instead of setting them to zero first.
template <typename T> struct UnfilledAllocator : std::allocator<T> {
    template <typename U> struct rebind { using other = UnfilledAllocator<U>; };
    UnfilledAllocator() = default;
    template <typename U> UnfilledAllocator(const UnfilledAllocator<U> &) noexcept {}
    template <typename U> void construct(U *p) noexcept { ::new (static_cast<void *>(p)) U; }
    template <typename U, typename... Args> void construct(U *p, Args &&...args) {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }
};

class CSurveyPointArray {
public:
    CSurveyPointArray() = default;
    CSurveyPointArray(const CSurveyPointArray &) = default;
    CSurveyPointArray &operator=(const CSurveyPointArray &) = default;
    // The list moved from is left empty.
    CSurveyPointArray(CSurveyPointArray &&other) noexcept;
    CSurveyPointArray &operator=(CSurveyPointArray &&other) noexcept;

    // Appends a copy at the end and returns its index.
    int Add(const CSurveyPoint &point);
    // Replaces the point at index by a copy; an index outside 0..count - 1 throws std::invalid_argument
    // and changes nothing.
    void SetAt(int index, const CSurveyPoint &point);
    // The point at index; an index outside 0..count - 1 throws std::invalid_argument.
    CSurveyPoint GetAt(int index) const;
    CSurveyPoint operator[](int index) const { return GetAt(index); }
    // As SetAt, but an index at or beyond the count first grows the list with empty points up to it; a
    // negative index throws std::invalid_argument.
    void SetAtGrow(int index, const CSurveyPoint &point);
    // Removes count points from index on, the later points moving down in order; a negative index or
    // count, or index + count beyond the list, throws std::invalid_argument and changes nothing.
    void RemoveAt(int index, int count = 1);
    // Grows the list with empty points or cuts it to count points (0 empties it); a negative count throws
    // std::invalid_argument.
    void SetSize(int count);
    // Makes room for count points in all, so that adding up to that many moves none.
    void Reserve(int count) { m_records.reserve(std::size_t(count > 0 ? count : 0)); }
    int GetSize() const { return int(m_records.size()); }
    int GetUpperBound() const { return GetSize() - 1; }
    void RemoveAll();

    // The fields of the point at index, without building its texts; an index outside 0..count - 1 throws
    // std::invalid_argument.
    int GetNumber(int index) const { return Record(index).number; }
    int GetAttribute(int index) const { return Record(index).attribute; }
    double GetEast(int index) const { return Record(index).east; }
    double GetNorth(int index) const { return Record(index).north; }
    double GetHeight(int index) const { return Record(index).height; }
    CString GetName(int index) const;

    // ---- The map file's side: texts as UTF-16 units ----

    // Makes room for units more UTF-16 units of texts, so that adding points whose texts take up to that
    // many moves none.
    void ReserveTextUnits(std::size_t units);
    // Room for units more units at the end of the text store, to be filled before AddReadPoint; valid
    // until the list next changes.
    char16_t *GrowTextUnits(std::size_t units) {
        m_units.resize(m_units.size() + units);
        return m_units.data() + m_units.size() - units;
    }
    // Appends a point whose code and name are the last codeUnits + nameUnits units made room for by
    // GrowTextUnits (the code first); returns its index.
    int AddReadPoint(int number, int attribute, double east, double north, double height,
                     std::size_t codeUnits, std::size_t nameUnits) {
        const std::size_t end = m_units.size();
        if (codeUnits > kLongestStoredText || nameUnits > kLongestStoredText || end > kStoreEnd ||
            codeUnits + nameUnits > end - m_liveUnits)
            return AddReadPointAside(number, attribute, east, north, height, codeUnits, nameUnits);
        if (m_records.size() == m_records.capacity())
            m_records.reserve(std::max<std::size_t>(16, 2 * m_records.capacity()));
        m_records.push_back({east, north, height, number, attribute,
                             std::uint32_t(end - codeUnits - nameUnits), std::uint16_t(codeUnits),
                             std::uint16_t(nameUnits)});
        m_liveUnits += codeUnits + nameUnits;
        return GetUpperBound();
    }
    // True when the texts of the point at index lie in the store as UTF-16 units (CodeUnits, NameUnits);
    // false for the rare point whose texts are kept aside (GetAt gives them).
    bool HasTextUnits(int index) const { return Record(index).codeUnits != kAside; }
    // The units the text store holds, those of the points and the room left by replaced and removed
    // texts that has not yet been reclaimed.
    std::size_t GetTextStoreUnits() const { return m_units.size(); }
    std::u16string_view CodeUnits(int index) const {
        const PointRecord &r = Record(index);
        return r.codeUnits == kAside ? std::u16string_view()
                                     : std::u16string_view(m_units.data() + r.at, r.codeUnits);
    }
    std::u16string_view NameUnits(int index) const {
        const PointRecord &r = Record(index);
        return r.codeUnits == kAside ? std::u16string_view()
                                     : std::u16string_view(m_units.data() + r.at + r.codeUnits, r.nameUnits);
    }

private:
    struct PointRecord {
        double east = 0.0;
        double north = 0.0;
        double height = 0.0;
        int number = 0;
        int attribute = 0;
        // The first unit of the code in m_units, the name following it; for texts kept aside, their key
        // in m_aside.
        std::uint32_t at = 0;
        std::uint16_t codeUnits = 0; // kAside: the texts are kept aside
        std::uint16_t nameUnits = 0;
    };
    static constexpr std::uint16_t kAside = 0xFFFF;
    // The most units a text may take in the store, and the end of the store's positions; a text beyond
    // either (never in a map file) is kept aside.
    static constexpr std::size_t kLongestStoredText = 0xFFFE;
    static constexpr std::size_t kStoreEnd = 0xFFFFFFFF;

    // Inline: the loops over all points ask for a record at each step.
    const PointRecord &Record(int index) const {
        if (index < 0 || index >= GetSize())
            ThrowOutOfRange();
        return m_records[std::size_t(index)];
    }
    [[noreturn]] static void ThrowOutOfRange();
    int AddReadPointAside(int number, int attribute, double east, double north, double height,
                          std::size_t codeUnits, std::size_t nameUnits);
    // The record of point, its texts placed in the store (where old's texts were, when they fit) or
    // aside. Throws only before anything has changed.
    PointRecord Place(const CSurveyPoint &point, const PointRecord *old);
    // Forgets the texts of record: their units become room to reclaim, or the aside entry goes.
    void Release(const PointRecord &record);
    // Copies the live texts into a store of their own size when the room left by replaced and removed
    // texts has grown past the live texts (and a small floor).
    void ReclaimIfWasteful();
    CString TextOf(std::size_t at, std::size_t units) const;
    // Keeps the texts aside and marks record so.
    void PlaceAside(PointRecord &record, const CString &code, const CString &name);

    std::vector<PointRecord> m_records;
    std::vector<char16_t, UnfilledAllocator<char16_t>> m_units;
    std::size_t m_liveUnits = 0; // units of m_units that belong to a point; the rest is room to reclaim
    std::unordered_map<std::uint32_t, std::pair<CString, CString>> m_aside; // code, name
    std::uint32_t m_nextAsideKey = 0;
};

// All survey points of the map; lives for the whole run.
extern CSurveyPointArray g_surveyPoints;
// The highest survey point number in use; 0 for an empty map. The map file keeps numbers in 16 bits, so
// no point is numbered beyond kMaxSurveyPointNumber.
extern int g_nLastPointNumber;
constexpr int kMaxSurveyPointNumber = 32767;
// The message of a list whose numbers are used up.
extern const wchar_t *const kSurveyPointNumbersUsedUp;
// True while a new survey point can still be numbered (g_nLastPointNumber below the largest number).
bool SurveyPointNumberLeft();

// The index of the first point of g_surveyPoints, from index 0, whose number equals number; -1 when none.
int FindSurveyPointIndex(int number);
