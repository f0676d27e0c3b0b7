// Map state that the document keeps for the view and the drawing, besides the map model's own globals.
#pragma once

// The selected entity: type 1..7 and index in its list; 0 and -1 when nothing is selected.
extern int g_nSelType;
extern int g_nSelIndex;

// The previous view window (east at the left edge, north at the top edge, metres per pixel), restored by
// the view's back zoom; undo of a view change also writes it.
extern double g_dPrevMapLeft;
extern double g_dPrevMapTop;
extern double g_dPrevMapScale;

// Survey point label mode: 0 points hidden, 1 marker only, 2 number, 3 height, 4 name.
extern int g_nPointLabelMode;

// Copy of the graph setting FenFu: 100 or more draws the coordinate grid, its tens digit chooses the
// spacing and its units digit 1 makes the north spacing 0.8 times the east spacing.
extern int g_nGridSheet;
