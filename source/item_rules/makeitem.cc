/*
 * Builds one item at a time in the shared `mitm` array. create_item takes a free slot, settles the
 * class, hands the item to that class's generator, then colours it and puts it on the floor or
 * leaves it unplaced. The item's `special` field carries the ego request to the generators, so it
 * has to be set before they run. The appearance bits come after generation because they are judged
 * by the finished brand or ego, pluses and make.
 */
#include "item_rules/makeitem.h"

#include "foundation/defines.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/makeitem_armour.h"
#include "item_rules/makeitem_other.h"
#include "item_rules/makeitem_weapons.h"
#include "items/item_colour.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/item_slots.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "items/randart_unrand.h"
#include "world/env.h"
#include "world/map_mask.h"

REVISION("$Rev: 9637 $");

// The class of a random item at that level.
static item_class_type choose_item_class(int item_level)
{
    // The weights add up to 1000, so each is a chance in a thousand. Orbs are not in the list and
    // come only from a forced class.
    int cls = choose_weighted(5, OBJ_STAVES, 15, OBJ_BOOKS, 25, OBJ_JEWELLERY, 35, OBJ_WANDS, 70,
                              OBJ_FOOD, 100, OBJ_ARMOUR, 100, OBJ_WEAPONS, 100, OBJ_POTIONS, 150,
                              OBJ_MISSILES, 200, OBJ_SCROLLS, 200, OBJ_GOLD, 0);
    // The chance is slight even at depth: 29 in 3500 at level 8 and 71 in 3500 at level 50.
    if (item_level > 7 && x_in_y_chance(item_level + 21, 3500))
        cls = OBJ_MISCELLANY;
    // Shallow levels trade most books, staves and wands for potions or scrolls: at level 0 or
    // below every one, at level 6 one in seven.
    if (item_level < 7 && (cls == OBJ_BOOKS || cls == OBJ_STAVES || cls == OBJ_WANDS)
        && random2(7) >= item_level)
        cls = coinflip() ? OBJ_POTIONS : OBJ_SCROLLS;
    return static_cast<item_class_type>(cls);
}

// Tries the cells a new item may lie on; false after 500 refusals.
static bool find_item_cell(unsigned map_mask, coord_def& where)
{
    // The limit keeps a level with no fitting cell from looping forever; `where` is then left
    // untouched.
    for (int tries = 0; tries < 500; ++tries)
    {
        const coord_def c = random_inner_square();
        if (grd(c) == DNGN_FLOOR && map_mask_allows(c, map_mask))
        {
            where = c;
            return true;
        }
    }
    return false;
}

// Runs the generator of the item's class; any class without one becomes
// gold.
static void generate_by_class(item_record& item, bool allow_artefacts, int force_type,
                              int item_level, int item_race, int gift_god, bool for_abyss)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        generate_weapon_item(item, allow_artefacts, force_type, item_level, item_race, for_abyss);
        break;
    case OBJ_MISSILES:
        generate_missile_item(item, force_type, item_level, item_race);
        break;
    case OBJ_ARMOUR:
        generate_armour(item, allow_artefacts, force_type, item_level, item_race);
        break;
    case OBJ_WANDS:
        generate_wand(item, force_type);
        break;
    case OBJ_FOOD:
        generate_food(item, force_type);
        break;
    case OBJ_SCROLLS:
        generate_scroll(item, force_type, item_level, gift_god);
        break;
    case OBJ_JEWELLERY:
        generate_jewellery(item, allow_artefacts, force_type, item_level, gift_god);
        break;
    case OBJ_POTIONS:
        generate_potion(item, force_type, item_level, gift_god);
        break;
    case OBJ_BOOKS:
        generate_book(item, allow_artefacts, force_type, item_level);
        break;
    case OBJ_STAVES:
        generate_staff(item, force_type);
        break;
    case OBJ_ORBS:
        generate_orb(item, force_type);
        break;
    case OBJ_MISCELLANY:
        // The caller's racial make names the kind of a rune.
        generate_misc(item, force_type, item_race);
        break;
    default:
        item.base_type = OBJ_GOLD;
        generate_gold(item, item_level);
        break;
    }
}

int create_item(int allow_artefacts, int force_class, int force_type, bool leave_unplaced,
                int item_level, int item_race, unsigned map_mask, int force_ego, int gift_god)
{
    // A forced ego needs a definite type in a class that can carry one.
    ASSERT(force_ego <= 0
           || (force_type != OBJ_RANDOM
               && (force_class == OBJ_WEAPONS || force_class == OBJ_ARMOUR
                   || force_class == OBJ_MISSILES)));
    int p = get_item_slot(10);
    if (p == NON_ITEM)
        return NON_ITEM;
    item_record& item = mitm[p];

    if (gift_god != -1)
        origin_set_gift(item, gift_god);

    // The -1 that forbids an ego is stored as well; the armour generator reads it there and clears
    // it.
    item.special = force_ego;
    // A forced ego never yields an artefact.
    if (force_ego > 0)
        allow_artefacts = false;

    // The Abyss's level is told apart before the cap makes it 50.
    const bool for_abyss = item_level == ITEM_LEVEL_ABYSS;
    // ITEM_LEVEL_GOOD must pass uncapped, because the generators compare against that exact value.
    if (item_level > 50 && item_level != ITEM_LEVEL_GOOD)
        item_level = 50;

    item.base_type = force_class != OBJ_RANDOM ? static_cast<item_class_type>(force_class)
                                               : choose_item_class(item_level);
    item.quantity = 1;

    bool made_fixed = false;
    if (force_ego >= 181 && force_ego <= 194)
    {
        if (get_fixed_artefact_state(OBJ_WEAPONS, force_ego) == 0)
        {
            if (force_type != OBJ_RANDOM)
                item.sub_type = static_cast<uint8_t>(force_type);
            made_fixed = make_item_fixed_artefact(item, false, force_ego);
        }
        // The number must not linger as an ego. The item now goes through ordinary generation,
        // still with artefacts disallowed.
        if (!made_fixed)
            item.special = 0;
    }

    if (!made_fixed)
    {
        generate_by_class(item, allow_artefacts, force_type, item_level, item_race, gift_god,
                          for_abyss);
        item_colour(item);
        set_random_appearance_flags(item);
    }

    // A fixed artefact is placed like any other item.
    if (leave_unplaced)
    {
        item.pos = coord_def(0, 0);
        // An unplaced item lies in no cell and heads no chain of items.
        item.link = NON_ITEM;
    }
    else
    {
        coord_def where;
        if (!find_item_cell(map_mask, where))
        {
            // Never having existed, its unrandart or fixed artefact may
            // still turn up elsewhere.
            destroy_item(p, true);
            return NON_ITEM;
        }
        // Merging into a stack can change `p`, after which `item` no longer refers to the result.
        // Use mitm[p] from here on.
        copy_item_to_cell(p, where);
    }

    ASSERT(is_valid_item(mitm[p]));
    return p;
}

void set_random_appearance_flags(item_record& item)
{
    // An item that already shows one of these looks keeps it, so no second one is added.
    const uint32_t looks = GLOWING_APPEARANCE | RUNED_APPEARANCE | SHINY_APPEARANCE;
    if (item.flags & looks)
        return;
    if (item.base_type == OBJ_WEAPONS)
    {
        if (is_crude_weapon(item))
            return;
        bool qualifies = weapon_brand_of(item) != SPWPN_NORMAL || is_random_artefact(item);
        // A weapon with a plus that fails this roll gets no second chance from its race, since the
        // next test is skipped. A minus counts as well as a plus.
        if (!qualifies && (item.plus || item.plus2))
            qualifies = one_chance_in(3);
        else if (!qualifies && get_item_race_flags(item))
            qualifies = one_chance_in(7);
        if (qualifies)
            item.flags |= coinflip() ? GLOWING_APPEARANCE : RUNED_APPEARANCE;
    }
    else if (item.base_type == OBJ_ARMOUR)
    {
        bool qualifies = get_armour_ego_type(item) != SPARM_NORMAL || is_random_artefact(item);
        // Unlike a weapon, plain armour gains nothing here from its race; only a nonzero plus
        // gives it the two in three chance.
        if (!qualifies && item.plus)
            qualifies = !one_chance_in(3);
        if (qualifies)
        {
            static const uint32_t pick[3] = {GLOWING_APPEARANCE, RUNED_APPEARANCE,
                                             SHINY_APPEARANCE};
            item.flags |= pick[random2(3)];
        }
    }
}
