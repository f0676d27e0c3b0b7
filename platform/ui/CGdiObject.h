// Owner of one drawing object handle. Deleting (or destroying) the owner deletes the object unless it
// is a stock object. Not copyable: a handle has one owner.
#pragma once

#include "platform/ui/Gdi.h"

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject &) = delete;
    CGdiObject &operator=(const CGdiObject &) = delete;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL DeleteObject();
    // Takes a handle over (deleting the one held); Detach gives it up without deleting.
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL CreateStockObject(int index);

    HGDIOBJ m_hObject = nullptr;
};
