// A new character in the making: a freshly reset player record, the item
// property and monster species indexes built, the new-game preferences file
// written into a scratch save directory. The identification table, the
// branch start depths, the journal, the known level files and the choices of
// the character being made are put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "config/options.h"
#include "files/savefile.h"
#include "game/character_setup.h"
#include "game/newgame.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "monsters/species.h"
#include "player/player.h"
#include "chronicle/notes.h"
#include "religion/religion.h"
#include "temp_files.h"
#include "world/branch.h"

class NewCharacterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        saved_ids = get_typeid_array();
        for (int b = 0; b < NUM_BRANCHES; ++b)
            saved_depths.push_back(branches[b].start_depth);
        saved_notes = journal_notes;
        saved_levels = existing_levels;
        saved_choices = new_game_choices;
        build_item_prop_index();
        init_monster_table();
        options.save_dir = dir.path;
        options.tile_title_screen = false;
        reset_type_id_table();
        reset_new_player();
        new_game_choices = new_game_choice_record();
        preset_kit_choices();
    }

    // The kits' choice screens answered by presets, so that a test of the
    // new-game flow needs no keys for them (set_default_options clears them).
    static void preset_kit_choices()
    {
        options.weapon = WPN_SHORT_SWORD;
        options.book = 1;
        options.wand = 1;
        options.priest = GOD_ZIN;
        options.chaos_knight = GOD_XOM;
        options.death_knight = 1;
    }
    void TearDown() override
    {
        get_typeid_array() = saved_ids;
        for (int b = 0; b < NUM_BRANCHES; ++b)
            branches[b].start_depth = saved_depths[b];
        journal_notes = saved_notes;
        existing_levels = saved_levels;
        new_game_choices = saved_choices;
    }

    // The species and job chosen, the steps before the kit done.
    static void begin(int species, int job)
    {
        you.species = static_cast<species_type>(species);
        you.job = static_cast<job_type>(job);
        begin_new_character();
    }

    temp_directory dir{"yorel-newchar"};

private:
    type_id_array saved_ids;
    std::vector<int> saved_depths;
    journal_store saved_notes;
    std::set<level_id> saved_levels;
    new_game_choice_record saved_choices;
};
