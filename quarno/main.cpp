// Quarno: the field survey and coded mapping program.
#include "platform/ui/CWinApp.h"
#include "quarno/CQuarnoApp.h"

CQuarnoApp theApp;

int main(int argc, char **argv) {
    return platform::AppMain(argc, argv);
}
