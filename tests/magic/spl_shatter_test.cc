// Shatter: the crushing dice by what a creature is made of, armour eating
// the damage, potions, doors and walls breaking, the caster's own form, the
// silenced cast; and the shared damage step on the player's account.
#include "magic/spl-shatter.h"

#include <gtest/gtest.h>

#include "effect_fixture.h"
#include "items/items.h"
#include "monsters/monster_type.h"
#include "player/skills2.h"
#include "player/transform.h"

namespace
{
// Adds no state of its own to the shared spell fixture. The separate name groups these tests under
// one suite.
class ShatterTest : public SpellEffectTest
{
};

TEST_F(ShatterTest, DiceFollowWhatTheCreatureIsMadeOf)
{
    struct
    {
        // Kept as a plain int so that a failing row can print the creature's number. Rows of 0
        // dice of size 0 stand for no damage at all.
        int type;
        int power;
        int num, size;
    } cases[] = {
        {MONS_ORC, 30, 3, 15},       // an ordinary body
        {MONS_GIANT_BAT, 30, 1, 15}, // off the ground
        {MONS_JELLY, 30, 1, 7},      // soft: halved size
        {MONS_PHANTOM, 30, 0, 0},    // nothing to shake
        {MONS_WATER_ELEMENTAL, 90, 0, 0},
        {MONS_DANCING_WEAPON, 30, 2, 15},
        {MONS_ICE_BEAST, 30, 4, 15},
        {MONS_IRON_GOLEM, 0, 6, 5},
        {MONS_SKELETAL_WARRIOR, 31, 6, 15},
    };
    // The sizes fit 5 + power / 3 in whole numbers: power 30 gives 15, power 0 gives 5, and 31
    // still gives 15. The jelly's 7 is that 15 halved and rounded down. The water elemental has 90
    // power and still gets nothing, so there the material decides before the power counts.
    for (const auto& c : cases)
    {
        monsters& mon = put_filled(c.type, coord_def(42, 35));
        const dice_def d = shatter_damage_dice(mon, c.power);
        EXPECT_EQ(c.num, d.num) << c.type;
        EXPECT_EQ(c.size, d.size) << c.type;
        // The cell is freed before the record is wiped, because mon.pos() is read from that
        // record. In the other order the grid would keep naming this creature, and the next row
        // needs the same square.
        mgrd(mon.pos()) = NON_MONSTER;
        mon = monsters();
    }
}

TEST_F(ShatterTest, ArmourCanEatTheWholeBlow)
{
    monsters& tough = sturdy(MONS_ORC, coord_def(41, 35), 1000);
    tough.behaviour = BEH_WANDER;
    tough.foe = MHITNOT;
    // Sums what the twenty calls return. The total has to match the hit points gone, so the return
    // value is the damage after armour and not the roll.
    int taken = 0;
    for (int i = 0; i < 20; ++i)
        taken += shatter_creature_square(tough.pos(), 30, 0, nullptr);
    // A roll of 3d15 rarely beats random2(1000); nothing lands otherwise.
    EXPECT_EQ(1000 - tough.hp, taken);
    EXPECT_EQ(0, shatter_creature_square(coord_def(45, 35), 30, 0, nullptr)); // nobody there

    // No dice means no damage, even at 100 power and without the heavy armour given to the orc
    // above.
    monsters& ghost = sturdy(MONS_PHANTOM, coord_def(39, 35));
    EXPECT_EQ(0, shatter_creature_square(ghost.pos(), 100, 0, nullptr));
    EXPECT_EQ(1000, ghost.hp);
}

TEST_F(ShatterTest, DoorsAlwaysBreakAndWallsByPower)
{
    // One call per row has to give a certain answer, so the powers lie at the ends of the chance.
    // The wall rows fit a percentage of power / 4 for rock, / 6 for stone and / 10 for metal: 400
    // / 4 is 100, while 3 / 4 is 0.
    struct
    {
        int feature;
        int power;
        bool breaks;
    } cases[] = {
        {DNGN_CLOSED_DOOR, 0, true},
        {DNGN_OPEN_DOOR, 0, true},
        {DNGN_SECRET_DOOR, 0, true},
        {DNGN_ROCK_WALL, 400, true},
        {DNGN_ROCK_WALL, 3, false},
        {DNGN_CLEAR_STONE_WALL, 600, true},
        {DNGN_STONE_WALL, 5, false},
        {DNGN_METAL_WALL, 1000, true},
        {DNGN_METAL_WALL, 9, false},
        {DNGN_PERMAROCK_WALL, 1000, false},
        {DNGN_CLEAR_PERMAROCK_WALL, 1000, false},
    };
    const coord_def cell(42, 35);
    for (const auto& c : cases)
    {
        grd(cell) = static_cast<dungeon_feature_type>(c.feature);
        EXPECT_EQ(c.breaks ? 1 : 0, shatter_wall_square(cell, c.power, 0, nullptr)) << c.feature;
        // For the rows that hold, this asks that the cell is not floor.
        EXPECT_EQ(c.breaks, grd(cell) == DNGN_FLOOR) << c.feature;
    }
    // A half chance, over many walls, breaks some but not all.
    int broken = 0;
    // The expected count is 50 with a standard deviation of 5. The limits of 25 and 75 lie five
    // deviations away, so chance alone will hardly fail this.
    for (int i = 0; i < 100; ++i)
    {
        grd(cell) = DNGN_GREEN_CRYSTAL_WALL;
        broken += shatter_wall_square(cell, 0, 0, nullptr);
    }
    EXPECT_GT(broken, 25);
    EXPECT_LT(broken, 75);
    EXPECT_EQ(0, shatter_wall_square(coord_def(0, 0), 1000, 0, nullptr)); // off the map
}

TEST_F(ShatterTest, CastBreaksPotionsDoorsAndCreatures)
{
    grd(coord_def(41, 35)) = DNGN_CLOSED_DOOR;
    grd(coord_def(44, 35)) = DNGN_CLOSED_DOOR; // beyond radius 3 without Earth Magic
    for (int i = 0; i < 10; ++i)
        put_floor_item(i, OBJ_POTIONS, 0, 0, coord_def(39, 35), i + 1 < 10 ? i + 1 : NON_ITEM);
    // The links run upward from item 0 to item 9, so the cell's list has to start at item 0.
    // Started at a later one, the list would miss the potions before it.
    igrd(coord_def(39, 35)) = 0;
    monsters& orc = sturdy(MONS_ORC, coord_def(40, 37));
    monsters& far = sturdy(MONS_ORC, coord_def(40, 40));

    cast_shatter(30);
    const std::string said = take();
    EXPECT_TRUE(has(said, "sound:The dungeon rumbles!\n")) << said;
    EXPECT_TRUE(has(said, "plain:A door shatters!\n")) << said;
    EXPECT_TRUE(has(said, "sound:You hear glass break.\n")) << said;
    EXPECT_TRUE(has(said, "sound:Ka-crash!\n")) << said;
    EXPECT_EQ(DNGN_FLOOR, grd(coord_def(41, 35)));
    EXPECT_EQ(DNGN_CLOSED_DOOR, grd(coord_def(44, 35)));

    // The surviving potions are counted by following the links from the cell, which also shows
    // that the list is still whole after some were taken out.
    int left = 0;
    for (int i = igrd(coord_def(39, 35)); i != NON_ITEM; i = mitm[i].link)
        ++left;
    EXPECT_LT(left, 10);
    EXPECT_LT(orc.hp, 1000);
    // 45 is the most that 3d15 can roll at power 30.
    EXPECT_GE(orc.hp, 1000 - 45);
    EXPECT_EQ(MHITYOU, orc.foe);
    EXPECT_EQ(1000, far.hp);
    EXPECT_EQ(100, you.hp); // an ordinary body feels nothing

    // Earth Magic widens the reach to the far door.
    you.skills[SK_EARTH_MAGIC] = 5;
    // The power is the same 30 as in the first cast, which left this door standing.
    cast_shatter(30);
    EXPECT_EQ(DNGN_FLOOR, grd(coord_def(44, 35)));
}

TEST_F(ShatterTest, SilenceMutesTheRumbleAndTheCrash)
{
    you.duration[DUR_SILENCE] = 10;
    grd(coord_def(41, 35)) = DNGN_CLOSED_DOOR;
    cast_shatter(30);
    const std::string said = take();
    EXPECT_TRUE(has(said, "plain:The dungeon shakes!\n")) << said;
    // Looked for without a channel prefix, so the word must be missing from both plain and sound
    // messages.
    EXPECT_FALSE(has(said, "rumbles")) << said;
    EXPECT_FALSE(has(said, "Ka-crash!")) << said;
    EXPECT_EQ(DNGN_FLOOR, grd(coord_def(41, 35)));
}

TEST_F(ShatterTest, TheCastersFormSuffers)
{
    struct
    {
        int form;
        int power;
        int least, most;
        const char* message;
    } cases[] = {
        {TRAN_STATUE, 50, 15, 24, nullptr},
        {TRAN_ICE_BEAST, 50, 10, 14, nullptr},
        {TRAN_BLADE_HANDS, 50, 2, 6, "plain:Your scythe-like blades vibrate painfully!\n"},
        {TRAN_DRAGON, 50, 0, 0, nullptr},
    };
    for (const auto& c : cases)
        for (int round = 0; round < 10; ++round)
        {
            // Refilled before each cast, so that lost measures one cast and the damage of ten
            // rounds cannot add up to a death.
            you.hp = you.hp_max = 100;
            you.attribute[ATTR_CURRENT_FORM] = c.form;
            cast_shatter(c.power);
            const int lost = 100 - you.hp;
            EXPECT_GE(lost, c.least) << c.form;
            EXPECT_LE(lost, c.most) << c.form;
            // Taken even when the row expects no message, or the text of one round would be found
            // in the next.
            const std::string said = take();
            if (c.message)
            {
                EXPECT_TRUE(has(said, c.message)) << said;
            }
        }
    // The form lives in the global player, so it is put back for whatever runs next.
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
}

TEST_F(ShatterTest, DamageOnThePlayersAccount)
{
    monsters& orc = sturdy(MONS_ORC, coord_def(41, 35));
    orc.behaviour = BEH_WANDER;
    orc.foe = MHITNOT;
    // Zero and negative damage both do nothing: -5 must not heal the orc, and neither call may
    // draw its attention to the player.
    EXPECT_FALSE(damage_monster_for_player(orc, 0));
    EXPECT_FALSE(damage_monster_for_player(orc, -5));
    EXPECT_EQ(1000, orc.hp);
    EXPECT_EQ(MHITNOT, orc.foe);

    // The result tells whether the monster died. 7 points leave 993, so it is false here.
    EXPECT_FALSE(damage_monster_for_player(orc, 7));
    EXPECT_EQ(993, orc.hp);
    EXPECT_EQ(MHITYOU, orc.foe); // turned on the player

    EXPECT_TRUE(damage_monster_for_player(orc, 5000));
    // The cell is written out, not read through orc, whose record need not hold its place after
    // the death.
    EXPECT_EQ(NON_MONSTER, mgrd(coord_def(41, 35)));
}
} // namespace
