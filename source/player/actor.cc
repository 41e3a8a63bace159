#include "player/actor.h"

#include "foundation/FixVec.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/food.h"
#include "player/player.h"
#include "player/transform.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

// The slot numbers of the operation list must run 2, 3, ... without a gap,
// so that a reordered, dropped or added operation fails to compile.
#define ACTOR_SLOT_NUMBER(slot, result, op, signature) slot,
static constexpr int actor_slot_numbers[] = {
    ACTOR_OPERATIONS(ACTOR_SLOT_NUMBER, ACTOR_SLOT_NUMBER)};
#undef ACTOR_SLOT_NUMBER

static constexpr bool actor_slots_in_order()
{
    int expected = 2;
    for (int slot : actor_slot_numbers)
        if (slot != expected++)
            return false;
    return expected == ACTOR_NUM_SLOTS;
}
static_assert(actor_slots_in_order(), "actor operations out of slot order");

actor::~actor() {}

coord_def& actor::pos() { return position; }

const coord_def& actor::pos() const { return position; }

bool actor::can_pass_through(int x, int y) const
{
    // The grid checks both indices ("index < SIZE").
    return can_pass_through_feat(grd[x][y]);
}

bool actor::can_pass_through(const coord_def& c) const { return can_pass_through_feat(grd(c)); }

bool actor::slot_item_is_subtype(equipment_type eq, int sub_type)
{
    const item_record* item = slot_item(eq);
    return item && item->sub_type == sub_type;
}

int actor::hunger_level() const { return HUNGER_ENGORGED; }

void actor::change_nutrition(int, bool) {}

void actor::lose_energy(int, int, int) {}

void actor::drain_stat(int, int, actor*) {}

void actor::put_to_sleep() {}

bool actor::armour_fits_skill(int) const { return true; }

int actor::skill(skill_type, bool) const { return 0; }

void actor::exercise(skill_type, int) {}

void actor::shield_block_succeeded() {}

bool actor::airborne() const
{
    // A flier that cannot move (paralysed, petrified) drops to the ground.
    return is_levitating() || (flight_kind() == FL_FLY && !cannot_move());
}

bool actor::asleep() const { return false; }

void actor::god_conduct(conduct_type, int) {}

bool actor::incapacitated() const { return cannot_move() || asleep() || confused() || caught(); }

int actor::warding() const { return 0; }

bool actor::visible_to_you() const { return true; }

bool actor::can_fall_through_shaft() const
{
    // Something weightless or off the ground is not swallowed.
    if (airborne() || total_weight() <= 0)
        return false;
    return shaft_allowed_here(current_level_id());
}

level_id actor::shaft_destination() const { return shaft_destination_at(position); }

// The genus of the actor's own species, and for a zombie monster the genus
// of the creature it was made from (-1 for anything else).
static int actor_species_genus(const actor* act) { return mons_genus(act->monster_species()); }

static int actor_zombie_base_genus(const actor* act)
{
    if (act->atype() != ACT_MONSTER)
        return -1;
    const monsters* mon = static_cast<const monsters*>(act);
    return monster_is_zombified(*mon) ? mons_genus(monster_base_type(*mon)) : -1;
}

bool actor_is_dragon_kind(const actor* act)
{
    if (!act)
        return false;
    const int genus = actor_species_genus(act);
    if (genus == MONS_DRAGON || genus == MONS_DRACONIAN)
        return true;
    if (act->atype() == ACT_PLAYER)
        return you.attribute[ATTR_CURRENT_FORM] == TRAN_DRAGON;
    if (static_cast<const monsters*>(act)->type == MONS_SERPENT_OF_HELL)
        return true;
    const int base = actor_zombie_base_genus(act);
    return base == MONS_DRAGON || base == MONS_DRACONIAN;
}

bool actor_is_orc_kind(const actor* act)
{
    return act
           && (actor_species_genus(act) == MONS_ORC || actor_zombie_base_genus(act) == MONS_ORC);
}
