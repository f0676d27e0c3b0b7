/*
 * Holds north, east and height of a point to one range and tells the surveyor when it is refused;
 * the short form passes a null parameter, which picks the message without a name.
 */
#include "points/ui/StoredPlace.h"

#include "common/SettingsRanges.h"
#include "platform/MessageBox.h"
#include "points/PointStoreTexts.h"

bool AcceptStoredPlace(double north, double east, double height) {
    return AcceptStoredPlace(north, east, height, nullptr);
}

bool AcceptStoredPlace(double north, double east, double height, const wchar_t *parameter) {
    const auto kept = [](double value) { return InRange(kGridRange, value); };
    // One value outside is enough to refuse the point.
    if (kept(north) && kept(east) && kept(height))
        return true;
    AfxMessageBox(parameter ? FormatString(storetext::kPointOffAnyMapBy, parameter)
                            : CString(storetext::kPointOffAnyMap),
                  MB_OK | MB_ICONINFORMATION);
    return false;
}
