/*
 * Plays WAV files through a replaceable player: PlaySound maps a handheld path to a host file,
 * while PlayTone builds its own file with ToneWave and keeps it in the temporary folder. Both copy
 * g_player under g_playerLock and call the copy after the lock is released, so a player may itself
 * call SetSoundPlayer. PlaySound ignores module and flags and returns TRUE even when nothing was
 * played; PlayTone returns FALSE when it has no file to hand over.
 */
#include "platform/ui/Sound.h"

#include "platform/DevicePath.h"

#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <mutex>

#include <unistd.h>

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
        // Detached, so the sound neither holds up the caller nor ends with the program.
        QProcess::startDetached(program, args);
        return;
    }
}

std::mutex g_playerLock;
SoundPlayer g_player = PlayWithHostPlayer;

} // namespace

SoundPlayer SetSoundPlayer(SoundPlayer player) {
    const std::lock_guard guard(g_playerLock);
    SoundPlayer old = std::move(g_player);
    // An empty player brings back the default, so g_player holds something callable and the
    // callers need no check.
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
        const std::lock_guard guard(platform::g_playerLock);
        player = platform::g_player;
    }
    player(*host);
    return TRUE;
}

namespace platform {
namespace {

constexpr int kToneRate = 22050;

// Writes the lowest byte first whatever the host's byte order: 22050 (0x5622) in two bytes gives
// 0x22, 0x56.
void PutLittleEndian(std::string &out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

bool ToneInRange(int frequency, int milliseconds, int volume) {
    return frequency >= 20 && frequency <= 20000 && milliseconds >= 1 && milliseconds <= 10000 &&
           volume >= 0 && volume <= 100;
}

} // namespace

std::string ToneWave(int frequency, int milliseconds, int volume) {
    if (!ToneInRange(frequency, milliseconds, volume))
        return {};
    // 500 ms gives 11025 samples and 22050 data bytes; the shortest tone, 1 ms, still gives 22
    // samples.
    const std::uint32_t samples = std::uint32_t(std::int64_t(kToneRate) * milliseconds / 1000);
    const std::uint32_t dataBytes = samples * 2;
    std::string wave = "RIFF";
    // The size leaves out the 8 bytes of "RIFF" and itself: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36.
    PutLittleEndian(wave, 36 + dataBytes, 4);
    wave += "WAVEfmt ";
    PutLittleEndian(wave, 16, 4);
    PutLittleEndian(wave, 1, 2); // PCM
    PutLittleEndian(wave, 1, 2); // mono
    PutLittleEndian(wave, kToneRate, 4);
    PutLittleEndian(wave, kToneRate * 2, 4);
    PutLittleEndian(wave, 2, 2);
    PutLittleEndian(wave, 16, 2);
    wave += "data";
    PutLittleEndian(wave, dataBytes, 4);
    // Full volume peaks at 80 percent of the 16-bit range, about 26214, so a rounded sample stays
    // inside it.
    const double amplitude = 32767.0 * 0.8 * volume / 100.0;
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double sample = amplitude * std::sin(2.0 * M_PI * frequency * double(i) / kToneRate);
        // The mask keeps the low half of the two's complement value: -1 is written as 0xFFFF.
        PutLittleEndian(wave, std::uint32_t(std::int32_t(std::lround(sample))) & 0xFFFF, 2);
    }
    return wave;
}

BOOL PlayTone(int frequency, int milliseconds, int volume) {
    const std::string wave = ToneWave(frequency, milliseconds, volume);
    if (wave.empty())
        return FALSE;
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::temp_directory_path(ec) /
                                       ("handheld-tone-" + std::to_string(frequency) + "-" +
                                        std::to_string(milliseconds) + "-" + std::to_string(volume) + ".wav");
    if (ec)
        return FALSE;
    // The name carries all three figures, which alone decide the bytes, so a tone made before is
    // reused.
    if (!std::filesystem::is_regular_file(file, ec)) {
        // Written beside and renamed, so the player never reads half a file.
        const std::filesystem::path part = file.string() + "." + std::to_string(::getpid()) + ".part";
        {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            out.write(wave.data(), std::streamsize(wave.size()));
            if (!out)
                return FALSE;
        }
        std::filesystem::rename(part, file, ec);
        if (ec)
            return FALSE;
    }
    SoundPlayer player;
    {
        const std::lock_guard guard(g_playerLock);
        player = g_player;
    }
    player(file);
    return TRUE;
}

} // namespace platform
