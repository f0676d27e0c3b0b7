// Where the small dialogs of the handheld programs open.
#pragma once

class CDialog;

// Brings the dialog to the front at (-1, -1), a pixel wider and higher than its template.
void PlaceDialogAtOrigin(CDialog &dialog);
// Puts the dialog at the bottom of the program's screen, centred across it, so that what lies above it
// (the tool bars, most of the map) stays free for the stylus.
void PlaceDialogAtBottom(CDialog &dialog);
