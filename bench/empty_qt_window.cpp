// The peer of the start-up figure: an empty Qt main window of the handheld's screen size. It reports its
// start the way the programs do (SUITE_STARTED_FD, see platform/ui/CWinApp.cpp) and runs until SIGTERM.
// Built with WITH_MENU_TEXT it is the figure's reference instead (menu_qt_window): the same window with one
// thing more, a menu bar of three Chinese titles, the first text every screen of the programs has. It shows
// what Qt's own font set-up (fontconfig's configuration, the font database, the engines and the fallback
// font for Chinese) adds to a start.
#include <QApplication>
#include <QMainWindow>
#ifdef WITH_MENU_TEXT
#include <QMenuBar>
#endif
#include <QTimer>

#include <cstdlib>
#include <unistd.h>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(240, 320);
#ifdef WITH_MENU_TEXT
    for (const char *title : {"工程", "测量", "工具"})
        window.menuBar()->addMenu(QString::fromUtf8(title));
#endif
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
