// Weapon and missile generation: kinds, artefacts, racial makes, brands,
// pluses and curses of new weapons, and the kinds, makes, brands and
// quantities of new missiles.
#include "item_rules/makeitem_weapons.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/makeitem.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "items/randart_roll.h"
#include "items/randart_unrand.h"
#include "player/player.h"
#include "world/branch.h"

REVISION("$Rev: 9637 $");

// Deeper levels make the roll likelier, from one in 15 below level 2 to one in 6 past level 27.
// Between them integer division sets the steps: level 10 gives 294 / 25 = 11 and level 27 gives
// 175 / 25 = 7.
bool curare_roll(int item_level)
{
    const int n = item_level > 27 ? 6 : item_level < 2 ? 15 : (364 - 7 * item_level) / 25;
    return one_chance_in(n);
}

// One shared chance for the brand sequences below and for the lajatang's own chain.
bool distortion_roll() { return one_chance_in(25); }

// At level 0 and above, generate_weapon_item sends these kinds down its plain branch, so they miss
// the brand roll and the good pluses there, even at the good level or with a brand asked for.
bool is_crude_weapon(const item_record& item)
{
    if (item.base_type != OBJ_WEAPONS)
        return false;
    switch (item.sub_type)
    {
    case WPN_CLUB:
    case WPN_GIANT_CLUB:
    case WPN_GIANT_SPIKED_CLUB:
    case WPN_KNIFE:
        return true;
    default:
        return false;
    }
}

namespace
{
// A run of brand rolls in which a later success overrides an earlier one.
struct brand_rolls
{
    // Also means that no roll has succeeded; choose_weapon_brand tests for it to decide on another
    // pass.
    int brand = SPWPN_NORMAL;

    // The order of calls is part of the odds: the last success stands, so a roll placed later is
    // worth more than an earlier one with the same `n`. Moving a call changes how often brands
    // appear.
    void chance(int n, int b)
    {
        if (one_chance_in(n))
            brand = b;
    }
    void flaming_or_freezing(int n)
    {
        // The coin is flipped only after a success, so fire and ice share the one chance evenly.
        if (one_chance_in(n))
            brand = coinflip() ? SPWPN_FLAMING : SPWPN_FREEZING;
    }
    void distortion()
    {
        if (distortion_roll())
            brand = SPWPN_DISTORTION;
    }
    // The damage-type brand: given outright on the first success to a
    // weapon with no brand yet, and only on a second success to one with.
    void damage_type(int n, int m)
    {
        // With (3, 5) an unbranded weapon gets it one time in three, a branded one in fifteen. The
        // second roll is made only when a brand is already there.
        if (one_chance_in(n) && (brand == SPWPN_NORMAL || one_chance_in(m)))
            brand = SPWPN_VORPAL;
    }

    void mace()
    {
        // First in line, so it lasts only if the five rolls after it fail, which happens about 40
        // percent of the time: 4 percent rolled leaves about 1.6.
        chance(25, SPWPN_PAIN);
        distortion();
        damage_type(3, 5);
        chance(4, SPWPN_HOLY_WRATH);
        chance(3, SPWPN_PROTECTION);
        // Nothing follows in this sequence, so draining keeps its full one in ten.
        chance(10, SPWPN_DRAINING);
    }
    void morningstar()
    {
        // These rolls come before the whole mace sequence and can be overridden by it.
        chance(4, SPWPN_VENOM);
        flaming_or_freezing(4);
        chance(20, SPWPN_VAMPIRICISM);
        mace();
    }
    void short_blade()
    {
        // The dagger puts rolls of its own before this sequence, while the short sword and sabre
        // use it alone.
        distortion();
        chance(10, SPWPN_VAMPIRICISM);
        chance(8, SPWPN_ELECTROCUTION);
        chance(8, SPWPN_PROTECTION);
        flaming_or_freezing(8);
        chance(12, SPWPN_HOLY_WRATH);
        chance(8, SPWPN_DRAINING);
        chance(8, SPWPN_SPEED);
        chance(6, SPWPN_VENOM);
    }
    void sword()
    {
        // Common tail of the long blades; other sequences put their extra rolls in front of it.
        chance(10, SPWPN_VAMPIRICISM);
        distortion();
        flaming_or_freezing(5);
        chance(7, SPWPN_PROTECTION);
        chance(12, SPWPN_DRAINING);
        chance(7, SPWPN_ELECTROCUTION);
        chance(4, SPWPN_HOLY_WRATH);
        damage_type(4, 3);
    }
    void scimitar()
    {
        // Pain and speed stand only if sword() then changes nothing, which is so about a third of
        // the time. Speed's one in seven thus ends near 4.6 percent.
        chance(25, SPWPN_PAIN);
        chance(7, SPWPN_SPEED);
        sword();
    }
    void axe(bool hand_axe)
    {
        chance(30, SPWPN_PAIN);
        chance(10, SPWPN_VAMPIRICISM);
        // Other axes skip this roll entirely, so they use no draw for it.
        if (hand_axe)
            chance(10, SPWPN_RETURNING);
        distortion();
        damage_type(3, 5);
        flaming_or_freezing(4);
        chance(8, SPWPN_ELECTROCUTION);
        chance(12, SPWPN_VENOM);
    }
    void pole(bool spear)
    {
        chance(25, SPWPN_PAIN);
        chance(10, SPWPN_VAMPIRICISM);
        if (spear)
            chance(6, SPWPN_RETURNING);
        distortion();
        damage_type(5, 6);
        flaming_or_freezing(6);
        chance(6, SPWPN_VENOM);
        chance(5, SPWPN_DRAGON_SLAYING);
        // As the last roll it keeps its full chance: a third of these weapons reach, whatever came
        // before.
        chance(3, SPWPN_REACHING);
    }
    void launcher()
    {
        // A single draw split into bands, unlike the chained rolls: 37.5 percent each for flame
        // and frost, 17 for protection, 6 for vorpal and 2 for speed. It leaves no launcher
        // without a brand.
        const int r = random2(1000);
        brand = r < 375   ? SPWPN_FLAME
                : r < 750 ? SPWPN_FROST
                : r < 920 ? SPWPN_PROTECTION
                : r < 980 ? SPWPN_VORPAL
                          : SPWPN_SPEED;
    }

    // Puts a kind's own rolls before the shared sequence, where they can be overridden. Call it on
    // a fresh object, since damage_type reads the brand already set.
    void roll(int type)
    {
        switch (type)
        {
        case WPN_WHIP:
            distortion();
            flaming_or_freezing(6);
            chance(6, SPWPN_VENOM);
            chance(2, SPWPN_REACHING);
            chance(5, SPWPN_SPEED);
            chance(5, SPWPN_ELECTROCUTION);
            break;
        case WPN_HAMMER:
        case WPN_MACE:
        case WPN_FLAIL:
        case WPN_SPIKED_FLAIL:
        case WPN_DIRE_FLAIL:
        case WPN_GREAT_MACE:
            mace();
            break;
        case WPN_MORNINGSTAR:
            morningstar();
            break;
        case WPN_EVENINGSTAR:
            // Half of these start with draining, but the long sequence after it often replaces it.
            chance(2, SPWPN_DRAINING);
            morningstar();
            break;
        case WPN_DAGGER:
            chance(4, SPWPN_RETURNING);
            chance(10, SPWPN_PAIN);
            chance(3, SPWPN_VENOM);
            short_blade();
            break;
        case WPN_SHORT_SWORD:
        case WPN_SABRE:
            short_blade();
            break;
        case WPN_FALCHION:
        case WPN_LONG_SWORD:
            chance(12, SPWPN_VENOM);
            scimitar();
            break;
        case WPN_SCIMITAR:
            scimitar();
            break;
        case WPN_GREAT_SWORD:
        case WPN_DOUBLE_SWORD:
        case WPN_TRIPLE_SWORD:
            sword();
            break;
        case WPN_HAND_AXE:
            axe(true);
            break;
        case WPN_WAR_AXE:
        case WPN_BROAD_AXE:
        case WPN_BATTLEAXE:
        case WPN_EXECUTIONERS_AXE:
            chance(25, SPWPN_HOLY_WRATH);
            chance(14, SPWPN_DRAINING);
            axe(false);
            break;
        case WPN_SPEAR:
            pole(true);
            break;
        case WPN_TRIDENT:
        case WPN_HALBERD:
        case WPN_GLAIVE:
        case WPN_BARDICHE:
        case WPN_SCYTHE:
            chance(30, SPWPN_HOLY_WRATH);
            chance(4, SPWPN_PROTECTION);
            chance(5, SPWPN_SPEED);
            pole(false);
            break;
        case WPN_HAND_CROSSBOW:
        case WPN_SLING:
            // These two get a brand on half the passes; the larger launchers below get one on each
            // pass that rolls.
            if (!coinflip())
                launcher();
            break;
        case WPN_CROSSBOW:
        case WPN_BOW:
        case WPN_LONGBOW:
            launcher();
            break;
        case WPN_DEMON_WHIP:
        case WPN_DEMON_BLADE:
        case WPN_DEMON_TRIDENT:
            chance(10, SPWPN_PAIN);
            // Rolled for all three; a demon blade has no reach.
            if (one_chance_in(3) && type != WPN_DEMON_BLADE)
                brand = SPWPN_REACHING;
            // These later rolls can still replace the reach given above.
            chance(5, SPWPN_DRAINING);
            flaming_or_freezing(5);
            chance(5, SPWPN_ELECTROCUTION);
            chance(5, SPWPN_VAMPIRICISM);
            chance(5, SPWPN_VENOM);
            break;
        case WPN_QUARTERSTAFF:
            chance(30, SPWPN_PAIN);
            distortion();
            chance(5, SPWPN_SPEED);
            chance(10, SPWPN_VORPAL);
            chance(5, SPWPN_PROTECTION);
            break;
        // Chances apply only to what the earlier steps left: pain is 1 in 12 of the remaining
        // seven eighths, about 7 percent. About 38 percent pass through the whole chain without a
        // brand.
        case WPN_LAJATANG:
            // The first success wins.
            if (one_chance_in(8))
                brand = SPWPN_SPEED;
            else if (one_chance_in(12))
                brand = SPWPN_PAIN;
            else if (distortion_roll())
                brand = SPWPN_DISTORTION;
            else if (one_chance_in(9))
                brand = SPWPN_PROTECTION;
            else if (one_chance_in(6))
                brand = SPWPN_ELECTROCUTION;
            else if (one_chance_in(5))
                brand = SPWPN_VAMPIRICISM;
            else if (one_chance_in(6))
                brand = SPWPN_VENOM;
            break;
        // A kind without a case keeps SPWPN_NORMAL. The blessed blades are matched as a range, so
        // their numbers must stay together with no other kind between them.
        default:
            if (type >= WPN_BLESSED_FALCHION && type <= WPN_BLESSED_TRIPLE_SWORD)
                brand = SPWPN_HOLY_WRATH;
            break;
        }
    }
};
} // namespace

// Returns the brand without storing it. A positive `special` is a brand asked for and comes
// straight back, so callers can use this for forced brands as well.
int choose_weapon_brand(const item_record& item, int level)
{
    if (item.special > 0)
        return item.special;
    const bool good = level == ITEM_LEVEL_GOOD;
    // A good item gets up to five tries and stops at the first that yields a brand. Kinds with no
    // brands of their own still end unbranded.
    const int passes = good ? 5 : 1;
    for (int pass = 0; pass < passes; ++pass)
    {
        // Ordinary weapons must pass a depth roll first: 101 in 300 at level 0, 111 at level 10.
        // With one pass, failing it means no brand. Demonic weapons and good items skip it.
        if (!good && !is_demonic_weapon(item) && !x_in_y_chance(level + 101, 300))
            continue;
        // Fresh for each pass, so nothing carries over between tries.
        brand_rolls rolls;
        rolls.roll(item.sub_type);
        if (rolls.brand != SPWPN_NORMAL)
            return rolls.brand;
    }
    return SPWPN_NORMAL;
}

// The racial make a random weapon of that kind gets, after the coin flip
// that gives none; a later success overrides an earlier one.
static uint32_t roll_weapon_race(int type)
{
    // Zero means no racial make, and it is also the result for kinds without a case.
    uint32_t race = 0;
    auto chance = [&race](int n, uint32_t r)
    {
        if (one_chance_in(n))
            race = r;
    };
    switch (type)
    {
    case WPN_WHIP:
    case WPN_SPEAR:
    case WPN_TRIDENT:
        chance(4, ISFLAG_ORCISH);
        chance(4, ISFLAG_ELVEN);
        break;
    case WPN_CLUB:
        chance(2, ISFLAG_ORCISH);
        break;
    case WPN_HAMMER:
    case WPN_MORNINGSTAR:
        chance(3, ISFLAG_ORCISH);
        chance(3, ISFLAG_DWARVEN);
        break;
    case WPN_MACE:
    case WPN_FLAIL:
    case WPN_SPIKED_FLAIL:
    case WPN_DIRE_FLAIL:
    case WPN_GREAT_MACE:
        chance(4, ISFLAG_DWARVEN);
        chance(3, ISFLAG_ORCISH);
        break;
    case WPN_EVENINGSTAR:
        chance(5, ISFLAG_ORCISH);
        chance(5, ISFLAG_DWARVEN);
        break;
    case WPN_DAGGER:
        chance(3, ISFLAG_ORCISH);
        chance(4, ISFLAG_DWARVEN);
        chance(4, ISFLAG_ELVEN);
        break;
    case WPN_QUICK_BLADE:
        chance(4, ISFLAG_ELVEN);
        break;
    case WPN_SHORT_SWORD:
    case WPN_SABRE:
        chance(3, ISFLAG_ORCISH);
        chance(3, ISFLAG_DWARVEN);
        chance(3, ISFLAG_ELVEN);
        break;
    case WPN_FALCHION:
        chance(5, ISFLAG_DWARVEN);
        chance(3, ISFLAG_ORCISH);
        chance(3, ISFLAG_ELVEN);
        break;
    case WPN_LONG_SWORD:
        // A later success wins, so elven keeps its half, orcish is left with 1/4 * 1/2 = 1/8 and
        // dwarven with 1/6 * 3/4 * 1/2 = 1/16. The caller's coin flip halves these again.
        chance(6, ISFLAG_DWARVEN);
        chance(4, ISFLAG_ORCISH);
        chance(2, ISFLAG_ELVEN);
        break;
    case WPN_SCIMITAR:
        chance(5, ISFLAG_ELVEN);
        chance(2, ISFLAG_ORCISH);
        break;
    case WPN_GREAT_SWORD:
        chance(3, ISFLAG_ORCISH);
        break;
    case WPN_HAND_AXE:
    case WPN_WAR_AXE:
    case WPN_BROAD_AXE:
    case WPN_BATTLEAXE:
        chance(3, ISFLAG_ORCISH);
        chance(2, ISFLAG_DWARVEN);
        break;
    case WPN_EXECUTIONERS_AXE:
        chance(5, ISFLAG_ORCISH);
        chance(4, ISFLAG_DWARVEN);
        break;
    case WPN_HALBERD:
    case WPN_GLAIVE:
    case WPN_BARDICHE:
        chance(5, ISFLAG_ORCISH);
        break;
    case WPN_BLOWGUN:
        chance(6, ISFLAG_ELVEN);
        chance(4, ISFLAG_ORCISH);
        break;
    case WPN_HAND_CROSSBOW:
    case WPN_LONGBOW:
        chance(3, ISFLAG_ELVEN);
        break;
    case WPN_CROSSBOW:
        chance(4, ISFLAG_ORCISH);
        chance(4, ISFLAG_DWARVEN);
        break;
    case WPN_BOW:
        chance(6, ISFLAG_ORCISH);
        chance(2, ISFLAG_ELVEN);
        break;
    default:
        break;
    }
    return race;
}

// The make asked for by create_item's race argument.
static uint32_t asked_race(int item_race)
{
    switch (item_race)
    {
    case ITEM_RACE_ELVEN:
        return ISFLAG_ELVEN;
    case ITEM_RACE_DWARVEN:
        return ISFLAG_DWARVEN;
    case ITEM_RACE_ORCISH:
        return ISFLAG_ORCISH;
    // A random make also ends here as 0; the generators handle that request with their own rolls.
    default:
        return 0;
    }
}

// Tries three pools in turn: a rare list for deep levels, a plain list for shallow ones, then the
// full range by generation weight.
static int random_weapon_type(int item_level)
{
    // At level 10 this passes one time in 30 * 5 = 150. The -1 closes the list for choose_among.
    if (item_level > 6 && one_chance_in(30) && x_in_y_chance(item_level + 10, 100))
        return choose_among(WPN_LAJATANG, WPN_DEMON_WHIP, WPN_DEMON_BLADE, WPN_DEMON_TRIDENT,
                            WPN_DOUBLE_SWORD, WPN_EVENINGSTAR, WPN_EXECUTIONERS_AXE, WPN_KATANA,
                            WPN_QUICK_BLADE, WPN_TRIPLE_SWORD, -1);
    // Certain at level 0, half at level 10 and gone from level 20. The dagger is listed twice and
    // so has two chances in twelve.
    if (x_in_y_chance(20 - item_level, 20))
        return choose_among(WPN_KNIFE, WPN_QUARTERSTAFF, WPN_SLING, WPN_SPEAR, WPN_HAND_AXE,
                            WPN_MACE, WPN_DAGGER, WPN_DAGGER, WPN_CLUB, WPN_HAMMER, WPN_WHIP,
                            WPN_SABRE, -1);
    // Draws a kind evenly and keeps it with a chance of its weight in ten, so a weight of 5 is
    // kept half the time. There is no limit on tries: at least one kind from 0 to 54 must have a
    // positive weight or this never ends.
    for (;;)
    {
        const int t = random2(55);
        if (x_in_y_chance(weapon_generation_weight(t), 10))
            return t;
    }
}

// The pluses and curse of a new random artefact weapon.
static void randart_weapon_pluses(item_record& item)
{
    // Each value starts at 0 to 6, may gain up to 6 more and may lose up to 6, so the range is -6
    // to 12.
    int plus = random2(7);
    int plus2 = random2(7);
    if (one_chance_in(3))
        plus += random2(7);
    if (one_chance_in(3))
        plus2 += random2(7);
    if (one_chance_in(9))
        plus -= random2(7);
    if (one_chance_in(9))
        plus2 -= random2(7);
    // One weapon in four is cursed outright and loses the rolls above: both values become 0 to -5.
    // Of the others with a negative value, two in three are cursed.
    if (one_chance_in(4))
    {
        set_item_cursed(item);
        plus = -random2(6);
        plus2 = -random2(6);
    }
    else if ((plus < 0 || plus2 < 0) && !one_chance_in(3))
        set_item_cursed(item);
    item.plus = static_cast<int16_t>(plus);
    item.plus2 = static_cast<int16_t>(plus2);
}

// Makes the weapon an artefact when its chances pass; true when it became
// one and is finished.
static bool try_weapon_artefact(item_record& item, int force_type, int item_level, bool for_abyss)
{
    // At level 3 this is 110 in 4000, at level 10 it is 131. A club cannot pass here but may still
    // become a fixed artefact below.
    if (item.sub_type != WPN_CLUB && item_level > 2 && x_in_y_chance(3 * item_level + 101, 4000))
    {
        if (you.level_type != LEVEL_ABYSS && you.level_type != LEVEL_PANDEMONIUM
            && one_chance_in(50))
        {
            // With no unused row, or if making it fails, the weapon goes on to become a random
            // artefact instead.
            const int row = find_unused_unrandart(OBJ_WEAPONS, force_type);
            if (row != -1 && make_item_from_unrandart_table(item, row))
                return true;
        }
        make_item_artefact_with(item, fill_artefact_properties);
        // Run after the properties are filled, so these pluses are the ones that stand.
        randart_weapon_pluses(item);
        return true;
    }
    // At level 7 this is 52 in 3000 after a one in 12 roll. A false result sends the weapon back
    // to ordinary generation.
    if (item_level > 6 && one_chance_in(12) && x_in_y_chance(3 * item_level + 31, 3000))
        return make_item_fixed_artefact(item, for_abyss);
    return false;
}

// On entry `item.special` is a request: above 0 a brand to use, -1 no brand, 0 free choice. The
// steps run in order: kind, artefact, make, pluses with brand and curse, then the orcish clean-up.
void generate_weapon_item(item_record& item, bool allow_artefacts, int force_type, int item_level,
                          int item_race, bool for_abyss)
{
    item.sub_type = static_cast<uint8_t>(force_type != OBJ_RANDOM ? force_type
                                                                  : random_weapon_type(item_level));

    // A requested brand rules out artefacts, while a request for no brand does not.
    if (allow_artefacts && item.special <= 0
        && try_weapon_artefact(item, force_type, item_level, for_abyss))
        return;
    // Artefacts must have left by now, because the code below resets the pluses and would wipe
    // theirs.
    ASSERT(!is_fixed_artefact(item) && !is_random_artefact(item));

    const bool good = item_level == ITEM_LEVEL_GOOD;
    // Both flags are read before `special` is cleared, since later steps can no longer tell the
    // requests apart from it.
    const bool forced = item.special > 0;
    const bool no_ego = item.special == -1;
    if (no_ego)
        item.special = 0;

    // Done before the make is rolled, so the make suits the long sword. A club or sling asked for
    // by kind is kept.
    if (good && force_type == OBJ_RANDOM
        && (item.sub_type == WPN_CLUB || item.sub_type == WPN_SLING))
        item.sub_type = WPN_LONG_SWORD;

    item.plus = 0;
    item.plus2 = 0;

    uint32_t race = asked_race(item_race);
    // Half of the random requests stay without a make; the rest use the table for the kind.
    if (item_race == ITEM_RACE_RANDOM && !coinflip())
        race = roll_weapon_race(item.sub_type);
    set_equip_race(item, race);
    // Dropped before the make changes the pluses, so a good weapon does not take the orcish
    // penalty.
    if (good && !forced && get_item_race_flags(item) == ISFLAG_ORCISH)
        set_equip_race(item, 0);

    // Reads the make back from the item rather than from `race`, as it may have been removed just
    // above. The changes are small starting values that the later steps add to.
    switch (get_item_race_flags(item))
    {
    case ISFLAG_DWARVEN:
        if (coinflip())
            ++item.plus;
        if (coinflip())
            ++item.plus2;
        break;
    case ISFLAG_ORCISH:
        if (coinflip())
            --item.plus;
        if (coinflip())
            ++item.plus2;
        break;
    case ISFLAG_ELVEN:
        item.plus = static_cast<int16_t>(item.plus + random2(3));
        break;
    default:
        break;
    }

    if (item_level < 0)
    {
        // Uses the player's depth, because a negative item level would weaken the roll: at
        // `your_level` 10 it passes 22, which gives 123 in 300. A forced brand comes back
        // unchanged.
        if (!no_ego && (forced || one_chance_in(4)))
            item.special = choose_weapon_brand(item, 2 * you.your_level + 2);
        // Both pluses lose 1 to 3, on top of what the make gave. A level of -5 also brings a sure
        // curse.
        item.plus = static_cast<int16_t>(item.plus - 1 - random2(3));
        item.plus2 = static_cast<int16_t>(item.plus2 - 1 - random2(3));
        if (item_level == -5)
            set_item_cursed(item);
    }
    else if ((!good && !is_demonic_weapon(item) && !forced && !x_in_y_chance(item_level + 51, 200))
             || is_crude_weapon(item))
    {
        if (one_chance_in(12))
        {
            set_item_cursed(item);
            item.plus = static_cast<int16_t>(item.plus - random2(4));
            item.plus2 = static_cast<int16_t>(item.plus2 - random2(4));
            item.special = SPWPN_NORMAL;
        }
    }
    else
    {
        if (!no_ego)
            item.special = choose_weapon_brand(item, item_level);
        if (good)
        {
            // Makes up for the five passes giving no brand: both pluses gain 2 to 4.
            if (item.special == SPWPN_NORMAL)
            {
                item.plus = static_cast<int16_t>(item.plus + 2 + random2(3));
                item.plus2 = static_cast<int16_t>(item.plus2 + 2 + random2(3));
            }
            // Replaces the marker level with a real number for the two loops below. It must come
            // after choose_weapon_brand, which recognises a good item by the marker.
            item_level = 200;
        }
        // Adds 0 to 2 up to four times, so 8 at most. Going on needs a roll of at most level + 20:
        // 31 in 350 at level 10, but 221 in 350 at the 200 set for good items.
        for (int i = 0; i < 4; ++i)
        {
            item.plus = static_cast<int16_t>(item.plus + random2(3));
            if (random2(350) > item_level + 20)
                break;
        }
        // The same for `plus2` with its own odds: another round follows 61 times in 500 at level
        // 10 and 251 times at 200.
        for (int i = 0; i < 4; ++i)
        {
            item.plus2 = static_cast<int16_t>(item.plus2 + random2(3));
            if (random2(500) > item_level + 50)
                break;
        }
    }

    // Runs last because it needs the final brand. Orc slaying is taken off orcish weapons, and an
    // unforced brand is lost half the time. A caller that asks for both the orcish make and a
    // brand is left alone.
    if (get_item_race_flags(item) == ISFLAG_ORCISH && !(item_race == ITEM_RACE_ORCISH && forced))
    {
        if (item.special == SPWPN_ORC_SLAYING)
            item.special = SPWPN_NORMAL;
        else if (item.special != SPWPN_NORMAL && !forced && coinflip())
            item.special = SPWPN_NORMAL;
    }
}

// The make of a random missile; a later success overrides an earlier one.
static uint32_t roll_missile_race(int type)
{
    // There is no coin flip before these rolls, unlike for weapons. For a dart, dwarven is 1 in 6,
    // orcish 1/4 * 5/6 or about 21 percent, elven about 16, and some 47 percent have no make.
    uint32_t race = 0;
    if ((type == MI_DART || type == MI_ARROW || type == MI_JAVELIN) && one_chance_in(4))
        race = ISFLAG_ELVEN;
    if ((type == MI_DART || type == MI_ARROW || type == MI_BOLT || type == MI_JAVELIN)
        && one_chance_in(4))
        race = ISFLAG_ORCISH;
    if ((type == MI_DART || type == MI_BOLT) && one_chance_in(6))
        race = ISFLAG_DWARVEN;
    if (type == MI_NEEDLE)
    {
        if (one_chance_in(10))
            race = ISFLAG_ELVEN;
        if (one_chance_in(6))
            race = ISFLAG_ORCISH;
    }
    return race;
}

static int missile_brand(const item_record& item, int item_level)
{
    int brand = SPMSL_NORMAL;
    // Needles come out of this step with one poison or the other, never plain.
    if (item.sub_type == MI_NEEDLE)
        brand = curare_roll(item_level) ? SPMSL_CURARE : SPMSL_POISONED;
    else
    {
        // The first 150 values carry a brand, so a smaller bound means more brands: 150 in 2000 at
        // level 0 and 150 in 1450 at level 10. A good item uses exactly 150 and is sure of one,
        // split 40, 40 and 20 percent.
        const int bound = item_level == ITEM_LEVEL_GOOD ? 150 : 2000 - 55 * item_level;
        // From level 37 the bound turns negative; the roll is then fixed at 0, which means flame.
        const int r = bound <= 1 ? 0 : random2(bound);
        brand = r < 60    ? SPMSL_FLAME
                : r < 120 ? SPMSL_FROST
                : r < 150 ? SPMSL_POISONED
                          : SPMSL_NORMAL;
    }
    if (item.sub_type == MI_JAVELIN && one_chance_in(25))
        brand = SPMSL_RETURNING;
    // Reads the make, so it must already be on the item. It overrides what came before: an orcish
    // needle of curare turns into a poisoned one here a third of the time.
    if (get_item_race_flags(item) == ISFLAG_ORCISH && one_chance_in(3))
        brand = SPMSL_POISONED;
    // Last, so that poison from either source is taken off sling bullets.
    if ((item.sub_type == MI_SLING_BULLET && brand == SPMSL_POISONED)
        || item.sub_type == MI_THROWING_NET)
        brand = SPMSL_NORMAL;
    return brand;
}

void generate_missile_item(item_record& item, int force_type, int item_level, int item_race)
{
    // Remembered before clearing, as for weapons: -1 asks for no brand and a value above 0 names
    // one.
    const bool no_ego = item.special == -1;
    if (no_ego)
        item.special = 0;
    item.plus = 0;

    // The weights add up to 100, so they read as percentages. Large rocks are not in the list and
    // come only from a forced kind.
    item.sub_type = static_cast<uint8_t>(
        force_type != OBJ_RANDOM
            ? force_type
            : choose_weighted(30, MI_STONE, 20, MI_DART, 20, MI_ARROW, 12, MI_BOLT, 10, MI_NEEDLE,
                              5, MI_SLING_BULLET, 2, MI_JAVELIN, 1, MI_THROWING_NET, 0));

    // The three kinds that return here get a quantity only, with no make, brand or plus.
    switch (item.sub_type)
    {
    case MI_LARGE_ROCK:
        item.quantity = static_cast<int16_t>(2 + random2avg(5, 2));
        return;
    case MI_STONE:
    {
        // The draws go into locals because C++ does not fix the order in which the operands of a
        // sum are evaluated. The total runs from 1 to 45.
        const int first = random2(9);
        const int second = random2(12);
        const int third = random2(15);
        item.quantity = static_cast<int16_t>(1 + first + second + third + random2(12));
        return;
    }
    case MI_THROWING_NET:
        item.quantity = one_chance_in(4) ? 2 : 1;
        return;
    default:
        break;
    }

    // Set before the brand is chosen, since missile_brand looks at the make.
    set_equip_race(item, item_race == ITEM_RACE_RANDOM ? roll_missile_race(item.sub_type)
                                                       : asked_race(item_race));

    if (!no_ego)
    {
        const int brand = item.special > 0 ? item.special : missile_brand(item, item_level);
        // Cleared first because it may still hold the request; the brand is then set through
        // set_item_ego_type.
        item.special = 0;
        set_item_ego_type(item, OBJ_MISSILES, brand);
    }

    // Read back from the item, so the quantity follows the brand it really carries.
    const int brand = item.special;
    if (item.sub_type == MI_JAVELIN || brand == SPMSL_CURARE || brand == SPMSL_RETURNING)
        item.quantity = static_cast<int16_t>(random_range(2, 8));
    else
    {
        const int first = random2(9);
        const int second = random2(12);
        const int third = random2(12);
        item.quantity = static_cast<int16_t>(1 + first + second + third);
        // Branded stacks hold 1 to 31, and plain ones get up to 14 more.
        if (brand == SPMSL_NORMAL)
            item.quantity = static_cast<int16_t>(item.quantity + random2(15));
    }

    // At level 10 this is 21 in 100 and adds 0 to 4, so it may still leave the plus at 0.
    if (x_in_y_chance(item_level + 11, 100))
        item.plus = static_cast<int16_t>(item.plus + random2(5));
    const uint32_t race = get_item_race_flags(item);
    // Elven arrows and dwarven bolts gain 0 to 2 whether or not the roll above passed, for a best
    // of +6.
    if ((item.sub_type == MI_ARROW && race == ISFLAG_ELVEN)
        || (item.sub_type == MI_BOLT && race == ISFLAG_DWARVEN))
        item.plus = static_cast<int16_t>(item.plus + random2(3));
}
