// Registers the templates of the receiver information dialog, its pages and the reference-point dialog,
// and the satellite pictures they draw (bitmaps 137, 176, 228, 229, 230) and the picking buttons' icons
// (182, 186) where the program has not registered its own.
#pragma once

void RegisterReceiverInfoDialogs();
