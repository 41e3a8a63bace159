// Spells on matter through the real window: a caster cast from memory with
// 'z' meditates his way through two cells of rock and comes out on the
// floor beyond after the action's turns.
#include "whole_game_fixture.h"

// A master of Earth magic casts Passwall at a wall two cells thick: the
// direction prompt takes a direction key, the passwall action runs over its
// turns, and the saved character stands on the floor past the rock with the
// spell's magic spent.
TEST_F(WholeGameTest, PasswallThroughTwoCellsOfRockArrivesOnTheFarFloor)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const saved_level level = read_level(start.depth);
    ASSERT_TRUE(level.read) << level.why;

    // A direction with three free cells inside the level.
    coord_def way;
    for (int dx = -1; dx <= 1 && way.origin(); ++dx)
        for (int dy = -1; dy <= 1 && way.origin(); ++dy)
        {
            const coord_def d(dx, dy);
            if (d.origin())
                continue;
            bool free = true;
            for (int i = 1; i <= 3; ++i)
            {
                const coord_def c = start.pos + d * i;
                free =
                    free && in_bounds(c)
                    && std::find(level.things.begin(), level.things.end(), c) == level.things.end();
            }
            if (free)
                way = d;
        }
    ASSERT_FALSE(way.origin());
    const coord_def far_floor = start.pos + way * 3;

    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
    {
        init_monster_table();
        ASSERT_TRUE(read_saved_file(
            level_file_name(name, start.depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
            TAGTYPE_LEVEL));
        grd(start.pos + way) = DNGN_ROCK_WALL;
        grd(start.pos + way * 2) = DNGN_ROCK_WALL;
        grd(far_floor) = DNGN_FLOOR;
        // The level sleeps: no monster walks into view to interrupt the
        // meditation.
        for (int i = 0; i < MAX_MONSTERS; ++i)
            if (menv[i].alive())
                menv[i].behaviour = BEH_SLEEP;
        write_level_file(start.depth, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        reset_level();
    }
    {
        const std::string path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        // Reach 4 through rock, and a spell that cannot fail.
        add_spell_to_memory(SPELL_PASSWALL);
        you.skills[SK_SPELLCASTING] = 27;
        you.skills[SK_TRANSMUTATIONS] = 27;
        you.skills[SK_EARTH_MAGIC] = 27;
        you.stat_int = you.stat_int_max = 30;
        you.equip[EQ_BODY_ARMOUR] = -1;
        you.equip[EQ_SHIELD] = -1;
        you.mp = you.mp_max = 20;
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        reset_new_player();
    }
    options.save_dir = kept_dir;

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("z");
    key("a");
    key(step_key(way)); // "Which direction? [ESC to cancel]"
    key("Escape"); // the "--more--" after "You finish merging with the rock."
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player through = read_player();
    ASSERT_TRUE(through.read) << death_story();
    const std::string log = messages();
    EXPECT_NE(log.find("You begin to meditate on the wall."), std::string::npos) << log;
    EXPECT_NE(log.find("You finish merging with the rock."), std::string::npos) << log;
    EXPECT_EQ(far_floor, through.pos) << log;
    EXPECT_LT(through.mp, 20) << log;
}
