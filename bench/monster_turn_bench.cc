// One world turn of the monsters on a crowded level: 350 monsters spread
// over every behaviour state take their turns. The level and the monsters
// are put back before each turn, outside the timing, so every iteration
// times the same turn.
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/state.h"
#include "foundation/stuff.h"
#include "items/itemprop.h"
#include "monster_rules/mon_turn.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/env.h"
#include "world/los.h"
#include "world/terrain.h"

static std::vector<monsters> build_crowded_level()
{
    reset_level();
    grd.init(DNGN_FLOOR);
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            if (!in_bounds(x, y) || (x % 9 == 0 && y % 5 != 0))
                grd[x][y] = DNGN_ROCK_WALL;
    reset_player();
    you.time_taken = 10;
    you.move_to_pos(coord_def(40, 35));
    update_player_los();
    yorel_state.io_inited = true;

    static const int types[] = {MONS_GOBLIN, MONS_ORC, MONS_RAT, MONS_KOBOLD, MONS_OGRE};
    seed_random(7);
    int placed = 0;
    while (placed < MAX_MONSTERS)
    {
        const coord_def c = random_inner_square();
        if (grd(c) != DNGN_FLOOR || mgrd(c) != NON_MONSTER || c == you.pos())
            continue;
        monsters& mon = menv[placed];
        mon = monsters();
        mon.type = types[placed % 5];
        mon.position = c;
        define_monster_at(placed);
        mon.behaviour = static_cast<monster_behaviour>(placed % NUM_BEHAVIOURS);
        mon.foe = placed % 3 == 0 ? MHITNOT : MHITYOU;
        mon.target = placed % 2 ? you.pos() : c;
        mon.energy = 70 + placed % 20;
        mgrd(c) = static_cast<uint16_t>(placed);
        ++placed;
    }
    return std::vector<monsters>(menv.begin(), menv.end());
}

static void BM_run_monster_turns_full_level(benchmark::State& state)
{
    const std::vector<monsters> snapshot = build_crowded_level();
    const auto grid = mgrd;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < MAX_MONSTERS; ++i)
            menv[i] = snapshot[i];
        mgrd = grid;
        you.hp = you.hp_max = 1000000;
        state.ResumeTiming();
        run_monster_turns();
    }
    // A twentieth of a 60 Hz frame.
    state.SetLabel("one world turn, 350 monsters; goal: 830 us");
}
BENCHMARK(BM_run_monster_turns_full_level)->Unit(benchmark::kMicrosecond);
