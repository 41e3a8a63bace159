// Corpses of dead monsters, and the curse that picks one of the player's
// items.
#include <gtest/gtest.h>

#include <string>

#include "combat/beam.h"
#include "combat_fixture.h"
#include "foundation/string_utils.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "magic/spl-util.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_corpse.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "world/env.h"

namespace
{
// The tests call the corpse and curse functions directly, without a full death, and look at the
// item record, the item arrays or the message channels. Those arrays are global and searched from
// end to end, so the fixture empties them before each test.
class MonsterCorpse : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i].clear();
        for (int i = 0; i < ENDOFPACK; ++i)
            you.inv[i].clear();
        // Equipment entries name pack slots; left as they were, they would point at the items just
        // cleared.
        you.equip.init(-1);
        take_messages();
    }

    void TearDown() override
    {
        // Pack and equipment are emptied together, before the base class takes down the rest.
        for (int i = 0; i < ENDOFPACK; ++i)
            you.inv[i].clear();
        you.equip.init(-1);
        CombatTest::TearDown();
    }

    static monsters& body(int type, const coord_def& where = coord_def(42, 35))
    {
        monsters& mon = put_fighter(type, where);
        update_player_los();
        return mon;
    }

    // Fills a pack slot by hand, clearing it first so that no curse or property survives from an
    // earlier item. The link repeats the slot number and the position (-1,-1) stands for an item
    // the player carries. The reference returned allows the caller to add flags.
    static item_record& pack_item(int slot, item_class_type cls, int sub, int quantity = 1)
    {
        item_record& item = you.inv[slot];
        item.clear();
        item.base_type = cls;
        item.sub_type = static_cast<uint8_t>(sub);
        item.quantity = static_cast<int16_t>(quantity);
        item.link = static_cast<int16_t>(slot);
        item.pos = coord_def(-1, -1);
        return item;
    }
};
} // namespace

TEST_F(MonsterCorpse, CorpseRecordCarriesTheMonstersIdentity)
{
    monsters& orc = body(MONS_ORC);
    orc.number = 3;
    orc.given_name = "Grul";
    // One record serves all three monsters on purpose: the last must end without the name key, so
    // each build has to discard what the previous one stored.
    item_record corpse;
    // The return value is the class of the corpse, or -1 for none.
    EXPECT_EQ(build_monster_corpse(orc, corpse, false), MONS_ORC);
    EXPECT_EQ(corpse.base_type, OBJ_CORPSES);
    EXPECT_EQ(corpse.sub_type, 0);
    EXPECT_EQ(corpse.quantity, 1);
    EXPECT_EQ(corpse.plus, MONS_ORC);
    EXPECT_EQ(corpse.plus2, 0);
    EXPECT_EQ(corpse.special, 210);
    // The original type is stored one higher than the monster's number, unlike plus, which holds
    // it unchanged.
    EXPECT_EQ(corpse.orig_monnum, MONS_ORC + 1);
    EXPECT_EQ(corpse.props["monster-number"].get_short(), 3);
    EXPECT_EQ(corpse.props["corpse_name_key"].get_string(), "Grul");

    monsters& unique = body(MONS_TERENCE, coord_def(43, 35));
    EXPECT_NE(build_monster_corpse(unique, corpse, false), -1);
    // A unique without a given name is known by the name of its type.
    EXPECT_EQ(corpse.props["corpse_name_key"].get_string(),
              monster_type_name(MONS_TERENCE, DESC_PLAIN));

    monsters& plain = body(MONS_GOBLIN, coord_def(44, 35));
    build_monster_corpse(plain, corpse, false);
    EXPECT_FALSE(corpse.props.exists("corpse_name_key"));
}

TEST_F(MonsterCorpse, CorpseClassFollowsItsExceptions)
{
    struct row
    {
        int type;
        int ench;     // enchantment to add, or ENCH_NONE
        int expected; // corpse class, -1 none
    };
    const row rows[] = {
        {MONS_ORC, ENCH_SHIFTER, MONS_SHAPESHIFTER},
        {MONS_ORC, ENCH_GLOSHIFTER, MONS_GLOWING_SHAPESHIFTER},
        {MONS_ORC, ENCH_ABJ, -1},
        {MONS_TIAMAT, ENCH_NONE, MONS_DRACONIAN},
    };
    for (const row& r : rows)
    {
        monsters& mon = body(r.type);
        if (r.ench != ENCH_NONE)
            add_enchantment(mon, monster_enchantment(r.ench, 2, KC_OTHER, 60));
        item_record corpse;
        EXPECT_EQ(build_monster_corpse(mon, corpse, true), r.expected) << r.type << " " << r.ench;
        // Takes the monster off the cell, which the next row needs again.
        reset_monster(mon);
    }

    monsters& drac = body(MONS_DRACONIAN);
    drac.base_monster = MONS_RED_DRACONIAN;
    item_record corpse;
    // The expected class comes from draconian_subspecies(), since a draconian's own type does not
    // tell its colour.
    EXPECT_EQ(build_monster_corpse(drac, corpse, false), draconian_subspecies(drac));

    // Either flag alone is enough to leave no body.
    for (uint32_t flag : {MF_BANISHED, MF_HARD_RESET})
    {
        monsters& gone = body(MONS_ORC, coord_def(43, 36));
        gone.flags |= flag;
        EXPECT_EQ(build_monster_corpse(gone, corpse, false), -1);
        reset_monster(gone);
    }
}

TEST_F(MonsterCorpse, RaisedZombieAlwaysTurnsBackIntoItsBody)
{
    monsters& zombie = body(MONS_SMALL_ZOMBIE);
    zombie.base_monster = MONS_GOBLIN;
    // The degree of the summoning mark holds the spell, and Animate Dead marks this as a raised
    // corpse.
    add_enchantment(zombie, monster_enchantment(ENCH_SUMMON, SPELL_ANIMATE_DEAD, KC_OTHER, 0));
    // Ordinary corpses are left to chance; five successes in a row show that this one is not.
    for (int i = 0; i < 5; ++i)
    {
        const int corpse = monster_leave_corpse(zombie, false);
        ASSERT_NE(corpse, -1);
        EXPECT_EQ(mitm[corpse].plus, MONS_GOBLIN);
        EXPECT_NE(take_channel(MSGCH_PLAIN).find("The goblin zombie turns back into a corpse!"),
                  std::string::npos);
        // Only the corpse is removed. The zombie stays, so the next round can use it again.
        destroy_item(corpse);
    }
}

TEST_F(MonsterCorpse, DeepLiquidSwallowsEvenAForcedCorpse)
{
    grd(coord_def(42, 35)) = DNGN_DEEP_WATER;
    monsters& orc = body(MONS_ORC);
    EXPECT_EQ(monster_leave_corpse(orc, true, true), -1);
    // The cell's item stack must be empty too, not just the result negative.
    EXPECT_EQ(igrd(coord_def(42, 35)), NON_ITEM);
    grd(coord_def(42, 35)) = DNGN_FLOOR;
}

TEST_F(MonsterCorpse, CurseFindsNothingInACursedPack)
{
    pack_item(0, OBJ_WEAPONS, 0).flags |= ISFLAG_CURSED;
    pack_item(1, OBJ_ARMOUR, 0).flags |= ISFLAG_CURSED;
    // Food cannot be cursed, so with weapon and armour already cursed nothing is left to pick.
    pack_item(2, OBJ_FOOD, 0);
    EXPECT_FALSE(curse_an_item(true, false));
    EXPECT_TRUE(take_messages().empty());
    // Potions of decay do not decay further.
    pack_item(3, OBJ_POTIONS, POT_DECAY, 4);
    EXPECT_FALSE(curse_an_item(true, false));
}

TEST_F(MonsterCorpse, CurseDecaysPartOrAllOfAPotionStack)
{
    // How much of the stack decays is rolled, so the bounds are checked over many rounds.
    for (int round = 0; round < 20; ++round)
    {
        pack_item(0, OBJ_POTIONS, POT_HEAL_WOUNDS, 5);
        you.inv[1].clear();
        EXPECT_TRUE(curse_an_item(true, false));
        int decayed = 0;
        // The decayed potions may have moved to a slot of their own, so the whole pack is added
        // up.
        for (int i = 0; i < ENDOFPACK; ++i)
            if (is_valid_item(you.inv[i]) && you.inv[i].sub_type == POT_DECAY)
                decayed += you.inv[i].quantity;
        EXPECT_GE(decayed, 2);
        EXPECT_LE(decayed, 5);
        // No potion may be lost or made. If 2 decay, 3 remain in slot 0; if all 5 do, slot 0
        // itself holds decay and adds 0.
        EXPECT_EQ(decayed
                      + (is_valid_item(you.inv[0]) && you.inv[0].sub_type != POT_DECAY
                             ? you.inv[0].quantity
                             : 0),
                  5);
        for (int i = 0; i < ENDOFPACK; ++i)
            you.inv[i].clear();
    }
    EXPECT_NE(take_channel(MSGCH_MONSTER_SPELL).find("You feel nervous for a moment..."),
              std::string::npos);

    pack_item(0, OBJ_POTIONS, POT_HEAL_WOUNDS, 2);
    // Two is the least that decays, so a stack of two turns entirely and stays in its slot. The
    // second argument silences the message.
    EXPECT_TRUE(curse_an_item(true, true));
    EXPECT_EQ(you.inv[0].sub_type, POT_DECAY);
    EXPECT_EQ(you.inv[0].quantity, 2);
    EXPECT_EQ(take_channel(MSGCH_MONSTER_SPELL), "");
}

TEST_F(MonsterCorpse, UnknownMummyTypeIsReported)
{
    monsters& orc = body(MONS_ORC);
    mummy_death_curse(orc, KILL_PLAYER, NON_MONSTER);
    EXPECT_EQ(take_channel(MSGCH_DIAGNOSTICS), "Unknown mummy type.\n");
}
