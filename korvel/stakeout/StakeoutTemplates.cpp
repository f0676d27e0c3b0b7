/*
 * Registers the templates of the stake-out dialogs by calling the function each module provides
 * for its own. Some names differ only in a final "s", as with the first two calls: they are
 * separate functions, and both are needed.
 */
#include "korvel/stakeout/StakeoutTemplates.h"

#include "korvel/stakeout/CLineStakeoutDlg.h"
#include "korvel/stakeout/CPointStakeoutDlg.h"
#include "korvel/stakeout/CStakeLibraryDlg.h"
#include "korvel/stakeout/CStakeLineLibDlg.h"
#include "korvel/stakeout/CStakePointLibDlg.h"
#include "korvel/stakeout/CTowerCalcDlg.h"
#include "korvel/stakeout/CTowerStakeoutDlg.h"
#include "korvel/stakeout/LineStakeoutDialogs.h"
#include "korvel/stakeout/PointStakeoutDialogs.h"

void RegisterStakeoutDialogs() {
    RegisterPointStakeoutDialog();
    RegisterPointStakeoutDialogs();
    RegisterTowerStakeoutDialog();
    RegisterTowerStakeoutDialogs();
    RegisterStakePointLibDialog();
    RegisterLineStakeoutDialog();
    RegisterLineStakeoutDialogs();
    RegisterStakeLineLibDialogs();
    RegisterTowerCalcDialogs();
    RegisterStakeLibraryDialogs();
}
