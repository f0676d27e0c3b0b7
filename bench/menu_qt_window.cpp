// A reference for the start-up figure, not a peer: the empty Qt main window of empty_qt_window.cpp with one
// thing more, a menu bar of three Chinese titles, the first text every screen of the programs has. It shows
// what Qt's own font set-up (fontconfig's configuration, the font database, the engines and the fallback
// font for Chinese) adds to a start. Reports its start the same way and runs until SIGTERM.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <cstdlib>
#include <unistd.h>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(240, 320);
    for (const char *title : {"工程", "测量", "工具"})
        window.menuBar()->addMenu(QString::fromUtf8(title));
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
