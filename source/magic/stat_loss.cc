// Small afflictions of the player that many sources share: stat loss with
// its death below 1, forgetting a spell or what is known of carried items,
// and the harmless random effects of the scroll of random uselessness, of
// miscasts and of a confused cast.
#include <string>

#include "actions/misc_lookups.h"
#include "combat/ouch.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/pack_quantity.h"
#include "items/decks.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/items.h"
#include "items/randart.h"
#include "magic/spells1.h"
#include "magic/spl-summon.h"
#include "magic/spl-util.h"
#include "monster_rules/mon_names.h"
#include "monsters/enchantments.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "player/burden.h"
#include "player/player.h"
#include "player/player_resists.h"
#include "player/player_stats.h"
#include "player/player_words.h"
#include "player/species.h"

REVISION("$Rev: 10531 $");

namespace
{
struct stat_loss_row
{
    const char* word;
    death_cause_type kill;
};

// Indexed by stat number, so the rows must stay in the order strength, intelligence, dexterity.
const stat_loss_row stat_loss_rows[NUM_STATS] = {
    {"weakened", DEATH_WEAKNESS},
    {"dopey", DEATH_STUPIDITY},
    {"clumsy", DEATH_CLUMSINESS},
};

// Returns a reference, so assigning to the result changes the player. Whatever is not strength or
// intelligence falls through to dexterity, so STAT_ANY has to be settled before the call.
int8_t& stat_value(int stat)
{
    return stat == STAT_STR ? you.stat_str : stat == STAT_INT ? you.stat_int : you.stat_dex;
}

bool& stat_redraw(int stat)
{
    return stat == STAT_STR ? you.redraw_str : stat == STAT_INT ? you.redraw_int : you.redraw_dex;
}
} // namespace

// The other overloads and the monster variant only word the cause and end up here.
bool reduce_stat(int stat, int amount, bool force, const char* cause, bool see_source,
                 int* lowered_stat)
{
    ASSERT(stat == STAT_STR || stat == STAT_INT || stat == STAT_DEX || stat == STAT_ANY);
    std::string msg = "You feel ";
    // The random choice comes first because the word, the value and the kill method are all looked
    // up by the settled stat. The caller is told of it even if nothing is lost.
    if (stat == STAT_ANY)
        stat = random2(NUM_STATS);
    if (lowered_stat)
        *lowered_stat = stat;
    msg += stat_loss_rows[stat].word;

    uint8_t loss = static_cast<uint8_t>(amount);
    // Each level of sustain abilities shifts the loss right by one bit, rounding down: a loss of 5
    // becomes 2 at level one and 1 at level two, while a loss of 1 vanishes.
    if (!force)
        loss = static_cast<uint8_t>(loss >> player_sust_abil());

    int8_t& value = stat_value(stat);
    const int8_t new_value = static_cast<int8_t>(value - loss);
    const bool lowered = new_value < value;
    if (lowered)
    {
        value = new_value;
        stat_redraw(stat) = true;
        // The burden is worked out again only after the new strength is stored, as it depends on
        // that value.
        if (stat == STAT_STR)
            update_burden_state();
    }
    if (!lowered)
        msg += " for a moment";
    msg += ".";
    // Shown ahead of the death test, so the player reads what was lost before he dies of it.
    mpr(msg);

    // Tests the resulting value, not whether it fell, so a stat already below 1 kills even when
    // the loss was reduced to nothing.
    if (new_value < 1)
    {
        // Without a cause the text is empty and the source counts as seen, whatever the caller
        // passed.
        if (cause)
            damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, stat_loss_rows[stat].kill, cause,
                          see_source);
        else
            damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, stat_loss_rows[stat].kill, "",
                          true);
    }
    return lowered;
}

bool reduce_stat(int stat, int amount, bool force, const std::string& cause, bool see_source,
                 int* lowered_stat)
{
    return reduce_stat(stat, amount, force, cause.c_str(), see_source, lowered_stat);
}

bool reduce_stat_by_monster(int stat, int amount, const monsters* cause, bool force)
{
    // The null cause selects the branch without a cause text in the main function.
    if (!cause || invalid_monster(cause))
        return reduce_stat(stat, amount, force, nullptr, true);
    std::string name = monster_name(*cause, DESC_NOCAP_A, true);
    if (has_enchantment(*cause, ENCH_SHIFTER))
        name += " (shapeshifter)";
    else if (has_enchantment(*cause, ENCH_GLOSHIFTER))
        name += " (glowing shapeshifter)";
    // Whether the player can see the monster is passed on with the name, which is given in full
    // either way.
    return reduce_stat(stat, amount, force, name, you.can_see(cause));
}

bool reduce_stat(int stat, int amount, const item_record& cause, bool removed, bool force)
{
    const char* verb = item_use_verb(cause, removed);
    const std::string text = std::string(verb) + " " + item_name(cause, DESC_NOCAP_THE);
    return reduce_stat(stat, amount, force, text, true);
}

bool forget_random_spell()
{
    ASSERT(!yorel_state.arena);
    if (you.spell_count == 0)
        return false;

    int chosen = -1;
    int counter = 0;
    // Picks evenly in one pass: the n-th spell found replaces the choice with a chance of 1 in n.
    // Of three spells, the first stays with 1/2 times 2/3, which is 1/3, the same as the others.
    for (int slot = 0; slot < MAX_KNOWN_SPELLS; ++slot)
        if (you.spells[slot] != SPELL_NO_SPELL && one_chance_in(++counter))
            chosen = slot;
    if (chosen == -1)
        return false;

    // The name is read from the slot, so the message must come before the slot is emptied.
    mpr_printf("Your knowledge of %s becomes hazy all of a sudden, and you forget the spell!",
               spell_name_of(you.spells[chosen]));
    forget_spell_slot(chosen);
    return true;
}

bool forget_inventory_knowledge()
{
    ASSERT(!yorel_state.arena);
    bool changed = false;
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        item_record& item = you.inv[slot];
        if (!is_valid_item(item) || item_is_equipped(item))
            continue;
        // Comparing with the flags as they were means that an item of which nothing was known does
        // not set off the message.
        const uint32_t before = item.flags;

        unset_ident_flags(item, ISFLAG_CURSE_KNOWN);
        // Wands and miscellany keep what is known of their pluses, though their curse knowledge is
        // already gone.
        if (item.base_type != OBJ_WANDS && item.base_type != OBJ_MISCELLANY)
            unset_ident_flags(item, ISFLAG_PLUSES_KNOWN);

        // Artefacts lose type and properties together, but artefact jewellery keeps both and loses
        // only curse and pluses.
        if (is_artefact(item))
        {
            if (item.base_type != OBJ_JEWELLERY)
                unset_ident_flags(item, ISFLAG_TYPE_KNOWN | ISFLAG_PROPERTIES_KNOWN);
        }
        else
        {
            switch (item.base_type)
            {
            case OBJ_MISCELLANY:
                // A deck that has been drawn from keeps its kind.
                if (is_deck(item) && item.plus2 != 0)
                    break;
                unset_ident_flags(item, ISFLAG_TYPE_KNOWN);
                break;
            case OBJ_WEAPONS:
            case OBJ_ARMOUR:
            case OBJ_BOOKS:
            case OBJ_STAVES:
                unset_ident_flags(item, ISFLAG_TYPE_KNOWN);
                break;
            // Other kinds, ordinary jewellery and wands among them, keep their known type.
            default:
                break;
            }
        }
        if (item.flags != before)
            changed = true;
    }
    if (changed)
        mpr("Wait, did you forget something?");
    return changed;
}

void harmless_random_effect(int scroll_slot)
{
    ASSERT(!yorel_state.arena);
    int choice = random2(8);
    // Draws again over 2 to 7, leaving out the two scroll effects, so the other six stay equally
    // likely.
    if (scroll_slot == -1)
        choice = 2 + random2(6);

    switch (choice)
    {
    case 0:
        mpr_printf("The dust glows %s!", random_glowing_colour().c_str());
        break;
    case 1:
        mpr_printf("The scroll reassembles itself in your %s!", your_hand(true).c_str());
        // The one effect that uses the slot, so -1 must not get this far.
        inc_inv_item_quantity(scroll_slot, 1);
        break;
    case 2:
    {
        // Drawn once, ahead of the choice between weapon and bare hands, so both messages use it
        // alike.
        const std::string colour = random_glowing_colour();
        const item_record* weapon = you.slot_item(EQ_WEAPON);
        if (weapon)
            mpr_literal(format_whole("%s glows %s for a moment.",
                                     item_name(*weapon, DESC_CAP_YOUR).c_str(), colour.c_str()));
        else
            mpr_printf("Your %s glow %s for a moment.", your_hand(true).c_str(), colour.c_str());
        break;
    }
    case 3:
        if (you.species == SP_MUMMY)
            mpr("Your bandages flutter.");
        else
            mpr_printf("You smell %s.", random_smell_name().c_str());
        break;
    case 4:
        mpr("You experience a momentary feeling of inescapable doom!");
        break;
    case 5:
        // A beak always gives the first message. Otherwise brain, nose and ears come out at a
        // third each, as the coin splits the remaining two thirds; for a mummy the nose is ruled
        // out and the ears take both thirds.
        if (you.mutations[MUT_BEAK] || one_chance_in(3))
            mpr("Your brain hurts!");
        else if (you.species != SP_MUMMY && !coinflip())
            mpr("Your nose twitches suddenly!");
        else
            mpr("Your ears itch!");
        break;
    case 6:
        mpr("You hear the tinkle of a tiny bell.", MSGCH_SOUND);
        cast_summon_butterflies(100);
        break;
    case 7:
        mprf_channel(MSGCH_SOUND, "You hear %s.", random_sound_name().c_str());
        break;
    }
}
