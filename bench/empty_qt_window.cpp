// The peer of the start-up figures: an empty Qt main window of the handheld's screen size. It reports its
// start the way the programs do (SUITE_STARTED_FD, see platform/ui/CWinApp.cpp) and runs until SIGTERM.
// Built with WITH_MENU_TEXT it is the figure's reference instead (menu_qt_window): the same window with one
// thing more, a menu bar of three Chinese titles, the first text every screen of the programs has. It shows
// what Qt's own font set-up (fontconfig's configuration, the font database, the engines and the fallback
// font for Chinese) adds to a start.
//
// The first-paint figure gives it a program's own menus and size instead:
//   menu_qt_window --size 240x320 --menus FILE
// FILE holds one menu item a line, indented by one tab per level (the bar's titles at none); a line of
// "-" alone is a separator.
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#ifdef WITH_MENU_TEXT
#include <QMenu>
#include <QMenuBar>
#endif
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

#ifdef WITH_MENU_TEXT
// The menus of the file on the window's menu bar; false when it cannot be read.
bool AddMenus(QMainWindow &window, const char *path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    struct Line {
        int depth;
        QString text;
    };
    std::vector<Line> lines;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        int depth = 0;
        while (depth < raw.size() && raw[depth] == '\t')
            ++depth;
        if (depth < raw.size())
            lines.push_back({depth, QString::fromUtf8(raw.mid(depth))});
    }
    std::vector<QMenu *> open; // the popup of each level above the current line
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        open.resize(std::min(open.size(), std::size_t(line.depth)));
        const bool popup = i + 1 < lines.size() && lines[i + 1].depth > line.depth;
        if (line.depth == 0)
            open.push_back(window.menuBar()->addMenu(line.text));
        else if (open.size() != std::size_t(line.depth))
            continue; // below an item that is no popup
        else if (popup)
            open.push_back(open.back()->addMenu(line.text));
        else if (line.text == "-")
            open.back()->addSeparator();
        else
            open.back()->addAction(line.text);
    }
    return true;
}
#endif

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    int width = 240, height = 320;
    const char *menus = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0 && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2)
            ++i;
        else if (std::strcmp(argv[i], "--menus") == 0)
            menus = argv[++i];
    }
    window.resize(width, height);
#ifdef WITH_MENU_TEXT
    if (!menus) {
        for (const char *title : {"工程", "测量", "工具"})
            window.menuBar()->addMenu(QString::fromUtf8(title));
    } else if (*menus && !AddMenus(window, menus)) {
        return 2;
    }
#else
    (void)menus;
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
