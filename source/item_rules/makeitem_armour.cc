/*
 * Makes a piece of armour in steps that each depend on the one before: kind, artefact chance,
 * race, then ego and enchantment by item level. generate_armour drives this, and an artefact
 * leaves it early, skipping the race and the enchantment cap. The item's `special` field arrives
 * holding a forced ego, -1 to forbid one, or 0, and has to be read before it is overwritten.
 * random_body_armour_type draws on the same kind roll but accepts body armour alone.
 */
#include "item_rules/makeitem_armour.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/makeitem.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart_roll.h"
#include "items/randart_unrand.h"
#include "player/actor.h"
#include "player/player.h"
#include "world/branch.h"

REVISION("$Rev: 10480 $");

// Steps of the kind roll override one another: the last that passes wins.
int random_armour_type(int item_level)
{
    // The shift gives level 0 a fair chance: 11 in 35 and 11 in 60 for the next two steps. From
    // level 24 the first always passes, and from level 49 the second does too.
    const int level = item_level + 11;
    int type = choose_among(ARM_ROBE, ARM_LEATHER_ARMOUR, ARM_RING_MAIL, -1);

    if (x_in_y_chance(level, 35))
    {
        // Rolling from 0 up to a named type relies on the enum listing the ordinary body armours
        // first, in rising order.
        type = random2(ARM_CHAIN_MAIL + 1);
        if (one_chance_in(4))
            type = ARM_ANIMAL_SKIN;
    }
    if (x_in_y_chance(level, 60))
        type = random2(ARM_PLATE_MAIL + 1);
    if (one_chance_in(20) && x_in_y_chance(level, 400))
        type = choose_among(ARM_CRYSTAL_PLATE_MAIL, ARM_TROLL_HIDE, ARM_TROLL_LEATHER_ARMOUR,
                            ARM_DRAGON_HIDE, ARM_DRAGON_ARMOUR, ARM_ICE_DRAGON_HIDE,
                            ARM_ICE_DRAGON_ARMOUR, -1);
    if (one_chance_in(20) && x_in_y_chance(level, 500))
    {
        type =
            choose_among(ARM_ANIMAL_SKIN, ARM_STEAM_DRAGON_HIDE, ARM_STEAM_DRAGON_ARMOUR,
                         ARM_MOTTLED_DRAGON_HIDE, ARM_MOTTLED_DRAGON_ARMOUR, ARM_STORM_DRAGON_HIDE,
                         ARM_STORM_DRAGON_ARMOUR, ARM_GOLD_DRAGON_HIDE, ARM_GOLD_DRAGON_ARMOUR,
                         ARM_SWAMP_DRAGON_HIDE, ARM_SWAMP_DRAGON_ARMOUR, -1);
        if (type == ARM_ANIMAL_SKIN && one_chance_in(20))
            type = ARM_CRYSTAL_PLATE_MAIL;
    }
    // Coming last, this step replaces even a rare hide or crystal plate, so one roll in five ends
    // as a piece other than body armour.
    if (one_chance_in(5))
    {
        type = choose_among(ARM_SHIELD, ARM_CLOAK, ARM_HELMET, ARM_GLOVES, ARM_BOOTS, -1);
        // A helmet stays one in 7 of 9 cases: two thirds skip the reroll and a third of the rest
        // draw it again.
        if (type == ARM_HELMET && one_chance_in(3))
            type = choose_among(ARM_CAP, ARM_WIZARD_HAT, ARM_HELMET, -1);
        else if (type == ARM_SHIELD)
            type = choose_weighted(333, ARM_SHIELD, 500, ARM_BUCKLER, 167, ARM_LARGE_SHIELD, 0);
    }
    return type;
}

int random_body_armour_type(int item_level)
{
    // At least one roll in five is rejected, so a hundred misses are next to impossible; the robe
    // only guarantees an answer.
    for (int tries = 0; tries < 100; ++tries)
    {
        const int type = random_armour_type(item_level);
        if (armour_type_slot(type) == EQ_BODY_ARMOUR)
            return type;
    }
    return ARM_ROBE;
}

int choose_armour_ego(const item_record& item, int type_hint, int level)
{
    // A forced ego wins over every table below, whatever the kind of armour.
    if (item.special > 0)
        return item.special;

    switch (item.sub_type)
    {
    case ARM_ROBE:
        switch (random2(4))
        {
        case 0:
            return coinflip() ? SPARM_COLD_RESISTANCE : SPARM_FIRE_RESISTANCE;
        case 1:
            return SPARM_MAGIC_RESISTANCE;
        case 2:
            return coinflip() ? SPARM_POSITIVE_ENERGY : SPARM_RESISTANCE;
        default:
            // The Archmagi ego needs a kind that was left to chance, so asking for a robe by type
            // never yields it. At level 0 it then passes 11 times in 50.
            if (type_hint == OBJ_RANDOM && x_in_y_chance(level + 11, 50))
                return SPARM_ARCHMAGI;
            return SPARM_NORMAL;
        }

    case ARM_CLOAK:
        return choose_among(SPARM_POISON_RESISTANCE, SPARM_DARKNESS, SPARM_MAGIC_RESISTANCE,
                            SPARM_PRESERVATION, -1);

    case ARM_CAP:
    case ARM_HELMET:
        return coinflip() ? SPARM_SEE_INVISIBLE : SPARM_INTELLIGENCE;

    case ARM_WIZARD_HAT:
        if (coinflip())
            return one_chance_in(3) ? SPARM_MAGIC_RESISTANCE : SPARM_INTELLIGENCE;
        return SPARM_NORMAL;

    case ARM_GLOVES:
        return coinflip() ? SPARM_DEXTERITY : SPARM_STRENGTH;

    case ARM_BOOTS:
    case ARM_CENTAUR_BARDING:
    case ARM_NAGA_BARDING:
    {
        // Boots draw only from the first three; the resistances belong to
        // bardings.
        const int r = random2(600) + (item.sub_type == ARM_BOOTS ? 0 : 200);
        // Boots roll 0 to 599, a third for each of the first three egos. Bardings roll 200 to 799,
        // so they never get running, and cold and fire each take a sixth.
        if (r < 200)
            return SPARM_RUNNING;
        if (r < 400)
            return SPARM_LEVITATION;
        if (r < 600)
            return SPARM_STEALTH;
        if (r < 700)
            return SPARM_COLD_RESISTANCE;
        return SPARM_FIRE_RESISTANCE;
    }

    case ARM_BUCKLER:
    case ARM_SHIELD:
    case ARM_LARGE_SHIELD:
        return choose_weighted(40, SPARM_RESISTANCE, 120, SPARM_FIRE_RESISTANCE, 120,
                               SPARM_COLD_RESISTANCE, 120, SPARM_POISON_RESISTANCE, 120,
                               SPARM_POSITIVE_ENERGY, 480, SPARM_PROTECTION, 0);

    default:
    {
        // Each later success overrides the earlier ones, so the order sets the odds: poison
        // resistance 20%, magic resistance 16%, positive energy about 7%, and cold and fire about
        // 28% each, before plate mail's last roll.
        int ego = coinflip() ? SPARM_COLD_RESISTANCE : SPARM_FIRE_RESISTANCE;
        if (one_chance_in(9))
            ego = SPARM_POSITIVE_ENERGY;
        if (one_chance_in(5))
            ego = SPARM_MAGIC_RESISTANCE;
        if (one_chance_in(5))
            ego = SPARM_POISON_RESISTANCE;
        if (item.sub_type == ARM_PLATE_MAIL && one_chance_in(15))
            ego = SPARM_PONDEROUSNESS;
        return ego;
    }
    }
}

// The make a random-race armour of that kind gets (after the coin flip that
// may give none); rolls in order, the last success winning.
static uint32_t roll_armour_race(int type)
{
    uint32_t race = 0;
    auto chance = [&race](int n, uint32_t r)
    {
        if (one_chance_in(n))
            race = r;
    };
    switch (type)
    {
    case ARM_ROBE:
        // The later roll is the stronger: a robe ends elven in 1 of 4 cases, but orcish in only
        // 1/6 * 3/4 = 1 of 8.
        chance(6, ISFLAG_ORCISH);
        chance(4, ISFLAG_ELVEN);
        break;
    case ARM_LEATHER_ARMOUR:
        chance(6, ISFLAG_ELVEN);
        chance(5, ISFLAG_ORCISH);
        break;
    case ARM_RING_MAIL:
    case ARM_SCALE_MAIL:
    case ARM_CHAIN_MAIL:
        chance(6, ISFLAG_ELVEN);
        chance(5, ISFLAG_DWARVEN);
        chance(5, ISFLAG_ORCISH);
        break;
    case ARM_SPLINT_MAIL:
    case ARM_BANDED_MAIL:
    case ARM_PLATE_MAIL:
        chance(5, ISFLAG_DWARVEN);
        chance(5, ISFLAG_ORCISH);
        break;
    case ARM_CLOAK:
        chance(4, ISFLAG_ORCISH);
        chance(4, ISFLAG_DWARVEN);
        chance(4, ISFLAG_ELVEN);
        break;
    case ARM_CAP:
    case ARM_WIZARD_HAT:
        chance(6, ISFLAG_ELVEN);
        break;
    case ARM_HELMET:
        chance(6, ISFLAG_ORCISH);
        chance(5, ISFLAG_DWARVEN);
        break;
    case ARM_GLOVES:
    case ARM_BOOTS:
        chance(4, ISFLAG_ORCISH);
        chance(4, ISFLAG_ELVEN);
        chance(6, ISFLAG_DWARVEN);
        break;
    case ARM_BUCKLER:
    case ARM_SHIELD:
    case ARM_LARGE_SHIELD:
        chance(4, ISFLAG_ORCISH);
        chance(4, ISFLAG_ELVEN);
        chance(3, ISFLAG_DWARVEN);
        break;
    default:
        // Hides, crystal plate, animal skins and bardings have no entry, so they get no race by
        // chance.
        break;
    }
    return race;
}

static uint32_t armour_race(int item_race, int type)
{
    // A race asked for by name is given to any kind of armour; only the random one looks at the
    // type.
    switch (item_race)
    {
    case ITEM_RACE_ELVEN:
        return ISFLAG_ELVEN;
    case ITEM_RACE_DWARVEN:
        return ISFLAG_DWARVEN;
    case ITEM_RACE_ORCISH:
        return ISFLAG_ORCISH;
    case ITEM_RACE_RANDOM:
        return coinflip() ? 0 : roll_armour_race(type);
    default:
        return 0;
    }
}

// Makes the armour an artefact when its chance passes; true when it did and
// the armour is finished.
static bool try_armour_artefact(item_record& item, int force_type, int item_level)
{
    // Levels up to 2 never give an artefact. Level 3 has 110 chances in 4000, level 50 has 251 and
    // a good item 1154.
    if (item_level <= 2 || !x_in_y_chance(3 * item_level + 101, 4000))
        return false;

    if (you.level_type != LEVEL_ABYSS && you.level_type != LEVEL_PANDEMONIUM && one_chance_in(50))
    {
        const int row = find_unused_unrandart(OBJ_ARMOUR, force_type);
        // When no row is free or the making fails, the piece goes on to become a random artefact
        // instead.
        if (row != -1 && make_item_from_unrandart_table(item, row))
            return true;
    }

    if (item.sub_type == ARM_BOOTS)
    {
        if (one_chance_in(10))
            item.sub_type = coinflip() ? ARM_NAGA_BARDING : ARM_CENTAUR_BARDING;
    }
    else
        hide_to_armour(item);

    make_item_artefact_with(item, fill_artefact_properties);
    int plus;
    if (one_chance_in(5))
    {
        set_item_cursed(item);
        // The plus runs from 0 down to -5, so a cursed artefact may still show no minus.
        plus = -random2(6);
    }
    else
    {
        // This branch ends between -7 and +6, and two in three of the negative results are cursed.
        plus = random2(4);
        if (one_chance_in(5))
            plus += random2(4);
        if (one_chance_in(6))
            plus -= random2(8);
        if (plus < 0 && !one_chance_in(3))
            set_item_cursed(item);
    }
    item.plus = static_cast<int16_t>(plus);
    return true;
}

// Relies on the enum keeping robe to plate mail in one unbroken run.
static bool is_plain_body_armour(int type) { return type >= ARM_ROBE && type <= ARM_PLATE_MAIL; }

void generate_armour(item_record& item, bool allow_artefacts, int force_type, int item_level,
                     int item_race)
{
    item.sub_type = static_cast<uint8_t>(force_type != OBJ_RANDOM ? force_type
                                                                  : random_armour_type(item_level));

    if (allow_artefacts && try_armour_artefact(item, force_type, item_level))
        return;

    if (is_helmet(item) && one_chance_in(3))
        set_helmet_random_desc(item);

    if (item_race == ITEM_RACE_RANDOM && item.sub_type == ARM_BOOTS)
    {
        // Naga bardings take 1/8 and centaur bardings 7/8 * 1/7 = 1/8, leaving three boots in
        // four. This comes before the race roll, so a barding made here gets no race.
        if (one_chance_in(8))
            item.sub_type = ARM_NAGA_BARDING;
        else if (one_chance_in(7))
            item.sub_type = ARM_CENTAUR_BARDING;
    }

    set_equip_race(item, armour_race(item_race, item.sub_type));
    if (get_item_race_flags(item) == ISFLAG_DWARVEN && coinflip())
        ++item.plus;

    const bool good = item_level == ITEM_LEVEL_GOOD;
    const bool forced = item.special > 0;
    const bool no_ego = item.special == -1;
    // The -1 is only a mark; once remembered in `no_ego` it must go, or it would stay on the item
    // as its ego.
    if (no_ego)
        item.special = 0;

    if (item_level < 0)
    {
        // Bad armour: its ego is chosen as for the player's depth, and a
        // robe of the Archmagi never comes of it.
        if (!no_ego && (forced || one_chance_in(4)))
            set_item_ego_type(item, OBJ_ARMOUR,
                              choose_armour_ego(item, item.sub_type, 2 * you.your_level + 2));
        // The loss is 1 to 3, so a dwarven piece that gained one above can still end at 0.
        item.plus -= static_cast<int16_t>(1 + random2(3));
        if (item_level == -5)
            set_item_cursed(item);
    }
    else if (!good && !forced && item.sub_type != ARM_WIZARD_HAT
             && !x_in_y_chance(item_level + 51, 250))
    {
        // Plain armour lands here unless (level + 51) in 250 passes: about 80% of the time at
        // level 0 and 60% at level 50. One in twelve is cursed, and a fifth of those lose 0 to 2.
        if (one_chance_in(12))
        {
            set_item_cursed(item);
            if (one_chance_in(5))
                item.plus -= static_cast<int16_t>(random2(3));
        }
        set_item_ego_type(item, OBJ_ARMOUR, SPARM_NORMAL);
    }
    else
    {
        item.plus += static_cast<int16_t>(random2(3));
        if (is_plain_body_armour(item.sub_type) && x_in_y_chance(item_level + 21, 300))
            item.plus += static_cast<int16_t>(random2(3));

        // At level 0 this passes 31 times in 350; a good item, with 382 in 350, always passes.
        // Orcish armour that is neither good nor forced also needs to be plain body armour and win
        // a coin flip. A forced ego that misses the roll is still in `special`, where create_item
        // put it.
        if (!no_ego && x_in_y_chance(item_level + 31, 350)
            && (good || forced || get_item_race_flags(item) != ISFLAG_ORCISH
                || (is_plain_body_armour(item.sub_type) && coinflip())))
        {
            set_item_ego_type(item, OBJ_ARMOUR, choose_armour_ego(item, force_type, item_level));
            // Ponderousness is paid for with 3 to 6 extra enchantment, subject to the cap below.
            if (get_armour_ego_type(item) == SPARM_PONDEROUSNESS)
                item.plus += static_cast<int16_t>(3 + random2(4));
        }
    }

    // This has to come before the last step, which sets a raw hide's plus to 0; once turned into
    // armour, the piece keeps its enchantment.
    if (good)
        hide_to_armour(item);

    // Hides, the armours made of them, crystal plate and animal skins take
    // no ego of chance; a forced one stays.
    if (!forced
        && (armour_is_hide(item, true) || item.sub_type == ARM_CRYSTAL_PLATE_MAIL
            || item.sub_type == ARM_ANIMAL_SKIN))
        set_item_ego_type(item, OBJ_ARMOUR, SPARM_NORMAL);

    // The cap follows every addition above. There is no lower limit, so minuses stand.
    if (item.plus > armour_max_enchant(item))
        item.plus = static_cast<int16_t>(armour_max_enchant(item));
    if (armour_is_hide(item, false))
        item.plus = 0;
}
