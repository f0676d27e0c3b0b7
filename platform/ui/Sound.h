// Sound for alarms: PlaySound plays a WAV file of the device (a handheld path) without waiting. A
// missing file, a host without a player or without an audio device is not an error: the call then does
// nothing and returns TRUE, so that an alarm never stops the work. The player is a seam: tests set one
// that records the files asked for.
#pragma once

#include "platform/CString.h"

#include <filesystem>
#include <functional>
#include <string>

constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_LOOP = 0x0008;
constexpr DWORD SND_FILENAME = 0x00020000;

// Plays the WAV file of the handheld path soundFile; nullptr stops nothing and plays nothing.
BOOL PlaySound(LPCTSTR soundFile, void *module = nullptr, DWORD flags = SND_ASYNC | SND_FILENAME);

namespace platform {

// Plays one host file; the default runs the host's "aplay" (or "paplay") in the background when one
// is installed.
using SoundPlayer = std::function<void(const std::filesystem::path &file)>;
SoundPlayer SetSoundPlayer(SoundPlayer player);

// A beep of the device's tone generator: a sine tone of frequency Hz lasting milliseconds at volume
// percent, written once as a WAV file (16-bit mono, 22050 Hz) in the host's temporary folder and handed
// to the player without waiting. FALSE when the figures are out of range (frequency 20..20000 Hz, length
// 1..10000 ms, volume 0..100) or the file cannot be written.
BOOL PlayTone(int frequency, int milliseconds, int volume);
// The bytes of that WAV file.
std::string ToneWave(int frequency, int milliseconds, int volume);

} // namespace platform
