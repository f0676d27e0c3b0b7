// The message a parameter solution shows when its normal matrix cannot be inverted (repeated or
// collinear points): Quarno's box has an empty text and caption, Korvel's its own text and caption
// (CMatrix.h); both carry the information icon. The program is told by CCoordTransform's flavour.
#pragma once

void ShowSingularMatrixMessage();
