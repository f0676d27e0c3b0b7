// Korvel's form of the shared control-point entry dialogs (points/ui/CControlPointDlgs.h): its dialog and
// control numbers, the known point picked from Korvel's coordinate library by one button, the source point
// picked from the geodetic library and projected (first way of the second step, "B" of the edit), and
// templates for the landscape screen. Korvel's host (FramePointLibraryHost) answers with this form.
#pragma once

struct ControlPointIds;

const ControlPointIds &KorvelControlPointIds();

// Registers the landscape templates (after the shared ones, whose numbers some of them share).
void RegisterKorvelControlPointDialogs();
