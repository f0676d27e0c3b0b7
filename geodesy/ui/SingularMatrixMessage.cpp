/*
 * Shows one information box whose text and caption both depend on the program flavour in force
 * when it is called.
 */
#include "geodesy/ui/SingularMatrixMessage.h"

#include "geodesy/CCoordTransform.h"
#include "geodesy/CMatrix.h"
#include "platform/MessageBox.h"

void ShowSingularMatrixMessage() {
    const bool korvel = CCoordTransform::GetProgramFlavour() == ProjectionFlavour::Korvel;
    platform::ShowMessageBox(korvel ? kSingularMatrixText : L"", korvel ? kSingularMatrixCaption : L"",
                             MB_OK | MB_ICONINFORMATION);
}
