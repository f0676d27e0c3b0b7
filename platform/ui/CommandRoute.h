// The steps of the command route. Each class of the program framework (view, document, frame,
// application) handles a command by its own map first (OwnCmdMsg) and then hands it on along the
// route; HasCommandHandler walks the same route without running anything, which the update handlers
// use to disable items that nothing would run.
#pragma once

#include "platform/ui/CCmdTarget.h"

namespace platform {

// Runs the command on target's own message map only, or, while the route is being probed, says
// whether that map has a handler for it.
BOOL OwnCmdMsg(CCmdTarget *target, UINT id, int code, LPARAM lParam, LRESULT *result);
// TRUE when some step of the route that starts at target handles command id.
bool HasCommandHandler(CCmdTarget *target, UINT id);

} // namespace platform
