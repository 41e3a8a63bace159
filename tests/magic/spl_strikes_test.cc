// Airstrike and Smiting by their damage formulas, with the attack
// confirmation that can call them off; Sandblast's rock or sand; Poison
// Ammunition on the missiles it takes and those it refuses.
#include "magic/spl-strikes.h"

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "config/macro.h"
#include "effect_fixture.h"
#include "items/itemprop.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "view/targeting.h"

namespace
{
// Adds a way to aim a spell at a cell without going through the targeting prompt.
class StrikeTest : public SpellEffectTest
{
protected:
    static target_choice at(const coord_def& cell)
    {
        target_choice t;
        // Both flags are set so that the choice passes for one the player confirmed. The other
        // fields keep their defaults.
        t.valid = t.is_target = true;
        t.target = cell;
        return t;
    }
};

TEST_F(StrikeTest, AirstrikeDamageByFlightAndArmour)
{
    // The bat's limits are the orc's times 3 / 2: 8 becomes 12 and 10 becomes 15. In the last row
    // armour of 30 can take the whole blow, so the least is 0, while a blow it does not touch
    // still reaches 10.
    struct
    {
        int type;
        int power, ac;
        int least, most;
    } cases[] = {
        {MONS_ORC, 0, 0, 8, 10},        // both power draws give 0
        {MONS_GIANT_BAT, 0, 0, 12, 15}, // flying: half as much again
        {MONS_ORC, 100, 0, 8, 40},
        {MONS_ORC, 0, 30, 0, 10}, // armour takes up to its AC
    };
    for (const auto& c : cases)
    {
        // Starting values outside the possible range, so that the first round replaces both.
        int lowest = 1000, highest = -1;
        for (int round = 0; round < 40; ++round)
        {
            // A new creature with 1000 hit points for each round, so the loss is that of one
            // strike and the target lives to be checked.
            monsters& mon = sturdy(c.type, coord_def(42, 35), c.ac);
            ASSERT_TRUE(cast_airstrike(c.power, at(mon.pos())));
            const int dealt = 1000 - mon.hp;
            lowest = std::min(lowest, dealt);
            highest = std::max(highest, dealt);
            EXPECT_EQ(MHITYOU, mon.foe);
            // The position comes from the record, so the grid is cleared before the record is.
            mgrd(mon.pos()) = NON_MONSTER;
            mon = monsters();
        }
        // These are outer limits. The rolls must stay inside them but need not touch them.
        EXPECT_GE(lowest, c.least) << c.type << " " << c.power;
        EXPECT_LE(highest, c.most) << c.type << " " << c.power;
    }
    // Nothing has emptied the message buffer since the loop began, so it holds the text of all the
    // rounds.
    EXPECT_TRUE(has(take(), "plain:The air twists around and strikes the orc!\n"));
}

TEST_F(StrikeTest, AirstrikeAtNothingFizzles)
{
    // An empty cell makes this spell return false, unlike Smiting, which returns true for one.
    EXPECT_FALSE(cast_airstrike(50, at(coord_def(42, 35))));
    EXPECT_EQ("plain:The spell fizzles.\n", take());
}

TEST_F(StrikeTest, SmitingDamageAndItsEmptyCell)
{
    int lowest = 1000, highest = -1;
    for (int round = 0; round < 60; ++round)
    {
        monsters& mon = sturdy(MONS_ORC, coord_def(41, 36), 50); // armour is no help
        ASSERT_TRUE(cast_smiting(100, mon.pos()));
        lowest = std::min(lowest, 1000 - mon.hp);
        highest = std::max(highest, 1000 - mon.hp);
        mgrd(mon.pos()) = NON_MONSTER;
        mon = monsters();
    }
    // If the armour of 50 counted, some of the sixty blows would very likely fall below 7.
    EXPECT_GE(lowest, 7);
    EXPECT_LE(highest, 24);
    // Guards against a fixed damage, which would pass both limits above.
    EXPECT_GT(highest, lowest);
    EXPECT_TRUE(has(take(), "plain:You smite the orc!\n"));

    // An empty cell spends the cast.
    EXPECT_TRUE(cast_smiting(100, coord_def(45, 35)));
    EXPECT_EQ("plain:There's nothing there!\n", take());
}

TEST_F(StrikeTest, DecliningToAttackAFriendCostsNothing)
{
    monsters& pal = sturdy(MONS_ORC, coord_def(41, 35));
    pal.attitude = ATT_FRIENDLY;
    pal.foe = MHITNOT;
    // One key for each cast, queued before it, as each asks its own question.
    add_key_to_buffer('n');
    EXPECT_FALSE(cast_smiting(100, pal.pos()));
    add_key_to_buffer('n');
    EXPECT_FALSE(cast_airstrike(100, at(pal.pos())));
    EXPECT_EQ(1000, pal.hp);
    EXPECT_EQ(ATT_FRIENDLY, pal.attitude);
    EXPECT_FALSE(has(take(), "smite"));

    add_key_to_buffer('Y'); // not a safe question: a capital yes
    EXPECT_TRUE(cast_smiting(100, pal.pos()));
    // One cast is enough to show: at this power a smite takes at least 7, as tested above.
    EXPECT_LT(pal.hp, 1000);
}

TEST_F(StrikeTest, SandblastUsesUpAWieldedRock)
{
    // A stack of one, so using the rock up empties the slot and leaves nothing wielded.
    give(0, OBJ_MISSILES, MI_LARGE_ROCK, 1);
    you.equip[EQ_WEAPON] = 0;
    beam rocky;
    rocky.source = you.pos();
    rocky.target = coord_def(43, 35);
    rocky.draw_delay_ms = 0;
    rocky.range = 6;
    EXPECT_TRUE(cast_sandblast(20, rocky));
    EXPECT_EQ("rocky blast", rocky.name);
    EXPECT_FALSE(is_valid_item(you.inv[0]));
    EXPECT_EQ(-1, you.equip[EQ_WEAPON]);
    EXPECT_TRUE(has(take(), "You are now empty-handed."));

    // A second beam, because the first already carries the name that its cast gave it.
    beam sand;
    sand.source = you.pos();
    sand.target = coord_def(43, 35);
    sand.draw_delay_ms = 0;
    sand.range = 6;
    give(1, OBJ_MISSILES, MI_DART, 5);
    you.equip[EQ_WEAPON] = 1;
    EXPECT_TRUE(cast_sandblast(20, sand));
    EXPECT_EQ("blast of sand", sand.name);
    // Darts are no rock, so the blast is of sand and the whole stack of five is kept.
    EXPECT_EQ(5, you.inv[1].quantity);
}

TEST_F(StrikeTest, PoisonAmmunitionCoatsOnlyPlainMissiles)
{
    give(0, OBJ_MISSILES, MI_DART, 10);
    you.equip[EQ_WEAPON] = 0;
    cast_poison_ammunition();
    EXPECT_EQ(SPMSL_POISONED, you.inv[0].special);
    std::string said = take();
    // The leading space lets the item's name stand before it. Ten darts take "are", and the single
    // arrow below takes "is".
    EXPECT_TRUE(has(said, " are covered in a thin film of poison.\n")) << said;

    give(1, OBJ_MISSILES, MI_ARROW, 1);
    you.equip[EQ_WEAPON] = 1;
    cast_poison_ammunition();
    said = take();
    EXPECT_TRUE(has(said, " is covered in a thin film of poison.\n")) << said;

    // Two ways to be refused: a brand already there, be it poison or another, or a kind of missile
    // that takes none even when plain.
    struct
    {
        int sub, brand;
    } refused[] = {
        {MI_DART, SPMSL_POISONED}, {MI_ARROW, SPMSL_FLAME}, {MI_STONE, 0},
        {MI_LARGE_ROCK, 0},        {MI_SLING_BULLET, 0},    {MI_THROWING_NET, 0},
    };
    for (const auto& r : refused)
    {
        give(2, OBJ_MISSILES, r.sub, 3, r.brand);
        you.equip[EQ_WEAPON] = 2;
        cast_poison_ammunition();
        // The brand must be what it was. For the flame arrows this shows that poison does not
        // replace it.
        EXPECT_EQ(r.brand, you.inv[2].special) << r.sub;
        EXPECT_EQ("plain:Nothing appears to happen.\n", take()) << r.sub;
    }
    you.equip[EQ_WEAPON] = -1;
    cast_poison_ammunition();
    EXPECT_EQ("plain:Nothing appears to happen.\n", take());
}
} // namespace
