// Selective Amnesia driven with queued keys (the refund, the blunt
// instrument under a seeded generator, Escape and the list); Remove Curse
// and Detect Curse over a small pack; the restoration of drained stats by
// each selector.
#include "magic/spells1.h"

#include <string>

#include <gtest/gtest.h>

#include "config/macro.h"
#include "effect_fixture.h"
#include "foundation/stuff.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "magic/spl-util.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "player/transform.h"
#include "world/map_knowledge.h"

namespace
{
// Fixture for Selective Amnesia. Each test starts with no spells and 0 MP out of 20, so whatever
// stands in you.mp after a forgetting is exactly the refund, with headroom that keeps the maximum
// from cutting it short.
class AmnesiaTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        forget_all();
        you.skills.init(0);
        you.mp = 0;
        you.mp_max = 20;
        take();
    }
    void TearDown() override
    {
        // The player's state outlives a test, so the spells go before the base fixture tears down;
        // otherwise they would still be known in the next one.
        forget_all();
        SpellEffectTest::TearDown();
    }
    // The spell list, the letter table and the count are separate records of the same knowledge
    // and must be reset together. A letter slot of -1 points at no spell.
    static void forget_all()
    {
        you.spells.init(SPELL_NO_SPELL);
        you.spell_letter_slots.init(-1);
        you.spell_count = 0;
    }
    static void keys(const std::string& typed)
    {
        // Queues the keys in typing order for the prompts to read. The cast to unsigned char keeps
        // a character above 127 from turning into a negative key code.
        for (const char key : typed)
            add_key_to_buffer(static_cast<unsigned char>(key));
    }
};

TEST_F(AmnesiaTest, RefusalsChangeNothing)
{
    // No key is queued here, so the refusal has to come before any prompt.
    EXPECT_FALSE(cast_selective_amnesia(true));
    EXPECT_EQ("plain:You don't know any spells.\n", take());

    ASSERT_TRUE(add_spell_to_memory(SPELL_MAGIC_DART)); // letter a
    keys("\x1b");
    EXPECT_FALSE(cast_selective_amnesia(true));
    EXPECT_EQ(1, you.spell_count);

    // Keys that are no letter ask again; a letter without a spell refuses.
    keys("5.b");
    EXPECT_FALSE(cast_selective_amnesia(true));
    EXPECT_TRUE(has(take(), "plain:You don't know that spell.\n"));
    EXPECT_EQ(1, you.spell_count);
    EXPECT_EQ(0, you.mp);
    // An empty buffer shows that all three keys were read: 5 and the full stop were passed over,
    // and b ended the prompt.
    EXPECT_EQ(0, key_buffer_size());
}

TEST_F(AmnesiaTest, ForcedForgettingRefundsTheCost)
{
    ASSERT_TRUE(add_spell_to_memory(SPELL_MAGIC_DART));
    ASSERT_TRUE(add_spell_to_memory(SPELL_DEATHS_DOOR)); // letter b
    keys("b");
    EXPECT_TRUE(cast_selective_amnesia(true));
    // MP started at 0, so the whole of it is the refund for the forgotten spell.
    EXPECT_EQ(spell_mp_cost(SPELL_DEATHS_DOOR), you.mp);
    EXPECT_EQ(20, you.mp_max);
    EXPECT_EQ(1, you.spell_count);
    // Letters belong to their spells: forgetting b empties that letter and leaves a where it was.
    EXPECT_EQ(SPELL_NO_SPELL, spell_for_letter('b'));
    EXPECT_EQ(SPELL_MAGIC_DART, spell_for_letter('a'));
    EXPECT_TRUE(
        has(take(), "plain:The spell releases its latent energy back to you as it unravels.\n"));

    // The list shows the spells and gives the letter chosen there.
    keys("?a");
    EXPECT_TRUE(cast_selective_amnesia(true));
    EXPECT_EQ(0, you.spell_count);
    EXPECT_EQ(0, key_buffer_size());
}

TEST_F(AmnesiaTest, UnskilledCastingGoesWrongByTheDraws)
{
    // Spellcasting 0 with a level 8 spell: random2(0) against random2(8).
    int wrong = 0, right = 0;
    // A level draw runs from 0 to 7. Against a skill draw of 0 only a level draw of 0 goes right,
    // about one seed in eight, so it takes a good number of seeds to meet both outcomes.
    for (uint32_t seed = 1; seed <= 24; ++seed)
    {
        forget_all();
        ASSERT_TRUE(add_spell_to_memory(SPELL_DEATHS_DOOR));
        you.mp = 0;
        seed_random(seed);
        // Peeks at the draws the spell is about to make, then rewinds the generator. The
        // prediction holds only while the spell makes these same two draws first and in this
        // order, skill before level; an extra draw ahead of them would break it.
        save_rng_state();
        const int skill = random2(0);
        const bool goes_wrong = skill < random2(spell_level_of(SPELL_DEATHS_DOOR));
        restore_rng_state();

        keys("a");
        // The result is true even when the spell goes wrong: the failure shows only in the
        // message, the kept spell and the missing refund.
        EXPECT_TRUE(cast_selective_amnesia(false));
        const std::string said = take();
        if (goes_wrong)
        {
            ++wrong;
            EXPECT_TRUE(has(said, "plain:Oops! This spell sure is a blunt instrument.\n"));
            EXPECT_EQ(1, you.spell_count) << seed;
            EXPECT_EQ(0, you.mp);
        }
        else
        {
            ++right;
            EXPECT_EQ(0, you.spell_count) << seed;
            EXPECT_EQ(spell_mp_cost(SPELL_DEATHS_DOOR), you.mp);
        }
    }
    EXPECT_GT(wrong, 0);
    EXPECT_GT(right, 0);

    // A level 1 spell never goes wrong.
    for (uint32_t seed = 1; seed <= 10; ++seed)
    {
        // For level 1 the level draw is random2(1), which is 0, and no skill draw is below that,
        // whatever the seed.
        forget_all();
        ASSERT_TRUE(add_spell_to_memory(SPELL_MAGIC_DART));
        seed_random(seed);
        keys("a");
        EXPECT_TRUE(cast_selective_amnesia(false));
        EXPECT_EQ(0, you.spell_count);
    }
}

// Fixture for the two curse spells. The form decides which equipment slots Remove Curse can reach,
// so it is reset on both sides of a test and a bat form cannot leak into the next.
class CurseTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
        take();
    }
    void TearDown() override
    {
        you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
        SpellEffectTest::TearDown();
    }
    // Puts an item in the pack and makes the equipment slot point at it. Both steps are needed:
    // you.equip holds a pack slot number, and an item that was only given counts as carried. The
    // returned reference is to the live pack item, so later changes to its curse show through it.
    static item_record& wear(int slot, equipment_type eq, item_class_type cls, int sub, bool cursed)
    {
        item_record& item = give(slot, cls, sub, 1);
        if (cursed)
            item.flags |= ISFLAG_CURSED;
        you.equip[eq] = static_cast<int8_t>(slot);
        return item;
    }
};

TEST_F(CurseTest, RemoveCurseTakesTheUsableSlots)
{
    item_record& sword = wear(0, EQ_WEAPON, OBJ_WEAPONS, WPN_DAGGER, true);
    item_record& cloak = wear(1, EQ_CLOAK, OBJ_ARMOUR, ARM_CLOAK, true);
    item_record& ring = wear(2, EQ_LEFT_RING, OBJ_JEWELLERY, RING_PROTECTION, true);
    item_record& amulet = wear(3, EQ_AMULET, OBJ_JEWELLERY, AMU_RAGE, true);
    item_record& spare = give(4, OBJ_ARMOUR, ARM_HELMET, 1);
    spare.flags |= ISFLAG_CURSED; // carried, not worn

    // In bat form only the amulet's slot is usable (the hand is the weapon's,
    // always taken).
    you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT;
    EXPECT_TRUE(cast_remove_curse(false));
    EXPECT_EQ("plain:You feel as if something is helping you.\n", take());
    EXPECT_FALSE(item_cursed(sword));
    EXPECT_TRUE(item_cursed(cloak));
    EXPECT_TRUE(item_cursed(ring));
    EXPECT_FALSE(item_cursed(amulet));
    EXPECT_TRUE(item_cursed(spare));

    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
    // The cloak and ring left cursed by the bat form are what this call lifts. Its true argument
    // silences the message, not the effect.
    EXPECT_TRUE(cast_remove_curse(true));
    EXPECT_EQ("", take());
    EXPECT_FALSE(item_cursed(cloak));
    EXPECT_FALSE(item_cursed(ring));
    EXPECT_TRUE(item_cursed(spare));

    // Only the carried helmet is still cursed, and that does not count as something to lift.
    EXPECT_FALSE(cast_remove_curse(false));
    EXPECT_EQ("plain:Nothing appears to happen.\n", take());
}

TEST_F(CurseTest, RemoveCurseLeavesACursedStaffInTheHand)
{
    // The weapon slot alone is not enough: the dagger in the same slot loses its curse, but this
    // item's class is OBJ_STAVES.
    item_record& staff = wear(0, EQ_WEAPON, OBJ_STAVES, STAFF_FIRE, true);
    EXPECT_FALSE(cast_remove_curse(false));
    EXPECT_TRUE(item_cursed(staff));
    EXPECT_EQ("plain:Nothing appears to happen.\n", take());
}

TEST_F(CurseTest, DetectCurseRevealsWeaponsArmourAndJewellery)
{
    EXPECT_FALSE(cast_detect_curse(false));
    EXPECT_EQ("plain:Nothing appears to happen.\n", take());

    give(0, OBJ_FOOD, FOOD_APPLE, 3);
    give(1, OBJ_POTIONS, POT_HEALING, 1);
    EXPECT_FALSE(cast_detect_curse(false));
    EXPECT_EQ("plain:Nothing appears to happen.\n", take());
    EXPECT_FALSE(has_ident_flags(you.inv[0], ISFLAG_CURSE_KNOWN));

    give(2, OBJ_WEAPONS, WPN_DAGGER, 1).flags |= ISFLAG_CURSED;
    // The cloak carries no curse and is still marked below: the flag says that the curse status is
    // known, not that there is a curse.
    give(3, OBJ_ARMOUR, ARM_CLOAK, 1);
    // This ring is known beforehand, so the true result rests on the dagger and the cloak. Slot 4
    // stays empty, which shows that a gap does not end the search.
    give(5, OBJ_JEWELLERY, RING_PROTECTION, 1).flags |= ISFLAG_CURSE_KNOWN;
    EXPECT_TRUE(cast_detect_curse(true));
    EXPECT_EQ("", take());
    for (int slot : {2, 3, 5})
        EXPECT_TRUE(has_ident_flags(you.inv[slot], ISFLAG_CURSE_KNOWN)) << slot;
    EXPECT_FALSE(has_ident_flags(you.inv[1], ISFLAG_CURSE_KNOWN));

    // Everything known already: nothing new.
    EXPECT_FALSE(cast_detect_curse(false));
    EXPECT_EQ("plain:Nothing appears to happen.\n", take());
}

class RestoreStatsTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        // With maxima of 15 and stats of 10, 12 and 14 the gaps are 5, 3 and 1, so a full
        // restoration and a capped one give different numbers for each stat.
        you.stat_str_max = you.stat_int_max = you.stat_dex_max = 15;
        set_stats(10, 12, 14);
        take();
    }
    // Sets the current values only, never the maxima, and clears the redraw flags so that a flag
    // found set afterwards comes from the call under test.
    static void set_stats(int str, int intel, int dex)
    {
        you.stat_str = static_cast<int8_t>(str);
        you.stat_int = static_cast<int8_t>(intel);
        you.stat_dex = static_cast<int8_t>(dex);
        you.redraw_str = you.redraw_int = you.redraw_dex = false;
    }
};

TEST_F(RestoreStatsTest, EachSelectorAmountAndChannel)
{
    // An amount of 0 restores up to the maximum, and selector 4 means all three stats. For example
    // {4, 1} turns 10, 12, 14 into 11, 13, 15, while {4, 0} gives 15 throughout.
    struct
    {
        int stat, amount;
        bool quiet;
        int channel;
        bool result;
        int str, intel, dex;
        const char* said;
    } cases[] = {
        {STAT_STR, 3, false, MSGCH_RECOVERY, true, 13, 12, 14,
         "recovery:You feel your strength returning.\n"},
        {STAT_INT, 0, false, MSGCH_PLAIN, true, 10, 15, 14,
         "plain:You feel your intelligence returning.\n"},
        // An amount past the maximum stops there: dexterity misses 1.
        {STAT_DEX, 3, true, MSGCH_PLAIN, true, 10, 12, 15, ""},
        // All three speak on the plain channel, whatever was asked.
        {4, 0, false, MSGCH_RECOVERY, true, 15, 15, 15,
         "plain:You feel your strength returning.\nplain:You feel your intelligence "
         "returning.\nplain:You feel your dexterity returning.\n"},
        {4, 1, true, MSGCH_PLAIN, true, 11, 13, 15, ""},
    };
    for (const auto& c : cases)
    {
        set_stats(10, 12, 14);
        EXPECT_EQ(c.result, restore_stats_effect(c.stat, c.amount, c.quiet, c.channel)) << c.stat;
        EXPECT_EQ(c.str, you.stat_str) << c.stat;
        EXPECT_EQ(c.intel, you.stat_int) << c.stat;
        EXPECT_EQ(c.dex, you.stat_dex) << c.stat;
        EXPECT_EQ(c.said, take()) << c.stat;
        // A redraw is asked for only where the stat moved: restoring strength to 13 sets its flag
        // and leaves dexterity's clear.
        EXPECT_EQ(c.str != 10, you.redraw_str);
        EXPECT_EQ(c.dex != 14, you.redraw_dex);
    }

    // A stat at its maximum: nothing, silently.
    set_stats(15, 15, 15);
    // Quiet is false here, so the silence comes from there being nothing to restore.
    for (int stat : {0, 1, 2, 4})
        EXPECT_FALSE(restore_stats_effect(stat, 0, false, MSGCH_PLAIN));
    EXPECT_EQ("", take());
    EXPECT_FALSE(you.redraw_str || you.redraw_int || you.redraw_dex);
}

TEST_F(RestoreStatsTest, RandomSelectorDrawsOneStat)
{
    // Both -1 and STAT_ANY ask for a random stat.
    for (int stat : {-1, static_cast<int>(STAT_ANY)})
        for (uint32_t seed = 1; seed <= 6; ++seed)
        {
            // Equal stats make the chosen one stand out, and 2 points fit within the gap of 5, so
            // the maximum never cuts them.
            set_stats(10, 10, 10);
            seed_random(seed);
            save_rng_state();
            // Foretells the choice from the same generator state: 0 is strength, 1 intelligence, 2
            // dexterity. A draw of 1 must leave 10, 12, 10.
            const int drawn = random2(3);
            restore_rng_state();
            EXPECT_TRUE(restore_stats_effect(stat, 2, true, MSGCH_PLAIN));
            EXPECT_EQ(drawn == 0 ? 12 : 10, you.stat_str);
            EXPECT_EQ(drawn == 1 ? 12 : 10, you.stat_int);
            EXPECT_EQ(drawn == 2 ? 12 : 10, you.stat_dex);
        }
}
} // namespace
