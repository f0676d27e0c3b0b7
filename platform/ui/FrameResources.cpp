/*
 * Keeps the registered menus and tool bars in two maps by id, behind one lock. Registering copies
 * each template into its map, and the finders return pointers to those copies, so the program's
 * own tables need not outlive the registration.
 */
#include "platform/ui/FrameResources.h"

#include <map>
#include <mutex>

namespace platform {
namespace {

struct Tables {
    std::mutex lock;
    std::map<UINT, MenuTemplate> menus;
    std::map<UINT, ToolBarTemplate> toolBars;
};

// Made at the first call, so registering works even from another static's constructor.
Tables &GetTables() {
    static Tables tables;
    return tables;
}

} // namespace

void FrameResources::RegisterMenus(std::span<const MenuTemplate> menus) {
    Tables &t = GetTables();
    const std::lock_guard guard(t.lock);
    for (const MenuTemplate &m : menus)
        t.menus.insert_or_assign(m.id, m);
}

void FrameResources::RegisterToolBars(std::span<const ToolBarTemplate> toolBars) {
    Tables &t = GetTables();
    const std::lock_guard guard(t.lock);
    for (const ToolBarTemplate &b : toolBars)
        t.toolBars.insert_or_assign(b.id, b);
}

const MenuTemplate *FrameResources::FindMenu(UINT id) {
    Tables &t = GetTables();
    const std::lock_guard guard(t.lock);
    const auto it = t.menus.find(id);
    // A map's entries do not move, so the pointer stays good while other ids are added;
    // registering the same id again changes what it points to.
    return it == t.menus.end() ? nullptr : &it->second;
}

const ToolBarTemplate *FrameResources::FindToolBar(UINT id) {
    Tables &t = GetTables();
    const std::lock_guard guard(t.lock);
    const auto it = t.toolBars.find(id);
    return it == t.toolBars.end() ? nullptr : &it->second;
}

} // namespace platform
