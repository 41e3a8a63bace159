// The shared monster services: wound words and levels, the fixed type sets,
// the item a mimic shows, and those that act on the level (healing, wound
// messages, removal, inventories, vanishing, the royal jelly and the release
// of a net).
#include "combat/beam.h"
#include "files/tags_dungeon.h"
#include "foundation/string_utils.h"
#include "monster_rules/mon-stuff.h"

#include <gtest/gtest.h>

#include "dungeon_rules/nets.h"
#include "files/savefile.h"
#include "foundation/stuff.h"
#include "items/item_record.h"
#include "items/randart.h"
#include "mon_inventory_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "test_items.h"
#include "world/cloud.h"
#include "world/place.h"
#include "world/terrain.h"

namespace
{
// Checks services that work on single monsters, in two groups. The first needs just the monster
// table and uses loose monsters values that stand on no level; the second puts monsters, items,
// terrain and clouds on a level through the fixture it inherits. Where a result depends on the
// random sequence, a test seeds it, works out the coming draw, seeds it again with the same number
// and then calls the service. Messages are emptied before a step and read after it, by texts() or
// messages().
class MonsterStuffTest : public testing::Test
{
protected:
    void SetUp() override { init_monster_table(); }
};

TEST_F(MonsterStuffTest, WoundWordsAndLevels)
{
    // The share of the maximum picks the word: 45 of 60 is three quarters, 20 a third, 15 a
    // quarter and 10 a sixth. One point lost is enough for level 1, and hit points below zero stay
    // at level 5. The zombie and the plant are "damaged" instead of wounded, and "destroyed"
    // instead of dead.
    const struct
    {
        int type, hp, max_hp;
        const char* text;
        int level;
    } cases[] = {
        {MONS_GOBLIN, 60, 60, "not wounded", 0},
        {MONS_GOBLIN, 59, 60, "lightly wounded", 1},
        {MONS_GOBLIN, 45, 60, "moderately wounded", 2},
        {MONS_GOBLIN, 20, 60, "heavily wounded", 3},
        {MONS_GOBLIN, 15, 60, "severely wounded", 4},
        {MONS_GOBLIN, 10, 60, "almost dead", 5},
        {MONS_GOBLIN, -5, 60, "almost dead", 5},
        {MONS_SMALL_ZOMBIE, 59, 60, "lightly damaged", 1},
        {MONS_SMALL_ZOMBIE, 1, 60, "almost destroyed", 5},
        {MONS_PLANT, 30, 60, "moderately damaged", 2},
    };
    for (const auto& c : cases)
    {
        monsters mon;
        mon.type = c.type;
        mon.hp = c.hp;
        mon.max_hp = c.max_hp;
        // The words are appended to what the string already holds, so it starts with text that has
        // to survive.
        std::string text = "is ";
        // No case expects -1, so a level left unset shows up in the check.
        int level = -1;
        monster_wound_level(mon, text, level);
        EXPECT_EQ(text, std::string("is ") + c.text) << c.type << " " << c.hp;
        EXPECT_EQ(level, c.level) << c.type << " " << c.hp;
    }
}

TEST_F(MonsterStuffTest, TheThreeTypeSets)
{
    // The second argument picks the set, 0 to 2. Sets may overlap, as the troll in 0 and 1 shows,
    // and a number outside the range gives false even for a type that is in other sets.
    EXPECT_TRUE(monster_type_in_kind_set(MONS_SHEEP, 0));
    EXPECT_FALSE(monster_type_in_kind_set(MONS_GOBLIN, 0));
    EXPECT_TRUE(monster_type_in_kind_set(MONS_TROLL, 0));
    EXPECT_TRUE(monster_type_in_kind_set(MONS_TROLL, 1));
    EXPECT_TRUE(monster_type_in_kind_set(MONS_LERNAEAN_HYDRA, 1));
    EXPECT_FALSE(monster_type_in_kind_set(MONS_SHEEP, 1));
    for (const int type : {int(MONS_SMALL_ZOMBIE), int(MONS_LARGE_ZOMBIE), int(MONS_SMALL_SKELETON),
                           int(MONS_LARGE_SKELETON), int(MONS_SMALL_SIMULACRUM),
                           int(MONS_LARGE_SIMULACRUM), int(MONS_RAKSHASA), int(MONS_RAKSHASA_FAKE)})
    {
        EXPECT_TRUE(monster_type_in_kind_set(type, 2)) << type;
    }
    EXPECT_FALSE(monster_type_in_kind_set(MONS_SPECTRAL_THING, 2));
    EXPECT_FALSE(monster_type_in_kind_set(MONS_TROLL, 3));
    EXPECT_FALSE(monster_type_in_kind_set(MONS_TROLL, -1));
}

TEST_F(MonsterStuffTest, AMimicAlwaysShowsTheSameItem)
{
    const struct
    {
        int type;
        item_class_type cls;
    } cases[] = {
        {MONS_GOLD_MIMIC, OBJ_GOLD},      {MONS_WEAPON_MIMIC, OBJ_WEAPONS},
        {MONS_ARMOUR_MIMIC, OBJ_ARMOUR},  {MONS_SCROLL_MIMIC, OBJ_SCROLLS},
        {MONS_POTION_MIMIC, OBJ_POTIONS},
    };
    for (const auto& c : cases)
    {
        monsters mimic;
        mimic.type = c.type;
        mimic.position = coord_def(10, 20);
        seed_random(5);
        // Notes the number that seed 5 gives next, then seeds again. If mimic_item() used up draws
        // of the game's sequence or left it reseeded, the same number wouldn't come up after the
        // two calls.
        const uint32_t next = random_u32();
        seed_random(5);
        item_record first, second;
        mimic_item(mimic, first);
        mimic_item(mimic, second);
        // The game's sequence is untouched.
        EXPECT_EQ(random_u32(), next) << c.type;
        EXPECT_EQ(first.base_type, c.cls) << c.type;
        EXPECT_EQ(first.sub_type, second.sub_type) << c.type;
        EXPECT_EQ(first.quantity, second.quantity) << c.type;
        EXPECT_EQ(first.pos, coord_def(10, 20));
        // The shown item has the mimic's position but is linked to no pile.
        EXPECT_EQ(first.link, NON_ITEM);
    }

    // Seed 10 x 127 + 20 x 269 = 6650: prop 50.
    monsters mimic;
    mimic.position = coord_def(10, 20);
    item_record item;
    mimic.type = MONS_GOLD_MIMIC;
    mimic_item(mimic, item);
    // 6650 % 30 is 20, so the pile shows 25 gold pieces.
    EXPECT_EQ(item.quantity, 6650 % 30 + 5);
    mimic.type = MONS_SCROLL_MIMIC;
    mimic_item(mimic, item);
    // 6650 divides evenly by 25, which gives sub type 0.
    EXPECT_EQ(item.sub_type, 6650 % 25);
    mimic.type = MONS_POTION_MIMIC;
    mimic_item(mimic, item);
    // 6650 is 27 x 246 + 8, which gives sub type 8.
    EXPECT_EQ(item.sub_type, 6650 % 27);
    mimic.type = MONS_WEAPON_MIMIC;
    mimic_item(mimic, item);
    // Weapons and armour take their sub type from a second sum: 590 + 1580 = 2170, which leaves 8
    // on division by 47 and, for the armour below, 24 by 37.
    EXPECT_EQ(item.sub_type, (10 * 59 + 20 * 79) % 47);
    // Prop 50 gives the runed look; the mask keeps the other flags out of the comparison.
    EXPECT_EQ(item.flags & ISFLAG_COSMETIC_MASK, static_cast<uint32_t>(RUNED_APPEARANCE));
    mimic.type = MONS_ARMOUR_MIMIC;
    mimic_item(mimic, item);
    EXPECT_EQ(item.sub_type, (10 * 59 + 20 * 79) % 37);
    EXPECT_EQ(item.flags & ISFLAG_COSMETIC_MASK, static_cast<uint32_t>(RUNED_APPEARANCE));

    // A cell whose prop is below 20 shows an artefact, the same one each
    // time.
    coord_def artefact_cell;
    // With y at 0 the sum is x * 127 alone. Its remainders by 100 are 27, 54, 81 and then 8 for x
    // = 4, so the search ends at (4, 0). The origin means that no cell has been found yet, which
    // is why x starts at 1.
    for (int x = 1; x < 80 && artefact_cell.origin(); ++x)
    {
        if ((x * 127) % 100 < 20)
            artefact_cell = coord_def(x, 0);
    }
    ASSERT_FALSE(artefact_cell.origin());
    for (const int type : {MONS_WEAPON_MIMIC, MONS_ARMOUR_MIMIC})
    {
        mimic.type = type;
        mimic.position = artefact_cell;
        item_record first, second;
        mimic_item(mimic, first);
        mimic_item(mimic, second);
        // Armour isn't required to come out as a random artefact here; for it the two calls just
        // have to agree.
        if (type == MONS_WEAPON_MIMIC)
        {
            EXPECT_TRUE(is_random_artefact(first)) << type;
        }
        EXPECT_EQ(is_random_artefact(first), is_random_artefact(second)) << type;
        EXPECT_EQ(first.sub_type, second.sub_type) << type;
    }

    monsters goblin;
    goblin.type = MONS_GOBLIN;
    // The call is expected to abort with a message naming the failed condition. The death test
    // runs it in a child process, so the tests after it go on.
    EXPECT_DEATH(mimic_item(goblin, item), "mons_is_mimic");
}

// Gives the tests a level to act on. The pet target, the level flags and the player's place are
// copied in SetUp and written back in TearDown, before the base class takes down its own state.
class MonsterStuffLevelTest : public MonsterItemsTest
{
protected:
    void SetUp() override
    {
        MonsterItemsTest::SetUp();
        saved_pet_target = you.pet_target;
        saved_flags = env.level_flags;
        saved_branch = you.branch;
        saved_depth = you.your_level;
    }
    void TearDown() override
    {
        you.pet_target = saved_pet_target;
        env.level_flags = saved_flags;
        you.branch = saved_branch;
        you.your_level = saved_depth;
        // One test makes a monster the acting one, and a pointer to it must not carry over into
        // the next test.
        yorel_state.clear_monster_acting();
        // Smoke left by vanished monsters would otherwise lie on the cells of the next test. Free
        // slots are skipped.
        for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
            if (env.cloud[i].type != CLOUD_NONE)
                delete_cloud(i);
        MonsterItemsTest::TearDown();
    }

private:
    int16_t saved_pet_target = MHITNOT;
    uint32_t saved_flags = 0;
    branch_type saved_branch = BRANCH_MAIN_DUNGEON;
    int saved_depth = 0;
};

TEST_F(MonsterStuffLevelTest, HealingStopsAtTheMaximumUnlessItMayRise)
{
    // Under a fixed maximum the answer is true if hit points were gained: 5 + 30 stops at 20 and
    // still counts. A monster at its maximum, an amount of 0 or less and the silver statue give
    // false and change nothing.
    const struct
    {
        int type, hp, max_hp, amount;
        bool raise_max, result;
        int hp_after;
    } cases[] = {
        {MONS_GOBLIN, 5, 20, 10, false, true, 15},
        {MONS_GOBLIN, 5, 20, 15, false, true, 20},
        {MONS_GOBLIN, 5, 20, 30, false, true, 20},
        {MONS_GOBLIN, 20, 20, 5, false, false, 20},
        {MONS_GOBLIN, 5, 20, 0, false, false, 5},
        {MONS_GOBLIN, 5, 20, -3, true, false, 5},
        // A maximum far above what the hit dice give never grows: the hit
        // points still reach it, but the answer is false.
        {MONS_GOBLIN, 900, 1000, 500, true, false, 1000},
        {MONS_SILVER_STATUE, 5, 20, 10, false, false, 5},
    };
    for (const auto& c : cases)
    {
        monsters mon;
        mon.type = c.type;
        mon.hp = c.hp;
        mon.max_hp = c.max_hp;
        EXPECT_EQ(monster_heal(mon, c.amount, c.raise_max), c.result) << c.hp << "+" << c.amount;
        EXPECT_EQ(mon.hp, c.hp_after) << c.hp << "+" << c.amount;
        EXPECT_EQ(mon.max_hp, c.max_hp);
    }

    // With a low maximum the draw decides whether it rises by one.
    const monster_species_def& row = *species_row(MONS_GOBLIN);
    // The most hit points the species row allows: each die at its best, plus the fixed part. The
    // chance of a higher maximum is measured against it.
    const int most = row.hit_dice * (row.hp_per_die + row.hp_random_per_die) + row.hp_fixed;
    int rose = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        seed_random(seed);
        // Works out the draw that monster_heal() is about to make; the seed is set again below so
        // that it gets the same one. 6 is the maximum before healing, and the lower it is, the
        // more often the draw exceeds twice its value.
        const bool expected = random2(3 * most) > 2 * 6;
        seed_random(seed);
        monsters mon;
        mon.type = MONS_GOBLIN;
        mon.hp = 4;
        mon.max_hp = 6;
        // 4 + 10 passes the maximum either way. If the maximum doesn't rise, the monster is healed
        // to 6 and the answer is still false, so here the answer tells of the rise and not of the
        // healing.
        EXPECT_EQ(monster_heal(mon, 10, true), expected) << seed;
        EXPECT_EQ(mon.max_hp, expected ? 7 : 6) << seed;
        EXPECT_EQ(mon.hp, mon.max_hp) << seed;
        rose += expected;
    }
    // Both outcomes must have come up among the 40 seeds, or the loop would have checked a single
    // branch.
    EXPECT_GT(rose, 0);
    EXPECT_LT(rose, 40);
}

TEST_F(MonsterStuffLevelTest, RegenerationChanceByHitDiceAndHoliness)
{
    // The chance is the hit dice over a divider that is larger for few hit dice and is multiplied
    // by kind. With 12 hit dice the goblin gets 12 / 1 and the zombie 12 / 4 = 3; the vortex with
    // 15 gets 15 / 5 = 3.
    const struct
    {
        int type, hit_dice;
        uint32_t flags;
        int chance;
    } cases[] = {
        {MONS_GOBLIN, 12, 0, 12},                    // divider 1
        {MONS_GOBLIN, 3, 0, 1},                      // 3 / 3
        {MONS_SMALL_ZOMBIE, 12, 0, 3},               // undead: 4 times the divider
        {MONS_SPECTRAL_THING, 12, MF_BOUND_SOUL, 6}, // a bound soul: twice
        {MONS_FIRE_VORTEX, 15, 0, 3},                // nonliving: 5 times
    };
    for (const auto& c : cases)
    {
        monsters mon;
        mon.type = c.type;
        mon.hit_dice = c.hit_dice;
        mon.flags = c.flags;
        // Each row divides without a remainder, so rounding has nothing to decide and all five
        // seeds have to agree.
        for (uint32_t seed = 1; seed <= 5; ++seed)
        {
            seed_random(seed);
            EXPECT_EQ(monster_regen_chance(mon), c.chance) << c.type << " seed " << seed;
        }
    }
}

TEST_F(MonsterStuffLevelTest, WoundMessagesAndDescriptions)
{
    // The zombie, the skeleton and the rakshasa get no text although they are hurt.
    // monster_wound_level() has words for a zombie, as tested above, so the exception belongs to
    // the description and the message.
    const struct
    {
        int type, hp, max_hp;
        const char* text; // "" for none
        int level;
    } cases[] = {
        {MONS_GOBLIN, 59, 60, " is lightly wounded.", 1},
        {MONS_GOBLIN, 10, 60, " is almost dead.", 5},
        {MONS_FIRE_VORTEX, 30, 60, " is moderately damaged.", 2},
        {MONS_FIRE_VORTEX, 10, 60, " is almost destroyed.", 5},
        {MONS_GOBLIN, 60, 60, "", 0},       // unhurt
        {MONS_GOBLIN, 0, 60, "", 0},        // dead
        {MONS_SMALL_ZOMBIE, 10, 60, "", 0}, // no wound texts for its kind
        {MONS_LARGE_SKELETON, 10, 60, "", 0},
        {MONS_RAKSHASA, 10, 60, "", 0},
        {MONS_SPECTRAL_THING, 10, 60, " is almost destroyed.", 5},
    };
    for (const auto& c : cases)
    {
        monsters& mon = put_monster(c.type, near_cell);
        // Set after the placing, so that the row's values are the ones that stand.
        mon.hp = c.hp;
        mon.max_hp = c.max_hp;
        update_player_los();
        messages();
        EXPECT_EQ(monster_wound_description(mon), c.text) << c.type << " " << c.hp;
        monster_wound_message(mon);
        // A pending message isn't in the store yet, so it is flushed before the store is read.
        flush_pending_message();
        // Has to be read before messages() empties the store, and is skipped if nothing was
        // stored; -1 then stands for no message.
        const int param = next_message_slot() > 0 ? stored_message(0).param : -1;
        const auto got = messages();
        if (*c.text)
        {
            ASSERT_EQ(got.size(), 1u) << c.type;
            EXPECT_EQ(got[0].first, mon.name(DESC_CAP_THE, false) + c.text);
            EXPECT_EQ(got[0].second, MSGCH_MONSTER_DAMAGE);
            EXPECT_EQ(param, c.level) << "the wound level goes with the message";
        }
        else
            EXPECT_TRUE(got.empty()) << c.type << " " << c.hp;
        // One row leaves the monster at 0 hit points, so it gets one back before the cleanup,
        // which frees the near cell for the next row.
        mon.hp = 1;
        monster_cleanup(mon);
    }
}

TEST_F(MonsterStuffLevelTest, CleanupLeavesNothingPointingAtTheFreedSlot)
{
    monsters& victim = put_monster(MONS_GOBLIN, coord_def(42, 35));
    monsters& hunter = put_monster(MONS_GOBLIN, coord_def(43, 35), ATT_FRIENDLY);
    monsters& other = put_monster(MONS_GOBLIN, coord_def(44, 35));
    const int index = monster_index(victim);
    const coord_def cell = victim.pos();
    // The hunter's foe, the pet target and the acting monster all lead to the victim from here on.
    // An index left behind would point at whatever is put in the slot next.
    hunter.foe = static_cast<uint16_t>(index);
    other.foe = MHITYOU;
    you.pet_target = static_cast<int16_t>(index);
    enter_monster_action(yorel_state, &victim);

    monster_cleanup(victim);
    EXPECT_EQ(victim.type, -1);
    EXPECT_EQ(mgrd(cell), NON_MONSTER);
    EXPECT_EQ(hunter.foe, MHITNOT);
    // A foe other than the freed slot has to stay as it was.
    EXPECT_EQ(other.foe, MHITYOU);
    EXPECT_EQ(you.pet_target, MHITNOT);
    EXPECT_EQ(yorel_state.acting_monster(), nullptr);
    for (const monsters& m : menv)
        EXPECT_NE(m.foe, index);
}

TEST_F(MonsterStuffLevelTest, LavaDestroysTheInventoryWithOneSoundForRealItems)
{
    monsters& mon = monster_at(MONS_GOBLIN, far_cell);
    grd(far_cell) = DNGN_LAVA;
    // One real and one summoned item: the single splash is for the dagger, as the second half
    // shows by dropping summoned armour alone.
    held(mon, MSLOT_WEAPON, make_item(OBJ_WEAPONS, WPN_DAGGER));
    held(mon, MSLOT_ARMOUR, make_item(OBJ_ARMOUR, 0, ISFLAG_SUMMONED));
    messages();
    drop_monster_inventory(mon, true);
    EXPECT_EQ(texts(), "You hear a sizzling splash.\n");
    for (int s = 0; s < NUM_MONSTER_SLOTS; ++s)
        EXPECT_EQ(mon.inv[s], NON_ITEM);
    // Empty slots aren't enough: the items themselves have to be gone, or they would take up room
    // in the item array with nothing referring to them.
    for (int i = 0; i < MAX_ITEMS; ++i)
        EXPECT_FALSE(is_valid_item(mitm[i])) << i;

    // Summoned items alone vanish without a sound.
    held(mon, MSLOT_ARMOUR, make_item(OBJ_ARMOUR, 0, ISFLAG_SUMMONED));
    drop_monster_inventory(mon, true);
    EXPECT_EQ(texts(), "");
}

TEST_F(MonsterStuffLevelTest, AFriendDropsItsItemsMarkedOnItsCell)
{
    monsters& mon = monster_at(MONS_GOBLIN, near_cell, ATT_FRIENDLY);
    held(mon, MSLOT_WEAPON, make_item(OBJ_WEAPONS, WPN_DAGGER));
    held(mon, MSLOT_ARMOUR, make_item(OBJ_ARMOUR, 0, ISFLAG_SUMMONED));
    drop_monster_inventory(mon, false);
    const int floor = igrd(near_cell);
    // Fatal, because NON_ITEM must not be used as an index below.
    ASSERT_NE(floor, NON_ITEM);
    EXPECT_EQ(mitm[floor].sub_type, WPN_DAGGER);
    EXPECT_TRUE(mitm[floor].flags & ISFLAG_DROPPED_BY_ALLY);
    EXPECT_EQ(mitm[floor].link, NON_ITEM) << "the summoned armour is gone";
    for (int s = 0; s < NUM_MONSTER_SLOTS; ++s)
        EXPECT_EQ(mon.inv[s], NON_ITEM);
    check_item_links();
}

TEST_F(MonsterStuffLevelTest, ASummonedMonsterVanishesInSmoke)
{
    monsters& imp = monster_at(MONS_IMP, near_cell);
    messages();
    // The flags after the monster are, in order, corpse, quiet and forced.
    summoned_monster_vanishes(imp, false, false, false); // not forced: stays
    EXPECT_EQ(texts(), "");
    EXPECT_EQ(cgrid(near_cell), NO_CLOUD);

    summoned_monster_vanishes(imp, false, false, true);
    EXPECT_EQ(texts(), "The imp disappears in a puff of smoke!\n");
    // Fatal, since the cloud number is used as an index next.
    ASSERT_NE(cgrid(near_cell), NO_CLOUD);
    const cloud_record& cloud = env.cloud[cgrid(near_cell)];
    // The colour of the smoke is left open: a type in the range from black to purple will do.
    EXPECT_TRUE(cloud.type >= CLOUD_BLACK_SMOKE && cloud.type <= CLOUD_PURP_SMOKE) << cloud.type;

    // A corpse goes the same way, if the kind leaves one.
    monsters& goblin = monster_at(MONS_GOBLIN, coord_def(43, 35));
    summoned_monster_vanishes(goblin, true, false, true);
    EXPECT_EQ(texts(), "The goblin's corpse disappears in a puff of smoke!\n");
    // A weight of 0 means that the kind leaves no corpse, so the next call has nothing to turn
    // into smoke and makes neither message nor cloud.
    ASSERT_EQ(mons_type_weight(MONS_FIRE_VORTEX), 0);
    monsters& vortex = monster_at(MONS_FIRE_VORTEX, coord_def(44, 35));
    summoned_monster_vanishes(vortex, true, false, true);
    EXPECT_EQ(texts(), "");
    EXPECT_EQ(cgrid(vortex.pos()), NO_CLOUD);
    // Quietly: only the cloud.
    monsters& quiet = monster_at(MONS_IMP, coord_def(45, 35));
    summoned_monster_vanishes(quiet, false, true, true);
    EXPECT_EQ(texts(), "");
    EXPECT_NE(cgrid(quiet.pos()), NO_CLOUD);
}

TEST_F(MonsterStuffLevelTest, TheRoyalJellyClearsTheWallsOfItsLevel)
{
    you.branch = BRANCH_SLIME_PITS;
    // Counts the absolute level up until it is the sixth of the branch, instead of relying on
    // where the branch begins. The limit of 100 ends the search if there is none, and the check
    // after it catches that.
    for (you.your_level = 0; you.your_level < 100 && player_branch_depth() != 6; ++you.your_level)
    {
    }
    ASSERT_EQ(player_branch_depth(), 6);
    // Set so that the death can be seen to clear it.
    env.level_flags = BFLAG_NO_TELE_CONTROL;
    // Two kinds of stone wall, one in sight and one not, and a rock wall that must stay. Both
    // stone walls turn into clear rock wherever they stand, while the one in view decides which
    // message comes.
    grd(coord_def(42, 33)) = DNGN_STONE_WALL;     // in view
    grd(coord_def(5, 5)) = DNGN_CLEAR_STONE_WALL; // out of view
    grd(coord_def(6, 5)) = DNGN_ROCK_WALL;
    update_player_los();
    monsters& jelly = monster_at(MONS_ROYAL_JELLY, near_cell);
    messages();

    monster_death_event(jelly, KILL_PLAYER, MHITYOU, false);
    EXPECT_EQ(texts(), "Suddenly, all colour oozes out of the stone walls.\n");
    EXPECT_EQ(grd(coord_def(42, 33)), DNGN_CLEAR_ROCK_WALL);
    EXPECT_EQ(grd(coord_def(5, 5)), DNGN_CLEAR_ROCK_WALL);
    EXPECT_EQ(grd(coord_def(6, 5)), DNGN_ROCK_WALL);
    EXPECT_EQ(env.level_flags & BFLAG_NO_TELE_CONTROL, 0u);

    // Nothing to see: the vibration; quietly, nothing said.
    grd(coord_def(5, 5)) = DNGN_STONE_WALL;
    // With the visible wall taken away, the change happens out of sight and is felt instead of
    // seen.
    grd(coord_def(42, 33)) = DNGN_FLOOR;
    // The argument is the quiet flag; the answer is true because a wall was changed.
    EXPECT_TRUE(clear_stone_walls(false));
    EXPECT_EQ(texts(), "You feel a strange vibration for a moment.\n");
    grd(coord_def(5, 5)) = DNGN_STONE_WALL;
    EXPECT_TRUE(clear_stone_walls(true));
    EXPECT_EQ(texts(), "");
    EXPECT_EQ(grd(coord_def(5, 5)), DNGN_CLEAR_ROCK_WALL);

    // A quiet death leaves the walls; a banished jelly is mourned.
    grd(coord_def(5, 5)) = DNGN_STONE_WALL;
    monster_death_event(jelly, KILL_PLAYER, MHITYOU, true);
    EXPECT_EQ(grd(coord_def(5, 5)), DNGN_STONE_WALL);
    monster_death_event(jelly, KILL_BANISHED, MHITYOU, false);
    EXPECT_EQ(texts(), "You feel a great sense of loss.\n");
    EXPECT_EQ(grd(coord_def(5, 5)), DNGN_STONE_WALL);
    // Just the position changes, to a cell out of the player's sight, and that adds the second
    // half of the sentence.
    jelly.position = far_cell;
    monster_death_event(jelly, KILL_BANISHED, MHITYOU, false);
    EXPECT_EQ(texts(), "You feel a great sense of loss, and the brush of the Abyss.\n");
}

TEST_F(MonsterStuffLevelTest, TheRoyalJellyElsewhereClearsItsLevelQuietly)
{
    you.branch = BRANCH_MAIN_DUNGEON;
    grd(coord_def(5, 5)) = DNGN_STONE_WALL;
    monsters& jelly = monster_at(MONS_ROYAL_JELLY, near_cell);
    // Away from the slime pits the walls to clear are those of this level and not of the one the
    // player is on. If it isn't stored, the death must say nothing and leave the walls in memory
    // alone.
    level_id slime;
    slime.branch = BRANCH_SLIME_PITS;
    slime.depth = 6;
    // Without a stored slime level nothing is visited.
    ASSERT_FALSE(is_existing_level(slime));
    messages();
    monster_death_event(jelly, KILL_PLAYER, MHITYOU, false);
    EXPECT_EQ(texts(), "");
    EXPECT_EQ(grd(coord_def(5, 5)), DNGN_STONE_WALL) << "the level in memory is another";
}
TEST_F(MonsterStuffLevelTest, DeroveridedReapsARipeSoulInThePlayersSight)
{
    you.religion = GOD_DEROVERIDED;
    monsters& ripe = monster_at(MONS_GOBLIN, near_cell);
    add_enchantment(ripe, monster_enchantment(ENCH_SOUL_RIPE));
    monsters& far = monster_at(MONS_GOBLIN, far_cell);
    add_enchantment(far, monster_enchantment(ENCH_SOUL_RIPE));
    monsters& plain = monster_at(MONS_GOBLIN, coord_def(43, 35));

    // Reaping needs the right god, a ripe soul and a death in the player's sight that is neither
    // banishment nor removal. Each refused call here lacks one of these. They come before the
    // successful call because that one marks the monster.
    EXPECT_FALSE(deroverided_reaps_soul(ripe, KILL_BANISHED));
    EXPECT_FALSE(deroverided_reaps_soul(ripe, KILL_REMOVED));
    EXPECT_FALSE(deroverided_reaps_soul(far, KILL_PLAYER));
    EXPECT_FALSE(deroverided_reaps_soul(plain, KILL_PLAYER));
    // A refusal must not leave the mark behind.
    EXPECT_FALSE(far.flags & MF_BOUND_SOUL);
    EXPECT_FALSE(plain.flags & MF_BOUND_SOUL);
    EXPECT_TRUE(deroverided_reaps_soul(ripe, KILL_PLAYER));
    EXPECT_TRUE(ripe.flags & MF_BOUND_SOUL);
    you.religion = GOD_NO_GOD;
    EXPECT_FALSE(deroverided_reaps_soul(ripe, KILL_PLAYER));
}

TEST_F(MonsterStuffLevelTest, ReleasingANetLeavesItOnTheFloorHoldingNothing)
{
    monsters& orc = monster_at(MONS_ORC, near_cell);
    // Being netted has two halves: a net on the cell that is marked as holding, and ENCH_HELD on
    // the monster. The first call below has just the net.
    const int net = on_floor(make_item(OBJ_MISSILES, MI_THROWING_NET), near_cell);
    // Not netted: the net is left alone.
    set_net_holding_at(near_cell);
    monster_release_net(orc);
    EXPECT_EQ(get_trapping_net(near_cell, true), net);

    // Now both halves are in place, and the release has to undo both: the record goes, and the
    // net's plus2 falls to 0.
    add_enchantment(orc, monster_enchantment(ENCH_HELD, 0, KC_OTHER, 100));
    texts();
    monster_release_net(orc);
    EXPECT_FALSE(monster_is_netted(orc));
    // No net is holding any more, yet the next line still finds the same item on the cell, so it
    // was let go and not destroyed or moved.
    EXPECT_EQ(get_trapping_net(near_cell, true), NON_ITEM);
    EXPECT_EQ(igrd(near_cell), net);
    EXPECT_EQ(mitm[net].plus2, 0);
    EXPECT_EQ(texts(), ""); // no " breaks free."
}
} // namespace
