#include "mapmodel/FeatureCodes.h"

#include "common/CGraphSettings.h"
#include "mapmodel/LineKinds.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"

#include <cmath>

FeatureCodeTable g_pointCodes;
FeatureCodeTable g_lineCodes;
FeatureCodeTable g_workPointCodes;
FeatureCodeTable g_workLineCodes;

namespace {

// The 32-byte record: double code, int16 layer, kind and symbol index, then the name's UTF-16 units.
static_assert(kFeatureCodeRecordSize == 8 + 3 * 2 + 2 * kFeatureCodeNameUnits);

// Line-code kinds drawn with a library line symbol.
bool IsLibraryKind(SHORT kind) {
    return kind == 4 || kind == 5;
}

// A record as the code libraries write it: see ParseCodeTable.
bool RecordIsWhole(const FeatureCodeRecord &rec) {
    if (!std::isfinite(rec.code) || rec.layer < 0 || rec.layer >= kMapLayerCount)
        return false;
    for (char16_t unit : rec.name) {
        if (unit == 0)
            return true;
        if (unit < 0x20 || (unit >= 0xD800 && unit <= 0xDFFF) || unit >= 0xFFFE)
            return false;
    }
    return false; // no NUL within the nine units
}

} // namespace

CString FeatureCodeRecord::GetName() const {
    std::wstring text;
    for (char16_t unit : name) {
        if (unit == 0)
            break;
        text += wchar_t(unit);
    }
    return CString(text);
}

void FeatureCodeRecord::SetName(const CString &text) {
    for (int i = 0; i < kFeatureCodeNameUnits; ++i)
        name[i] = i < kFeatureCodeNameUnits - 1 && i < text.GetLength() ? char16_t(text.GetAt(i)) : u'\0';
}

FeatureCodeTable ParseCodeTable(std::string_view bytes, int *damaged) {
    FeatureCodeTable table;
    const std::size_t count = bytes.size() / kFeatureCodeRecordSize;
    table.reserve(count);
    CMemFileView file(bytes);
    CArchive ar(&file, CArchive::load);
    for (std::size_t i = 0; i < count; ++i) {
        FeatureCodeRecord rec;
        ar >> rec.code >> rec.layer >> rec.kind >> rec.symbolIndex;
        for (char16_t &unit : rec.name) {
            WORD u = 0;
            ar >> u;
            unit = char16_t(u);
        }
        if (!(rec.code > 0.0) && !std::isnan(rec.code))
            continue;
        if (RecordIsWhole(rec))
            table.push_back(rec);
        else if (damaged)
            ++*damaged;
    }
    if (bytes.size() % kFeatureCodeRecordSize != 0 && damaged)
        ++*damaged;
    return table;
}

std::string EncodeCodeTable(const FeatureCodeTable &table) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    for (const FeatureCodeRecord &rec : table) {
        ar << rec.code << rec.layer << rec.kind << rec.symbolIndex;
        for (char16_t unit : rec.name)
            ar << WORD(unit);
    }
    ar.Close();
    return file.Data();
}

void CopyCodeTable(FeatureCodeTable &destination, const FeatureCodeTable &source) {
    if (&destination == &source)
        return;
    destination = source;
}

SHORT LineKindOfRecord(const FeatureCodeRecord &record) {
    if (IsLibraryKind(record.kind))
        return record.symbolIndex;
    if (record.kind <= 0)
        return record.kind;
    return SHORT(-record.kind);
}

SHORT LineSymbolKind(double code) {
    for (const FeatureCodeRecord &rec : g_lineCodes)
        if (rec.code == code)
            return LineKindOfRecord(rec);
    // A slope's lines stay paired with a library that lacks their codes (the default one does): the pair
    // they were given survives the map file and the exchange file.
    return IsSlopeLineCode(code) ? kPairedLineKind : kLineKindSolid;
}

const wchar_t *FindLastChar(const wchar_t *text, wchar_t ch) {
    if (!text)
        return nullptr;
    const wchar_t *found = nullptr;
    for (; *text; ++text)
        if (*text == ch)
            found = text;
    return found;
}
