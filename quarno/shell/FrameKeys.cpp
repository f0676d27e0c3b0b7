/*
 * Maps a key code to an action, an optional command and the way key handling ends, by a linear
 * search of one constant table. LookupFrameKey returns a copy of the row and runs nothing itself;
 * the action is left to its caller.
 */
#include "quarno/shell/FrameKeys.h"

namespace {

constexpr int kBaseKey = 221;

using A = FrameKeyAction;
using R = FrameKeyResult;

// Keys compare as plain integers, so letters stand in upper case: 'A' is 65, and a lower-case 'a'
// (97) would find no row.
constexpr FrameKey kFrameKeys[] = {
    {'0', A::ToggleReceiverBar, 0, R::Consumed},
    {'1', A::ToggleOperationBar, 0, R::Consumed},
    {'2', A::ToggleDrawBar, 0, R::Consumed},
    {'3', A::ToggleEditBar, 0, R::Consumed},
    {'5', A::RepaintView, 0, R::FrameDefault},
    {'6', A::ToggleGeodetic, 0, R::FrameDefault},
    {'7', A::PostCommand, 33812, R::FrameDefault}, // zoom out
    {'8', A::PostCommand, 32797, R::FrameDefault}, // whole map
    {'9', A::PostCommand, 32790, R::FrameDefault}, // zoom in
    {'A', A::StoreOrAutoStore, 3, R::Consumed},
    {'B', A::SurveyPointLibrary, 0, R::FrameDefault},
    {'D', A::PostCommand, 33796, R::Consumed}, // information bar on/off
    {'E', A::PostCommand, 32801, R::Dispatch}, // "地物测量"
    {'F', A::ToggleCorner, 0, R::FrameDefault},
    {'G', A::PostCommand, 33815, R::Consumed}, // "单点导航"
    {'H', A::QuickStore, 0, R::FrameDefault},
    {'M', A::PostCommand, 32781, R::FrameDefault}, // centre on the position
    {'S', A::PostCommand, 33808, R::FrameDefault}, // "保存"
    {'T', A::PostCommand, 39796, R::FrameDefault}, // survey track on/off
    {'X', A::PostCommand, 57665, R::Consumed},     // "退出"
    {'Z', A::PostCommand, 39813, R::Consumed},     // "点名/点号选点"
    {kBaseKey, A::StoreBase, 0, R::FrameDefault},
};

} // namespace

FrameKey LookupFrameKey(int key) {
    // The first match wins, so a second row for the same key would never be reached.
    for (const FrameKey &row : kFrameKeys) {
        if (row.key == key)
            return row;
    }
    // '4', for example, has no row and comes back with action None.
    return {key, A::None, 0, R::FrameDefault};
}
