/*
 * Keeps the one installed edit host, null until it is set.
 */
#include "mapmodel/IMapEditHost.h"

namespace {

IMapEditHost *g_editHost = nullptr;

} // namespace

IMapEditHost *MapEditHost() {
    return g_editHost;
}

void SetMapEditHost(IMapEditHost *host) {
    g_editHost = host;
}
