// Korvel: the power-line route survey and stake-out program.
#include "korvel/app/CKorvelApp.h"
#include "platform/ui/CWinApp.h"

CKorvelApp theApp;

int main(int argc, char **argv) {
    return platform::AppMain(argc, argv);
}
