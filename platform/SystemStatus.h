// Memory and storage figures in the device's shapes, read from the host. The device's fields are 32-bit,
// so a figure above 4 GiB reads as 0xFFFFFFFF (4 GiB less one byte); nothing the programs show wraps.
// The host's whole figures (64-bit) and its battery are read by the calls in namespace platform.
#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <filesystem>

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

namespace platform {

// A total and the part of it that is free, in bytes.
struct HostFigures {
    std::uint64_t total = 0;
    std::uint64_t free = 0;
};
// Physical memory: its size and what is available.
bool HostMemory(HostFigures &memory);
// The storage that holds the device root: its size and what the program may still use.
bool HostStore(HostFigures &store);

// The host's battery, as its power-supply folder (the kernel's "/sys/class/power_supply") reports the
// first system battery: charge in percent, temperature in degrees Celsius and voltage in volts; a
// figure the battery does not report stays 0. present is false on a host without a battery.
struct HostBattery {
    bool present = false;
    int percent = 0;
    double temperature = 0.0;
    double voltage = 0.0;
};
HostBattery ReadHostBattery(const std::filesystem::path &powerSupplyFolder = "/sys/class/power_supply");

} // namespace platform
