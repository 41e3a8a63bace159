// What corpses become: skeletons by genus, chunks with their blood, bottled
// blood timed by the corpse's freshness, hides, and blood splashed only by
// creatures that bleed.
#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "item_rules/corpses.h"
#include "items/blood_potions.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/transform.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world_fixture.h"

namespace
{
// The tests work on a single corpse in item slot 7, lying on the player's square. The functions
// under test either change that item in place or add new ones to the square's pile, so results are
// read from the corpse reference or counted with count_here. Some tests call SetUp again midway to
// start over with a clean level.
class CorpseTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The tests look up weight, genus and blood by monster type, so the table has to be filled
        // first.
        init_monster_table();
        // Blood timers are measured against this turn count, so it is fixed at a known value.
        you.num_turns = 1000;
    }
    void TearDown() override
    {
        you.num_turns = 0;
        WorldTest::TearDown();
    }

    // A corpse of the type lying in slot 7 on the player's square.
    static item_record& corpse_here(int type, int rot = 200)
    {
        item_record& corpse = mitm[7];
        corpse.clear();
        corpse.base_type = OBJ_CORPSES;
        corpse.sub_type = CORPSE_BODY;
        corpse.plus = type;
        // Stored one higher than the type, unlike plus. The test of the unique's hide sets the two
        // to different monsters.
        corpse.orig_monnum = type + 1;
        // The freshness counter: higher is fresher. It decides whether butchering spills blood and
        // how long bottled blood keeps.
        corpse.special = rot;
        corpse.quantity = 1;
        corpse.colour = RED;
        // Set on purpose, so that the tests can see these flags removed when the corpse becomes
        // potions or chunks.
        corpse.flags = ISFLAG_DROPPED | ISFLAG_THROWN;
        corpse.pos = you.pos();
        // Together with the grid entry below, this makes the corpse the whole pile; whatever was
        // linked on the square before is no longer reached from it.
        corpse.link = NON_ITEM;
        igrd(you.pos()) = 7;
        return corpse;
    }

    // The items on the player's square other than slot 7, by class.
    static int count_here(int base_type, int sub_type)
    {
        int n = 0;
        // Slot 7 is walked through, not stopped at, because new items may be linked before it.
        for (int i = igrd(you.pos()); i != NON_ITEM; i = mitm[i].link)
            if (i != 7 && mitm[i].base_type == base_type && mitm[i].sub_type == sub_type)
                ++n;
        return n;
    }

    static std::vector<int> timers_of(const item_record& item)
    {
        std::vector<int> values;
        // The item must already hold a timer vector, so call this only after blood has been
        // bottled.
        const StoreVector& timer = item.props[BLOOD_TIMER_KEY].get_vector();
        for (int i = 0; i < timer.size(); ++i)
            values.push_back(timer[i].get_long());
        return values;
    }
};

TEST_F(CorpseTest, SkeletonsFollowTheGenusAndStartARotCounter)
{
    const struct
    {
        int type;
        // The monster type expected in plus afterwards. A black draconian leaves the skeleton of a
        // plain draconian, while a goblin keeps its own type.
        int skeleton_of;
    } cases[] = {
        {MONS_BLACK_DRACONIAN, MONS_DRACONIAN},
        {MONS_GREY_RAT, mons_genus(MONS_GREY_RAT) == MONS_RAT ? MONS_RAT : MONS_GREY_RAT},
        {MONS_GOBLIN, MONS_GOBLIN},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(mons_type_leaves_skeleton(c.type));
        item_record& corpse = corpse_here(c.type, 120);
        turn_corpse_into_skeleton(corpse);
        EXPECT_EQ(corpse.sub_type, CORPSE_SKELETON);
        EXPECT_EQ(corpse.plus, c.skeleton_of);
        // The counter starts again at 200 whatever the corpse had left, here 120.
        EXPECT_EQ(corpse.special, 200);
        EXPECT_EQ(corpse.colour, LIGHTGREY);
    }

    // A jelly leaves no skeleton: nothing changes.
    ASSERT_FALSE(mons_type_leaves_skeleton(MONS_JELLY));
    item_record& jelly = corpse_here(MONS_JELLY, 120);
    turn_corpse_into_skeleton(jelly);
    EXPECT_EQ(jelly.sub_type, CORPSE_BODY);
    // The untouched 120 shows that the counter is not restarted when the change is refused.
    EXPECT_EQ(jelly.special, 120);
}

TEST_F(CorpseTest, BottledBloodIsTimedByTheCorpsesFreshness)
{
    you.species = SP_VAMPIRE;
    you.experience_level = 5;
    // For this corpse a vampire of level 5 is still refused and one of level 6 is allowed.
    EXPECT_FALSE(can_bottle_blood_from_corpse(MONS_HILL_GIANT));
    you.experience_level = 6;
    ASSERT_TRUE(can_bottle_blood_from_corpse(MONS_HILL_GIANT));

    // Timers hold the turn on which a potion expires, not the time left. Freshness 150 gives 1500
    // turns, and counted from turn 1000 that is 2500, with one entry for each potion.
    item_record& corpse = corpse_here(MONS_HILL_GIANT, 150);
    turn_corpse_into_blood_potions(corpse);
    EXPECT_EQ(corpse.base_type, OBJ_POTIONS);
    EXPECT_EQ(corpse.sub_type, POT_BLOOD);
    EXPECT_EQ(corpse.quantity, num_blood_potions_from_corpse(MONS_HILL_GIANT));
    EXPECT_EQ(corpse.special, 0);
    EXPECT_EQ(corpse.flags & (ISFLAG_DROPPED | ISFLAG_THROWN), 0u);
    // 150 * 20 - 1500: the potions keep 1500 turns.
    EXPECT_EQ(timers_of(corpse), std::vector<int>(corpse.quantity, 2500));
}

TEST_F(CorpseTest, ButcheringSpillsFreshBloodAndMakesChunks)
{
    // A hill giant weighs enough that its blood always stains the square.
    ASSERT_GE(mons_type_weight(MONS_HILL_GIANT) / 150, 20);
    item_record& fresh = corpse_here(MONS_HILL_GIANT, 180);
    turn_corpse_into_chunks(fresh);
    EXPECT_TRUE(cell_is_bloody(you.pos()));
    EXPECT_EQ(fresh.base_type, OBJ_FOOD);
    EXPECT_EQ(fresh.sub_type, FOOD_CHUNK);
    // Chunks inherit the corpse's freshness; butchering does not make the meat any fresher.
    EXPECT_EQ(fresh.special, 180);
    EXPECT_GE(fresh.quantity, 1);
    EXPECT_LE(fresh.quantity, 12);
    EXPECT_EQ(fresh.flags & (ISFLAG_DROPPED | ISFLAG_THROWN), 0u);

    // A rotten corpse is cut up without any blood.
    SetUp();
    // SetUp was called again because the stain of the first corpse lies on this same square and
    // would spoil the check for no blood.
    item_record& rotten = corpse_here(MONS_HILL_GIANT, 50);
    turn_corpse_into_chunks(rotten);
    EXPECT_FALSE(cell_is_bloody(you.pos()));
    EXPECT_EQ(rotten.sub_type, FOOD_CHUNK);
}

TEST_F(CorpseTest, ASkeletonLeavingCorpseLeavesItsChunksBesideIt)
{
    item_record& corpse = corpse_here(MONS_GOBLIN);
    turn_corpse_into_skeleton_and_chunks(corpse);
    // The skeleton keeps the corpse's slot and the chunks take a new one, which is why count_here,
    // skipping slot 7, finds exactly one pile of them.
    EXPECT_EQ(mitm[7].base_type, OBJ_CORPSES);
    EXPECT_EQ(mitm[7].sub_type, CORPSE_SKELETON);
    EXPECT_EQ(count_here(OBJ_FOOD, FOOD_CHUNK), 1);
}

TEST_F(CorpseTest, HidesByTypeAndAUniquesName)
{
    const struct
    {
        int type;
        int hide;
    } cases[] = {{MONS_TROLL, ARM_TROLL_HIDE},
                 {MONS_SHEEP, ARM_ANIMAL_SKIN},
                 {MONS_SWAMP_DRAGON, ARM_SWAMP_DRAGON_HIDE},
                 {MONS_GOBLIN, ARM_ANIMAL_SKIN}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        // Starting over for each row keeps the previous hide out of the count, as the sheep and
        // the goblin both leave an animal skin.
        SetUp();
        // Called directly, this makes a hide each time. The chance of getting none belongs to
        // butchering, tested at the end.
        create_hide_from_corpse(corpse_here(c.type));
        EXPECT_EQ(count_here(OBJ_ARMOUR, c.hide), 1);
    }

    // A unique's hide carries its name.
    SetUp();
    item_record& corpse = corpse_here(MONS_DRAGON);
    // Now plus says dragon while the origin says Tiamat: the name on the hide has to come from the
    // origin.
    corpse.orig_monnum = MONS_TIAMAT + 1;
    ASSERT_TRUE(mons_type_unique(MONS_TIAMAT));
    create_hide_from_corpse(corpse);
    // The new hide is put at the head of the pile, so the grid entry names it; finding 7 there
    // would mean that none was made.
    const int hide = igrd(you.pos());
    ASSERT_NE(hide, 7);
    EXPECT_EQ(mitm[hide].inscription, monster_type_name(MONS_TIAMAT, DESC_PLAIN));

    // Butchering a troll leaves its hide two times in three.
    int hides = 0;
    for (int i = 0; i < 60; ++i)
    {
        for (int j = igrd(you.pos()); j != NON_ITEM; j = mitm[j].link)
            if (j != 7)
                mitm[j].clear();
        turn_corpse_into_chunks(corpse_here(MONS_TROLL));
        // corpse_here begins a new pile each time, so this adds at most the hide of the current
        // butchering.
        hides += count_here(OBJ_ARMOUR, ARM_TROLL_HIDE);
    }
    // Two in three of 60 is 40, with a standard deviation of about 3.7. The allowed 26 to 54 lies
    // nearly four deviations to either side, so chance alone will rarely fail the test.
    EXPECT_GT(hides, 25);
    EXPECT_LT(hides, 55);
}

TEST_F(CorpseTest, OnlyBleedersSplashBlood)
{
    const coord_def cell(30, 30);
    // The third argument is the amount of blood: with 0 even a goblin leaves no stain. The cases
    // without blood come first because all three use the same cell, and a stain would stay.
    splash_blood_at(cell, MONS_GOBLIN, 0, false, false);
    EXPECT_FALSE(cell_is_bloody(cell));
    ASSERT_FALSE(mons_type_has_blood(MONS_FIRE_VORTEX));
    splash_blood_at(cell, MONS_FIRE_VORTEX, 30, false, false);
    EXPECT_FALSE(cell_is_bloody(cell));
    splash_blood_at(cell, MONS_GOBLIN, 30, false, false);
    EXPECT_TRUE(cell_is_bloody(cell));

    // A living player bleeds; a statue does not.
    const coord_def other(32, 30);
    you.attribute[ATTR_CURRENT_FORM] = TRAN_STATUE;
    // The type -1 stands for the player, whose current form then decides whether there is blood.
    splash_blood_at(other, -1, 30, false, false);
    EXPECT_FALSE(cell_is_bloody(other));
    // Besides preparing the next check, this takes the global player out of statue form for later
    // tests.
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
    splash_blood_at(other, -1, 30, false, false);
    EXPECT_TRUE(cell_is_bloody(other));
}
} // namespace
