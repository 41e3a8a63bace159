/*
 * Checks how the text that describes a monster becomes a mons_spec, and how a list of such specs
 * yields a monster. Text goes in through add_mons or set_mons_slot, which return an empty string
 * on success and a message otherwise; get_monster then takes a choice from a slot. Some tests call
 * spec_from_name directly, to try the name alone without fields or items. A fixed slot is changed
 * by its first pick, so the tests on picks depend on the order of their calls.
 */
#include "levelgen/mons_spec.h"

#include <string>

#include <gtest/gtest.h>

#include "foundation/message_history.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "levelgen/glyph_spec.h"
#include "levelgen/mon_place.h"
#include "message_fixture.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"

namespace
{

// The message window is the base because reading a name can write a message, as it does for a
// hydra with too many heads.
class MonsSpecTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        init_monster_table();
        // The name cache is built after the monster table, which has to hold the names first.
        init_monster_name_cache();
        build_item_prop_index();
    }
    // The cache is not part of the test object and would outlast it, so it is emptied after each
    // test.
    void TearDown() override { clear_monster_name_cache(); }

    // Each text gets a fresh list, so it always lands in slot 0. A text that does not parse is
    // reported with its wording, and the test goes on with whatever the list then returns.
    static mons_spec one(const std::string& text)
    {
        mons_list list;
        EXPECT_EQ(list.add_mons(text), "") << text;
        return list.get_monster(0, 0);
    }
};

TEST_F(MonsSpecTest, ChoiceFields)
{
    const mons_spec plain = one("orc");
    EXPECT_EQ(plain.mid, MONS_ORC);
    EXPECT_EQ(plain.weight, 10);
    EXPECT_EQ(plain.quantity, 1);

    // Values out of range fall back to the defaults without an error: weights 0 and -5 become 10,
    // and quantities 0 and 100 become 1. A digit standing alone is a random monster whose level is
    // stored negated, so "8" gives -8, while "lev:7" stores a plain 7.
    struct
    {
        const char* text;
        int mid, quantity, weight, level;
    } cases[] = {
        {"orc w:0", MONS_ORC, 1, 10, 0},   {"orc w:-5", MONS_ORC, 1, 10, 0},
        {"3 orc", MONS_ORC, 3, 10, 0},     {"100 orc", MONS_ORC, 1, 10, 0},
        {"0 orc", MONS_ORC, 1, 10, 0},     {"8", RANDOM_MONSTER, 1, 10, -8},
        {"9", RANDOM_MONSTER, 1, 10, -9},  {"0", RANDOM_MONSTER, 1, 10, 0},
        {"orc lev:7", MONS_ORC, 1, 10, 7}, {"goblin weight:25", MONS_GOBLIN, 1, 25, 0},
    };
    for (const auto& c : cases)
    {
        const mons_spec spec = one(c.text);
        EXPECT_EQ(spec.mid, c.mid) << c.text;
        EXPECT_EQ(spec.quantity, c.quantity) << c.text;
        EXPECT_EQ(spec.weight, c.weight) << c.text;
        EXPECT_EQ(spec.level, c.level) << c.text;
    }

    const mons_spec flags = one("orc band patrolling generate_awake col:red");
    EXPECT_TRUE(flags.band);
    EXPECT_TRUE(flags.patrolling);
    EXPECT_TRUE(flags.generate_awake);
    EXPECT_FALSE(flags.fix_mons);
    EXPECT_NE(flags.colour, 0);

    // The semicolon starts the items, a full stop separates item slots and a bar separates choices
    // within one slot. This text therefore gives two slots, the first with two choices.
    const mons_spec armed = one("orc ; dagger | short sword . leather armour");
    ASSERT_EQ(armed.items.size(), 2);
    EXPECT_EQ(armed.items.slots[0].choices.size(), 2u);
    // An empty piece between semicolons is dropped, whereas two filled pieces are an error, as the
    // next test shows.
    EXPECT_EQ(one("orc ; ; dagger").items.size(), 1);
    EXPECT_EQ(one("dancing weapon ; dagger").items.size(), 1);
    EXPECT_EQ(one("random draconian ; dagger").mid, MONS_SPEC_RANDOM_DRACONIAN);
    // Ten items are the most a spec can hold; the Errors test tries eleven.
    EXPECT_EQ(one("orc ; dagger.dagger.dagger.dagger.dagger.dagger.dagger.dagger.dagger.dagger")
                  .items.size(),
              10);

    // A place leaves the type random and records where to draw it from.
    const mons_spec placed = one("place:Orc:4");
    EXPECT_EQ(placed.mid, RANDOM_MONSTER);
    EXPECT_TRUE(placed.place.is_valid());
    EXPECT_EQ(placed.monbase, MONS_PROGRAM_BUG);
    // With a place, a zombie class goes into monbase because the body is not known yet; either
    // size will do. An ordinary monster such as the goblin below leaves monbase unset.
    const int zombie = one("place:Orc:4 zombie").monbase;
    EXPECT_TRUE(zombie == MONS_SMALL_ZOMBIE || zombie == MONS_LARGE_ZOMBIE);
    EXPECT_EQ(one("place:Orc:4 goblin").monbase, MONS_PROGRAM_BUG);
}

TEST_F(MonsSpecTest, Errors)
{
    // The two literals join into one text with eleven daggers, one more than fits.
    const std::string eleven = "orc ; dagger.dagger.dagger.dagger.dagger.dagger.dagger.dagger."
                               "dagger.dagger.dagger";
    struct
    {
        std::string text;
        // An empty error here means that some message must come back, without saying which.
        std::string error;
    } cases[] = {
        {"orc ; dagger ; club", "Too many semi-colons for 'orc' spec."},
        {eleven, "More items than monster item slots for 'orc'."},
        {"orc ; frobnicator", "Bad item name: 'frobnicator'"},
        {"orc col:black", "bad monster colour \"black\" in \"orc col:black\""},
        {"orc col:0", "bad monster colour \"0\" in \"orc col:0\""},
        {"12", "unknown monster: \"12\""},
        {"zork", "unknown monster: \"zork\""},
        {"0-headed hydra", "unknown monster: \"0-headed hydra\""},
        {"zero-headed hydra", "unknown monster: \"zero-headed hydra\""},
        {"many-headed hydra", "unknown monster: \"many-headed hydra\""},
        {"random ; dagger", "Can't give spec items to a random monster."},
        {"any demon ; dagger", "Can't give spec items to a random monster."},
        {"nothing ; dagger", "Can't give spec items to a random monster."},
        {"rat ; dagger", "Monster 'rat' can't use items."},
        {"rat ; dagger / orc ; club", "Monster 'rat' can't use items."},
        {"orc / rat ; dagger", "Monster 'rat' can't use items."},
        {"place:Nowhere:4", ""},
    };
    for (const auto& c : cases)
    {
        mons_list list;
        // The goblin goes in first, so that the size of 1 checked below shows that a failed text
        // adds nothing to the list.
        ASSERT_EQ(list.add_mons("goblin"), "");
        const std::string got = list.add_mons(c.text);
        if (c.error.empty())
            EXPECT_NE(got, "") << c.text; // the place reader's own text
        else
            EXPECT_EQ(got, c.error) << c.text;
        EXPECT_EQ(list.size(), 1) << c.text;
    }
    mons_list list;
    EXPECT_EQ(list.set_mons_slot(-2, "orc"), "Index out of range: -2");
}

TEST_F(MonsSpecTest, SlotsAndPicks)
{
    mons_list list;
    // An empty list still answers, even for index -1, with a random monster.
    EXPECT_EQ(list.get_monster(-1).mid, RANDOM_MONSTER);
    EXPECT_EQ(list.get_monster(0).mid, RANDOM_MONSTER);
    // Setting slot 3 grows the list to four; slots 0 to 2 stay empty and give a random monster.
    ASSERT_EQ(list.set_mons_slot(3, "orc"), "");
    EXPECT_EQ(list.size(), 4);
    EXPECT_EQ(list.get_monster(0).mid, RANDOM_MONSTER);
    EXPECT_EQ(list.get_monster(3).mid, MONS_ORC);

    seed_random(5);
    list.clear();
    ASSERT_EQ(list.add_mons("orc / goblin w:30"), "");
    int goblins = 0;
    for (int i = 0; i < 4000; ++i)
        goblins += list.get_monster(0).mid == MONS_GOBLIN;
    // The orc has the default weight 10 against 30, so goblins should be 30 of 40 picks, or 0.75.
    // The margin of 0.04 is about six standard deviations for 4000 draws.
    EXPECT_NEAR(goblins / 4000.0, 0.75, 0.04);

    ASSERT_EQ(list.add_mons("fix_slot orc / goblin"), "");
    // This first pick settles the slot: the chosen monster stays and the other is removed, so the
    // size of 1 below holds only after this call. Each add_mons appends, hence index 1 here and 2
    // to 5 further down.
    const int first = list.get_monster(1).mid;
    EXPECT_EQ(list.slots[1].choices.size(), 1u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(list.get_monster(1).mid, first);

    // A fixed demon class keeps its first demon; a free one draws anew.
    ASSERT_EQ(list.add_mons("lesser demon fix_mons"), "");
    const int demon = list.get_monster(2).mid;
    EXPECT_GE(demon, 0);
    // The demon drawn is written back over the class, which is why later picks repeat it.
    EXPECT_EQ(list.slots[2].choices[0].mid, demon);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(list.get_monster(2).mid, demon);
    ASSERT_EQ(list.add_mons("lesser demon generate_awake"), "");
    const mons_spec free_demon = list.get_monster(3);
    EXPECT_GE(free_demon.mid, 0);
    // The pick is a newly made spec for the demon, so the flag given in the text does not carry
    // over, and the slot keeps the class for the next draw.
    EXPECT_FALSE(free_demon.generate_awake);
    EXPECT_EQ(list.slots[3].choices[0].mid, MONS_SPEC_LESSER_DEMON);

    // "mimic" draws a kind at every pick, even from a fixed slot.
    ASSERT_EQ(list.add_mons("mimic", true), "");
    bool varied = false;
    for (int i = 0; i < 50; ++i)
    {
        const int kind = list.get_monster(4).mid;
        EXPECT_GE(kind, MONS_GOLD_MIMIC);
        EXPECT_LE(kind, MONS_POTION_MIMIC);
        // The name "mimic" by itself parses to MONS_WEAPON_MIMIC. Any other kind therefore proves
        // that the pick drew again, although the slot was added as fixed.
        varied = varied || kind != MONS_WEAPON_MIMIC;
    }
    EXPECT_TRUE(varied);
    ASSERT_EQ(list.add_mons("weapon mimic"), "");
    EXPECT_EQ(list.get_monster(5).mid, MONS_WEAPON_MIMIC);
}

TEST_F(MonsSpecTest, NameForms)
{
    // The number field holds the heads of a hydra, given as a word or in digits. A colour before a
    // draconian class becomes the monbase, as in "red draconian knight", and "any" or "nonbase"
    // keeps the random class beside the colour. The last three names have draconian forms that are
    // not understood.
    struct
    {
        const char* text;
        int mid, monbase, number;
    } cases[] = {
        {"Random_Monster", RANDOM_MONSTER, 250, 0},
        {"random", RANDOM_MONSTER, 250, 0},
        {"any monster", RANDOM_MONSTER, 250, 0},
        {"random demon", MONS_SPEC_ANY_DEMON, 250, 0},
        {"random lesser demon", MONS_SPEC_LESSER_DEMON, 250, 0},
        {"common demon", MONS_SPEC_COMMON_DEMON, 250, 0},
        {"greater demon", MONS_SPEC_GREATER_DEMON, 250, 0},
        {"nothing", MONS_SPEC_NOTHING, 250, 0},
        {"pandemonium demon", MONS_PANDEMONIUM_LORD, 250, 0},
        {"two-headed hydra", MONS_HYDRA, 250, 2},
        {"7-headed hydra", MONS_HYDRA, 250, 7},
        {"twenty-headed hydra", MONS_HYDRA, 250, 20},
        {"small zombie", MONS_SMALL_ZOMBIE, 250, 0},
        {"spectral thing", MONS_SPECTRAL_THING, 250, 0},
        {"orc spectre", MONS_SPECTRAL_THING, MONS_ORC, 0},
        {"spectral orc", MONS_SPECTRAL_THING, MONS_ORC, 0},
        {"draconian", MONS_DRACONIAN, 250, 0},
        {"red draconian", MONS_RED_DRACONIAN, 250, 0},
        {"any draconian", MONS_SPEC_RANDOM_DRACONIAN, 250, 0},
        {"base draconian", MONS_SPEC_RANDOM_BASE_DRACONIAN, 250, 0},
        {"any base draconian", MONS_SPEC_RANDOM_BASE_DRACONIAN, 250, 0},
        {"nonbase draconian", MONS_SPEC_RANDOM_NONBASE_DRACONIAN, 250, 0},
        {"any red draconian", MONS_SPEC_RANDOM_DRACONIAN, MONS_RED_DRACONIAN, 0},
        {"nonbase red draconian", MONS_SPEC_RANDOM_NONBASE_DRACONIAN, MONS_RED_DRACONIAN, 0},
        {"red draconian knight", MONS_DRACONIAN_KNIGHT, MONS_RED_DRACONIAN, 0},
        {"blue draconian knight", 250, 250, 0},
        {"red draconian orc", 250, 250, 0},
        {"red draconian red draconian", 250, 250, 0},
    };
    for (const auto& c : cases)
    {
        const mons_spec spec = mons_list::spec_from_name(c.text);
        EXPECT_EQ(spec.mid, c.mid) << c.text;
        EXPECT_EQ(spec.monbase, c.monbase) << c.text;
        EXPECT_EQ(spec.number, c.number) << c.text;
    }

    const mons_spec zombie = mons_list::spec_from_name("orc zombie");
    EXPECT_EQ(zombie.monbase, MONS_ORC);
    // The expected class follows the orc's size in the table, so the test does not fix that size
    // itself.
    EXPECT_EQ(zombie.mid, mons_type_zombie_size(MONS_ORC) == 1 ? MONS_SMALL_ZOMBIE
                                                                : MONS_LARGE_ZOMBIE);

    // Above twenty heads the count is clamped (with a diagnostic message).
    const mons_spec many = mons_list::spec_from_name("25-headed hydra");
    EXPECT_EQ(many.mid, MONS_HYDRA);
    // Too many heads are cut to 20, not refused, while zero heads is an unknown monster in the
    // Errors test.
    EXPECT_EQ(many.number, 20);

    int type = 0;
    // Starts as true, so that the false below must have been written by the call. That false is
    // what lets a bare "mimic" vary from pick to pick.
    bool fix = true;
    EXPECT_TRUE(mons_list::mimic_type_from_name("mimic", type, fix));
    EXPECT_EQ(type, MONS_WEAPON_MIMIC);
    EXPECT_FALSE(fix);
    EXPECT_TRUE(mons_list::mimic_type_from_name("potion mimic", type, fix));
    EXPECT_TRUE(fix);
    // The match is case-sensitive here, unlike spec_from_name, which accepts "Random_Monster".
    EXPECT_FALSE(mons_list::mimic_type_from_name("Mimic", type, fix));
}

TEST_F(MonsSpecTest, KeyedMonstersOneSlotPerPiece)
{
    glyph_spec spec;
    EXPECT_EQ(spec.set_monsters("orc, goblin", false), "");
    EXPECT_EQ(spec.monsters.size(), 2);
    // A second call replaces the earlier monsters. Reading stops at the bad piece, so the orc
    // before it stays and the goblin after it is never added: one slot, not two or four.
    EXPECT_EQ(spec.set_monsters("orc, zork, goblin", true), "unknown monster: \"zork\"");
    ASSERT_EQ(spec.monsters.size(), 1);
    // The flag passed to set_monsters ends up on the slot.
    EXPECT_TRUE(spec.monsters.slots[0].fix_slot);
}

// Every species name reads back as its own type, or as an earlier row of the
// same name.
TEST_F(MonsSpecTest, EverySpeciesNameReadsBack)
{
    int checked = 0;
    for (int type = 0; type < NUM_MONSTERS; ++type)
    {
        // Some type numbers have no species row, and asking for their names would test nothing.
        if (!species_row(type) || type == MONS_PROGRAM_BUG)
            continue;
        std::string name = monster_type_name(type, DESC_PLAIN);
        if (name.empty() || name.find("buggy") != std::string::npos)
            continue;
        const int found = mons_list::spec_from_name(name).mid;
        std::string lowered = name;
        // The lookup gets a copy, so the name stays as it was for the failure message. Its result
        // settles the case of two types sharing a name, where only one number can come back.
        const int by_name = monster_type_by_name(lowered, true);
        EXPECT_TRUE(found == type || found == by_name) << name << " " << type << " " << found;
        ++checked;
    }
    // Guards against the skips above leaving almost nothing to check.
    EXPECT_GT(checked, 300);
}

} // namespace
