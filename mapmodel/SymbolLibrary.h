// The point- and line-symbol libraries "symbol.pnt" and "symbol.lin".
//
// "symbol.pnt": records of seven int16 words (14 bytes). Word 0 = 0: a symbol header whose code is
// word1 x 10000 + word2; 1..9: a drawing item of the symbol before it, words 1..6 its parameters;
// below 0: the end of the library.
//
// "symbol.lin": records of eight int16 words (16 bytes). A record whose word 0 is 1000 or more starts a
// symbol: word 0 - 1000 is its base kind (0 dash pattern, 1 solid base line, 2 dashed base line), word 1
// the pattern period in symbol units, words 2..7 up to six dash entries. Every further record of the
// symbol is a point-symbol item: kind, position within the period, six parameters. Records with a negative
// word 0 are skipped. The first symbol is line-symbol index 3; at most 50 symbols are read.
//
// Both libraries end with at most one record whose word 0 is negative, as their last record.
#pragma once

#include "platform/Types.h"

#include <array>
#include <string_view>
#include <vector>

constexpr int kPointSymbolRecordSize = 14;
constexpr int kLineSymbolRecordSize = 16;
constexpr int kMaxLineSymbols = 50;
// Line-symbol index of the library's first symbol.
constexpr int kFirstLineSymbolIndex = 3;
// Word 0 of a record that starts a line symbol is its base kind plus this.
constexpr SHORT kLineSymbolStartMark = 1000;
// A dash entry of a line symbol's first record at or below this ends its dash list.
constexpr SHORT kDashListEnd = -10000;

struct PointSymbolRecord {
    SHORT word[7] = {};
};

struct LineSymbolRecord {
    SHORT word[8] = {};
};

using LineSymbolLibrary = std::array<std::vector<LineSymbolRecord>, kMaxLineSymbols>;

extern std::vector<PointSymbolRecord> g_pointSymbols;
// Symbol with index i (3..52) is g_lineSymbols[i - 3].
extern LineSymbolLibrary g_lineSymbols;
// The highest valid line-symbol index: the number of symbols read plus 2; 0 until "symbol.lin" is read.
extern SHORT g_nLastLineSymbol;

// Base kind of library line symbol index (3..52): 0 dash pattern, 1 solid base line, 2 dashed base line;
// 0 for an index that names no symbol read.
int LineSymbolBaseKind(int index);

// size / 14 records in file order, a shorter tail ignored. Every record is taken as it is; those that no
// library writes are counted in *foreign when that is given: a word 0 above 9, an item before any header,
// a header whose code is no code (word 1 negative, word 2 outside 0..9999), every record after the end,
// and a tail cut short.
std::vector<PointSymbolRecord> ParsePointSymbols(std::string_view bytes, int *foreign = nullptr);

// Splits the records of "symbol.lin" into symbols and gives the last valid index in lastSymbol.
// Returns false, leaving both outputs untouched, for a malformed library: a symbol whose period is
// negative, which no pattern can step through. Records that no library writes are counted in *foreign
// when that is given: after a symbol's first record an item of a kind outside 1..9 (0, or 10 to 999), a
// record with a negative word 0 other than the last, every record from the 51st symbol's start on (never
// read), and a tail cut short.
bool ParseLineSymbols(std::string_view bytes, LineSymbolLibrary &symbols, SHORT &lastSymbol,
                      int *foreign = nullptr);

// True when the library's bytes look cut short at a record's end, which no record count shows: a point
// library whose records do not end with the record that ends it (every library is written with one), or a
// line library whose last symbol is its first record alone without a dash, which draws nothing of its own
// (its items, after it, are what was cut away).
bool PointSymbolsCutShort(std::string_view bytes);
bool LineSymbolsCutShort(std::string_view bytes);
