// The main frame's hardware keys: which key does what (the 'B' key's double press is
// common/CDoublePressWatch.h).
#pragma once

#include "common/CDoublePressWatch.h"
#include "platform/Types.h"

enum class FrameKeyAction {
    None,
    ToggleReceiverBar,  // '0'
    ToggleOperationBar, // '1'
    ToggleDrawBar,      // '2'
    ToggleEditBar,      // '3'
    RepaintView,        // '5'
    ToggleGeodetic,     // '6'
    PostCommand,        // the row's command
    StoreOrAutoStore,   // 'A'
    SurveyPointLibrary, // 'B', twice
    ToggleCorner,       // 'F'
    QuickStore,         // 'H'
    StoreBase,          // key 221
};

// How PreTranslateMessage ends after the action.
enum class FrameKeyResult {
    Consumed,    // TRUE
    Dispatch,    // FALSE: the key still reaches the focused window
    FrameDefault // the framework's frame pre-translation decides
};

struct FrameKey {
    int key;
    FrameKeyAction action;
    UINT command; // for PostCommand
    FrameKeyResult result;
};

// The row of the key; a row with FrameKeyAction::None and FrameDefault for a key not in the table.
FrameKey LookupFrameKey(int key);
