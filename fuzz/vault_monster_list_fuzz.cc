// The portal vault monster list of a level file: the level properties read
// from the bytes of a tag body, then the list loaded as the level change
// does after reading a level, and random monsters drawn from it in the
// portal vault.
#include "foundation/coord.h"
#include "foundation/store.h"
#include "foundation/tags.h"
#include "fuzz_support.h"
#include "levelgen/mon_pick.h"
#include "levelgen/mon_place.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::vector<unsigned char> bytes = fuzz::as_bytes(data, size);
    fuzz::run_reader(
        [&]
        {
            env.properties.clear();
            tag_reader th(&bytes);
            env.properties.read(th);
            if (th.damaged())
                return;
            load_vault_monster_list("fuzz.lev");
            const int saved_type = you.level_type;
            you.level_type = LEVEL_PORTAL_VAULT;
            for (int i = 0; i < 4 && !vault_monster_types.empty(); ++i)
            {
                int base = 250, stairs = STAIR_ARRIVAL_NONE, lev = you.your_level;
                coord_def pos(-1, -1);
                resolve_monster_type(RANDOM_MONSTER, PROXIMITY_ANYWHERE, base, pos, 0, stairs, lev);
            }
            you.level_type = static_cast<level_kind_type>(saved_type);
        });
    env.properties.clear();
    vault_monster_types.clear();
    vault_monster_bases.clear();
    vault_monster_weights.clear();
    return 0;
}
