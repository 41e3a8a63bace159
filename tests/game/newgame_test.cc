// Beginning and finishing a new character: the stat floor and the spread of
// the extra points with its void draws, the kit's racial makes, letters,
// identification, origins and colours, the rods' looks, full hit and magic
// points, the branch depths with their ranges and draw order, the choices
// saved for the next game, and two games made from one seed coming out the
// same.
#include "game/newgame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/macro.h"
#include "config/options.h"
#include "files/savefile.h"
#include "foundation/stuff.h"
#include "frontend/tilesdl.h"
#include "game/character_setup.h"
#include "game/newgame_flow.h"
#include "items/identify.h"
#include "items/item_colour.h"
#include "items/item_origin.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "newgame_fixture.h"
#include "player/player.h"
#include "player/species_job.h"
#include "temp_files.h"
#include "world/branch.h"

namespace
{
using NewCharacterDeathTest = NewCharacterTest;

// The stat spread as the rule makes it: a random stat, and a void draw for
// one above 17 half the time.
void spread_points(int stats[3], int points)
{
    while (points > 0)
    {
        // A reference, so the increment below raises the caller's array.
        int& stat = stats[random2(3)];
        // The coin is flipped only for a stat above 17, so the number of draws depends on the
        // stats. A stat of 17 takes its point without a flip; at 18 the next pick flips, and a
        // void one costs no point. The order of these calls has to match the game's, or the two
        // random streams part.
        if (stat > 17 && coinflip())
            continue;
        ++stat;
        --points;
    }
}

// The snapshot of a finished character that a seed decides.
struct character_snapshot
{
    int species, job, str, intel, dex, gold, hp, mp;
    std::vector<int> appearances, depths, mutations;

    static character_snapshot take()
    {
        // The values are matched to the members by position, so a member added or moved above has
        // to be added or moved here too. Hit and magic points are stored as their maximums.
        character_snapshot s{you.species, you.job,    you.stat_str, you.stat_int, you.stat_dex,
                             you.gold,    you.hp_max, you.mp_max,   {},           {},
                             {}};
        for (int row = 0; row < NUM_APPEARANCE_ROWS; ++row)
            for (int sub = 0; sub < NUM_APPEARANCE_COLUMNS; ++sub)
                s.appearances.push_back(you.item_appearance[row][sub]);
        // The depths live in the global branch table, not in the player, so they are copied
        // separately.
        for (int b = 0; b < NUM_BRANCHES; ++b)
            s.depths.push_back(branches[b].start_depth);
        for (int m = 0; m < NUM_MUTATIONS; ++m)
            s.mutations.push_back(you.mutations[m]);
        return s;
    }
    // Compares member by member: a new member that is not added here would differ between two
    // games unnoticed.
    bool operator==(const character_snapshot& o) const
    {
        return species == o.species && job == o.job && str == o.str && intel == o.intel
               && dex == o.dex && gold == o.gold && hp == o.hp && mp == o.mp
               && appearances == o.appearances && depths == o.depths && mutations == o.mutations;
    }
};
} // namespace

TEST_F(NewCharacterTest, BeginningFloorsTheStatsAndSpreadsTheExtraPoints)
{
    struct
    {
        int species, job;
        int str, intel, dex; // after the bases and the floor
        // The Ghoul Berserker's 7 is what is left once the floor has taken its point.
        int points;          // after the floor
        // The gold is the sum of two dice with this many sides. For 0 no dice are rolled, so the
        // stat draws start at once.
        int gold_sides;      // 0: no gold drawn
    } cases[] = {
        // Intelligence 1 - 1 is raised to 1 at the cost of a point.
        {SP_GHOUL, JOB_BERSERKER, 16, 1, 6, 7, 20},
        // Strength above 17 from the start: many void draws.
        {SP_TROLL, JOB_FIGHTER, 20, 2, 6, 8, 20},
        {SP_DEMIGOD, JOB_FIGHTER, 14, 7, 10, 15, 20},
        {SP_DEMONSPAWN, JOB_THIEF, 7, 6, 9, 15, 100},
        {SP_HUMAN, JOB_PALADIN, 12, 8, 8, 8, 0},
        {SP_SPRIGGAN, JOB_WIZARD, 1, 15, 12, 8, 20},
    };
    for (const auto& c : cases)
        for (uint32_t seed : {1u, 2u, 3u, 77u})
        {
            SCOPED_TRACE(c.species * 100 + c.job);
            seed_random(seed);
            // The gold is drawn before the points because begin does so; swapping the two would
            // give other numbers from the same seed.
            const int gold = c.gold_sides ? roll_dice(2, c.gold_sides) : 0;
            int stats[3] = {c.str, c.intel, c.dex};
            spread_points(stats, c.points);
            // One more draw serves as a probe. If begin made a draw more or fewer than this
            // replay, its next number would very likely differ.
            const int next = random2(100000);

            seed_random(seed);
            // The reset comes after the seeding, so a draw made in it would also show up as a
            // mismatch.
            reset_new_player();
            begin(c.species, c.job);
            EXPECT_EQ(you.stat_str, stats[0]);
            EXPECT_EQ(you.stat_int, stats[1]);
            EXPECT_EQ(you.stat_dex, stats[2]);
            EXPECT_EQ(you.gold, gold);
            EXPECT_EQ(random2(100000), next);
            // Holds for any seed, since void draws spend nothing. The Troll's 20 + 2 + 6 with 8
            // points gives 36.
            EXPECT_EQ(you.stat_str + you.stat_int + you.stat_dex,
                      c.str + c.intel + c.dex + c.points);
        }
}

TEST_F(NewCharacterTest, BeginningSetsUndeadStateSightAndMutations)
{
    begin(SP_GHOUL, JOB_FIGHTER);
    EXPECT_EQ(you.is_undead, US_HUNGRY_UNDEAD);
    EXPECT_EQ(you.base_view_radius, 8);
    EXPECT_EQ(you.view_radius, 8);
    EXPECT_EQ(you.mutations[MUT_CARNIVOROUS], 3);
    EXPECT_EQ(you.innate_levels[MUT_SLOW_HEALING], 1);

    // A reset comes before each new beginning, so that the Ghoul's state and mutations are not
    // carried into the next character.
    reset_new_player();
    begin(SP_VAMPIRE, JOB_FIGHTER);
    EXPECT_EQ(you.is_undead, US_SEMI_UNDEAD);
    reset_new_player();
    begin(SP_HUMAN, JOB_FIGHTER);
    EXPECT_EQ(you.is_undead, US_LIVING);
}

TEST_F(NewCharacterTest, KitItemsTakeTheSpeciesMake)
{
    struct
    {
        int species, job;
        // The make expected on each kind of item, 0 for a plain one. The two High Elf rows differ
        // only in the body armour, which depends on the job as well as the species.
        uint32_t weapon, shield, body, missiles;
    } cases[] = {
        // An elven Fighter's body armour stays plain.
        {SP_HIGH_ELF, JOB_FIGHTER, ISFLAG_ELVEN, ISFLAG_ELVEN, 0, ISFLAG_ELVEN},
        {SP_HIGH_ELF, JOB_WIZARD, ISFLAG_ELVEN, ISFLAG_ELVEN, ISFLAG_ELVEN, ISFLAG_ELVEN},
        {SP_MOUNTAIN_DWARF, JOB_FIGHTER, ISFLAG_DWARVEN, ISFLAG_DWARVEN, ISFLAG_DWARVEN,
         ISFLAG_DWARVEN},
        {SP_DEEP_DWARF, JOB_FIGHTER, ISFLAG_DWARVEN, ISFLAG_DWARVEN, ISFLAG_DWARVEN,
         ISFLAG_DWARVEN},
        {SP_HILL_ORC, JOB_FIGHTER, ISFLAG_ORCISH, ISFLAG_ORCISH, ISFLAG_ORCISH, ISFLAG_ORCISH},
        {SP_HUMAN, JOB_FIGHTER, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.species * 100 + c.job);
        reset_new_player();
        begin(c.species, c.job);
        // The first argument is the pack slot and the second the place where the item is worn or
        // wielded, -1 for an item that is only carried.
        make_starting_item(0, EQ_WEAPON, OBJ_WEAPONS, WPN_SHORT_SWORD, -1, 1, 0, 0);
        make_starting_item(1, EQ_SHIELD, OBJ_ARMOUR, ARM_SHIELD, -1, 1, 0, 0);
        make_starting_item(2, EQ_BODY_ARMOUR, OBJ_ARMOUR, ARM_SCALE_MAIL, -1, 1, 0, 0);
        make_starting_item(3, -1, OBJ_MISSILES, MI_DART, -1, 10, 0, 0);
        // A make the kit chose stays.
        make_starting_item(4, -1, OBJ_WEAPONS, WPN_DAGGER, -1, 1, 0, 0);
        // Set before finishing, which is when the species' make is given. The elven, dwarven and
        // human rows would show a changed make; the Hill Orc row cannot, as its own make is the
        // same.
        set_equip_race(you.inv[4], ISFLAG_ORCISH);
        // Books and potions take no make.
        make_starting_item(5, -1, OBJ_POTIONS, POT_HEALING, -1, 1, 0, 0);
        finish_new_character();

        EXPECT_EQ(get_item_race_flags(you.inv[0]), c.weapon);
        EXPECT_EQ(get_item_race_flags(you.inv[1]), c.shield);
        EXPECT_EQ(get_item_race_flags(you.inv[2]), c.body);
        EXPECT_EQ(get_item_race_flags(you.inv[3]), c.missiles);
        EXPECT_EQ(get_item_race_flags(you.inv[4]), static_cast<uint32_t>(ISFLAG_ORCISH));
        EXPECT_EQ(get_item_race_flags(you.inv[5]), 0u);
    }
}

TEST_F(NewCharacterTest, PackItemsAreKnownLetteredAndOfTheStartingKit)
{
    begin(SP_HUMAN, JOB_FIGHTER);
    make_starting_item(0, EQ_WEAPON, OBJ_WEAPONS, WPN_CLUB, -1, 1, 0, 0);
    make_starting_item(1, -1, OBJ_POTIONS, POT_HEALING, -1, 2, 0, 0);
    // Slot 26 is the first past the small letters: 0 is 'a', 25 is 'z' and 26 is 'A'.
    make_starting_item(26, -1, OBJ_SCROLLS, SCR_RECHARGING, -1, 1, 0, 0);
    // Both values differ from the starting kit's own origin, so an overwrite would show in the
    // checks below.
    you.inv[1].orig_place = 7; // an origin already known stays
    you.inv[1].orig_monnum = 3;
    finish_new_character();

    for (int slot : {0, 1, 26})
    {
        SCOPED_TRACE(slot);
        const item_record& item = you.inv[slot];
        EXPECT_EQ(item.slot, index_to_letter(slot));
        EXPECT_EQ(item.link, slot);
        EXPECT_EQ(item.pos, ITEM_IN_INVENTORY);
        EXPECT_TRUE(item.flags & ISFLAG_COUNTED);
        // Compared with the whole mask, because a plain truth test would pass with a single
        // identification bit set.
        EXPECT_EQ(item.flags & ISFLAG_IDENT_MASK, static_cast<uint32_t>(ISFLAG_IDENT_MASK));
    }
    EXPECT_EQ(you.inv[0].slot, 'a');
    EXPECT_EQ(you.inv[26].slot, 'A');
    EXPECT_TRUE(type_id_is_known(OBJ_POTIONS, POT_HEALING));
    EXPECT_TRUE(type_id_is_known(OBJ_SCROLLS, SCR_RECHARGING));
    EXPECT_EQ(you.inv[0].orig_place, ORIGIN_LOST);
    EXPECT_EQ(you.inv[0].orig_monnum, ORIGIN_START_EQUIPMENT);
    EXPECT_EQ(you.inv[1].orig_place, 7);
    EXPECT_EQ(you.inv[1].orig_monnum, 3);
    // The starting food takes the first free slot.
    EXPECT_EQ(you.inv[2].base_type, OBJ_FOOD);
    EXPECT_EQ(you.inv[2].slot, 'c');
    // The slot after the food is empty, and its letter stays 0: lettering passes over slots that
    // hold no item.
    EXPECT_FALSE(is_valid_item(you.inv[3]));
    EXPECT_EQ(you.inv[3].slot, 0);
}

TEST_F(NewCharacterTest, ClassicColoursDressTheJobsRobes)
{
    struct
    {
        // Each row dresses a human of the job in one piece of armour. The colour belongs to the
        // pair, not to the job alone: a Fire Elementalist's robe is red, but the same job's
        // leather armour is brown like a Fighter's.
        int job, armour;
        bool classic;
        int colour; // -1: item_colour's own
    } cases[] = {
        {JOB_FIRE_ELEMENTALIST, ARM_ROBE, true, RED},
        {JOB_FIRE_ELEMENTALIST, ARM_ROBE, false, -1},
        {JOB_FIRE_ELEMENTALIST, ARM_LEATHER_ARMOUR, true, BROWN},
        {JOB_ICE_ELEMENTALIST, ARM_CLOAK, true, BLUE},
        {JOB_AIR_ELEMENTALIST, ARM_WIZARD_HAT, true, LIGHTBLUE},
        {JOB_EARTH_ELEMENTALIST, ARM_CAP, true, BROWN},
        {JOB_VENOM_MAGE, ARM_ROBE, true, MAGENTA},
        {JOB_NECROMANCER, ARM_ROBE, true, DARKGREY},
        {JOB_THIEF, ARM_CLOAK, true, DARKGREY},
        {JOB_ASSASSIN, ARM_CLOAK, true, DARKGREY},
        {JOB_FIGHTER, ARM_LEATHER_ARMOUR, true, BROWN},
    };
    item_record plain;
    plain.base_type = OBJ_ARMOUR;
    plain.sub_type = ARM_ROBE;
    plain.quantity = 1;
    const bool saved_classic = options.classic_item_colours;
    // Switched off before the sample robe is coloured, so that it gets the ordinary colour that
    // the row with -1 is compared with.
    options.classic_item_colours = false;
    item_colour(plain);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.job * 100 + c.armour);
        reset_new_player();
        options.classic_item_colours = c.classic;
        begin(SP_HUMAN, c.job);
        make_starting_item(0, -1, OBJ_ARMOUR, c.armour, -1, 1, 0, 0);
        finish_new_character();
        EXPECT_EQ(you.inv[0].colour, c.colour == -1 ? plain.colour : c.colour);
    }
    // The options are global, so the setting is put back for later tests. A failed EXPECT does not
    // leave the function, so this line is still reached.
    options.classic_item_colours = saved_classic;
}

TEST_F(NewCharacterTest, ARodTakesTheLookOfItsKindOnceTheLooksAreRolled)
{
    begin(SP_HUMAN, JOB_ARTIFICER);
    make_starting_item(2, -1, OBJ_STAVES, STAFF_FIRST_ROD + 4, -1, 1, 0, 0);
    make_starting_item(3, -1, OBJ_STAVES, STAFF_FIRE, -1, 1, 0, 0);
    // Stale marks, different for the two items, which finishing has to replace with the rolled
    // looks.
    you.inv[2].special = 200; // copied before the looks were rolled
    you.inv[3].special = 201;
    seed_random(9);
    finish_new_character();
    // Row 5 of the appearance table holds the looks of staves and rods, indexed by their subtype.
    EXPECT_EQ(you.inv[2].special, you.item_appearance[5][STAFF_FIRST_ROD + 4]);
    // A staff takes its kind's look with its colour.
    EXPECT_EQ(you.inv[3].special, you.item_appearance[5][STAFF_FIRE]);
    // No draw was added: the branch depths follow the looks directly.
    seed_random(9);
    // Replays the looks from the same seed, so the next number should be the first branch depth. A
    // draw made for the rod or the staff would shift the stream.
    init_item_descriptions();
    EXPECT_EQ(random_range(4, 7), branches[BRANCH_ECUMENICAL_TEMPLE].start_depth);
}

TEST_F(NewCharacterTest, FinishingFillsHitAndMagicPointsWithTheSpeciesBonuses)
{
    struct
    {
        // Read the rows against the Human of the same job. A Human Wizard has 8 and 5, so the Deep
        // Elf's 6 and 6 are two hit points fewer and one magic point more; a Human Fighter has 15
        // and 0, the Demigod 17 and 1.
        int species, job, hp, mp;
    } cases[] = {
        {SP_HUMAN, JOB_WIZARD, 8, 5},     {SP_DEEP_ELF, JOB_WIZARD, 6, 6},
        {SP_TROLL, JOB_WIZARD, 11, 5},    {SP_VAMPIRE, JOB_WIZARD, 7, 6},
        {SP_DEMIGOD, JOB_FIGHTER, 17, 1}, {SP_SPRIGGAN, JOB_FIGHTER, 13, 1},
        {SP_HUMAN, JOB_FIGHTER, 15, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.species * 100 + c.job);
        reset_new_player();
        begin(c.species, c.job);
        // Low values, so that full points at the end can only come from finishing.
        you.hp = 1;
        you.mp = 0;
        finish_new_character();
        EXPECT_EQ(you.hp_max, c.hp);
        EXPECT_EQ(you.mp_max, c.mp);
        EXPECT_EQ(you.hp, you.hp_max);
        EXPECT_EQ(you.mp, you.mp_max);
        // The maximums are checked against the stats as they stand after finishing, whatever the
        // random spread made of them.
        EXPECT_EQ(you.stat_str_max, you.stat_str);
        EXPECT_EQ(you.stat_int_max, you.stat_int);
        EXPECT_EQ(you.stat_dex_max, you.stat_dex);
    }
}

TEST_F(NewCharacterTest, BranchDepthsAreDrawnInTheirOrderWithinTheirRanges)
{
    // In the order of the draws.
    const struct
    {
        // The order of the rows is part of the test: each takes one number from the replayed
        // stream, so swapping two rows would compare a branch with another's draw.
        int branch, low, high;
    } draws[] = {
        {BRANCH_ECUMENICAL_TEMPLE, 4, 7},
        {BRANCH_ORCISH_MINES, 6, 11},
        {BRANCH_ELVEN_HALLS, 3, 4},
        {BRANCH_LAIR, 8, 13},
        {BRANCH_HIVE, 11, 16},
        {BRANCH_SLIME_PITS, 8, 10},
        {BRANCH_SWAMP, 2, 7},
        {BRANCH_SNAKE_PIT, 3, 8},
        {BRANCH_VAULTS, 14, 19},
        {BRANCH_CRYPT, 2, 4},
        {BRANCH_HALL_OF_BLADES, 4, 6},
        {BRANCH_TOMB, 2, 3},
    };
    // The depths before any character is finished, for the branches that a new game must leave
    // alone.
    std::vector<int> untouched;
    for (int b = 0; b < NUM_BRANCHES; ++b)
        untouched.push_back(branches[b].start_depth);
    // Puts one level in the set; without it the check for an empty set would prove nothing about
    // finishing.
    existing_levels.insert(level_id());

    for (uint32_t seed = 1; seed <= 30; ++seed)
    {
        SCOPED_TRACE(seed);
        reset_new_player();
        begin(SP_HUMAN, JOB_FIGHTER);
        // Seeded only after begin, which makes draws of its own for the gold and the stats.
        seed_random(seed);
        finish_new_character();
        EXPECT_TRUE(existing_levels.empty());

        // The looks are the only draws before the depths.
        seed_random(seed);
        init_item_descriptions();
        std::vector<bool> drawn(NUM_BRANCHES, false);
        for (const auto& d : draws)
        {
            const int depth = branches[d.branch].start_depth;
            // Equality with the replay checks the order as well as the value; the two range checks
            // alone would accept the draws in any order.
            EXPECT_EQ(depth, random_range(d.low, d.high)) << d.branch;
            EXPECT_GE(depth, d.low);
            EXPECT_LE(depth, d.high);
            drawn[d.branch] = true;
        }
        // The Shoals have no entrance in a new game.
        EXPECT_EQ(branches[BRANCH_SHOALS].start_depth, -1);
        // Marked by hand, since the Shoals get a fixed -1 without a draw and would otherwise be
        // compared with their old depth below.
        drawn[BRANCH_SHOALS] = true;
        for (int b = 0; b < NUM_BRANCHES; ++b)
            if (!drawn[b])
            {
                EXPECT_EQ(branches[b].start_depth, untouched[b]) << b;
            }
    }
}

TEST_F(NewCharacterTest, FinishingRemembersTheChoicesAndWritesThePreferences)
{
    snprintf(you.your_name, sizeof(you.your_name), "%s", "Ilse");
    begin(SP_MINOTAUR, JOB_BERSERKER);
    // The choices are filled in directly, in place of the menus. Finishing copies them to the
    // last-game options and then writes the file.
    new_game_choices.species_letter = 'p';
    new_game_choices.job_letter = 'd';
    new_game_choices.weapon = 18;
    new_game_choices.book = 2;
    new_game_choices.wand = 3;
    new_game_choices.priest = GOD_ZIN;
    new_game_choices.chaos_knight = GOD_XOM;
    new_game_choices.death_knight = 2;
    finish_new_character();

    EXPECT_EQ(options.last_species, 'p');
    EXPECT_EQ(options.last_job, 'd');
    EXPECT_FALSE(options.last_random_pick);
    EXPECT_EQ(options.last_weapon, 18);
    EXPECT_EQ(options.last_book, 2);
    EXPECT_EQ(options.last_wand, 3);
    EXPECT_EQ(options.last_priest, GOD_ZIN);
    EXPECT_EQ(options.last_chaos_knight, GOD_XOM);
    EXPECT_EQ(options.last_death_knight, 2);
    EXPECT_EQ(file_text(dir.path + "startns.prf"),
              "name = Ilse\nspecies = p\njob = d\nweapon = hand axe\nchaos_knight = xom\n"
              "death_knight = deroverided\npriest = zin\nbook = cold\nwand = magic darts\n");

    // A random pick is remembered as such.
    reset_new_player();
    // The name is set again after the reset, because the file's first line is taken from it.
    snprintf(you.your_name, sizeof(you.your_name), "%s", "Ilse");
    begin(SP_HUMAN, JOB_FIGHTER);
    // A fresh record drops the weapon, book, wand and god choices of the first character, which
    // would otherwise add their lines to the file.
    new_game_choices = new_game_choice_record();
    new_game_choices.random_pick = true;
    finish_new_character();
    EXPECT_EQ(file_text(dir.path + "startns.prf"), "name = Ilse\nspecies = *\njob = *\n");
}

TEST_F(NewCharacterTest, BooksInTheKitCountAsHad)
{
    begin(SP_HUMAN, JOB_WIZARD);
    make_starting_item(1, -1, OBJ_BOOKS, 3, -1, 1, 0, 0);
    make_starting_item(2, -1, OBJ_BOOKS, 20, -1, 1, 0, 0);
    finish_new_character();
    EXPECT_TRUE(you.books_seen[3]);
    EXPECT_TRUE(you.books_seen[4]); // the variant of the same book
    EXPECT_TRUE(you.books_seen[20]);
    // The next number stays unmarked, so having book 3 marks its variant 4 and goes no further.
    EXPECT_FALSE(you.books_seen[5]);
}

// The keys a new game reads, queued on the front end: the menus read it
// directly.
void queue_keys(const std::string& keys)
{
    for (const char key : keys)
        vezaz_framework.queue_key(static_cast<unsigned char>(key));
}

TEST_F(NewCharacterTest, TwoNewGamesFromOneSeedComeOutTheSame)
{
    struct
    {
        // The rows cover the ways to a character: a random pick confirmed with 'y', two preset
        // pairs that need no keys, and zero letters that leave both menus to be answered.
        bool random_pick;
        char species, job;
        const char* keys; // the random pick's question, or the two menus
    } cases[] = {
        {true, 0, 0, "y"}, {false, 'r', 'm', ""}, {false, 'c', 'n', ""}, {false, 0, 0, "aa"}};
    options.name = "Ilse";
    for (const auto& c : cases)
        for (uint32_t seed : {5u, 6u})
        {
            SCOPED_TRACE(seed);
            options.random_pick = c.random_pick;
            options.species = c.species;
            options.job = c.job;
            seed_random(seed);
            queue_keys(c.keys);
            ASSERT_TRUE(choose_new_or_saved_character());
            // Copied at once, since the second game overwrites the same globals.
            const character_snapshot first = character_snapshot::take();
            // The presets are set again so that the second game starts from the same letters,
            // whatever the first left in the options.
            options.species = c.species;
            options.job = c.job;
            seed_random(seed);
            queue_keys(c.keys);
            ASSERT_TRUE(choose_new_or_saved_character());
            EXPECT_TRUE(character_snapshot::take() == first);
        }
    // A key left over would mean that some game asked fewer questions than expected. Keys may wait
    // in either of two places, so both are counted.
    EXPECT_EQ(vezaz_framework.queued_events() + key_buffer_size(), 0u);
}

TEST_F(NewCharacterTest, PresetLettersChooseInTheOrderInUse)
{
    options.name = "Ilse";
    options.species = 'r'; // a draconian, given its colour
    options.job = 'm';
    seed_random(3);
    ASSERT_TRUE(choose_new_or_saved_character());
    // The colour is drawn at random, so the test accepts the whole range of draconians and not one
    // species.
    EXPECT_GE(you.species, SP_RED_DRACONIAN);
    EXPECT_LE(you.species, SP_PALE_DRACONIAN);
    EXPECT_EQ(you.job, JOB_WIZARD);
    EXPECT_STREQ(you.class_name, "Wizard");
    EXPECT_EQ(options.last_species, 'r');
    EXPECT_EQ(options.last_job, 'm');

    // The same letters now stand for other entries: 'r' gives a Demonspawn and 'm' a Fire
    // Elementalist. The job letter is not assigned again, so this game relies on the 'm' set
    // above.
    options.use_old_selection_order = true;
    options.species = 'r';
    ASSERT_TRUE(choose_new_or_saved_character());
    EXPECT_EQ(you.species, SP_DEMONSPAWN);
    EXPECT_EQ(you.job, JOB_FIRE_ELEMENTALIST);

    // Without presets the menus ask.
    options.use_old_selection_order = false;
    options.species = options.job = 0;
    // One 'a' for each menu, taking a Human and then a Fighter.
    queue_keys("aa");
    ASSERT_TRUE(choose_new_or_saved_character());
    EXPECT_EQ(you.species, SP_HUMAN);
    EXPECT_EQ(you.job, JOB_FIGHTER);
    EXPECT_EQ(you.hp, 15);
}

TEST_F(NewCharacterDeathTest, AnImpossiblePresetPairEndsTheProgram)
{
    options.name = "Ilse";
    options.species = 'u'; // Mummy
    options.job = 'e';     // Paladin
    // The call runs in a child process, so its exit does not end the test program. The message is
    // matched as a pattern against the child's error output.
    EXPECT_EXIT(choose_new_or_saved_character(), testing::ExitedWithCode(1),
                "Incompatible species and job specified in options file.");
}
