// The receiver's kinds as the program stores them in numbers: the receiver type of the system record, the
// model class and work mode the identification line gives, and the data-link module's link. The values
// are those of the files and of the receiver's protocol; code names them through these enums.
#pragma once

// The receiver type (the system record's nGPSOEMType): the command set the receiver takes at start-up and
// how it reports its position. The identification line's board word sets it.
enum ReceiverType : int {
    kTypeAsciiLogs = 1,     // OEM-V (and any unknown board): ASCII commands, position by BESTPOSA
    kTypeDollarJ = 2,       // OEM-E or ECLIPSE: "$J" commands
    kTypeNoCommands = 4,    // OEM-D: no start-up commands
    kTypeBinaryPackets = 5, // OEM-T: binary command packets
};

// The receiver's model class, from the family digit of its type code.
enum ReceiverModelClass : int {
    kClassR500 = 0,
    kClassR700 = 1,
    kClassR700N = 2,
    kClassVrsRover = 3,
    kClassR500N = 4,
    kClassFamily8 = 5,
};

// The receiver's work mode.
enum ReceiverWorkMode : int {
    kWorkRover = 0,
    kWorkBase = 1,
    kWorkExternalRover = 2,
};

// The link of the data-link module (nLinkMode of the system parameters).
enum LinkMode : int {
    kLinkGsm = 0,
    kLinkGprs = 1,
    kLinkCdma = 2,
};

// The network module's link as Korvel keeps it from the identification line's "GPRS" or "CDMA" (nModuleKind
// of its model figures). Numbered apart from LinkMode, which the job's ".ini" stores: LinkModeOfModuleKind
// turns one into the other.
enum ModuleKind : int {
    kModuleCdma = 0,
    kModuleGprs = 1,
};

constexpr LinkMode LinkModeOfModuleKind(ModuleKind kind) {
    return kind == kModuleCdma ? kLinkCdma : kLinkGprs;
}

// The name a dialog shows for a link; any number other than GSM's and GPRS's reads as CDMA.
constexpr const wchar_t *LinkModeName(int link) {
    return link == kLinkGsm ? L"GSM" : link == kLinkGprs ? L"GPRS" : L"CDMA";
}

// What Korvel's data link goes through (nModuleType of its ".ini").
enum DataLinkKind : int {
    kDataLinkRadio = 0,
    kDataLinkNetwork = 1,
    kDataLinkExternal = 2,
};
