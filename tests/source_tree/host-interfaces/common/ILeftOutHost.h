// Wrong: its row says "none yet", but quarno/shell/Hosts.h implements it.
#pragma once

class ILeftOutHost {
public:
    virtual void LeftOut() = 0;
};
