// A card that is nearly full, for one test: the device takes `room` more bytes, then every write through
// CFile fails part-way as on a full card ("disk full"). The limit goes with the object.
//
//   platform::testing::FullCard card(1000);
//   EXPECT_FALSE(platform::AppendToFile(path, std::string(2000, 'x')));
#pragma once

#include "platform/FileAppend.h"

#include <cstdint>

namespace platform::testing {

class FullCard {
public:
    explicit FullCard(std::int64_t room) { platform::SetWriteRoomForTesting(room); }
    ~FullCard() { platform::SetWriteRoomForTesting(-1); }
    FullCard(const FullCard &) = delete;
    FullCard &operator=(const FullCard &) = delete;
    // Space freed on the card: writes succeed again.
    void Free() { platform::SetWriteRoomForTesting(-1); }
};

} // namespace platform::testing
