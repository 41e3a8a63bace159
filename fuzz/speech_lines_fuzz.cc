// A speech text from the speech database printed for a monster: its lines
// routed by their prefixes, its token lines and placeholders, for a hostile
// and a friendly speaker, seen and unseen, heard and silenced.
#include "foundation/message_channel.h"
#include "fuzz_support.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_speech_lines.h"
#include "monsters/enchantments.h"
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
            speaker = monsters();
            speaker.type = MONS_ORC_WIZARD;
            speaker.hp = speaker.max_hp = 10;
            speaker.hit_dice = 3;
            speaker.position = coord_def(42, 35);
            speaker.foe = MHITYOU;
            mgrd(speaker.position) = 0;
            update_player_los();

            for (monster_attitude att : {ATT_HOSTILE, ATT_FRIENDLY})
            {
                speaker.attitude = att;
                for (bool silenced : {false, true})
                    speech_to_channels(speaker, text, MSGCH_TALK, silenced);
            }
            add_enchantment(speaker, monster_enchantment(ENCH_INV, 0, KC_OTHER, 100));
            speech_to_channels(speaker, text, MSGCH_TALK, false);
            menv[0] = monsters();
            mgrd.init(NON_MONSTER);
        });
    return 0;
}
