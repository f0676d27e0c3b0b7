/*
 * Checks typed angles during a dialog's data exchange, showing a message and failing the exchange
 * when the format is wrong.
 */
#include "geodesy/ui/AngleEntry.h"

#include "geodesy/Angles.h"
#include "platform/MessageBox.h"

void DDV_PackedDegrees(CDataExchange *dx, double packed, double maxDegrees) {
    DDV_MinMaxDouble(dx, packed, -maxDegrees, maxDegrees);
    // The format is tested only when saving, so filling the field from a stored value raises no
    // message.
    if (dx->m_bSaveAndValidate && !geodesy::IsPackedAngle(packed)) {
        AfxMessageBox(kPackedAngleFormatText, MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

void DDV_DegreesMinutes(CDataExchange *dx, double degreesMinutes) {
    if (dx->m_bSaveAndValidate && !geodesy::IsDegreesMinutes(degreesMinutes)) {
        AfxMessageBox(kDegreesMinutesFormatText, MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

void DDV_RotationArcSeconds(CDataExchange *dx, double arcSeconds) {
    DDV_MinMaxDouble(dx, arcSeconds, -kMaxTurnArcSeconds, kMaxTurnArcSeconds);
}
