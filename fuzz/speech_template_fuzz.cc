// A speech or message template from the speech database filled for a
// monster: with a monster foe, the player as foe and no foe, seen and
// unseen, for speech kinds in and out of range.
#include "fuzz_support.h"
#include "monsters/mon_placeholders.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "world/env.h"
#include "world/los.h"
#include "world/terrain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string text = fuzz::as_string(data, size);
    fuzz::run_reader(
        [&]
        {
            grd.init(DNGN_FLOOR);
            mgrd.init(NON_MONSTER);
            you.move_to_pos(coord_def(40, 35));
            monsters& speaker = menv[0];
            monsters& foe = menv[1];
            for (int i : {0, 1})
            {
                menv[i] = monsters();
                menv[i].hp = menv[i].max_hp = 10;
                menv[i].hit_dice = 3;
            }
            speaker.type = MONS_ORC;
            speaker.position = coord_def(41, 35);
            foe.type = MONS_HYDRA;
            foe.number = 3;
            foe.given_name = "Mire";
            foe.position = coord_def(42, 35);
            mgrd(speaker.position) = 0;
            mgrd(foe.position) = 1;
            update_player_los();

            for (uint16_t target : {uint16_t(1), uint16_t(MHITYOU), uint16_t(MHITNOT)})
            {
                speaker.foe = target;
                for (int kind : {-1, 0, 4, 15, 25})
                    placeholder_substitution(text, speaker, kind);
            }
            speaker.attitude = ATT_FRIENDLY;
            speaker.position = coord_def(5, 5);
            update_player_los();
            placeholder_substitution(text, speaker, 0);
            menv[0] = monsters();
            menv[1] = monsters();
            mgrd.init(NON_MONSTER);
        });
    return 0;
}
