// The forced hand-over of items to a monster: the slot each item takes,
// merging stacks, and the refusals.
#include <gtest/gtest.h>

#include "foundation/stuff.h"
#include "item_rules/makeitem.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "items/items.h"
#include "monster_rules/mon_pickup.h"
#include "monsters/mon_equip.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "world_fixture.h"

namespace
{
// Works on monster slot 0 directly, without placing it on the level. The tests hand it items by
// reference, so neither floor nor grid takes part.
class MonsterPickup : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        build_item_prop_index();
        // The species table and item index must be ready before the monster is defined, and the
        // type must be set first, because defining fills the slot from that type.
        init_monster_table();
        reset_monster(menv[0]);
        menv[0].type = MONS_CENTAUR;
        define_monster_at(0);
    }
    void TearDown() override
    {
        // The items made by these tests lie in the global item array, which would otherwise pass
        // them on to the next test. Clearing the monster as well removes slots that still point at
        // them.
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i].clear();
        reset_monster(menv[0]);
        WorldTest::TearDown();
    }

    // Makes an item of exactly the class and type wanted and returns its index in the item array.
    // Whatever the generator rolled for quantity, brand, enchantment and flags is overwritten, so
    // that chance cannot decide whether a monster wants it or whether two stacks match.
    static int item(int cls, int type, int quantity = 1)
    {
        const int p = create_item(0, cls, type, true, 1, ITEM_RACE_NONE, 0, -1);
        mitm[p].quantity = static_cast<int16_t>(quantity);
        mitm[p].special = 0;
        mitm[p].plus = mitm[p].plus2 = 0;
        mitm[p].flags = 0;
        return p;
    }
};
} // namespace

// Follows one centaur as its slots fill up. The steps build on each other: the mace is refused
// only because the bow and the spear already occupy both weapon slots.
TEST_F(MonsterPickup, ForcedHandOverSlots)
{
    monsters& mon = menv[0];
    const int bow = item(OBJ_WEAPONS, WPN_BOW);
    // Fleeing makes the unforced offer fail, and the behaviour is never set back. Each later
    // success in this test therefore also shows that force overrides it.
    mon.behaviour = BEH_FLEE;
    EXPECT_FALSE(monster_pickup_item(mon, mitm[bow], false, false)) << "a fleeing monster";
    ASSERT_TRUE(monster_pickup_item(mon, mitm[bow], false, true));
    // A launcher takes the later free weapon slot.
    EXPECT_EQ(mon.inv[MSLOT_ALT_WEAPON], bow);
    // A hand-over has two halves: the slot holds the item's index, and the item names its holder.
    // Both must agree or later drops and pickups go wrong.
    EXPECT_EQ(mitm[bow].holding_monster(), &mon);

    const int spear = item(OBJ_WEAPONS, WPN_SPEAR);
    ASSERT_TRUE(monster_pickup_item(mon, mitm[spear], false, true));
    EXPECT_EQ(mon.inv[MSLOT_WEAPON], spear);
    EXPECT_FALSE(monster_pickup_item(mon, mitm[item(OBJ_WEAPONS, WPN_MACE)], false, true));

    // Two like stacks end up in one item, 5 and 3 making 8. The second item must cease to exist,
    // or the three arrows would be counted twice.
    const int arrows = item(OBJ_MISSILES, MI_ARROW, 5);
    ASSERT_TRUE(monster_pickup_item(mon, mitm[arrows], false, true));
    const int more = item(OBJ_MISSILES, MI_ARROW, 3);
    ASSERT_TRUE(monster_pickup_item(mon, mitm[more], false, true));
    EXPECT_EQ(mitm[arrows].quantity, 8);
    EXPECT_FALSE(is_valid_item(mitm[more]));

    // Barding suits the centaur's body and goes into the ordinary armour slot. The orc in the last
    // test of this group is refused the same item even by force.
    const int barding = item(OBJ_ARMOUR, ARM_CENTAUR_BARDING);
    ASSERT_TRUE(monster_pickup_item(mon, mitm[barding], false, true));
    EXPECT_EQ(mon.inv[MSLOT_ARMOUR], barding);
    // Boots have no monster slot.
    EXPECT_FALSE(monster_pickup_item(mon, mitm[item(OBJ_ARMOUR, ARM_BOOTS)], false, true));
}

// Calls the rules for single item kinds directly, without going through the general pickup that
// chooses between them.
TEST_F(MonsterPickup, PotionAndThrowingRules)
{
    // Potions are judged by use to this monster, so healing is turned down and speed accepted,
    // both without force.
    monsters& mon = menv[0];
    EXPECT_FALSE(monster_pickup_potion(mon, mitm[item(OBJ_POTIONS, POT_HEALING)], false));
    const int speed = item(OBJ_POTIONS, POT_SPEED);
    EXPECT_TRUE(monster_pickup_potion(mon, mitm[speed], false));
    EXPECT_EQ(mon.inv[MSLOT_POTION], speed);

    // No weapon is taken for throwing; missiles are.
    EXPECT_FALSE(monster_pickup_throwable_weapon(mon, mitm[item(OBJ_WEAPONS, WPN_SPEAR)], false));
    const int javelins = item(OBJ_MISSILES, MI_JAVELIN, 4);
    EXPECT_TRUE(monster_pickup_throwable_weapon(mon, mitm[javelins], false));
    EXPECT_EQ(mon.inv[MSLOT_MISSILE], javelins);
}

// Force skips a monster's own wishes but not what its body and hands allow. With both hands on a
// great sword there is no room for a shield.
TEST_F(MonsterPickup, NoShieldBesideATwoHander)
{
    monsters& mon = menv[0];
    mon.type = MONS_ORC;
    // The fixture made slot 0 a centaur, so after the change of type it has to be defined again to
    // carry an orc's values.
    define_monster_at(0);
    const int great = item(OBJ_WEAPONS, WPN_GREAT_SWORD);
    ASSERT_TRUE(monster_pickup_item(mon, mitm[great], false, true));
    EXPECT_FALSE(monster_pickup_item(mon, mitm[item(OBJ_ARMOUR, ARM_SHIELD)], false, true));
    // Nor a barding on an orc.
    EXPECT_FALSE(
        monster_pickup_item(mon, mitm[item(OBJ_ARMOUR, ARM_CENTAUR_BARDING)], false, true));
}

// --- A monster's own choices -----------------------------------------------------

#include <functional>

#include "mon_inventory_fixture.h"
#include "monster_rules/mon_inventory.h"

namespace
{
// Here the monsters stand on the level and the items lie on the floor, so the tests can follow
// floor stacks, holders and messages together.
class MonsterChoice : public MonsterItemsTest
{
};

// One offer to an orc. When the item should be refused the slot does not matter, and 0 merely
// keeps the array read in the loop within bounds.
struct pickup_case
{
    const char* name;
    std::function<void(monsters&)> setup; // the monster before the offer
    item_record item;
    bool taken;
    int slot; // where the item goes when taken
};

// Works on its own copy, so the dagger and darts shared between rows stay unchanged. Quantity and
// plus are overwritten, while flags are added to those present. For a wand the plus is its charge,
// so with(wand, 1, 4) is one wand with 4 charges.
item_record with(item_record item, int quantity = 1, int plus = 0, uint32_t flags = 0)
{
    item.quantity = static_cast<int16_t>(quantity);
    item.plus = static_cast<int16_t>(plus);
    item.flags |= flags;
    return item;
}

// Sets the behaviour in which an orc looks around for things. Many rows need it, since a chasing
// monster passes over armour, gold and dropped items.
void wandering(monsters& mon) { mon.behaviour = BEH_WANDER; }
void nothing(monsters&) {}
} // namespace

TEST_F(MonsterChoice, PickupRulesAndRefusals)
{
    const item_record dagger = make_item(OBJ_WEAPONS, WPN_DAGGER);
    const item_record darts = make_item(OBJ_MISSILES, MI_DART);
    // The setting is the player's global order to allies and the foe is the ally's own. An ally
    // whose foe is the player counts as fetching. Since the order outlives the monster, the loop
    // has to put it back after each row.
    const auto friendly = [](int setting, int foe) {
        return [setting, foe](monsters& mon) {
            mon.attitude = ATT_FRIENDLY;
            mon.foe = static_cast<uint16_t>(foe);
            you.friendly_pickup = setting;
        };
    };
    // Returns a setup step that first puts an item into a slot. It keeps its own copy of the item,
    // and needs the fixture because that is what creates and links it.
    const auto holding = [this](int slot, item_record item) {
        return [this, slot, item](monsters& mon) { held(mon, slot, item); };
    };
    // Many rows come in pairs that differ in one thing, so that a failure points at a single rule:
    // 4 darts against 5, or a wounded orc engaged and then wandering. An orc at 19 of 200 hit
    // points is just under a tenth, which would be 20.
    const pickup_case cases[] = {
        {"chasing monster leaves a dropped dagger", nothing, with(dagger, 1, 0, ISFLAG_DROPPED),
         false, 0},
        {"chasing monster leaves fired arrows", nothing,
         with(make_item(OBJ_MISSILES, MI_ARROW), 10, 0, ISFLAG_THROWN), false, 0},
        {"wandering monster takes the dropped dagger", wandering,
         with(dagger, 1, 0, ISFLAG_DROPPED), true, MSLOT_WEAPON},
        {"chasing monster takes a plain dagger", nothing, dagger, true, MSLOT_WEAPON},
        {"a fleeing monster takes no weapon", [](monsters& m) { m.behaviour = BEH_FLEE; },
         dagger, false, 0},
        {"a chasing monster takes no armour", nothing, make_item(OBJ_ARMOUR, ARM_LEATHER_ARMOUR),
         false, 0},
        {"a wandering one does", wandering, make_item(OBJ_ARMOUR, ARM_LEATHER_ARMOUR), true,
         MSLOT_ARMOUR},
        {"a chasing monster takes no gold", nothing, make_item(OBJ_GOLD, 0), false, 0},
        {"badly hurt and engaged", [](monsters& m) { m.hp = 9; }, dagger, false, 0},
        {"badly hurt but wandering", [](monsters& m) { m.hp = 9; m.behaviour = BEH_WANDER; },
         dagger, true, MSLOT_WEAPON},
        {"hurt to a tenth", [](monsters& m) { m.max_hp = 200; m.hp = 19; }, dagger, false, 0},
        {"ally, setting 0", friendly(0, MHITNOT), with(dagger, 1, 0, ISFLAG_DROPPED_BY_ALLY),
         false, 0},
        {"ally, setting 1, a friend's drop", friendly(1, MHITNOT),
         with(dagger, 1, 0, ISFLAG_DROPPED_BY_ALLY), true, MSLOT_WEAPON},
        {"ally, setting 1, the player's drop", friendly(1, MHITNOT),
         with(dagger, 1, 0, ISFLAG_DROPPED), false, 0},
        {"ally, setting 2, the player's drop", friendly(2, MHITNOT),
         with(dagger, 1, 0, ISFLAG_DROPPED), true, MSLOT_WEAPON},
        {"ally, setting 2, an unmarked dagger", friendly(2, MHITNOT), dagger, false, 0},
        {"ally, setting 3, anything", friendly(3, MHITNOT), dagger, true, MSLOT_WEAPON},
        {"ally never takes gold", friendly(3, MHITYOU), make_item(OBJ_GOLD, 0), false, 0},
        {"ally never takes miscellany", friendly(3, MHITYOU),
         make_item(OBJ_MISCELLANY, MISC_CRYSTAL_BALL_OF_SEEING), false, 0},
        {"fetching ally takes armour", friendly(3, MHITYOU),
         make_item(OBJ_ARMOUR, ARM_LEATHER_ARMOUR), true, MSLOT_ARMOUR},
        {"both weapon slots empty: a bow goes to slot 1", wandering, make_item(OBJ_WEAPONS, WPN_BOW),
         true, MSLOT_ALT_WEAPON},
        {"a bow that fires other ammunition than the bolts held",
         [holding](monsters& m) {
             // The orc wanders, so its behaviour cannot be the reason for refusal. Taking the bow
             // would leave it with five bolts that nothing it holds can fire.
             wandering(m);
             holding(MSLOT_ALT_WEAPON, make_item(OBJ_WEAPONS, WPN_CROSSBOW))(m);
             holding(MSLOT_MISSILE, with(make_item(OBJ_MISSILES, MI_BOLT), 5))(m);
         },
         make_item(OBJ_WEAPONS, WPN_BOW), false, 0},
        {"a branded crossbow beats a plain one",
         [holding](monsters& m) {
             // The launcher slot is filled but holds no ammunition, so only the worth of the two
             // crossbows counts, and the brand decides.
             wandering(m);
             holding(MSLOT_ALT_WEAPON, make_item(OBJ_WEAPONS, WPN_CROSSBOW))(m);
         },
         make_item(OBJ_WEAPONS, WPN_CROSSBOW, 0, SPWPN_FLAME), true, MSLOT_ALT_WEAPON},
        {"a better sword replaces the dagger",
         [holding, dagger](monsters& m) { wandering(m); holding(MSLOT_WEAPON, dagger)(m); },
         make_item(OBJ_WEAPONS, WPN_LONG_SWORD), true, MSLOT_WEAPON},
        {"not a worse one",
         [holding](monsters& m) {
             wandering(m);
             holding(MSLOT_WEAPON, make_item(OBJ_WEAPONS, WPN_LONG_SWORD))(m);
         },
         dagger, false, 0},
        {"a cursed dagger stays in hand",
         [holding, dagger](monsters& m) {
             // The long sword is the better weapon, as an earlier row shows, so the refusal here
             // can only come from the curse on the dagger.
             wandering(m);
             holding(MSLOT_WEAPON, with(dagger, 1, 0, ISFLAG_CURSED))(m);
         },
         make_item(OBJ_WEAPONS, WPN_LONG_SWORD), false, 0},
        {"giant clubs are never taken", wandering, make_item(OBJ_WEAPONS, WPN_GIANT_CLUB), false,
         0},
        {"a stack of 4 darts is too small", nothing, with(darts, 4), false, 0},
        {"5 darts will do", nothing, with(darts, 5), true, MSLOT_MISSILE},
        {"7 darts held: 10 more of another plus refused",
         [holding, darts](monsters& m) { holding(MSLOT_MISSILE, with(darts, 7))(m); },
         with(darts, 10, 1), false, 0},
        {"fetching: the better darts replace them",
         [holding, darts](monsters& m) {
             // Holds and is offered the same as in the row before. Wandering is the only
             // difference, and it turns the refusal into a swap for the ten darts with the higher
             // plus.
             wandering(m);
             holding(MSLOT_MISSILE, with(darts, 7))(m);
         },
         with(darts, 10, 1), true, MSLOT_MISSILE},
        {"fetching: like darts merge",
         [holding, darts](monsters& m) {
             // Offered and held darts have the same plus, so the two join the seven in the slot
             // and the index there stays the same, with 9 in the stack.
             wandering(m);
             holding(MSLOT_MISSILE, with(darts, 7))(m);
         },
         with(darts, 2), true, MSLOT_MISSILE},
        {"a charged wand", nothing, with(make_item(OBJ_WANDS, WAND_FLAME), 1, 4), true,
         MSLOT_WAND},
        {"an empty wand", nothing, with(make_item(OBJ_WANDS, WAND_FLAME), 1, 0), false, 0},
        {"14 hit dice take no wand", [](monsters& m) { m.hit_dice = 14; },
         with(make_item(OBJ_WANDS, WAND_FLAME), 1, 4), false, 0},
        {"an empty wand held makes way",
         [holding](monsters& m) { holding(MSLOT_WAND, make_item(OBJ_WANDS, WAND_FLAME))(m); },
         with(make_item(OBJ_WANDS, WAND_FLAME), 1, 4), true, MSLOT_WAND},
        {"a charged wand held is kept",
         [holding](monsters& m) {
             // Two charges are enough to keep the old wand even though the one offered has four.
             // Only an empty wand makes way.
             holding(MSLOT_WAND, with(make_item(OBJ_WANDS, WAND_FLAME), 1, 2))(m);
         },
         with(make_item(OBJ_WANDS, WAND_FLAME), 1, 4), false, 0},
        {"a scroll of teleportation", nothing, make_item(OBJ_SCROLLS, SCR_TELEPORTATION), true,
         MSLOT_SCROLL},
        {"a scroll of identify", nothing, make_item(OBJ_SCROLLS, SCR_IDENTIFY), false, 0},
        {"a potion of speed", nothing, make_item(OBJ_POTIONS, POT_SPEED), true, MSLOT_POTION},
        {"a potion of healing", nothing, make_item(OBJ_POTIONS, POT_HEALING), false, 0},
        {"gold merges into gold",
         [holding](monsters& m) { wandering(m); holding(MSLOT_GOLD, with(make_item(OBJ_GOLD, 0), 5))(m); },
         with(make_item(OBJ_GOLD, 0), 7), true, MSLOT_GOLD},
        {"a second miscellaneous item",
         [holding](monsters& m) {
             wandering(m);
             holding(MSLOT_MISCELLANY, make_item(OBJ_MISCELLANY, MISC_CRYSTAL_BALL_OF_ENERGY))(m);
         },
         make_item(OBJ_MISCELLANY, MISC_CRYSTAL_BALL_OF_SEEING), false, 0},
        {"a book is no monster's without force", wandering, make_item(OBJ_BOOKS, 0), false, 0},
    };
    for (const pickup_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        monsters& mon = monster_at(MONS_ORC, near_cell);
        // Setup comes before the offered item is created, so anything the orc already holds is in
        // place and linked when the choice is made.
        c.setup(mon);
        const int index = on_floor(c.item, near_cell);
        // The slot is remembered from before the offer so that a merge can be told from a new
        // item: a merge leaves the same index there, a swap or a first item changes it.
        const int before = mon.inv[c.slot];
        // Read from the table and not from the item array, because after a merge the offered item
        // no longer exists.
        const int quantity = c.item.quantity;
        const bool taken = monster_pickup_item(mon, mitm[index], 1, false);
        EXPECT_EQ(taken, c.taken);
        if (taken)
        {
            const int now = mon.inv[c.slot];
            ASSERT_NE(now, NON_ITEM);
            if (now == before)
            {
                // The merged stack must exceed what was offered. For the gold row that is 5 and 7
                // making 12, against an offer of 7.
                EXPECT_GT(mitm[now].quantity, quantity) << "merged";
            }
            EXPECT_EQ(mitm[now].holding_monster(), &mon);
            EXPECT_NE(texts().find("orc picks up "), std::string::npos);
        }
        else
        {
            EXPECT_NE(igrd(near_cell), NON_ITEM) << "left on the floor";
        }
        // Links are checked while the result still stands. Then the messages, items, monster and
        // pickup order are cleared, so that the next row cannot find this row's "picks up" text or
        // meet its items on the shared cell.
        check_item_links();
        messages();
        clear_items();
        reset_monster(mon);
        you.friendly_pickup = 0;
    }
}

// The scythe on offer beats the one in hand in brand and enchantment, and Sigmund is free to
// fetch. In the table above a branded crossbow does replace a plain one, so the refusal is due to
// the weapon being his own.
TEST_F(MonsterChoice, SignatureWeaponsAreKept)
{
    monsters& sigmund = monster_at(MONS_SIGMUND, near_cell);
    sigmund.behaviour = BEH_WANDER;
    held(sigmund, MSLOT_WEAPON, make_item(OBJ_WEAPONS, WPN_SCYTHE));
    item_record better = make_item(OBJ_WEAPONS, WPN_SCYTHE, 0, SPWPN_VORPAL);
    better.plus2 = 5;
    EXPECT_FALSE(monster_pickup_item(sigmund, mitm[on_floor(better, near_cell)], 0, false));
}

TEST_F(MonsterChoice, PickupEventMessageAndEnergy)
{
    monsters& orc = monster_at(MONS_ORC, near_cell);
    const int index = on_floor(make_item(OBJ_GOLD, 0), near_cell);
    orc.energy = 80;
    // Worked out before the pickup from the orc's own speed, with the division rounding down, so
    // the test follows the species' values instead of fixing a number.
    const int cost = mons_energy_cost(orc, 7) * orc.speed / 100;
    ASSERT_TRUE(monster_pickup_into_slot(orc, mitm[index], MSLOT_GOLD, -1, false));
    EXPECT_EQ(texts(), "The orc picks up some gold.\n");
    EXPECT_EQ(orc.energy, 80 - cost);
    EXPECT_EQ(igrd(near_cell), NON_ITEM);

    // Little energy is not spent.
    orc.energy = 20;
    // The slot already holds one piece of gold, so this pickup is a merge and leaves two. Energy
    // stays at 20, which shows that being short of it does not prevent the pickup.
    ASSERT_TRUE(monster_pickup_into_slot(orc, mitm[on_floor(make_item(OBJ_GOLD, 0), near_cell)],
                                         MSLOT_GOLD, 0, false));
    EXPECT_EQ(orc.energy, 20);
    EXPECT_EQ(mitm[orc.inv[MSLOT_GOLD]].quantity, 2);
    check_item_links();
}

// Walks one dagger through the ways its holder can be out of step with a pickup: held by another
// monster, already in that very slot, in another slot of the same monster, and tied to a dead one.
// Each step starts from the state the last one left.
TEST_F(MonsterChoice, MisboundItemsAreTakenFromTheirOldHolder)
{
    monsters& first = monster_at(MONS_ORC, near_cell);
    monsters& second = monster_at(MONS_ORC, coord_def(43, 35));
    item_record& dagger = held(first, MSLOT_WEAPON, make_item(OBJ_WEAPONS, WPN_DAGGER));
    // Kept because the tests below ask which slot holds this index, and the dagger keeps its index
    // however often it changes hands.
    const int index = mitm_index_of(dagger);

    ASSERT_TRUE(monster_pickup_into_slot(second, dagger, MSLOT_WEAPON, 0, false));
    auto said = messages();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said[0].second, MSGCH_DIAGNOSTICS);
    // Both orcs have the same name, so the message cannot tell them apart. The slot checks that
    // follow show which of them ended up with the dagger.
    EXPECT_NE(said[0].first.find(", held by monster orc, being picked up by monster orc."),
              std::string::npos)
        << said[0].first;
    EXPECT_EQ(first.inv[MSLOT_WEAPON], NON_ITEM);
    EXPECT_EQ(second.inv[MSLOT_WEAPON], index);
    check_item_links();

    // The exact repeat is refused.
    EXPECT_FALSE(monster_pickup_into_slot(second, dagger, MSLOT_WEAPON, 0, false));
    // Reading the messages also empties the list, so exactly one entry here means that the refusal
    // says one thing and no transfer was announced.
    said = messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].first.rfind("Monster orc already holding item ", 0), 0u);

    // The same holder in another slot: reported and moved.
    ASSERT_TRUE(monster_pickup_into_slot(second, dagger, MSLOT_ALT_WEAPON, 0, false));
    said = messages();
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said[0].first.find("thinks it's already held by monster orc."), std::string::npos);
    // The old slot has to be emptied as the new one is filled. Otherwise one dagger would sit in
    // two slots of the same orc.
    EXPECT_EQ(second.inv[MSLOT_WEAPON], NON_ITEM);
    EXPECT_EQ(second.inv[MSLOT_ALT_WEAPON], index);
    check_item_links();

    // A dead holder that still lists it.
    reset_monster(second);
    // The dagger still names the second orc as its holder although that slot is no longer a live
    // monster. The pickup must recognise this, report it and rebind the item.
    ASSERT_TRUE(monster_pickup_into_slot(first, dagger, MSLOT_WEAPON, 0, false));
    said = messages();
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said[0].first.find(", held by dead monster, being picked up by monster orc."),
              std::string::npos);
    EXPECT_EQ(second.inv[MSLOT_ALT_WEAPON], NON_ITEM);
    EXPECT_EQ(first.inv[MSLOT_WEAPON], index);
    check_item_links();
}

TEST_F(MonsterChoice, Drops)
{
    monsters& orc = monster_at(MONS_ORC, near_cell);
    // Dropping from an empty slot counts as success, since the slot is free afterwards, which is
    // what a caller making room needs. A slot number one past the last is refused.
    EXPECT_TRUE(monster_drop_item(orc, MSLOT_WAND, -1)) << "empty slot";
    EXPECT_FALSE(monster_drop_item(orc, NUM_MONSTER_SLOTS, -1));

    // A cursed weapon in hand stays.
    held(orc, MSLOT_WEAPON, make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_CURSED));
    EXPECT_FALSE(monster_drop_item(orc, MSLOT_WEAPON, -1));
    EXPECT_NE(orc.inv[MSLOT_WEAPON], NON_ITEM);
    EXPECT_EQ(igrd(near_cell), NON_ITEM);

    // A cursed shield leaves slot 4 all the same, for a two-handed sword.
    held(orc, MSLOT_SHIELD, make_item(OBJ_ARMOUR, ARM_SHIELD, ISFLAG_CURSED));
    // The cursed dagger cannot be dropped, so its slot is emptied by hand and the items are wiped.
    // That takes the first shield too, which is why another one is given.
    orc.inv[MSLOT_WEAPON] = NON_ITEM;
    clear_items();
    held(orc, MSLOT_SHIELD, make_item(OBJ_ARMOUR, ARM_SHIELD, ISFLAG_CURSED));
    // The sword lies on a different cell from the orc, so whatever appears on the near cell
    // afterwards must be the shield that was dropped to free the second hand.
    const int great = on_floor(make_item(OBJ_WEAPONS, WPN_GREAT_SWORD), coord_def(44, 44));
    ASSERT_TRUE(monster_pickup_into_slot(orc, mitm[great], MSLOT_WEAPON, -1, false));
    EXPECT_EQ(orc.inv[MSLOT_SHIELD], NON_ITEM);
    ASSERT_NE(igrd(near_cell), NON_ITEM);
    EXPECT_EQ(mitm[igrd(near_cell)].sub_type, ARM_SHIELD);
    EXPECT_NE(texts().find("The orc drops a"), std::string::npos);
    check_item_links();

    // A friend's drop is marked.
    monsters& ally = monster_at(MONS_ORC, coord_def(43, 35), ATT_FRIENDLY);
    held(ally, MSLOT_POTION, make_item(OBJ_POTIONS, POT_SPEED));
    ASSERT_TRUE(monster_drop_item(ally, MSLOT_POTION, 0));
    ASSERT_NE(igrd(coord_def(43, 35)), NON_ITEM);
    EXPECT_NE(mitm[igrd(coord_def(43, 35))].flags & ISFLAG_DROPPED_BY_ALLY, 0u);
    check_item_links();
}

TEST_F(MonsterChoice, SummonedItemsVanishAndDeepWaterSwallows)
{
    monsters& orc = monster_at(MONS_ORC, near_cell);
    held(orc, MSLOT_WEAPON, make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_SUMMONED));
    // The drop still reports success, because the slot was cleared, although nothing reaches the
    // floor.
    ASSERT_TRUE(monster_drop_item(orc, MSLOT_WEAPON, -1));
    // Reading the text empties the message list, so it is kept in a variable for both checks and
    // for the failure output.
    std::string said = texts();
    EXPECT_NE(said.find(" as the orc drops it!\n"), std::string::npos) << said;
    EXPECT_NE(said.find("disappears in a puff of smoke"), std::string::npos);
    EXPECT_EQ(igrd(near_cell), NON_ITEM);

    // Two darts instead of one dagger, to bring out the plural wording, "disappear" and "them".
    // The flag is added to whatever flags the darts already have.
    held(orc, MSLOT_MISSILE, with(make_item(OBJ_MISSILES, MI_DART), 2, 0, ISFLAG_SUMMONED));
    ASSERT_TRUE(monster_drop_item(orc, MSLOT_MISSILE, -1));
    said = texts();
    EXPECT_NE(said.find("disappear in a puff of smoke as the orc drops them!"), std::string::npos)
        << said;
    // Looks through the whole item array and not just the cell. An item taken off the floor but
    // not destroyed would still use up a place there.
    for (int i = 0; i < MAX_ITEMS; ++i)
        EXPECT_FALSE(is_valid_item(mitm[i]));

    // The terrain changes only now, so that the two earlier drops happened on ordinary floor and
    // the smoke, not the water, accounts for them.
    grd(near_cell) = DNGN_DEEP_WATER;
    held(orc, MSLOT_WEAPON, make_item(OBJ_WEAPONS, WPN_MACE));
    ASSERT_TRUE(monster_drop_item(orc, MSLOT_WEAPON, -1));
    const auto heard = messages();
    // The count is asserted first because the splash is read by position, as the third message. It
    // must also go out on the sound channel.
    ASSERT_EQ(heard.size(), 3u); // unwields, drops, the splash
    EXPECT_EQ(heard[2].first, item_fall_sound(DNGN_DEEP_WATER));
    EXPECT_EQ(heard[2].second, MSGCH_SOUND);
    EXPECT_EQ(igrd(near_cell), NON_ITEM);
    EXPECT_EQ(orc.inv[MSLOT_WEAPON], NON_ITEM);
    check_item_links();
}

TEST_F(MonsterChoice, CorpseEating)
{
    monsters& necrophage = monster_at(MONS_NECROPHAGE, near_cell);
    item_record corpse = make_item(OBJ_CORPSES, CORPSE_BODY);
    corpse.plus = MONS_OGRE;
    // The freshness matters to the draws of random numbers as well as to the meal, which is why
    // the seeded part further down uses an older corpse.
    corpse.special = 200; // fresh
    // The weight sets the upper bound on healing, so it must be above zero for the sum below to
    // make sense.
    const int weight = mons_type_weight(MONS_OGRE);
    ASSERT_GT(weight, 0);

    monsters& orc = monster_at(MONS_ORC, coord_def(43, 35));
    // An orc is refused the same kind of corpse, so eating depends on the monster and not only on
    // the item.
    EXPECT_FALSE(monster_eat_corpse(orc, mitm[on_floor(corpse, coord_def(43, 35))], -1));

    necrophage.hp = necrophage.max_hp = 98;
    const int index = on_floor(corpse, near_cell);
    ASSERT_TRUE(monster_pickup_item(necrophage, mitm[index], 0, true));
    EXPECT_GE(necrophage.hp, 99);
    // A meal gives at least one point and at most one more than the highest roll below the weight,
    // divided by 100. A weight of 100 would allow 98 + 0 + 1 = 99 only, and heavier corpses are
    // held at 100.
    EXPECT_LE(necrophage.hp, std::min(100, 98 + (weight - 1) / 100 + 1));
    // The maximum rises with the current points, so an eater at full health still gains from its
    // meal.
    EXPECT_EQ(necrophage.max_hp, necrophage.hp);
    // Gone, or a skeleton where it lay.
    const bool gone = !is_valid_item(mitm[index]);
    EXPECT_TRUE(gone || mitm[index].sub_type == CORPSE_SKELETON);
    EXPECT_NE(texts().find("The necrophage eats "), std::string::npos);
    check_item_links();

    // A meal never takes hit points away.
    necrophage.hp = necrophage.max_hp = 140;
    ASSERT_TRUE(monster_eat_corpse(necrophage, mitm[on_floor(corpse, near_cell)], 0));
    EXPECT_EQ(necrophage.hp, 140);
    EXPECT_EQ(necrophage.max_hp, 140);

    // The meal's roll is made at any hit points, so a seeded game draws the
    // same numbers after it whether the eater was at 98 or at 140.
    item_record rotten = corpse;
    rotten.special = 50; // no blood, no draw of its own
    // Holds the first number drawn after each meal. With the same seed, these two agree only if
    // both meals used up the same draws.
    int after[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        necrophage.hp = necrophage.max_hp = i == 0 ? 98 : 140;
        // Seeded after the hit points are set and just before the offer, so both passes run the
        // same steps from the same starting point.
        seed_random(7);
        ASSERT_TRUE(monster_eat_corpse(necrophage, mitm[on_floor(rotten, near_cell)], 0));
        after[i] = random2(1000000);
    }
    EXPECT_EQ(after[0], after[1]);

    // Only whole corpses.
    item_record bones = corpse;
    // A skeleton is the same class of item as a body, so the sub-type has to be looked at as well.
    // Otherwise the remains of one meal could be eaten again.
    bones.sub_type = CORPSE_SKELETON;
    EXPECT_FALSE(monster_eat_corpse(necrophage, mitm[on_floor(bones, near_cell)], 0));
    check_item_links();
}
