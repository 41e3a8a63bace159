// Generation of wands, food, scrolls, jewellery, potions, books, staves and
// rods, miscellany and gold: kind weights, quantities, charges, pluses and
// curse rates over seeded draws, and the level and chaos-god rules.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "foundation/store.h"
#include "item_rules/makeitem.h"
#include "item_rules/makeitem_other.h"
#include "items/decks.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/itemprop_tables.h"
#include "items/items.h"
#include "magic/spl-book.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "religion/religion.h"
#include "test_items.h"
#include "world_fixture.h"

namespace
{
// Items are made through create_item() with placing switched off, and their counts are held
// against chances worked out by hand. make() supplies single items, and kind_rates() builds on it
// where only the kind matters.
class OtherGeneration : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        build_item_prop_index();
        // Chunks carry a monster type, and the food test looks up that monster's weight, so the
        // monster table is filled as well as the item index.
        init_monster_table();
    }
    void TearDown() override
    {
        // make() empties its own slot, so this sweep is for whatever else a test left in the
        // array. It runs before the base fixture is taken down.
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i].clear();
        WorldTest::TearDown();
    }

    // Makes one unplaced item and returns a copy. The copy is taken before the slot is cleared,
    // and the clearing lets a test draw 60000 items from an array of MAX_ITEMS slots. For a rune,
    // `race` carries the rune kind instead.
    static item_record make(int cls, int type, int level, int race = 0, int god = -1,
                            int artefacts = 0)
    {
        const int p = create_item(artefacts, cls, type, true, level, race, 0, 0, god);
        EXPECT_NE(p, NON_ITEM);
        const item_record item = mitm[p];
        mitm[p].clear();
        return item;
    }

    // The rate of each kind over `runs` random items of the class.
    static std::map<int, double> kind_rates(int cls, int level, int runs, int god = -1)
    {
        std::map<int, double> rate;
        // Each draw adds 1/runs, so the rates sum to 1. A kind that never came up has no entry,
        // and looking it up then gives 0, which the checks for forbidden kinds rely on.
        for (int i = 0; i < runs; ++i)
            rate[make(cls, OBJ_RANDOM, level, 0, god).sub_type] += 1.0 / runs;
        return rate;
    }
};

// Allows 3.5 standard deviations of a rate with chance p over n draws, plus 0.001 so that very
// small chances keep some room. For p = 0.25 and n = 40000 that is 3.5 x 0.00217 + 0.001, or about
// 0.0086.
double tolerance(double p, int n) { return 3.5 * std::sqrt(p * (1 - p) / n) + 0.001; }
} // namespace

TEST_F(OtherGeneration, WandKindsAndCharges)
{
    const int runs = 60000;
    std::map<int, double> rate;
    for (int i = 0; i < runs; ++i)
    {
        const item_record wand = make(OBJ_WANDS, OBJ_RANDOM, 5);
        rate[wand.sub_type] += 1.0 / runs;
        EXPECT_GE(wand.plus, 1);
        EXPECT_EQ(wand.plus2, 0);
        // The limit is exclusive: a wand of hasting holds 1 to 7 charges, one of flame 1 to 27,
        // and a kind named in neither list 1 to 15.
        const int n =
            (wand.sub_type == WAND_HASTING || wand.sub_type == WAND_HEALING
             || wand.sub_type == WAND_INVISIBILITY)
                ? 8
            : (wand.sub_type == WAND_FLAME || wand.sub_type == WAND_FROST
               || wand.sub_type == WAND_MAGIC_DARTS || wand.sub_type == WAND_RANDOM_EFFECTS)
                ? 28
                : 16;
        EXPECT_LT(wand.plus, n);
    }
    // One redraw with chance 3/20 + 2/20 x 1/2 = 1/5.
    const struct
    {
        int type;
        double p;
    } cases[] = {{WAND_HASTING, 0.01},
                 {WAND_FLAME, 0.05 + 0.01},
                 {WAND_FIREBALL, 0.025 + 0.01},
                 {WAND_DIGGING, 0.06}};
    // The 0.01 in the rows is the share of the redraw, 1/5 x 1/20. On the first draw flame keeps
    // its whole 1/20, fireball half of it and hasting nothing.
    for (const auto& c : cases)
        EXPECT_NEAR(rate[c.type], c.p, tolerance(c.p, runs)) << c.type;
}

TEST_F(OtherGeneration, FoodWeightsQuantitiesAndChunks)
{
    const int runs = 60000;
    std::map<int, double> rate;
    for (int i = 0; i < runs; ++i)
    {
        const item_record food = make(OBJ_FOOD, OBJ_RANDOM, 5);
        rate[food.sub_type] += 1.0 / runs;
        // Rations come singly, while grapes come at least four at a time. Other kinds have no
        // quantity check here.
        if (food.sub_type == FOOD_MEAT_RATION || food.sub_type == FOOD_BREAD_RATION)
        {
            EXPECT_EQ(food.quantity, 1);
        }
        if (food.sub_type == FOOD_GRAPE)
        {
            EXPECT_GE(food.quantity, 4);
        }
    }
    // The weights add up to 1000.
    EXPECT_NEAR(rate[FOOD_BREAD_RATION], 0.3, tolerance(0.3, runs));
    EXPECT_NEAR(rate[FOOD_MEAT_RATION], 0.25, tolerance(0.25, runs));
    EXPECT_NEAR(rate[FOOD_CHOKO], 0.1, tolerance(0.1, runs));
    EXPECT_NEAR(rate[FOOD_HONEYCOMB], 0.005, tolerance(0.005, runs));
    // Chunks have no share in the random choice. They are made only when asked for by type, as in
    // the loop below.
    EXPECT_EQ(rate[FOOD_CHUNK], 0);

    for (int i = 0; i < 300; ++i)
    {
        const item_record chunk = make(OBJ_FOOD, FOOD_CHUNK, 5);
        // The plus of a chunk is a monster type. It must be one with a weight, and MONS_RAT is
        // accepted whatever its weight.
        EXPECT_TRUE(mons_type_weight(chunk.plus) > 0 || chunk.plus == MONS_RAT) << chunk.plus;
        EXPECT_GE(chunk.special, 100);
        EXPECT_LE(chunk.special, 200);
        EXPECT_EQ(chunk.special % 10, 0);
    }
}

TEST_F(OtherGeneration, ScrollsByDepth)
{
    const int runs = 60000;
    std::map<int, double> shallow = kind_rates(OBJ_SCROLLS, 3, runs);
    for (const int rare :
         {SCR_ACQUIREMENT, SCR_ENCHANT_WEAPON_III, SCR_SUMMONING, SCR_VULNERABILITY,
          SCR_VORPALISE_WEAPON, SCR_TORMENT, SCR_HOLY_WORD, SCR_IMMOLATION})
        EXPECT_EQ(shallow[rare], 0) << rare;
    // The level entries fall back: teleportation 802 + 321 + 160 x 3.
    EXPECT_NEAR(shallow[SCR_TELEPORTATION], 0.1603, tolerance(0.16, runs));
    // The weights are out of 10000, so these three stand for 1122, 321 and 1797. The tolerances
    // take a rounded chance, which changes only the width of the band.
    EXPECT_NEAR(shallow[SCR_DETECT_CURSE], 0.1122, tolerance(0.11, runs));
    EXPECT_NEAR(shallow[SCR_PAPER], 0.0321, tolerance(0.03, runs));
    EXPECT_NEAR(shallow[SCR_IDENTIFY], 0.1797, tolerance(0.18, runs));

    std::map<int, double> deep = kind_rates(OBJ_SCROLLS, 50, runs);
    // Immolation has the same 321 in 10000 as paper, but only deep down: at level 3 it did not
    // come up at all.
    EXPECT_NEAR(deep[SCR_IMMOLATION], 0.0321, tolerance(0.03, runs));
    EXPECT_GT(deep[SCR_HOLY_WORD], 0.005);
    EXPECT_GT(deep[SCR_ACQUIREMENT], 0.008);

    std::map<int, double> xom = kind_rates(OBJ_SCROLLS, 10, 5000, GOD_XOM);
    for (const int unwanted : {SCR_IDENTIFY, SCR_REMOVE_CURSE, SCR_DETECT_CURSE, SCR_MAGIC_MAPPING})
        EXPECT_EQ(xom[unwanted], 0) << unwanted;

    int several = 0;
    for (int i = 0; i < 24000; ++i)
    {
        const item_record scroll = make(OBJ_SCROLLS, OBJ_RANDOM, 50);
        if (scroll.sub_type == SCR_ACQUIREMENT || scroll.sub_type == SCR_TORMENT)
        {
            EXPECT_EQ(scroll.quantity, 1);
        }
        several += scroll.quantity > 1;
    }
    // The product is 0.03875, or about 930 stacks in 24000 draws, and the band allows 144 either
    // way.
    EXPECT_NEAR(several / 24000.0, 1.0 / 24 * 0.93, 0.006);
}

TEST_F(OtherGeneration, JewelleryPlusesAndCurses)
{
    const int runs = 40000;
    int amulets = 0;
    for (int i = 0; i < runs; ++i)
    {
        const item_record j = make(OBJ_JEWELLERY, OBJ_RANDOM, 5);
        amulets += jewellery_is_amulet(j);
        if (j.sub_type == RING_HUNGER || j.sub_type == RING_TELEPORTATION)
        {
            EXPECT_TRUE(item_cursed(j));
        }
        // A negative plus must bring a curse, but a curse needs no negative plus: the plain rings
        // further down are cursed now and then.
        if (j.plus < 0)
        {
            EXPECT_TRUE(item_cursed(j));
        }
    }
    EXPECT_NEAR(amulets / double(runs), 0.25, tolerance(0.25, runs));

    int negative = 0, damage_only = 0;
    for (int i = 0; i < runs; ++i)
    {
        const item_record ring = make(OBJ_JEWELLERY, RING_SLAYING, 5);
        negative += ring.plus < 0;
        // A pure-damage ring has a plus of exactly 0 and a plus2 of at least 3. Since plus2 may
        // not be 0, no ring of slaying is without effect.
        damage_only += ring.plus == 0 && ring.plus2 >= 3;
        if (ring.plus2 < 0)
        {
            EXPECT_TRUE(item_cursed(ring));
        }
        EXPECT_NE(ring.plus2, 0);
    }
    // Negative on 1/5; the 9 in 25 pure-damage rings from the rest.
    EXPECT_NEAR(negative / double(runs), 0.2 * (1 - 1.0 / 20 * 9 / 25), 0.01);
    // One in 20 of the negative rings also goes through the pure-damage roll. That leaves 0.2 x
    // 0.982 = 0.1964 negative and makes 0.81 x 0.36 = 0.2916 pure damage.
    EXPECT_NEAR(damage_only / double(runs), (0.8 + 0.2 / 20) * 9 / 25, 0.012);

    // Plain rings of no plus are cursed on 1/50 only.
    int cursed = 0;
    for (int i = 0; i < runs; ++i)
        cursed += item_cursed(make(OBJ_JEWELLERY, RING_SEE_INVISIBLE, 5));
    EXPECT_NEAR(cursed / double(runs), 0.02, tolerance(0.02, runs));

    for (int i = 0; i < 3000; ++i)
    {
        const item_record x = make(OBJ_JEWELLERY, OBJ_RANDOM, 5, 0, GOD_XOM);
        EXPECT_NE(x.sub_type, RING_TELEPORT_CONTROL);
        EXPECT_NE(x.sub_type, AMU_RESIST_MUTATION);
    }
}

TEST_F(OtherGeneration, RingAndAmuletChoosers)
{
    const int runs = 100000;
    std::map<int, double> rate;
    for (int i = 0; i < runs; ++i)
        rate[get_random_ring_type()] += 1.0 / runs;
    // Four kinds redrawn unless 1/3: a redraw chance of 1/9.
    EXPECT_NEAR(rate[RING_SLAYING], 1.0 / 72 + 1.0 / 216, tolerance(0.019, runs));
    // With 24 kinds, a ring that is not one of the four gets 1/24 + 1/9 x 1/24 = 10/216. Slaying,
    // one of the four, gets 1/24 x 1/3 = 1/72 at first and the same 1/216 from the redraw.
    EXPECT_NEAR(rate[RING_PROTECTION], 10.0 / 216, tolerance(0.046, runs));
    // The map is sorted, so its last key is the highest kind drawn. This shows both that LAST_RING
    // can come up and that nothing beyond it does.
    EXPECT_EQ(rate.rbegin()->first, LAST_RING);
    for (int i = 0; i < 2000; ++i)
    {
        const int a = get_random_amulet_type();
        EXPECT_GE(a, AMU_FIRST_AMULET);
        EXPECT_LE(a, LAST_AMULET);
    }
}

TEST_F(OtherGeneration, PotionsByDepthAndGod)
{
    const int runs = 60000;
    std::map<int, double> shallow = kind_rates(OBJ_POTIONS, 0, runs);
    EXPECT_EQ(shallow[POT_POISON], 0);
    EXPECT_EQ(shallow[POT_STRONG_POISON], 0);
    // The two poisons are out at level 0, so their weights 648 and 162 leave the sum: 2815 / 9756
    // is about 0.2885.
    EXPECT_NEAR(shallow[POT_HEALING], 2815.0 / (10566 - 648 - 162), tolerance(0.29, runs));
    // Strong poison starts between these two levels: none at 10, some at 11.
    EXPECT_EQ(kind_rates(OBJ_POTIONS, 10, 20000)[POT_STRONG_POISON], 0);
    EXPECT_GT(kind_rates(OBJ_POTIONS, 11, 20000)[POT_STRONG_POISON], 0.005);
    EXPECT_EQ(kind_rates(OBJ_POTIONS, 5, 20000, GOD_XOM)[POT_CURE_MUTATION], 0);

    int healing = 0, extra = 0;
    for (int i = 0; i < runs; ++i)
    {
        const item_record potion = make(OBJ_POTIONS, OBJ_RANDOM, 20);
        if (potion.sub_type == POT_GAIN_STRENGTH || potion.sub_type == POT_EXPERIENCE
            || potion.sub_type == POT_RESTORE_ABILITIES || potion.sub_type == POT_MAGIC)
        {
            EXPECT_EQ(potion.quantity, 1);
        }
        if (potion.sub_type == POT_HEALING)
        {
            ++healing;
            extra += potion.quantity > 1;
        }
    }
    // Two separate rolls, 1 in 18 and 1 in 25, can enlarge the stack. A single potion needs both
    // to miss, so 1 - 0.9067 = 0.0933 of the healing potions come as more than one.
    EXPECT_NEAR(extra / double(healing), 1 - 17.0 / 18 * 24 / 25, 0.015);

    // Blood comes with one timer per potion, its special cleared.
    for (int i = 0; i < 100; ++i)
    {
        const item_record blood = make(OBJ_POTIONS, POT_BLOOD, 5);
        // This has to be a fatal check, because the next line reads the timer vector.
        ASSERT_TRUE(blood.props.exists("timer"));
        EXPECT_EQ(blood.props["timer"].get_vector().size(), blood.quantity);
        EXPECT_EQ(blood.special, 0);
    }
}

TEST_F(OtherGeneration, BooksManualsAndRarity)
{
    // At level 0 a book of rarity r > 1 is always redrawn unless 1/100
    // passes, so common books fill nearly every draw.
    int common = 0;
    const int runs = 20000;
    for (int i = 0; i < runs; ++i)
    {
        const item_record book = make(OBJ_BOOKS, OBJ_RANDOM, 0);
        EXPECT_LT(book.sub_type, 42 + 0) << "no manual or tome at level 0";
        common += book_rarity(book.sub_type) == 1;
        EXPECT_LT(book.special, 75);
        // Together the two checks allow a last digit of 0 to 4 and a tens digit of 0 to 7: 74
        // passes, 46 does not.
        EXPECT_LT(book.special % 10, 5);
    }
    EXPECT_GT(common / double(runs), 0.7);

    for (int i = 0; i < 2000; ++i)
    {
        const item_record manual = make(OBJ_BOOKS, BOOK_MANUAL, 10);
        EXPECT_NE(manual.plus, 3);
        // The skill numbers have gaps: 3 is left out, and so is 20 to 24.
        EXPECT_TRUE(manual.plus <= 19 || (manual.plus >= 25 && manual.plus < 40)) << manual.plus;
        EXPECT_GE(manual.plus2, 3);
        EXPECT_LT(manual.plus2, 18);
        // Forced kinds never become random books.
        EXPECT_EQ(make(OBJ_BOOKS, BOOK_DESTRUCTION, 50, 0, -1, 1).sub_type, BOOK_DESTRUCTION);
    }
    int manuals = 0;
    for (int i = 0; i < 40000; ++i)
        manuals += make(OBJ_BOOKS, OBJ_RANDOM, 50).sub_type == BOOK_MANUAL;
    // 71/4000 is 0.01775, or about 710 manuals in 40000 books, give or take 200.
    EXPECT_NEAR(manuals / 40000.0, 71.0 / 4000, 0.005);

    const struct
    {
        int book, rarity;
    } rows[] = {{0, 1},   {3, 3},  {7, 18},  {14, 11}, {28, 15}, {33, 16},
                {42, 20}, {45, 1}, {48, 20}, {49, 30}, {50, 1},  {-1, 1}};
    // The table also asks for kind -1, which must answer with the common rarity 1.
    for (const auto& r : rows)
        EXPECT_EQ(book_rarity(r.book), r.rarity) << r.book;
}

TEST_F(OtherGeneration, StavesAndRods)
{
    const int runs = 30000;
    int rods = 0;
    for (int i = 0; i < runs; ++i)
    {
        const item_record staff = make(OBJ_STAVES, OBJ_RANDOM, 5);
        if (item_is_rod(staff))
        {
            ++rods;
            // A new rod is full: plus, the charge it has, equals plus2, its limit. Both count in
            // hundredths, so a rod of striking holds 6 to 9 whole charges and the others 9 to 14.
            EXPECT_EQ(staff.plus, staff.plus2);
            EXPECT_EQ(staff.plus2 % 100, 0);
            if (staff.sub_type == ROD_STRIKING)
            {
                EXPECT_TRUE(staff.plus2 >= 600 && staff.plus2 <= 900);
            }
            else
            {
                EXPECT_TRUE(staff.plus2 >= 900 && staff.plus2 <= 1400);
            }
        }
        else
        {
            EXPECT_EQ(staff.plus2, 0);
        }
    }
    EXPECT_NEAR(rods / double(runs), 0.1, tolerance(0.1, runs));

    item_record rod = make_item(OBJ_STAVES, 15);
    init_rod_charges(rod, 5);
    EXPECT_EQ(rod.plus2, 500);
    EXPECT_EQ(rod.plus, 500);
    item_record staff = make_item(OBJ_STAVES, STAFF_FIRE);
    // On a staff that is no rod the same call must leave plus2 at 0.
    init_rod_charges(staff, 5);
    EXPECT_EQ(staff.plus2, 0);
}

TEST_F(OtherGeneration, MiscellanyDecksAndRunes)
{
    const int runs = 30000;
    std::map<int, int> rarity;
    int old_decks = 0, caskets = 0, decks = 0;
    for (int i = 0; i < runs; ++i)
    {
        const item_record misc = make(OBJ_MISCELLANY, OBJ_RANDOM, 10);
        EXPECT_NE(misc.sub_type, MISC_RUNE_OF_ZOT);
        EXPECT_NE(misc.sub_type, MISC_HORN_OF_GERYON);
        EXPECT_NE(misc.sub_type, MISC_DECK_OF_PUNISHMENT);
        caskets += misc.sub_type == MISC_EMPTY_EBONY_CASKET;
        if (is_deck(misc))
        {
            ++decks;
            EXPECT_FALSE(deck_is_buggy(misc));
            EXPECT_EQ(cards_in_deck(misc), misc.plus);
            EXPECT_GE(misc.plus, 4);
            EXPECT_LE(misc.plus, 13);
            ++rarity[deck_rarity(misc)];
            old_decks +=
                misc.sub_type >= MISC_DECK_OF_ESCAPE && misc.sub_type <= MISC_DECK_OF_WONDERS;
        }
    }
    // Each draw of 22: 14 kinds always stand, 5 old decks on 1/5, 3 never.
    const double accepted = 14.0 + 1.0;
    // The five old decks together weigh 5 x 1/5 = 1 against 14 other kinds, hence 1/15 or about
    // 0.067.
    EXPECT_NEAR(old_decks / double(runs), 1.0 / accepted, 0.01);
    // A casket drawn at 1/15 stays an empty one on 1 in 20 only, so about 100 are expected in
    // 30000.
    EXPECT_NEAR(caskets / double(runs), 1.0 / accepted / 20, 0.002);
    EXPECT_NEAR(rarity[DECK_RARITY_LEGENDARY] / double(decks), 0.08, 0.02);
    EXPECT_NEAR(rarity[DECK_RARITY_COMMON] / double(decks), 0.72, 0.03);

    // The fourth argument goes in as the race and must come out as the plus of the rune.
    const item_record rune = make(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT, 5, RUNE_ABYSSAL);
    EXPECT_EQ(rune.plus, RUNE_ABYSSAL);
}

TEST_F(OtherGeneration, GoldHeaps)
{
    for (int i = 0; i < 3000; ++i)
    {
        const item_record shallow = make(OBJ_GOLD, OBJ_RANDOM, 0);
        EXPECT_GE(shallow.quantity, 1);
        EXPECT_LE(shallow.quantity, 19);
        const item_record deep = make(OBJ_GOLD, OBJ_RANDOM, 20);
        // Level 20 adds at most 19 to the 19 of a shallow heap. There is no lower check, since a
        // deep heap may still be small.
        EXPECT_LE(deep.quantity, 19 + 19);
        const item_record good = make(OBJ_GOLD, OBJ_RANDOM, ITEM_LEVEL_GOOD);
        EXPECT_GE(good.quantity, 150);
        EXPECT_LT(good.quantity, 300 + 2000);
    }
}

TEST_F(OtherGeneration, ChaosGodUnwantedGifts)
{
    const struct
    {
        int cls, type;
        bool unwanted;
    } cases[] = {{OBJ_SCROLLS, SCR_IDENTIFY, true},
                 {OBJ_SCROLLS, SCR_MAGIC_MAPPING, true},
                 {OBJ_SCROLLS, SCR_TELEPORTATION, false},
                 {OBJ_JEWELLERY, RING_TELEPORT_CONTROL, true},
                 {OBJ_JEWELLERY, AMU_RESIST_MUTATION, true},
                 {OBJ_JEWELLERY, RING_SLAYING, false},
                 {OBJ_POTIONS, POT_CURE_MUTATION, true},
                 {OBJ_POTIONS, POT_HEALING, false},
                 {OBJ_WANDS, 0, false}};
    // The type numbers mean something only within their class, so both are passed. The wand row
    // shows a class with no unwanted kinds.
    for (const auto& c : cases)
        EXPECT_EQ(is_xom_unwanted_gift(c.cls, c.type), c.unwanted) << c.cls << " " << c.type;
}
