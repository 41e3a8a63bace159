// The monster record: its default and reset states, copies and their ghost
// records, filling from the species row, and ghost and Pandemonium lord
// set-up.
#include "monsters/monster_record.h"

#include <set>

#include <gtest/gtest.h>

#include "monster_rules/mon_messages.h"
#include "plain_enchantment.h"

#include "files/ghost.h"
#include "foundation/stuff.h"
#include "monster_level_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monsters/mon-util.h"
#include "monsters/species.h"

namespace
{

// Gives a ghost record whose numbers all differ (11, 64, 7, 9, 12, 5 and 48), so a value that
// lands in the wrong monster field shows up in the checks. Spells are set at places 0 and 5, and
// the places between keep their defaults.
ghost_record sample_ghost()
{
    ghost_record g;
    g.name = "Wendel";
    g.religion = GOD_XOM;
    g.experience_level = 11;
    g.max_hit_points = 64;
    g.armour_class = 7;
    g.evasion = 9;
    g.speed = 12;
    g.spells[0] = 5;
    g.spells[5] = 48;
    return g;
}

class MonsterRecord : public MonsterLevelTest
{
};

} // namespace

// A default record and a reset one are not the same state: the default has BEH_WANDER and the foe
// MHITYOU, while a reset leaves BEH_SLEEP and MHITNOT. Code that wants one of them cannot use the
// other in its place.
TEST_F(MonsterRecord, DefaultAndResetStates)
{
    const monsters fresh;
    EXPECT_EQ(-1, fresh.type);
    EXPECT_FALSE(fresh.alive());
    EXPECT_EQ(BEH_WANDER, fresh.behaviour);
    EXPECT_EQ(MHITYOU, fresh.foe);
    EXPECT_EQ(ATT_HOSTILE, fresh.attitude);
    EXPECT_EQ(MONS_PROGRAM_BUG, fresh.base_monster);
    EXPECT_EQ(nullptr, fresh.ghost);
    EXPECT_EQ(coord_def(0, 0), fresh.pos());
    for (const short item : fresh.inv)
        EXPECT_EQ(NON_ITEM, item);
    for (const int spell : fresh.spells)
        EXPECT_EQ(0, spell);

    monsters& mon = put_monster(MONS_GOBLIN, coord_def(10, 10));
    // Taken before the reset, because the check further down is that the record still knows its
    // slot once its type and position are gone.
    const int index = monster_index(mon);
    mon.given_name = "Grub";
    // The same 3 goes into each of these fields, and into number below, so that the single sum
    // after the reset is enough: a field left alone would keep the total at 3 or more.
    mon.max_hp = mon.hit_dice = mon.ac = mon.ev = mon.energy = 3;
    mon.speed = 12;
    mon.target = coord_def(5, 6);
    mon.patrol_point = coord_def(7, 8);
    mon.travel_path = {coord_def(1, 1)};
    mon.travel_target = 2;
    mon.spells[1] = 5;
    mon.inv[MSLOT_WEAPON] = 4;
    mon.colour = 6;
    mon.foe_memory = 8;
    mon.shield_blocks = 2;
    mon.god = GOD_BEOGH;
    mon.seen_context = "surfaces";
    mon.flags = MF_SEEN;
    mon.experience = 77;
    mon.number = 3;
    mon.base_monster = MONS_ORC;
    mon.ench_countdown = 4;
    mon.attitude = ATT_FRIENDLY;
    add_enchantment_without_effect(mon, monster_enchantment(ENCH_HASTE, 0, KC_YOU, 50));
    // Setting the ghost also writes its name into given_name, as the later tests show, so the name
    // that the reset has to clear here is "Wendel" and no longer "Grub".
    monster_set_ghost(mon, sample_ghost());

    reset_monster(mon);
    EXPECT_EQ(NON_MONSTER, mgrd(coord_def(10, 10)));
    EXPECT_EQ(index, mon.monster_index());
    EXPECT_EQ(-1, mon.type);
    EXPECT_EQ(BEH_SLEEP, mon.behaviour);
    EXPECT_EQ(MHITNOT, mon.foe);
    EXPECT_EQ(ATT_HOSTILE, mon.attitude);
    EXPECT_EQ("", mon.given_name);
    EXPECT_TRUE(mon.enchantments.empty());
    EXPECT_EQ(0, mon.ench_countdown);
    EXPECT_EQ(NON_ITEM, mon.inv[MSLOT_WEAPON]);
    EXPECT_EQ(MONS_PROGRAM_BUG, mon.base_monster);
    EXPECT_EQ(0, mon.number + mon.hp + mon.max_hp + mon.hit_dice + mon.ac + mon.ev + mon.energy);
    // Both values are unsigned and non-zero before the reset (MF_SEEN and 77), so a zero sum means
    // that both were cleared.
    EXPECT_EQ(0u, mon.flags + mon.experience);
    EXPECT_EQ(coord_def(0, 0), mon.pos());
    EXPECT_EQ(coord_def(0, 0), mon.patrol_point);
    EXPECT_EQ(0, mon.travel_target);
    EXPECT_TRUE(mon.travel_path.empty());
    EXPECT_EQ(nullptr, mon.ghost);
    // What reset leaves alone.
    EXPECT_EQ(12, mon.speed);
    // A slot used again after a reset still holds these old values until something writes over
    // them. The filling replaces the speed, the colour and the god, as the goblin case below
    // shows, but a caller that resets without filling has to set them itself.
    EXPECT_EQ(coord_def(5, 6), mon.target);
    EXPECT_EQ(5, mon.spells[1]);
    EXPECT_EQ(6, mon.colour);
    EXPECT_EQ(8, mon.foe_memory);
    EXPECT_EQ(2, mon.shield_blocks);
    EXPECT_EQ(GOD_BEOGH, mon.god);
    EXPECT_EQ("surfaces", mon.seen_context);
}

// A reset may empty a grid cell only when three things hold: the record lies in menv, its position
// is not (0, 0), and the cell holds its own index. Each part below breaks one of these and expects
// the cell to stay as it was.
TEST_F(MonsterRecord, ResetClearsOnlyItsOwnGridCell)
{
    monsters& first = put_monster(MONS_GOBLIN, coord_def(10, 10));
    monsters& second = put_monster(MONS_GOBLIN, coord_def(12, 10));
    // The second monster has taken the first one's cell.
    second.position = coord_def(10, 10);
    // Both records now claim (10, 10), but the grid names the second. Clearing by position alone
    // would make the second monster vanish from the grid while it is still alive.
    mgrd(coord_def(10, 10)) = monster_index(second);
    reset_monster(first);
    EXPECT_EQ(monster_index(second), mgrd(coord_def(10, 10)));

    // A copy outside menv never writes the grid.
    monsters copy = second;
    // The copy has the second monster's position, yet its index is NON_MONSTER and so cannot match
    // the number in the cell.
    EXPECT_EQ(NON_MONSTER, copy.monster_index());
    reset_monster(copy);
    EXPECT_EQ(monster_index(second), mgrd(coord_def(10, 10)));

    // At (0, 0) nothing is touched.
    mgrd(coord_def(0, 0)) = 7;
    // The cell holds 7 and the record is slot 7, so the test of ownership alone would let the
    // reset clear it. Only the position (0, 0), which stands for not being placed, prevents that.
    menv[7].type = MONS_GOBLIN;
    reset_monster(menv[7]);
    EXPECT_EQ(7, mgrd(coord_def(0, 0)));
    mgrd(coord_def(0, 0)) = NON_MONSTER;
}

TEST_F(MonsterRecord, MonsterAtReadsTheGrid)
{
    const monsters& mon = put_monster(MONS_GOBLIN, coord_def(20, 20));
    EXPECT_EQ(&mon, monster_at(coord_def(20, 20)));
    EXPECT_EQ(nullptr, monster_at(coord_def(21, 20)));
    // A death test runs its statement in a child process, so the abort does not end this test and
    // the checks after it still run.
    EXPECT_DEATH(monster_at(coord_def(80, 5)), "index < SIZE");
    // MAX_MONSTERS is one past the last slot and is a different value from NON_MONSTER. The latter
    // reads as an empty cell and gives a null pointer, while the former is a broken grid and has
    // to stop the program.
    mgrd(coord_def(21, 20)) = MAX_MONSTERS;
    EXPECT_DEATH(monster_at(coord_def(21, 20)), "index < SIZE");
    mgrd(coord_def(21, 20)) = NON_MONSTER;
    EXPECT_DEATH(define_monster_at(MAX_MONSTERS), "index < SIZE");
}

// Copying and assigning treat the per-turn fields (ench_countdown, shield_blocks and seen_context)
// differently. A newly constructed copy starts them at their defaults, and an assignment leaves
// those of the destination. In both cases the ghost is cloned, so neither record can change or
// free the other's.
TEST_F(MonsterRecord, CopiesAreDeepAndLeaveOutThePerTurnFields)
{
    monsters src;
    src.type = MONS_PLAYER_GHOST;
    src.hp = 20;
    src.position = coord_def(3, 4);
    src.spells[2] = 9;
    src.inv[MSLOT_POTION] = 11;
    src.ench_countdown = 5;
    src.shield_blocks = 1;
    src.seen_context = "thin air";
    add_enchantment(src, monster_enchantment(ENCH_SLOW, 1, KC_FRIEND, 30));
    monster_set_ghost(src, sample_ghost());

    const monsters copy(src);
    EXPECT_EQ(coord_def(3, 4), copy.pos());
    EXPECT_EQ(9, copy.spells[2]);
    EXPECT_EQ(11, copy.inv[MSLOT_POTION]);
    EXPECT_EQ(src.enchantments, copy.enchantments);
    EXPECT_EQ("Wendel", copy.given_name);
    ASSERT_NE(nullptr, copy.ghost);
    EXPECT_NE(src.ghost.get(), copy.ghost.get()) << "each record owns its ghost";
    EXPECT_EQ("Wendel", copy.ghost->name);
    EXPECT_EQ(0, copy.ench_countdown);
    EXPECT_EQ(0, copy.shield_blocks);
    EXPECT_EQ("", copy.seen_context);

    // Assignment keeps the destination's own per-turn fields.
    monsters dest;
    // These values differ from the source's 5, 1 and "thin air" and also from the defaults, so the
    // checks can tell keeping them from copying and from clearing.
    dest.ench_countdown = 2;
    dest.shield_blocks = 3;
    dest.seen_context = "just seen";
    dest = src;
    EXPECT_EQ(2, dest.ench_countdown);
    EXPECT_EQ(3, dest.shield_blocks);
    EXPECT_EQ("just seen", dest.seen_context);
    ASSERT_NE(nullptr, dest.ghost);
    EXPECT_NE(src.ghost.get(), dest.ghost.get());

    // A source without a ghost takes the destination's away.
    dest = monsters();
    EXPECT_EQ(nullptr, dest.ghost);

    // Assigning a record to itself changes nothing.
    const ghost_record* before = src.ghost.get();
    monsters& alias = src;
    src = alias;
    EXPECT_EQ(before, src.ghost.get());
    EXPECT_EQ(5, src.ench_countdown);
    EXPECT_EQ("thin air", src.seen_context);
}

// Repeats a filling over many seeds and hands each result to the check.
template <typename Check> static void fill_over_seeds(int type, int base, int number, Check check)
{
    // The seeds are fixed, so a range check gives the same result on every run. There are enough
    // of them for the checks that also expect each possible value, or both ends of a range, to
    // turn up.
    for (uint32_t seed = 1; seed <= 300; ++seed)
    {
        seed_random(seed);
        // A new record is needed for each seed, because a filling keeps a head count or base type
        // that is already set. With a reused record the first seed's draw would be handed on to
        // all the later ones.
        monsters mon;
        mon.type = type;
        mon.base_monster = base;
        mon.number = number;
        fill_monster_from_species(mon);
        check(mon);
    }
}

TEST_F(MonsterRecord, FillingTakesTheRowAndTheTypesOwnCase)
{
    monsters goblin;
    // Only the type is a real input here. The name, god, flags and enchantment set next are
    // leftovers that the filling has to wipe.
    goblin.type = MONS_GOBLIN;
    goblin.given_name = "leftover";
    goblin.god = GOD_BEOGH;
    goblin.flags = MF_SEEN;
    add_enchantment(goblin, monster_enchantment(ENCH_SLOW));
    fill_monster_from_species(goblin);
    EXPECT_EQ(1, goblin.hit_dice);
    EXPECT_EQ(goblin.hp, goblin.max_hp);
    EXPECT_GE(goblin.hp, 2);
    EXPECT_LE(goblin.hp, 6);
    EXPECT_EQ(0, goblin.ac);
    EXPECT_EQ(10, goblin.ev);
    EXPECT_EQ(10, goblin.speed);
    EXPECT_EQ(70, goblin.energy);
    EXPECT_EQ(LIGHTGREY, goblin.colour);
    EXPECT_EQ("", goblin.given_name);
    EXPECT_EQ(GOD_NO_GOD, goblin.god);
    EXPECT_EQ(0u, goblin.flags);
    EXPECT_TRUE(goblin.enchantments.empty());
    EXPECT_EQ(MONS_PROGRAM_BUG, goblin.base_monster);

    std::set<int> seen;
    fill_over_seeds(MONS_SMALL_ABOMINATION, MONS_PROGRAM_BUG, 0,
                    [&](const monsters& m)
                    {
                        // These ranges follow from the draws replayed in the next test. The hit
                        // dice are 4 + random2(4), and random2(4) gives 0 to 3, hence 4 to 7; the
                        // armour class is 3 + random2(7), hence 3 to 9.
                        EXPECT_TRUE(m.hit_dice >= 4 && m.hit_dice <= 7) << m.hit_dice;
                        EXPECT_TRUE(m.ac >= 3 && m.ac <= 9) << m.ac;
                        EXPECT_TRUE(m.ev >= 7 && m.ev <= 12) << m.ev;
                        EXPECT_TRUE(m.colour >= 1 && m.colour <= 15) << m.colour;
                        EXPECT_TRUE(m.speed >= 7 && m.speed <= 15) << m.speed;
                    });
    fill_over_seeds(MONS_HYDRA, MONS_PROGRAM_BUG, 0,
                    [&](const monsters& m)
                    {
                        EXPECT_TRUE(m.number >= 4 && m.number <= 8) << m.number;
                        seen.insert(m.number);
                    });
    // Five values in the range 4 to 8 mean that each head count was drawn at least once.
    EXPECT_EQ(5u, seen.size());
    fill_over_seeds(MONS_HYDRA, MONS_PROGRAM_BUG, 6,
                    [](const monsters& m)
                    { EXPECT_EQ(6, m.number) << "a preset head count stays"; });
    fill_over_seeds(MONS_LERNAEAN_HYDRA, MONS_PROGRAM_BUG, 0,
                    [](const monsters& m) { EXPECT_EQ(27, m.number); });

    seen.clear();
    fill_over_seeds(MONS_DRACONIAN_SCORCHER, MONS_PROGRAM_BUG, 0,
                    [&](const monsters& m)
                    {
                        EXPECT_TRUE(m.base_monster >= MONS_BLACK_DRACONIAN
                                    && m.base_monster <= 320);
                        // White is left out of the random draw, so the set ends with seven base
                        // types.
                        EXPECT_NE(MONS_WHITE_DRACONIAN, m.base_monster);
                        seen.insert(m.base_monster);
                    });
    EXPECT_EQ(7u, seen.size());
    // White serves as the preset because the draw above never gives it; finding it afterwards can
    // only mean that the preset was kept.
    fill_over_seeds(MONS_DRACONIAN_CALLER, MONS_WHITE_DRACONIAN, 0,
                    [](const monsters& m) {
                        EXPECT_EQ(MONS_WHITE_DRACONIAN, m.base_monster)
                            << "a preset base type stays";
                    });

    // A human's hit dice fall by up to 4, never below 1, and the hit points
    // are rolled over the changed hit dice (3 + 0..5 a die).
    seen.clear();
    fill_over_seeds(MONS_HUMAN, MONS_PROGRAM_BUG, 0,
                    [&](const monsters& m)
                    {
                        EXPECT_TRUE(m.hit_dice >= 1 && m.hit_dice <= 10) << m.hit_dice;
                        // With 2 hit dice the limits are 6 and 16. Hit points rolled from the
                        // unchanged hit dice of the row would fall outside such limits for some
                        // seeds.
                        EXPECT_TRUE(m.hp >= 3 * m.hit_dice && m.hp <= 8 * m.hit_dice)
                            << m.hp << " " << m.hit_dice;
                        EXPECT_TRUE(m.ac >= 1 && m.ac <= 5) << m.ac;
                        seen.insert(m.hit_dice);
                    });
    EXPECT_EQ(1, *seen.begin());

    seen.clear();
    fill_over_seeds(MONS_GILA_MONSTER, MONS_PROGRAM_BUG, 0,
                    [&](const monsters& m) { seen.insert(m.colour); });
    // Comparing whole sets checks both ways: each of the four colours turned up, and no other did.
    EXPECT_EQ((std::set<int>{MAGENTA, LIGHTRED, LIGHTMAGENTA, YELLOW}), seen);
    fill_over_seeds(MONS_BUTTERFLY, MONS_PROGRAM_BUG, 0,
                    [](const monsters& m) { EXPECT_TRUE(m.colour >= 1 && m.colour <= 15); });
    fill_over_seeds(MONS_GOLD_MIMIC, MONS_PROGRAM_BUG, 0,
                    [](const monsters& m) { EXPECT_EQ(YELLOW, m.colour); });
}

// The draws of a filling come in a fixed order: the speed, the type's own
// case, the colour, the hit points. Each case is replayed draw by draw from
// the same seed.
TEST_F(MonsterRecord, FillingDrawsInItsOrder)
{
    const monster_species_def& abom = *species_row(MONS_SMALL_ABOMINATION);
    seed_random(41);
    // The replay makes the same calls in the same order as the filling. Moving, adding or dropping
    // one draw in the filling shifts all the draws after it, so these lines must change together
    // with it.
    const int speed = random2avg(9, 2) + 7;
    const int hd = 4 + random2(4);
    const int ac = 3 + random2(7);
    const int ev = 7 + random2(6);
    const int colour = random_plain_colour();
    const int hp = hit_points_roll(hd, abom.hp_per_die, abom.hp_random_per_die) + abom.hp_fixed;
    // Back to the seed of the replay, so that the filling sees the same sequence of random numbers
    // from its start.
    seed_random(41);
    monsters mon;
    mon.type = MONS_SMALL_ABOMINATION;
    fill_monster_from_species(mon);
    EXPECT_EQ(speed, mon.speed);
    EXPECT_EQ(hd, mon.hit_dice);
    EXPECT_EQ(ac, mon.ac);
    EXPECT_EQ(ev, mon.ev);
    EXPECT_EQ(colour, mon.colour);
    EXPECT_EQ(hp, mon.hp);

    const monster_species_def& human = *species_row(MONS_HUMAN);
    seed_random(42);
    // random2(10) - 4 runs from -4 to 5, so low rolls can bring the sum to zero or less, and the
    // maximum lifts it back to 1. No draw for the speed comes before this one, as the human's
    // speed is not rolled.
    const int hhd = std::max(1, human.hit_dice + random2(10) - 4);
    const int hac = human.armour_class + random2(5) - 2;
    const int hev = human.evasion + random2(5) - 2;
    // The roll uses the changed hit dice hhd and not those of the row, so the number of dice
    // depends on the first draw.
    const int hhp = hit_points_roll(hhd, human.hp_per_die, human.hp_random_per_die);
    seed_random(42);
    mon = monsters();
    mon.type = MONS_HUMAN;
    fill_monster_from_species(mon);
    EXPECT_EQ(hhd, mon.hit_dice);
    EXPECT_EQ(hac, mon.ac);
    EXPECT_EQ(hev, mon.ev);
    EXPECT_EQ(hhp, mon.hp);

    // The knight: its book roll, the coin for the book, then its colour.
    seed_random(43);
    // The results of these two calls are thrown away. They only move the generator on to the point
    // where the filling draws the base colour.
    random2(10);
    coinflip();
    const int base = random_draconian_colour();
    seed_random(43);
    mon = monsters();
    mon.type = MONS_DRACONIAN_KNIGHT;
    fill_monster_from_species(mon);
    EXPECT_EQ(base, mon.base_monster);
}

// The type has to be in the slot before the call, since the slot number is the only argument. The
// energy of 70 shows that the filling ran.
TEST_F(MonsterRecord, DefineFillsASlot)
{
    menv[5].type = MONS_GOBLIN;
    define_monster_at(5);
    EXPECT_EQ(70, menv[5].energy);
    EXPECT_TRUE(menv[5].alive());
}

TEST_F(MonsterRecord, GhostSetUpFromItsRecord)
{
    monsters& ghost = menv[4];
    // The type is not set here: the set-up reads the ghost record and makes the monster a player
    // ghost itself. The weapon and the haste added below are leftovers that it must remove.
    monster_set_ghost(ghost, sample_ghost());
    EXPECT_EQ("Wendel", ghost.given_name);
    ghost.inv[MSLOT_WEAPON] = 3;
    add_enchantment(ghost, monster_enchantment(ENCH_HASTE));
    ASSERT_TRUE(monster_ghost_setup(ghost));
    EXPECT_EQ(MONS_PLAYER_GHOST, ghost.type);
    EXPECT_EQ(11, ghost.hit_dice);
    EXPECT_EQ(64, ghost.hp);
    EXPECT_EQ(64, ghost.max_hp);
    EXPECT_EQ(7, ghost.ac);
    EXPECT_EQ(9, ghost.ev);
    EXPECT_EQ(12, ghost.speed);
    EXPECT_EQ(70, ghost.energy);
    EXPECT_EQ(GOD_XOM, ghost.god);
    EXPECT_EQ(ATT_HOSTILE, ghost.attitude);
    EXPECT_EQ(BEH_WANDER, ghost.behaviour);
    EXPECT_EQ(MF_INTERESTING, ghost.flags);
    EXPECT_EQ(MHITNOT, ghost.foe);
    EXPECT_EQ(MONS_PROGRAM_BUG, ghost.number);
    EXPECT_EQ(monster_colour(MONS_PLAYER_GHOST), ghost.colour);
    EXPECT_EQ(5, ghost.spells[0]);
    EXPECT_EQ(48, ghost.spells[5]);
    EXPECT_EQ(NON_ITEM, ghost.inv[MSLOT_WEAPON]);
    EXPECT_TRUE(ghost.enchantments.empty());
    // The set-up chooses the cell, so the test does not expect a fixed place, only one that the
    // ghost can live on and that the grid links back to slot 4.
    EXPECT_TRUE(monster_habitable_grid(ghost, grd(ghost.pos())));
    EXPECT_EQ(4, mgrd(ghost.pos()));

    // No cell the ghost could live on: no home.
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            grd[x][y] = DNGN_ROCK_WALL;
    // With rock wall in every cell the search has to end and report failure by its return value.
    monsters lost;
    monster_set_ghost(lost, sample_ghost());
    EXPECT_FALSE(monster_ghost_setup(lost));
}

TEST_F(MonsterRecord, PandemoniumLordSetUp)
{
    monsters lord;
    lord.type = MONS_PANDEMONIUM_LORD;
    monster_set_ghost(lord, sample_ghost());
    std::set<int> speeds;
    // The same record is set up again each time, which works because the set-up writes over the
    // earlier results. The figures from the ghost record are the same for every seed and are
    // checked once after the loop.
    for (uint32_t seed = 1; seed <= 200; ++seed)
    {
        seed_random(seed);
        monster_pandemonium_lord_setup(lord);
        speeds.insert(lord.speed);
        EXPECT_TRUE(lord.speed == 10 || (lord.speed >= 9 && lord.speed <= 17)) << lord.speed;
        EXPECT_TRUE(lord.colour >= 1 && lord.colour <= 15);
    }
    EXPECT_EQ(11, lord.hit_dice);
    EXPECT_EQ(64, lord.hp);
    EXPECT_EQ(64, lord.max_hp);
    EXPECT_EQ(7, lord.ac);
    EXPECT_EQ(9, lord.ev);
    EXPECT_EQ(70, lord.energy);
    EXPECT_EQ(MF_INTERESTING, lord.flags);
    EXPECT_EQ(48, lord.spells[5]);
    EXPECT_GT(speeds.size(), 5u);

    // Away from the dungeon the lords are faster; with the Orb in the
    // dungeon they glow red.
    you.level_type = LEVEL_PANDEMONIUM;
    for (uint32_t seed = 1; seed <= 100; ++seed)
    {
        seed_random(seed);
        monster_pandemonium_lord_setup(lord);
        // Here 10 lies outside the rolled range of 12 to 24, so it is a case of its own: a speed
        // of 11 would fail.
        EXPECT_TRUE(lord.speed == 10 || (lord.speed >= 12 && lord.speed <= 24)) << lord.speed;
    }
    you.level_type = LEVEL_DUNGEON;
    you.game_direction = 2;
    // No seed is set, because this colour is fixed and does not depend on a draw.
    monster_pandemonium_lord_setup(lord);
    EXPECT_EQ(LIGHTRED, lord.colour);

    monsters bare;
    // The set-up requires a ghost record and stops the program without one. The pattern is a
    // regular expression, so the parentheses are escaped.
    EXPECT_DEATH(monster_pandemonium_lord_setup(bare), "mon.ghost.get\\(\\)");
}

TEST_F(MonsterRecord, FillingRangesOfTheOtherCases)
{
    const struct
    {
        int type;
        // Both ends are inclusive. The pair -128 and 127, used for the zombies, is so wide that it
        // leaves armour class and evasion in effect unchecked.
        int hd_low, hd_high, ac_low, ac_high, ev_low, ev_high;
    } cases[] = {
        {MONS_LARGE_ABOMINATION, 8, 11, 5, 13, 3, 7},
        {MONS_BEAST, 4, 7, 2, 6, 7, 11},
        {MONS_SMALL_ZOMBIE, 1, 2, -128, 127, -128, 127},
        {MONS_LARGE_ZOMBIE, 3, 7, -128, 127, -128, 127},
        {MONS_ELF, 2, 11, -1, 3, 11, 15},
        {MONS_DRACONIAN, 6, 15, 7, 11, 8, 12},
    };
    for (const auto& c : cases)
    {
        std::set<int> dice;
        fill_over_seeds(
            c.type, MONS_PROGRAM_BUG, 0,
            [&](const monsters& m)
            {
                EXPECT_TRUE(m.hit_dice >= c.hd_low && m.hit_dice <= c.hd_high) << c.type;
                EXPECT_TRUE(m.ac >= c.ac_low && m.ac <= c.ac_high) << c.type << " ac " << m.ac;
                EXPECT_TRUE(m.ev >= c.ev_low && m.ev <= c.ev_high) << c.type << " ev " << m.ev;
                dice.insert(m.hit_dice);
            });
        // The set is sorted, so its first and last elements are the extremes that were drawn. They
        // must equal the limits, which catches a range that became too narrow; for MONS_ELF both 2
        // and 11 have to occur.
        EXPECT_EQ(c.hd_low, *dice.begin()) << c.type;
        EXPECT_EQ(c.hd_high, *dice.rbegin()) << c.type;
    }
    for (const int type : {MONS_SPATIAL_VORTEX, MONS_KILLER_KLOWN})
        fill_over_seeds(type, MONS_PROGRAM_BUG, 0,
                        [](const monsters& m)
                        { EXPECT_TRUE(m.colour >= 1 && m.colour <= 15) << m.colour; });
}

// The spellbook cases draw their book before the hit points: the generator
// stands where the same draws leave it.
TEST_F(MonsterRecord, SpellbookCasesDrawBeforeTheHitPoints)
{
    const struct
    {
        int type;
        // A plain function pointer is enough since none of the lambdas captures anything. Each
        // makes the draws that its type needs before the hit points and ignores the results,
        // because only the state of the generator is compared.
        void (*book_draws)();
    } cases[] = {
        {MONS_LICH, [] { random2(4); }},
        {MONS_ANCIENT_LICH, [] { random2(4); }},
        {MONS_ORC_WIZARD, [] { random2(3); }},
        {MONS_DEEP_ELF_KNIGHT, [] { random2(3); }},
        {MONS_WIZARD, [] { random2(5); }},
        {MONS_EROLCHA, [] { random2(5); }},
        {MONS_HELL_KNIGHT, [] { coinflip(); }},
        {MONS_NECROMANCER, [] { coinflip(); }},
        {MONS_DEEP_ELF_CONJURER, [] { coinflip(); }},
        {MONS_DRACONIAN_KNIGHT,
         []
         {
             random2(10);
             coinflip();
             random_draconian_colour();
         }},
    };
    for (const auto& c : cases)
        for (uint32_t seed = 1; seed <= 20; ++seed)
        {
            const monster_species_def& row = *species_row(c.type);
            seed_random(seed);
            c.book_draws();
            hit_points_roll(row.hit_dice, row.hp_per_die, row.hp_random_per_die);
            // The next number after the replay stands for the generator's whole position. If the
            // filling makes one draw more or fewer, its own next number will almost surely differ.
            const uint32_t after_replay = random_u32();
            seed_random(seed);
            monsters mon;
            mon.type = c.type;
            fill_monster_from_species(mon);
            EXPECT_EQ(after_replay, random_u32()) << c.type << " seed " << seed;
        }
}

TEST_F(MonsterRecord, AMonsterMessageNeedsTheMonsterSeen)
{
    monsters& goblin = put_monster(MONS_GOBLIN, coord_def(41, 35));
    monsters& far = put_monster(MONS_GOBLIN, coord_def(5, 5));
    monsters& hidden = put_monster(MONS_GOBLIN, coord_def(42, 35));
    add_enchantment(hidden, monster_enchantment(ENCH_INV));
    goblin.attitude = ATT_FRIENDLY;
    // The view has to be computed after the monsters are placed and before the first message, as
    // the answers depend on what is in view.
    update_player_los();
    // Called for its side effect: it hands over the stored text and empties the store, so the next
    // call returns only what the messages below have written.
    stored_texts();

    EXPECT_TRUE(monster_message(goblin, " waves."));
    EXPECT_FALSE(monster_message(far, " waves."));
    EXPECT_FALSE(monster_message(hidden, " waves.")); // its cell is in view
    EXPECT_EQ("Your goblin waves.\n", stored_texts());

    // The far goblin was refused above and is accepted now with nothing else changed. It is not
    // friendly, so its text begins with "The" where the first goblin's began with "Your".
    yorel_state.arena = true; // every monster is reported in the arena
    EXPECT_TRUE(monster_message(far, " waves."));
    EXPECT_EQ("The goblin waves.\n", stored_texts());
    yorel_state.arena = false;
}
