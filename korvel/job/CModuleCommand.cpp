/*
 * Splits a module's read-all reply at its commas and stores the fields by position, so a short
 * reply leaves the settings it does not reach as they were.
 */
#include "korvel/job/CModuleCommand.h"

#include <vector>

namespace korvel {

int CModuleSettings::ParseReadAll(const CString &text) {
    const CString bounded = text.Left(kMaxReplyChars);
    const int all = bounded.Find(L"ALL,");
    if (all < 0)
        return -1;
    const CString rest = bounded.Mid(all + 4);
    std::vector<CString> f;
    int start = 0;
    // The index runs one past the last character so that the end closes the final field: "a,b"
    // gives two fields, and an empty rest still gives one.
    for (int i = 0; i <= rest.GetLength(); ++i) {
        if (i == rest.GetLength() || rest[i] == L',') {
            f.push_back(rest.Mid(start, i - start));
            start = i + 1;
        }
    }
    const int n = int(f.size());
    // Indexes count from 0 after the marker: "ALL,0,123" stores "123" here; fields 0 and 2 are
    // passed over.
    if (n > 1)
        strBaseNumber = f[1];
    if (n > 3)
        strBasePhone = f[3];
    if (n > 4) {
        if (f[4] == L"MODEGSM")
            nLinkKind = 0;
        else if (f[4] == L"MODEGPRS")
            nLinkKind = 1;
        else if (f[4] == L"MODECDMA")
            nLinkKind = 2;
    }
    if (n > 5) {
        if (f[5].Find(L"MODETALMO") >= 0)
            nWorkMode = 0;
        else if (f[5].Find(L"MODEVRS") >= 0)
            nWorkMode = 1;
        else if (f[5].Find(L"MODENTRIP") >= 0)
            nWorkMode = 2;
    }
    if (n > 6)
        strIp = f[6];
    if (n > 7)
        strPort = f[7];
    if (n > 8)
        strDomain = f[8];
    if (n > 9) {
        // The first colon divides: "u:p:q" gives user "u" and password "p:q"; without one, the old
        // password is cleared.
        const int colon = f[9].Find(L':');
        strUser = colon < 0 ? f[9] : f[9].Left(colon);
        strPassword = colon < 0 ? CString() : f[9].Mid(colon + 1);
    }
    if (n > 10)
        strExtra1 = f[10];
    if (n > 11) {
        const int cr = f[11].Find(L'\r');
        strExtra2 = cr < 0 ? f[11] : f[11].Left(cr);
    }
    return n;
}

} // namespace korvel
