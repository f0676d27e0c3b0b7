// The two programs build the file dialogs from the same classes with their own control ids and, for
// Korvel, their own texts. The program picks its flavour at start (Quarno's by default) and registers
// the dialogs' templates.
#pragma once

#include "common/ui/CommonResource.h"
#include "platform/Types.h"

namespace common {

struct FileDialogFlavour {
    UINT openTree;
    UINT openPathEdit;
    UINT saveTree;
    UINT savePathEdit;
    UINT saveNameEdit;
    // Open dialog: a path without '.'.
    const wchar_t *noFileText;
    const wchar_t *noFileCaption; // nullptr: the program's caption
    UINT noFileIcon;
    // Save dialog: an empty name, and the question before overwriting.
    const wchar_t *emptyNameText;
    const wchar_t *overwriteText;
    const wchar_t *saveCaption;
    // Laid out for a landscape screen (Korvel's 320 x 240): the buttons beside the tree, not below it.
    bool landscape = false;
};

const FileDialogFlavour &QuarnoFileDialogs();
const FileDialogFlavour &KorvelFileDialogs();
void SetFileDialogFlavour(const FileDialogFlavour &flavour);
const FileDialogFlavour &GetFileDialogFlavour();
// Registers the templates of dialogs 15151 "保存" and 15152 "打开" with the flavour's control ids.
void RegisterFileDialogTemplates(const FileDialogFlavour &flavour);

} // namespace common
