#include "platform/SystemStatus.h"

#include "platform/DevicePath.h"
#include "platform/ErrorCodes.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>

namespace {

DWORD Clamp32(std::uint64_t bytes) {
    return DWORD(std::min<std::uint64_t>(bytes, 0xFFFFFFFFu));
}

} // namespace

void GlobalMemoryStatus(MEMORYSTATUS *status) {
    if (!status)
        return;
    *status = MEMORYSTATUS{};
    struct sysinfo si {};
    if (::sysinfo(&si) != 0)
        return;
    const std::uint64_t unit = si.mem_unit ? si.mem_unit : 1;
    const std::uint64_t total = std::uint64_t(si.totalram) * unit;
    const std::uint64_t avail = (std::uint64_t(si.freeram) + si.bufferram) * unit;
    status->dwTotalPhys = Clamp32(total);
    status->dwAvailPhys = Clamp32(std::min(avail, total));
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
    // The root itself may not exist yet; its nearest existing parent is on the same storage.
    std::filesystem::path folder = platform::DeviceRoot();
    std::error_code ec;
    while (!folder.empty() && !std::filesystem::exists(folder, ec) && folder != folder.parent_path())
        folder = folder.parent_path();
    struct statvfs vfs {};
    if (::statvfs(folder.c_str(), &vfs) != 0) {
        SetLastError(platform::ErrnoToDeviceError(errno));
        return FALSE;
    }
    info->dwStoreSize = Clamp32(std::uint64_t(vfs.f_blocks) * vfs.f_frsize);
    info->dwFreeSize = Clamp32(std::uint64_t(vfs.f_bavail) * vfs.f_frsize);
    return TRUE;
}
