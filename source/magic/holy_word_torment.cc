/*
 * Applies holy word and torment cell by cell around a point, and turns walls near the player to
 * their clear kinds. The area functions hand a cell function to the radius helper; that function
 * deals with the player first, if he stands there, and then with a monster on the same cell, and
 * reports 1 at most. The caster code serves only to describe a death, while the attacker pointer
 * decides who is blamed and whether the word was spoken by its own victim.
 */
#include "magic/holy_word_torment.h"

#include <algorithm>
#include <string>

#include "combat/ouch.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "magic/spl-util.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_messages.h"
#include "monsters/enchantments.h"
#include "monsters/mon_resists.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_resists.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"

REVISION("$Rev: 10345 $");

// The aux text of a death by holy word.
static std::string holy_word_aux(int caster)
{
    if (!monster_index_invalid(caster))
        return "holy word";
    switch (caster)
    {
    case HOLY_WORD_SCROLL:
        return "scroll of holy word";
    case HOLY_WORD_ZIN:
        return "Zin's holy word";
    case HOLY_WORD_TSO:
        return "the Shining One's holy word";
    default:
        return "holy word";
    }
}

// The negative codes overlap with those of holy word: -4 is a scroll here but Zin there. The two
// switches therefore cannot share one table.
static std::string torment_aux(int caster)
{
    if (!monster_index_invalid(caster))
        return "torment";
    switch (caster)
    {
    case TORMENT_CARDS:
    case TORMENT_SPELL:
        return "Symbol of Torment";
    case TORMENT_SCEPTRE:
        return "Sceptre of Torment";
    case TORMENT_SCROLL:
        return "scroll of torment";
    case TORMENT_XOM:
        return "Xom's torment";
    default:
        return "torment";
    }
}

// The kill method: a monster's, a god's wrath while a god acts, else
// something; Xom's own torment is always his.
static death_cause_type area_death_kind(int caster, bool torment)
{
    // A real monster index is settled first, so the codes below are compared only for other
    // sources. The torment flag is needed because the same number may mean something else for a
    // holy word.
    if (!monster_index_invalid(caster))
        return DEATH_MON;
    if (torment && caster == TORMENT_XOM)
        return DEATH_XOM;
    return yorel_state.is_god_acting() ? DEATH_DIVINE_WRATH : DEATH_SOMETHING;
}

// The loss of an unholy creature: half its hit points less one when it spoke
// the word itself, else the dice before the power draw.
static int holy_word_loss(int hp, bool self_inflicted, int pow)
{
    // Hit points of 41 give a loss of 19; 3 or fewer give 0, which callers treat as no harm.
    if (self_inflicted)
        return std::max(0, hp / 2 - 1);
    // The dice are rolled in their own statement because C++ does not fix the order in which the
    // operands of + are evaluated. With power 300 the loss is 2 to 30 plus 0 to 99.
    const int dice = roll_dice(2, 15);
    return dice + random2(pow) / 3;
}

// The power is used as given; the cap of 300 is applied in holy_word_monster, before it calls
// this.
bool holy_word_player(int pow, int caster, actor* attacker)
{
    if (!player_is_unholy())
        return false;
    const int hploss = holy_word_loss(you.hp, attacker == &you, pow);
    if (!hploss)
        return false;
    mpr("You are blasted by holy energy!");
    damage_player(hploss, caster, area_death_kind(caster, false), holy_word_aux(caster), true);
    return true;
}

int holy_word_monster(const coord_def& where, int pow, int caster, actor* attacker)
{
    pow = std::min(pow, 300);
    int retval = 0;
    if (where == you.pos())
        retval = holy_word_player(pow, caster, attacker) ? 1 : 0;

    monsters* mon = monster_at(where);
    if (!mon || !mon->alive() || !monster_is_unholy(*mon))
        return retval;

    const bool self = attacker == mon;
    const int hploss = holy_word_loss(mon->hp, self, pow);
    if (hploss)
        monster_message(*mon, " convulses!");
    // The last argument is false here and true in the INSTANT_DEATH call below; between the two,
    // mon is still read to see whether it survived.
    mon->hurt(attacker, hploss, BEAM_MISSILE, false);

    if (hploss)
    {
        retval = 1;
        if (!mon->alive())
            mon->hurt(attacker, INSTANT_DEATH, BEAM_MISSILE, true);
        else if (!self)
        {
            // The attacker may be null, and only this event needs one; the energy loss and the
            // fear apply without it. A monster that spoke the word itself is spared all three.
            if (attacker)
                monster_event(*mon, MEV_ANNOY, attacker->monster_index(), coord_def(0, 0), true);
            // The threshold keeps energy from dropping below 5: 25 becomes 5, while 24 stays 24.
            if (mon->energy > 24)
                mon->energy -= 20;
            add_enchantment(*mon, monster_enchantment(ENCH_FEAR, 0, KC_OTHER, 0));
        }
    }
    return retval;
}

static int holy_word_cell(const coord_def& where, int pow, int caster, actor* attacker)
{
    return holy_word_monster(where, pow, caster, attacker);
}

int holy_word_area(int pow, int caster, const coord_def& where, bool silent, actor* attacker)
{
    if (!silent && attacker)
        mpr_literal(format_whole("%s %s a Word of immense power!",
                                 attacker->name(DESC_CAP_THE, false).c_str(),
                                 attacker->conjugate_verb("speak").c_str()));
    return apply_area_within_radius(holy_word_cell, where, pow, 8, caster, attacker);
}

bool torment_player(int, int caster)
{
    ASSERT(!yorel_state.arena);
    if (player_res_torment())
    {
        mpr("You feel a surge of unholy energy.");
        return false;
    }
    // Clamping makes a negative resistance count as none, so the share lost is 50, 45, 40 or 35
    // percent.
    const int res = std::clamp(player_res_negative_energy(true, true, true), 0, 3);
    // Multiplying before dividing keeps the precision: 100 hit points at resistance 2 lose 40 - 1
    // = 39. The result is always below half, and very low hit points give 0, which counts as
    // unharmed.
    const int hploss = std::max(0, (50 - 5 * res) * you.hp / 100 - 1);
    if (!hploss)
    {
        mpr("You feel a surge of unholy energy.");
        return false;
    }
    mpr("Your body is wracked with pain!");
    damage_player(hploss, caster, area_death_kind(caster, true), torment_aux(caster), true);
    return true;
}

int torment_monster(const coord_def& where, int pow, int caster, actor* attacker)
{
    int retval = 0;
    if (where == you.pos())
        retval = torment_player(pow, caster) ? 1 : 0;

    monsters* mon = monster_at(where);
    // Only level 3 protects a monster. Lower levels do not reduce the loss, unlike the player's.
    if (!mon || !mon->alive() || monster_res_negative_energy(*mon) == 3)
        return retval;

    const int hploss = std::max(0, mon->hp / 2 - 1);
    if (hploss)
    {
        monster_message(*mon, " convulses!");
        // Not reached through torment_area, which passes a null attacker.
        if (attacker)
            monster_event(*mon, MEV_ALERT, attacker->monster_index(), coord_def(0, 0), true);
    }
    // No agent: a torment kill is nobody's.
    mon->hurt(nullptr, hploss, BEAM_TORMENT_DAMAGE, true);
    if (hploss)
        retval = 1;
    return retval;
}

static int torment_cell(const coord_def& where, int pow, int caster, actor* attacker)
{
    return torment_monster(where, pow, caster, attacker);
}

int torment_area(int caster, const coord_def& where)
{
    return apply_area_within_radius(torment_cell, where, 0, 8, caster, nullptr);
}

bool vitrify_area(int radius)
{
    if (radius < 2)
        return false;
    bool something_happened = false;
    for (radius_iterator ri(you.pos(), radius, false, false, false); ri; ++ri)
    {
        const dungeon_feature_type feat = grd(*ri);
        if (feat == DNGN_ROCK_WALL || feat == DNGN_STONE_WALL || feat == DNGN_PERMAROCK_WALL)
        {
            // Relies on the clear kinds standing exactly three places after their opaque ones in
            // the enum; reordering the features would break it.
            grd(*ri) = static_cast<dungeon_feature_type>(feat + 3);
            mark_cell_changed(*ri);
            something_happened = true;
        }
    }
    return something_happened;
}
