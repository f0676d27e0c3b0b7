// The peer of the start-up figure: an empty Qt main window of the handheld's screen size. It reports its
// start the way the programs do (SUITE_STARTED_FD, see platform/ui/CWinApp.cpp) and runs until SIGTERM.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdlib>
#include <unistd.h>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(240, 320);
    window.show();
    if (const char *fd = std::getenv("SUITE_STARTED_FD"); fd && *fd) {
        const int n = std::atoi(fd);
        QTimer::singleShot(0, [n] {
            const char byte = 1;
            const ssize_t written = write(n, &byte, 1);
            (void)written;
            close(n);
        });
    }
    return app.exec();
}
