// A dialog header that keeps ids of its own: the resource-id check must find the five marked lines and
// nothing else (SourceTree.ResourceIdsCaught).
#pragma once

#include "quarno/res/QuarnoResource.h"

#define IDS_MISPLACED_TITLE 4001 // caught: a macro

enum : UINT {
    IDC_MISPLACED_NAME = 4002, // caught: an enumerator
};

class CMisplacedDlg : public CDialog, public MisplacedDlgIds {
public:
    static constexpr UINT IDD_MISPLACED = 4003;           // caught: a class constant
    static constexpr int kLineIds[] = {4004, 4005, 4006}; // caught: a table of bare numbers
    static constexpr int kLineCount = 3;
    static constexpr UINT kNamedIds[] = {IDC_NAME, IDC_NAME_2}; // a table naming its ids: allowed
    int Pick(int id) const { return id == IDC_NAME ? IDC_NAME_2 : IDC_NAME; }
};

const UINT IDC_MISPLACED_SPARE = 4007; // caught: a plain constant
