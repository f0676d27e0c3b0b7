// Right: declared where its row says, implemented by the class its row names.
#pragma once

class IListedHost {
public:
    virtual ~IListedHost() = default;
    virtual void Listed() = 0;
};
