/*
 * Checks the memory, storage and battery figures against what the host reports. GlobalMemoryStatus
 * and GetStoreInformation give 32-bit figures, HostMemory and HostStore the whole ones, and the
 * tests tie the two together and to statvfs of the device root. The battery is read from a folder
 * laid out like the kernel's power supply folder, which the test fills step by step.
 */
#include "platform/SystemStatus.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/statvfs.h>

TEST(SystemStatus, MemoryFiguresAreConsistent) {
    MEMORYSTATUS status;
    GlobalMemoryStatus(&status);
    // The real amounts differ from machine to machine, so only their relations can be checked.
    EXPECT_GT(status.dwTotalPhys, 0u);
    EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
    EXPECT_LE(status.dwMemoryLoad, 100u);
}

TEST(SystemStatus, StoreFiguresAreThoseOfTheDeviceRootsFileSystem) {
    platform::testing::TempDeviceRoot root;
    STORE_INFORMATION info;
    ASSERT_TRUE(GetStoreInformation(&info));
    struct statvfs vfs {};
    ASSERT_EQ(::statvfs(root.Path().c_str(), &vfs), 0);
    // statvfs counts blocks in units of f_frsize. The product is taken in 64 bits and then capped:
    // 2,097,152 blocks of 4096 bytes are 8 GiB, which a 32-bit field shows as 0xFFFFFFFF.
    const unsigned long long size = std::min<unsigned long long>(
        static_cast<unsigned long long>(vfs.f_blocks) * vfs.f_frsize, 0xFFFFFFFFull);
    EXPECT_EQ(info.dwStoreSize, size);
    EXPECT_LE(info.dwFreeSize, info.dwStoreSize);
}

namespace {

// Writes one attribute file, making its folder when needed and replacing earlier text. The stream
// is a temporary, so the file is closed and complete when the statement ends.
void WriteSupplyFile(const std::filesystem::path &folder, const char *name, const char *text) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name) << text << "\n";
}

} // namespace

TEST(SystemStatus, TheBatteryIsTheFirstSystemBatteryOfThePowerSupplyFolder) {
    platform::testing::TempDeviceRoot root;
    const std::filesystem::path supplies = root.HostPath("power_supply");
    // Nothing there, or only the mains and a mouse's battery: no battery.
    EXPECT_FALSE(platform::ReadHostBattery(supplies).present);
    WriteSupplyFile(supplies / "AC", "type", "Mains");
    WriteSupplyFile(supplies / "hidpp_battery_0", "type", "Battery");
    // The type is Battery here as well; a Device scope is how the kernel marks a battery that
    // feeds a peripheral and not the computer.
    WriteSupplyFile(supplies / "hidpp_battery_0", "scope", "Device");
    WriteSupplyFile(supplies / "hidpp_battery_0", "capacity", "55");
    EXPECT_FALSE(platform::ReadHostBattery(supplies).present);

    // A laptop's battery: 87 %, 31.2 degrees (tenths), 12.345 V (microvolts).
    WriteSupplyFile(supplies / "BAT0", "type", "Battery");
    WriteSupplyFile(supplies / "BAT0", "present", "1");
    WriteSupplyFile(supplies / "BAT0", "capacity", "87");
    WriteSupplyFile(supplies / "BAT0", "temp", "312");
    WriteSupplyFile(supplies / "BAT0", "voltage_now", "12345000");
    platform::HostBattery battery = platform::ReadHostBattery(supplies);
    EXPECT_TRUE(battery.present);
    EXPECT_EQ(battery.percent, 87);
    EXPECT_DOUBLE_EQ(battery.temperature, 31.2);
    EXPECT_DOUBLE_EQ(battery.voltage, 12.345);

    // A figure it does not report (most batteries have no temperature) stays 0; junk reads as missing.
    std::filesystem::remove(supplies / "BAT0" / "temp");
    // Replaces the valid voltage with text that is no number. The battery stays present, since one
    // unreadable figure says nothing about the others.
    WriteSupplyFile(supplies / "BAT0", "voltage_now", "n/a");
    battery = platform::ReadHostBattery(supplies);
    EXPECT_TRUE(battery.present);
    EXPECT_EQ(battery.temperature, 0.0);
    EXPECT_EQ(battery.voltage, 0.0);
}

TEST(SystemStatus, WholeFiguresAreThoseThe32BitCallsClamp) {
    platform::testing::TempDeviceRoot root;
    platform::HostFigures memory, store;
    ASSERT_TRUE(platform::HostMemory(memory));
    ASSERT_TRUE(platform::HostStore(store));
    MEMORYSTATUS status;
    GlobalMemoryStatus(&status);
    STORE_INFORMATION info;
    ASSERT_TRUE(GetStoreInformation(&info));
    // Only totals are compared, as free amounts may change between two calls. A total of 4 GiB,
    // one more than the cap, reads 0xFFFFFFFF; one of 2 GiB is passed on as it is.
    EXPECT_EQ(status.dwTotalPhys, std::min<std::uint64_t>(memory.total, 0xFFFFFFFFu));
    EXPECT_EQ(info.dwStoreSize, std::min<std::uint64_t>(store.total, 0xFFFFFFFFu));
    struct statvfs vfs {};
    ASSERT_EQ(::statvfs(root.Path().c_str(), &vfs), 0);
    // The whole figure is compared without a cap, so a store beyond 4 GiB must come through in
    // full.
    EXPECT_EQ(store.total, std::uint64_t(vfs.f_blocks) * vfs.f_frsize);
}
