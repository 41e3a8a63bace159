// The spell cases of the necromancy on the caster, the translocations of
// things and alchemy, cast through the dispatch: which results end the cast
// with nothing spent and which count as cast although the effect refused.
#include "magic/spl-cast-transmute.h"

#include <string>

#include <gtest/gtest.h>

#include "actions/delay.h"
#include "items/itemprop.h"
#include "magic/spl-cast-command.h"
#include "magic/spl-cast.h"
#include "magic/spl-util.h"
#include "monsters/monster_type.h"
#include "player/food.h"
#include "player/skills2.h"
#include "religion/religion.h"
#include "spell_fixture.h"
#include "test_items.h"
#include "world/terrain.h"

namespace
{
class TransmuteCaseTest : public SpellTargetTest
{
protected:
    void SetUp() override
    {
        SpellTargetTest::SetUp();
        empty_player_pack();
        you.duration.init(0);
        you.delay_queue.clear();
        you.mp = you.mp_max = 20;
        seen();
    }
    void TearDown() override
    {
        you.duration.init(0);
        you.delay_queue.clear();
        empty_player_pack();
        SpellTargetTest::TearDown();
    }
};

TEST_F(TransmuteCaseTest, ACancelledPasswallSpendsNothing)
{
    grd(you.pos() + coord_def(1, 0)) = DNGN_ROCK_WALL;
    keys("\x1b");
    EXPECT_EQ(CAST_ABORT, perform_spell(SPELL_PASSWALL, 50, false));
    EXPECT_TRUE(you.delay_queue.empty());

    // A wall that will not let the player in still spends the spell.
    grd(you.pos() + coord_def(1, 0)) = DNGN_STONE_WALL;
    keys("l");
    EXPECT_EQ(CAST_SUCCESS, perform_spell(SPELL_PASSWALL, 50, false));
    EXPECT_TRUE(has(seen(), "That's not a passable wall."));
    grd(you.pos() + coord_def(1, 0)) = DNGN_FLOOR;
}

TEST_F(TransmuteCaseTest, RefusalsAfterTheSpellTookHoldStillCount)
{
    // Full magic: sublimation of the body finds nothing to do.
    EXPECT_EQ(CAST_SUCCESS, perform_spell(SPELL_SUBLIMATION_OF_BLOOD, 50, false));
    // No corpse underfoot: the distillation fizzles.
    EXPECT_EQ(CAST_SUCCESS, perform_spell(SPELL_FULSOME_DISTILLATION, 50, false));
    EXPECT_TRUE(has(seen(), "The spell fizzles."));
    // A channel already long enough.
    you.duration[DUR_DEATH_CHANNEL] = 40;
    EXPECT_EQ(CAST_SUCCESS, perform_spell(SPELL_DEATH_CHANNEL, 50, false));
    EXPECT_EQ(40, you.duration[DUR_DEATH_CHANNEL]);
    you.duration[DUR_DEATH_CHANNEL] = 0;
    EXPECT_EQ(CAST_SUCCESS, perform_spell(SPELL_DEATH_CHANNEL, 50, false));
    EXPECT_GE(you.duration[DUR_DEATH_CHANNEL], 15);
    EXPECT_EQ(CAST_SUCCESS, perform_spell(SPELL_DISPERSAL, 50, false));
    EXPECT_TRUE(has(seen(), "The air shimmers briefly around you."));
}

TEST_F(TransmuteCaseTest, APortalLeftAtItsPromptsSpendsNothingAndRecallAlwaysCounts)
{
    you.branch = BRANCH_MAIN_DUNGEON;
    you.level_type = LEVEL_DUNGEON;
    const dungeon_feature_type under = grd(you.pos());
    grd(you.pos()) = DNGN_SHALLOW_WATER;
    EXPECT_EQ(CAST_ABORT, perform_spell(SPELL_PORTAL, 50, false));
    EXPECT_TRUE(has(seen(), "You must find a clear area in which to cast this spell."));
    grd(you.pos()) = DNGN_FLOOR;
    keys("\x1b");
    EXPECT_EQ(CAST_ABORT, perform_spell(SPELL_PORTAL, 50, false));
    grd(you.pos()) = under;

    // Nobody to call back: the spell is still spent.
    EXPECT_EQ(CAST_SUCCESS, perform_spell(SPELL_RECALL, 50, false));
}

TEST_F(TransmuteCaseTest, ApportationOfNothingSpendsNothing)
{
    // The target cell two to the east, chosen with the cursor.
    keys("ll.");
    EXPECT_EQ(CAST_ABORT, perform_spell(SPELL_APPORTATION, 50, false));
    EXPECT_TRUE(has(seen(), "There are no items there."));
}

// The aimed spells of this group whose refusals before anything was spent
// end the cast: nothing wielded for Bone Shards, an escaped Portal
// Projectile, and an Evaporate declined because the burst would reach the
// caster (the potion is kept).
TEST_F(TransmuteCaseTest, AimedRefusalsSpendNothing)
{
    keys("l.");
    EXPECT_EQ(CAST_ABORT, perform_spell(SPELL_BONE_SHARDS, 50, false));
    EXPECT_TRUE(has(seen(), "The spell fizzles."));

    keys("\x1b");
    EXPECT_EQ(CAST_ABORT, perform_spell(SPELL_PORTAL_PROJECTILE, 50, false));
    seen();

    item_record& potion = you.inv[0];
    potion = make_item(OBJ_POTIONS, POT_WATER, ISFLAG_TYPE_KNOWN, 0);
    potion.quantity = 2;
    potion.pos = coord_def(-1, -1);
    potion.link = 0;
    keys("al.n");
    EXPECT_EQ(CAST_ABORT, perform_spell(SPELL_EVAPORATE, 50, false));
    EXPECT_EQ(2, you.inv[0].quantity) << seen();
    EXPECT_EQ(0, key_buffer_size());
}

// The spells cast from memory through the cast command with queued keys: the
// spell's letter, then its own prompts. What each did, and what it cost.
TEST_F(TransmuteCaseTest, CastFromMemoryThroughTheCastCommand)
{
    you.skills.init(0);
    you.skill_points.init(0);
    you.exp_pool = 0;
    you.stat_int = 50;
    you.skills[SK_SPELLCASTING] = 27;
    you.skills[SK_TRANSMUTATIONS] = 27;
    you.skills[SK_EARTH_MAGIC] = 27;
    you.equip[EQ_BODY_ARMOUR] = -1;
    you.equip[EQ_SHIELD] = -1;
    you.religion = GOD_NO_GOD;
    you.nutrition = 5000;
    you.hunger_state = HUNGER_SATIATED;

    const auto distilled = []
    {
        return you.inv[0].base_type == OBJ_POTIONS && you.inv[0].quantity == 1
               && igrd(you.pos()) == NON_ITEM;
    };
    const auto walk_queued = []
    { return !you.delay_queue.empty() && you.delay_queue.front().type == DELAY_PASSWALL; };
    const auto nothing = [] { return you.delay_queue.empty(); };
    const struct
    {
        spell_type spell;
        const char* typed; // after 'z': the letter and the spell's prompts
        bool corpse;       // a fresh corpse underfoot
        bool paid;
        bool (*effect)();
    } cases[] = {
        {SPELL_FULSOME_DISTILLATION, "ay", true, true, distilled},
        {SPELL_PASSWALL, "al", false, true, walk_queued},
        // Escape at "Which direction?" takes nothing.
        {SPELL_PASSWALL, "a\x1b", false, false, nothing},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(spell_name_of(c.spell));
        you.spells.init(SPELL_NO_SPELL);
        you.spell_letter_slots.init(-1);
        you.spell_count = 0;
        add_spell_to_memory(c.spell);
        ASSERT_EQ(0, spell_failure_rate(c.spell));
        you.duration.init(0);
        you.delay_queue.clear();
        empty_player_pack();
        grd(you.pos() + coord_def(1, 0)) = DNGN_ROCK_WALL;
        if (c.corpse)
        {
            item_record& corpse =
                put_floor_item(0, OBJ_CORPSES, CORPSE_BODY, 7, you.pos(), NON_ITEM);
            corpse.plus = MONS_GIANT_ANT;
            corpse.special = 200;
        }
        you.mp = you.mp_max = 20;
        you.turn_is_over = false;

        keys(c.typed);
        EXPECT_EQ(c.paid, cast_spell_command(true));
        const std::string said = seen();
        EXPECT_TRUE(c.effect()) << said;
        EXPECT_EQ(c.paid ? 20 - spell_mp_cost(c.spell) : 20, you.mp) << said;
        EXPECT_EQ(c.paid, static_cast<bool>(you.turn_is_over)) << said;
        EXPECT_EQ(0, key_buffer_size()) << said;
    }
    grd(you.pos() + coord_def(1, 0)) = DNGN_FLOOR;
    igrd(you.pos()) = NON_ITEM;
    you.spells.init(SPELL_NO_SPELL);
    you.spell_letter_slots.init(-1);
    you.spell_count = 0;
}
} // namespace
