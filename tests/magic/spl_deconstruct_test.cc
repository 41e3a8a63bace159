// Lee's Rapid Deconstruction: the refused line of fire, creatures and the
// features under them, walls that may give way by power and kind, the
// statue, the idol and the doors, and the unbreakable floor and permarock.
#include "magic/spl-deconstruct.h"

#include <gtest/gtest.h>

#include "foundation/stuff.h"
#include "monsters/monster_type.h"
#include "places_fixture.h"
#include "player/player.h"
#include "view/targeting.h"
#include "world/terrain.h"

namespace
{
// Aims the spell at one fixed cell, SPOT, after putting a creature or a feature there, and judges
// the cast by its return value, its messages, the creature's hit points and the terrain left
// behind. The at helper stands in for the player's choice of target, so no prompt is involved.
// Terrain is written straight into grd, and where a wall bears on sight the line of sight is
// recomputed before the cast. Because results are random, the tests check ranges or count over
// repeated casts.
class DeconstructTest : public PlacesSpellTest
{
protected:
    // Runs after the base set-up so that these hit points are the ones in force, with plenty to
    // spare for blasts going off near the player.
    void SetUp() override
    {
        PlacesSpellTest::SetUp();
        you.hp = you.hp_max = 1000;
    }
    // Fills in a finished choice, both valid and a target, as if the player had already picked the
    // cell.
    static target_choice at(const coord_def& cell)
    {
        target_choice choice;
        choice.valid = true;
        choice.is_target = true;
        choice.target = cell;
        return choice;
    }
};

const coord_def SPOT(44, 35);

TEST_F(DeconstructTest, AWallInTheWayCostsNothing)
{
    // Three cells of one column, rows 34 to 36, close the straight line to SPOT in row 35 and its
    // neighbours on either side.
    grd(coord_def(42, 35)) = DNGN_PERMAROCK_WALL;
    grd(coord_def(42, 34)) = DNGN_PERMAROCK_WALL;
    grd(coord_def(42, 36)) = DNGN_PERMAROCK_WALL;
    update_player_los();
    // The false result marks the cast as refused, and the exact text match below also rules out
    // any further message.
    EXPECT_FALSE(cast_fragmentation(100, at(SPOT)));
    EXPECT_EQ(take(), "plain:There's a wall in the way!\n");
}

TEST_F(DeconstructTest, ACreatureOnTheFloorTakesItsBlowAndTheFloorHolds)
{
    monsters& orc = seen_monster(MONS_ORC, SPOT);
    EXPECT_TRUE(cast_fragmentation(100, at(SPOT)));
    const std::string said = take();
    EXPECT_TRUE(has(said, "The dungeon floor seems to be unnaturally hard.")) << said;
    EXPECT_FALSE(has(said, "shatters")) << said;
    EXPECT_FALSE(has(said, "fizzles")) << said;
    EXPECT_LT(orc.hp, 1000);
    // At power 100 the die has 100 / 25 + 5 = 9 sides, so the orc ends between 991 and 999.
    EXPECT_GE(orc.hp, 1000 - 9) << "1d(100 / 25 + 5)";

    // In an open doorway the door goes and the rock bursts around it.
    grd(SPOT) = DNGN_OPEN_DOOR;
    // The orc is already hurt by the first cast, so the second blow is measured from here and not
    // from 1000.
    const int before = orc.hp;
    EXPECT_TRUE(cast_fragmentation(100, at(SPOT)));
    take();
    EXPECT_EQ(grd(SPOT), DNGN_FLOOR);
    EXPECT_LT(orc.hp, before);
}

TEST_F(DeconstructTest, MaterialCreaturesShatter)
{
    const struct
    {
        int type;
        const char* said;
    } cases[] = {
        {MONS_CRYSTAL_GOLEM, "The crystal golem shatters!"},
        {MONS_IRON_GOLEM, "The iron golem shatters!"},
        {MONS_ICE_BEAST, "The ice beast shatters!"},
        {MONS_SMALL_SKELETON, "The skeleton explodes into sharp fragments of bone!"},
        {MONS_FLYING_SKULL, "The skull explodes into sharp fragments of bone!"},
        {MONS_WOOD_GOLEM, "The wood golem shudders violently!"},
    };
    for (const auto& c : cases)
    {
        clear_monsters();
        monsters& mon = seen_monster(c.type, SPOT);
        EXPECT_TRUE(cast_fragmentation(60, at(SPOT)));
        const std::string said = take();
        EXPECT_TRUE(has(said, c.said)) << said;
        // A creature may die of the blast, so either death or lost hit points counts as a hit.
        EXPECT_TRUE(!mon.alive() || mon.hp < 1000) << c.type;
    }
}

TEST_F(DeconstructTest, WallsGiveWayByKindAndPower)
{
    // The text and the outcome are separate. A rock wall at power 39 reports shattering in each of
    // the 30 casts and yet never becomes floor, so its bounds are 0 and 0, while the statue and
    // idol go every time even at power 10.
    const struct
    {
        int feature;
        int power;
        const char* shown;
        int lowest, highest; // destroyed in 30 casts
    } cases[] = {
        {DNGN_ROCK_WALL, 100, "The wall shatters!", 4, 20},
        {DNGN_ROCK_WALL, 39, "The wall shatters!", 0, 0},
        {DNGN_STONE_WALL, 59, "The wall shatters!", 0, 0},
        {DNGN_SECRET_DOOR, 100, "The wall shatters!", 0, 0},
        {DNGN_GRANITE_STATUE, 10, "The statue shatters!", 30, 30},
        {DNGN_ORCISH_IDOL, 10, "The stone idol shatters!", 30, 30},
        {DNGN_PERMAROCK_WALL, 100, "That wall seems to be unnaturally hard.", 0, 0},
    };
    for (const auto& c : cases)
    {
        // Seeds from the row's own values, so a row draws the same numbers wherever it stands in
        // the table.
        seed_random(c.power + c.feature);
        int destroyed = 0;
        for (int cast = 0; cast < 30; ++cast)
        {
            // Put back before every cast, since the one before may have turned the cell to floor;
            // sight is then updated to match.
            grd(SPOT) = static_cast<dungeon_feature_type>(c.feature);
            update_player_los();
            // True for permarock as well: a target too hard to break still counts as a cast,
            // unlike a blocked line of fire.
            EXPECT_TRUE(cast_fragmentation(c.power, at(SPOT)));
            const std::string said = take();
            EXPECT_TRUE(has(said, c.shown)) << c.feature << ": " << said;
            destroyed += grd(SPOT) == DNGN_FLOOR;
        }
        EXPECT_GE(destroyed, c.lowest) << c.feature << " at " << c.power;
        EXPECT_LE(destroyed, c.highest) << c.feature << " at " << c.power;
    }
    grd(SPOT) = DNGN_FLOOR;
}
} // namespace
