// A font made from its logical record. Face names "宋体", "Tahoma", "Arial" and "System" map to the
// installed fonts; Chinese always draws through the CJK font.
#pragma once

#include "platform/ui/CGdiObject.h"

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONT *log);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName);
    // pointSize in tenths of a point, at 96 pixels per inch.
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName);
    int GetLogFont(LOGFONT *log) const;
    operator HFONT() const;
};
