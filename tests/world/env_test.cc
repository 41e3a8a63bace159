// The level record: what a fresh record holds, and that a copy is wholly
// independent of its source.
#include "world/env.h"

#include <gtest/gtest.h>
#include <memory>

#include "monsters/monster_type.h"

TEST(LevelRecord, FreshRecordHoldsItsSentinels)
{
    // Level-wide counters start at zero, while each slot array below has its own mark for an
    // unused slot.
    EXPECT_EQ(0, env.cloud_no);
    for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
    {
        EXPECT_EQ(CLOUD_NONE, env.cloud[i].type);
        EXPECT_EQ(KC_OTHER, env.cloud[i].whose);
        EXPECT_EQ(0, env.cloud[i].killer);
    }
    for (int i = 0; i < MAX_ITEMS; ++i)
        EXPECT_FALSE(is_valid_item(env.mitm[i]));
    for (int i = 0; i < MAX_MONSTERS; ++i)
        EXPECT_EQ(-1, env.menv[i].type);
    for (int i = 0; i < MAX_TRAPS; ++i)
    {
        EXPECT_FALSE(env.trap[i].type_is_valid());
        EXPECT_EQ(coord_def(0, 0), env.trap[i].pos);
    }
    for (int i = 0; i < MAX_LEVEL_MONSTER_TYPES; ++i)
        EXPECT_EQ(MONS_PROGRAM_BUG, env.level_monster_types[i]);
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            // The loops above treat slot 0 of each array as a real slot, so an empty cell is
            // marked by a named sentinel.
            EXPECT_EQ(NON_MONSTER, mgrd[x][y]);
            EXPECT_EQ(NON_ITEM, igrd[x][y]);
            EXPECT_EQ(NO_CLOUD, cgrid[x][y]);
            EXPECT_EQ(0u, env.remembered_map[x][y].flags);
        }
    EXPECT_EQ(0u, env.markers.size());
    EXPECT_EQ(0, env.properties.size());
    EXPECT_EQ(0, env.turns_on_level);
    EXPECT_EQ(coord_def(0, 0), env.sanctuary_pos);
}

TEST(LevelRecord, CopyIsIndependent)
{
    // The source gets a plain grid value, a marker held by pointer, a level property and a
    // property nested in an item. The last three are where a shallow copy could share storage with
    // its source.
    env.grd[5][5] = DNGN_LAVA;
    env.markers.add_marker(new map_feature_marker(coord_def(5, 5), DNGN_ENTER_ABYSS));
    env.properties["level_id_key"] = std::string("D:3");
    env.mitm[0].base_type = OBJ_WEAPONS;
    env.mitm[0].quantity = 1;
    env.mitm[0].props["note"] = std::string("source");

    // The copy constructor is what is tested; the unique_ptr frees the copy even when the ASSERT
    // below leaves the test early.
    std::unique_ptr<level_environment> copy(new level_environment(env));
    EXPECT_EQ(DNGN_LAVA, copy->grd[5][5]);
    // Stops the test here if the marker was not copied, since removing it from the copy would then
    // prove nothing.
    ASSERT_TRUE(copy->markers.find_marker(coord_def(5, 5), MARKER_FEATURE));

    // Only the copy is changed from here on; anything still shared would show up as a loss in env
    // below.
    copy->markers.remove_markers_at(coord_def(5, 5));
    copy->properties.clear();
    copy->mitm[0].props.clear();
    copy->grd[5][5] = DNGN_FLOOR;

    EXPECT_TRUE(env.markers.find_marker(coord_def(5, 5), MARKER_FEATURE));
    EXPECT_TRUE(env.properties.exists("level_id_key"));
    EXPECT_TRUE(env.mitm[0].props.exists("note"));
    EXPECT_EQ(DNGN_LAVA, env.grd[5][5]);
}

TEST(LevelRecord, TurnsOnLevelNeverWrap)
{
    // Starts one below the limit: the first call reaches TURNS_ON_LEVEL_MAX and the second must
    // leave it there.
    env.turns_on_level = TURNS_ON_LEVEL_MAX - 1;
    count_turn_on_level();
    EXPECT_EQ(TURNS_ON_LEVEL_MAX, env.turns_on_level);
    count_turn_on_level();
    EXPECT_EQ(TURNS_ON_LEVEL_MAX, env.turns_on_level);
}
