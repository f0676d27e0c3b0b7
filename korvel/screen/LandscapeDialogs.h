// Korvel's layouts of shared dialogs drawn for the portrait screen (registered after the shared ones).
#pragma once

void RegisterLandscapeDialogs();
