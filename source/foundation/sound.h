// The platform's sound layer: plays one WAV file at a time through SDL 1.2
// audio, asynchronously. A new sound replaces the one playing. With no audio
// device, or a file that cannot be read, nothing plays and nothing is said.
#pragma once

#include <vector>

// The largest sound file read (about a minute and a half of CD-quality audio).
constexpr long SOUND_FILE_MAX_BYTES = 16L * 1024 * 1024;
// Whether the path names a regular file no larger than the bound.
bool sound_file_acceptable(const char* path);

// Whether the bytes are a wave file whose headers claim no more than they
// hold: every chunk up to the samples within the file, and a block encoding
// no more samples a block than its bytes carry. The audio library allocates
// what the headers claim before it reads, so a file of a few bytes could
// otherwise ask for gigabytes.
bool wave_claims_fit(const std::vector<unsigned char>& bytes);

// Starts playing the file and returns at once; a file that is not acceptable,
// or whose claims do not fit, is passed over.
void play_wav_async(const char* path);
// Whether a sound is still being played (for tests and shutdown).
bool sound_playing();
// Whether the audio device could be opened.
bool sound_device_open();
// Stops the sound, closes the device and releases the audio subsystem; a
// device that failed to open is tried again by the next sound.
void sound_shutdown();
