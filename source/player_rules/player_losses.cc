/*
 * Lowers the player's hit points and their maximum, and moves stats in either direction. Stat
 * changes all end in player_modify_stat: the string, monster and item variants only build the
 * cause text and hand it down, and a stat that a loss brings to 0 or below goes to damage_player
 * with that text. The functions work directly on the global player record and set its redraw
 * flags, so the display follows the new values.
 */
#include "player_rules/player_losses.h"

#include <string>

#include "combat/ouch.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemname.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/activity_interrupts.h"
#include "player/burden.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player/species_job.h"
#include "religion/xom.h"

REVISION("$Rev: 10819 $");

void player_dec_hp(int amount, bool fatal, const char* cause)
{
    ASSERT(!yorel_state.arena);

    // The clamp keeps the player alive: with 5 hit points a loss of 9 becomes 4 and leaves 1. At 1
    // hit point the loss becomes 0 and the function returns below without calling damage_player.
    if (!fatal)
    {
        if (you.hp < 1)
            you.hp = 1;
        if (amount >= you.hp)
            amount = you.hp - 1;
    }
    if (amount <= 0)
        return;

    // A fatal caller does its own death handling, so only the harmless
    // losses with a cause take the way that notes and warns.
    if (!fatal && cause)
        damage_player(amount, DEATH_SOURCE_NON_MONSTER, DEATH_SOMETHING, cause, true);
    else
        you.hp -= amount;
    you.redraw_hp = true;
}

void player_rot_max_hp(int amount)
{
    ASSERT(!yorel_state.arena);
    if (amount <= 0)
        return;
    you.hp_rot_offset -= amount;
    recompute_max_hp();
    // Ghouls rot as a matter of course; the chaos god finds only others
    // amusing.
    if (!species_rots(you.species))
        raise_xom_interest(amount * 32, 0, false);
    you.redraw_hp = true;
}

// Returns a reference into the player record, so the caller's assignment changes the stat itself.
// An index other than strength or intelligence gives dexterity, so the index must be resolved and
// checked first.
static int8_t& stat_value(int stat)
{
    switch (stat)
    {
    case STAT_STR:
        return you.stat_str;
    case STAT_INT:
        return you.stat_int;
    default:
        return you.stat_dex;
    }
}

static int8_t& stat_maximum(int stat)
{
    switch (stat)
    {
    case STAT_STR:
        return you.stat_str_max;
    case STAT_INT:
        return you.stat_int_max;
    default:
        return you.stat_dex_max;
    }
}

void player_modify_stat(int stat, int amount, bool quiet, const char* cause, bool see_source)
{
    ASSERT(!yorel_state.arena);
    if (amount == 0)
        return;

    if (amount < 0)
        offer_activity_interrupt(AI_STAT_CHANGE);

    // The wildcard has to become a real index before the word tables, the stat references and the
    // death table use it.
    if (stat == STAT_ANY)
        stat = random2(NUM_STATS);
    ASSERT(stat >= STAT_STR && stat < NUM_STATS);

    static const char* const gain_words[NUM_STATS] = {"stronger", "clever", "agile"};
    static const char* const loss_words[NUM_STATS] = {"weaker", "stupid", "clumsy"};
    if (!quiet)
    {
        if (amount > 0)
            mprf_channel(MSGCH_INTRINSIC_GAIN, "You feel %s.", gain_words[stat]);
        else
            mprf_channel(MSGCH_WARN, "You feel %s.", loss_words[stat]);
    }

    int8_t& value = stat_value(stat);
    int8_t& maximum = stat_maximum(stat);
    // Value and maximum move together, so a drained stat stays as far below its maximum as before:
    // 8 of 10 losing 3 becomes 5 of 7.
    value = static_cast<int8_t>(value + amount);
    maximum = static_cast<int8_t>(maximum + amount);
    switch (stat)
    {
    case STAT_STR:
        you.redraw_str = true;
        break;
    case STAT_INT:
        you.redraw_int = true;
        break;
    default:
        you.redraw_dex = true;
        break;
    }

    // Only a loss can kill; a gain that still leaves the stat at 0 or less passes. Without a cause
    // the source counts as seen.
    if (amount < 0 && value <= 0)
    {
        static const death_cause_type stat_deaths[NUM_STATS] = {DEATH_WEAKNESS, DEATH_STUPIDITY,
                                                                DEATH_CLUMSINESS};
        damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, stat_deaths[stat],
                      cause ? cause : "", cause == nullptr || see_source);
    }

    // Burden depends on strength and evasion on dexterity, so both are refreshed only after the
    // new value is stored.
    if (stat == STAT_STR)
        update_burden_state();
    else if (stat == STAT_DEX)
        you.redraw_evasion = true;
}

void player_modify_stat_str(int stat, int amount, bool quiet, const std::string& cause,
                            bool see_source)
{
    player_modify_stat(stat, amount, quiet, cause.c_str(), see_source);
}

void player_modify_stat_by_monster(int stat, int amount, bool quiet, const monsters* mon)
{
    if (invalid_monster(mon))
    {
        player_modify_stat(stat, amount, quiet, nullptr, true);
        return;
    }
    // The cause names the monster as it is, seen or not, and gives a
    // shapeshifter away.
    std::string cause = mon->name(DESC_NOCAP_A, true);
    if (has_enchantment(*mon, ENCH_SHIFTER))
        cause += " (shapeshifter)";
    else if (has_enchantment(*mon, ENCH_GLOSHIFTER))
        cause += " (glowing shapeshifter)";
    player_modify_stat_str(stat, amount, quiet, cause, you.can_see(mon));
}

void modify_stat_by_item(int stat, int amount, bool quiet, const item_record& item, bool removed)
{
    const char* verb = item_use_verb(item, removed);
    // Named as if known, but without its curse or enchantment showing.
    const std::string name = item_name(item, DESC_NOCAP_THE, false, true, true, false,
                                       ISFLAG_CURSE_KNOWN | ISFLAG_PLUSES_KNOWN);
    player_modify_stat_str(stat, amount, quiet, std::string(verb) + " " + name, true);
}
