#include "common/CSystemRecord.h"

namespace {
// Kind 0 is the handheld's built-in receiver port; every other kind goes through COM1.
constexpr int kBuiltInReceiverPort = 5;
constexpr int kExternalPort = 1;
} // namespace

int GetDefaultComPort(int port) {
    return port == 0 ? kBuiltInReceiverPort : kExternalPort;
}
