/*
 * Pairs a double that implements IListedHost with an empty class without a base.
 */
#pragma once

#include "common/IListedHost.h"

class FakeListedHost : public IListedHost {
    void Listed() override {}
};

class NotADouble {};
