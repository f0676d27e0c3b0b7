// Korvel's form of the shared parameter solution "求转换参数" (geodesy/ui/CSolveParamDlg.h): its list and
// button numbers, "应用" for OK and no "清除", the column titles from its string table, its messages, and
// templates for the landscape screen (the list and, captioned "求转换参数设置", its settings).
#pragma once

struct SolveParamDlgForm;

const SolveParamDlgForm &KorvelSolveParamForm();

// Registers the templates and the column titles (after the shared templates, whose numbers they share).
void RegisterKorvelSolveParamDialogs();
