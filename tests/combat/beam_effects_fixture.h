// Beams meeting monsters and the player on the open combat level: bolts of
// the player's or of a monster's, monsters with chosen resistances (a
// Pandemonium lord whose ghost record carries them), shields, and deaths
// that end in a recorded game over instead of the program's end.
#pragma once

#include <optional>
#include <string>

#include "combat/beam.h"
#include "combat/ouch.h"
#include "combat_fixture.h"
#include "files/ghost.h"
#include "game_over_catch.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "chronicle/score_entry.h"
#include "religion/religion.h"
#include "world/los.h"

class BeamEffectsTest : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        game_over_handler = count_game_over;
        game_overs() = 0;
        ended.emplace();
        options.show_more_prompt = false;
        take_messages();
    }
    void TearDown() override
    {
        ended.reset();
        game_over_handler = nullptr;
        mitm[shield_index].clear();
        CombatTest::TearDown();
    }

    static constexpr int shield_index = 10;

    // The games ended during the test, with how the first one ended.
    std::optional<game_over_catch> ended;

    static int& game_overs()
    {
        static int count = 0;
        return count;
    }
    static void count_game_over(const score_entry&) { ++game_overs(); }

    // A bolt of the player's, drawn without pauses, that never misses.
    static beam player_bolt(beam_type flavour, const coord_def& target, int num = 0, int size = 0)
    {
        beam b;
        b.name = "bolt of testing";
        b.flavour = b.base_flavour = flavour;
        b.source = you.pos();
        b.target = target;
        b.range = 8;
        b.draw_delay_ms = 0;
        b.killer = KILL_PLAYER_MISSILE;
        b.firer_index = NON_MONSTER;
        b.firer_attitude = ATT_FRIENDLY;
        b.to_hit = HIT_ALWAYS;
        b.damage = dice_def(num, size);
        return b;
    }

    // The same bolt fired by a monster.
    static beam monster_bolt(const monsters& firer, beam_type flavour, const coord_def& target,
                             int num = 0, int size = 0)
    {
        beam b = player_bolt(flavour, target, num, size);
        b.source = firer.pos();
        b.killer = KILL_MONSTER_MISSILE;
        b.firer_index = monster_index(firer);
        b.firer_attitude = firer.attitude;
        return b;
    }

    // A Pandemonium lord (no resistances of its own) with these.
    static monsters& lord_with(const monster_resist_def& res, const coord_def& where)
    {
        monsters& mon = put_fighter(MONS_PANDEMONIUM_LORD, where);
        ghost_record ghost;
        ghost.name = "Vorx";
        ghost.resistances = res;
        monster_set_ghost(mon, ghost);
        mon.type = MONS_PANDEMONIUM_LORD;
        return mon;
    }

    // A shield in the monster's shield slot, from the level's item array.
    static item_record& give_shield(monsters& mon, int plus, int ego)
    {
        const int index = shield_index;
        item_record& shield = mitm[index];
        shield.clear();
        shield.base_type = OBJ_ARMOUR;
        shield.sub_type = ARM_SHIELD;
        shield.plus = static_cast<int16_t>(plus);
        shield.special = ego;
        shield.quantity = 1;
        mon.inv[MSLOT_SHIELD] = index;
        return shield;
    }

    // The texts printed since the last take, one a line.
    static std::string texts()
    {
        std::string all;
        for (const auto& message : take_messages())
            all += message.second + "\n";
        return all;
    }
};
