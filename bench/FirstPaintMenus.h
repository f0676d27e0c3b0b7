// The programs' own menu bars written as the first-paint peer reads them (bench/empty_qt_window.cpp: one
// item a line, a tab per level, "-" a separator), so that the peer window carries the same menus.
#pragma once

#include <filesystem>

namespace bench {

// Each returns the file written (the path given).
std::filesystem::path WriteQuarnoMenus(const std::filesystem::path &file);
std::filesystem::path WriteKorvelMenus(const std::filesystem::path &file);

} // namespace bench
