// Monster death by every kind of killer: messages, gods' rescues, conducts
// and rewards, experience, items, corpses, banishment, the kinds that act
// as they die, terrain deaths and pacified monsters leaving the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "combat/beam.h"
#include "combat_fixture.h"
#include "dungeon_rules/transit.h"
#include "foundation/stuff.h"
#include "items/item_record.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "kill_counts.h"
#include "miscast_watch.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_death.h"
#include "monsters/enchantments.h"
#include "monsters/mon_statics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "chronicle/kills.h"
#include "religion/religion.h"
#include "world/branch.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/traps.h"

namespace
{
// Most tests follow one pattern: victim() puts a monster at zero hit points, the test adjusts
// flags, enchantments, religion or items, and monster_death() is called with a killer type and
// index. Results are read from its return value, the monster's slot, the floor and the message
// channels. Deaths touch much global state (items, followers, kills, piety, experience), so
// SetUp() brings it to a known point and TearDown() clears what a death may leave.
class MonsterDeath : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        // give() looks for the first free slot from 0, so the array has to start out empty.
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i].clear();
        transit_followers.clear();
        saved_kills = you.kills ? *you.kills : kill_records();
        // With no god, no piety and no experience, any message or gain in a test comes from the
        // death itself.
        you.religion = GOD_NO_GOD;
        you.piety = 0;
        you.penance.init(0);
        you.experience = 0;
        take_messages();
    }

    void TearDown() override
    {
        if (you.kills)
            *you.kills = saved_kills;
        transit_followers.clear();
        you.religion = GOD_NO_GOD;
        you.piety = 0;
        you.penance.init(0);
        // Durations that a death gave the player must not reach the next test.
        you.duration.init(0);
        CombatTest::TearDown();
    }

    // A monster from its species row, in view beside the player.
    static monsters& victim(int type = MONS_ORC, const coord_def& where = coord_def(42, 35),
                            monster_attitude att = ATT_HOSTILE)
    {
        monsters& mon = put_fighter(type, where, att);
        // Zero hit points is the state in which a death normally arrives. Tests that depend on the
        // exact number set it after this call.
        mon.hp = 0;
        update_player_los();
        return mon;
    }

    // Nothing on the level still names the freed slot.
    static void expect_no_reference(int index)
    {
        // A freed slot can be given to a new monster, and any index left behind would then name
        // the wrong one. The foes, the map, the pet target and the acting monster are all searched
        // for it.
        EXPECT_EQ(menv[index].type, MONS_NO_MONSTER);
        for (int i = 0; i < MAX_MONSTERS; ++i)
            EXPECT_NE(menv[i].foe, index) << "foe of " << i;
        // ASSERT leaves this helper at the first bad cell, which avoids one failure line for each
        // cell of the map.
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                ASSERT_NE(mgrd(coord_def(x, y)), index) << x << "," << y;
        EXPECT_NE(you.pet_target, index);
        EXPECT_EQ(yorel_state.acting_monster(), nullptr);
    }

    // Returns the first item of the cell's stack, or NON_ITEM when the cell is bare.
    static int item_at(const coord_def& where) { return igrd(where); }

    // Puts an item into the monster's hands by linking both ways: the item names its holder and
    // the holder's slot names the item. Both are needed, or the death would handle an item that
    // disagrees with its owner. There must be a free item slot.
    static item_record& give(monsters& mon, int slot, item_class_type cls, int sub,
                             uint32_t flags = 0)
    {
        int index = 0;
        while (is_valid_item(mitm[index]))
            ++index;
        item_record& item = mitm[index];
        item.clear();
        item.base_type = cls;
        item.sub_type = static_cast<uint8_t>(sub);
        item.quantity = 1;
        item.flags = flags;
        item.set_holding_monster(monster_index(mon));
        mon.inv[slot] = static_cast<short>(index);
        return item;
    }

    kill_records saved_kills;
};
} // namespace

TEST_F(MonsterDeath, MessagesFitTheKillerAndTheSlotIsFreed)
{
    struct row
    {
        int type, killer;
        bool far;
        const char* text; // the monster-damage channel's lines
    };
    const row rows[] = {
        {MONS_ORC, KILL_PLAYER, false, "You kill the orc!\n"},
        {MONS_ORC, KILL_PLAYER_MISSILE, false, "You kill the orc!\n"},
        {MONS_SMALL_ZOMBIE, KILL_PLAYER, false, "You destroy the goblin zombie!\n"},
        {MONS_ORC, KILL_MONSTER, false, "The orc dies!\n"},
        {MONS_CLAY_GOLEM, KILL_MISC, false, "The clay golem is destroyed!\n"},
        {MONS_ORC, KILL_PLAYER, true, ""},
        {MONS_ORC, KILL_MISC, true, ""},
        {MONS_ORC, KILL_REMOVED, false, ""},
    };
    for (const row& r : rows)
    {
        monsters& killer = put_fighter(MONS_GOBLIN, coord_def(44, 36));
        monsters& mon = victim(r.type, r.far ? coord_def(75, 60) : coord_def(42, 35));
        // Set on every row for simplicity; only the zombie's message shows it.
        mon.base_monster = MONS_GOBLIN; // what a zombie was
        // The foe and the pet target are aimed at the victim so that there is something for the
        // death to clear.
        killer.foe = static_cast<uint16_t>(monster_index(mon));
        you.pet_target = static_cast<int16_t>(monster_index(mon));
        // Must be taken before the death, as the slot is emptied by it.
        const int index = monster_index(mon);
        // Only a monster killer has an index; the other kinds pass NON_MONSTER.
        monster_death(mon, r.killer, r.killer == KILL_MONSTER ? monster_index(killer) : NON_MONSTER);
        EXPECT_EQ(take_channel(MSGCH_MONSTER_DAMAGE), r.text) << r.type << " " << r.killer;
        expect_no_reference(index);
        EXPECT_EQ(killer.foe, MHITNOT);
        // Frees the killer's cell for the next row.
        reset_monster(killer);
    }
}

TEST_F(MonsterDeath, CharmedVictimOfAMonsterIsThePlayersKill)
{
    monsters& killer = put_fighter(MONS_GOBLIN, coord_def(44, 36));
    monsters& mon = victim();
    add_enchantment(mon, monster_enchantment(ENCH_CHARM, 0, KC_YOU, 100));
    // The worth is computed while the monster is whole; after the death its record is blank.
    const unsigned worth = static_cast<unsigned>(monster_exp_value(mon));
    you.religion = GOD_MAKHLEB;
    you.piety = 50;
    take_channel(MSGCH_GOD);
    monster_death(mon, KILL_MONSTER, monster_index(killer));
    // The messages are taken once and sorted by channel, so that both texts can be compared in
    // full.
    std::string damage_said, god_said;
    for (const auto& message : take_messages())
    {
        if (message.first == MSGCH_MONSTER_DAMAGE)
            damage_said += message.second + "\n";
        else if (message.first == MSGCH_GOD)
            god_said += message.second + "\n";
    }
    // The victim counts as the player's own in the wording, yet experience, the god's approval and
    // the kill record all treat it as the player's kill, though a monster struck the blow.
    EXPECT_EQ(damage_said, "Your orc is killed!\n");
    EXPECT_EQ(you.experience, worth);
    EXPECT_EQ(god_said, "Makhleb accepts your kill.\n");
    you.religion = GOD_NO_GOD;
    ASSERT_NE(you.kills, nullptr);
    // The copy made in SetUp() serves as the count from before the death.
    EXPECT_EQ(plain_kills(you.kills->categories[KC_YOU], MONS_ORC),
              plain_kills(saved_kills.categories[KC_YOU], MONS_ORC) + 1);
}

TEST_F(MonsterDeath, ExperienceGoesToTheRightSide)
{
    struct row
    {
        uint32_t flags;
        bool friendly_killer; // else the player kills
        // An index into the table built in the loop, because the amounts are known only once the
        // monster exists.
        int expected;         // 0 none, 1 whole, 2 half, 3 pet's share
    };
    const row rows[] = {
        {0, false, 1},
        {MF_PACIFIED, false, 2},
        {MF_PACIFIED | MF_NO_REWARD, false, 0},
        {MF_BORN_FRIENDLY, false, 0},
        {0, true, 3},
        {MF_PACIFIED, true, 0},
    };
    for (const row& r : rows)
    {
        you.experience = 0;
        // The level goes back along with the experience, since a gain may have raised it.
        you.experience_level = 1;
        monsters& pet = put_fighter(MONS_GOBLIN, coord_def(44, 36), ATT_FRIENDLY);
        monsters& mon = victim();
        mon.flags |= r.flags;
        const int value = monster_exp_value(mon);
        // For a monster worth 9 these are 0, 9, 4 and 5: halves round down, and a pet's share is
        // one more than half.
        const int expected[] = {0, value, value / 2, value / 2 + 1};
        if (r.friendly_killer)
            monster_death(mon, KILL_MONSTER, monster_index(pet));
        else
            monster_death(mon, KILL_PLAYER, NON_MONSTER);
        EXPECT_EQ(static_cast<int>(you.experience), expected[r.expected]) << r.flags;
        reset_monster(pet);
    }
}

TEST_F(MonsterDeath, SummonedMonsterGivesNothingAndItsItemsVanish)
{
    monsters& mon = victim();
    add_enchantment(mon, monster_enchantment(ENCH_ABJ, 2, KC_OTHER, 60));
    give(mon, MSLOT_WEAPON, OBJ_WEAPONS, 0, ISFLAG_SUMMONED);
    // Remembered now, because the monster's position is lost with its death.
    const coord_def cell = mon.pos();
    you.religion = GOD_MAKHLEB;
    you.piety = 50;
    take_channel(MSGCH_GOD);
    // The summoned kind leaves no body, hence -1.
    EXPECT_EQ(monster_death(mon, KILL_PLAYER, NON_MONSTER), -1);
    EXPECT_EQ(you.experience, 0u);
    EXPECT_EQ(item_at(cell), NON_ITEM);
    // No kill for the god to accept.
    EXPECT_EQ(take_channel(MSGCH_GOD), "");
    you.religion = GOD_NO_GOD;
}

TEST_F(MonsterDeath, ItemsAreDroppedUnlessTheMonsterLeavesIntact)
{
    for (bool hard_reset : {false, true})
    {
        monsters& mon = victim();
        give(mon, MSLOT_WEAPON, OBJ_WEAPONS, 0);
        if (hard_reset)
            mon.flags |= MF_HARD_RESET;
        const coord_def cell = mon.pos();
        const int corpse = monster_death(mon, KILL_PLAYER, NON_MONSTER, true);
        int weapons = 0;
        // Walks the stack by its links and counts weapons only, as a corpse may lie on the same
        // cell.
        for (int i = item_at(cell); i != NON_ITEM; i = mitm[i].link)
            weapons += mitm[i].base_type == OBJ_WEAPONS;
        EXPECT_EQ(weapons, hard_reset ? 0 : 1);
        if (corpse != -1)
            destroy_item(corpse);
        // Items and the floor grid are cleared together; otherwise the cell would still name an
        // emptied slot.
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i].clear();
        igrd.init(NON_ITEM);
    }
}

TEST_F(MonsterDeath, CorpsesAtHalfTheRateAndNeverInDeepLiquid)
{
    int corpses = 0;
    for (int i = 0; i < 40; ++i)
    {
        monsters& mon = victim();
        const int corpse = monster_death(mon, KILL_PLAYER, NON_MONSTER, true);
        if (corpse != -1)
        {
            ++corpses;
            EXPECT_EQ(mitm[corpse].base_type, OBJ_CORPSES);
            EXPECT_EQ(mitm[corpse].pos, coord_def(42, 35));
            destroy_item(corpse);
        }
    }
    // Corpses are left to chance, so the count is only bounded: 6 to 34 out of 40 passes, while
    // nearly all or nearly none fails.
    EXPECT_GT(corpses, 5);
    EXPECT_LT(corpses, 35);

    for (int feat : {DNGN_LAVA, DNGN_DEEP_WATER})
    {
        grd(coord_def(42, 35)) = static_cast<dungeon_feature_type>(feat);
        // Twenty deaths without a body cannot be put down to luck on land, where the loop above
        // found several.
        for (int i = 0; i < 20; ++i)
        {
            // Forced or not, the body is lost.
            monsters& mon = victim(MONS_ORC);
            EXPECT_EQ(monster_death(mon, KILL_PLAYER, NON_MONSTER, true), -1) << feat;
        }
        grd(coord_def(42, 35)) = DNGN_FLOOR;
    }
}

TEST_F(MonsterDeath, BanishedUniqueTravelsWithItsItemsAndVortexVanishes)
{
    monsters& mon = victim(MONS_TERENCE);
    // Banishment takes a living monster, so its hit points are put back above zero.
    mon.hp = 10;
    give(mon, MSLOT_WEAPON, OBJ_WEAPONS, 0);
    const coord_def cell = mon.pos();
    EXPECT_EQ(monster_death(mon, KILL_BANISHED, NON_MONSTER), -1);
    EXPECT_EQ(item_at(cell), NON_ITEM);
    m_transit_list* abyss = get_level_followers(level_id{0, -1, LEVEL_ABYSS});
    // The result is null when nobody waits for that level, so it is checked before use.
    ASSERT_NE(abyss, nullptr);
    ASSERT_EQ(abyss->size(), 1u);
    EXPECT_EQ(abyss->front().mons.type, MONS_TERENCE);
    EXPECT_TRUE(abyss->front().mons.flags & MF_BANISHED);
    // The weapon travels as a copy kept beside the monster, under the same inventory slot.
    EXPECT_EQ(abyss->front().items[MSLOT_WEAPON].base_type, OBJ_WEAPONS);
    EXPECT_EQ(you.experience, 0u);

    // Removes the unique from the list, so that a null result below can only mean the vortex did
    // not follow.
    transit_followers.clear();
    monsters& vortex = victim(MONS_FIRE_VORTEX);
    const coord_def spot = vortex.pos();
    monster_death(vortex, KILL_BANISHED, NON_MONSTER);
    EXPECT_EQ(get_level_followers(level_id{0, -1, LEVEL_ABYSS}), nullptr);
    // A banished vortex goes without a word or a flame; the next test shows the same kind killed
    // in the ordinary way.
    EXPECT_EQ(take_messages().size(), 0u);
    EXPECT_EQ(env.cgrid(spot), NO_CLOUD);
}

TEST_F(MonsterDeath, FireVortexDissipatesIntoFire)
{
    monsters& vortex = victim(MONS_FIRE_VORTEX);
    const coord_def spot = vortex.pos();
    monster_death(vortex, KILL_PLAYER, NON_MONSTER);
    EXPECT_EQ(take_channel(MSGCH_MONSTER_DAMAGE), "The fire vortex dissipates!\n");
    // NO_CLOUD is not a valid index, so the lookup in env.cloud has to wait for this check.
    ASSERT_NE(env.cgrid(spot), NO_CLOUD);
    EXPECT_EQ(env.cloud[env.cgrid(spot)].type, CLOUD_FIRE);
}

TEST_F(MonsterDeath, SporesExplodeWithinTheirLimits)
{
    struct row
    {
        int type, hp, killer;
        bool no_side_effects, explodes;
    };
    const row rows[] = {
        {MONS_GIANT_SPORE, -14, KILL_PLAYER, false, true},
        {MONS_GIANT_SPORE, -15, KILL_PLAYER, false, false},
        {MONS_BALL_LIGHTNING, 0, KILL_MISC, false, true},
        {MONS_BALL_LIGHTNING, 0, KILL_REMOVED, true, false},
        {MONS_BALL_LIGHTNING, 0, KILL_BANISHED, false, false},
    };
    // The burst reaches the player next to it, by its own name.
    for (const row& r : rows)
    {
        // Enough hit points to live through every burst, as the player stands next to it.
        you.hp = you.hp_max = 1000;
        monsters& mon = victim(r.type);
        mon.hp = r.hp;
        const int index = monster_index(mon);
        monster_death(mon, r.killer, NON_MONSTER, false, r.no_side_effects);
        std::string said;
        for (const auto& message : take_messages())
            said += message.second + "\n";
        const char* name =
            r.type == MONS_GIANT_SPORE ? "The explosion of spores" : "The blast of lightning";
        // Compares both ways: a missing burst fails, and so does an unexpected one.
        EXPECT_EQ(r.explodes, said.find(name) != std::string::npos)
            << r.type << " " << r.hp << ": " << said;
        expect_no_reference(index);
    }

    // In a sanctuary the burst is contained.
    env.remembered_map(coord_def(42, 35)).flags |= MAP_SANCTUARY_1;
    monsters& spore = victim(MONS_GIANT_SPORE);
    // Taken just before the death; the contained burst must not cost the player a single point.
    const int hp = you.hp;
    monster_death(spore, KILL_PLAYER, NON_MONSTER);
    EXPECT_EQ(hp, you.hp);
    EXPECT_EQ(take_channel(MSGCH_GOD),
              "By Zin's power, the giant spore's explosion is contained.\n");
    // The sanctuary mark belongs to the map, so it is removed before anything else happens on this
    // cell.
    env.remembered_map(coord_def(42, 35)).flags &= ~MAP_SANCTUARY_1;
}

TEST_F(MonsterDeath, ConductsOfThePlayersSideAndTheAllies)
{
    // Makhleb accepts the player's kills and the allies'.
    you.religion = GOD_MAKHLEB;
    you.piety = 50;
    take_channel(MSGCH_GOD);
    monsters& mon = victim();
    // Read before the death. The ally below is also an orc from the same species row, so the
    // number holds for it too.
    const int hd = mon.hit_dice;
    monster_death(mon, KILL_PLAYER, NON_MONSTER);
    EXPECT_EQ(take_channel(MSGCH_GOD), "Makhleb accepts your kill.\n");

    // A friend killed by a monster: Zadaviz takes half its hit dice and one.
    you.religion = GOD_ZADAVIZ;
    you.piety = 50;
    // A loss may be taken from piety or booked in the bank, so the check uses the difference of
    // the two, which starts at 50. With 1 hit die the loss is 1 / 2 + 1 = 1, leaving 49.
    you.piety_bank = 0;
    monsters& foe = put_fighter(MONS_GOBLIN, coord_def(44, 36));
    monsters& ally = victim(MONS_ORC, coord_def(42, 35), ATT_FRIENDLY);
    monster_death(ally, KILL_MONSTER, monster_index(foe));
    EXPECT_EQ(you.piety - you.piety_bank, 50 - (hd / 2 + 1));

    // A foe killed by a friend, known or not.
    you.religion = GOD_MAKHLEB;
    you.piety = 50;
    take_channel(MSGCH_GOD);
    monsters& pet = put_fighter(MONS_GOBLIN, coord_def(43, 36), ATT_FRIENDLY);
    monsters& prey = victim();
    monster_death(prey, KILL_MONSTER, monster_index(pet));
    EXPECT_EQ(take_channel(MSGCH_GOD), "Makhleb accepts your collateral kill.\n");

    monsters& other = victim();
    // A friend that no longer has a record: this stands for a side and not for a place in the
    // monster array.
    monster_death(other, KILL_MONSTER, ANONYMOUS_FRIEND);
    EXPECT_EQ(take_channel(MSGCH_GOD), "Makhleb accepts your collateral kill.\n");

    // Killer indices outside the monster array are no killer at all.
    monsters& lone = victim();
    monster_death(lone, KILL_MONSTER, 5000);
    // No conduct applies, so the god stays silent.
    EXPECT_EQ(take_channel(MSGCH_GOD), "");
    you.religion = GOD_NO_GOD;
}

TEST_F(MonsterDeath, VedirediSavesFriendsWithinTheLimit)
{
    you.religion = GOD_VEDIREDI;
    you.piety = 100;
    struct row
    {
        int hp;
        bool may_be_saved;
    };
    // The two rows sit on either side of the limit: at -26 no rescue may happen, at -25 it must be
    // possible.
    for (const row& r : {row{-26, false}, row{-25, true}})
    {
        int saved = 0;
        // The rescue is a matter of chance, so only many tries can show whether it is possible at
        // all.
        for (int i = 0; i < 200; ++i)
        {
            // An ally that dies costs piety and penance; each try starts
            // in good standing.
            you.piety = 100;
            you.penance.init(0);
            monsters& mon = victim(MONS_ORC, coord_def(42, 35), ATT_FRIENDLY);
            mon.max_hp = 30;
            mon.hp = r.hp;
            // -1 by itself also means a death without a corpse; only together with a living
            // monster does it mean a rescue.
            if (monster_death(mon, KILL_MONSTER, ANONYMOUS_FRIEND) == -1 && mon.alive())
            {
                ++saved;
                EXPECT_EQ(mon.hp, 1);
                // The survivor would otherwise still hold the cell that the next victim needs.
                reset_monster(mon);
            }
            // Allies that did die may have left corpses, which would pile up over 200 tries.
            for (int c = 0; c < MAX_ITEMS; ++c)
                mitm[c].clear();
            igrd.init(NON_ITEM);
        }
        EXPECT_EQ(saved > 0, r.may_be_saved) << r.hp;
    }
    EXPECT_NE(take_channel(MSGCH_GOD).find(" protects your orc from harm!"), std::string::npos);
}

TEST_F(MonsterDeath, BeoghConvertsOnlyOrcsThatCanSeeThePlayer)
{
    you.religion = GOD_BEOGH;
    you.piety = 200;
    you.experience_level = 27;
    int converted = 0;
    for (int i = 0; i < 60; ++i)
    {
        monsters& orc = victim(MONS_ORC);
        // The orc's hit dice are kept well below the player's level of 27, and piety is high, so
        // that conversion has a fair chance.
        orc.hit_dice = 10;
        // As with a rescue, a convert is recognised by the missing corpse and a monster still
        // alive.
        if (monster_death(orc, KILL_PLAYER, NON_MONSTER) == -1 && orc.alive())
        {
            ++converted;
            EXPECT_EQ(orc.attitude, ATT_FRIENDLY);
            reset_monster(orc);
        }
    }
    EXPECT_GT(converted, 0);

    for (int i = 0; i < 60; ++i)
    {
        monsters& far = victim(MONS_ORC, coord_def(75, 60));
        far.hit_dice = 10;
        monster_death(far, KILL_PLAYER, NON_MONSTER);
        // Out of sight no orc may be spared, so every one of the 60 tries has to end in death.
        EXPECT_FALSE(far.alive());
    }
}

TEST_F(MonsterDeath, MummiesCurseTheirKillers)
{
    // A plain mummy killed by a monster curses that monster.
    monsters& killer = put_fighter(MONS_ORC, coord_def(44, 36));
    monsters& mummy = victim(MONS_MUMMY);
    // Records the miscast effects asked for, so a curse can be checked by its school and strength
    // instead of its random outcome.
    miscast_watch watch;
    monster_death(mummy, KILL_MONSTER, monster_index(killer));
    EXPECT_EQ(watch.count(SPTYP_NECROMANCY, 1), 1);
    ASSERT_FALSE(watch.calls().empty());
    EXPECT_EQ(watch.calls()[0].cause, "an indirect mummy death curse");
    EXPECT_NE(take_channel(MSGCH_MONSTER_SPELL).find("A malignant aura surrounds the orc."),
              std::string::npos);

    // Killed by the player it curses an item instead.
    watch.clear();
    // Gives the curse its one possible target, so that which item gets cursed is not left to
    // chance.
    equip_item(0, EQ_WEAPON, OBJ_WEAPONS, 0);
    monsters& again = victim(MONS_MUMMY);
    monster_death(again, KILL_PLAYER, NON_MONSTER);
    // The lesser curse works on the item alone and must not cause a miscast as well.
    EXPECT_TRUE(watch.calls().empty());
    EXPECT_TRUE(item_cursed(you.inv[0]));

    // The greater kinds curse the player with their strength.
    struct row
    {
        int type, strength;
    };
    for (const row& r :
         {row{MONS_GUARDIAN_MUMMY, 3}, row{MONS_MUMMY_PRIEST, 8}, row{MONS_GREATER_MUMMY, 11}})
    {
        // Calls from the previous row would be counted again without this.
        watch.clear();
        take_messages();
        monsters& m = victim(r.type);
        monster_death(m, KILL_PLAYER_MISSILE, NON_MONSTER);
        EXPECT_EQ(watch.count(SPTYP_NECROMANCY, r.strength), 1) << r.type;
        EXPECT_NE(take_channel(MSGCH_MONSTER_SPELL).find("You feel extremely nervous"),
                  std::string::npos);
    }

    // No curse for a removal or a death of no one's making.
    watch.clear();
    monsters& quiet = victim(MONS_GREATER_MUMMY);
    // The strongest kind is used here, so silence can only come from the way it died.
    monster_death(quiet, KILL_MISC, NON_MONSTER);
    EXPECT_TRUE(watch.calls().empty());
    you.inv[0].clear();
    // The pack slot and the equipment entry that names it are emptied together.
    you.equip[EQ_WEAPON] = -1;
}

TEST_F(MonsterDeath, TerrainKillsThoseThatCannotSurviveIt)
{
    // The terrain is changed before the orc is put there; the function judges the cell the monster
    // stands on.
    grd(coord_def(42, 35)) = DNGN_DEEP_WATER;
    monsters& orc = victim(MONS_ORC);
    // Alive at the start, so the death can only come from the water.
    orc.hp = 10;
    EXPECT_TRUE(monster_terrain_death(orc, coord_def(41, 35), KILL_NONE, NON_MONSTER));
    EXPECT_FALSE(orc.alive());
    const std::string plain = take_channel(MSGCH_PLAIN);
    EXPECT_NE(plain.find("The orc falls into the water!"), std::string::npos);
    take_messages();

    grd(coord_def(42, 35)) = DNGN_FLOOR;
    monsters& dry = victim(MONS_ORC);
    dry.hp = 10;
    // On dry floor the result is false and the monster is left untouched.
    EXPECT_FALSE(monster_terrain_death(dry, coord_def(41, 35), KILL_NONE, NON_MONSTER));
    EXPECT_TRUE(dry.alive());
}

TEST_F(MonsterDeath, PacifiedMonsterLeavesByItsExit)
{
    struct row
    {
        // An orc jumps into a shaft while a giant bat simply goes down it, so the two rows with
        // the same exit differ in their text.
        int type;
        bool shaft;
        int feature;
        const char* text;
    };
    const row rows[] = {
        {MONS_ORC, false, DNGN_STONE_STAIRS_DOWN_I, "The orc goes down the stairs.\n"},
        {MONS_ORC, true, DNGN_FLOOR, "The orc jumps into the shaft.\n"},
        {MONS_GIANT_BAT, true, DNGN_FLOOR, "The giant bat goes down the shaft.\n"},
    };
    for (const row& r : rows)
    {
        grd(coord_def(42, 35)) = static_cast<dungeon_feature_type>(r.feature);
        if (r.shaft)
        {
            // The shaft is entered in the trap list by hand. The cell itself stays plain floor, so
            // the exit must be found through the trap.
            env.trap[0].pos = coord_def(42, 35);
            env.trap[0].type = TRAP_SHAFT;
        }
        monsters& mon = victim(r.type, coord_def(42, 35), ATT_NEUTRAL);
        mon.hp = 10;
        mon.flags |= MF_PACIFIED | MF_NO_REWARD;
        give(mon, MSLOT_WEAPON, OBJ_WEAPONS, 0);
        take_messages();
        monster_leaves_level(mon);
        EXPECT_FALSE(mon.alive());
        std::string all;
        for (const auto& m : take_messages())
            all += m.second + "\n";
        EXPECT_EQ(all, r.text) << r.type;
        // The weapon leaves with its owner and is not dropped at the exit.
        EXPECT_EQ(item_at(coord_def(42, 35)), NON_ITEM);
        // A shaft left in the list would offer the next row an exit it should not have.
        env.trap[0] = trap_record();
        grd(coord_def(42, 35)) = DNGN_FLOOR;
    }

    // Not pacified: it stays.
    monsters& hostile = victim();
    hostile.hp = 10;
    monster_leaves_level(hostile);
    EXPECT_TRUE(hostile.alive());
}

TEST_F(MonsterDeath, NearestExitTiesGoToTheLaterCell)
{
    grd(coord_def(10, 10)) = DNGN_STONE_STAIRS_DOWN_I;
    grd(coord_def(14, 10)) = DNGN_STONE_STAIRS_UP_I;
    grd(coord_def(30, 30)) = DNGN_STONE_STAIRS_UP_II;
    // From x = 12 the exits at 10 and 14 are both two cells away and the third is much farther,
    // which makes the tie.
    monsters& mon = victim(MONS_ORC, coord_def(12, 10));
    std::vector<monstuff::level_exit> exits;
    // The first call fills the empty list; later calls are given the same list with whatever marks
    // it carries.
    const int chosen = nearest_level_exit(mon, exits, false);
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(exits[chosen].cell, coord_def(14, 10));

    exits[chosen].unreachable = true;
    // With false the mark made above is respected, so the other exit of the tie wins. With true on
    // the next line it no longer counts, and the first choice returns.
    EXPECT_EQ(exits[nearest_level_exit(mon, exits, false)].cell, coord_def(10, 10));
    EXPECT_EQ(exits[nearest_level_exit(mon, exits, true)].cell, coord_def(14, 10));

    std::vector<monstuff::level_exit> none;
    grd.init(DNGN_FLOOR);
    // -1 means no exit at all and must not be used as an index.
    EXPECT_EQ(nearest_level_exit(mon, none, true), -1);
}

TEST_F(MonsterDeath, PenanceHealsAndSoulsAreTaken)
{
    // Vediredi under penance heals a foe of a worshipper of an evil god.
    you.religion = GOD_MAKHLEB;
    you.penance[GOD_VEDIREDI] = 30;
    int healed = 0;
    for (int i = 0; i < 100; ++i)
    {
        monsters& mon = victim();
        // Below zero, so the range of 1 to 10 checked after a healing shows that hit points were
        // really restored.
        mon.hp = -3;
        if (monster_death(mon, KILL_PLAYER, NON_MONSTER) == -1 && mon.alive())
        {
            // Healing is rolled, and one success in 100 tries is all that is asked.
            ++healed;
            EXPECT_GE(mon.hp, 1);
            EXPECT_LE(mon.hp, 10);
            reset_monster(mon);
        }
        for (int c = 0; c < MAX_ITEMS; ++c)
            mitm[c].clear();
        igrd.init(NON_ITEM);
    }
    EXPECT_GT(healed, 0);
    // The penance must have gone down from 30 during these deaths.
    EXPECT_LT(you.penance[GOD_VEDIREDI], 30);
    EXPECT_NE(take_channel(MSGCH_GOD).find(" heals the orc"), std::string::npos);

    // Deroverided takes a ripe soul in view instead of the death; never a
    // banished one.
    you.religion = GOD_DEROVERIDED;
    // Ends the penance, so that a healing cannot be mistaken for the taking of the soul.
    you.penance.init(0);
    monsters& ripe = victim();
    add_enchantment(ripe, monster_enchantment(ENCH_SOUL_RIPE, 0, KC_YOU, 100));
    // The result is that of a death without a corpse, but the monster keeps its slot and is turned
    // into a bound friend, as the next lines check.
    EXPECT_EQ(monster_death(ripe, KILL_PLAYER, NON_MONSTER), -1);
    EXPECT_TRUE(ripe.flags & MF_BOUND_SOUL);
    EXPECT_TRUE(is_gift_of_god(ripe, GOD_DEROVERIDED));
    EXPECT_EQ(ripe.attitude, ATT_FRIENDLY);
    reset_monster(ripe);

    monsters& banished = victim();
    add_enchantment(banished, monster_enchantment(ENCH_SOUL_RIPE, 0, KC_YOU, 100));
    monster_death(banished, KILL_BANISHED, NON_MONSTER);
    // Banishment comes before the claim on the soul: the slot is empty, and no bound servant
    // remains.
    EXPECT_EQ(banished.type, MONS_NO_MONSTER);
}

TEST_F(MonsterDeath, KillRewardsOfTheGods)
{
    struct row
    {
        god_type god;
        bool by_pet;
        const char* text; // a plain line the kill brings
    };
    const row rows[] = {
        {GOD_MAKHLEB, false, "You feel a little better."},
        {GOD_MAKHLEB, false, "You feel your power returning."},
        {GOD_VIRUVOR, false, "You feel your power returning."},
        {GOD_VIRUVOR, true, "You feel your power returning."},
    };
    for (const row& r : rows)
    {
        you.religion = r.god;
        you.piety = 200;
        bool seen = false;
        // Each reward is given by chance, so the kills repeat until its line appears, 20 times at
        // most.
        for (int i = 0; i < 20 && !seen; ++i)
        {
            // Low hit points and empty magic leave room for a reward; a player with full magic
            // would have no power to regain.
            you.hp = 50;
            you.mp = 0;
            you.mp_max = 20;
            // The pet is placed in every round, but it is the killer only in the rows that say so.
            monsters& pet = put_fighter(MONS_GOBLIN, coord_def(44, 36), ATT_FRIENDLY);
            monsters& mon = victim();
            if (r.by_pet)
                monster_death(mon, KILL_MONSTER, monster_index(pet));
            else
                monster_death(mon, KILL_PLAYER, NON_MONSTER);
            seen = take_channel(MSGCH_PLAIN).find(r.text) != std::string::npos;
            // Pet and leftovers are removed after each kill, because the next round uses the same
            // cells.
            reset_monster(pet);
            for (int c = 0; c < MAX_ITEMS; ++c)
                mitm[c].clear();
            igrd.init(NON_ITEM);
        }
        EXPECT_TRUE(seen) << r.god << " " << r.text;
    }

    // Nothing for a monster born friendly.
    you.religion = GOD_MAKHLEB;
    you.hp = 50;
    you.mp = 0;
    for (int i = 0; i < 10; ++i)
    {
        monsters& mon = victim();
        // The flag goes on after the monster is made, and the player's kill of it must bring
        // neither healing nor the usual reward line.
        mon.flags |= MF_BORN_FRIENDLY;
        monster_death(mon, KILL_PLAYER, NON_MONSTER);
    }
    const std::string plain = take_channel(MSGCH_PLAIN);
    EXPECT_EQ(plain.find("You feel a little better."), std::string::npos);
    EXPECT_NE(plain.find("That felt strangely unrewarding."), std::string::npos);
}
