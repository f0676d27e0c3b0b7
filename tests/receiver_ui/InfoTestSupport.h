// Shared pieces of the receiver information tests: a solution decoded from a real capture, and the
// dialog templates registered once per test.
#pragma once

#include "platform/testing/ui/OffscreenApp.h"
#include "points/CGnssSolution.h"
#include "receiver/CReceiverParser.h"
#include "receiver/ReceiverLineKind.h"
#include "receiver/ui/ReceiverInfoDialogs.h"
#include "tests/receiver/CaptureFiles.h"
#include "tests/receiver/FakeDecodeContext.h"

#include <string>

// Decodes capture lines first..last (1-based, inclusive) through the receiver's line dispatch table, as
// the main frame does, into one solution.
inline CGnssSolution DecodeCaptureLines(const std::string &capture, int first, int last,
                                        int receiverType = 0) {
    FakeDecodeContext context;
    context.nReceiverType = receiverType;
    CReceiverParser parser(context);
    CGnssSolution solution;
    const std::vector<CString> lines = ReadCapture(capture);
    for (int n = first; n <= last && n <= int(lines.size()); ++n) {
        const CString &line = lines[std::size_t(n - 1)];
        DecodeReceiverLine(parser, ClassifyReceiverLine(line.GetString(), receiverType), line, solution);
    }
    return solution;
}

inline void SetUpInfoDialogs() {
    platform::testing::EnsureOffscreenApp();
    RegisterReceiverInfoDialogs();
}
