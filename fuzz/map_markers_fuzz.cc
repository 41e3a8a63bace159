// The marker block of a level file, read into the level record as the level
// reader does, then described and asked for properties.
#include "files/tag_file.h"
#include "foundation/tags.h"
#include "fuzz_support.h"
#include "levelgen/luadgn.h"
#include "world/env.h"
#include "world/mapmark.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    // Lua markers are rebuilt by their kind's reader in the level scripts.
    static const bool lua_ready = (init_dungeon_lua(), true);
    (void)lua_ready;
    const std::vector<unsigned char> bytes = fuzz::as_bytes(data, size);
    fuzz::run_reader(
        [&]
        {
            tag_reader th(&bytes);
            env.markers.read(th, SAVE_VERSION_MINOR);
            for (map_marker* marker : env.markers.get_all_markers())
            {
                marker->describe();
                marker->feature_description();
                marker->property("feature_description");
            }
            std::vector<unsigned char> out;
            tag_writer tw(&out);
            env.markers.write(tw);
        });
    env.markers.clear();
    return 0;
}
