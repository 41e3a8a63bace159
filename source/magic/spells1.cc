/*
 * Carries out utility spells on the player's memory, belongings and stats, and one that lights up
 * a monster. Each spell checks that it has something to work on, changes the player, item or
 * monster record, and reports by its result whether it took effect. The quiet and suppress_message
 * flags silence messages without changing what is done. restore_stats_effect also serves as a
 * single random try that a caller can repeat until it succeeds.
 */
#include "magic/spells1.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "config/macro.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "magic/spl-cast-command.h"
#include "magic/spl-cast.h"
#include "magic/spl-util.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_messages.h"
#include "monsters/enchantments.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/burden.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "player/stock_messages.h"
#include "player_rules/player_move.h"

REVISION("$Rev: 10470 $");

void end_icy_shield()
{
    you.duration[DUR_CONDENSATION_SHIELD] = 0;
    mpr("Your icy shield evaporates.", MSGCH_DURATION);
    // Asks for the displayed armour class to be drawn again now that the shield is gone.
    you.redraw_armour_class = true;
}

// ---------------------------------------------------------------------------
// Forgetting a spell, curses and drained stats.

bool cast_selective_amnesia(bool force)
{
    // False means that no attempt was made: no spells known, a cancelled prompt or a letter
    // without a spell. A botched attempt still gives true.
    if (you.spell_count == 0)
    {
        mpr("You don't know any spells.");
        return false;
    }

    int key = 0;
    for (;;)
    {
        mpr("Forget which spell ([?*] list [ESC] exit)? ", MSGCH_PROMPT);
        key = prompt_getch();
        if (key == ESCAPE)
            return false;
        if (key == '?' || key == '*')
        {
            // The list hands back a key, which goes straight to the letter test below. Anything
            // but a letter brings the prompt up again.
            key = list_spells(false, false, -1);
            redraw_screen();
        }
        if ((key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z'))
            break;
        mesclr();
    }

    // Both cases of letter are accepted above, but a letter need not have a spell assigned to it.
    const int spell = spell_for_letter(key);
    if (spell == SPELL_NO_SPELL)
    {
        mpr("You don't know that spell.");
        return false;
    }

    if (!force)
    {
        // Both draws are made, the skill's first.
        const int skill = random2(you.skills[SK_SPELLCASTING]);
        const int level = random2(spell_level_of(spell));
        // With Spellcasting 5 and a level 3 spell the draws are 0..4 and 0..2. Three of the
        // fifteen pairs put the skill below the level, so the spell goes wrong one time in five. A
        // tie succeeds.
        if (skill < level)
        {
            mpr("Oops! This spell sure is a blunt instrument.");
            // A failure spares the spell and harms the memory of the map instead, with a strength
            // of 20..69. No magic points come back.
            forget_level_map(20 + random2(50), false);
            return true;
        }
    }

    const int refund = spell_mp_cost(spell);
    forget_spell_slot(spell_letter_to_slot(key));
    if (refund > 0)
    {
        player_inc_mp(refund);
        mpr("The spell releases its latent energy back to you as it unravels.");
    }
    return true;
}

bool cast_remove_curse(bool quiet)
{
    bool uncursed = false;
    // In the hand only a weapon counts: a cursed staff stays cursed.
    item_record* wielded = you.slot_item(EQ_WEAPON);
    if (wielded && wielded->base_type == OBJ_WEAPONS && item_cursed(*wielded))
    {
        do_uncurse_item(*wielded);
        uncursed = true;
    }
    // The hand was dealt with above under its stricter test. Here every cursed item is freed, not
    // just the first, but one in a slot that is not usable keeps its curse.
    for (int slot = EQ_CLOAK; slot <= EQ_AMULET; ++slot)
    {
        item_record* item = you.slot_item(static_cast<equipment_type>(slot));
        if (item && item_cursed(*item) && equipment_slot_usable(slot, false))
        {
            do_uncurse_item(*item);
            uncursed = true;
        }
    }
    if (!quiet)
    {
        if (uncursed)
            mpr("You feel as if something is helping you.");
        else
            stock_message(STOCK_NOTHING_HAPPENS);
    }
    return uncursed;
}

bool cast_detect_curse(bool quiet)
{
    bool revealed = false;
    // Goes through the whole inventory, worn or not, but marks only weapons, armour and jewellery.
    for (item_record& item : you.inv)
    {
        if (!is_valid_item(item)
            || (item.base_type != OBJ_WEAPONS && item.base_type != OBJ_ARMOUR
                && item.base_type != OBJ_JEWELLERY))
        {
            continue;
        }
        // Asked before the flag is set, or it would never be true. It means that an item's curse
        // status was unknown, not that the item is cursed.
        if (!has_ident_flags(item, ISFLAG_CURSE_KNOWN))
            revealed = true;
        set_item_ident_flags(item, ISFLAG_CURSE_KNOWN);
    }
    if (!quiet)
    {
        if (revealed)
            mpr("You sense the presence of curses on your possessions.");
        else
            stock_message(STOCK_NOTHING_HAPPENS);
    }
    return revealed;
}

bool restore_stats_effect(int stat, int amount, bool suppress_message, int channel)
{
    // The value 4 asks for all three stats. The calls below pass only single stats, so the
    // recursion goes one level deep.
    if (stat == 4)
    {
        // Each of the three says its own message on the plain channel.
        bool changed = false;
        // The |= operator does not stop at the first success, so all three stats are tried.
        for (int one = STAT_STR; one <= STAT_DEX; ++one)
            changed |= restore_stats_effect(one, amount, suppress_message, MSGCH_PLAIN);
        return changed;
    }
    // A random pick may land on a stat that is already full; the result is then false even if
    // another one is drained.
    if (stat == -1 || stat == STAT_ANY)
        stat = random2(3);
    ASSERT(stat >= STAT_STR && stat <= STAT_DEX);

    // The references bind to the player's own fields, so writing through an entry changes the
    // player. The entries must stay in the order of the stat numbers, because stat is the index.
    struct stat_fields
    {
        int8_t& value;
        int8_t& maximum;
        bool& redraw;
        const char* word;
    } stats[] = {{you.stat_str, you.stat_str_max, you.redraw_str, "strength"},
                 {you.stat_int, you.stat_int_max, you.redraw_int, "intelligence"},
                 {you.stat_dex, you.stat_dex_max, you.redraw_dex, "dexterity"}};
    stat_fields& s = stats[stat];
    if (s.value >= s.maximum)
        return false;

    if (!suppress_message)
        mprf_channel(channel, "You feel your %s returning.", s.word);
    // An amount of 0 or less restores everything. From 7 of 12, an amount of 3 gives 10, while 0
    // or 9 gives 12.
    int rise = s.maximum - s.value;
    if (amount > 0 && amount < rise)
        rise = amount;
    // The rise never exceeds the gap to the maximum, so the sum fits back into the narrow type.
    s.value = static_cast<int8_t>(s.value + rise);
    s.redraw = true;
    // Strength bears on how much the player can carry, so the burden is worked out again.
    if (stat == STAT_STR)
        update_burden_state();
    return true;
}

bool corona_monster(const coord_def& where)
{
    monsters* mon = monster_at(where);
    // A type that shines by itself cannot be lit, and neither can an empty cell; both give false.
    if (!mon || !mon->alive() || mons_type_flag(mon->type, MSF_SHINES))
        return false;
    // Read before anything is added, because the message depends on how brightly the monster was
    // lit until now.
    const int degree = get_enchantment(*mon, ENCH_BACKLIT).degree;
    const char* text = nullptr;
    if (has_enchantment(*mon, ENCH_INV))
    {
        // Light on an unseen body lasts a while, and outlines it only once.
        if (degree > 0)
            return true;
        // Only the unseen monster gets an explicit duration, drawn from 30..50. Casting again
        // while it lasts neither extends nor brightens the light, yet still counts as a success.
        add_enchantment(*mon, monster_enchantment(ENCH_BACKLIT, 1, KC_OTHER, random_range(30, 50)));
        text = " is lined in light.";
    }
    else
    {
        // A visible monster takes another degree each time, and the earlier degree chooses between
        // first light, a brighter glow and, at 4, a glow for a moment only.
        add_enchantment(*mon, monster_enchantment(ENCH_BACKLIT, 1, KC_OTHER));
        if (degree == 0)
            text = " is outlined in light.";
        else if (degree == 4)
            text = " glows brighter for a moment.";
        else
            text = " glows brighter.";
    }
    monster_message(*mon, text);
    return true;
}
