// Korvel's form of the shared four-parameter and height-fitting entry dialogs (geodesy/ui/CParamEntryDlgs.h):
// its numbers, the calibration correction beside the four parameters, rotation and scale as plain numbers,
// shown maximised, and templates for the landscape screen.
#pragma once

struct FourParamDlgForm;
struct HeightFitDlgForm;

const FourParamDlgForm &KorvelFourParamForm();
const HeightFitDlgForm &KorvelHeightFitForm();

// Registers the landscape templates (after the shared ones, one of whose numbers they share).
void RegisterKorvelParamEntryDialogs();
