// A level file's remembered map and the level's replacement feature names:
// the bytes are read as the remembered map, then as the level's property
// table; what was taken is drawn (every cell's glyph and map colour) and
// every feature is named with the level's names in place.
#include "foundation/string_utils.h"
#include "foundation/tags.h"
#include "fuzz_support.h"
#include "view/feature_display.h"
#include "view/map_colour.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    init_char_table(0);
    init_feature_table();
    reset_level();
    grd.init(DNGN_FLOOR);
    const std::vector<unsigned char> bytes = fuzz::as_bytes(data, size);
    fuzz::run_reader(
        [&]
        {
            tag_reader th(&bytes);
            if (!unmarshall_remembered_map(th))
                return;
            for (int x = 0; x < GXM; ++x)
                for (int y = 0; y < GYM; ++y)
                {
                    remembered_glyph_at(x, y);
                    map_cell_colour(coord_def(x, y), true, true);
                }
            env.properties.read(th);
            if (th.damaged())
                return;
            load_feature_short_descs();
            for (int feature = 0; feature < NUM_REAL_FEATURES; ++feature)
                describe_feature_type(feature, TRAP_TYPE_UNKNOWN, true, DESC_CAP_A, true, false);
        });
    feature_short_desc_overrides.clear();
    reset_level();
    return 0;
}
