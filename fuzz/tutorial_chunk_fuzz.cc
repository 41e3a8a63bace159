// The ".tut" side file of a save, read from disk as a restored game reads
// it; what it gave then forces the tutorial's options and is written back,
// which must give the same bytes when the file was taken.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "config/options.h"
#include "files/tutorial_tags.h"
#include "foundation/state.h"
#include "foundation/tags.h"
#include "fuzz_support.h"
#include "help/tutorial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const tutorial_state kept = options.tutorial;
    const std::string path = fuzz::write_scratch_file("fuzz.tut", data, size);
    fuzz::run_reader(
        [&]
        {
            options.tutorial = tutorial_state();
            yorel_state.startup_errors.clear();
            FILE* file = fopen(path.c_str(), "rb");
            if (!file)
                return;
            tag_reader th(file);
            read_tutorial_chunk(th);
            fclose(file);

            const tutorial_state& tut = options.tutorial;
            if (tut.events_left < 0 || tut.events_left > TUTORIAL_EVENTS || tut.tutorial_kind < 0
                || tut.tutorial_kind > 2)
            {
                abort();
            }
            tutorial_override_options();
            if (yorel_state.startup_errors.empty())
            {
                std::vector<unsigned char> again;
                tag_writer out(&again);
                write_tutorial_chunk(out);
                // Any flag byte but 1 reads as 0, so only those may differ.
                if (again.size() != size)
                    abort();
                for (size_t i = 0; i < size; ++i)
                    if (again[i] != data[i] && !(i >= 6 && again[i] == 0 && data[i] != 1))
                        abort();
            }
        });
    options.tutorial = kept;
    yorel_state.startup_errors.clear();
    return 0;
}
