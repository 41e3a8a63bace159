// The level file's monster tag (6) and attitude tag (8): the bytes are one
// tag body, framed as the level file frames it and handed to the tag
// dispatch, once as each of the two tags, each time over an empty level. A
// level that was taken must be sound (every monster on the map, of a type
// with a species row, entered in the grid where it stands), is written back
// as the next save would, and is then played for a few turns.
#include <cstdio>
#include <cstdlib>

#include "files/monster_tags.h"
#include "files/tag_file.h"
#include "foundation/tags.h"
#include "fuzz_support.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "world/env.h"
#include "world/terrain.h"

namespace
{
void clear_level()
{
    for (monsters& m : menv)
        reset_monster(m);
    // An open floor inside a rock border, where any monster may stand.
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            mgrd[x][y] = NON_MONSTER;
            grd[x][y] = in_bounds(coord_def(x, y)) ? DNGN_FLOOR : DNGN_PERMAROCK_WALL;
        }
    env.level_monster_types.init(MONS_PROGRAM_BUG);
}

void check_sound_level()
{
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        const monsters& m = menv[i];
        if (m.type == -1)
            continue;
        if (!map_bounds(m.pos()) || invalid_monster_class(m.type))
            abort();
        for (const short item : m.inv)
            if (item != NON_ITEM && (item < 0 || item >= MAX_ITEMS))
                abort();
    }
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            if (mgrd[x][y] != NON_MONSTER
                && (mgrd[x][y] >= MAX_MONSTERS || menv[mgrd[x][y]].pos() != coord_def(x, y)))
            {
                abort();
            }
}

void read_as(int tag_id, const uint8_t* data, size_t size)
{
    const std::string path = fuzz::scratch_dir() + "fuzz.lev";
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return;
    tag_writer frame(file);
    marshall_short(frame, tag_id);
    marshall_long(frame, static_cast<int32_t>(size));
    marshall_bytes(file, data, size);
    fclose(file);

    file = fopen(path.c_str(), "rb");
    if (!file)
        return;
    clear_level();
    fuzz::run_reader(
        [&]
        {
            if (read_tag(file, SAVE_VERSION_MINOR, TAGTYPE_LEVEL) != tag_id)
                return;
            check_sound_level();
            std::vector<unsigned char> out;
            tag_writer tw(&out);
            write_level_monsters_tag(tw);
            write_level_attitude_tag(tw);
            // The items are tag 5's, not read here: the monsters are played
            // empty-handed.
            for (monsters& m : menv)
                for (short& item : m.inv)
                    item = NON_ITEM;
            fuzz::use_accepted_state();
        });
    fclose(file);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    read_as(TAG_LEVEL_MONSTERS, data, size);
    read_as(TAG_LEVEL_ATTITUDE, data, size);
    clear_level();
    return 0;
}
