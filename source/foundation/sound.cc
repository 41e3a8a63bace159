// The SDL 1.2 audio layer behind play_sound.
#include "foundation/sound.h"

#include <SDL.h>
#include <cstring>
#include <sys/stat.h>
#include <vector>

#include "foundation/safe_file.h"
#include "foundation/version.h"

REVISION("$Rev: 10431 $");

namespace
{
// The sound being played, shared with SDL's audio thread under SDL_LockAudio.
struct sound_state
{
    bool audio_failed = false; // no audio device: stay silent for the run
    bool subsystem_started = false;
    bool device_open = false;
    SDL_AudioSpec device_spec = {};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    Uint32 position = 0;
};
} // namespace

static sound_state sound;

static void fill_audio(void*, Uint8* stream, int len)
{
    const Uint32 want = static_cast<Uint32>(len);
    Uint32 copied = 0;
    if (sound.samples && sound.position < sound.length)
    {
        copied = sound.length - sound.position;
        if (copied > want)
            copied = want;
        memcpy(stream, sound.samples + sound.position, copied);
        sound.position += copied;
    }
    memset(stream + copied, sound.device_spec.silence, want - copied);
}

static bool same_format(const SDL_AudioSpec& a, const SDL_AudioSpec& b)
{
    return a.freq == b.freq && a.format == b.format && a.channels == b.channels;
}

static void close_device()
{
    if (!sound.device_open)
        return;
    SDL_CloseAudio();
    sound.device_open = false;
}

static void release_samples()
{
    if (sound.samples)
        SDL_FreeWAV(sound.samples);
    sound.samples = nullptr;
    sound.length = sound.position = 0;
}

bool sound_file_acceptable(const char* path)
{
    // SDL reads the whole file into memory: a huge file, or a device or pipe
    // named in the options, is refused before it is read.
    struct stat info;
    return path && stat(path, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0
           && info.st_size <= SOUND_FILE_MAX_BYTES;
}

// The little-endian number of `size` bytes at `at`.
static uint32_t little_endian(const std::vector<unsigned char>& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + i];
    return value;
}

// The most samples a block of the encoding carries: a header of `header`
// bytes a channel holding `in_header` samples, then two samples a byte.
static uint32_t samples_a_block_holds(uint32_t block_align, uint32_t channels, uint32_t header,
                                      uint32_t in_header)
{
    const uint32_t per_channel = block_align / channels;
    return per_channel < header ? 0 : (per_channel - header) * 2 + in_header;
}

bool wave_claims_fit(const std::vector<unsigned char>& bytes)
{
    if (bytes.size() < 12 || memcmp(bytes.data(), "RIFF", 4) != 0
        || memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    {
        return false;
    }
    // The chunks follow each other as the library reads them, each with its
    // name and length; it allocates the length before it reads the bytes.
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        const uint32_t length = little_endian(bytes, at + 4, 4);
        if (length > bytes.size() - at - 8)
            return false;
        if (memcmp(bytes.data() + at, "data", 4) == 0)
            return true;
        if (memcmp(bytes.data() + at, "fmt ", 4) == 0 && length >= 20)
        {
            // The two block encodings: the samples a block claims, which the
            // library decodes from it and allocates room for, must fit it.
            const size_t fmt = at + 8;
            const uint32_t encoding = little_endian(bytes, fmt, 2);
            const uint32_t channels = little_endian(bytes, fmt + 2, 2);
            const uint32_t block_align = little_endian(bytes, fmt + 12, 2);
            const uint32_t samples = little_endian(bytes, fmt + 18, 2);
            const bool ms_adpcm = encoding == 0x0002, ima_adpcm = encoding == 0x0011;
            if ((ms_adpcm || ima_adpcm)
                && (channels == 0
                    || samples > (ms_adpcm ? samples_a_block_holds(block_align, channels, 7, 2)
                                           : samples_a_block_holds(block_align, channels, 4, 1))))
            {
                return false;
            }
        }
        at += 8 + length;
    }
    return false;
}

void play_wav_async(const char* path)
{
    if (!path || !*path || sound.audio_failed || !sound_file_acceptable(path))
        return;
    if (!sound.subsystem_started)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0)
        {
            sound.audio_failed = true;
            return;
        }
        sound.subsystem_started = true;
    }

    SDL_AudioSpec wav_spec;
    Uint8* wav_samples = nullptr;
    Uint32 wav_length = 0;
    // The library is given the file's bytes, read as a regular file within
    // the bound, never its name (which could be swapped for a FIFO after
    // the look above).
    std::vector<unsigned char> bytes;
    if (!read_file_safely(path, SOUND_FILE_MAX_BYTES, bytes).ok() || !wave_claims_fit(bytes))
        return;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source || !SDL_LoadWAV_RW(source, 1, &wav_spec, &wav_samples, &wav_length))
        return;

    // The device is opened in the file's own format, so SDL converts nothing
    // and the samples are copied as they are; another format reopens it.
    if (sound.device_open && !same_format(sound.device_spec, wav_spec))
    {
        close_device();
        release_samples();
    }
    if (!sound.device_open)
    {
        SDL_AudioSpec desired = wav_spec;
        // The device plays a buffer at a time and is closed only after the
        // one in hand: at most 1024 samples, and no more than a twentieth of
        // a second of them, so that a file of a low rate (64 samples a
        // second would make 16 seconds) never holds up the next sound or
        // the end of the game.
        desired.samples = 1024;
        while (desired.samples > 1 && desired.samples * 20 > wav_spec.freq)
            desired.samples /= 2;
        desired.callback = fill_audio;
        desired.userdata = nullptr;
        if (SDL_OpenAudio(&desired, nullptr) < 0)
        {
            SDL_FreeWAV(wav_samples);
            sound.audio_failed = true;
            return;
        }
        sound.device_spec = desired;
        sound.device_spec.silence = desired.format == AUDIO_U8 ? 0x80 : 0;
        sound.device_open = true;
    }

    SDL_LockAudio();
    release_samples();
    sound.samples = wav_samples;
    sound.length = wav_length;
    sound.position = 0;
    SDL_UnlockAudio();
    SDL_PauseAudio(0);
}

bool sound_playing()
{
    if (!sound.device_open)
        return false;
    SDL_LockAudio();
    const bool playing = sound.samples && sound.position < sound.length;
    SDL_UnlockAudio();
    return playing;
}

bool sound_device_open() { return sound.device_open; }

void sound_shutdown()
{
    close_device();
    release_samples();
    if (sound.subsystem_started)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sound.subsystem_started = false;
    // A later sound tries the device afresh.
    sound.audio_failed = false;
}
