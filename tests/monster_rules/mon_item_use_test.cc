// A monster's use of items on its turn: eating what lies under it, the
// wand-to-spell table and zapping, reading scrolls and the throw's gates.
#include "monster_rules/mon_item_use.h"

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "items/itemprop.h"
#include "magic/spl-util.h"
#include "mon_inventory_fixture.h"
#include "monster_rules/mon_cast.h"
#include "monster_rules/mon_spell_beams.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"
#include "player/player.h"

namespace
{
// Both overrides only forward to the base fixture, so this class holds no state of its own. Setup
// that just these tests need would go after the base SetUp, and its undoing before the base
// TearDown.
class ItemUseTest : public MonsterItemsTest
{
protected:
    void SetUp() override
    {
        MonsterItemsTest::SetUp();
    }
    void TearDown() override
    {
        MonsterItemsTest::TearDown();
    }
};

TEST_F(ItemUseTest, AJellyEatsGoldAndHealsAtMostFifty)
{
    monsters& jelly = monster_at(MONS_JELLY, near_cell);
    item_record gold = make_item(OBJ_GOLD, 0);
    gold.quantity = 1000;
    on_floor(gold, near_cell);
    messages();
    EXPECT_FALSE(handle_pickup(jelly)) << "eating does not end the action";
    // Healed from 50 by the most it may gain, 50; a jelly that big then
    // splits in two halves.
    int total_hp = 0;
    // The second half is a separate entry in the monster table, so hit points are summed over
    // every jelly. The split shares them out, 100 into 50 and 50, and the total stays 50 + 50 =
    // 100 whichever entry is read first.
    for (const monsters& mon : menv)
        if (mon.type == MONS_JELLY)
            total_hp += mon.hp;
    EXPECT_EQ(100, total_hp);
    EXPECT_LE(jelly.hp, 100);
    // When the whole pile is eaten the floor cell holds NON_ITEM, which is no index into mitm, so
    // that case has to be caught before the lookup and counts as 0 left.
    const int left = igrd(near_cell) == NON_ITEM ? 0 : mitm[igrd(near_cell)].quantity;
    // The amount eaten is checked as a range. At least 502 of the 1000 pieces must go, so at most
    // 498 may remain.
    EXPECT_GE(1000 - left, 502);
    EXPECT_LE(1000 - left, 1000);
    EXPECT_NE(std::string::npos, texts().find("You hear a slurping noise."));
}

TEST_F(ItemUseTest, AJellyEatsPartOfAStackAndOnlyWhenHostile)
{
    item_record darts = make_item(OBJ_MISSILES, MI_DART);
    darts.quantity = 30;
    monsters& friendly = monster_at(MONS_JELLY, near_cell, ATT_FRIENDLY);
    on_floor(darts, near_cell);
    EXPECT_FALSE(handle_pickup(friendly));
    EXPECT_EQ(30, mitm[igrd(near_cell)].quantity) << "a friendly jelly never eats";

    // The same monster on the same stack is only switched to hostile, so attitude alone explains
    // the different outcome.
    friendly.attitude = ATT_HOSTILE;
    handle_pickup(friendly);
    const int left = mitm[igrd(near_cell)].quantity;
    // Between 1 and 10 darts are eaten: 30 - 10 = 20 and 30 - 1 = 29. Some are left in either
    // case, which is why the floor index above is used without a check for NON_ITEM.
    EXPECT_GE(left, 20);
    EXPECT_LE(left, 29);
}

TEST_F(ItemUseTest, WandsMapToTheirSpells)
{
    // Each row pairs a wand with the spell a monster casts through it. A 0 in the second column is
    // the result for a wand that gives a monster no spell. A new wand kind needs a row here to be
    // covered.
    const int table[][2] = {
        {WAND_FLAME, SPELL_THROW_FLAME},       {WAND_FROST, SPELL_THROW_FROST},
        {WAND_SLOWING, SPELL_SLOW},            {WAND_HASTING, SPELL_HASTE},
        {WAND_MAGIC_DARTS, SPELL_MAGIC_DART},  {WAND_HEALING, SPELL_MINOR_HEALING},
        {WAND_PARALYSIS, SPELL_PARALYSE},      {WAND_FIRE, SPELL_BOLT_OF_FIRE},
        {WAND_COLD, SPELL_BOLT_OF_COLD},       {WAND_CONFUSION, SPELL_CONFUSE},
        {WAND_INVISIBILITY, SPELL_INVISIBILITY}, {WAND_TELEPORTATION, SPELL_TELEPORT_OTHER},
        {WAND_LIGHTNING, SPELL_LIGHTNING_BOLT}, {WAND_POLYMORPH_OTHER, SPELL_POLYMORPH_OTHER},
        {WAND_DRAINING, SPELL_BOLT_OF_DRAINING}, {WAND_DISINTEGRATION, SPELL_DISINTEGRATE},
        {WAND_DIGGING, 0},                     {WAND_FIREBALL, 0},
        {WAND_ENSLAVEMENT, 0},                 {WAND_RANDOM_EFFECTS, 0},
    };
    for (const auto& row : table)
        EXPECT_EQ(row[1], wand_monster_spell(row[0])) << row[0];
}

TEST_F(ItemUseTest, AHealingWandIsZappedAtItselfOnlyWhenHurt)
{
    monsters& orc = monster_at(MONS_ORC, near_cell);
    item_record& wand = held(orc, MSLOT_WAND, make_item(OBJ_WANDS, WAND_HEALING));
    wand.plus = 5;
    // Zapping depends on chance, so one refusal would prove little; a hundred in a row show that a
    // healthy monster does not use the wand at all.
    for (int i = 0; i < 100; ++i)
    {
        beam bolt;
        EXPECT_FALSE(monstuff::_handle_wand(orc, bolt)) << "above half its hit points";
    }
    orc.hp = 25;
    bool zapped = false;
    beam bolt;
    // The loop stops at the first zap. That leaves the beam of that zap for the checks below and
    // means that one charge at most has been spent.
    for (int i = 0; i < 100 && !zapped; ++i)
    {
        // Left-overs of an earlier use of the record are replaced.
        bolt = beam();
        // These values are planted so that the comparison with the spell's beam can tell a field
        // that was filled in from one that was merely left alone.
        bolt.to_hit = 500;
        bolt.colour = 99;
        bolt.glyph = 'Z';
        zapped = monstuff::_handle_wand(orc, bolt);
    }
    ASSERT_TRUE(zapped);
    // Exactly one charge is gone, 5 - 1 = 4, so the tries that ended without a zap cost nothing.
    EXPECT_EQ(4, wand.plus);
    EXPECT_EQ(near_cell, bolt.target) << "aimed at itself";
    // The spell's own beam at the wand's power.
    const beam spell = monster_spell_bolt(orc, wand_monster_spell(WAND_HEALING), orc.hit_dice + 30);
    EXPECT_EQ(orc.hit_dice + 30, bolt.effect_power);
    EXPECT_EQ(spell.to_hit, bolt.to_hit);
    EXPECT_EQ(spell.colour, bolt.colour);
    EXPECT_EQ(spell.glyph, bolt.glyph);
    EXPECT_EQ(spell.name, bolt.name);
    EXPECT_NE(std::string::npos, texts().find(" zaps a wand."));
}

TEST_F(ItemUseTest, WandsOfDiggingAndFireballAreNeverZapped)
{
    monsters& orc = monster_at(MONS_ORC, near_cell);
    for (int sub : {WAND_DIGGING, WAND_FIREBALL})
    {
        // The same orc gets the second wand in the same slot, so each pass tests one kind of wand
        // alone.
        item_record& wand = held(orc, MSLOT_WAND, make_item(OBJ_WANDS, sub));
        wand.plus = 5;
        for (int i = 0; i < 100; ++i)
        {
            beam bolt;
            EXPECT_FALSE(monstuff::_handle_wand(orc, bolt));
        }
        // The charge count shows that a refused try leaves the wand untouched, which the return
        // value alone would not reveal.
        EXPECT_EQ(5, wand.plus);
    }
}

TEST_F(ItemUseTest, ASummoningScrollOutOfSightIsKept)
{
    monsters& orc = monster_at(MONS_ORC, far_cell);
    held(orc, MSLOT_SCROLL, make_item(OBJ_SCROLLS, SCR_SUMMONING));
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(monstuff::_handle_scroll(orc));
    // The slot is checked as well as the result, since a scroll used up while reporting false
    // would otherwise go unnoticed.
    EXPECT_NE(NON_ITEM, orc.inv[MSLOT_SCROLL]);
}

TEST_F(ItemUseTest, AFleeingReaderBlinksAway)
{
    monsters& orc = monster_at(MONS_ORC, near_cell);
    held(orc, MSLOT_SCROLL, make_item(OBJ_SCROLLS, SCR_BLINKING));
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(monstuff::_handle_scroll(orc)) << "not caught, fleeing or pacified";
    orc.behaviour = BEH_FLEE;
    bool read = false;
    // Reading is a matter of chance, so it is tried repeatedly, and the loop ends at the first
    // success because the scroll is then gone from the slot.
    for (int i = 0; i < 100 && !read; ++i)
        read = monstuff::_handle_scroll(orc);
    EXPECT_TRUE(read);
    EXPECT_EQ(NON_ITEM, orc.inv[MSLOT_SCROLL]) << "the scroll is used up";
    EXPECT_NE(std::string::npos, texts().find(" reads a scroll."));
}

TEST_F(ItemUseTest, OnlyCapableMonstersThrowAndNotAtAdjacentTargets)
{
    monsters& jelly = monster_at(MONS_JELLY, near_cell);
    // The orc stands one step east of the player and does carry darts, so its refusal comes from
    // the distance. The jelly is given nothing to throw.
    monsters& orc = monster_at(MONS_ORC, you.pos() + coord_def(1, 0));
    item_record darts = make_item(OBJ_MISSILES, MI_DART);
    darts.quantity = 10;
    held(orc, MSLOT_MISSILE, darts);
    for (int i = 0; i < 100; ++i)
    {
        beam bolt;
        // The target is set by hand because the throw is judged by the distance to it, and a fresh
        // beam is not aimed at the player.
        bolt.target = you.pos();
        EXPECT_FALSE(monstuff::_handle_throw(jelly, bolt));
        EXPECT_FALSE(monstuff::_handle_throw(orc, bolt)) << "the player is adjacent";
    }
    EXPECT_EQ(10, mitm[orc.inv[MSLOT_MISSILE]].quantity) << "no dart was thrown";
}
} // namespace
