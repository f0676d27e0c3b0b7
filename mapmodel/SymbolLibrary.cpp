#include "mapmodel/SymbolLibrary.h"

#include "platform/CArchive.h"
#include "platform/CMemFile.h"

std::vector<PointSymbolRecord> g_pointSymbols;
LineSymbolLibrary g_lineSymbols;
SHORT g_nLastLineSymbol = 0;

namespace {

constexpr SHORT kLastItemKind = 9;      // the drawing items' kinds are 1 to 9
constexpr SHORT kLastCodeDigits = 9999; // a header's word 2: the code's last four digits

// Both libraries are read by one rule: a record whose word 0 is negative marks the library's end, and a
// library is written with at most one, as its last record. What a reader never reaches (the records after
// the end, the symbols beyond the fiftieth), a mark before the last record and a tail shorter than a
// record are what no library writes, and are counted with the records of unknown kinds.
bool EndMark(SHORT word0) {
    return word0 < 0;
}

} // namespace

int LineSymbolBaseKind(int index) {
    const int slot = index - kFirstLineSymbolIndex;
    if (slot < 0 || slot >= kMaxLineSymbols || g_lineSymbols[std::size_t(slot)].empty())
        return 0;
    return g_lineSymbols[std::size_t(slot)].front().word[0];
}

std::vector<PointSymbolRecord> ParsePointSymbols(std::string_view bytes, int *foreign) {
    static_assert(kPointSymbolRecordSize == sizeof(PointSymbolRecord::word));
    std::vector<PointSymbolRecord> records(bytes.size() / kPointSymbolRecordSize);
    CMemFileView file(bytes);
    CArchive ar(&file, CArchive::load);
    for (PointSymbolRecord &rec : records)
        for (SHORT &word : rec.word)
            ar >> word;
    if (!foreign)
        return records;
    bool header = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const SHORT kind = records[i].word[0];
        if (EndMark(kind)) {
            *foreign += int(records.size() - i - 1);
            break;
        }
        if (kind == 0)
            header = true;
        const PointSymbolRecord &rec = records[i];
        const bool known = kind == 0 ? rec.word[1] >= 0 && rec.word[2] >= 0 && rec.word[2] <= kLastCodeDigits
                                     : kind <= kLastItemKind && header;
        if (!known)
            ++*foreign;
    }
    if (bytes.size() % kPointSymbolRecordSize != 0)
        ++*foreign;
    return records;
}

bool ParseLineSymbols(std::string_view bytes, LineSymbolLibrary &symbols, SHORT &lastSymbol, int *foreign) {
    LineSymbolLibrary read;
    static_assert(kLineSymbolRecordSize == sizeof(LineSymbolRecord::word));
    const std::size_t count = bytes.size() / kLineSymbolRecordSize;
    CMemFileView file(bytes);
    CArchive ar(&file, CArchive::load);
    int s = 0;
    for (std::size_t i = 0; i < count; ++i) {
        LineSymbolRecord rec;
        for (SHORT &word : rec.word)
            ar >> word;
        if (EndMark(rec.word[0])) {
            if (i + 1 != count && foreign)
                ++*foreign;
            continue;
        }
        const bool start = rec.word[0] >= kLineSymbolStartMark;
        const bool known = start || i == 0 || (rec.word[0] >= 1 && rec.word[0] <= kLastItemKind);
        if (!known && foreign)
            ++*foreign;
        if (start) {
            if (i != 0) {
                ++s;
                if (s >= kMaxLineSymbols) {
                    if (foreign)
                        *foreign += int(count - i);
                    break;
                }
            }
            rec.word[0] = SHORT(rec.word[0] - kLineSymbolStartMark);
        }
        read[std::size_t(s)].push_back(rec);
    }
    if (bytes.size() % kLineSymbolRecordSize != 0 && foreign)
        ++*foreign;
    for (const auto &symbol : read)
        if (!symbol.empty() && symbol.front().word[1] < 0)
            return false;
    symbols = read;
    lastSymbol = SHORT((s < kMaxLineSymbols - 1 ? s : kMaxLineSymbols - 1) + kFirstLineSymbolIndex);
    return true;
}

bool PointSymbolsCutShort(std::string_view bytes) {
    for (const PointSymbolRecord &rec : ParsePointSymbols(bytes))
        if (rec.word[0] < 0)
            return false;
    return true;
}

bool LineSymbolsCutShort(std::string_view bytes) {
    LineSymbolLibrary read;
    SHORT last = 0;
    if (bytes.size() < std::size_t(kLineSymbolRecordSize) || !ParseLineSymbols(bytes, read, last))
        return false;
    const std::vector<LineSymbolRecord> &symbol = read[std::size_t(last - kFirstLineSymbolIndex)];
    return symbol.size() == 1 && symbol.front().word[2] <= kDashListEnd;
}
