/*
 * Switches a command route between running and asking: HasCommandHandler raises a per-thread flag
 * around an ordinary OnCmdMsg call, and OwnCmdMsg then answers from the message maps instead of
 * dispatching.
 */
#include "platform/ui/CommandRoute.h"

namespace platform {
namespace {

thread_local bool t_probing = false;

// Reads a target's message map (protected in CCmdTarget) through a member pointer of a derived class.
struct MapAccess : CCmdTarget {
    static const MessageMap *Of(const CCmdTarget *target) { return (target->*(&MapAccess::GetMessageMap))(); }
};

bool MapHandles(const CCmdTarget *target, UINT code, UINT id) {
    for (const MessageMap *map = MapAccess::Of(target); map; map = map->base ? map->base() : nullptr) {
        // An entry without a handler ends the table; firstId and lastId are both inclusive.
        for (const MessageMapEntry *e = map->entries; e && e->handler; ++e)
            if (e->message == WM_COMMAND && e->code == code && id >= e->firstId && id <= e->lastId)
                return true;
    }
    return false;
}

} // namespace

BOOL OwnCmdMsg(CCmdTarget *target, UINT id, int code, LPARAM lParam, LRESULT *result) {
    if (!target)
        return FALSE;
    if (t_probing)
        return MapHandles(target, UINT(code), id) ? TRUE : FALSE;
    // The qualified call bypasses overrides; a virtual one would re-enter an override that calls
    // OwnCmdMsg, without end.
    return target->CCmdTarget::OnCmdMsg(id, code, lParam, result);
}

bool HasCommandHandler(CCmdTarget *target, UINT id) {
    if (!target)
        return false;
    // Restoring the previous value keeps a nested probe from ending the outer one early.
    const bool outer = t_probing;
    t_probing = true;
    const bool found = target->OnCmdMsg(id, int(BN_CLICKED), 0, nullptr) != FALSE;
    t_probing = outer;
    return found;
}

} // namespace platform
