// Korvel's templates of the calibration wizard's dialogs on the 320 x 240 screen: the mode choice, the base
// step on a known point (its own id), one rover step after it, the two steps with the base on an unknown
// point and the prompt before the position is taken.
#pragma once

void RegisterKorvelCalibDialogs();
