/*
 * Writes Korvel's menu bar as indented text for the first-paint peer.
 */
#include "bench/FirstPaintMenuFile.h"
#include "bench/FirstPaintMenus.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelResources.h"

namespace bench {

std::filesystem::path WriteKorvelMenus(const std::filesystem::path &file) {
    // Must come first: WriteMenuFile leaves an empty file for an unregistered menu.
    korvel::RegisterResources();
    WriteMenuFile(IDR_MAINFRAME, file);
    return file;
}

} // namespace bench
