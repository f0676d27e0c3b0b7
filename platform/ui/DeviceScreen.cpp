#include "platform/ui/DeviceScreen.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<int> g_width{DeviceScreen::DefaultWidth};
std::atomic<int> g_height{DeviceScreen::DefaultHeight};
} // namespace

void DeviceScreen::SetSize(int width, int height) {
    g_width = width;
    g_height = height;
}

CSize DeviceScreen::Size() {
    return CSize(g_width.load(), g_height.load());
}

} // namespace platform
