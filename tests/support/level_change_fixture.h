// A level change with a loader double: the world-test level (all floor) on
// a chosen place, a loader that only records what it was handed and puts
// the player on an arrival cell (out of sight of the stairs taken), and the records the level
// change feeds (travel cache, journal, Xom's interest, damage) emptied.
#pragma once

#include <string>

#include "actions/level_change.h"
#include "actions/stairs.h"
#include "combat/ouch.h"
#include "config/macro.h"
#include "dungeon_rules/annotations.h"
#include "files/enter_level.h"
#include "files/savefile.h"
#include "monsters/species.h"
#include "chronicle/notes.h"
#include "religion/religion.h"
#include "test_levels.h"
#include "travel/travel_cache.h"
#include "world_fixture.h"

struct loader_call
{
    int count = 0;
    int stair_taken = -1;
    int load_mode = -1;
    int old_level_type = -1;
    int old_depth = -1;
    int old_branch = -1;
};

class LevelChangeTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Pandemonium and the Abyss place real monsters on arrival.
        init_monster_table();
        level_loader = fake_loader;
        loaded() = loader_call();
        newly_built() = true;
        arrival() = coord_def(20, 20);
        travel_cache.clear();
        annotations_by_level.clear();
        journal_notes.clear();
        saved_notes_active = notes_active();
        set_notes_active(true);
        // Every loss of hit points is noted, with its cause.
        options.note_hp_percent = 100;
        last_descent = descent_call();
        reset_key_buffer();
    }
    void TearDown() override
    {
        level_loader = enter_level;
        travel_cache.clear();
        annotations_by_level.clear();
        journal_notes.clear();
        set_notes_active(saved_notes_active);
        reset_key_buffer();
        WorldTest::TearDown();
    }

    bool saved_notes_active = false;

    static loader_call& loaded()
    {
        static loader_call call;
        return call;
    }
    static bool& newly_built()
    {
        static bool built = true;
        return built;
    }
    static coord_def& arrival()
    {
        static coord_def cell;
        return cell;
    }
    static bool fake_loader(int stair_taken, load_mode_type load_mode, int old_level_type,
                            int old_depth, int old_branch)
    {
        loader_call& call = loaded();
        ++call.count;
        call.stair_taken = stair_taken;
        call.load_mode = load_mode;
        call.old_level_type = old_level_type;
        call.old_depth = old_depth;
        call.old_branch = old_branch;
        you.move_to_pos(arrival());
        update_player_los();
        return newly_built();
    }

    static void stand_on(dungeon_feature_type feat) { grd(you.pos()) = feat; }

    static void keys(const std::string& typed)
    {
        reset_key_buffer();
        for (char key : typed)
            add_key_to_buffer(static_cast<unsigned char>(key));
    }
};
