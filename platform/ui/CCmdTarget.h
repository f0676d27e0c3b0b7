// The base of everything that has a message map: windows now, and the documents and application of the
// program framework. A command is looked up in the target's map (OnCmdMsg); the program framework
// routes commands on from target to target by overriding OnCmdMsg.
#pragma once

#include "platform/ui/MessageMap.h"

class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget &) = delete;
    CCmdTarget &operator=(const CCmdTarget &) = delete;

    // Runs the handler bound to command id with notification code (BN_CLICKED = 0 for menu commands and
    // accelerators); TRUE when one handled it.
    virtual BOOL OnCmdMsg(UINT id, int code, LPARAM lParam = 0, LRESULT *result = nullptr);

protected:
    static const platform::MessageMap *GetThisMessageMap();
    virtual const platform::MessageMap *GetMessageMap() const;
    // Finds the first entry of the map chain for message (with code and id for commands and
    // notifications) whose handler accepts the call.
    bool DispatchToMap(UINT message, UINT code, UINT id, const platform::MessageCall &call);
};
