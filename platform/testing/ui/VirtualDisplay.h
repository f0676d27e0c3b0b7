// A virtual X display (Xvfb) for a program started as its own process, and what its screen shows: the
// pixels read back from the X server, and the windows mapped on it in the order they are stacked. A test
// (or a benchmark) starts the program with Environment() and looks at the screen as a person would.
#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace platform::testing {

class VirtualDisplay {
public:
    static constexpr const char *kMissing =
        "no Xvfb or xdotool to drive the program's own window (scripts/deps installs them)";

    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;
    ~VirtualDisplay();

    // Starts the server with a screen of that size (24-bit colour, black until a window is drawn); false
    // when Xvfb or xdotool is missing or the server does not come up.
    bool Start(int width = 640, int height = 480);
    // The X server ends, as at a desktop logout.
    bool Stop();
    // ":N"
    const QString &Name() const { return m_display; }
    // The environment of a program on this display, on Qt's X platform.
    QProcessEnvironment Environment() const;
    // xdotool with its arguments; its output.
    QString Run(const QStringList &arguments) const;

    // The screen as it shows now, or the part of it given (a null image when the server cannot be read).
    QImage Grab(QRect part = {}) const;
    // A top-level window that is mapped: its X window, where it lies, and the process that made it (0 when
    // it does not say).
    struct Window {
        std::uint32_t id = 0;
        QRect place;
        qint64 pid = 0;
    };
    // The mapped top-level windows from the lowest to the one on top.
    std::vector<Window> MappedWindows() const;

    // The share (0 to 1) of the pixels of picture that screen shows with the picture's corner at `at`.
    static double ShownShare(const QImage &screen, const QImage &picture, QPoint at);

private:
    QProcess m_server;
    QString m_xdotool;
    QString m_display;
    xcb_connection_t *m_connection = nullptr;
};

} // namespace platform::testing

namespace platform::testing {

// A picture that a program shows in a window of its own above its main window (a splash), watched on the
// display from the program's start: every few milliseconds the screen is read with the windows' stacking.
// A look counts when the picture shows whole at its place, its window lies above the main window, and the
// main window around it shows as it does once the picture is gone (painted, not only mapped).
struct PictureOverWindow {
    int looksWithPicture = 0; // looks that showed the picture at its place
    int looksOverPainted = 0; // of those, the looks that count
    // How long the picture showed whole above the main window: from the first look that saw it so to the
    // last, in milliseconds (0 with fewer than two such looks).
    int aboveMs = 0;
    QImage counted; // the last look that counted
    QImage after;   // the screen once the picture was gone
};
// Bitmap `id` of the running test's resources as a picture, pixel for pixel (null when there is none).
QImage ResourcePicture(unsigned bitmapId);
PictureOverWindow WatchPictureOverMainWindow(const VirtualDisplay &display, const QProcess &program,
                                             const QImage &picture, QPoint place, int timeoutMs);

} // namespace platform::testing
