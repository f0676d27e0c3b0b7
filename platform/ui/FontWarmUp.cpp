/*
 * Runs a worker thread that first loads the font database, then takes pairs of font and text from
 * a queue and looks each up. Add() reaches the queue through a process-wide weak pointer, so
 * callers need no FontWarmUp object and do nothing when none runs. The state is shared, so an
 * Add() that has already fetched it can finish while the object is being destroyed.
 */
#include "platform/ui/FontWarmUp.h"

#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWindow.h"
#include "platform/ui/TextPixels.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace platform {

struct FontWarmUp::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<QFont, std::wstring>> fonts;
    bool ending = false;
    std::thread thread;
};

namespace {

std::mutex g_runningMutex;
// Weak, so that it does not prolong the state's life; once that is gone, lock() gives null.
std::weak_ptr<FontWarmUp::State> g_running;

std::shared_ptr<FontWarmUp::State> Running() {
    const std::lock_guard<std::mutex> lock(g_runningMutex);
    return g_running.lock();
}

void WarmUp(FontWarmUp::State &state) {
    QFontDatabase::families();
    for (;;) {
        std::unique_lock<std::mutex> lock(state.mutex);
        // The condition is tested before waiting too, so a font added before the thread gets here
        // is not missed.
        state.wake.wait(lock, [&] { return state.ending || !state.fonts.empty(); });
        // Tested before the queue is used, so fonts still waiting at the end are dropped and the
        // destructor waits for one look-up at most.
        if (state.ending)
            return;
        const auto [font, text] = std::move(state.fonts.front());
        state.fonts.pop_front();
        // The look-up is slow; without the lock, Add() can queue more fonts meanwhile.
        lock.unlock();
        // The font and the ones standing in for it, as a text of these characters finds them, and the tables
        // that the character-by-character layout reads from their files.
        QFontMetrics(font).horizontalAdvance(QString::fromStdWString(text));
        gdi::ReadFontFiles(font);
    }
}

} // namespace

FontWarmUp::FontWarmUp() : m_state(std::make_shared<State>()) {
    try {
        m_state->thread = std::thread([state = m_state] { WarmUp(*state); });
    } catch (const std::system_error &) {
        return; // no thread to be had: each font is looked up at its first text
    }
    const std::lock_guard<std::mutex> lock(g_runningMutex);
    g_running = m_state;
}

FontWarmUp::~FontWarmUp() {
    {
        const std::lock_guard<std::mutex> lock(g_runningMutex);
        // Withdrawn first, so that later calls of Add() find no warm-up to queue for.
        g_running.reset();
    }
    {
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->ending = true;
    }
    m_state->wake.notify_all();
    if (m_state->thread.joinable())
        m_state->thread.join();
}

void FontWarmUp::Add(const QFont &font, std::wstring text) {
    const std::shared_ptr<State> state = Running();
    if (!state)
        return;
    {
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->fonts.emplace_back(font, std::move(text));
    }
    state->wake.notify_one();
}

void FontWarmUp::AddTemplate(const DialogTemplate &t) {
    if (!Running())
        return;
    std::wstring text = t.caption ? t.caption : L"";
    for (const ControlTemplate &c : t.controls)
        if (c.text)
            text += c.text;
    // The caption and control texts go as one string, since only their characters matter.
    // resolve() fills in from the application's font what the template's font leaves unset.
    Add(gdi::ToQFont(detail::TemplateLogFont(t)).resolve(QGuiApplication::font()), std::move(text));
}

} // namespace platform
