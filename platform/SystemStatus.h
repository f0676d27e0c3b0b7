// Memory and storage figures in the device's shapes, read from the host. The device's fields are 32-bit,
// so a figure above 4 GiB reads as 0xFFFFFFFF (4 GiB less one byte); nothing the programs show wraps.
#pragma once

#include "platform/Types.h"

struct MEMORYSTATUS {
    DWORD dwLength = sizeof(MEMORYSTATUS);
    DWORD dwMemoryLoad = 0; // percent of physical memory in use
    DWORD dwTotalPhys = 0;  // bytes
    DWORD dwAvailPhys = 0;  // bytes
    DWORD dwTotalPageFile = 0;
    DWORD dwAvailPageFile = 0;
    DWORD dwTotalVirtual = 0;
    DWORD dwAvailVirtual = 0;
};

// The storage that holds the device root.
struct STORE_INFORMATION {
    DWORD dwStoreSize = 0; // bytes
    DWORD dwFreeSize = 0;  // bytes available to the program
};

void GlobalMemoryStatus(MEMORYSTATUS *status);
BOOL GetStoreInformation(STORE_INFORMATION *info);
