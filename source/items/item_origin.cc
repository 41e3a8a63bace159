/*
 * Records where an item was first met and from whom, and turns that record into a sentence. Place
 * and source are separate fields, and an origin counts as known once orig_place is nonzero. The
 * source is read by range: 0 is none, a positive number is a monster type plus 1 (save the subdued
 * marker), -1 to -14 is a god, and lower numbers are special makers. Picking up a rune, orb or
 * artefact puts the sentence in the journal, with item flags preventing repeats.
 */
#include "items/item_origin.h"

#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "items/randart.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/gods.h"
#include "player/journal.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/place.h"

REVISION("$Rev: 10470 $");

// The property of items found in a portal vault: the vault's own phrase for
// where it lies.
static const char* const PORTAL_VAULT_ORIGIN_KEY = "portal_vault_origin";

// Both fields must match: ORIGIN_LOST with source 0 is what origin_reset leaves, and
// origin_describable rejects that.
static bool has_start_marker(const item_record& item)
{
    return item.orig_place == ORIGIN_LOST && item.orig_monnum == ORIGIN_START_EQUIPMENT;
}

bool origin_known(const item_record& item) { return item.orig_place != 0; }

bool origin_describable(const item_record& item)
{
    if (!origin_known(item))
        return false;
    if (item.orig_place == ORIGIN_LOST && !has_start_marker(item))
        return false;
    if (is_stackable_item(item) && !item_is_rune(item))
        return false;
    if (item.quantity != 1)
        return false;
    return item.base_type != OBJ_CORPSES
           && !(item.base_type == OBJ_FOOD && item.sub_type == FOOD_CHUNK);
}

// Undoes the negation of origin_set_gift: source -5 gives god 5. The pointer may be null.
bool origin_is_god_gift(const item_record& item, int* god)
{
    const bool gift = item.orig_monnum >= -14 && item.orig_monnum <= -1;
    if (god)
        *god = gift ? -item.orig_monnum : 0;
    return gift;
}

bool origin_is_acquirement(const item_record& item, int* kind)
{
    const int m = item.orig_monnum;
    const bool made = m == ORIGIN_ACQUIREMENT || m == ORIGIN_GENIE_CARD || m == ORIGIN_WIZARD;
    if (kind)
        *kind = made ? -m : 0;
    return made;
}

// Takes off the 1 that origin_set_monster added, so source 401 is type 400, the ghost. Call it for
// positive sources only, since 0 would give type -1.
std::string origin_monster_name(const item_record& item)
{
    const int type = item.orig_monnum - 1;
    if (type == ORIGIN_PLAYER_GHOST - 1)
        return "a player ghost";
    if (type == ORIGIN_PAN_LORD - 1)
        return "a demon";
    return monster_type_name(type, DESC_NOCAP_A);
}

std::string origin_desc(const item_record& item)
{
    if (!origin_describable(item))
        return "";
    if (has_start_marker(item))
        return "Original Equipment";

    const std::string it = "it";
    const int m = item.orig_monnum;
    std::string desc;
    // The order of these tests matters. ORIGIN_SUBDUED is 145 and would otherwise be read as
    // monster type 144, and m >= -14 means a god only because zero and positive numbers are gone
    // by then.
    if (m == 0)
        desc = "You found " + it + " ";
    else if (m == ORIGIN_SUBDUED)
        desc = "You subdued it ";
    else if (m > 0)
        desc = "You took " + it + " off " + origin_monster_name(item) + " ";
    else if (m >= -14)
        desc = god_display_name(-m, false) + " gifted " + it + " to you ";
    else if (m == ORIGIN_ACQUIREMENT)
        desc = "You acquired " + it + " ";
    else if (m == ORIGIN_GENIE_CARD)
        desc = "You drew the Genie ";
    else if (m == ORIGIN_START_EQUIPMENT)
        desc = "Buggy Original Equipment: ";
    else if (m == ORIGIN_PURCHASED)
        desc = "You bought " + it + " in a shop ";
    else if (m == ORIGIN_WIZARD)
        desc = "Your wizardly powers created " + it + " ";
    else
        desc = "You stumbled upon " + it + " ";

    // An item without a stored phrase falls back to the ordinary place name.
    if (place_type(item.orig_place) == LEVEL_PORTAL_VAULT
        && item.props.exists(PORTAL_VAULT_ORIGIN_KEY))
    {
        desc += item.props[PORTAL_VAULT_ORIGIN_KEY].get_string();
    }
    else
        desc += place_name_with_preposition(item.orig_place);
    return desc;
}

void origin_reset(item_record& item)
{
    if (origin_known(item))
        return;
    item.orig_place = ORIGIN_LOST;
    item.orig_monnum = 0;
}

void origin_set_start_equipment(item_record& item)
{
    if (origin_known(item))
        return;
    item.orig_place = ORIGIN_LOST;
    item.orig_monnum = ORIGIN_START_EQUIPMENT;
}

// Does nothing outside a portal vault, so the other setters can call it unconditionally.
void origin_set_portal_vault(item_record& item)
{
    if (you.level_type != LEVEL_PORTAL_VAULT)
        return;
    item.props[PORTAL_VAULT_ORIGIN_KEY] = you.level_type_origin;
}

void origin_set_monster(item_record& item, const monsters* mon)
{
    if (origin_known(item))
        return;
    // A source already set wins over the monster. The plus 1 keeps monster type 0 apart from 0,
    // which means no source.
    if (item.orig_monnum == 0)
        item.orig_monnum = mon->type + 1;
    item.orig_place = current_packed_place();
    origin_set_portal_vault(item);
}

// Overwrites an earlier origin. God 3 is stored as -3, and AQ_SCROLL (100) becomes -100, which is
// ORIGIN_ACQUIREMENT.
void origin_set_gift(item_record& item, int source)
{
    item.orig_place = current_packed_place();
    origin_set_portal_vault(item);
    item.orig_monnum = -source;
}

void origin_set_purchased(item_record& item)
{
    item.orig_place = current_packed_place();
    origin_set_portal_vault(item);
    item.orig_monnum = ORIGIN_PURCHASED;
}

// Fills in the place only; a source of 0 later reads "You found it".
void origin_set_floor_stack(const coord_def& where)
{
    for (item_stack_iter si(where); si; ++si)
        if (!origin_known(*si))
        {
            si->orig_place = current_packed_place();
            origin_set_portal_vault(*si);
        }
}

int origin_monster_at(const coord_def&) { return 0; }

// Leaves orig_place alone, so this by itself does not make an origin known.
void origin_set_monster_at(item_record& item, const coord_def& where)
{
    item.orig_monnum = origin_monster_at(where);
}

void note_item_pickup(item_record& item)
{
    if (item.flags & (ISFLAG_NOTED_ID | ISFLAG_NOTED_GET))
        return;
    if (!item_is_rune(item) && item.base_type != OBJ_ORBS && !is_artefact(item))
        return;
    take_journal_note(NOTE_GET_ITEM, 0, 0, item_name(item, DESC_NOCAP_A, false, false, true),
                      origin_desc(item));
    // The flags keep a later identification from taking a second note.
    item.flags |= ISFLAG_NOTED_GET;
    if (item_fully_identified(item))
        item.flags |= ISFLAG_NOTED_ID;
}

void count_rune_pickup(item_record& item, int quantity)
{
    if (!item_is_rune(item))
        return;
    // The flag stays on the item, so a rune picked up again is not counted twice. The note has
    // flags of its own.
    if (!(item.flags & ISFLAG_COUNTED))
    {
        you.attribute[rune_count_attribute(item)] += quantity;
        item.flags |= ISFLAG_COUNTED;
    }
    note_item_pickup(item);
}
