// Quarno's menu bar; Korvel's is in FirstPaintKorvelMenus.cpp (each program's resource header names its
// own menu, and the two cannot share a file).
#include "bench/FirstPaintMenus.h"
#include "bench/FirstPaintMenuFile.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/res/QuarnoResources.h"

namespace bench {

std::filesystem::path WriteQuarnoMenus(const std::filesystem::path &file) {
    quarno::RegisterResources();
    WriteMenuFile(IDR_MAINFRAME, file);
    return file;
}

} // namespace bench
