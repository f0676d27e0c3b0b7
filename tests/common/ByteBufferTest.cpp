/*
 * Checks the byte buffer through its public calls: appending, growing, clearing, searching and
 * removing from the front. Length and capacity are followed separately, since the capacity moves
 * in steps of 1024 bytes while the length counts the bytes held. Each test builds its own buffers,
 * so no state passes between them.
 */
#include "common/CByteBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ByteBuffer, StartsEmptyWithoutStorage) {
    CByteBuffer buffer;
    EXPECT_EQ(buffer.GetLength(), 0);
    EXPECT_EQ(buffer.GetCapacity(), 0);
}

TEST(ByteBuffer, CapacityGrowsInWholeKilobytesAndKeepsTheContent) {
    CByteBuffer buffer;
    const char first = 'A';
    EXPECT_EQ(buffer.Append(&first, 1), 1);
    EXPECT_EQ(buffer.GetCapacity(), 1024);

    // One byte is held already, so 1024 more make 1025, one past the first kilobyte: the storage
    // has to grow to 2048 and carry the 'A' along.
    const std::string more(1024, 'b');
    EXPECT_EQ(buffer.Append(more.data(), 1024), 1024);
    EXPECT_EQ(buffer.GetCapacity(), 2048);
    EXPECT_EQ(buffer.GetLength(), 1025);
    EXPECT_EQ(*buffer.GetPtr(0), 'A');
    EXPECT_EQ(*buffer.GetPtr(1024), 'b');

    const std::string exact(1023, 'c');
    buffer.Append(exact.data(), 1023);
    EXPECT_EQ(buffer.GetLength(), 2048);
    EXPECT_EQ(buffer.GetCapacity(), 2048); // content that fills the capacity exactly
    EXPECT_EQ(*buffer.GetPtr(0), 'A');
    EXPECT_EQ(*buffer.GetPtr(2047), 'c');
}

TEST(ByteBuffer, GrowAndReserveRoundUpToKilobytes) {
    struct Case {
        int request;
        int capacity;
    };
    const Case cases[] = {{1, 1024}, {1024, 1024}, {1025, 2048}, {4096, 4096}, {5000, 5120}};
    for (const Case &c : cases) {
        CByteBuffer grown, reserved;
        grown.Grow(c.request);
        reserved.Reserve(c.request);
        EXPECT_EQ(grown.GetCapacity(), c.capacity) << c.request;
        EXPECT_EQ(reserved.GetCapacity(), c.capacity) << c.request;
    }
}

TEST(ByteBuffer, ClearKeepsTheStorageAndEmptiesTheContent) {
    CByteBuffer buffer;
    const std::string bytes(4096, 'x');
    buffer.Append(bytes.data(), 4096);
    ASSERT_EQ(buffer.GetCapacity(), 4096);
    buffer.Clear();
    EXPECT_EQ(buffer.GetLength(), 0);
    EXPECT_EQ(buffer.GetCapacity(), 4096);

    // Clearing a buffer that never had storage gives it the first kilobyte, so a capacity above
    // zero does not prove that anything was appended.
    CByteBuffer fresh;
    fresh.Clear();
    EXPECT_EQ(fresh.GetCapacity(), 1024);
}

TEST(ByteBuffer, ReserveBelowTheContentOrCapacityChangesNothing) {
    CByteBuffer buffer;
    const std::string bytes(3000, 'y');
    buffer.Append(bytes.data(), 3000);
    // Both requests lie below the 3000 bytes held, so neither may shrink the storage (3000 rounds
    // up to 3072) or cut the content.
    buffer.Reserve(10);
    buffer.Reserve(2000);
    EXPECT_EQ(buffer.GetCapacity(), 3072);
    EXPECT_EQ(buffer.GetLength(), 3000);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(buffer.GetPtr(0)), 3000), bytes);
}

TEST(ByteBuffer, FreshStorageAfterTheContentIsZero) {
    CByteBuffer buffer;
    buffer.Append("abc", 3);
    EXPECT_EQ(*buffer.GetPtr(3), 0);
    EXPECT_EQ(*buffer.GetPtr(1023), 0);
}

TEST(ByteBuffer, FindCountsAMatchOnlyWhenAByteFollowsIt) {
    CByteBuffer buffer;
    const BYTE reply[] = {0x55, 0xAB, 0x03, 0x24};
    buffer.Append("\x01\x55\xAB\x03\x24", 5);
    EXPECT_EQ(buffer.Find(reply, 4), -1); // nothing behind it yet
    buffer.Append("\x05", 1);
    EXPECT_EQ(buffer.Find(reply, 4), 1);
    EXPECT_EQ(buffer.Find(reply, 0), -1);
    EXPECT_EQ(buffer.GetAt(5), 5);
    EXPECT_EQ(buffer.GetAt(6), 0);
    EXPECT_EQ(buffer.GetAt(-1), 0);
    // With the first byte gone the offsets shift down by one: the 5 that stood at 5 is read at 4.
    // Asking for 99 removes the five bytes left and returns that count.
    EXPECT_EQ(buffer.RemoveHead(1), 1);
    EXPECT_EQ(buffer.GetAt(4), 5);
    EXPECT_EQ(buffer.RemoveHead(99), 5);
    EXPECT_EQ(buffer.GetLength(), 0);
    EXPECT_EQ(buffer.RemoveHead(1), 0);
}

} // namespace
