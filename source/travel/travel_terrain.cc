// What travel may cross, and whether a square is safe to travel over.
#include "travel/travel_terrain.h"

#include "config/ylua.h"
#include "foundation/FixVec.h"
#include "foundation/defines.h"
#include "foundation/version.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player_rules/player_move.h"
#include "travel/travel_exclude.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/traps.h"
#include "world/travel_terrain_table.h"

REVISION("$Rev: 10590 $");

void set_travel_terrain_for_player(bool adapt)
{
    if (!adapt)
    {
        // Natural traps and doors keep what the last adapting call gave.
        set_travel_terrain(DNGN_DEEP_WATER, TRAVEL_IMPASSABLE);
        set_travel_terrain(DNGN_LAVA, TRAVEL_IMPASSABLE);
        set_travel_terrain(DNGN_TRAP_MECHANICAL, TRAVEL_IMPASSABLE);
        return;
    }
    const bool swim = player_can_cross_deep_water(false);
    const bool airborne = player_has_permanent_levitation() || player_controlled_flight();
    set_travel_terrain(DNGN_DEEP_WATER, swim || airborne);
    set_travel_terrain(DNGN_LAVA, airborne);
    set_travel_terrain(DNGN_TRAP_MECHANICAL, airborne);
    set_travel_terrain(DNGN_TRAP_NATURAL, airborne);
    set_travel_terrain(DNGN_CLOSED_DOOR, player_can_open_doors());
}

bool is_traversable(int feat) { return travel_terrain_at(feat) == TRAVEL_TRAVERSABLE; }

// The trap index: the trap slot on each square, or NO_TRAP_SLOT. Built on
// first use after the player enters a level.
static constexpr uint8_t NO_TRAP_SLOT = 255;
static FixedArray<uint8_t, GXM, GYM> trap_index;
static bool trap_index_built = false;

void forget_trap_index() { trap_index_built = false; }

static void build_trap_index()
{
    trap_index.init(NO_TRAP_SLOT);
    for (int slot = 0; slot < MAX_TRAPS; ++slot)
    {
        const coord_def& pos = env.trap[slot].pos;
        if (pos.x >= 1 && pos.x < GXM && pos.y >= 1 && pos.y < GYM)
            trap_index(pos) = static_cast<uint8_t>(slot);
    }
    trap_index_built = true;
}

std::string trap_name_at(const coord_def& pos)
{
    if (!trap_index_built)
        build_trap_index();
    const uint8_t slot = trap_index(pos);
    if (slot == NO_TRAP_SLOT)
        return "";
    const char* name = trap_type_name(env.trap[slot].type);
    return name ? name : "";
}

bool trap_crossing_allowed(const coord_def& pos)
{
    const std::string name = trap_name_at(pos);
    return ylua.lua_call_boolean(false, "ch_cross_trap", "s", name.c_str());
}

bool stationary_monster_at(const coord_def& pos)
{
    // Asked of every square a flood meets; most hold no monster.
    if (mgrd(pos) == NON_MONSTER)
        return false;
    const monsters* mon = monster_at(pos);
    return mon && player_can_perceive_monster(*mon) && monster_is_stationary(*mon)
           && (mon->flags & MF_SEEN) && !monster_is_hidden_mimic(*mon);
}

// The floods ask for every square they meet; most levels have no
// exclusion at all.
static bool excluded(const coord_def& pos)
{
    return !travel_exclusions.empty() && is_excluded(pos);
}

bool square_is_hazard(const coord_def& pos)
{
    const int feat = grd(pos);
    return excluded(pos) || is_water_feature(feat) || feat == DNGN_LAVA || is_trap_feature(feat)
           || stationary_monster_at(pos);
}

bool is_travelsafe_square(const coord_def& pos, bool ignore_danger, bool ignore_knowledge)
{
    const remembered_cell& memory = env.remembered_map(pos);
    if (!ignore_knowledge && !memory.known())
        return false;

    // Whether the player sees the square is asked only where the answer
    // matters, as it costs more than the rest: the level builder ignores
    // knowledge, and where the memory matches the grid the feature is the
    // same either way.
    const int actual = grd(pos);
    int sight = -1;
    const auto sees = [&]()
    {
        if (sight < 0)
            sight = player_sees_cell(pos);
        return sight != 0;
    };
    const int feat = ignore_knowledge || memory.object == actual || sees() ? actual : memory.object;

    if (ignore_danger)
    {
        // The second flood passes through the hazards the first one met.
        if (feat >= NUM_REAL_FEATURES && !sees())
            return true;
        if (square_is_hazard(pos))
            return true;
    }
    else if (stationary_monster_at(pos) && (feat > DNGN_START_OF_MONSTERS || sees()))
        return false;

    // A remembered item or monster hides the feature: travel trusts it.
    if (feat >= NUM_REAL_FEATURES)
        return true;

    if (!is_traversable(feat))
        return is_trap_feature(grd(pos)) && trap_crossing_allowed(pos);

    return !excluded(pos);
}
