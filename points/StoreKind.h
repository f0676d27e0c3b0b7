// The storage kind of the last stored point and the values kept with it; every raw data line ends with
// them (CRawDataFile).
#pragma once

enum StoreKindCode : int {
    kStoreNone = 0,      // nothing chosen yet: raw lines get no suffix
    kStoreNormal = 1,    // normal storage
    kStoreOffset = 2,    // offset storage
    kStoreAveraged = 3,  // averaged (smoothed) storage
    kStoreAutomatic = 4, // automatic storage
};

struct StoreKindRecord {
    int kind = kStoreNone;
    // Offset storage: the direction the angle is counted from (0 north, 1 the direction to the reference
    // point, as post-processing reads it), the distance in metres, the angle in packed degrees as entered,
    // the vertical offset in metres and the reference point's grid north and east in metres.
    int offsetDirection = 0;
    double offsetDistance = 0.0;
    double offsetAngle = 0.0;
    double offsetVertical = 0.0;
    double offsetRefX = 0.0;
    double offsetRefY = 0.0;
    // Averaged storage: the epoch count and the countdown value at the last collected epoch.
    int smoothCount = 0;
    int smoothRemaining = 0;
    // Automatic storage: 1 by time or 2 by distance, and the interval (whole seconds or whole metres).
    int autoBy = 0;
    int autoInterval = 0;
};
