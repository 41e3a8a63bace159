// A sound file's bytes as the game plays a sound the options name for a
// message (`play_wav_async`): read within its bound, decoded by the audio
// library and handed to the audio device (SDL's dummy driver, whose mixing
// thread takes the samples as a sound card would), then played again over
// itself, as a second message's sound replaces the first. The layer is shut
// down after every input: the device a file opened in its format is closed.
#include <cstdlib>
#include <string>

#include "foundation/sound.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // No sound card: the driver that plays into nothing.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string path = fuzz::write_scratch_file("sound.wav", data, size);
    play_wav_async(path.c_str());
    sound_playing();
    play_wav_async(path.c_str());
    sound_playing();
    sound_shutdown();
    return 0;
}
