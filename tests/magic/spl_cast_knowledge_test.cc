// The spell cases of the spells on the caster, items and knowledge, cast
// through the dispatch: what each reports, the results that abort, the
// repeat refusals and the mapping check before every detection.
#include "foundation/command_type.h"
#include "magic/spl-cast-knowledge.h"

#include <gtest/gtest.h>

#include "config/macro.h"
#include "effect_fixture.h"
#include "foundation/command_list.h"
#include "foundation/state.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "religion/religion.h"
#include "world/branch.h"
#include "world/map_knowledge.h"

namespace
{
// Tests here call perform_spell directly, with no spell memory or payment involved, so the result
// and messages come from the spell's own case.
class KnowledgeCaseTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        you.religion = GOD_NO_GOD;
        you.duration.init(0);
        you.attribute[ATTR_DELAYED_FIREBALL] = 0;
        yorel_state.prev_cmd = CMD_NO_CMD;
        // A leftover BFLAG_NOT_MAPPABLE would turn detections into "You feel momentarily
        // disoriented."
        env.level_flags = 0;
        // Drops messages from the setup, so that the first take() in a test holds only its own
        // casts.
        take();
    }
    void TearDown() override
    {
        you.attribute[ATTR_DELAYED_FIREBALL] = 0;
        you.level_type = LEVEL_DUNGEON;
        env.level_flags = 0;
        you.mutations.init(0);
        SpellEffectTest::TearDown();
    }
    // Cast at a fixed power, which never fails.
    static spell_cast_result cast(spell_type spell, int power = 50)
    {
        // The last argument switches the failure roll off. The power given is not 0, so the cast
        // also counts as one of fixed power and prints no enhancer message.
        return perform_spell(spell, power, false);
    }
};
} // namespace

TEST_F(KnowledgeCaseTest, DelayedFireballChargesOnceAndIsSpentAgain)
{
    EXPECT_EQ(cast(SPELL_DELAYED_FIREBALL), CAST_SUCCESS);
    EXPECT_TRUE(has(take(), "You feel magically charged."));
    EXPECT_EQ(you.attribute[ATTR_DELAYED_FIREBALL], 1);
    // The second cast is still a success, not an abort, and the attribute stays at 1 instead of
    // counting up.
    EXPECT_EQ(cast(SPELL_DELAYED_FIREBALL), CAST_SUCCESS);
    EXPECT_TRUE(has(take(), "Nothing appears to happen."));
    EXPECT_EQ(you.attribute[ATTR_DELAYED_FIREBALL], 1);
}

TEST_F(KnowledgeCaseTest, DetectCreaturesTellsNewFromAlreadyMarked)
{
    // Nothing there, even with a stale mark on the map.
    set_detected_monster(10, 10, true);
    EXPECT_EQ(cast(SPELL_DETECT_CREATURES), CAST_SUCCESS);
    EXPECT_TRUE(has(take(), "You detect nothing."));

    // The rat must count as new. If the stale mark still counted, one creature found against one
    // already marked would read as no further creatures.
    put_filled(MONS_RAT, coord_def(55, 35));
    cast(SPELL_DETECT_CREATURES);
    EXPECT_TRUE(has(take(), "You detect creatures!"));
    // The same one again: as many as the map already showed.
    cast(SPELL_DETECT_CREATURES);
    EXPECT_TRUE(has(take(), "You detect no further creatures."));
}

TEST_F(KnowledgeCaseTest, DetectionsReportAndAreRefusedWhereMappingIsNot)
{
    const struct
    {
        spell_type spell;
        const char* found;
    } cases[] = {{SPELL_DETECT_TRAPS, "You detect traps!"},
                 {SPELL_DETECT_ITEMS, "You detect items!"}};
    put_floor_item(0, OBJ_POTIONS, 0, 0, coord_def(50, 35));
    // A hidden trap needs both records: the env.trap entry with its position and type, and the
    // undiscovered feature on the same cell.
    env.trap[0].pos = coord_def(50, 36);
    env.trap[0].type = TRAP_DART;
    grd(coord_def(50, 36)) = DNGN_UNDISCOVERED_TRAP;

    env.level_flags |= BFLAG_NOT_MAPPABLE;
    for (const auto& c : cases)
    {
        // Being refused by the level is not an abort: the cast still reports success, and only the
        // message tells the difference.
        EXPECT_EQ(cast(c.spell), CAST_SUCCESS);
        const std::string said = take();
        EXPECT_TRUE(has(said, "You feel momentarily disoriented.")) << said;
        EXPECT_FALSE(has(said, "You detect")) << said;
    }
    // Checked between the two passes, because the item must still be unmarked for the next pass to
    // find it.
    EXPECT_FALSE(cell_detected_item(coord_def(50, 35)));

    env.level_flags = 0;
    for (const auto& c : cases)
    {
        EXPECT_EQ(cast(c.spell), CAST_SUCCESS);
        EXPECT_TRUE(has(take(), c.found)) << c.found;
        // The first cast has already revealed the trap or marked the item, so the repeat finds
        // nothing new.
        cast(c.spell);
        EXPECT_TRUE(has(take(), "You detect nothing.")) << c.found;
    }
}

TEST_F(KnowledgeCaseTest, MagicMappingShrinksWithPowerAndRefusesPandemonium)
{
    // The results fit halving the excess over 10, 20, 30 and 40 in turn, rounding down. 100 goes
    // to 55, 37, 33 and stops below 40; 200 goes to 105, 62, 46, 43.
    EXPECT_EQ(diminishing_value(100, 10, 10, 40, 45), 33);
    EXPECT_EQ(diminishing_value(200, 10, 10, 40, 45), 43);
    EXPECT_EQ(cast(SPELL_MAGIC_MAPPING, 100), CAST_SUCCESS);
    EXPECT_TRUE(has(take(), "You feel aware of your surroundings."));
    // Radius 38: some cell 30 columns off may be mapped, none 39 off.
    for (int y = 1; y < GYM - 1; ++y)
        ASSERT_FALSE(cell_mapped(coord_def(1, y)));

    you.level_type = LEVEL_PANDEMONIUM;
    // Pandemonium is refused by message only; the result stays CAST_SUCCESS.
    EXPECT_EQ(cast(SPELL_MAGIC_MAPPING, 100), CAST_SUCCESS);
    EXPECT_TRUE(has(take(), "Your Earth magic cannot map Pandemonium."));
}

TEST_F(KnowledgeCaseTest, AlterSelfAtHalfHealthFailsButIsJudged)
{
    // With a maximum of 100 the limit lies between 50 and 51: exactly half is refused with
    // CAST_FAIL and costs no health, one point more is enough.
    you.hp_max = 100;
    you.hp = 50;
    EXPECT_EQ(cast(SPELL_ALTER_SELF), CAST_FAIL);
    EXPECT_TRUE(has(take(), "Your body is in too poor a condition for this spell to function."));
    EXPECT_EQ(you.hp, 50);

    you.hp = 51;
    EXPECT_EQ(cast(SPELL_ALTER_SELF), CAST_SUCCESS);
    EXPECT_TRUE(has(take(), "Your body is suffused with transfigurative energy!"));
    // Only a range is checked: the change may cost health, but it must neither kill nor heal.
    EXPECT_GE(you.hp, 1);
    EXPECT_LE(you.hp, 51);
}

TEST_F(KnowledgeCaseTest, AFizzledBrandIsStillCast)
{
    // Nothing is wielded yet, so there is no weapon to brand.
    EXPECT_EQ(cast(SPELL_FIRE_BRAND), CAST_SUCCESS);
    EXPECT_TRUE(has(take(), "The spell fizzles."));

    item_record& sword = give(0, OBJ_WEAPONS, WPN_LONG_SWORD, 1);
    sword.pos = ITEM_IN_INVENTORY;
    you.equip[EQ_WEAPON] = 0;
    EXPECT_EQ(cast(SPELL_FIRE_BRAND), CAST_SUCCESS);
    EXPECT_TRUE(has(take(), " bursts into flame!"));
    EXPECT_EQ(weapon_brand_of(sword), SPWPN_FLAMING);
    // The brand is a timed one, so the flaming weapon must come with a running duration.
    EXPECT_GT(you.duration[DUR_WEAPON_BRAND], 0);
}

TEST_F(KnowledgeCaseTest, RefusedChoicesAbort)
{
    // No spell to forget.
    you.spells.init(SPELL_NO_SPELL);
    // An abort is the result for which the cast command takes no magic, nutrition or turn.
    EXPECT_EQ(cast(SPELL_SELECTIVE_AMNESIA), CAST_ABORT);

    // Identify cancelled at its prompt still counts as cast.
    item_record& potion = give(1, OBJ_POTIONS, POT_HEALING, 1);
    potion.pos = ITEM_IN_INVENTORY;
    // index_to_letter(1) is b, the key queued below for the item prompt.
    potion.slot = index_to_letter(1);
    reset_key_buffer();
    add_key_to_buffer('b');
    EXPECT_EQ(cast(SPELL_IDENTIFY), CAST_SUCCESS);
    EXPECT_TRUE(item_fully_identified(potion));
    // Identifying the potion also touches the global table of known types, which would carry over
    // into later tests.
    reset_type_id_table();
}
