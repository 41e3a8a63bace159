/*
 * Outfits a newly placed monster by rolling for one sort of gear after another, making each item
 * in the shared `mitm` array and handing it over at once. A step usually picks a kind by the
 * monster's type, has the item created, gives up on NON_ITEM, adjusts the record and passes it to
 * give_starting_item_to_monster, which destroys whatever the monster refuses. The steps learn
 * about each other through the monster's inventory, so their order counts: the weapon comes before
 * ammunition, throwing weapons and shield, which all look at what is held. The weapon's make is
 * passed on to launcher ammunition and nets.
 */
#include "item_rules/makeitem_monster.h"

#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/makeitem.h"
#include "item_rules/makeitem_monweapon.h"
#include "item_rules/makeitem_weapons.h"
#include "items/identify.h"
#include "items/item_colour.h"
#include "items/item_record.h"
#include "items/item_slots.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "magic/spl-book.h"
#include "monster_rules/mon_pickup.h"
#include "monsters/mon-util.h"
#include "monsters/mon_equip.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/actor.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/env.h"

REVISION("$Rev: 10480 $");

// Works on the record in place, so `item_index` must name a valid item. Afterwards the slot may be
// empty, because a refusal destroys the item and a merge into a held stack uses it up; a caller
// that goes on to touch `mitm[item_index]` has to test it with is_valid_item first, as
// give_monster_armour does.
void give_starting_item_to_monster(monsters& mon, int item_index, bool keep_colour,
                                   monster_pickup_fn pickup)
{
    item_record& mthing = mitm[item_index];
    ASSERT(is_valid_item(mthing));

    // The item is on no square and in no pile while it changes hands, so both fields are reset
    // before the pickup code gets the record.
    mthing.pos = coord_def(0, 0);
    mthing.link = NON_ITEM;
    unset_ident_flags(mthing, ISFLAG_IDENT_MASK);

    // Holy blades are no weapons for the unholy.
    if (monster_is_unholy(mon))
    {
        if (is_blessed_weapon(mthing))
            unbless_weapon_kind(mthing);
        // A separate test, not an else: a weapon that was never of a blessed kind can still carry
        // the holy wrath brand, and it loses it here.
        if (weapon_brand_of(mthing) == SPWPN_HOLY_WRATH)
            set_item_ego_type(mthing, OBJ_WEAPONS, SPWPN_NORMAL);
    }

    // The hand-over costs the monster no time.
    const int energy = mon.energy;
    const bool taken =
        pickup ? pickup(mon, mthing, false) : monster_pickup_item(mon, mthing, false, true);
    // Put back before the refusal test, so the energy is restored on each way out.
    mon.energy = energy;

    if (!taken)
    {
        destroy_item(item_index, true);
        return;
    }

    // A merge into a stack already held leaves the slot empty; the stack
    // itself is the monster's.
    if (!is_valid_item(mthing))
        return;
    ASSERT(mthing.holding_monster() == &mon);

    // Colour 0 counts as none set, so such an item gets one even with `keep_colour`. Ready-made
    // weapons built with colour 0 rely on this.
    if (!keep_colour || mthing.colour == 0)
        item_colour(mthing);
}

// True means only that an item was made. The outcome of the hand-over is not reported, so the
// monster may have refused the item and it may be gone.
bool make_monster_item(monsters& mon, int base_type, int sub_type, int level, int item_race,
                       bool allow_artefacts)
{
    // Ends the call before anything is created when no slot is free. Creation can still fail by
    // itself, hence the second test below.
    if (get_item_slot(50) == NON_ITEM)
        return false;
    const int index =
        create_item(allow_artefacts, base_type, sub_type, true, level, item_race, 0, 0, -1);
    if (index == NON_ITEM)
        return false;
    give_starting_item_to_monster(mon, index, false);
    return true;
}

// An unplaced item made for the starting equipment: no artefacts, no map
// mask, no forced ego, no god.
static int make_unplaced(int base_type, int sub_type, int level, int item_race = 0)
{
    return create_item(false, base_type, sub_type, true, level, item_race, 0, 0, -1);
}

// Wipes all flags, not just the identification bits that the hand-over clears. It indexes `mitm`
// directly, so NON_ITEM has to be ruled out first.
static void clear_item_flags(int index) { mitm[index].flags = 0; }

// --- Extra items of uniques ---------------------------------------------------

static void give_books_and_scrolls(monsters& mon, int level)
{
    // Roxanne stays in this branch whatever its rolls give, so she never rolls for a scroll as
    // well.
    if (mon.type == MONS_ROXANNE)
    {
        const int book = one_chance_in(3) ? BOOK_TRANSFIGURATIONS : BOOK_EARTH;
        const int index = make_unplaced(OBJ_BOOKS, book, level);
        if (index == NON_ITEM)
            return;
        // On tails the short circuit skips make_roxanne_book. The flags are wiped when either the
        // coin or the call fails; a book that the call did change keeps them.
        if (!coinflip() || !make_roxanne_book(mitm[index]))
            clear_item_flags(index);
        give_starting_item_to_monster(mon, index, true);
    }
    else if (mons_type_unique(mon.type) && one_chance_in(3))
    {
        const int index = make_unplaced(OBJ_SCROLLS, OBJ_RANDOM, level);
        if (index == NON_ITEM)
            return;
        clear_item_flags(index);
        give_starting_item_to_monster(mon, index, true);
    }
}

static void give_wand(monsters& mon, int level)
{
    if (!mons_type_unique(mon.type) || !one_chance_in(5))
        return;
    const int index = make_unplaced(OBJ_WANDS, OBJ_RANDOM, level);
    if (index == NON_ITEM)
        return;
    item_record& wand = mitm[index];
    // The strongest bolts are too much for a weak monster.
    if (mon.hit_dice <= 4)
    {
        // One else-if chain, so a wand is swapped at most once. The swap comes before the
        // hand-over, which recomputes the colour and so works from the final kind.
        if (wand.sub_type == WAND_FIRE)
            wand.sub_type = WAND_FLAME;
        else if (wand.sub_type == WAND_COLD)
            wand.sub_type = WAND_FROST;
        else if (wand.sub_type == WAND_LIGHTNING)
            wand.sub_type = coinflip() ? WAND_FLAME : WAND_FROST;
    }
    clear_item_flags(index);
    give_starting_item_to_monster(mon, index, false);
}

static void give_potion(monsters& mon, int level)
{
    // Vampires are settled here alone: four in five get nothing, and a unique of that species does
    // not go on to the random potion below.
    if (mons_species(mon.type) == MONS_VAMPIRE)
    {
        if (!one_chance_in(5))
            return;
        const int index = make_unplaced(OBJ_POTIONS, POT_BLOOD, level);
        if (index == NON_ITEM)
            return;
        clear_item_flags(index);
        give_starting_item_to_monster(mon, index, false);
    }
    else if (mons_type_unique(mon.type) && one_chance_in(3))
    {
        const int index = make_unplaced(OBJ_POTIONS, OBJ_RANDOM, level);
        if (index == NON_ITEM)
            return;
        clear_item_flags(index);
        // This potion goes through monster_pickup_potion instead of the forced default; if that
        // declines, the hand-over destroys it.
        give_starting_item_to_monster(mon, index, false, monster_pickup_potion);
    }
}

// --- Ammunition and throwing weapons ------------------------------------------

static void give_ammo(monsters& mon, int level, int item_race)
{
    // Reads the launcher from the inventory, so the weapon must have been handed over before this
    // runs.
    const item_record* launcher = monster_launcher(mon);
    if (!launcher)
        return;

    int ammo = weapon_ammo_type(*launcher);
    if (ammo == MI_STONE && one_chance_in(15))
        ammo = MI_SLING_BULLET;
    const int index = make_unplaced(OBJ_MISSILES, ammo, level, item_race);
    if (index == NON_ITEM)
        return;
    item_record& missiles = mitm[index];

    // Needles do not stay plain. A curare batch has its count replaced by 2 to 8, while a poisoned
    // one keeps the count that creation gave it.
    if (missiles.sub_type == MI_NEEDLE)
    {
        if (curare_roll(level))
        {
            set_item_ego_type(missiles, OBJ_MISSILES, SPMSL_CURARE);
            missiles.quantity = static_cast<int16_t>(random_range(2, 8));
        }
        else
            set_item_ego_type(missiles, OBJ_MISSILES, SPMSL_POISONED);
    }
    else if (get_ammo_brand(missiles) != SPMSL_NORMAL)
    {
        // Elemental launchers give their own brand; the missiles lose theirs.
        const int brand = weapon_brand_of(*launcher);
        if (brand == SPWPN_FLAME || brand == SPWPN_FROST)
            set_item_ego_type(missiles, OBJ_MISSILES, SPMSL_NORMAL);
    }

    // Has to stay after the brand reset. Nessos holds a longbow of flame, so branded missiles are
    // first set to normal and then poisoned here; in the other order the poison would be stripped.
    // The master archer's stack doubles, 12 becoming 24.
    if (mon.type == MONS_DEEP_ELF_MASTER_ARCHER)
        missiles.quantity = static_cast<int16_t>(missiles.quantity * 2);
    else if (mon.type == MONS_NESSOS)
        set_item_ego_type(missiles, OBJ_MISSILES, SPMSL_POISONED);

    give_starting_item_to_monster(mon, index, false);
}

namespace
{
// What a monster throws: a class and kind, its make and the number made.
struct throwing_choice
{
    // Left at OBJ_UNASSIGNED it means that nothing is thrown, and give_throwing_weapon then makes
    // no item.
    int base_type = OBJ_UNASSIGNED;
    int sub_type = 0;
    int race = 0;
    int quantity = 0;
};
} // namespace

// Throwing nets; a summoned monster has none.
static void choose_nets(throwing_choice& choice, bool summoned, int item_race)
{
    // Leaves the choice as it came. Both kinds of caller pass a fresh one, so a summoned monster
    // ends up with nothing to throw.
    if (summoned)
        return;
    choice.base_type = OBJ_MISSILES;
    choice.sub_type = MI_THROWING_NET;
    choice.race = item_race;
    // One or two to begin with and 0 to 3 on top, so the total runs from 1 to 5.
    choice.quantity = one_chance_in(3) ? 2 : 1;
    choice.quantity += random2(4);
}

static throwing_choice choose_throwing_weapon(const monsters& mon, bool summoned, int item_race)
{
    throwing_choice choice;
    switch (mon.type)
    {
    case MONS_HILL_GIANT:
    case MONS_GNOLL:
    case MONS_DRACONIAN_KNIGHT:
        if (one_chance_in(20))
            choose_nets(choice, summoned, item_race);
        break;

    case MONS_HAROLD:
    case MONS_JOZEF:
        choose_nets(choice, summoned, item_race);
        break;

    case MONS_MERFOLK:
        // Without the nets below, a third throw nothing, a third have 1 to 3 spears and a third 3
        // to 8 javelins. One in six of the armed ones, if not summoned, swaps to nets, which makes
        // 5/18 spears, 5/18 javelins and 1/9 nets.
        if (one_chance_in(3))
            break;
        choice.race = ITEM_RACE_NONE;
        if (coinflip())
        {
            choice.base_type = OBJ_WEAPONS;
            choice.sub_type = WPN_SPEAR;
            choice.quantity = 1 + random2(3);
        }
        else
        {
            choice.base_type = OBJ_MISSILES;
            choice.sub_type = MI_JAVELIN;
            choice.quantity = 3 + random2(6);
        }
        if (!summoned && one_chance_in(6))
        {
            // All four fields are overwritten, because the spears or javelins are already filled
            // in. Three times in four the count is 1, otherwise 1 to 3.
            choice.base_type = OBJ_MISSILES;
            choice.sub_type = MI_THROWING_NET;
            choice.race = item_race;
            choice.quantity = one_chance_in(4) ? 1 + random2(3) : 1;
        }
        break;

    case MONS_URUG:
        choice.base_type = OBJ_MISSILES;
        choice.sub_type = MI_JAVELIN;
        choice.race = ITEM_RACE_ORCISH;
        choice.quantity = random_range(4, 7);
        break;

    case MONS_ORC_WARRIOR:
        if (one_chance_in(you.branch == BRANCH_ORCISH_MINES ? 9 : 20))
        {
            choice.base_type = OBJ_WEAPONS;
            // The -1 closes the list of options and is not one of them, so hand axe and spear are
            // the two outcomes.
            choice.sub_type = choose_among(WPN_HAND_AXE, WPN_SPEAR, -1);
            choice.race = ITEM_RACE_ORCISH;
            choice.quantity = random_range(4, 8);
        }
        break;

    case MONS_ORC:
        if (one_chance_in(20))
        {
            choice.base_type = OBJ_WEAPONS;
            choice.sub_type = choose_among(WPN_HAND_AXE, WPN_SPEAR, -1);
            choice.race = ITEM_RACE_ORCISH;
            choice.quantity = random_range(2, 5);
        }
        break;

    case MONS_KOBOLD:
    case MONS_BIG_KOBOLD:
        if (x_in_y_chance(2, 5))
        {
            choice.base_type = OBJ_MISSILES;
            choice.sub_type = MI_DART;
            choice.race = ITEM_RACE_NONE;
            choice.quantity = 1 + random2(5);
        }
        break;

    default:
        break;
    }
    return choice;
}

static void give_throwing_weapon(monsters& mon, int level, bool summoned, int item_race)
{
    // A monster with a launcher is served by give_ammo instead. Like that function, this one
    // depends on the weapon already being in the inventory.
    if (monster_launcher(mon))
        return;
    const throwing_choice choice = choose_throwing_weapon(mon, summoned, item_race);
    if (choice.base_type == OBJ_UNASSIGNED)
        return;
    const int index = make_unplaced(choice.base_type, choice.sub_type, level, choice.race);
    if (index == NON_ITEM)
        return;
    // Replaces the count that creation rolled: Urug's javelins number 4 to 7 whatever create_item
    // put there.
    mitm[index].quantity = static_cast<int16_t>(choice.quantity);
    give_starting_item_to_monster(mon, index, false, monster_pickup_throwable_weapon);
}

// --- Armour and shields -------------------------------------------------------

namespace
{
struct armour_choice
{
    // Stays -1 when the monster's kind has no armour or its roll fails; the caller then makes
    // nothing.
    int type = -1;
    int race = ITEM_RACE_RANDOM;
    int colour = 0; // 0: the item's own
};
} // namespace

static int light_body_armour()
{
    // Of eight equal outcomes, 0 to 3 give leather, 4 and 5 ring mail, 6 scale mail and 7 chain
    // mail: 50%, 25%, 12.5% and 12.5%.
    const int r = random2(8);
    return r < 4    ? ARM_LEATHER_ARMOUR
           : r < 6  ? ARM_RING_MAIL
           : r == 6 ? ARM_SCALE_MAIL
                    : ARM_CHAIN_MAIL;
}

static int heavy_body_armour()
{
    return choose_among(ARM_CHAIN_MAIL, ARM_SPLINT_MAIL, ARM_BANDED_MAIL, ARM_PLATE_MAIL, -1);
}

static int medium_body_armour()
{
    return choose_among(ARM_LEATHER_ARMOUR, ARM_RING_MAIL, ARM_SCALE_MAIL, ARM_CHAIN_MAIL, -1);
}

static bool is_draconian_type(int type)
{
    // A range test on the enum order: a draconian kind has to be declared between these two to get
    // its robe.
    return (type >= MONS_DRACONIAN && type <= MONS_DRACONIAN_SCORCHER);
}

// `level` is a reference because some rows raise it to ITEM_LEVEL_GOOD, and the caller creates the
// item with the changed value.
static armour_choice choose_monster_armour(int type, int& level)
{
    armour_choice c;
    auto barding = [&c](int n, int kind)
    {
        if (one_chance_in(n))
            c.type = kind;
    };
    switch (type)
    {
    case MONS_CENTAUR:
        barding(1000, ARM_CENTAUR_BARDING);
        break;
    case MONS_CENTAUR_WARRIOR:
        barding(500, ARM_CENTAUR_BARDING);
        break;
    case MONS_YAKTAUR:
        barding(300, ARM_CENTAUR_BARDING);
        break;
    case MONS_YAKTAUR_CAPTAIN:
        barding(200, ARM_CENTAUR_BARDING);
        break;

    case MONS_NAGA:
    case MONS_NAGA_MAGE:
    case MONS_NAGA_WARRIOR:
    case MONS_GREATER_NAGA:
    {
        const int n = type == MONS_NAGA           ? 800
                      : type == MONS_NAGA_MAGE    ? 200
                      : type == MONS_NAGA_WARRIOR ? 300
                                                  : 100;
        c.race = ITEM_RACE_NONE;
        // Barding is tried first and a robe only when that fails. A greater naga is therefore
        // never without one or the other, while about two in three of the other nagas wear
        // nothing.
        if (one_chance_in(n))
            c.type = ARM_NAGA_BARDING;
        else if (type == MONS_GREATER_NAGA || one_chance_in(3))
            c.type = ARM_ROBE;
        break;
    }

    case MONS_ORC:
    case MONS_ORC_SORCERER:
    case MONS_ORC_PRIEST:
    case MONS_ORC_HIGH_PRIEST:
    case MONS_IJYB:
        c.race = ITEM_RACE_ORCISH;
        // fall through
    case MONS_TERENCE:
    case MONS_PSYCHE:
    case MONS_JOSEPH:
    case MONS_ERICA:
    case MONS_JOSEPHINE:
    case MONS_HAROLD:
    case MONS_NORBERT:
    case MONS_JOZEF:
        // Two in five wear anything. With the split in light_body_armour that is 20% leather, 10%
        // ring mail, 5% scale mail and 5% chain mail.
        if (x_in_y_chance(2, 5))
            c.type = light_body_armour();
        break;

    case MONS_DEEP_ELF_SOLDIER:
    case MONS_DEEP_ELF_FIGHTER:
    case MONS_DEEP_ELF_KNIGHT:
    case MONS_DEEP_ELF_MAGE:
    case MONS_DEEP_ELF_SUMMONER:
    case MONS_DEEP_ELF_CONJURER:
    case MONS_DEEP_ELF_PRIEST:
    case MONS_DEEP_ELF_HIGH_PRIEST:
    case MONS_DEEP_ELF_DEMONOLOGIST:
    case MONS_DEEP_ELF_ANNIHILATOR:
    case MONS_DEEP_ELF_SORCERER:
    case MONS_DEEP_ELF_DEATH_MAGE:
        c.race = ITEM_RACE_ELVEN;
        if (x_in_y_chance(2, 5))
            c.type = light_body_armour();
        break;

    case MONS_ORC_WARRIOR:
    case MONS_ORC_KNIGHT:
        c.race = ITEM_RACE_ORCISH;
        c.type = heavy_body_armour();
        break;

    case MONS_ORC_WARLORD:
    case MONS_VUROV_IDUV:
        if (one_chance_in(3))
            level = ITEM_LEVEL_GOOD;
        c.race = ITEM_RACE_ORCISH;
        c.type = heavy_body_armour();
        break;

    case MONS_HELL_KNIGHT:
    case MONS_MAUD:
    case MONS_LOUISE:
    case MONS_FREDERICK:
    case MONS_MARGERY:
    case MONS_VAULT_GUARD:
    case MONS_VAMPIRE_KNIGHT:
        c.type = heavy_body_armour();
        break;

    case MONS_EDMUND:
    case MONS_RUPERT:
    case MONS_WAYNE:
    case MONS_DUANE:
        c.type = medium_body_armour();
        break;

    case MONS_URUG:
        c.race = ITEM_RACE_ORCISH;
        c.type = medium_body_armour();
        break;

    case MONS_ANGEL:
    case MONS_WIGHT:
    case MONS_SIGMUND:
        c.type = ARM_ROBE;
        c.race = ITEM_RACE_NONE;
        c.colour = WHITE;
        break;

    case MONS_KOBOLD_DEMONOLOGIST:
    case MONS_WIZARD:
    case MONS_OGRE_MAGE:
    case MONS_JESSICA:
    case MONS_EROLCHA:
    case MONS_DONALD:
    case MONS_ILSUIW:
        c.type = ARM_ROBE;
        c.race = ITEM_RACE_NONE;
        break;

    case MONS_ORC_WIZARD:
    case MONS_BLORK_THE_ORC:
    case MONS_NERGALLE:
        c.type = ARM_ROBE;
        c.race = ITEM_RACE_ORCISH;
        break;

    case MONS_NECROMANCER:
    case MONS_AGNES:
    case MONS_FRANCIS:
    case MONS_FRANCES:
    case MONS_VAMPIRE_MAGE:
        c.type = ARM_ROBE;
        c.colour = DARKGREY;
        break;

    case MONS_BORIS:
        // This also makes give_monster_armour skip its own level roll for uniques, so the value
        // reaches creation unchanged.
        level = ITEM_LEVEL_GOOD;
        c.type = ARM_ROBE;
        c.colour = DARKGREY;
        break;

    case MONS_TIAMAT:
        c.type = ARM_GOLD_DRAGON_ARMOUR;
        c.race = ITEM_RACE_NONE;
        break;

    case MONS_DEEP_ELF_BLADEMASTER:
    case MONS_DEEP_ELF_MASTER_ARCHER:
        c.type = ARM_LEATHER_ARMOUR;
        c.race = ITEM_RACE_ELVEN;
        break;

    case MONS_EUSTACHIO:
        c.type = ARM_LEATHER_ARMOUR;
        c.race = ITEM_RACE_NONE;
        break;

    case MONS_NESSOS:
        c.type = ARM_CENTAUR_BARDING;
        c.race = ITEM_RACE_NONE;
        c.colour = DARKGREY;
        break;

    default:
        if (is_draconian_type(type))
        {
            c.type = ARM_ROBE;
            c.race = ITEM_RACE_NONE;
        }
        break;
    }
    return c;
}

void give_monster_armour(monsters& mon, int level)
{
    const armour_choice choice = choose_monster_armour(mon.type, level);
    if (choice.type == -1)
        return;

    // ITEM_LEVEL_GOOD is a marker and must not go through the arithmetic below. A unique with 10
    // hit dice gets the marker 19 times in 100; otherwise a level of 6 becomes 17.
    if (mons_type_unique(mon.type) && level != ITEM_LEVEL_GOOD)
    {
        if (x_in_y_chance(mon.hit_dice + 9, 100))
            level = ITEM_LEVEL_GOOD;
        else
            level = 2 * level + 5;
    }

    const int index = make_unplaced(OBJ_ARMOUR, choice.type, level, choice.race);
    if (index == NON_ITEM)
        return;
    give_starting_item_to_monster(mon, index, false);
    // Set after the hand-over, which recomputes the colour and would undo an earlier choice. The
    // slot may be empty by now if the armour was refused.
    if (choice.colour && is_valid_item(mitm[index]))
        mitm[index].colour = static_cast<uint8_t>(choice.colour);
}

// The weapon in a slot needs both hands at the monster's size.
static bool holds_two_hander(monsters& mon, int slot)
{
    const item_record* item = monster_inventory_item(mon, slot);
    // The hands needed depend on the wielder's size, so the same weapon can rule out a shield for
    // one monster and not for another.
    return item && (item->base_type == OBJ_WEAPONS || item->base_type == OBJ_STAVES)
           && weapon_hands_at_size(*item, mon.body_size(PSIZE_BODY, false)) == HANDS_TWO;
}

void give_monster_shield(monsters& mon, int level)
{
    if (holds_two_hander(mon, MSLOT_WEAPON) || holds_two_hander(mon, MSLOT_ALT_WEAPON))
        return;

    switch (mon.type)
    {
    case MONS_NAGA_WARRIOR:
    case MONS_VAULT_GUARD:
        // One in three carries a shield and a third of those a large one: 1/9 large, 2/9 ordinary,
        // 2/3 none.
        if (one_chance_in(3))
            make_monster_item(mon, OBJ_ARMOUR, one_chance_in(3) ? ARM_LARGE_SHIELD : ARM_SHIELD,
                              level, ITEM_RACE_NONE, false);
        break;
    case MONS_DEEP_ELF_SOLDIER:
    case MONS_DEEP_ELF_FIGHTER:
        if (one_chance_in(6))
            make_monster_item(mon, OBJ_ARMOUR, ARM_BUCKLER, level, ITEM_RACE_ELVEN, false);
        break;
    case MONS_DEEP_ELF_KNIGHT:
        if (one_chance_in(3))
            make_monster_item(mon, OBJ_ARMOUR, ARM_BUCKLER, level, ITEM_RACE_ELVEN, false);
        break;
    case MONS_DRACONIAN_KNIGHT:
        if (coinflip())
            make_monster_item(mon, OBJ_ARMOUR, coinflip() ? ARM_LARGE_SHIELD : ARM_SHIELD, level,
                              ITEM_RACE_NONE, false);
        break;
    case MONS_DONALD:
        // In this switch the rows that allow artefacts are the ones that raise the level, here
        // from 6 to 13.
        make_monster_item(mon, OBJ_ARMOUR, ARM_SHIELD, 2 * level + 1, ITEM_RACE_RANDOM, true);
        break;
    case MONS_NORBERT:
    case MONS_LOUISE:
        make_monster_item(mon, OBJ_ARMOUR, ARM_LARGE_SHIELD, 2 * level + 1, ITEM_RACE_RANDOM, true);
        break;
    case MONS_NORRIS:
        make_monster_item(mon, OBJ_ARMOUR, ARM_BUCKLER, 2 * level + 1, ITEM_RACE_RANDOM, true);
        break;
    case MONS_DAEVA:
        make_monster_item(mon, OBJ_ARMOUR, ARM_LARGE_SHIELD, 2 * level + 1, ITEM_RACE_NONE, true);
        break;
    default:
        break;
    }
}

// --- The whole outfit ---------------------------------------------------------

void give_monster_equipment(int monster_index, int level, bool summoned)
{
    ASSERT(monster_index >= 0 && monster_index < MAX_MONSTERS);
    monsters& mon = menv[monster_index];

    give_books_and_scrolls(mon, level);
    give_wand(mon, level);
    give_potion(mon, level);
    // Has to precede the calls that look for a launcher or a two-handed weapon. The make comes
    // back even when no weapon was given, so nets can still use it.
    const int race = give_monster_weapon(mon, level, false, true);
    give_ammo(mon, level, race);
    give_throwing_weapon(mon, level, summoned, race);
    // Armour and shield work from about half the level: 10 gives 6, and 0 still gives 1.
    give_monster_armour(mon, level / 2 + 1);
    give_monster_shield(mon, level / 2 + 1);
}
