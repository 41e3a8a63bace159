/*
 * Judges which of a monster's spells are worth casting, works out its magic resistance and rolls
 * against it, and answers questions about its soul. The fleeing test builds on the general
 * uselessness test. For spells a foe can resist, that test weighs the caster's power against a
 * guess at the foe's resistance; for a monster foe the guess starts from the same figure the real
 * roll uses. Several judgements roll dice, so asking twice can give two answers, and a caller
 * should keep the first.
 */
#include "monster_rules/mon_spells.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_state.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "player/player.h"
#include "player/player_resists.h"
#include "world/env.h"
#include "world/map_knowledge.h"

REVISION("$Rev: 10470 $");

// --- Spellbooks ------------------------------------------------------------------

void monster_forget_random_spell(monsters& mon)
{
    // Reservoir choice: the k-th filled slot replaces the choice with one
    // chance in k, which leaves every filled slot equally likely.
    int chosen = -1;
    int filled = 0;
    // The count goes up only for filled slots, since the test for an empty slot comes first in the
    // condition. A monster without spells loses nothing.
    for (int slot = 0; slot < NUM_MONSTER_SPELL_SLOTS; ++slot)
        if (mon.spells[slot] != SPELL_NO_SPELL && one_chance_in(++filled))
            chosen = slot;
    if (chosen >= 0)
        mon.spells[chosen] = SPELL_NO_SPELL;
}

// --- Spell judgements ------------------------------------------------------------

static bool is_player(const actor* a) { return a && a->atype() == ACT_PLAYER; }

// Gives null for the player as well as for no foe, so callers must handle both.
static const monsters* as_monster(const actor* a)
{
    return a && a->atype() == ACT_MONSTER ? static_cast<const monsters*>(a) : nullptr;
}

// Drain-type spells work only on the living: no use against no foe, the
// nonliving, plants, demons and the undead, but a vampire player who is not
// starving still has blood to lose.
static bool drain_spell_useless(const actor* foe)
{
    if (!foe)
        return true;
    switch (foe->holiness())
    {
    case MH_NONLIVING:
    case MH_PLANT:
        return true;
    case MH_UNDEAD:
        return !(is_player(foe) && you.is_undead == US_SEMI_UNDEAD
                 && you.hunger_state != HUNGER_STARVING);
    // A demonic player can still be drained, unlike a demonic monster.
    case MH_DEMONIC:
        return !is_player(foe);
    default:
        return false;
    }
}

// The enchantments a foe may resist: useless when the caster expects the
// foe's magic resistance to beat the spell's power by more than a margin.
// Without a foe the estimate is so high that the spell always looks useless.
static bool resistible_spell_useless(const monsters& mon, const actor* foe, int spell)
{
    if (spell == SPELL_ENSORCELLED_HIBERNATION && (!foe || foe->asleep()))
        return true;

    const int intel = monster_intelligence(mon);
    // Comes before the estimate, so one time in five, and always for a caster of animal wits or
    // less, the spell passes unjudged, even without a foe.
    if (one_chance_in(5) || intel <= MIND_ANIMAL)
        return false;

    int estimate = 10000;
    if (foe)
    {
        const monsters* foe_mon = as_monster(foe);
        // The guess is blurred by wits: a normal mind is off by -40 to +39, a high one by only -15
        // to +14.
        estimate = foe_mon ? monster_magic_resistance(*foe_mon) : player_magic_resistance();
        if (intel == MIND_NORMAL)
            estimate += random2(80) - 40;
        else if (intel == MIND_HIGH)
            estimate += random2(30) - 15;
    }

    // Pain counts double per hit die: 5 hit dice enter the curve as 120 rather than 60.
    const int per_die = spell == SPELL_PAIN ? 24 : 12;
    const int power = diminishing_value(mon.hit_dice * per_die, 30, 40, 100, 120);
    const bool low_margin = spell == SPELL_PAIN || spell == SPELL_SLOW || spell == SPELL_CONFUSE;
    // With an estimate of 90 against power 50, the gap of 40 makes slow look useless (40 > 0),
    // while paralysis is still tried (40 is not above 50).
    const int margin = low_margin ? 0 : 50;
    return estimate - power > margin;
}

bool monster_spell_is_useless(const monsters& mon, int spell)
{
    const actor* foe = monster_foe(mon);

    // A friendly monster summons help only against a monster foe.
    if (monster_is_friendly(mon) && (!foe || is_player(foe))
        && spell_has_school(spell, SPTYP_SUMMONING))
    {
        return true;
    }

    if (!monster_is_peaceful(mon))
    {
        // While any sanctuary lasts, area spells are ruled out altogether; targeted ones only when
        // the target cell lies inside it.
        if (spell_is_hostile_area(spell) && env.sanctuary_time > 0)
            return true;
        if (spell_is_hostile_targeted(spell) && cell_in_sanctuary(mon.target))
            return true;
    }

    switch (spell)
    {
    case SPELL_NO_SPELL:
        return true;

    case SPELL_HASTE:
        return has_enchantment(mon, ENCH_HASTE);

    case SPELL_TELEPORT_SELF:
        return has_enchantment(mon, ENCH_TP);

    case SPELL_INVISIBILITY:
        // An ally does not vanish from a player who could not see it afterwards.
        return has_enchantment(mon, ENCH_INV)
               || (monster_is_friendly(mon) && !you.can_see_invisible());

    case SPELL_MINOR_HEALING:
    case SPELL_MAJOR_HEALING:
        // Healing waits until half health: with 21 maximum hit points it is useless at 11 and
        // worth casting at 10.
        return mon.hp > mon.max_hp / 2;

    case SPELL_BERSERKER_RAGE:
        return !monster_ready_to_berserk(mon, false);

    case SPELL_CORONA:
        return !foe || foe->backlit(true);

    case SPELL_BRAIN_FEED:
        return !is_player(foe);

    case SPELL_DISPEL_UNDEAD:
        return !foe || foe->holiness() != MH_UNDEAD;

    case SPELL_BOLT_OF_DRAINING:
    case SPELL_AGONY:
    case SPELL_SYMBOL_OF_TORMENT:
    case SPELL_MIASMA:
        return drain_spell_useless(foe);

    case SPELL_TELEPORT_OTHER:
        // For a player or monster foe only a teleport already under way matters; resistance is not
        // weighed. The last return serves the case without a foe.
        if (is_player(foe))
            return you.duration[DUR_TELEPORT] > 0;
        if (const monsters* foe_mon = as_monster(foe))
            return has_enchantment(*foe_mon, ENCH_TP);
        return resistible_spell_useless(mon, foe, spell);

    case SPELL_SLOW:
    case SPELL_PARALYSE:
    case SPELL_CONFUSE:
    case SPELL_PAIN:
    case SPELL_BANISHMENT:
    case SPELL_DISINTEGRATE:
    case SPELL_ENSORCELLED_HIBERNATION:
        return resistible_spell_useless(mon, foe, spell);

    default:
        return false;
    }
}

bool monster_spell_useful_when_fleeing(const monsters& mon, int spell)
{
    if (spell == SPELL_NO_SPELL || monster_spell_is_useless(mon, spell))
        return false;
    switch (spell)
    {
    case SPELL_HASTE:
    case SPELL_INVISIBILITY:
    case SPELL_MINOR_HEALING:
    case SPELL_MAJOR_HEALING:
    case SPELL_ANIMATE_DEAD:
        return true;
    default:
        // Summoning passes only one time in four, so a fleeing monster does not stop for it every
        // time.
        return spell_has_school(spell, SPTYP_SUMMONING) && one_chance_in(4);
    }
}

// --- Magic resistance --------------------------------------------------------------

// The armour piece of a slot carries the magic-resistance ego.
static bool slot_has_mr_ego(const monsters& mon, int slot)
{
    const item_record* item = monster_inventory_item(mon, slot);
    return item && item->base_type == OBJ_ARMOUR
           && get_armour_ego_type(*item) == SPARM_MAGIC_RESISTANCE;
}

int monster_magic_resistance(const monsters& mon)
{
    // Returned before any modifier, because monster_resists_magic recognises immunity by this
    // exact value.
    if (monster_magic_immune(mon))
        return MAG_IMMUNE;

    // A species without a row counts as 0. With a value of -3 and 10 hit dice the result is 10 * 3
    // * 4 / 3 = 40.
    const monster_species_def* row = species_row(mon.type);
    const int base = row ? row->magic_resistance : 0;
    // A negative species value scales with the monster's level.
    int mr = base < 0 ? mon.hit_dice * -base * 4 / 3 : base;

    // The order matters: the artefact bonus is a percentage of the species value alone, each ego
    // adds a flat 30 after it, and vulnerability halves the sum. From 40, a bonus of 50 gives 60,
    // one ego 90, and vulnerability 45.
    mr = mr * (100 + monster_artefact_property_total(mon, RAP_MAGIC)) / 100;

    if (slot_has_mr_ego(mon, MSLOT_ARMOUR))
        mr += 30;
    if (slot_has_mr_ego(mon, MSLOT_SHIELD))
        mr += 30;

    if (has_enchantment(mon, ENCH_MAGIC_VULNERABLE))
        mr /= 2;
    return mr;
}

bool monster_resists_magic(const monsters& mon, int power)
{
    const int mr = monster_magic_resistance(mon);
    // Immunity is settled without a roll, so no power can overcome it.
    if (mr == MAG_IMMUNE)
        return true;
    // Almost no resistance: half the time it does not even get a roll.
    if (mr < 6 && coinflip())
        return false;
    // High power is softened by the same curve the caster uses when it judges a spell beforehand;
    // change both together.
    const int softened = diminishing_value(power, 30, 40, 100, 120);
    // The two rolls add up to 0 to 199. With resistance equal to the softened power, the sum must
    // be below 100, an even chance. A lead of 100 or more always resists, and a deficit of 100 or
    // more never does.
    const int first = random2(100);
    return first + random2(101) < mr - softened + 100;
}

// --- Souls ---------------------------------------------------------------------

bool monster_has_ripe_soul(const monsters& mon) { return has_enchantment(mon, ENCH_SOUL_RIPE); }

bool monster_soul_can_be_enslaved(const monsters& mon)
{
    // A summoned monster never qualifies, and one already marked cannot be marked a second time.
    return mons_type_zombifiable(mon.type) && !monster_is_summoned(mon)
           && !monster_has_ripe_soul(mon);
}
