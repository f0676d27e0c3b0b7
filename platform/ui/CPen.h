// A pen: style (PS_SOLID, PS_DASH, PS_DOT, PS_NULL), width in pixels (0 and 1 both draw one pixel
// wide) and colour.
#pragma once

#include "platform/ui/CGdiObject.h"

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    BOOL CreatePen(int style, int width, COLORREF colour);
    BOOL CreatePenIndirect(const LOGPEN *log);
    int GetLogPen(LOGPEN *log) const;
    operator HPEN() const;
};
