// Wandering monsters arriving while the player stays on a level, and the
// demon lists of Pandemonium.
#include "levelgen/mon_spawn.h"

#include "world/display_refresh.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/dgn_support.h"
#include "levelgen/dungeon.h"
#include "levelgen/mon_create.h"
#include "monsters/monster_tables.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "world/env.h"

REVISION("$Rev: 10563 $");

// The request of every wandering monster; only its proximity varies.
static placement_request _wandering_request(int proximity)
{
    placement_request request;
    request.type = WANDERING_MONSTER;
    request.base_type = MONS_PROGRAM_BUG;
    request.behaviour = BEH_HOSTILE;
    request.foe = MHITNOT;
    request.power = you.your_level;
    request.proximity = proximity;
    request.level_type = you.level_type;
    return request;
}

static void _place_wandering(int proximity)
{
    place_monster_request(_wandering_request(proximity));
    redraw_dungeon_view(true, false);
}

void spawn_random_monsters()
{
    if (yorel_state.arena)
        return;

    // The Vestibule's own rate grows scarcer the longer the player stays.
    if (player_in_branch(BRANCH_VESTIBULE_OF_HELL))
    {
        int rate = 240;
        if (env.turns_on_level > 500)
            rate = std::min(env.turns_on_level - 260, 20000);
        if (x_in_y_chance(5, rate))
        {
            _place_wandering(one_chance_in(10) ? PROXIMITY_NEAR_STAIRS
                                               : PROXIMITY_AWAY_FROM_PLAYER);
        }
        return;
    }

    int rate = env.spawn_rate;
    if (rate == 0)
        return;
    if (you.game_direction != 1)
        rate = 8;

    switch (you.level_type)
    {
    case LEVEL_DUNGEON:
        if (x_in_y_chance(5, rate))
        {
            int proximity = one_chance_in(10) ? PROXIMITY_NEAR_STAIRS : PROXIMITY_AWAY_FROM_PLAYER;
            // The Orb run draws the proximity anew: arrivals may come close.
            if (you.game_direction == 2)
                proximity = one_chance_in(6) ? PROXIMITY_NEAR_PLAYER : PROXIMITY_ANYWHERE;
            _place_wandering(proximity);
        }
        break;
    case LEVEL_ABYSS:
        if (you.game_direction != 0 || x_in_y_chance(5, rate))
            _place_wandering(PROXIMITY_ANYWHERE);
        break;
    case LEVEL_PANDEMONIUM:
        if (x_in_y_chance(5, rate))
        {
            place_pandemonium_monster();
            redraw_dungeon_view(true, false);
        }
        break;
    case LEVEL_PORTAL_VAULT:
        if (x_in_y_chance(5, rate))
            _place_wandering(PROXIMITY_ANYWHERE);
        break;
    default: // the Labyrinth has no wandering monsters
        break;
    }
}

// The fixed lists of the four demon lords' levels, in lord order.
static const int lord_lists[4][10] = {
    // Mnoleg
    {MONS_SMALL_ABOMINATION, MONS_SMALL_ABOMINATION, MONS_SMALL_ABOMINATION, MONS_LARGE_ABOMINATION,
     MONS_NEQOXEC, MONS_MIDGE, MONS_NEQOXEC, MONS_BLUE_DEATH, MONS_BALRUG, MONS_LEMURE},
    // Lom Lobon
    {MONS_HELLWING, MONS_SMOKE_DEMON, MONS_SMOKE_DEMON, MONS_YNOXINUL, MONS_GREEN_DEATH,
     MONS_BLUE_DEATH, MONS_SMOKE_DEMON, MONS_HELLWING, MONS_WHITE_IMP, MONS_HELLWING},
    // Daveruv
    {MONS_EFREET, MONS_SMALL_ABOMINATION, MONS_ORANGE_DEMON, MONS_ORANGE_DEMON, MONS_NEQOXEC,
     MONS_LEMURE, MONS_ORANGE_DEMON, MONS_YNOXINUL, MONS_BALRUG, MONS_BALRUG},
    // Gloorx Vloq
    {MONS_SMALL_SKELETON, MONS_SMALL_SKELETON, MONS_LARGE_SKELETON, MONS_WHITE_IMP, MONS_CACODEMON,
     MONS_HELLWING, MONS_SMOKE_DEMON, MONS_EXECUTIONER, MONS_EXECUTIONER, MONS_EXECUTIONER},
};

// The lesser demons of an ordinary Pandemonium level, by random2(17).
static const int lesser_demons[17] = {
    MONS_WHITE_IMP,
    MONS_LEMURE,
    MONS_UFETUBUS,
    MONS_MANES,
    MONS_MIDGE,
    MONS_NEQOXEC,
    MONS_ORANGE_DEMON,
    MONS_HELLWING,
    MONS_SMOKE_DEMON,
    MONS_YNOXINUL,
    MONS_WHITE_IMP,
    MONS_LEMURE,
    MONS_UFETUBUS,
    MONS_MANES,
    MONS_MIDGE,
    MONS_SMALL_ABOMINATION,
    MONS_LARGE_ABOMINATION,
};

// Executioner .. Cacodemon.
static int _greater_demon() { return MONS_EXECUTIONER + random2(5); }

void init_pandemonium_monster_lists()
{
    // The first lord in the monster array decides; its level keeps its colours.
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        const int type = menv[i].type;
        if (type >= MONS_MNOLEG && type <= MONS_GLOORX_VLOQ)
        {
            for (int j = 0; j < 10; ++j)
                env.level_monster_types[j] = lord_lists[type - MONS_MNOLEG][j];
            return;
        }
    }

    for (int j = 0; j < 10; ++j)
    {
        // Each later draw that fires overwrites the earlier choice.
        int type = lesser_demons[random2(17)];
        if (one_chance_in(10))
            type = MONS_HELLION + random2(10);
        if (one_chance_in(30))
            type = MONS_RED_DEVIL;
        if (one_chance_in(30))
            type = MONS_IMP;
        if (one_chance_in(20))
            type = MONS_DEMONIC_CRAWLER + random2(5);
        env.level_monster_types[j] = type;
    }

    if (one_chance_in(8))
        env.level_monster_types[7] = _greater_demon();
    if (one_chance_in(5))
        env.level_monster_types[8] = _greater_demon();
    if (one_chance_in(3))
        env.level_monster_types[9] = _greater_demon();

    for (int fiend : {MONS_FIEND, MONS_ICE_FIEND, MONS_SHADOW_FIEND, MONS_PIT_FIEND})
        if (one_chance_in(10))
            env.level_monster_types[7 + random2(3)] = fiend;

    env.floor_colour = 0;
    env.rock_colour = 0;
    set_demon_realm_colours();
}

void place_pandemonium_monster()
{
    int type = env.level_monster_types[random2(10)];
    if (one_chance_in(40))
    {
        // Every type of the game is tried until one belongs in Pandemonium;
        // the search is bounded so that a broken table cannot hang the game.
        for (int tries = 0; tries < 100000; ++tries)
        {
            const int pick = random2(NUM_MONSTERS);
            if (mons_type_in_pandemonium(pick))
            {
                type = pick;
                break;
            }
        }
    }

    placement_request request;
    request.type = type;
    request.base_type = MONS_PROGRAM_BUG;
    request.behaviour = BEH_HOSTILE;
    request.foe = MHITNOT;
    request.power = you.your_level;
    request.proximity = PROXIMITY_ANYWHERE;
    request.level_type = LEVEL_PANDEMONIUM;
    place_monster_request(request);
}
