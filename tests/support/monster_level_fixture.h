// The monster test level of the world-model tests, put back as it was after
// each test: the grids, the monster slots (with the fields that copies leave
// out), the level's monster-type list, the player's level kind and
// direction, and the random generator.
#pragma once

#include <string>
#include <vector>

#include "monster_fixture.h"

class MonsterLevelTest : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        save_rng_state();
        saved_grd = grd;
        saved_mgrd = mgrd;
        saved_types = env.level_monster_types;
        for (const monsters& m : menv)
        {
            saved_menv.push_back(m);
            saved_turn_fields.push_back({m.ench_countdown, m.shield_blocks, m.seen_context});
        }
        saved_level_type = you.level_type;
        saved_direction = you.game_direction;
        saved_religion = you.religion;
        MonsterWorldTest::SetUp();
    }

    void TearDown() override
    {
        for (int i = 0; i < MAX_MONSTERS; ++i)
        {
            menv[i] = saved_menv[i];
            menv[i].ench_countdown = saved_turn_fields[i].countdown;
            menv[i].shield_blocks = saved_turn_fields[i].blocks;
            menv[i].seen_context = saved_turn_fields[i].context;
        }
        grd = saved_grd;
        mgrd = saved_mgrd;
        env.level_monster_types = saved_types;
        you.level_type = saved_level_type;
        you.game_direction = saved_direction;
        you.religion = saved_religion;
        restore_rng_state();
    }

private:
    struct turn_fields
    {
        int8_t countdown;
        int blocks;
        std::string context;
    };
    feature_grid saved_grd;
    FixedArray<uint16_t, GXM, GYM> saved_mgrd;
    FixedVector<int, MAX_LEVEL_MONSTER_TYPES> saved_types;
    std::vector<monsters> saved_menv;
    std::vector<turn_fields> saved_turn_fields;
    level_kind_type saved_level_type = LEVEL_DUNGEON;
    int saved_direction = 1;
    god_type saved_religion = GOD_NO_GOD;
};
