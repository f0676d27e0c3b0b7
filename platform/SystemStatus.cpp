/*
 * Reads the host's memory, storage and battery and puts the figures in the shapes the programs
 * use. HostMemory and HostStore measure in 64 bits; GlobalMemoryStatus and GetStoreInformation
 * call them and clamp the results to 32 bits, with swap taken straight from sysinfo. The battery
 * comes from small text files, where a missing or malformed number leaves its figure at the
 * default.
 */
#include "platform/SystemStatus.h"

#include "platform/DevicePath.h"
#include "platform/ErrorCodes.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <string>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <vector>

namespace {

// Saturates instead of wrapping: 6 GiB gives 0xFFFFFFFF, where a plain cast would leave 2 GiB.
DWORD Clamp32(std::uint64_t bytes) {
    return DWORD(std::min<std::uint64_t>(bytes, 0xFFFFFFFFu));
}

// The first word of a small kernel file, or empty.
std::string FirstWord(const std::filesystem::path &file) {
    std::ifstream in(file);
    // Stays empty when the file cannot be opened or holds only white space, so callers need no
    // separate error path.
    std::string word;
    in >> word;
    return word;
}

// A whole number from a small kernel file.
bool ReadNumber(const std::filesystem::path &file, long long &value) {
    const std::string word = FirstWord(file);
    if (word.empty())
        return false;
    std::size_t used = 0;
    try {
        value = std::stoll(word, &used);
    } catch (...) {
        return false;
    }
    // stoll stops at the first character that is not part of the number: "12abc" gives 12 with
    // used 2 against a size of 5 and is refused. value is already overwritten by then, so it
    // counts only when the answer is true.
    return used == word.size();
}

} // namespace

void GlobalMemoryStatus(MEMORYSTATUS *status) {
    if (!status)
        return;
    *status = MEMORYSTATUS{};
    struct sysinfo si {};
    if (::sysinfo(&si) != 0)
        return;
    // sysinfo counts swap in units of mem_unit bytes; a unit of 0 is taken as 1.
    const std::uint64_t unit = si.mem_unit ? si.mem_unit : 1;
    platform::HostFigures memory;
    platform::HostMemory(memory);
    const std::uint64_t total = memory.total;
    const std::uint64_t avail = memory.free;
    status->dwTotalPhys = Clamp32(total);
    status->dwAvailPhys = Clamp32(std::min(avail, total));
    // The free share is rounded down, so the load rounds up: 1 free of 3 gives 100 - 33 = 67. A
    // total of 0 skips the division.
    status->dwMemoryLoad = total ? DWORD(100 - std::min(avail, total) * 100 / total) : 0;
    status->dwTotalPageFile = Clamp32(std::uint64_t(si.totalswap) * unit);
    status->dwAvailPageFile = Clamp32(std::uint64_t(si.freeswap) * unit);
    status->dwTotalVirtual = Clamp32(total + std::uint64_t(si.totalswap) * unit);
    status->dwAvailVirtual = Clamp32(std::min(avail, total) + std::uint64_t(si.freeswap) * unit);
}

BOOL GetStoreInformation(STORE_INFORMATION *info) {
    if (!info)
        return FALSE;
    *info = STORE_INFORMATION{};
    platform::HostFigures store;
    if (!platform::HostStore(store))
        return FALSE;
    info->dwStoreSize = Clamp32(store.total);
    info->dwFreeSize = Clamp32(store.free);
    return TRUE;
}

namespace platform {

bool HostMemory(HostFigures &memory) {
    memory = HostFigures{};
    struct sysinfo si {};
    if (::sysinfo(&si) != 0)
        return false;
    const std::uint64_t unit = si.mem_unit ? si.mem_unit : 1;
    memory.total = std::uint64_t(si.totalram) * unit;
    memory.free = std::min((std::uint64_t(si.freeram) + si.bufferram) * unit, memory.total);
    return true;
}

bool HostStore(HostFigures &store) {
    store = HostFigures{};
    // The root itself may not exist yet; its nearest existing parent is on the same storage.
    std::filesystem::path folder = DeviceRoot();
    std::error_code ec;
    // The root folder is its own parent, which ends the climb there; a relative path ends it by
    // running out.
    while (!folder.empty() && !std::filesystem::exists(folder, ec) && folder != folder.parent_path())
        folder = folder.parent_path();
    struct statvfs vfs {};
    if (::statvfs(folder.c_str(), &vfs) != 0) {
        SetLastError(ErrnoToDeviceError(errno));
        return false;
    }
    store.total = std::uint64_t(vfs.f_blocks) * vfs.f_frsize;
    // f_bavail leaves out the blocks reserved for privileged users, and f_frsize is the unit of
    // both block counts.
    store.free = std::uint64_t(vfs.f_bavail) * vfs.f_frsize;
    return true;
}

HostBattery ReadHostBattery(const std::filesystem::path &powerSupplyFolder) {
    HostBattery battery;
    std::error_code ec;
    std::vector<std::filesystem::path> supplies;
    for (const auto &entry : std::filesystem::directory_iterator(powerSupplyFolder, ec))
        supplies.push_back(entry.path());
    // Directory order is unspecified; sorting makes the choice repeatable, with BAT0 taken before
    // BAT1.
    std::sort(supplies.begin(), supplies.end());
    for (const std::filesystem::path &supply : supplies) {
        // A system battery: not the battery of a mouse or a keyboard ("scope" Device), and present.
        if (FirstWord(supply / "type") != "Battery" || FirstWord(supply / "scope") == "Device" ||
            FirstWord(supply / "present") == "0")
            continue;
        battery.present = true;
        long long value = 0;
        if (ReadNumber(supply / "capacity", value))
            battery.percent = int(std::clamp(value, 0LL, 100LL));
        if (ReadNumber(supply / "temp", value))
            battery.temperature = double(value) / 10.0; // tenths of a degree
        if (ReadNumber(supply / "voltage_now", value))
            battery.voltage = double(value) / 1e6; // microvolts
        break;
    }
    return battery;
}

} // namespace platform
