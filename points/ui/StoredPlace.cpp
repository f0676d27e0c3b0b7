#include "points/ui/StoredPlace.h"

#include "common/SettingsRanges.h"
#include "platform/MessageBox.h"
#include "points/PointStoreTexts.h"

bool AcceptStoredPlace(double north, double east, double height) {
    const auto kept = [](double value) { return value >= kGridRange.low && value <= kGridRange.high; };
    if (kept(north) && kept(east) && kept(height))
        return true;
    AfxMessageBox(storetext::kPointOffAnyMap, MB_OK | MB_ICONINFORMATION);
    return false;
}
