/*
 * Keeps the logical size in atomics, so it can be set on one thread and read on another; the
 * display's own size is worked out afresh at each call.
 */
#include "platform/ui/DeviceScreen.h"

#include "platform/ui/QtWindowPlacement.h"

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

CSize DeviceScreen::DisplaySize() {
    const QRect area = detail::DisplayAreaOf(nullptr);
    // An empty area gives 240 × 320, whatever SetSize was told.
    return area.isEmpty() ? CSize(DefaultWidth, DefaultHeight) : CSize(area.width(), area.height());
}

} // namespace platform
