// The code moves of the symbol settings: which codes of the library ("work.pnt" / "work.lin") are in the
// surveyor's work table, layer by layer. Codes are compared exactly (doubles), names exactly.
#pragma once

#include "mapmodel/FeatureCodes.h"
#include "platform/CString.h"

#include <vector>

// Entries of the layer combo, in order; entry 1 is the control-point layer for point codes and the contour
// layer for line codes. The text layer is never offered.
constexpr int kSymbolLayerEntries = 10;
const wchar_t *SymbolLayerEntryName(int entry, bool lineCodes);
// The layer of a combo entry; -1 (no layer, matching no code) for no entry or one out of range.
int SymbolLayerOfEntry(int entry, bool lineCodes);

// Names of the work records on layer, in table order.
std::vector<CString> WorkCodeNames(const FeatureCodeTable &work, int layer);
// Names of the library records on layer whose code is not in work, in library order.
std::vector<CString> LibraryCodeNames(const FeatureCodeTable &work, const FeatureCodeTable &library,
                                      int layer);

// Appends every library record on layer whose code is not in work yet (only those named name, when a name
// is given); returns how many were added.
int AddLibraryCodes(FeatureCodeTable &work, const FeatureCodeTable &library, int layer,
                    const CString *name = nullptr);
// Removes the first work record on layer named name; false when there is none.
bool RemoveWorkCode(FeatureCodeTable &work, int layer, const CString &name);
// Removes every work record on layer; returns how many.
int RemoveWorkLayer(FeatureCodeTable &work, int layer);
