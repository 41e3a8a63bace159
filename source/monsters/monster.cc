/*
 * Answers simple questions about one monster from its species row, attitude, behaviour and flags,
 * and relocates or repairs its record. The two functions that relocate a monster draw random inner
 * cells for a bounded number of tries and keep its position and the monster grid in step. Loading
 * spells and repairing the speed write only to the record they are given.
 */
#include "monsters/monster.h"

#include "files/ghost.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

bool invalid_monster(const monsters* mon)
{
    // Interim: see the header.
    return mon == nullptr;
}

int mons_intel(const monsters& mon)
{
    const monster_species_def* row = species_row(mon.type);
    return row ? row->intelligence : MIND_NONE;
}

bool monster_is_peaceful(const monsters& mon)
{
    return mon.attitude == ATT_FRIENDLY || mon.attitude == ATT_GOOD_NEUTRAL;
}

bool monster_can_see_cell(const actor& viewer, const coord_def& cell, bool ignore_clouds)
{
    // The cheap range test comes first, so the sight grid is computed only for cells near enough
    // to matter.
    if (distance_squared(viewer.pos(), cell) > LOS_RADIUS * LOS_RADIUS)
        return false;
    // Interim: see the header.
    env_show_grid sight;
    compute_los(sight, grd, viewer.pos(), false, ignore_clouds, false);
    return grid_sees_cell(sight, viewer.pos(), cell);
}

bool monster_is_native_to_branch(const monsters&, int)
{
    return false; // Interim: see the header.
}

void monster_square_effects(monsters&)
{
    // Interim: see the header.
}

void teleport_monster(monsters& mon)
{
    // Interim: see the header.
    for (int tries = 0; tries < 1000; ++tries)
    {
        const coord_def c = random_inner_square();
        if (grd(c) == DNGN_FLOOR && !monster_at(c) && c != you.pos())
        {
            // The old cell is cleared only while the grid still names this monster there, so
            // another monster's entry survives. A record outside menv gets its new position but is
            // not entered into the grid.
            const int index = mon.monster_index();
            if (index != NON_MONSTER && mgrd(mon.pos()) == index)
                mgrd(mon.pos()) = NON_MONSTER;
            mon.position = c;
            if (index != NON_MONSTER)
                mgrd(c) = index;
            return;
        }
    }
}

void monster_load_spells(monsters& mon, int book)
{
    // Interim: see the header.
    mon.spells.init(SPELL_NO_SPELL);
    // The slots were emptied just above, so the ghost book without a ghost record leaves the
    // monster without spells.
    if (book == MST_GHOST && mon.ghost)
        mon.spells = mon.ghost->spells;
}

void monster_fix_speed(monsters& mon)
{
    // Interim: see the header.
    if (mon.type != -1 && static_cast<unsigned>(mon.speed) > 130)
    {
        // The unsigned cast in the test turns a negative speed into a huge number, so that is
        // repaired here too. Haste is asked first: a monster both hasted and slowed is doubled,
        // not halved.
        mon.speed = mons_type_speed(mon.type);
        if (has_enchantment(mon, ENCH_HASTE))
            mon.speed *= 2;
        else if (has_enchantment(mon, ENCH_SLOW))
            mon.speed /= 2;
    }
    // An excess drops below the limit instead of to it: 201 becomes 140, while 200 stays.
    if (mon.energy > 200)
        mon.energy = 140;
    else if (mon.energy < 0)
        mon.energy = 0;
}

bool monster_find_home(monsters& mon)
{
    // Interim: see the header.
    const int index = mon.monster_index();
    for (int tries = 0; tries < 600; ++tries)
    {
        const coord_def c = random_inner_square();
        // Cells near the player are refused by distance alone, even where a wall would hide them.
        if (mgrd(c) != NON_MONSTER || c == you.pos() || grid_distance(c, you.pos()) <= LOS_RADIUS
            || !monster_habitable_grid(mon, grd(c)))
        {
            continue;
        }
        // The old position is checked against the map before it indexes the grid.
        if (index != NON_MONSTER && in_bounds(mon.pos()) && mgrd(mon.pos()) == index)
            mgrd(mon.pos()) = NON_MONSTER;
        mon.position = c;
        if (index != NON_MONSTER)
            mgrd(c) = index;
        return true;
    }
    return false;
}

int mimic_colour(const monsters& mon)
{
    return monster_colour(mon.type); // Interim: see the header.
}

int monster_flight_kind(const monsters& mon, bool)
{
    // Interim: see the header.
    const monster_species_def* row = species_row(mon.type);
    if (!row)
        return FL_NONE;
    if (row->flags & MSF_FLOATING)
        return FL_LEVITATE;
    return (row->flags & MSF_FLYING) ? FL_FLY : FL_NONE;
}

bool monster_is_lurking(const monsters& mon) { return mon.behaviour == BEH_LURK; }

bool monster_is_known_mimic(const monsters& mon)
{
    return mons_is_mimic(mon.type) && (mon.flags & MF_MIMIC_REVEALED);
}

bool monster_is_hidden_mimic(const monsters& mon)
{
    return mons_is_mimic(mon.type) && !(mon.flags & MF_MIMIC_REVEALED);
}
