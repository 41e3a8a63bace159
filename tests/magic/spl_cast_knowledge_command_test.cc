// The spells on the caster's running effects, items and knowledge cast from
// memory through the cast command with queued keys: each one's effect, that
// the command reports a cast, and its magic, nutrition and turn paid.
#include "foundation/command_type.h"
#include "magic/spl-cast.h"

#include <string>

#include <gtest/gtest.h>

#include "foundation/state.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "magic/spl-cast-command.h"
#include "magic/spl-util.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "player_rules/player_conditions.h"
#include "religion/religion.h"
#include "spell_fixture.h"
#include "test_items.h"
#include "world/map_knowledge.h"

namespace
{
// The tests cast through cast_spell_command, so the fixture prepares what that route reads:
// memorised spells, pack letters, skills, hunger and the previous command. All of it is global, so
// TearDown clears what a later test could trip over.
class KnowledgeCommandTest : public SpellTargetTest
{
protected:
    void SetUp() override
    {
        SpellTargetTest::SetUp();
        empty_player_pack();
        reset_type_id_table();
        // Every school at its best and a keen mind: none of these can fail.
        you.skills.init(27);
        you.skill_points.init(0);
        you.stat_int = 50;
        you.religion = GOD_NO_GOD;
        you.duration.init(0);
        you.is_undead = US_LIVING;
        you.species = SP_HUMAN;
        you.hunger_state = HUNGER_SATIATED;
        you.experience_level = 27;
        // The charge is a flag: with it already set, Delayed Fireball answers "Nothing appears to
        // happen." instead of charging.
        you.attribute[ATTR_DELAYED_FIREBALL] = 0;
        // A CMD_WIZARD left here would make the dispatch treat the cast as a wizard's and skip its
        // refusals.
        yorel_state.prev_cmd = CMD_CAST_SPELL;
        seen();
    }
    void TearDown() override
    {
        // AnAbortedCaseCostsNothing learns a spell without clearing first and expects it under the
        // letter a, so no learned spell may survive a test.
        forget_spells();
        you.skills.init(0);
        you.duration.init(0);
        you.attribute[ATTR_DELAYED_FIREBALL] = 0;
        yorel_state.prev_cmd = CMD_NO_CMD;
        empty_player_pack();
        reset_type_id_table();
        SpellTargetTest::TearDown();
    }
    // The spell list, the letter table and the count describe the same memory and are cleared
    // together. The next spell learned then takes the letter a, which is the first key each test
    // queues.
    static void forget_spells()
    {
        you.spells.init(SPELL_NO_SPELL);
        you.spell_letter_slots.init(-1);
        you.spell_count = 0;
    }
    static item_record& pack_item(int slot, item_class_type cls, int sub)
    {
        item_record& item = you.inv[slot];
        item = make_item(cls, sub, 0, 0);
        item.quantity = 1;
        item.pos = ITEM_IN_INVENTORY;
        item.link = static_cast<int16_t>(slot);
        // The letter follows the slot, so slot 1 answers to b, the key the Identify row sends at
        // the item prompt.
        item.slot = index_to_letter(slot);
        return item;
    }
};
} // namespace

TEST_F(KnowledgeCommandTest, EachSpellIsCastFromMemoryAndPaidFor)
{
    const struct
    {
        spell_type spell;
        const char* keys; // after the spell's letter
        // Runs after the loop has reset the caster and before the cast. The lambdas capture
        // nothing, which lets them be plain function pointers, so rows work on global state only.
        void (*setup)();
        // Must tell the cast's effect from what setup left: Regeneration starts at 5, so Extension
        // has to bring it above 5, not merely keep it running.
        bool (*took)(); // the effect is there
        const char* said;
    } cases[] = {
        {SPELL_EXTENSION, "", [] { you.duration[DUR_REGENERATION] = 5; },
         [] { return you.duration[DUR_REGENERATION] > 5; }, "Your skin crawls."},
        {SPELL_IDENTIFY, "b", [] { pack_item(1, OBJ_POTIONS, POT_HEALING); },
         [] { return item_fully_identified(you.inv[1]); }, "Identify which item?"},
        {SPELL_FIRE_BRAND, "",
         []
         {
             pack_item(0, OBJ_WEAPONS, WPN_LONG_SWORD);
             you.equip[EQ_WEAPON] = 0;
         },
         [] { return weapon_brand_of(you.inv[0]) == SPWPN_FLAMING; }, " bursts into flame!"},
        {SPELL_DETECT_ITEMS, "",
         [] { put_floor_item(0, OBJ_POTIONS, 0, 0, you.pos() + coord_def(3, 0)); },
         [] { return cell_detected_item(you.pos() + coord_def(3, 0)); }, "You detect items!"},
        {SPELL_DELAYED_FIREBALL, "", [] {},
         [] { return you.attribute[ATTR_DELAYED_FIREBALL] == 1; }, "You feel magically charged."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(spell_name_of(c.spell));
        forget_spells();
        empty_player_pack();
        // No row may inherit the sword wielded by the Fire Brand row, whose pack slot has just
        // been emptied.
        you.equip[EQ_WEAPON] = -1;
        you.duration.init(0);
        you.mp = you.mp_max = 50;
        you.nutrition = 5000;
        you.turn_is_over = false;
        c.setup();
        ASSERT_TRUE(add_spell_to_memory(c.spell));
        // A spell that could fail would make the checks below depend on the dice.
        ASSERT_EQ(spell_failure_rate(c.spell), 0);
        // Taken before the cast, so the expected cost comes from the caster's state at that
        // moment.
        const int hunger = spell_hunger(c.spell);

        // For Identify this queues "ab": a picks the spell, b the potion in slot 1.
        keys(std::string("a") + c.keys);
        EXPECT_TRUE(cast_spell_command(true));
        const std::string said = seen();
        EXPECT_TRUE(c.took()) << said;
        EXPECT_TRUE(has(said, c.said)) << said;
        EXPECT_EQ(you.mp, 50 - spell_mp_cost(c.spell));
        EXPECT_EQ(you.nutrition, 5000 - hunger);
        EXPECT_TRUE(you.turn_is_over);
        // An empty buffer shows that the cast asked for exactly the keys queued; a leftover would
        // answer the next row's prompt.
        EXPECT_EQ(key_buffer_size(), 0);
    }
    you.equip[EQ_WEAPON] = -1;
}

TEST_F(KnowledgeCommandTest, AnAbortedCaseCostsNothing)
{
    // Nothing to forget: Selective Amnesia is refused and nothing is paid.
    add_spell_to_memory(SPELL_SELECTIVE_AMNESIA);
    you.mp = you.mp_max = 50;
    you.nutrition = 5000;
    you.turn_is_over = false;
    // The a picks the spell; the escape is there for a prompt that may follow.
    keys("a\x1b");
    cast_spell_command(true);
    seen();
    EXPECT_EQ(you.mp, 50);
    EXPECT_EQ(you.nutrition, 5000);
    EXPECT_FALSE(you.turn_is_over);
}
