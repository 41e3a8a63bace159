/*
 * Decides which company a monster brings and who belongs to it. choose_band turns a leader's type
 * and the power into a band code and a size; band_member_type turns such a code into one member's
 * type, by a fixed answer, a coin or a roll against a table. Neither keeps anything between calls,
 * but both use the random generator, so an added, dropped or reordered draw shifts the results
 * after it. Besides its arguments, choose_band reads the player's branch and level type.
 */
#include "levelgen/monster_bands.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/mon_pick.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "world/branch.h"

REVISION("$Rev: 10496 $");

// Stands both for leaders without a band and for those whose chance or power test fails.
static constexpr band_choice no_band = {BAND_NONE, 0};

// Every random draw below is made in the order written: the draws of one
// expression are split into statements, since C++ leaves the order of the
// operands of + unspecified.
band_choice choose_band(int leader_type, int power)
{
    // random2(n) gives 0 to n - 1, so "2 + random2(4)" means 2 to 5 members. Power matters only to
    // centaurs, big kobolds and the draconians below Tiamat; the other leaders ignore it.
    switch (leader_type)
    {
    case MONS_CENTAUR:
    case MONS_CENTAUR_WARRIOR:
        // The power test stands first, so at power 9 or less no chance is drawn at all. From 10
        // up, one centaur in three leads 2 to 5 others.
        if (power > 9 && one_chance_in(3))
            return {BAND_CENTAURS, 2 + random2(4)};
        return no_band;
    case MONS_JACKAL:
        return {BAND_JACKALS, 1 + random2(3)};
    case MONS_KILLER_BEE:
        return {BAND_KILLER_BEES, 2 + random2(4)};
    case MONS_ORC:
        // A lone orc half of the time; otherwise a band as the orc wizard's.
        if (coinflip())
            return no_band;
        return {BAND_ORCS, 2 + random2(3)};
    case MONS_ORC_WIZARD:
        return {BAND_ORCS, 2 + random2(3)};
    case MONS_UGLY_THING:
        return {BAND_UGLY_THINGS, 2 + random2(4)};
    case MONS_CYCLOPS:
        // The chance is drawn even in the Shoals, where the flock is sure.
        if (one_chance_in(5) || player_in_branch(BRANCH_SHOALS))
            return {BAND_SHEEP, 2 + random2(3)};
        return no_band;
    case MONS_YAK:
        return {BAND_YAKS, 2 + random2(4)};
    case MONS_ORC_WARRIOR:
    case MONS_ORC_PRIEST:
        return {BAND_ORC_WARRIOR, 2 + random2(3)};
    case MONS_KOBOLD_DEMONOLOGIST:
        if (coinflip())
            return {BAND_KOBOLD_DEMONOLOGIST, 3 + random2(6)};
        return no_band;
    case MONS_BIG_KOBOLD:
        // No chance is involved: from power 4 a big kobold is sure to bring 2 to 7 members, and
        // below that none.
        if (power >= 4)
            return {BAND_KOBOLDS, 2 + random2(6)};
        return no_band;
    case MONS_FLYING_SKULL:
        return {BAND_FLYING_SKULLS, 2 + random2(4)};
    case MONS_HELL_HOUND:
        return {BAND_HELL_HOUNDS, 2 + random2(3)};
    case MONS_SLIME_CREATURE:
        return {BAND_SLIME_CREATURES, 2 + random2(4)};
    case MONS_HELL_KNIGHT:
    case MONS_MARGERY:
        return {BAND_HELL_KNIGHTS, 4 + random2(4)};
    case MONS_NECROMANCER:
    case MONS_JOSEPHINE:
    case MONS_VAMPIRE_MAGE:
        return {BAND_NECROMANCER, 4 + random2(4)};
    case MONS_ORC_HIGH_PRIEST:
        return {BAND_ORC_HIGH_PRIEST, 4 + random2(4)};
    case MONS_GNOLL:
        // An even choice between 2 and 3, made with a coin where other leaders roll a range.
        return {BAND_GNOLLS, coinflip() ? 3 : 2};
    case MONS_YAKTAUR:
    case MONS_YAKTAUR_CAPTAIN:
        if (coinflip())
            return {BAND_YAKTAURS, 2 + random2(3)};
        return no_band;
    case MONS_DEATH_YAK:
        return {BAND_DEATH_YAKS, 2 + random2(4)};
    case MONS_BUMBLEBEE:
        return {BAND_BUMBLEBEES, 2 + random2(4)};
    case MONS_INSUBSTANTIAL_WISP:
        return {BAND_INSUBSTANTIAL_WISPS, 4 + random2(5)};
    case MONS_OGRE_MAGE:
        return {BAND_OGRE_MAGE, 4 + random2(4)};
    case MONS_WAR_DOG:
        return {BAND_WAR_DOGS, 2 + random2(4)};
    case MONS_GREY_RAT:
        return {BAND_GREY_RATS, 4 + random2(6)};
    case MONS_GREEN_RAT:
        return {BAND_GREEN_RATS, 4 + random2(6)};
    case MONS_ORANGE_RAT:
        return {BAND_ORANGE_RATS, 3 + random2(4)};
    case MONS_SHEEP:
        return {BAND_SHEEP, 3 + random2(5)};
    case MONS_GHOUL:
        return {BAND_GHOULS, 2 + random2(3)};
    case MONS_HOG:
        return {BAND_HOGS, 1 + random2(3)};
    case MONS_GIANT_MOSQUITO:
        return {BAND_GIANT_MOSQUITOES, 1 + random2(3)};
    case MONS_DEEP_TROLL:
        return {BAND_DEEP_TROLLS, 3 + random2(3)};
    case MONS_BLINK_FROG:
        return {BAND_BLINK_FROGS, 2 + random2(3)};
    case MONS_HARPY:
        return {BAND_HARPIES, 2 + random2(3)};
    case MONS_HELLWING:
        if (coinflip())
            return {BAND_HELLWING, 1 + random2(4)};
        return no_band;
    case MONS_EXECUTIONER:
        if (coinflip())
            return {BAND_EXECUTIONER, 1 + random2(3)};
        return no_band;
    case MONS_BALRUG:
        return {BAND_BALRUG, 2 + random2(3)};
    case MONS_CACODEMON:
        return {BAND_CACODEMON, 1 + random2(3)};
    case MONS_NAGA_MAGE:
    case MONS_NAGA_WARRIOR:
        return {BAND_NAGAS, 3 + random2(4)};
    case MONS_ORC_WARLORD:
    case MONS_VUROV_IDUV:
    {
        // Two draws: 8..15 members.
        const int first = 5 + random2(5);
        // The sum of two rolls favours middle sizes: of the 20 equally likely pairs, four give 11
        // and four give 12, but only one gives 8 and one gives 15.
        return {BAND_ORC_KNIGHT, first + 3 + random2(4)};
    }
    case MONS_ORC_KNIGHT:
        return {BAND_ORC_KNIGHT, 3 + random2(4)};
    case MONS_DEEP_ELF_FIGHTER:
        if (coinflip())
            return {BAND_DEEP_ELF_FIGHTER, 3 + random2(4)};
        return no_band;
    case MONS_DEEP_ELF_KNIGHT:
        if (coinflip())
            return {BAND_DEEP_ELF_KNIGHT, 3 + random2(4)};
        return no_band;
    case MONS_DEEP_ELF_HIGH_PRIEST:
        if (coinflip())
            return {BAND_DEEP_ELF_HIGH_PRIEST, 3 + random2(4)};
        return no_band;
    // Shares the death yaks' band code but not their size: 3 to 5 here, against 2 to 5 for a death
    // yak leader.
    case MONS_POLYPHEMUS:
        return {BAND_DEATH_YAKS, 3 + random2(3)};
    // Coloured draconians need power 19 or more, a one in three chance and an ordinary dungeon
    // level; the band then has 2 to 4 members.
    case MONS_BLACK_DRACONIAN:
    case MONS_MOTTLED_DRACONIAN:
    case MONS_YELLOW_DRACONIAN:
    case MONS_GREEN_DRACONIAN:
    case MONS_PURPLE_DRACONIAN:
    case MONS_RED_DRACONIAN:
    case MONS_WHITE_DRACONIAN:
    case MONS_PALE_DRACONIAN:
        // The chance is drawn before the level type is looked at.
        if (power > 18 && one_chance_in(3) && you.level_type == LEVEL_DUNGEON)
            return {BAND_DRACONIANS, random_range(2, 4)};
        return no_band;
    case MONS_DRACONIAN_CALLER:
    case MONS_DRACONIAN_MONK:
    case MONS_DRACONIAN_ZEALOT:
    case MONS_DRACONIAN_SHIFTER:
    case MONS_DRACONIAN_ANNIHILATOR:
    case MONS_DRACONIAN_KNIGHT:
    case MONS_DRACONIAN_SCORCHER:
        // Job draconians need no luck: from power 21 on a dungeon level the band is certain, with
        // 3 to 6 members. The test itself draws nothing.
        if (power >= 21 && you.level_type == LEVEL_DUNGEON)
            return {BAND_DRACONIANS, random_range(3, 6)};
        return no_band;
    case MONS_TIAMAT:
    {
        // Two draws: 8..14 members.
        const int first = random_range(3, 6);
        // Both ranges include their ends, so the total runs from 3 + 3 + 2 to 6 + 6 + 2. Of the 16
        // pairs four give 11, the likeliest size.
        return {BAND_DRACONIANS, first + random_range(3, 6) + 2};
    }
    case MONS_HELL_HOG:
        return {BAND_HELL_HOGS, 1 + random2(3)};
    case MONS_BOGGART:
        return {BAND_BOGGARTS, 2 + random2(3)};
    case MONS_SKELETAL_WARRIOR:
        return {BAND_SKELETAL_WARRIORS, 2 + random2(3)};
    case MONS_PANDEMONIUM_LORD:
        return {BAND_PANDEMONIUM_DEMONS, random_range(1, 3)};
    case MONS_AZRAEL:
        return {BAND_AZRAEL, 4 + random2(5)};
    case MONS_ILSUIW:
        return {BAND_MERFOLK, 3 + random2(3)};
    // Leader types without a case of their own get no band, and no random number is drawn for
    // them.
    default:
        return no_band;
    }
}

// An orc band's member: two chances, both drawn, the second deciding first.
static int orc_band_member(int wizard_chance, int priest_chance)
{
    // Both chances are stored before either is tested, so the number of draws is the same whatever
    // the outcome.
    const bool wizard = one_chance_in(wizard_chance);
    const bool priest = one_chance_in(priest_chance);
    // The priest wins when both chances hit. With chances 6 and 8 that makes 6 priests, 7 wizards
    // and 35 plain orcs in 48; with 5 and 7 it makes 5, 6 and 24 in 35.
    if (priest)
        return MONS_ORC_PRIEST;
    return wizard ? MONS_ORC_WIZARD : MONS_ORC;
}

namespace
{
// A member chosen by a roll: the first row whose `from` the roll reaches,
// rows from the top down.
struct member_step
{
    // Lowest roll that selects this row. Rows must descend and the last must start at 0, or some
    // rolls would match nothing or the wrong row.
    int from;
    monster_type type;
};
} // namespace

// A row's share is the gap between its start and that of the row above; the top row takes whatever
// the caller's roll range leaves over it. Changing a table therefore means checking the random2
// bound in band_member_type as well.
template <int N> static int member_by_roll(const member_step (&steps)[N], int roll)
{
    for (const member_step& step : steps)
        if (roll >= step.from)
            return step.type;
    // Reached only by a roll below the last row's start. The tables here end at 0, so that would
    // take a negative roll.
    return MONS_PROGRAM_BUG;
}

// clang-format off
static const member_step orc_knight_band[] = {
    {18, MONS_ORC}, {9, MONS_ORC_WARRIOR}, {7, MONS_WARG}, {5, MONS_ORC_WIZARD},
    {3, MONS_ORC_PRIEST}, {2, MONS_OGRE}, {1, MONS_TROLL}, {0, MONS_ORC_SORCERER},
};
// Rolled with random2(13): each zombie and skeleton row covers three rolls and the necrophage just
// one.
static const member_step necromancer_band[] = {
    {10, MONS_SMALL_ZOMBIE}, {7, MONS_LARGE_ZOMBIE}, {4, MONS_SMALL_SKELETON},
    {1, MONS_LARGE_SKELETON}, {0, MONS_NECROPHAGE},
};
// Rolled with random2(11): soldiers take 5 to 10, six rolls of the eleven, and the other five
// types one each.
static const member_step deep_elf_fighter_band[] = {
    {5, MONS_DEEP_ELF_SOLDIER}, {4, MONS_DEEP_ELF_FIGHTER}, {3, MONS_DEEP_ELF_KNIGHT},
    {2, MONS_DEEP_ELF_CONJURER}, {1, MONS_DEEP_ELF_MAGE}, {0, MONS_DEEP_ELF_PRIEST},
};
// Rolled with random2(208): soldiers and fighters have 48 rolls each, knights 32, mages 28, and
// priests, conjurers and summoners 16 each. The last four types have a single roll apiece.
static const member_step deep_elf_knight_band[] = {
    {160, MONS_DEEP_ELF_SOLDIER}, {112, MONS_DEEP_ELF_FIGHTER}, {80, MONS_DEEP_ELF_KNIGHT},
    {52, MONS_DEEP_ELF_MAGE}, {36, MONS_DEEP_ELF_PRIEST}, {20, MONS_DEEP_ELF_CONJURER},
    {4, MONS_DEEP_ELF_SUMMONER}, {3, MONS_DEEP_ELF_DEMONOLOGIST},
    {2, MONS_DEEP_ELF_ANNIHILATOR}, {1, MONS_DEEP_ELF_SORCERER}, {0, MONS_DEEP_ELF_DEATH_MAGE},
};
// Rolled with random2(16): three rolls each for soldiers, fighters and priests, and one for each
// of the seven casters after them.
static const member_step deep_elf_high_priest_band[] = {
    {13, MONS_DEEP_ELF_SOLDIER}, {10, MONS_DEEP_ELF_FIGHTER}, {7, MONS_DEEP_ELF_PRIEST},
    {6, MONS_DEEP_ELF_MAGE}, {5, MONS_DEEP_ELF_SUMMONER}, {4, MONS_DEEP_ELF_CONJURER},
    {3, MONS_DEEP_ELF_DEMONOLOGIST}, {2, MONS_DEEP_ELF_ANNIHILATOR},
    {1, MONS_DEEP_ELF_SORCERER}, {0, MONS_DEEP_ELF_DEATH_MAGE},
};
// Rolled with random2(13): eight kobolds to four big kobolds and one further demonologist.
static const member_step kobold_demonologist_band[] = {
    {5, MONS_KOBOLD}, {1, MONS_BIG_KOBOLD}, {0, MONS_KOBOLD_DEMONOLOGIST},
};
// Rolls 24..36 happen only at power 24 and deeper: the job draconians.
static const member_step draconian_band[] = {
    {36, MONS_DRACONIAN_CALLER}, {34, MONS_DRACONIAN_KNIGHT}, {32, MONS_DRACONIAN_MONK},
    {30, MONS_DRACONIAN_SHIFTER}, {28, MONS_DRACONIAN_ANNIHILATOR},
    {26, MONS_DRACONIAN_SCORCHER}, {24, MONS_DRACONIAN_ZEALOT},
    {21, MONS_YELLOW_DRACONIAN}, {18, MONS_GREEN_DRACONIAN}, {15, MONS_BLACK_DRACONIAN},
    {12, MONS_WHITE_DRACONIAN}, {9, MONS_PALE_DRACONIAN}, {6, MONS_PURPLE_DRACONIAN},
    {3, MONS_MOTTLED_DRACONIAN}, {0, MONS_RED_DRACONIAN},
};
// clang-format on

static int pandemonium_band_member()
{
    // Arguments to choose_weighted go in pairs of weight and value, ended by a zero weight. At 50
    // to 10, five of six undead picked here are plain liches.
    if (one_chance_in(7))
        return choose_weighted(50, MONS_LICH, 10, MONS_ANCIENT_LICH, 0);
    // Reached in the six cases of seven left by the test above, so this branch also comes to one
    // in seven overall, and the demons below get the remaining five.
    if (one_chance_in(6))
        return choose_weighted(50, MONS_SMALL_ABOMINATION, 40, MONS_LARGE_ABOMINATION, 10,
                               MONS_TENTACLED_MONSTROSITY, 0);
    // The class is drawn first and a demon of it second. The weights add up to 80, so common
    // demons come up five times in eight, greater ones twice and the random class once.
    return random_demon_of_class(
        choose_weighted(50, DEMON_COMMON, 20, DEMON_GREATER, 10, DEMON_RANDOM, 0));
}

// Yields one member per call, so repeated calls with the same band can give a mixed group. The
// answer can be MONS_PROGRAM_BUG, which callers must be ready for.
int band_member_type(int band, int power)
{
    switch (band)
    {
    case BAND_KOBOLDS:
        return MONS_KOBOLD;
    case BAND_ORCS:
        return orc_band_member(6, 8);
    case BAND_ORC_WARRIOR:
        return orc_band_member(5, 7);
    case BAND_ORC_KNIGHT:
    case BAND_ORC_HIGH_PRIEST:
        // Knights' and high priests' bands share one table. Of the 30 rolls, 12 give orcs and 9
        // warriors; wargs, wizards and priests have two each, and ogres, trolls and sorcerers one
        // each.
        return member_by_roll(orc_knight_band, random2(30));
    case BAND_KILLER_BEES:
        return MONS_KILLER_BEE;
    case BAND_FLYING_SKULLS:
        return MONS_FLYING_SKULL;
    case BAND_SLIME_CREATURES:
        return MONS_SLIME_CREATURE;
    case BAND_YAKS:
        return MONS_YAK;
    case BAND_UGLY_THINGS:
        // Up to power 21 the chance is not drawn and the member is an ordinary ugly thing; from 22
        // one in four is a very ugly one.
        return power > 21 && one_chance_in(4) ? MONS_VERY_UGLY_THING : MONS_UGLY_THING;
    case BAND_HELL_HOUNDS:
        return MONS_HELL_HOUND;
    case BAND_JACKALS:
        return MONS_JACKAL;
    case BAND_HELL_KNIGHTS:
        return one_chance_in(4) ? MONS_NECROMANCER : MONS_HELL_KNIGHT;
    case BAND_GNOLLS:
        return MONS_GNOLL;
    case BAND_BUMBLEBEES:
        return MONS_BUMBLEBEE;
    case BAND_CENTAURS:
        return MONS_CENTAUR;
    case BAND_YAKTAURS:
        return MONS_YAKTAUR;
    case BAND_INSUBSTANTIAL_WISPS:
        return MONS_INSUBSTANTIAL_WISP;
    case BAND_OGRE_MAGE:
        return one_chance_in(3) ? MONS_TWO_HEADED_OGRE : MONS_OGRE;
    case BAND_DEATH_YAKS:
        return MONS_DEATH_YAK;
    case BAND_NECROMANCER:
        return member_by_roll(necromancer_band, random2(13));
    case BAND_BALRUG:
        return coinflip() ? MONS_NEQOXEC : MONS_ORANGE_DEMON;
    case BAND_CACODEMON:
        return MONS_LEMURE;
    case BAND_EXECUTIONER:
        return coinflip() ? MONS_SMALL_ABOMINATION : MONS_LARGE_ABOMINATION;
    case BAND_HELLWING:
        return coinflip() ? MONS_HELLWING : MONS_SMOKE_DEMON;
    case BAND_DEEP_ELF_FIGHTER:
        return member_by_roll(deep_elf_fighter_band, random2(11));
    case BAND_DEEP_ELF_KNIGHT:
        return member_by_roll(deep_elf_knight_band, random2(208));
    case BAND_DEEP_ELF_HIGH_PRIEST:
        return member_by_roll(deep_elf_high_priest_band, random2(16));
    case BAND_KOBOLD_DEMONOLOGIST:
        return member_by_roll(kobold_demonologist_band, random2(13));
    case BAND_NAGAS:
        return MONS_NAGA;
    case BAND_WAR_DOGS:
        return MONS_WAR_DOG;
    case BAND_GREY_RATS:
        return MONS_GREY_RAT;
    case BAND_GREEN_RATS:
        return MONS_GREEN_RAT;
    case BAND_ORANGE_RATS:
        return MONS_ORANGE_RAT;
    case BAND_SHEEP:
        return MONS_SHEEP;
    case BAND_GHOULS:
        return coinflip() ? MONS_GHOUL : MONS_NECROPHAGE;
    case BAND_DEEP_TROLLS:
        return MONS_DEEP_TROLL;
    case BAND_HOGS:
        return MONS_HOG;
    case BAND_HELL_HOGS:
        return MONS_HELL_HOG;
    case BAND_GIANT_MOSQUITOES:
        return MONS_GIANT_MOSQUITO;
    case BAND_BOGGARTS:
        return MONS_BOGGART;
    case BAND_BLINK_FROGS:
        return MONS_BLINK_FROG;
    case BAND_SKELETAL_WARRIORS:
        return MONS_SKELETAL_WARRIOR;
    case BAND_DRACONIANS:
        // The roll's range carries the power rule. Below 24 it stops at 23, which leaves the eight
        // colours with three rolls each. From 24 it reaches 36, and jobs take 13 of the 37 rolls:
        // two each, but only one for the caller.
        return member_by_roll(draconian_band, random2(power < 24 ? 24 : 37));
    case BAND_PANDEMONIUM_DEMONS:
        // Unlike the table bands, this one draws in stages, so the number of random draws varies
        // from member to member.
        return pandemonium_band_member();
    case BAND_HARPIES:
        return MONS_HARPY;
    case BAND_MERFOLK:
        return coinflip() ? MONS_MERFOLK : MONS_MERMAID;
    case BAND_AZRAEL:
        return coinflip() ? MONS_FIRE_ELEMENTAL : MONS_HELL_HOUND;
    default: // BAND_NONE, the unused 15 and anything out of range
        return MONS_PROGRAM_BUG;
    }
}
