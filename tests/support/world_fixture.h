// A small level for the world-model tests: a fresh level record with every
// cell floor (no items, monsters, clouds, traps, markers or sanctuary), a
// fresh player at (40, 35) taking normal turns on the first Dungeon level,
// and a seeded generator. Message texts can be read back and cleared.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "player/player.h"
#include "travel/stash.h"
#include "world/env.h"
#include "world/los.h"

// The texts of the messages stored since the history was last cleared, one
// a line; the history is cleared again.
inline std::string stored_texts()
{
    flush_pending_message();
    std::string all;
    for (int slot = 0; slot < next_message_slot(); ++slot)
        all += std::string(stored_message(slot).text) + "\n";
    clear_message_history();
    return all;
}

class WorldTest : public testing::Test
{
protected:
    void SetUp() override
    {
        reset_level();
        // Nothing is remembered of earlier tests' levels.
        stash_tracker = StashRegistry();
        grd.init(DNGN_FLOOR);
        reset_player();
        you.time_taken = 10;
        you.branch = BRANCH_MAIN_DUNGEON;
        you.level_type = LEVEL_DUNGEON;
        you.your_level = 0;
        you.experience_level = 1;
        // The maximum follows the gain offset whenever it is worked out
        // anew (rotting does so).
        you.hp_gain_offset = 5100;
        you.hp = you.hp_max = 100;
        // A plain body: evasion, armour, size and claws follow the species,
        // the form, mutations and what is worn.
        saved_species = you.species;
        you.species = SP_HUMAN;
        you.attribute[ATTR_CURRENT_FORM] = 0;
        you.mutations.init(0);
        you.move_to_pos(coord_def(40, 35));
        // The player's view as the redraw leaves it: on the open level every
        // cell within sight range of the player is in view.
        update_player_los();
        yorel_state.io_inited = true;
        // Many messages, read back from the history: no "--more--" waits
        // for a key.
        options.show_more_prompt = false;
        seed_random(12);
        stored_texts();
    }

    void TearDown() override { you.species = saved_species; }

    species_type saved_species = SP_UNKNOWN;

    // Counts the occupied cloud slots, checking the grid against each.
    static int clouds_in_table()
    {
        int n = 0;
        for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
            if (env.cloud[i].type != CLOUD_NONE)
            {
                EXPECT_EQ(i, cgrid(env.cloud[i].pos));
                ++n;
            }
        EXPECT_EQ(n, env.cloud_no);
        return n;
    }
};
