// A brush: solid, hatched (HS_*) or hollow.
#pragma once

#include "platform/ui/CGdiObject.h"

// Describes a solid or hatched brush; the constructors discard the result of the create call, so
// call CreateSolidBrush or CreateHatchBrush directly where failure matters.
class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    CBrush(int hatch, COLORREF colour) { CreateHatchBrush(hatch, colour); }
    BOOL CreateSolidBrush(COLORREF colour);
    BOOL CreateHatchBrush(int hatch, COLORREF colour);
    BOOL CreateBrushIndirect(const LOGBRUSH *log);
    int GetLogBrush(LOGBRUSH *log) const;
    operator HBRUSH() const;
};
