/*
 * Judges items as evil, holy or chaotic by artefact identity, brand, sub type or, for books and
 * rods, the share of their spells that pass a test, and builds the opinion of the player's god on
 * those answers. The three kind tests look at what the item is, whether or not the player knows
 * it; the two god functions add the question of identification. Spell counting goes through
 * item_spells_mostly, which takes the test as a function pointer. The god is read from
 * you.religion.
 */
#include "items/god_items.h"

#include "foundation/version.h"
#include "items/god_spells.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "items/spellbooks.h"
#include "player/gods.h"
#include "player/player.h"

REVISION("$Rev: 10540 $");

// The evil fixed artefacts: three by their wield effect, three by their
// special value.
static constexpr int FIXED_SCYTHE_OF_CURSES = 3;
static constexpr int FIXED_SCEPTRE_OF_TORMENT = 6;
static constexpr int FIXED_SWORD_OF_REDODEVIVA = 7;
static constexpr int SPECIAL_SWORD_OF_DAVERUV = 192;
static constexpr int SPECIAL_STAFF_OF_DAVAROZO = 193;
static constexpr int SPECIAL_SCEPTRE_OF_ZERAZAVE = 194;

// A book (not a manual nor the tome of Destruction) or a rod more than half
// of whose spells pass the test; the god is handed on to the test.
static bool item_spells_mostly(const item_record& item, bool (*test)(int spell, int god), int god)
{
    if (item.base_type == OBJ_BOOKS)
    {
        if (item.sub_type == BOOK_MANUAL || item.sub_type == BOOK_DESTRUCTION)
            return false;
    }
    else if (!(item.base_type == OBJ_STAVES && item_is_rod(item)))
        return false;

    int total = 0;
    int passing = 0;
    for (int slot = 0; slot < SPELLBOOK_SIZE; ++slot)
    {
        const int spell = book_spells(item, slot);
        // Empty slots count neither for nor against, so a short book is judged by the spells it
        // has.
        if (spell == SPELL_NO_SPELL)
            continue;
        ++total;
        if (test(spell, god))
            ++passing;
    }
    // Exactly half is not enough: 2 of 4 gives 4 > 4, false, while 3 of 5 gives 6 > 5, true.
    // Doubling avoids the rounding of total / 2, and an item without spells gives 0 > 0, false.
    return passing * 2 > total;
}

// These wrappers give the spell tests one signature for item_spells_mostly. The first three ignore
// the god, so their callers pass GOD_NO_GOD as a filler.
static bool evil_test(int spell, int) { return spell_is_evil(spell); }
static bool holy_test(int spell, int) { return spell_is_holy(spell); }
static bool chaotic_test(int spell, int) { return spell_is_chaotic(spell); }
static bool forbidden_test(int spell, int god) { return god_forbids_spell(spell, god); }

bool is_evil_item(const item_record& item)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
    {
        const int fixed = which_fixed_artefact(item);
        if (fixed == FIXED_SCYTHE_OF_CURSES || fixed == FIXED_SCEPTRE_OF_TORMENT
            || fixed == FIXED_SWORD_OF_REDODEVIVA)
        {
            return true;
        }
        // A random artefact whose special is 192, 193 or 194 is not taken for one of these; it
        // goes on to be judged by its brand.
        if (!is_random_artefact(item)
            && (item.special == SPECIAL_SWORD_OF_DAVERUV
                || item.special == SPECIAL_STAFF_OF_DAVAROZO
                || item.special == SPECIAL_SCEPTRE_OF_ZERAZAVE))
        {
            return true;
        }
        const int brand = weapon_brand_of(item);
        return is_demonic_weapon(item) || brand == SPWPN_DRAINING || brand == SPWPN_PAIN
               || brand == SPWPN_VAMPIRICISM || brand == SPWPN_SHADOW;
    }
    case OBJ_MISSILES:
        return get_ammo_brand(item) == SPMSL_SHADOW;
    case OBJ_WANDS:
        return item.sub_type == WAND_DRAINING;
    case OBJ_SCROLLS:
        return item.sub_type == SCR_SUMMONING || item.sub_type == SCR_TORMENT;
    case OBJ_POTIONS:
        return item.sub_type == POT_BLOOD || item.sub_type == POT_COAGULATED_BLOOD;
    case OBJ_BOOKS:
        return item_spells_mostly(item, evil_test, GOD_NO_GOD);
    case OBJ_STAVES:
        // The staff of death needs its own test, as item_spells_mostly is false for staves that
        // are not rods.
        return item.sub_type == STAFF_DEATH || item_spells_mostly(item, evil_test, GOD_NO_GOD);
    case OBJ_MISCELLANY:
        return item.sub_type == MISC_BOTTLED_EFREET || item.sub_type == MISC_LANTERN_OF_SHADOWS;
    default:
        return false;
    }
}

bool is_holy_item(const item_record& item)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        return is_blessed_weapon(item) || weapon_brand_of(item) == SPWPN_HOLY_WRATH;
    case OBJ_SCROLLS:
        return item.sub_type == SCR_HOLY_WORD;
    case OBJ_BOOKS:
    case OBJ_STAVES:
        return item_spells_mostly(item, holy_test, GOD_NO_GOD);
    default:
        return false;
    }
}

bool is_chaotic_item(const item_record& item)
{
    // Asked before the switch, so that a mutagenic artefact of a class with no case below, such as
    // jewellery, still counts.
    if (is_random_artefact(item) && artefact_property(item, RAP_MUTAGENIC) != 0)
        return true;
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        return weapon_brand_of(item) == SPWPN_CHAOS;
    case OBJ_MISSILES:
        return get_ammo_brand(item) == SPMSL_CHAOS;
    case OBJ_WANDS:
        return item.sub_type == WAND_POLYMORPH_OTHER;
    case OBJ_POTIONS:
        return item.sub_type == POT_MUTATION;
    case OBJ_BOOKS:
    case OBJ_STAVES:
        return item_spells_mostly(item, chaotic_test, GOD_NO_GOD);
    default:
        return false;
    }
}

bool good_god_hates_evil_item(const item_record& item)
{
    // A demonic weapon is hated at once, but a sword of draining, for example, only when its type
    // is identified.
    return god_is_good(you.religion) && is_evil_item(item)
           && (is_demonic_weapon(item) || type_is_identified(item));
}

// What the god itself cares about, before its forbidden spells.
static bool god_dislikes_by_nature(const item_record& item, bool identified)
{
    // Evil is not tested here for the good gods: good_god_hates_evil_item answers that for items,
    // and the forbidden spells cover books and rods.
    switch (you.religion)
    {
    case GOD_ZIN:
        return identified && is_chaotic_item(item);
    case GOD_SHINING_ONE:
        if (!identified)
            return false;
        switch (item.base_type)
        {
        case OBJ_WEAPONS:
            return weapon_brand_of(item) == SPWPN_VENOM;
        case OBJ_MISSILES:
        {
            const int brand = get_ammo_brand(item);
            return brand == SPMSL_POISONED || brand == SPMSL_CURARE;
        }
        case OBJ_STAVES:
            return item.sub_type == STAFF_POISON;
        default:
            return false;
        }
    case GOD_DEROVERIDED:
        return identified && is_holy_item(item);
    case GOD_VEZU:
        return item.base_type == OBJ_BOOKS && item.sub_type != BOOK_MANUAL
               && item.sub_type != BOOK_DESTRUCTION;
    default:
        return false;
    }
}

bool god_dislikes_item(const item_record& item)
{
    const bool identified = type_is_identified(item);
    if (god_dislikes_by_nature(item, identified))
        return true;
    // Forbidden spells are counted together whatever the reason. For a good god that also forbids
    // chaotic spells, a book of five with two evil and one chaotic is disliked (6 > 5), though it
    // is neither mostly evil nor mostly chaotic.
    return identified && item_spells_mostly(item, forbidden_test, you.religion);
}
