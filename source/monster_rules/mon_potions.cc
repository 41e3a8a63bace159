/*
 * Judges whether a potion would help a monster, carries out the drink, and applies what a cell
 * does to a monster arriving on it. The drink does not repeat the test, so asking first is up to
 * the caller. Arrival effects run in a fixed order: move event, trap, deadly terrain, hiding
 * place, bloodstain. The trap may move or kill the monster, so its position is read again
 * afterwards and the later steps check that it still lives.
 */
#include "monster_rules/mon_potions.h"

#include "combat/beam.h"
#include "combat/beam_enchant.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "levelgen/mon_place.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_death.h"
#include "monster_rules/mon_messages.h"
#include "monsters/enchantments.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_resists.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10496 $");

// The identification states a drink gives the potion type.
static constexpr int DRINK_TRIED = 1;
static constexpr int DRINK_KNOWN = 4;

// Integer halving rounds down: with 15 maximum points, 7 is badly hurt and 8 is not.
static bool badly_hurt(const monsters& mon) { return mon.hp <= mon.max_hp / 2; }

bool monster_should_drink_potion(monsters& mon, int potion_type)
{
    switch (potion_type)
    {
    case POT_HEALING:
        return badly_hurt(mon) || has_enchantment(mon, ENCH_POIS) || has_enchantment(mon, ENCH_SICK)
               || has_enchantment(mon, ENCH_CONF) || has_enchantment(mon, ENCH_ROT);
    case POT_HEAL_WOUNDS:
    case POT_BLOOD:
    case POT_COAGULATED_BLOOD:
        return badly_hurt(mon);
    case POT_SPEED:
        return !has_enchantment(mon, ENCH_HASTE);
    // An ally is refused invisibility while the player cannot see invisible, since it would vanish
    // from the player's own sight.
    case POT_INVISIBILITY:
        return !has_enchantment(mon, ENCH_INV)
               && (player_see_invisible() || !monster_is_friendly(mon));
    default:
        return false;
    }
}

static void heal_wounds(monsters& mon)
{
    mon.heal(random2avg(28, 3) + 10, false);
    monster_message(mon, " is healed!");
}

int monster_drink_potion(monsters& mon, int potion_type)
{
    monster_message(mon, " drinks a potion.");
    switch (potion_type)
    {
    case POT_HEALING:
    {
        mon.heal(random2(7) + 5, false);
        monster_message(mon, " is healed!");
        // Only a cured ailment makes the potion known, not the points healed: a wounded monster
        // without ailments gives 1, a poisoned one 4. The loop goes on after a cure, so one drink
        // can end all four.
        bool cured = false;
        for (const int type : {ENCH_POIS, ENCH_SICK, ENCH_CONF, ENCH_ROT})
            if (delete_enchantment(mon, type))
                cured = true;
        return cured ? DRINK_KNOWN : DRINK_TRIED;
    }
    case POT_HEAL_WOUNDS:
        heal_wounds(mon);
        return DRINK_TRIED;
    case POT_BLOOD:
    case POT_COAGULATED_BLOOD:
        // Blood heals only a vampire; another drinker gets just the message and the tried state.
        if (mon.type == MONS_VAMPIRE)
            heal_wounds(mon);
        return DRINK_TRIED;
    case POT_SPEED:
        return enchant_actor_by_flavour(&mon, &mon, BEAM_HASTE, 0) ? DRINK_KNOWN : DRINK_TRIED;
    case POT_INVISIBILITY:
        return enchant_actor_by_flavour(&mon, &mon, BEAM_INVISIBILITY, 0) ? DRINK_KNOWN
                                                                           : DRINK_TRIED;
    default:
        return DRINK_TRIED;
    }
}

void monster_square_effects(monsters& mon, const coord_def& old_cell)
{
    // The event is sent only for a real change of cell, while the later steps also run when
    // old_cell is the monster's own.
    coord_def pos = mon.pos();
    if (pos != old_cell)
        dungeon_event_dispatcher.notify_cell_event(DET_MONSTER_MOVED, pos);

    // Every trap lies on a trap feature: the trap slots are searched only
    // there.
    if (is_trap_feature(grd(pos), true))
        if (trap_record* trap = trap_on_square(pos))
            trap->trigger(mon, false);
    // A teleport trap carries the monster off: the rest is about the cell
    // it is on now, not the trap's.
    pos = mon.pos();

    if (mon.alive())
        monster_terrain_death(mon, old_cell, KILL_MISC, NON_MONSTER);

    if (mon.alive() && has_enchantment(mon, ENCH_SUBMERGED))
    {
        // A trapdoor spider comes out even where the cell would let it stay hidden; other kinds
        // surface only where they cannot submerge.
        if (!monster_can_submerge(mon, grd(pos)) || mon.type == MONS_TRAPDOOR_SPIDER)
        {
            delete_enchantment(mon, ENCH_SUBMERGED);
            if (mon.type == MONS_TRAPDOOR_SPIDER)
                monster_event(mon, 0, MHITNOT, coord_def(), false);
        }
    }

    // A trap may have killed it (and bloodied the cell): a freed slot has
    // no kind to ask about.
    if (mon.alive() && map_bounds(pos) && cell_is_bloody(pos))
    {
        const int genus = mons_genus(mon.type);
        if (genus == MONS_JELLY || genus == MONS_GIANT_SLUG)
        {
            env.remembered_map(pos).flags &= ~MAP_BLOODY_FLAG;
            // A licker in view explains the missing stain by itself, so the message is kept for
            // one the player cannot see.
            if (player_sees_cell(pos) && !mon.visible_to(&you))
            {
                mpr_literal("The bloodstain on "
                            + describe_feature_at(pos, false, DESC_NOCAP_THE, false, false)
                            + " disappears!");
            }
        }
    }
}
