#include "geodesy/ui/AngleEntry.h"

#include "geodesy/Angles.h"
#include "platform/MessageBox.h"

void DDV_PackedDegrees(CDataExchange *dx, double packed, double maxDegrees) {
    DDV_MinMaxDouble(dx, packed, -maxDegrees, maxDegrees);
    if (dx->m_bSaveAndValidate && !geodesy::IsPackedAngle(packed)) {
        AfxMessageBox(kPackedAngleFormatText, MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

void DDV_ReadablePackedAngle(CDataExchange *dx, double packed) {
    if (dx->m_bSaveAndValidate && !geodesy::IsReadablePackedAngle(packed)) {
        AfxMessageBox(kPackedAngleFormatText, MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

void DDV_RotationArcSeconds(CDataExchange *dx, double arcSeconds) {
    DDV_MinMaxDouble(dx, arcSeconds, -kMaxTurnArcSeconds, kMaxTurnArcSeconds);
}
