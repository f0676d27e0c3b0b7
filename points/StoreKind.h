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

// How an automatic store is due (StoreKindRecord::autoBy).
enum AutoStoreBy : int {
    kAutoByTime = 1,
    kAutoByDistance = 2,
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

// The storage setting of a job (nSaveType of its ".ini").
enum StorageSaveType : int {
    kSaveDialog = 0,         // the storage dialog, normal storage
    kSaveOffset = 1,         // offset storage
    kSaveAveraged = 2,       // averaged storage
    kSaveAutoByTime = 3,     // automatic storage by time
    kSaveAutoByDistance = 4, // automatic storage by distance
};

// The storage kind of a job's storage setting (its save type, with the epoch count and the two intervals
// beside it), without the values a point of the kind leaves (an offset's figures, an averaged point's
// countdown): what the raw lines of a job carry from its first point on, whether or not its storage settings
// were opened since the program started.
inline StoreKindRecord StoreKindOfSetting(int saveType, int smoothCount, int autoSeconds, int autoMetres) {
    StoreKindRecord kind;
    switch (saveType) {
    case kSaveDialog:
        kind.kind = kStoreNormal;
        break;
    case kSaveOffset:
        kind.kind = kStoreOffset;
        break;
    case kSaveAveraged:
        kind.kind = kStoreAveraged;
        kind.smoothCount = smoothCount;
        break;
    case kSaveAutoByTime:
        kind.kind = kStoreAutomatic;
        kind.autoBy = kAutoByTime;
        kind.autoInterval = autoSeconds;
        break;
    case kSaveAutoByDistance:
        kind.kind = kStoreAutomatic;
        kind.autoBy = kAutoByDistance;
        kind.autoInterval = autoMetres;
        break;
    default:
        break;
    }
    return kind;
}
