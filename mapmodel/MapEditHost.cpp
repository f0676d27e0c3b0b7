/*
 * Keeps the current CMapEditHost pointer, null until one is set.
 */
#include "mapmodel/MapEditHost.h"

namespace {

CMapEditHost *g_editHost = nullptr;

} // namespace

CMapEditHost *MapEditHost() {
    return g_editHost;
}

void SetMapEditHost(CMapEditHost *host) {
    g_editHost = host;
}
