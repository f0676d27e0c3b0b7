// The templates of the stake-out screens and their dialogs, registered together at start-up.
#pragma once

void RegisterStakeoutDialogs();
