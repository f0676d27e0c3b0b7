// Registers the templates of the coordinate tools (conversion 15108, space distance 209); the program
// calls it once at start.
#pragma once

void RegisterCoordToolDialogs();
