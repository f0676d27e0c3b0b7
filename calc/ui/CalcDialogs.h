// Registers the templates of the calculators, the graphic point picker and the point-name selection;
// the program calls it once at start.
#pragma once

void RegisterCalcDialogs();
