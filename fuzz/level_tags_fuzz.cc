// The level file's level tag (4) and tiles tag (10), the player file's
// transit tag (9) and the bones file's ghosts tag (7): the first byte picks
// the tag, the rest is its body, framed as the file frames it and handed to
// the tag dispatch with the kind of file that holds the tag. A body that
// was taken must leave sound records (grids naming only real slots, shops
// and clouds of known kinds on the map, ghosts in range), is written back as
// the next save would, and a level taken is then played for a few turns.
#include <cstdio>
#include <cstdlib>

#include "dungeon_rules/transit.h"
#include "files/ghost.h"
#include "files/tag_file.h"
#include "files/tags_level.h"
#include "files/transit_tags.h"
#include "foundation/tags.h"
#include "frontend/tilemcache.h"
#include "fuzz_support.h"
#include "world/env.h"

namespace
{
void check_sound_level()
{
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            if (mgrd[x][y] != NON_MONSTER || grd[x][y] >= NUM_REAL_FEATURES)
                abort();
            if (cgrid[x][y] != NO_CLOUD && cgrid[x][y] >= MAX_LEVEL_CLOUDS)
                abort();
        }
    for (const cloud_record& cloud : env.cloud)
        if (!map_bounds(cloud.pos) || cloud.type > CLOUD_CHAOS)
            abort();
    for (const shop_record& shop : env.shop)
        if (shop.type != SHOP_UNASSIGNED && (shop.type >= NUM_SHOPS || !map_bounds(shop.pos)))
            abort();
}

void check_sound_ghosts()
{
    if (ghost_records.size() > 10)
        abort();
    for (const ghost_record& g : ghost_records)
        if (!ghost_record_is_sound(g))
            abort();
    ghosts_are_valid();
}

struct tag_choice
{
    int id;
    int kind;
};
const tag_choice choices[] = {{TAG_LEVEL, TAGTYPE_LEVEL},
                              {TAG_LEVEL_VEZAZ, TAGTYPE_LEVEL},
                              {TAG_LOST_MONSTERS, TAGTYPE_PLAYER},
                              {TAG_GHOST, TAGTYPE_GHOST}};

void read_as(const tag_choice& choice, const uint8_t* data, size_t size)
{
    const std::string path = fuzz::scratch_dir() + "fuzz.tag";
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return;
    tag_writer frame(file);
    marshall_short(frame, choice.id);
    marshall_long(frame, static_cast<int32_t>(size));
    marshall_bytes(file, data, size);
    fclose(file);

    file = fopen(path.c_str(), "rb");
    if (!file)
        return;
    fuzz::run_reader(
        [&]
        {
            if (read_tag(file, SAVE_VERSION_MINOR, choice.kind) != choice.id)
                return;
            std::vector<unsigned char> out;
            tag_writer tw(&out);
            switch (choice.id)
            {
            case TAG_LEVEL:
                check_sound_level();
                write_level_tag(tw);
                fuzz::use_accepted_state();
                break;
            case TAG_LEVEL_VEZAZ:
                write_level_vezaz_tag(tw);
                break;
            case TAG_LOST_MONSTERS:
                write_transit_tag(tw);
                break;
            default:
                check_sound_ghosts();
                write_ghost_tag(tw);
                break;
            }
        });
    fclose(file);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    if (size < 1)
        return 0;
    const tag_choice& choice = choices[data[0] % 4];
    reset_level();
    read_as(choice, data + 1, size - 1);
    reset_level();
    mcache_destroy_all();
    transit_followers.clear();
    transit_items.clear();
    ghost_records.clear();
    return 0;
}
