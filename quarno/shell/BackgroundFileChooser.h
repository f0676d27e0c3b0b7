// The open-file dialog that the background image dialog's browse button uses.
#pragma once

#include "platform/CString.h"

#include <vector>

// The file patterns of a filter "描述(*.bmp;*.dib)|*.bmp;*.dib||": the part after the first '|', split at
// ';'. Empty when the filter names no pattern.
std::vector<CString> FilterPatterns(const CString &filter);

// Installs the program's own open-file dialog (a file that must exist) as the background file chooser.
void InstallBackgroundFileChooser();
