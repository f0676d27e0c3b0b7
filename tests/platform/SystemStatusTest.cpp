#include "platform/SystemStatus.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <sys/statvfs.h>

TEST(SystemStatus, MemoryFiguresAreConsistent) {
    MEMORYSTATUS status;
    GlobalMemoryStatus(&status);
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
    const unsigned long long size = std::min<unsigned long long>(
        static_cast<unsigned long long>(vfs.f_blocks) * vfs.f_frsize, 0xFFFFFFFFull);
    EXPECT_EQ(info.dwStoreSize, size);
    EXPECT_LE(info.dwFreeSize, info.dwStoreSize);
}
