/*
 * Settles whether a summoned demon, berserker or holy being sides with the player and how long it
 * stays, then places it and tells the player. For demons the work is layered: a cast_ function
 * opens the gate, a summon_ function rolls mood and lifetime from the power, and
 * summon_demon_monster does the placing. A placed creature is reached through its index in menv,
 * with -1 for a failed placement. The summon_ functions fail without a message, which leaves the
 * cast_ functions to print one.
 */
#include "magic/spl-summon-demons.h"

#include <string>

#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_pick.h"
#include "magic/spl-summon.h"
#include "monsters/enchantments.h"
#include "monsters/monster_record.h"
#include "player/stock_messages.h"
#include "world/env.h"

REVISION("$Rev: 10531 $");

bool summon_demon_monster(int god, int summon_type, int type, int abj, bool friendly, bool charmed)
{
    const int behaviour = friendly ? BEH_FRIENDLY : charmed ? BEH_CHARMED : BEH_HOSTILE;
    const int index =
        place_summon(summon_request(type, behaviour, abj, summon_type, PLACE_FORCE_BEHAVIOUR, god));
    if (index == -1)
        return false;

    mpr("A demon appears!");
    // The aura check stands first in the condition so that it runs for friendly demons too; when
    // it returns true, the mood line is dropped.
    if (!check_aura_enrage(menv[index]) && !friendly)
        mpr(charmed ? "You don't feel so good about this..." : "It doesn't look very happy.");
    return true;
}

bool summon_demon_of_class(int god, int summon_type, int demon_class, int abj, bool friendly,
                           bool charmed)
{
    return summon_demon_monster(god, summon_type, random_demon_of_class(demon_class), abj, friendly,
                                charmed);
}

bool summon_lesser_demon(int power, int god, int summon_type)
{
    // At power 10 the draw is 0 to 9 and 4 or more is friendly, so 6 in 10; at power 4 or below
    // the demon is hostile.
    const bool friendly = random2(power) > 3;
    const int abj = summon_abjuration_roll(power);
    return summon_demon_of_class(god, summon_type, 0, abj, friendly, false);
}

bool summon_common_demon(int power, int god, int summon_type)
{
    const bool friendly = random2(power) > 3;
    const int abj = summon_abjuration_roll(power);
    return summon_demon_of_class(god, summon_type, 1, abj, friendly, false);
}

bool summon_greater_demon(int power, int god, int summon_type)
{
    // The lifetime is fixed at 5, and the power decides the charm alone: at power 60, 54 draws in
    // 60 pass; at 6 or below, none.
    const bool charmed = random2(power) > 5;
    return summon_demon_of_class(god, summon_type, 2, 5, false, charmed);
}

bool summon_demon_type(int type, int power, int god, int summon_type)
{
    const bool friendly = random2(power) > 3;
    const int abj = summon_abjuration_roll(power);
    return summon_demon_monster(god, summon_type, type, abj, friendly, false);
}

static const char* const PANDEMONIUM_GATE = "You open a gate to Pandemonium!";

bool cast_summon_demon(int power, int god)
{
    mpr(PANDEMONIUM_GATE);
    const bool placed = summon_common_demon(power, god, SPELL_SUMMON_DEMON);
    if (!placed)
        stock_message(STOCK_NOTHING_HAPPENS);
    return placed;
}

bool cast_demonic_horde(int power, int god)
{
    // The size of the horde is drawn before the gate opens.
    const int count = 7 + random2(5);
    mpr(PANDEMONIUM_GATE);
    bool placed = false;
    // Mood, lifetime and demon are rolled anew for each of the 7 to 11, so one horde can mix
    // friends and foes. One success is enough to return true.
    for (int i = 0; i < count; ++i)
        if (summon_lesser_demon(power, god, SPELL_DEMONIC_HORDE))
            placed = true;
    if (!placed)
        stock_message(STOCK_NOTHING_HAPPENS);
    return placed;
}

bool cast_summon_greater_demon(int power, int god)
{
    mpr(PANDEMONIUM_GATE);
    const bool placed = summon_greater_demon(power, god, SPELL_SUMMON_GREATER_DEMON);
    if (!placed)
        stock_message(STOCK_NOTHING_HAPPENS);
    return placed;
}

static int berserker_type(int power)
{
    if (power <= 100)
        return coinflip() ? MONS_BLACK_BEAR : MONS_GRIZZLY_BEAR;
    if (power <= 140)
        return one_chance_in(3) ? MONS_TWO_HEADED_OGRE : MONS_OGRE;
    // The upper bound belongs to the band, so 180 still gives a troll and 181 a giant. Of eight
    // equal draws, 1 is a deep troll, 2 iron, 2 rock and, by the default, 3 plain trolls.
    if (power <= 180)
    {
        switch (random2(8))
        {
        case 0:
            return MONS_DEEP_TROLL;
        case 1:
        case 2:
            return MONS_IRON_TROLL;
        case 3:
        case 4:
            return MONS_ROCK_TROLL;
        default:
            return MONS_TROLL;
        }
    }
    return coinflip() ? MONS_HILL_GIANT : MONS_STONE_GIANT;
}

bool summon_berserker(int power, int god, int summon_type, bool force_hostile)
{
    const int abj = summon_abjuration_roll(power);
    const int type = berserker_type(power);
    const int index = place_summon(
        summon_request(type, force_hostile ? BEH_HOSTILE : BEH_FRIENDLY, abj, summon_type, 0, god));
    if (index == -1)
        return false;

    monsters& mon = menv[index];
    // Must come before ENCH_BERS is read, since the stretch starts from this rage.
    mon.go_berserk(false);
    // Both the rage and the stay last half as long again as the rage would.
    monster_enchantment berserk = get_enchantment(mon, ENCH_BERS);
    // A rage of 25 becomes 37, the half being dropped. Both enchantments are local copies, so
    // update_enchantment has to write them back; the lifetime given at placement is replaced.
    const int stretched = berserk.duration * 3 / 2;
    berserk.duration = berserk.max_duration = stretched;
    update_enchantment(mon, berserk);
    monster_enchantment abjuration = get_enchantment(mon, ENCH_ABJ);
    abjuration.duration = abjuration.max_duration = stretched;
    update_enchantment(mon, abjuration);

    check_aura_enrage(mon);
    return true;
}

bool summon_holy_being(int power, int god, int summon_type, bool force_hostile, bool permanent,
                       bool quiet)
{
    const int abj = permanent ? 0 : summon_abjuration_roll(power);
    const int type = coinflip() ? MONS_DAEVA : MONS_ANGEL;
    const int index = place_summon(summon_request(type, force_hostile ? BEH_HOSTILE : BEH_FRIENDLY,
                                                  abj, summon_type, PLACE_FORCE_BEHAVIOUR, god));
    if (index == -1)
        return false;

    monsters& mon = menv[index];
    mon.flags |= MF_CONVERSION_TRIED;
    if (!quiet)
    {
        mpr(std::string("You are momentarily dazzled by a brilliant ")
            + (type == MONS_DAEVA ? "golden " : "white ") + "light.");
    }
    // No mood line follows here, so the result is not needed.
    check_aura_enrage(mon);
    return true;
}
