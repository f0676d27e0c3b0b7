/*
 * Gives the listed interfaces their implementers, one of them a nested class that is defined
 * outside its enclosing class, with its base named from the global scope.
 */
#pragma once

#include "common/ILeftOutHost.h"
#include "common/IListedHost.h"
#include "common/IMovedHost.h"

class ListedHost final : public IListedHost {
public:
    void Listed() override {}
};

struct MovedHost : IMovedHost {
    void Moved() override {}
};

namespace shell {
class Outer {
    class LeftOutHost;
};
class Outer::LeftOutHost : public ::ILeftOutHost {
    void LeftOut() override {}
};
} // namespace shell
