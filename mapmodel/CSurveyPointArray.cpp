/*
 * Holds the survey points as small fixed-size records, with their code and name texts packed as
 * UTF-16 in one shared store, m_units. Place writes the texts of a point and Release gives up
 * those of a replaced or removed one; m_liveUnits counts the units that records still use, and
 * ReclaimIfWasteful packs the store when too much of the rest has piled up. Texts the store cannot
 * hold or give back unchanged go to the side table m_aside. Readers get copies put together from
 * record and texts, so a change to a point has to go back through SetAt.
 */
#include "mapmodel/CSurveyPointArray.h"

#include "platform/Utf16.h"

#include <algorithm>
#include <stdexcept>

CSurveyPointArray g_surveyPoints;
int g_nLastPointNumber = 0;
// Tells the surveyor that point numbers have reached 32767 and no more coordinate points can be
// added.
const wchar_t *const kSurveyPointNumbersUsedUp = L"点号已达32767，不能再增加坐标点！";

bool SurveyPointNumberLeft() {
    return g_nLastPointNumber < kMaxSurveyPointNumber;
}

namespace {

// Room left by replaced and removed texts is reclaimed only past this many units (and past the live
// texts), so that editing a few points never copies the store.
constexpr std::size_t kReclaimFloor = std::size_t(1) << 16;

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// True when the text's UTF-16 units give the same text back: no character beyond U+10FFFF, and no high
// surrogate followed by a low one (which would come back as one character).
bool CarriedByUtf16(std::wstring_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = char32_t(text[i]);
        if (c > 0x10FFFF)
            return false;
        // The two separate characters D83D and DE00 would come back as the single character
        // U+1F600. A surrogate standing alone is let through.
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(char32_t(text[i + 1])))
            return false;
    }
    return true;
}

// Puts the UTF-16 units of a text that UTF-16 carries (CarriedByUtf16) at out; answers the end.
char16_t *PutUtf16(std::wstring_view text, char16_t *out) {
    for (const wchar_t w : text) {
        const char32_t c = char32_t(w);
        // U+1F600 less 0x10000 is 0xF600; its upper bits 0x3D give D83D and its lower ten bits
        // 0x200 give DE00.
        if (c <= 0xFFFF) {
            *out++ = char16_t(c);
        } else {
            *out++ = char16_t(0xD800 + ((c - 0x10000) >> 10));
            *out++ = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

} // namespace

// The source is left as an empty array that can be used again. Its live count must go to 0
// together with its store, or the unsigned difference taken in ReclaimIfWasteful would wrap round.
CSurveyPointArray::CSurveyPointArray(CSurveyPointArray &&other) noexcept
    : m_records(std::move(other.m_records)), m_units(std::move(other.m_units)),
      m_liveUnits(std::exchange(other.m_liveUnits, 0)), m_aside(std::move(other.m_aside)),
      m_nextAsideKey(other.m_nextAsideKey) {
    other.m_records.clear();
    other.m_units.clear();
    other.m_aside.clear();
}

CSurveyPointArray &CSurveyPointArray::operator=(CSurveyPointArray &&other) noexcept {
    // Moving an array onto itself would otherwise end with the clears below emptying it.
    if (this != &other) {
        m_records = std::move(other.m_records);
        m_units = std::move(other.m_units);
        m_liveUnits = std::exchange(other.m_liveUnits, 0);
        m_aside = std::move(other.m_aside);
        m_nextAsideKey = other.m_nextAsideKey;
        other.m_records.clear();
        other.m_units.clear();
        other.m_aside.clear();
    }
    return *this;
}

void CSurveyPointArray::PlaceAside(PointRecord &record, const CString &code, const CString &name) {
    // Skips keys still held by other records: emplace leaves an existing entry as it is, and two
    // records would then share one pair of texts.
    while (m_aside.count(m_nextAsideKey) != 0)
        ++m_nextAsideKey;
    m_aside.emplace(m_nextAsideKey, std::make_pair(code, name));
    record.at = m_nextAsideKey++;
    // kAside in codeUnits marks that at is a key of m_aside and not a position in m_units; every
    // reader of the texts has to test it first.
    record.codeUnits = kAside;
    record.nameUnits = 0;
}

void CSurveyPointArray::ThrowOutOfRange() {
    throw std::invalid_argument("survey point index out of range");
}

// Builds the record for a point and stores its texts, over those of old when they fit there. It
// never releases old: the caller does that afterwards, and until then the live count includes
// both.
CSurveyPointArray::PointRecord CSurveyPointArray::Place(const CSurveyPoint &point, const PointRecord *old) {
    PointRecord record{point.east, point.north, point.height, point.number, point.attribute};
    const std::wstring &code = point.code.str(), &name = point.name.str();
    const std::size_t codeUnits = platform::Utf16Length(code), nameUnits = platform::Utf16Length(name);
    // Only the sum counts, as both texts are written anew: an old code of 4 and name of 3 units
    // have room for a code of 2 and name of 4, and the unit left over becomes waste.
    const bool fitsOld = old && old->codeUnits != kAside &&
                         std::size_t(old->codeUnits) + old->nameUnits >= codeUnits + nameUnits;
    // The lengths must stay within what the 16-bit fields of the record take, and a position
    // within its 32-bit field. The old place needs no store limit, since nothing is appended.
    if (codeUnits > kLongestStoredText || nameUnits > kLongestStoredText ||
        (!fitsOld && m_units.size() + codeUnits + nameUnits > kStoreEnd) || !CarriedByUtf16(code) ||
        !CarriedByUtf16(name)) {
        PlaceAside(record, point.code, point.name);
        return record;
    }
    if (fitsOld) {
        record.at = old->at; // the new texts fit where the old ones were
    } else {
        record.at = std::uint32_t(m_units.size());
        m_units.resize(m_units.size() + codeUnits + nameUnits);
    }
    // The inner call writes the code and answers its end, where the name starts; readers rely on
    // this order and find the name at at + codeUnits.
    PutUtf16(name, PutUtf16(code, m_units.data() + record.at));
    record.codeUnits = std::uint16_t(codeUnits);
    record.nameUnits = std::uint16_t(nameUnits);
    m_liveUnits += codeUnits + nameUnits;
    return record;
}

// Stored texts are only taken off the live count; their units stay in m_units as waste until a
// reclaim. The record still holds its old position or key, so it must be overwritten or erased
// next.
void CSurveyPointArray::Release(const PointRecord &record) {
    if (record.codeUnits == kAside)
        m_aside.erase(record.at);
    else
        m_liveUnits -= std::size_t(record.codeUnits) + record.nameUnits;
}

void CSurveyPointArray::ReclaimIfWasteful() {
    const std::size_t waste = m_units.size() - m_liveUnits;
    // With 100000 live units the store is packed only once more than 100000 are wasted, so the
    // copying stays in proportion to the units given up since.
    if (waste <= std::max(kReclaimFloor, m_liveUnits))
        return;
    std::vector<char16_t, UnfilledAllocator<char16_t>> units;
    // Reserving all live units first means the inserts below allocate nothing, so no failure can
    // come between once positions in the records have begun to change.
    units.reserve(m_liveUnits);
    for (PointRecord &r : m_records) {
        if (r.codeUnits == kAside)
            continue;
        const auto from = m_units.begin() + std::ptrdiff_t(r.at);
        const std::size_t at = units.size();
        units.insert(units.end(), from, from + std::ptrdiff_t(r.codeUnits + r.nameUnits));
        r.at = std::uint32_t(at);
    }
    m_units = std::move(units);
}

int CSurveyPointArray::Add(const CSurveyPoint &point) {
    // Room first, before the texts are placed, so that nothing is left half added.
    if (m_records.size() == m_records.capacity())
        m_records.reserve(std::max<std::size_t>(16, 2 * m_records.capacity()));
    m_records.push_back(Place(point, nullptr));
    return GetUpperBound();
}

void CSurveyPointArray::SetAt(int index, const CSurveyPoint &point) {
    if (index < 0 || index >= GetSize())
        throw std::invalid_argument("survey point index out of range");
    PointRecord &record = m_records[std::size_t(index)];
    // A copy, because the next line overwrites the record while Release still needs the old
    // position, key and lengths.
    const PointRecord old = record;
    // Placing before releasing leaves the point as it was if memory runs out, and gives a new side
    // entry a different key from the old one, so that Release removes the right entry.
    record = Place(point, &old);
    Release(old);
    ReclaimIfWasteful();
}

void CSurveyPointArray::SetAtGrow(int index, const CSurveyPoint &point) {
    if (index < 0)
        throw std::invalid_argument("survey point index out of range");
    // Setting index 5 in a list of 3 makes 6 records: 3 and 4 keep a record's initial values and 5
    // takes the point.
    if (index >= GetSize())
        m_records.resize(std::size_t(index) + 1);
    SetAt(index, point);
}

void CSurveyPointArray::RemoveAt(int index, int count) {
    // Subtracting count from the size avoids the overflow that index + count could have. Removing
    // 0 points at the very end is allowed.
    if (index < 0 || count < 0 || index > GetSize() - count)
        throw std::invalid_argument("survey point range out of the list");
    const auto first = m_records.begin() + index, last = first + count;
    // The texts are released while the records still exist; after the erase their side entries
    // could no longer be found.
    for (auto r = first; r != last; ++r)
        Release(*r);
    m_records.erase(first, last);
    ReclaimIfWasteful();
}

void CSurveyPointArray::SetSize(int count) {
    if (count < 0)
        throw std::invalid_argument("negative survey point count");
    // Size 0 also asks for the memory back, which RemoveAll alone does not: it keeps the capacity
    // for refilling.
    if (count == 0) {
        RemoveAll();
        m_records.shrink_to_fit();
        m_units.shrink_to_fit();
    } else if (count < GetSize()) {
        // Shrinking goes through RemoveAt so that the texts of the dropped points are released.
        RemoveAt(count, GetSize() - count);
    } else {
        m_records.resize(std::size_t(count));
    }
}

void CSurveyPointArray::RemoveAll() {
    m_records.clear();
    m_units.clear();
    m_liveUnits = 0;
    m_aside.clear();
}

CString CSurveyPointArray::TextOf(std::size_t at, std::size_t units) const {
    const char16_t *u = m_units.data() + at;
    std::wstring text(units, L'\0');
    for (std::size_t i = 0; i < units; ++i) {
        // Plain units are copied one for one; the first surrogate sends the whole text through the
        // full conversion, which joins pairs into single characters.
        if (u[i] >= 0xD800 && u[i] <= 0xDFFF)
            return CString(platform::FromUtf16(std::u16string_view(u, units)));
        text[i] = wchar_t(u[i]);
    }
    return CString(std::move(text));
}

CSurveyPoint CSurveyPointArray::GetAt(int index) const {
    const PointRecord &r = Record(index);
    // The side table holds the pair as (code, name), the same order as in the store.
    const std::pair<CString, CString> *aside = r.codeUnits == kAside ? &m_aside.at(r.at) : nullptr;
    return CSurveyPoint{.number = r.number,
                        .name = aside ? aside->second : TextOf(r.at + r.codeUnits, r.nameUnits),
                        .code = aside ? aside->first : TextOf(r.at, r.codeUnits),
                        .attribute = r.attribute,
                        .east = r.east,
                        .north = r.north,
                        .height = r.height};
}

CString CSurveyPointArray::GetName(int index) const {
    const PointRecord &r = Record(index);
    if (r.codeUnits == kAside)
        return m_aside.at(r.at).second;
    return TextOf(r.at + r.codeUnits, r.nameUnits);
}

// Makes room beyond the units already in the store; neither the texts nor the live count change.
void CSurveyPointArray::ReserveTextUnits(std::size_t units) {
    m_units.reserve(m_units.size() + units);
}

// Adds a point whose texts already stand at the end of the store, code before name, but are not
// yet in the live count. They are copied out, cut off the store and passed through Add, where
// Place decides where they go.
int CSurveyPointArray::AddReadPointAside(int number, int attribute, double east, double north, double height,
                                         std::size_t codeUnits, std::size_t nameUnits) {
    const std::size_t end = m_units.size();
    // Only units outside the live count may be taken, or the cut below could remove texts that
    // belong to other points.
    if (codeUnits + nameUnits > end - m_liveUnits)
        throw std::invalid_argument("survey point texts not made room for");
    // With 500 units in the store, a code of 6 and a name of 4, the code starts at 490 and the
    // name at 496, and the store is cut back to 490.
    const std::size_t at = end - codeUnits - nameUnits;
    const CSurveyPoint point{.number = number,
                             .name = TextOf(at + codeUnits, nameUnits),
                             .code = TextOf(at, codeUnits),
                             .attribute = attribute,
                             .east = east,
                             .north = north,
                             .height = height};
    m_units.resize(at);
    return Add(point);
}

// Searches from the front, so the first of several points with the same number is found; -1 when
// there is none.
int FindSurveyPointIndex(int number) {
    for (int i = 0; i < g_surveyPoints.GetSize(); ++i)
        if (g_surveyPoints.GetNumber(i) == number)
            return i;
    return -1;
}
