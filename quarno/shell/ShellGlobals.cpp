/*
 * Gives the shared map state its values at program start.
 */
#include "quarno/shell/ShellGlobals.h"

int g_nSelType = 0;
int g_nSelIndex = -1;
double g_dPrevMapLeft = 0.0;
double g_dPrevMapTop = 0.0;
double g_dPrevMapScale = 0.5;
int g_nPointLabelMode = 0;
int g_nGridSheet = 100;
