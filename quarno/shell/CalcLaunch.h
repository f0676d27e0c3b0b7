// The main frame's calculator commands: each opens its calculator modally on the job of the document.
#pragma once

#include "platform/Types.h"

class CQuarnoDoc;
class CWnd;

// Runs the calculator of the command (forward, inverse, deflection and offset, offset point,
// intersection, distance intersection, line midpoint, angle); nothing when one of its kind is open.
void RunCalculator(UINT commandId, CQuarnoDoc &doc, CWnd *parent);
