// The weapon choice of a newly placed monster, by its kind.
#include "item_rules/makeitem_monweapon.h"

#include "foundation/defines.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/item_curses.h"
#include "item_rules/makeitem.h"
#include "item_rules/makeitem_monster.h"
#include "items/item_record.h"
#include "items/item_slots.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "items/randart_unrand.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/env.h"

REVISION("$Rev: 10480 $");

namespace
{
// The choice: a class and kind for item creation to finish, or a ready-made
// item whose every field is set here.
struct weapon_choice
{
    // Unless `ready_made` is set, only the class and kind are read from this record and
    // create_item decides the rest. A class still OBJ_UNASSIGNED after the choice means no weapon.
    item_record item;
    // Passed to create_item for an item still to be made. For a ready-made one it does not touch
    // the item and serves only as the make returned to the caller.
    int race = ITEM_RACE_RANDOM;
    bool ready_made = false;

    // A ready-made record is copied into `mitm` as it stands, so it needs its count from the
    // start.
    weapon_choice() { item.quantity = 1; }

    void weapon(int type)
    {
        item.base_type = OBJ_WEAPONS;
        item.sub_type = static_cast<uint8_t>(type);
    }
    // A ready-made weapon with its brand and pluses.
    void made(int type, int brand, int plus, int plus2, int colour)
    {
        weapon(type);
        ready_made = true;
        item.special = brand;
        item.plus = static_cast<int16_t>(plus);
        item.plus2 = static_cast<int16_t>(plus2);
        item.colour = static_cast<uint8_t>(colour);
    }
};
} // namespace

static int knight_weapon()
{
    // Pairs of weight and kind, closed by a zero weight. The weights add up to 25, so a great
    // sword comes up 4 times in 25, or 16%, and a halberd 4%. Adding a row lowers the share of the
    // others.
    return choose_weighted(4, WPN_GREAT_SWORD, 4, WPN_LONG_SWORD, 4, WPN_BATTLEAXE, 4, WPN_WAR_AXE,
                           3, WPN_GREAT_MACE, 2, WPN_DIRE_FLAIL, 1, WPN_BARDICHE, 1, WPN_GLAIVE, 1,
                           WPN_BROAD_AXE, 1, WPN_HALBERD, 0);
}

static int common_weapon()
{
    // The weights add up to 220: a dagger or a club has 30 in 220, about 14% each, and a spiked
    // flail 3 in 220, a little over 1%.
    return choose_weighted(30, WPN_DAGGER, 30, WPN_CLUB, 27, WPN_FLAIL, 24, WPN_HAND_AXE, 20,
                           WPN_HAMMER, 20, WPN_SHORT_SWORD, 20, WPN_MACE, 10, WPN_WHIP, 10,
                           WPN_TRIDENT, 10, WPN_FALCHION, 10, WPN_MORNINGSTAR, 6, WPN_WAR_AXE, 3,
                           WPN_SPIKED_FLAIL, 0);
}

static int warrior_weapon()
{
    // The weights add up to 120, so the ten kinds of weight 10 have one chance in twelve each, and
    // the broad axe and spiked flail one in 120.
    return choose_weighted(10, WPN_LONG_SWORD, 10, WPN_SHORT_SWORD, 10, WPN_SCIMITAR, 10,
                           WPN_BATTLEAXE, 10, WPN_HAND_AXE, 10, WPN_HALBERD, 10, WPN_GLAIVE, 10,
                           WPN_MORNINGSTAR, 10, WPN_GREAT_MACE, 10, WPN_TRIDENT, 9, WPN_WAR_AXE, 9,
                           WPN_FLAIL, 1, WPN_BROAD_AXE, 1, WPN_SPIKED_FLAIL, 0);
}

static void jessica_weapon(weapon_choice& c)
{
    // Two in five are left unarmed, since the choice keeps its unassigned class; dagger and club
    // get 30% each.
    if (x_in_y_chance(3, 5))
        c.weapon(coinflip() ? WPN_DAGGER : WPN_CLUB);
}

static void big_kobold_weapon(weapon_choice& c)
{
    // Listing a kind twice doubles its share: 24% dagger, 24% short sword, 12% club and 40%
    // nothing.
    if (x_in_y_chance(3, 5))
        c.weapon(
            choose_among(WPN_DAGGER, WPN_DAGGER, WPN_SHORT_SWORD, WPN_SHORT_SWORD, WPN_CLUB, -1));
}

static void terence_weapon(weapon_choice& c)
{
    if (!one_chance_in(5))
        c.weapon(common_weapon());
}

static void orc_knight_weapon(weapon_choice& c, bool melee_only)
{
    // With `melee_only` the crossbow is not rolled for, so a knight that got one on the first call
    // draws from knight_weapon on the second.
    if (!melee_only && one_chance_in(9))
        c.weapon(WPN_CROSSBOW);
    else
        c.weapon(knight_weapon());
}

static bool is_coloured_draconian(int type)
{
    // Relies on the enum order: the coloured kinds have to be declared without a gap between these
    // two.
    return type >= MONS_BLACK_DRACONIAN && type <= MONS_PALE_DRACONIAN;
}

// The great weapon of a fire giant or a hell knight: red, dark grey on one
// in three, cyan on one in five.
static int fiery_colour()
{
    // The later roll wins, so cyan keeps its full 3 in 15, dark grey drops to 4 in 15 and red is
    // left with 8 in 15.
    int colour = RED;
    if (one_chance_in(3))
        colour = DARKGREY;
    if (one_chance_in(5))
        colour = CYAN;
    return colour;
}

static void hell_knight_weapon(weapon_choice& c)
{
    int type = one_chance_in(3) ? WPN_LONG_SWORD : coinflip() ? WPN_SCIMITAR : WPN_GREAT_SWORD;
    static const int heavier[] = {WPN_HALBERD,    WPN_GLAIVE,      WPN_GREAT_MACE,
                                  WPN_BATTLEAXE,  WPN_WAR_AXE,     WPN_BROAD_AXE,
                                  WPN_DEMON_WHIP, WPN_DEMON_BLADE, WPN_DEMON_TRIDENT};
    // Each hit overwrites the one before, so later entries are likelier: the demon trident, last
    // in the list, stays at one in seven, while the halberd survives the eight rolls after it in
    // only about 4% of cases. The sword drawn first is kept about one time in four.
    for (const int kind : heavier)
        if (one_chance_in(7))
            type = kind;

    int brand = SPWPN_NORMAL;
    // The second roll happens only when the first fails: 3/9 flaming, 2/9 one of the five listed
    // brands, 4/9 no brand.
    if (one_chance_in(3))
        brand = SPWPN_FLAMING;
    else if (one_chance_in(3))
        brand = choose_among(SPWPN_DRAINING, SPWPN_VORPAL, SPWPN_PAIN, SPWPN_DISTORTION,
                             SPWPN_SPEED, -1);
    // The pluses are drawn into locals because C++ does not fix the order in which call arguments
    // are evaluated; two rolls inside the call could be taken in either order.
    const int plus = random2(6);
    const int plus2 = random2(6);
    c.made(type, brand, plus, plus2, fiery_colour());
}

static void wight_weapon(weapon_choice& c)
{
    int type = choose_among(WPN_MACE, WPN_FLAIL, WPN_MORNINGSTAR, WPN_DAGGER, WPN_SHORT_SWORD,
                            WPN_LONG_SWORD, WPN_SCIMITAR, WPN_GREAT_SWORD, WPN_HAND_AXE,
                            WPN_BATTLEAXE, WPN_SPEAR, WPN_HALBERD, -1);
    if (one_chance_in(6))
        type = choose_among(WPN_SPIKED_FLAIL, WPN_GREAT_MACE, WPN_WAR_AXE, WPN_TRIDENT, -1);
    // Half the time only the kind is settled and create_item finishes the weapon. The other half
    // is ready-made with both pluses from 1 to 3, and one in five of those freezes.
    if (!coinflip())
    {
        c.weapon(type);
        return;
    }
    const int plus = 1 + random2(3);
    const int plus2 = 1 + random2(3);
    const int brand = one_chance_in(5) ? SPWPN_FREEZING : SPWPN_NORMAL;
    // A ready-made weapon of its own colour is coloured at the hand-over.
    c.made(type, brand, plus, plus2, 0);
    // The curse goes on the local record and reaches the game because a ready-made record is
    // copied whole. On the branch above it would be lost, as only class and kind are taken from
    // there.
    if (one_chance_in(3))
        do_curse_item(c.item, true);
}

static void holy_weapon(weapon_choice& c, int type)
{
    const int plus = 1 + random2(3);
    const int plus2 = 1 + random2(3);
    c.made(type, SPWPN_HOLY_WRATH, plus, plus2, YELLOW);
    c.item.flags |= GLOWING_APPEARANCE;
    c.race = ITEM_RACE_NONE;
}

static void warrior_row(weapon_choice& c, int type)
{
    // Other kinds that share this row keep the random make.
    if (mons_genus(type) == MONS_NAGA)
        c.race = ITEM_RACE_NONE;
    c.weapon(warrior_weapon());
}

// Fills the choice by the monster's kind; the level may be raised.
static void choose_monster_weapon(weapon_choice& c, const monsters& mon, int& level,
                                  bool melee_only)
{
    const int type = mon.type;
    switch (type)
    {
    case MONS_CENTAUR:
        c.race = ITEM_RACE_NONE;
        c.weapon(WPN_BOW);
        break;
    case MONS_CENTAUR_WARRIOR:
        c.race = ITEM_RACE_NONE;
        c.weapon(one_chance_in(3) ? WPN_LONGBOW : WPN_BOW);
        break;
    case MONS_YAKTAUR:
    case MONS_YAKTAUR_CAPTAIN:
        c.race = ITEM_RACE_NONE;
        c.weapon(WPN_CROSSBOW);
        break;

    case MONS_RED_DEVIL:
        c.race = ITEM_RACE_NONE;
        // A third carry nothing, 4/9 a trident and 2/9 a demon trident.
        if (!one_chance_in(3))
            c.weapon(one_chance_in(3) ? WPN_DEMON_TRIDENT : WPN_TRIDENT);
        break;

    case MONS_ETTIN:
        c.race = ITEM_RACE_NONE;
        c.weapon(one_chance_in(10) ? WPN_DIRE_FLAIL : WPN_GREAT_MACE);
        break;

    case MONS_TWO_HEADED_OGRE:
    case MONS_OGRE:
    case MONS_HILL_GIANT:
    case MONS_EROLCHA:
        c.race = ITEM_RACE_NONE;
        c.weapon(one_chance_in(3) ? WPN_GIANT_SPIKED_CLUB : WPN_GIANT_CLUB);
        // Overrides the club just chosen. Overall that is 60% giant club, 30% giant spiked club,
        // 9% great mace and 1% dire flail.
        if (one_chance_in(10))
            c.weapon(one_chance_in(10) ? WPN_DIRE_FLAIL : WPN_GREAT_MACE);
        break;

    case MONS_CYCLOPS:
    case MONS_STONE_GIANT:
    case MONS_POLYPHEMUS:
        c.item.base_type = OBJ_MISSILES;
        c.item.sub_type = MI_LARGE_ROCK;
        break;

    case MONS_GOBLIN:
        if (one_chance_in(3))
            c.race = ITEM_RACE_ORCISH;
        // `melee_only` is tested first so that a second call spends no roll on the sling. At level
        // 0 a goblin never gets one.
        if (!melee_only && one_chance_in(12) && level != 0)
            c.weapon(WPN_SLING);
        else
            jessica_weapon(c);
        break;

    case MONS_JESSICA:
    case MONS_IJYB:
        jessica_weapon(c);
        break;

    case MONS_HOBGOBLIN:
        if (one_chance_in(3))
            c.race = ITEM_RACE_ORCISH;
        if (x_in_y_chance(3, 5))
            c.weapon(WPN_CLUB);
        break;

    case MONS_KOBOLD:
        if (one_chance_in(10) && level >= 2)
            c.weapon(WPN_BLOWGUN);
        else
            big_kobold_weapon(c);
        break;
    case MONS_BIG_KOBOLD:
        big_kobold_weapon(c);
        break;

    case MONS_ORC:
    case MONS_ORC_PRIEST:
        c.race = ITEM_RACE_ORCISH;
        terence_weapon(c);
        break;
    case MONS_TERENCE:
    case MONS_DRACONIAN:
    case MONS_DRACONIAN_ZEALOT:
        terence_weapon(c);
        break;

    case MONS_ORC_WARRIOR:
    case MONS_ORC_HIGH_PRIEST:
    case MONS_BLORK_THE_ORC:
        c.race = ITEM_RACE_ORCISH;
        c.weapon(warrior_weapon());
        break;

    case MONS_DANCING_WEAPON:
    case MONS_NAGA:
    case MONS_NAGA_MAGE:
    case MONS_MICHAEL:
    case MONS_JOSEPH:
    case MONS_HAROLD:
    case MONS_LOUISE:
    case MONS_FRANCIS:
    case MONS_FRANCES:
    case MONS_RUPERT:
    case MONS_WAYNE:
    case MONS_TIAMAT:
    case MONS_SKELETAL_WARRIOR:
        warrior_row(c, type);
        break;

    case MONS_KOBOLD_DEMONOLOGIST:
    case MONS_NECROMANCER:
    case MONS_WIZARD:
    case MONS_PSYCHE:
    case MONS_DONALD:
    case MONS_JOSEPHINE:
        c.weapon(WPN_DAGGER);
        break;

    case MONS_ORC_WIZARD:
    case MONS_ORC_SORCERER:
    case MONS_NERGALLE:
        c.race = ITEM_RACE_ORCISH;
        c.weapon(WPN_DAGGER);
        break;

    case MONS_ORC_WARLORD:
    case MONS_VUROV_IDUV:
        // `level` belongs to the caller, so the raised value is what create_item receives after
        // the shared row below has picked the kind.
        if (one_chance_in(3))
            level = ITEM_LEVEL_GOOD;
        // fall through
    case MONS_ORC_KNIGHT:
        c.race = ITEM_RACE_ORCISH;
        orc_knight_weapon(c, melee_only);
        break;

    case MONS_URUG:
        c.race = ITEM_RACE_ORCISH;
        c.weapon(knight_weapon());
        break;

    case MONS_NORBERT:
    case MONS_JOZEF:
    case MONS_DRACONIAN_KNIGHT:
    case MONS_VAULT_GUARD:
    case MONS_VAMPIRE_KNIGHT:
        c.weapon(knight_weapon());
        break;

    case MONS_WIGHT:
    case MONS_NORRIS:
        wight_weapon(c);
        break;

    case MONS_EFREET:
    case MONS_ERICA:
    case MONS_AZRAEL:
    {
        c.race = ITEM_RACE_NONE;
        const int plus = random2(5);
        const int plus2 = random2(5);
        c.made(WPN_SCIMITAR, SPWPN_FLAMING, plus, plus2, RED);
        break;
    }

    case MONS_REAPER:
        level = ITEM_LEVEL_GOOD;
        c.weapon(WPN_SCYTHE);
        break;
    case MONS_SIGMUND:
        c.weapon(WPN_SCYTHE);
        break;

    case MONS_HELL_KNIGHT:
    case MONS_MAUD:
    case MONS_FREDERICK:
    case MONS_MARGERY:
        hell_knight_weapon(c);
        break;

    case MONS_GNOLL:
    case MONS_OGRE_MAGE:
    case MONS_NAGA_WARRIOR:
    case MONS_EDMUND:
    case MONS_DUANE:
    case MONS_GREATER_NAGA:
        c.race = ITEM_RACE_NONE;
        if (!one_chance_in(5))
            c.weapon(choose_among(WPN_SPEAR, WPN_SPEAR, WPN_FLAIL, WPN_HALBERD, WPN_CLUB, -1));
        break;

    case MONS_FIRE_GIANT:
        c.race = ITEM_RACE_NONE;
        c.made(WPN_GREAT_SWORD, SPWPN_FLAMING, 0, 0, fiery_colour());
        break;
    case MONS_FROST_GIANT:
        c.race = ITEM_RACE_NONE;
        c.made(WPN_BATTLEAXE, SPWPN_FREEZING, 0, 0, one_chance_in(3) ? WHITE : CYAN);
        break;

    case MONS_MERFOLK:
        // A third get a trident. The rest go on to the mermaid's roll, so 2/9 get a spear and 4/9
        // nothing.
        if (one_chance_in(3))
        {
            c.race = ITEM_RACE_NONE;
            c.weapon(WPN_TRIDENT);
            break;
        }
        // fall through
    case MONS_MERMAID:
        if (one_chance_in(3))
        {
            c.race = ITEM_RACE_NONE;
            c.weapon(WPN_SPEAR);
        }
        break;

    case MONS_BALRUG:
        c.weapon(WPN_DEMON_WHIP);
        break;

    case MONS_DAVERUV:
    case MONS_DAVAROZO:
    case MONS_ZERAZAVE:
    {
        const int which = type == MONS_DAVERUV ? 192 : type == MONS_DAVAROZO ? 193 : 194;
        // On success the record is complete and skips create_item. On failure the class is set
        // back to unassigned, which give_monster_weapon reads as no weapon.
        if (make_item_fixed_artefact(c.item, false, which))
        {
            c.ready_made = true;
            c.item.quantity = 1;
        }
        else
            c.item.base_type = OBJ_UNASSIGNED;
        break;
    }

    case MONS_DEEP_ELF_SOLDIER:
    case MONS_DEEP_ELF_FIGHTER:
    case MONS_DEEP_ELF_KNIGHT:
    case MONS_DEEP_ELF_PRIEST:
    case MONS_DEEP_ELF_HIGH_PRIEST:
        c.race = ITEM_RACE_ELVEN;
        // The weights add up to 99, of which the three launchers have 31, so nearly a third start
        // with one and are then tried again for a melee weapon.
        c.weapon(choose_weighted(20, WPN_LONG_SWORD, 20, WPN_SHORT_SWORD, 14, WPN_SCIMITAR, 14,
                                 WPN_MACE, 13, WPN_BOW, 13, WPN_HAND_CROSSBOW, 5, WPN_LONGBOW, 0));
        break;

    case MONS_DEEP_ELF_MAGE:
    case MONS_DEEP_ELF_SUMMONER:
    case MONS_DEEP_ELF_CONJURER:
    case MONS_DEEP_ELF_DEMONOLOGIST:
    case MONS_DEEP_ELF_ANNIHILATOR:
    case MONS_DEEP_ELF_SORCERER:
    case MONS_DEEP_ELF_DEATH_MAGE:
        c.race = ITEM_RACE_ELVEN;
        // fall through
    case MONS_DRACONIAN_CALLER:
    case MONS_DRACONIAN_SHIFTER:
    case MONS_DRACONIAN_ANNIHILATOR:
    case MONS_DRACONIAN_SCORCHER:
        c.weapon(choose_among(WPN_LONG_SWORD, WPN_LONG_SWORD, WPN_SHORT_SWORD, WPN_SABRE,
                              WPN_DAGGER, WPN_WHIP, -1));
        break;

    case MONS_AGNES:
        // Raised for two in three. The unique's bonus in give_monster_weapon leaves this value
        // alone.
        if (!one_chance_in(3))
            level = ITEM_LEVEL_GOOD;
        c.weapon(WPN_LAJATANG);
        break;

    case MONS_DEEP_ELF_BLADEMASTER:
    {
        c.race = ITEM_RACE_ELVEN;
        // A second call gives a twin of the first blade.
        const item_record* held = monster_inventory_item(mon, MSLOT_WEAPON);
        // With nothing in hand the weights add up to 52: about 77% sabre, 19% short sword and 4%
        // quick blade.
        if (held && held->base_type == OBJ_WEAPONS)
            c.weapon(held->sub_type);
        else
            c.weapon(choose_weighted(40, WPN_SABRE, 10, WPN_SHORT_SWORD, 2, WPN_QUICK_BLADE, 0));
        break;
    }

    case MONS_DEEP_ELF_MASTER_ARCHER:
        c.race = ITEM_RACE_ELVEN;
        c.weapon(WPN_LONGBOW);
        break;

    case MONS_GERYON:
        c.item.base_type = OBJ_MISCELLANY;
        c.item.sub_type = MISC_HORN_OF_GERYON;
        break;

    case MONS_DAEVA:
        holy_weapon(c, one_chance_in(4) ? WPN_BLESSED_EUDEMON_BLADE : WPN_LONG_SWORD);
        break;
    case MONS_ANGEL:
        holy_weapon(c, one_chance_in(4) ? WPN_GREAT_MACE : WPN_MACE);
        break;

    case MONS_SALAMANDER:
    {
        c.race = ITEM_RACE_NONE;
        const int kind = choose_among(WPN_GREAT_SWORD, WPN_TRIDENT, WPN_SPEAR, WPN_GLAIVE, WPN_BOW,
                                      WPN_HALBERD, -1);
        // A launcher takes a different brand from a melee weapon, and give_ammo tests for this one
        // when it strips the brand from the missiles.
        const int brand = kind == WPN_BOW ? SPWPN_FLAME : SPWPN_FLAMING;
        const int plus = random2(5);
        const int plus2 = random2(5);
        c.made(kind, brand, plus, plus2, RED);
        break;
    }

    case MONS_SONJA:
        c.race = ITEM_RACE_NONE;
        // The first call gives the blowgun. It is no melee weapon, so give_monster_weapon calls
        // again with `melee_only` and this branch adds a dagger or short sword.
        if (melee_only)
        {
            const int kind = coinflip() ? WPN_DAGGER : WPN_SHORT_SWORD;
            const int brand = choose_among(SPWPN_VENOM, SPWPN_DRAINING, SPWPN_VAMPIRICISM,
                                           SPWPN_DISTORTION, SPWPN_NORMAL, -1);
            c.made(kind, brand, 0, 0, 0);
        }
        else
            c.weapon(WPN_BLOWGUN);
        break;

    case MONS_EUSTACHIO:
        c.race = ITEM_RACE_NONE;
        c.weapon(one_chance_in(3) ? WPN_FALCHION : WPN_SABRE);
        break;

    case MONS_NESSOS:
    {
        c.race = ITEM_RACE_NONE;
        const int plus = 1 + random2(3);
        const int plus2 = 1 + random2(3);
        c.made(WPN_LONGBOW, SPWPN_FLAME, plus, plus2, DARKGREY);
        break;
    }

    default:
        if (is_coloured_draconian(type))
            warrior_row(c, type);
        break;
    }
}

// A weapon that is neither a launcher nor anything else but a weapon.
static bool is_melee_weapon(const item_record& item)
{
    // Large rocks and the horn fail this test as launchers do, because their class is not
    // OBJ_WEAPONS.
    return item.base_type == OBJ_WEAPONS && !is_range_weapon(item);
}

// Runs at most twice: the first call may ask for a melee weapon besides a launcher, and that inner
// call passes `second_allowed` as false, which ends the recursion.
int give_monster_weapon(monsters& mon, int level, bool melee_only, bool second_allowed)
{
    if (mon.type == MONS_DANCING_WEAPON && you.level_type == LEVEL_DUNGEON
        && you.branch == BRANCH_HALL_OF_BLADES)
        level = ITEM_LEVEL_GOOD;

    weapon_choice c;
    choose_monster_weapon(c, mon, level, melee_only);
    // Nothing was chosen, but the make is still returned, since the caller uses it for nets as
    // well.
    if (c.item.base_type == OBJ_UNASSIGNED)
        return c.race;

    // Ready-made items are left out because their pluses are fixed and no level is used. With 10
    // hit dice a unique gets ITEM_LEVEL_GOOD one time in five; otherwise 10 becomes 15. The marker
    // itself must not have 5 added to it.
    if (!c.ready_made && mons_type_unique(mon.type))
    {
        if (x_in_y_chance(mon.hit_dice + 10, 100))
            level = ITEM_LEVEL_GOOD;
        else if (level != ITEM_LEVEL_GOOD)
            level += 5;
    }

    int index;
    if (c.ready_made)
    {
        // A ready-made item bypasses create_item, so it has to claim its slot here; the whole
        // record is then copied in.
        index = get_item_slot(50);
        if (index != NON_ITEM)
            mitm[index] = c.item;
    }
    else
        index =
            create_item(false, c.item.base_type, c.item.sub_type, true, level, c.race, 0, 0, -1);
    if (index == NON_ITEM)
        return c.race;

    item_record& item = mitm[index];
    // Some rows ignore `melee_only`: a centaur's second call picks a bow again. Such an item is
    // removed before the hand-over and the monster keeps just its first one.
    if (melee_only && !is_melee_weapon(item))
    {
        destroy_item(index, false);
        return c.race;
    }

    if (c.ready_made)
        set_random_appearance_flags(item);
    // Worked out before the hand-over, after which the slot may be empty and the record no longer
    // tells what it was.
    const bool second = second_allowed && !is_melee_weapon(item);
    // A ready-made weapon keeps the colour set with it, unless that is 0; one from create_item is
    // coloured afresh.
    give_starting_item_to_monster(mon, index, c.ready_made);

    // Passes on the level as already changed, so a unique that went from 10 to 15 can reach 20
    // here. The returned make is dropped: the caller needs the first item's, to match the
    // ammunition to the launcher.
    if (second)
        give_monster_weapon(mon, level, true, false);
    return c.race;
}
