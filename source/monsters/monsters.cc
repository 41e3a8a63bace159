/*
 * Answers questions about single monsters and puts them on or takes them off the level. A monster
 * on the map is recorded twice: its record in menv holds a position, and mgrd holds its menv index
 * at that square. Placement writes both, and monster_hurt and monster_death clear the grid entry
 * before blanking the record. Trait queries look up the species row by type and fall back to a
 * fixed answer when there is none.
 */
#include "monsters/monsters.h"

#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "monsters/species.h"
#include "player/actor.h"
#include "player/player.h"
#include "view/view.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

monsters* monster_at(const coord_def& pos)
{
    if (!map_bounds(pos))
        return nullptr;
    const int index = mgrd(pos);
    // An index of MAX_MONSTERS or more means nobody stands there, so it must not reach menv.
    return index < MAX_MONSTERS ? &menv[index] : nullptr;
}

bool mons_is_submerged(const monsters& mon)
{
    return mon.submerged; // Interim: see the header.
}

// NUM_MONSTER_SLOTS means the item has no slot, so test for it before using the result as an
// index.
mon_inv_type monster_slot_for_item(const item_record& item)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        return MSLOT_WEAPON;
    case OBJ_MISSILES:
        return MSLOT_MISSILE;
    case OBJ_ARMOUR:
        // Only body armour and shields have a slot of their own.
        if (get_armour_slot(item) == EQ_SHIELD)
            return MSLOT_SHIELD;
        return get_armour_slot(item) == EQ_BODY_ARMOUR ? MSLOT_ARMOUR : NUM_MONSTER_SLOTS;
    case OBJ_WANDS:
        return MSLOT_WAND;
    case OBJ_SCROLLS:
        return MSLOT_SCROLL;
    case OBJ_POTIONS:
        return MSLOT_POTION;
    case OBJ_MISCELLANY:
        return MSLOT_MISCELLANY;
    case OBJ_GOLD:
        return MSLOT_GOLD;
    default:
        return NUM_MONSTER_SLOTS;
    }
}

// Interim: the queries below answer from the record's few fields and the
// species row; see the header.

bool monster_is_friendly(const monsters& mon)
{
    return mon.attitude == ATT_FRIENDLY;
}

// A type without a species row counts as mindless.
bool monster_is_not_mindless(const monsters& mon)
{
    const monster_species_def* row = species_row(mon.type);
    return row && row->intelligence != MIND_NONE;
}

bool monster_is_stationary(const monsters& mon)
{
    const monster_species_def* row = species_row(mon.type);
    return row && (row->flags & MSF_IMMOBILE);
}

// Being held is enough here, even if the monster is not paralysed.
bool monster_is_incapacitated(const monsters& mon)
{
    return mon.paralysed || mon.held;
}

bool monster_habitable_grid(const monsters& mon, int feature)
{
    if (grid_is_solid(static_cast<dungeon_feature_type>(feature)))
        return false;
    const monster_species_def* row = species_row(mon.type);
    if (!row)
        return false;
    // Interim: only the habitat decides; flight and swimming are still to
    // come. Creatures of water, lava and rock never leave them.
    return row->habitat == HABITAT_LAND || row->habitat == HABITAT_AMPHIBIOUS_LAND
           || row->habitat == HABITAT_AMPHIBIOUS_WATER;
}

bool is_god_follower(const monsters& mon, int god)
{
    return mon.god == god; // Interim: only the god the record names.
}

bool monster_is_netted(const monsters& mon)
{
    return mon.held;
}

int monster_size_of(const monsters& mon)
{
    const monster_species_def* row = species_row(mon.type);
    return row ? static_cast<int>(row->body_size) : BODY_MEDIUM;
}

bool monster_type_insubstantial(int type)
{
    const monster_species_def* row = species_row(type);
    return row && (row->flags & MSF_INCORPOREAL);
}

// Returns the lowest free index but does not reserve it: a second call before the record is filled
// gives the same one. A limit of 0 gives -1.
int free_monster_slot(int limit)
{
    for (int i = 0; i < limit && i < MAX_MONSTERS; ++i)
        if (!menv[i].alive())
            return i;
    return -1;
}

static bool monster_fits_at(const monsters& mon, const coord_def& c)
{
    // The bounds test must come first, since the later tests index the grids with c.
    return in_bounds(c) && mgrd(c) == NON_MONSTER && c != you.pos()
           && monster_habitable_grid(mon, grd(c));
}

// The index must be that of mon's own record in menv. A square the monster held before is not
// cleared.
static void enter_monster(monsters& mon, int index, const coord_def& c)
{
    mon.position = c;
    mgrd(c) = index;
}

// Searches outwards from ring 1, so the centre itself is never used. Within a ring the lowest x
// wins, then the lowest y, which makes the result repeatable.
bool place_monster_near(monsters& mon, int index, const coord_def& centre, int max_ring)
{
    for (int ring = 1; ring <= max_ring; ++ring)
        for (int x = centre.x - ring; x <= centre.x + ring; ++x)
            for (int y = centre.y - ring; y <= centre.y + ring; ++y)
            {
                const coord_def c(x, y);
                // The loops cover the whole block, 25 squares for ring 2, so squares at any other
                // distance are skipped here.
                if (grid_distance(c, centre) != ring || !monster_fits_at(mon, c))
                    continue;
                enter_monster(mon, index, c);
                return true;
            }
    return false;
}

// Squares are drawn independently and may repeat, so false does not prove that the level is full.
bool place_monster_at_random(monsters& mon, int index, int tries)
{
    for (int i = 0; i < tries; ++i)
    {
        const coord_def c = random_inner_square();
        if (monster_fits_at(mon, c))
        {
            enter_monster(mon, index, c);
            return true;
        }
    }
    return false;
}

std::string monster_name(const monsters& mon, name_detail_level desc)
{
    // Interim: see the header.
    if (desc == DESC_CAP_THE || desc == DESC_NOCAP_THE)
        return (desc == DESC_CAP_THE ? "The " : "the ") + monster_type_name(mon.type, DESC_PLAIN);
    return monster_type_name(mon.type, desc);
}

// The text is joined straight to the name, so it must bring its own leading space. False means
// nothing was printed.
bool monster_message(const monsters& mon, const std::string& text)
{
    // Interim: see the header.
    if (!mon.alive() || !player_sees_cell(mon.pos()))
        return false;
    mpr(monster_name(mon, DESC_CAP_THE) + text);
    return true;
}

bool monster_terrain_death(monsters&, int, int)
{
    return false; // Interim: see the header.
}

// A species with both flags is airborne but not flying.
bool monster_is_flying(const monsters& mon)
{
    const monster_species_def* row = species_row(mon.type);
    return row && (row->flags & MSF_FLYING) && !(row->flags & MSF_FLOATING);
}

bool monster_is_airborne(const monsters& mon)
{
    const monster_species_def* row = species_row(mon.type);
    return row && (row->flags & (MSF_FLYING | MSF_FLOATING));
}

void monster_hurt(monsters& mon, int amount)
{
    // Interim: see the header.
    mon.hit_points -= amount;
    if (mon.hit_points > 0)
        return;
    // The pointer difference is this monster's menv index. Comparing it with the grid keeps
    // another monster's entry from being wiped.
    if (map_bounds(mon.pos()) && mgrd(mon.pos()) == &mon - &menv[0])
        mgrd(mon.pos()) = NON_MONSTER;
    // This discards the position, so the grid has to be cleared first. Callers still holding the
    // reference now see a blank record.
    mon = monsters();
}

// Removes the monster whatever its hit points; the remaining arguments have no effect.
void monster_death(monsters& mon, int, int, bool, bool)
{
    // Interim: see the header.
    if (map_bounds(mon.pos()) && mgrd(mon.pos()) == &mon - &menv[0])
        mgrd(mon.pos()) = NON_MONSTER;
    mon = monsters();
}

void monster_poison(monsters&, int)
{
    // Interim: see the header.
}

void monster_wound_message(const monsters&)
{
    // Interim: see the header.
}
