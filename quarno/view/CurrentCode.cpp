/*
 * Holds the current code and list kind, and offers two ways to find a record: by its place in a
 * table or by a typed key. A choice by place also reorders the table, while a typed key only
 * copies out the record and its kind and leaves selecting it to the caller.
 */
#include "quarno/view/CurrentCode.h"

#include "mapmodel/CodeMnemonics.h"

#include <algorithm>

FeatureCodeRecord g_curCode;
int g_nCodeListKind = kPointCodeList;
int g_nPointCodeIndex = 0;
int g_nLineCodeIndex = 0;

FeatureCodeTable &CurrentCodeTable() {
    return g_nCodeListKind == kPointCodeList ? g_pointCodes : g_lineCodes;
}

int &CurrentCodeIndex() {
    return g_nCodeListKind == kPointCodeList ? g_nPointCodeIndex : g_nLineCodeIndex;
}

bool PromoteCodeRecord(FeatureCodeTable &table, int chosen, int &currentIndex, FeatureCodeRecord &current) {
    if (chosen == currentIndex || chosen < 0 || std::size_t(chosen) >= table.size())
        return false;
    current = table[std::size_t(chosen)];
    // Choosing entry 2 of A, B, C, D gives C, A, B, D: only the entries before it move. The record
    // was copied first, since afterwards chosen names another one.
    std::rotate(table.begin(), table.begin() + chosen, table.begin() + chosen + 1);
    currentIndex = 0;
    return true;
}

namespace {

// The pointer leads into the table and is valid only until the table changes, so FindTypedCode
// copies the record at once.
const FeatureCodeRecord *FindCode(const FeatureCodeTable &table, double code) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [code](const FeatureCodeRecord &r) { return r.code == code; });
    return it == table.end() ? nullptr : &*it;
}

} // namespace

// Points are searched first, so a code in both tables counts as a point code. Without a match,
// record and listKind stay unchanged.
TypedCodeResult FindTypedCode(const CString &typed, FeatureCodeRecord &record, int &listKind) {
    double code = 0.0;
    if (!FindMnemonicCode(g_codeMnemonics, typed, code))
        return TypedCodeResult::UnknownKey;
    if (const FeatureCodeRecord *point = FindCode(g_pointCodes, code)) {
        record = *point;
        listKind = kPointCodeList;
        return TypedCodeResult::Found;
    }
    if (const FeatureCodeRecord *line = FindCode(g_lineCodes, code)) {
        record = *line;
        listKind = kLineCodeList;
        return TypedCodeResult::Found;
    }
    return TypedCodeResult::UnknownCode;
}
