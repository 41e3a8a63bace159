// The shared monster services: wound words and levels, the fixed type sets
// and the item a mimic shows.
#include "monsters/mon-stuff.h"

#include <gtest/gtest.h>

#include "foundation/stuff.h"
#include "items/item_record.h"
#include "items/randart.h"
#include "monsters/monster_type.h"
#include "monsters/monsters.h"
#include "monsters/species.h"

namespace
{
class MonsterStuffTest : public testing::Test
{
protected:
    void SetUp() override { init_monster_table(); }
};

TEST_F(MonsterStuffTest, WoundWordsAndLevels)
{
    // With a maximum of 60 the goblin rows sit on or near the steps: one lost point is already
    // level 1, 45 is level 2, 20 is level 3, 15 is level 4 and 10 is level 5. Hit points below
    // zero stay at level 5. The zombie and the plant share the levels but are "damaged" or
    // "destroyed" instead of "wounded" or "dead".
    const struct
    {
        int type, hp, max_hp;
        const char* text;
        int level;
    } cases[] = {
        {MONS_GOBLIN, 60, 60, "not wounded", 0},
        {MONS_GOBLIN, 59, 60, "lightly wounded", 1},
        {MONS_GOBLIN, 45, 60, "moderately wounded", 2},
        {MONS_GOBLIN, 20, 60, "heavily wounded", 3},
        {MONS_GOBLIN, 15, 60, "severely wounded", 4},
        {MONS_GOBLIN, 10, 60, "almost dead", 5},
        {MONS_GOBLIN, -5, 60, "almost dead", 5},
        {MONS_SMALL_ZOMBIE, 59, 60, "lightly damaged", 1},
        {MONS_SMALL_ZOMBIE, 1, 60, "almost destroyed", 5},
        {MONS_PLANT, 30, 60, "moderately damaged", 2},
    };
    for (const auto& c : cases)
    {
        monsters mon;
        mon.type = c.type;
        mon.hp = c.hp;
        mon.max_hp = c.max_hp;
        // The text starts non-empty to show that the words are appended to what the caller has,
        // not put in its place.
        std::string text = "is ";
        // No case expects -1, so a level that was never written shows up as a failure.
        int level = -1;
        monster_wound_level(mon, text, level);
        EXPECT_EQ(text, std::string("is ") + c.text) << c.type << " " << c.hp;
        EXPECT_EQ(level, c.level) << c.type << " " << c.hp;
    }
}

TEST_F(MonsterStuffTest, TheThreeTypeSets)
{
    EXPECT_TRUE(monster_type_in_kind_set(MONS_SHEEP, 0));
    EXPECT_FALSE(monster_type_in_kind_set(MONS_GOBLIN, 0));
    EXPECT_TRUE(monster_type_in_kind_set(MONS_TROLL, 0));
    // The sets overlap: the troll belongs to 0 and 1, while the sheep belongs to 0 but not to 1.
    EXPECT_TRUE(monster_type_in_kind_set(MONS_TROLL, 1));
    EXPECT_TRUE(monster_type_in_kind_set(MONS_LERNAEAN_HYDRA, 1));
    EXPECT_FALSE(monster_type_in_kind_set(MONS_SHEEP, 1));
    for (const int type : {int(MONS_SMALL_ZOMBIE), int(MONS_LARGE_ZOMBIE), int(MONS_SMALL_SKELETON),
                           int(MONS_LARGE_SKELETON), int(MONS_SMALL_SIMULACRUM),
                           int(MONS_LARGE_SIMULACRUM), int(MONS_RAKSHASA), int(MONS_RAKSHASA_FAKE)})
    {
        EXPECT_TRUE(monster_type_in_kind_set(type, 2)) << type;
    }
    EXPECT_FALSE(monster_type_in_kind_set(MONS_SPECTRAL_THING, 2));
    // A set number outside 0 to 2 answers false, even for the troll, which two of the sets hold.
    EXPECT_FALSE(monster_type_in_kind_set(MONS_TROLL, 3));
    EXPECT_FALSE(monster_type_in_kind_set(MONS_TROLL, -1));
}

TEST_F(MonsterStuffTest, AMimicAlwaysShowsTheSameItem)
{
    const struct
    {
        int type;
        item_class_type cls;
    } cases[] = {
        {MONS_GOLD_MIMIC, OBJ_GOLD},      {MONS_WEAPON_MIMIC, OBJ_WEAPONS},
        {MONS_ARMOUR_MIMIC, OBJ_ARMOUR},  {MONS_SCROLL_MIMIC, OBJ_SCROLLS},
        {MONS_POTION_MIMIC, OBJ_POTIONS},
    };
    for (const auto& c : cases)
    {
        monsters mimic;
        mimic.type = c.type;
        mimic.position = coord_def(10, 20);
        // Seeding, drawing one number and seeding again tells which number comes next. If it still
        // comes after two calls of mimic_item, those calls left the shared sequence where it was.
        seed_random(5);
        const uint32_t next = random_u32();
        seed_random(5);
        // Two separate records filled from the same mimic must agree, since the item follows from
        // its type and cell and not from a fresh draw.
        item_record first, second;
        mimic_item(mimic, first);
        mimic_item(mimic, second);
        // The game's sequence is untouched.
        EXPECT_EQ(random_u32(), next) << c.type;
        EXPECT_EQ(first.base_type, c.cls) << c.type;
        EXPECT_EQ(first.sub_type, second.sub_type) << c.type;
        EXPECT_EQ(first.quantity, second.quantity) << c.type;
        EXPECT_EQ(first.pos, coord_def(10, 20));
        EXPECT_EQ(first.link, NON_ITEM);
    }

    // Seed 10 x 127 + 20 x 269 = 6650: prop 50.
    monsters mimic;
    // Worked out for this cell: 6650 % 30 + 5 is 25 gold pieces, 6650 % 25 is scroll 0 and 6650 %
    // 27 is potion 8. Weapon and armour use a second sum, 590 + 1580 = 2170, which gives 2170 % 47
    // = 8 and 2170 % 37 = 24.
    mimic.position = coord_def(10, 20);
    item_record item;
    mimic.type = MONS_GOLD_MIMIC;
    mimic_item(mimic, item);
    EXPECT_EQ(item.quantity, 6650 % 30 + 5);
    mimic.type = MONS_SCROLL_MIMIC;
    mimic_item(mimic, item);
    EXPECT_EQ(item.sub_type, 6650 % 25);
    mimic.type = MONS_POTION_MIMIC;
    mimic_item(mimic, item);
    EXPECT_EQ(item.sub_type, 6650 % 27);
    mimic.type = MONS_WEAPON_MIMIC;
    mimic_item(mimic, item);
    EXPECT_EQ(item.sub_type, (10 * 59 + 20 * 79) % 47);
    // The mask picks out the appearance bits, so other flags on the item don't disturb the
    // comparison.
    EXPECT_EQ(item.flags & ISFLAG_COSMETIC_MASK, static_cast<uint32_t>(RUNED_APPEARANCE));
    mimic.type = MONS_ARMOUR_MIMIC;
    mimic_item(mimic, item);
    EXPECT_EQ(item.sub_type, (10 * 59 + 20 * 79) % 37);
    EXPECT_EQ(item.flags & ISFLAG_COSMETIC_MASK, static_cast<uint32_t>(RUNED_APPEARANCE));

    // A cell whose prop is below 20 shows an artefact, the same one each
    // time.
    coord_def artefact_cell;
    // With y at 0 just the x term counts. The values for x = 1, 2 and 3 are 27, 54 and 81, and x =
    // 4 gives 508 % 100 = 8, so the search ends at (4,0). Starting from 1 keeps a found cell apart
    // from the origin, which stands for "none yet".
    for (int x = 1; x < 80 && artefact_cell.origin(); ++x)
    {
        if ((x * 127) % 100 < 20)
            artefact_cell = coord_def(x, 0);
    }
    ASSERT_FALSE(artefact_cell.origin());
    for (const int type : {MONS_WEAPON_MIMIC, MONS_ARMOUR_MIMIC})
    {
        mimic.type = type;
        mimic.position = artefact_cell;
        item_record first, second;
        mimic_item(mimic, first);
        mimic_item(mimic, second);
        // Just the weapon has to be an artefact here. For armour the test asks no more than that
        // both calls agree.
        if (type == MONS_WEAPON_MIMIC)
        {
            EXPECT_TRUE(is_random_artefact(first)) << type;
        }
        EXPECT_EQ(is_random_artefact(first), is_random_artefact(second)) << type;
        EXPECT_EQ(first.sub_type, second.sub_type) << type;
    }

    // A type that is no mimic is a caller's error and stops the program. The death check runs in a
    // child process, so the test itself survives it.
    monsters goblin;
    goblin.type = MONS_GOBLIN;
    EXPECT_DEATH(mimic_item(goblin, item), "mons_is_mimic");
}
} // namespace
