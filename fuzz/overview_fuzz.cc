// The overview tables and level annotations of the player's section, read
// as a restored game reads them, then shown as the overview command shows
// them.
#include "dungeon_rules/annotations.h"
#include "dungeon_rules/overmap.h"
#include "foundation/tags.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::vector<unsigned char> bytes = fuzz::as_bytes(data, size);
    fuzz::run_reader(
        [&]
        {
            tag_reader th(&bytes);
            unmarshall_overview(th);
            overview_description_string();
            level_annotations_overview_text();
            std::vector<unsigned char> out;
            tag_writer tw(&out);
            marshall_overview(tw);
        });
    clear_overview();
    return 0;
}
