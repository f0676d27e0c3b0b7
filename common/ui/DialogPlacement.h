// Where the small dialogs of the handheld programs open.
#pragma once

class CDialog;

// Brings the dialog to the front at (-1, -1), a pixel wider and higher than its template.
void PlaceDialogAtOrigin(CDialog &dialog);
