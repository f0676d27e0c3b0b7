// Wrong: its row names ListedHost, which does not implement it, and a test double that does not either.
#pragma once

class IWrongHost {
public:
    virtual void Wrong() = 0;
};

// Wrong: an interface with no row (a mere mention, class IUnlistedHost;, is not a declaration).
class IUnlistedHost {
public:
    virtual void Unlisted() = 0;
};
