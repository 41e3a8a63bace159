// The quiver's block of the player tag read into a fresh quiver; a block
// that loads is then asked for the next missile and written back.
#include <string>

#include "foundation/tags.h"
#include "fuzz_support.h"
#include "player/player.h"
#include "player/quiver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::vector<unsigned char> bytes = fuzz::as_bytes(data, size);
    fuzz::run_reader(
        [&]
        {
            if (!you.quiver)
                you.quiver = new quiver_state;
            *you.quiver = quiver_state();
            tag_reader th(&bytes);
            if (!you.quiver->load(th) || th.damaged())
            {
                *you.quiver = quiver_state();
                return;
            }
            std::string reason;
            quiver_next_item(you.quiver, &reason);
            you.quiver->on_weapon_changed();
            std::vector<unsigned char> out;
            tag_writer tw(&out);
            you.quiver->save(tw);
            *you.quiver = quiver_state();
        });
    return 0;
}
