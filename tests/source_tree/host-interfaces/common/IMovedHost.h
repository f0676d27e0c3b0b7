// Wrong: its row names another header.
#pragma once

struct IMovedHost {
    virtual void Moved() = 0;
};
