#include "platform/ui/Sound.h"

#include "platform/DevicePath.h"

#include <QProcess>
#include <QStandardPaths>

#include <mutex>

namespace platform {
namespace {

void PlayWithHostPlayer(const std::filesystem::path &file) {
    for (const char *player : {"aplay", "paplay"}) {
        const QString program = QStandardPaths::findExecutable(player);
        if (program.isEmpty())
            continue;
        QStringList args;
        if (QString(player) == "aplay")
            args << "-q";
        args << QString::fromStdString(file.string());
        QProcess::startDetached(program, args);
        return;
    }
}

std::mutex g_lock;
SoundPlayer g_player = PlayWithHostPlayer;

} // namespace

SoundPlayer SetSoundPlayer(SoundPlayer player) {
    const std::lock_guard guard(g_lock);
    SoundPlayer old = std::move(g_player);
    g_player = player ? std::move(player) : SoundPlayer(PlayWithHostPlayer);
    return old;
}

} // namespace platform

BOOL PlaySound(LPCTSTR soundFile, void *, DWORD) {
    if (!soundFile || !*soundFile)
        return TRUE;
    const std::optional<std::filesystem::path> host = platform::MapHandheldPath(soundFile);
    std::error_code ec;
    if (!host || !std::filesystem::is_regular_file(*host, ec))
        return TRUE;
    platform::SoundPlayer player;
    {
        const std::lock_guard guard(platform::g_lock);
        player = platform::g_player;
    }
    player(*host);
    return TRUE;
}
