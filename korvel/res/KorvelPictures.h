// Korvel's own pictures, drawn once at start: the splash (bitmap 130) and the command bar's buttons
// (bitmap 132, five 16 × 16 images side by side, the first one unused), and the point view's solution
// pictures (strip 131; legend 177 fixed, 178 float, 179 single).
#pragma once

class CImageList;

namespace korvel {

void RegisterPictures();

// The small pictures of Korvel's point lists: strip 131 cut into 16-pixel images, white transparent
// (picture 0, which the libraries give every row, shows nothing). False when the strip is missing.
bool LoadListPictures(CImageList &images);

} // namespace korvel
