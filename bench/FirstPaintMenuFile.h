// Writes the registered menu `id` to a file, one item a line, a tab per level, "-" for a separator.
#pragma once

#include "platform/Utf8.h"
#include "platform/ui/FrameResources.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

inline void WriteMenuItems(std::ofstream &out, const std::vector<platform::MenuItemTemplate> &items,
                           int depth) {
    for (const platform::MenuItemTemplate &item : items) {
        out << std::string(std::size_t(depth), '\t')
            << (item.text && *item.text ? platform::ToUtf8(item.text) : std::string("-")) << '\n';
        WriteMenuItems(out, item.popup, depth + 1);
    }
}

inline void WriteMenuFile(unsigned id, const std::filesystem::path &file) {
    std::ofstream out(file);
    if (const platform::MenuTemplate *menu = platform::FrameResources::FindMenu(id))
        WriteMenuItems(out, menu->items, 0);
}

} // namespace bench
