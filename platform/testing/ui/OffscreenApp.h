// The application object that window tests need, made once per test program on Qt's offscreen platform
// (set when the environment does not name another).
#pragma once

namespace platform::testing {

void EnsureOffscreenApp();

} // namespace platform::testing
