// A number of a file shown in an edit with fewer decimals than the file keeps ("%.3f" of a "%.4f" field):
// while the edit's text stays as it was shown, the number read back is the one it was shown from, so an
// edit with nothing changed writes every number back as it was read.
#pragma once

#include "platform/CString.h"
#include "platform/Numbers.h"

class CShownNumber {
public:
    // The text shown for the value ("%.3f"); the value is kept with it.
    CString Show(double value) {
        m_bShown = true;
        m_dValue = value;
        m_strText = FormatString(L"%.3f", value);
        return m_strText;
    }
    // The text's number: the value shown while the text is the one shown, else the text read.
    double Read(const CString &text) const { return m_bShown && text == m_strText ? m_dValue : _wtof(text); }
    // The edit filled from elsewhere: its text is read from now on.
    void Forget() { m_bShown = false; }

private:
    bool m_bShown = false;
    double m_dValue = 0.0;
    CString m_strText;
};
