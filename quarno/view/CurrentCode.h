// The current feature code of the drawing tools: which code table the feature-code combo shows, the chosen
// record of each table, and the rule that keeps the most recently chosen codes at the front of their table
// (the order the document saves to "UseWork.pnt" and "UseWork.lin").
#pragma once

#include "mapmodel/FeatureCodes.h"
#include "platform/CString.h"

// Values of g_nCodeListKind.
constexpr int kPointCodeList = 1;
constexpr int kLineCodeList = 2;

// A copy of the chosen code record, read by every drawing tool.
extern FeatureCodeRecord g_curCode;
// The table the combo shows: kPointCodeList for g_pointCodes, any other value for g_lineCodes. Point codes
// until a tool asks for line codes.
extern int g_nCodeListKind;
// The index of the current code in g_pointCodes and in g_lineCodes; 0 after every choice.
extern int g_nPointCodeIndex;
extern int g_nLineCodeIndex;

// The table and current index of g_nCodeListKind.
FeatureCodeTable &CurrentCodeTable();
int &CurrentCodeIndex();

// Makes entry chosen of table the current code: when chosen equals currentIndex (or names no record)
// nothing changes and the result is false. Otherwise current takes a copy of the record, the records
// before it move one place back, the record goes to the front and currentIndex becomes 0.
bool PromoteCodeRecord(FeatureCodeTable &table, int chosen, int &currentIndex, FeatureCodeRecord &current);

// Where a typed code key was found.
enum class TypedCodeResult {
    Found,       // record holds the code's record, listKind its table
    UnknownKey,  // no mnemonic of "jcode.def" equals the text
    UnknownCode, // the mnemonic's code is in neither code table
};

// The record of a typed code key: the first mnemonic whose text equals typed, both lower-cased, gives the
// code; the first record of g_pointCodes with exactly that code, else of g_lineCodes, is the result.
TypedCodeResult FindTypedCode(const CString &typed, FeatureCodeRecord &record, int &listKind);
