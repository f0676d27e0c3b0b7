/*
 * Runs a virtual X server as a child process, reads its screen and windows over an xcb connection,
 * and measures how a picture shows over a program's main window. Start comes first: it sets the
 * display name that Environment and Run pass on, and opens the connection that Grab and
 * MappedWindows read through. WatchPictureOverMainWindow polls those two, keeps the last looks
 * that showed the picture, and finally compares them with the screen as it is after the picture
 * has gone.
 */
#include "platform/testing/ui/VirtualDisplay.h"

#include "platform/testing/ui/OffscreenApp.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CDC.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>

namespace platform::testing {
namespace {

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb hands out replies allocated with malloc that the caller must release with free. A failed
// request gives null, which the pointer holds without freeing anything.
template <typename Reply> ReplyPtr<Reply> Owned(Reply *reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

xcb_window_t RootOf(xcb_connection_t *c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

} // namespace

VirtualDisplay::~VirtualDisplay() {
    Stop();
}

bool VirtualDisplay::Start(int width, int height) {
    EnsureOffscreenApp();
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    m_xdotool = QStandardPaths::findExecutable("xdotool");
    if (xvfb.isEmpty() || m_xdotool.isEmpty())
        return false;
    // With -displayfd 1 the server picks a free display number itself and writes it with a line
    // end to its standard output, so servers running side by side do not collide.
    m_server.start(xvfb, {"-displayfd", "1", "-screen", "0", QString("%1x%2x24").arg(width).arg(height),
                          "-nolisten", "tcp"});
    if (!m_server.waitForStarted(10000))
        return false;
    QByteArray display;
    // The number may arrive in pieces, so only the line end shows that it is complete. At most 200
    // waits of 100 ms, about 20 seconds; output of 7 and a line end then gives the display name
    // :7.
    for (int i = 0; i < 200 && !display.contains('\n'); ++i) {
        m_server.waitForReadyRead(100);
        display += m_server.readAllStandardOutput();
    }
    if (!display.contains('\n'))
        return false;
    m_display = ":" + QString::fromLatin1(display.trimmed());
    m_connection = xcb_connect(m_display.toLatin1().constData(), nullptr);
    // xcb_connect returns an object even when it fails, and that object still has to be released
    // with xcb_disconnect.
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
    }
    return true;
}

bool VirtualDisplay::Stop() {
    // The connection is closed while its server still runs. Clearing the pointer lets Stop be
    // called again, as the destructor does after an explicit Stop.
    if (m_connection) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
    }
    if (m_server.state() == QProcess::NotRunning)
        return true;
    m_server.terminate();
    return m_server.waitForFinished(10000);
}

QProcessEnvironment VirtualDisplay::Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", m_display);
    env.remove("WAYLAND_DISPLAY");
    return env;
}

QString VirtualDisplay::Run(const QStringList &arguments) const {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_display);
    tool.setProcessEnvironment(env);
    tool.start(m_xdotool, arguments);
    tool.waitForFinished(10000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

QImage VirtualDisplay::Grab(QRect part) const {
    if (!m_connection)
        return {};
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const QRect whole(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    // An empty part asks for the whole screen. Any other is cut to the screen, because X refuses
    // an image request that reaches beyond it.
    part = part.isEmpty() ? whole : part.intersected(whole);
    const auto reply = Owned(xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, std::int16_t(part.x()),
                      std::int16_t(part.y()), std::uint16_t(part.width()), std::uint16_t(part.height()), ~0u),
        nullptr));
    // A 24-bit screen comes as 32 bits a pixel, 0x00RRGGBB in the host's byte order: Qt's RGB32.
    if (!reply || reply->depth != 24)
        return {};
    const int width = part.width(), height = part.height();
    // Guards the row copies below, which take width * 4 bytes a row with no padding between rows:
    // a 100 by 50 part needs 20000 bytes.
    if (xcb_get_image_data_length(reply.get()) < width * height * 4)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), xcb_get_image_data(reply.get()) + std::size_t(y) * width * 4,
                    std::size_t(width) * 4);
    return image;
}

std::vector<VirtualDisplay::Window> VirtualDisplay::MappedWindows() const {
    std::vector<Window> mapped;
    if (!m_connection)
        return mapped;
    const auto tree = Owned(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, RootOf(m_connection)), nullptr));
    if (!tree)
        return mapped;
    // The argument 1 asks only for an atom that already exists, so the query adds none to the
    // server.
    const auto pidAtom = Owned(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 1, std::strlen("_NET_WM_PID"), "_NET_WM_PID"), nullptr));
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) { // lowest first
        const auto attributes = Owned(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr));
        // A window can go away between the tree query and this one. It then gives no reply and is
        // left out, as are windows not viewable.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const auto geometry =
            Owned(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, children[i]), nullptr));
        if (!geometry)
            continue;
        Window window;
        window.id = children[i];
        window.place = QRect(geometry->x, geometry->y, geometry->width, geometry->height);
        if (pidAtom) {
            const auto pid = Owned(xcb_get_property_reply(
                m_connection,
                xcb_get_property(m_connection, 0, children[i], pidAtom->atom, XCB_ATOM_CARDINAL, 0, 1),
                nullptr));
            // Only a single 32-bit value is read as the process id; otherwise the window keeps its
            // default pid.
            if (pid && xcb_get_property_value_length(pid.get()) == 4)
                window.pid = *static_cast<const std::uint32_t *>(xcb_get_property_value(pid.get()));
        }
        mapped.push_back(window);
    }
    return mapped;
}

} // namespace platform::testing

namespace platform::testing {

double VirtualDisplay::ShownShare(const QImage &screen, const QImage &picture, QPoint at) {
    // A picture that would lie even partly off the screen counts as not shown at all.
    if (screen.isNull() || picture.isNull() || !screen.rect().contains(QRect(at, picture.size())))
        return 0.0;
    const QImage wanted = picture.convertToFormat(QImage::Format_RGB32);
    qint64 same = 0;
    for (int y = 0; y < wanted.height(); ++y) {
        // Only the picture is converted above, so the screen must already have 32 bits a pixel, as
        // Grab returns it.
        const auto *shown = reinterpret_cast<const QRgb *>(screen.constScanLine(at.y() + y)) + at.x();
        const auto *own = reinterpret_cast<const QRgb *>(wanted.constScanLine(y));
        for (int x = 0; x < wanted.width(); ++x)
            same += (shown[x] & 0xFFFFFF) == (own[x] & 0xFFFFFF);
    }
    return double(same) / double(qint64(wanted.width()) * wanted.height());
}

namespace {

struct Look {
    QImage screen;
    QRect main;
    bool above = false;
};

// The program's largest mapped window (its main window) and whether a window at `place` lies above it.
Look LookAt(const VirtualDisplay &display, qint64 pid, const QRect &place) {
    Look look;
    look.screen = display.Grab();
    const std::vector<VirtualDisplay::Window> windows = display.MappedWindows();
    // The list's size stands for no window found yet. On equal areas the lower window stays
    // chosen.
    std::size_t main = windows.size();
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (windows[i].pid == pid &&
            (main == windows.size() || windows[i].place.width() * windows[i].place.height() >
                                           windows[main].place.width() * windows[main].place.height()))
            main = i;
    if (main == windows.size())
        return look;
    look.main = windows[main].place;
    // MappedWindows lists the lowest window first, so those after the main one lie above it. The
    // place must match exactly.
    for (std::size_t i = main + 1; i < windows.size(); ++i)
        look.above = look.above || (windows[i].pid == pid && windows[i].place == place);
    return look;
}

// The share of the main window's pixels outside `leaveOut` that show as in `steady`.
double SameAround(const Look &look, const QImage &steady, const QRect &leaveOut) {
    // Cut to both images, so that every row and column read below exists in each.
    const QRect area = look.main.intersected(look.screen.rect()).intersected(steady.rect());
    qint64 same = 0, all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(look.screen.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(steady.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (leaveOut.contains(x, y))
                continue;
            ++all;
            same += (a[x] & 0xFFFFFF) == (b[x] & 0xFFFFFF);
        }
    }
    // With no pixel left to compare the share is 0, so such a look never passes as matching.
    return all ? double(same) / double(all) : 0.0;
}

} // namespace

QImage ResourcePicture(unsigned bitmapId) {
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(bitmapId))
        return {};
    const CSize size = bitmap.GetSize();
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap *old = memory.SelectObject(&bitmap);
    QImage picture(size.cx, size.cy, QImage::Format_RGB32);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            // COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels are
            // taken apart and put together again: 0x000000FF becomes 0xFFFF0000.
            const COLORREF c = memory.GetPixel(x, y);
            picture.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    // Takes the bitmap out of the device context before either object is destroyed.
    memory.SelectObject(old);
    return picture;
}

PictureOverWindow WatchPictureOverMainWindow(const VirtualDisplay &display, const QProcess &program,
                                             const QImage &picture, QPoint place, int timeoutMs) {
    constexpr double kWhole = 0.98, kAsAfter = 0.9;
    constexpr int kGoneMs = 500, kKept = 8;
    PictureOverWindow result;
    const QRect where(place, picture.size());
    std::deque<Look> seen; // the last looks that showed the picture
    QDeadlineTimer deadline(timeoutMs);
    QDeadlineTimer gone;
    QElapsedTimer clock;
    clock.start();
    qint64 firstAbove = -1;
    while (!deadline.hasExpired() && program.state() == QProcess::Running) {
        const qint64 at = clock.elapsed();
        Look look = LookAt(display, program.processId(), where);
        if (VirtualDisplay::ShownShare(look.screen, picture, place) >= kWhole) {
            ++result.looksWithPicture;
            if (look.above) {
                if (firstAbove < 0)
                    firstAbove = at;
                // The span from the first look with the picture above to the latest one: looks at
                // 120 ms and 900 ms give 780, a single look gives 0.
                result.aboveMs = int(at - firstAbove);
            }
            seen.push_back(std::move(look));
            if (seen.size() > std::size_t(kKept))
                seen.pop_front();
            // Each sighting starts the 500 ms again, so a brief gap in the picture does not end
            // the watch.
            gone.setRemainingTime(kGoneMs);
        } else if (result.looksWithPicture > 0 && gone.hasExpired()) {
            break;
        }
        QThread::msleep(5);
    }
    // Gives the program time to repaint what the picture covered before the screen is taken for
    // comparison.
    QThread::msleep(300);
    result.after = display.Grab();
    for (const Look &look : seen)
        if (look.above && SameAround(look, result.after, where) >= kAsAfter) {
            ++result.looksOverPainted;
            result.counted = look.screen;
        }
    return result;
}

} // namespace platform::testing
