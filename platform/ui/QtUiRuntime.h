// The window layer's services for a running program: the real message box behind the message-box
// service, and the cross-thread send driven by the Qt event loop. A program makes one after its
// application object; while it lives both are installed. When the application quits, the call queue
// shuts down, which releases every worker waiting in a send.
#pragma once

#include "platform/Types.h"

#include <memory>

namespace platform {

class QtUiRuntime {
public:
    QtUiRuntime();
    ~QtUiRuntime();
    QtUiRuntime(const QtUiRuntime &) = delete;
    QtUiRuntime &operator=(const QtUiRuntime &) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
