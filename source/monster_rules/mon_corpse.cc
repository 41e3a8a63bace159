/*
 * Turns a dead monster into a corpse item and carries out the curses of dying mummies.
 * build_monster_corpse only fills a record, taking the body's kind from corpse_class;
 * monster_leave_corpse calls it, decides by chance and terrain whether the body stays, and then
 * places it in the item array. mummy_death_curse finds out who is to suffer, and either curses
 * something in the player's pack through curse_an_item or causes a necromantic miscast.
 */
#include "monster_rules/mon_corpse.h"

#include <iostream>
#include <string>

#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/blood_ageing.h"
#include "item_rules/item_curses.h"
#include "item_rules/item_leaving.h"
#include "item_rules/item_value.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/item_slots.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "magic/spl-miscast.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_names.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_resists.h"
#include "religion/xom.h"
#include "world/env.h"
#include "world/los.h"
#include "world/terrain.h"

REVISION("$Rev: 10612 $");

// Item slots kept free for other uses when a corpse is placed.
static const int CORPSE_SLOT_RESERVE = 50;
// The corpse kind of a poisonous body.
static const int CORPSE_POISONOUS = 3;
// The school bit of Necromancy.

// The monster kind whose body the monster leaves.
static int corpse_class(const monsters& mon)
{
    // Stays 0 for a monster with no summoning on it, which matches none of the animating spells
    // tested below.
    int summon_kind = 0;
    monster_is_summoned(mon, nullptr, &summon_kind);
    int kind = mons_species(mon.type);
    // A raised zombie falls back into the body it was raised from.
    if (mons_class_is_zombified(mon.type)
        && (summon_kind == SPELL_ANIMATE_DEAD || summon_kind == SPELL_ANIMATE_SKELETON
            || summon_kind == MON_SUMM_ANIMATE))
        kind = monster_base_type(mon);
    if (kind == MONS_DRACONIAN && mon.type != MONS_TIAMAT)
        kind = draconian_subspecies(mon);
    // Tested last so that it overrides the shape worn at death: a shapeshifter leaves a
    // shapeshifter's body, whatever it looked like.
    if (has_enchantment(mon, ENCH_SHIFTER))
        kind = MONS_SHAPESHIFTER;
    else if (has_enchantment(mon, ENCH_GLOSHIFTER))
        kind = MONS_GLOWING_SHAPESHIFTER;
    return kind;
}

int build_monster_corpse(const monsters& mon, item_record& corpse, bool allow_weightless)
{
    ASSERT(mon.type != -1 && mon.type != MONS_PROGRAM_BUG);
    // Cleared before the tests, so a caller that gets -1 is left with an empty record and not a
    // half-filled one.
    corpse.clear();

    if (monster_is_summoned(mon) || (mon.flags & (MF_BANISHED | MF_HARD_RESET)))
        return -1;
    const int kind = corpse_class(mon);
    if (mons_type_weight(kind) == 0 && !allow_weightless)
        return -1;

    corpse.base_type = OBJ_CORPSES;
    corpse.sub_type = 0;
    corpse.quantity = 1;
    corpse.flags = 0;
    // plus holds the kind of the body, while orig_monnum holds the monster's own type plus 1. The
    // two kinds differ for shapeshifters and raised zombies, for example.
    corpse.plus = static_cast<int16_t>(kind);
    corpse.plus2 = 0;
    corpse.special = FRESHEST_CORPSE;
    corpse.orig_monnum = static_cast<int16_t>(mon.type + 1);
    corpse.colour = static_cast<uint8_t>(monster_colour(kind));
    if (corpse.colour == BLACK)
        corpse.colour = static_cast<uint8_t>(mon.colour);
    corpse.props["monster-number"].get_short() = static_cast<int16_t>(mon.number);
    // A given name wins over the name of a unique kind. For a monster with neither, the property
    // is not set at all.
    if (!mon.given_name.empty())
        corpse.props["corpse_name_key"].get_string() = mon.given_name;
    else if (mons_type_unique(mon.type))
        corpse.props["corpse_name_key"].get_string() = monster_type_name(mon.type, DESC_PLAIN);
    return kind;
}

int monster_leave_corpse(const monsters& mon, bool silent, bool force)
{
    if (!in_bounds(mon.pos()))
        return -1;
    item_record corpse;
    const int kind = build_monster_corpse(mon, corpse, false);
    if (mons_class_is_zombified(mon.type))
        force = true;
    // The coin is flipped only when there is a body and force is off, so other cases use up no
    // random number.
    if (kind == -1 || (!force && coinflip()))
        return -1;

    if (is_deep_liquid_feature(grd(mon.pos())))
    {
        // The body is reported as destroyed although it never reached the item array; the local
        // record is enough for that.
        item_was_destroyed(corpse);
        return -1;
    }

    // Asks for a slot while holding back a reserve, so corpses cannot use up the last free items.
    // With no slot to be had, the monster simply leaves nothing.
    int index = get_item_slot(CORPSE_SLOT_RESERVE);
    if (index == NON_ITEM || index < 0)
        return -1;
    mitm[index] = corpse;
    origin_set_monster(mitm[index], &mon);
    copy_item_to_cell(index, mon.pos());

    if (player_sees_cell(mon.pos()))
    {
        if (force && !silent)
        {
            if (!you.can_see(&mon))
                mpr_literal(item_name(mitm[index], DESC_CAP_A) + " appears out of nowhere!");
            else
                monster_message(mon, " turns back into a corpse!");
        }
        // The flag is true when the body is not of the poisonous kind, or when the player resists
        // poison.
        tutorial_corpse_hint(mons_type_corpse_kind(kind) != CORPSE_POISONOUS
                             || player_res_poison());
    }
    return index;
}

static bool curse_eligible(const item_record& item, bool decay_potions)
{
    if (!is_valid_item(item) || item_cursed(item))
        return false;
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
    case OBJ_ARMOUR:
    case OBJ_JEWELLERY:
        // Worn or wielded gear that the player's present form cannot use is passed over; loose
        // gear in the pack always qualifies.
        return item_usable_in_form(item) || !item_is_equipped(item);
    case OBJ_POTIONS:
        return decay_potions && item.sub_type != POT_DECAY;
    default:
        return false;
    }
}

bool curse_an_item(bool decay_potions, bool quiet)
{
    int chosen = -1;
    int count = 0;
    // Picks evenly in one pass without knowing the number of candidates. The first is taken for
    // certain, the second replaces it one time in 2, the third one time in 3, so each of three
    // ends with a third. count rises only for eligible items.
    for (int slot = 0; slot < ENDOFPACK; ++slot)
        if (curse_eligible(you.inv[slot], decay_potions) && one_chance_in(++count))
            chosen = slot;
    if (chosen == -1)
        return false;

    if (decay_potions && !quiet)
        mpr("You feel nervous for a moment...", MSGCH_MONSTER_SPELL);

    item_record& item = you.inv[chosen];
    if (item.base_type == OBJ_POTIONS)
    {
        const int quantity = item.quantity;
        // One or two potions all turn; a larger stack loses at least 2, so 5 potions lose between
        // 2 and 5.
        const int amount = quantity <= 2 ? quantity : 2 + random2(quantity - 1);
        remove_oldest_blood_potions(chosen, amount, true);
        // The slot is read again because the removal may have emptied it, and an emptied slot
        // raises no interest.
        const item_record& left = you.inv[chosen];
        if (is_valid_item(left) && shop_price_of(left, true) / amount > 2)
            raise_xom_interest(32 * amount);
    }
    else
        do_curse_item(item, false);
    return true;
}

void mummy_death_curse(const monsters& mon, int killer, int killer_index)
{
    if (killer == KILL_MISC || killer == KILL_BANISHED || killer == KILL_REMOVED)
        return;

    int strength;
    switch (mon.type)
    {
    case MONS_MUMMY:
        strength = 1;
        break;
    case MONS_GUARDIAN_MUMMY:
        strength = 3;
        break;
    case MONS_MUMMY_PRIEST:
        strength = 8;
        break;
    case MONS_GREATER_MUMMY:
        strength = 11;
        break;
    default:
        mpr("Unknown mummy type.", MSGCH_DIAGNOSTICS);
        return;
    }

    const bool by_player =
        killer == KILL_PLAYER || killer == KILL_PLAYER_MISSILE || killer == KILL_PLAYER_OTHER;
    actor* target = nullptr;
    // A kill credited to the player falls on the player even if another creature struck the blow.
    if (by_player || killer_index == NON_MONSTER)
        target = &you;
    else
    {
        // A mummy that killed itself, or a killer index outside the monster array, brings no
        // curse.
        if (monster_index_invalid(killer_index) || &menv[killer_index] == &mon)
            return;
        target = &menv[killer_index];
    }
    if (!target->alive())
        return;

    // The weakest kind only spoils or curses an item when the player is to blame. Against a
    // monster it goes on to the miscast below with strength 1.
    if (mon.type == MONS_MUMMY && by_player)
    {
        curse_an_item(true, false);
        return;
    }

    if (target == &you)
        mpr("You feel extremely nervous for a moment...", MSGCH_MONSTER_SPELL);
    else if (you.can_see(target))
        mpr_literal("A malignant aura surrounds "
                        + monster_name(static_cast<const monsters&>(*target), DESC_NOCAP_THE) + ".",
                    MSGCH_MONSTER_SPELL);
    spell_miscast(target, mon.monster_index(), SPTYP_NECROMANCY, strength, random2avg(88, 3),
                  "a mummy death curse", 0, 0, "", true);
}
