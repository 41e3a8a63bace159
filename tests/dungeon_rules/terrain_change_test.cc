// Terrain changes: changes in place with what they carry along, swaps and
// moves of features, their messages, and the fall into lava or deep water.
#include <gtest/gtest.h>

#include "config/options.h"
#include "dungeon_rules/magic_mapping.h"
#include "dungeon_rules/overmap.h"
#include "dungeon_rules/terrain_change.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "monster_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_effects.h"
#include "world/cloud.h"
#include "world/dgnevent.h"
#include "world/mapmark.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"
#include "world/traps.h"
#include "world_fixture.h"

namespace
{
// Counts the feature changes announced at its cell.
struct change_counter : public dgn_event_listener
{
    int changes = 0;
    bool notify_dgn_event(const dgn_event& e) override
    {
        changes += e.type == DET_FEAT_CHANGE;
        return true;
    }
};

class TerrainChanges : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        dungeon_event_dispatcher.clear();
        options.show_more_prompt = false;
        you.species = SP_HALFLING;
        you.burden = 0;
        you.stat_str = 10;
    }
    void TearDown() override
    {
        dungeon_event_dispatcher.clear();
        WorldTest::TearDown();
    }

    static int put_item(item_class_type cls, int sub_type, const coord_def& pos, int qty = 1)
    {
        item_record item;
        item.base_type = cls;
        item.sub_type = sub_type;
        item.quantity = qty;
        EXPECT_TRUE(move_item_to_cell(item, pos));
        return igrd(pos);
    }

    static std::vector<item_class_type> classes_at(const coord_def& pos)
    {
        std::vector<item_class_type> found;
        for (int i = igrd(pos); i != NON_ITEM; i = mitm[i].link)
        {
            EXPECT_EQ(pos, mitm[i].pos);
            found.push_back(mitm[i].base_type);
        }
        return found;
    }
};

const coord_def spot(30, 30);
// The first cell the nearest-cell search tries.
const coord_def first_near(29, 29);
} // namespace

TEST_F(TerrainChanges, TheSameFeatureChangesNothing)
{
    change_counter counter;
    dungeon_event_dispatcher.register_listener(DET_FEAT_CHANGE, &counter, spot);
    grd(spot) = DNGN_LAVA;
    put_item(OBJ_WEAPONS, WPN_DAGGER, spot);
    terrain_changed_at(spot, DNGN_LAVA, true, false, false);
    EXPECT_EQ(0, counter.changes);
    EXPECT_EQ(1u, classes_at(spot).size());

    terrain_changed_at(spot, DNGN_SHALLOW_WATER);
    EXPECT_EQ(1, counter.changes);
    EXPECT_EQ(DNGN_SHALLOW_WATER, grd(spot));
    EXPECT_TRUE(cell_changed(spot));
}

TEST_F(TerrainChanges, LavaDestroysItemsButNotTheOrb)
{
    put_item(OBJ_WEAPONS, WPN_DAGGER, spot);
    put_item(OBJ_ORBS, 0, spot);
    you.move_to_pos(spot + coord_def(3, 0));
    terrain_changed_at(spot, DNGN_LAVA, true, false, false);
    EXPECT_TRUE(classes_at(spot).empty());
    EXPECT_EQ(std::vector<item_class_type>{OBJ_ORBS}, classes_at(first_near));
    EXPECT_EQ("You hear a sizzling splash.\n", stored_texts());

    // Preserved items all move, in stack order, to the nearest cell that
    // accepts them: not lava, deep water or wall.
    grd(first_near) = DNGN_DEEP_WATER;
    grd(spot + coord_def(0, -1)) = DNGN_ROCK_WALL;
    const coord_def other(31, 29);
    put_item(OBJ_WEAPONS, WPN_DAGGER, first_near);
    terrain_changed_at(first_near, DNGN_LAVA, true, false, true);
    // From (29, 29): (28, 28) is the first cell tried.
    EXPECT_EQ(2u, classes_at(coord_def(28, 28)).size());
    EXPECT_TRUE(classes_at(other).empty());
    EXPECT_EQ("", stored_texts());
}

TEST_F(TerrainChanges, PreservedStairsTakeTheirMarkersAndListeners)
{
    grd(spot) = DNGN_STONE_STAIRS_DOWN_I;
    // The first floor cells near the stairs carry a listener: the stairs
    // pass over them.
    change_counter at_spot, in_the_way;
    dungeon_event_dispatcher.register_listener(DET_FEAT_CHANGE, &at_spot, spot);
    dungeon_event_dispatcher.register_listener(DET_FEAT_CHANGE, &in_the_way, first_near);
    env.markers.add_marker(new map_feature_marker(spot, DNGN_STONE_STAIRS_DOWN_I));

    terrain_changed_at(spot, DNGN_FLOOR, true, true);
    const coord_def moved(30, 29); // the next cell of the search's first ring
    EXPECT_EQ(DNGN_FLOOR, grd(spot));
    EXPECT_EQ(DNGN_STONE_STAIRS_DOWN_I, grd(moved));
    EXPECT_EQ(DNGN_FLOOR, grd(first_near));
    EXPECT_EQ(nullptr, env.markers.find_marker(spot));
    EXPECT_NE(nullptr, env.markers.find_marker(moved));
    EXPECT_FALSE(dungeon_event_dispatcher.has_cell_listeners(spot));
    EXPECT_TRUE(dungeon_event_dispatcher.has_cell_listeners(moved));

    // Without preserving, the stairs are simply gone.
    grd(spot) = DNGN_ALTAR_ZIN;
    terrain_changed_at(spot, DNGN_FLOOR);
    EXPECT_EQ(DNGN_FLOOR, grd(spot));
    EXPECT_EQ(DNGN_STONE_STAIRS_DOWN_I, grd(moved));
}

TEST_F(TerrainChanges, TrapsShopsColoursAndBloodFollowTheChange)
{
    env.trap[4].type = TRAP_BLADE;
    env.trap[4].pos = spot;
    grd(spot) = DNGN_TRAP_MECHANICAL;
    env.grid_colours(spot) = 5;
    terrain_changed_at(spot, DNGN_LAVA);
    EXPECT_EQ(DNGN_LAVA, grd(spot)); // not the floor a destroyed trap leaves
    EXPECT_FALSE(env.trap[4].type_is_valid());
    EXPECT_EQ(0, env.grid_colours(spot));

    const coord_def shop_cell(50, 20);
    grd(shop_cell) = DNGN_ENTER_SHOP;
    env.shop[2].type = 3;
    env.shop[2].pos = shop_cell;
    terrain_changed_at(shop_cell, DNGN_ROCK_WALL, true, true);
    EXPECT_EQ(coord_def(49, 19), env.shop[2].pos);
    EXPECT_EQ(DNGN_ENTER_SHOP, grd(coord_def(49, 19)));

    struct
    {
        dungeon_feature_type from, to;
        bool stays;
    } blood[] = {
        {DNGN_FLOOR, DNGN_SHALLOW_WATER, false}, {DNGN_FLOOR, DNGN_ROCK_WALL, false},
        {DNGN_ROCK_WALL, DNGN_STONE_WALL, true}, {DNGN_FLOOR, DNGN_ALTAR_ZIN, false},
        {DNGN_FLOOR, DNGN_TRAP_MAGICAL, true},   {DNGN_FLOOR, DNGN_UNSEEN, true},
        {DNGN_LAVA, DNGN_UNSEEN, false},         {DNGN_ROCK_WALL, DNGN_UNSEEN, true},
    };
    const coord_def cell(10, 10);
    for (const auto& b : blood)
    {
        grd(cell) = b.from;
        env.remembered_map(cell).flags = MAP_BLOODY_FLAG;
        terrain_changed_at(cell, b.to, false);
        EXPECT_EQ(b.stays, bool(env.remembered_map(cell).flags & MAP_BLOODY_FLAG))
            << b.from << " to " << b.to;
    }
}

TEST_F(TerrainChanges, NearestCellSearchRingsOutwards)
{
    EXPECT_EQ(first_near, find_nearest_cell(spot, cell_free_for_feature));
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            grd(spot + coord_def(dx, dy)) = DNGN_ROCK_WALL;
    grd(spot) = DNGN_FLOOR;
    EXPECT_EQ(coord_def(28, 28), find_nearest_cell(spot, cell_free_for_feature));
    // Through walls the search cannot pass: nothing.
    EXPECT_EQ(coord_def(0, 0),
              find_nearest_cell(spot, cell_free_for_feature,
                                [](const coord_def& c) { return !grid_is_solid(grd(c)); }));
}

TEST_F(TerrainChanges, SwapsCarryWhatHangsOnACell)
{
    const coord_def a(20, 20), b(60, 40);
    grd(a) = DNGN_ALTAR_ZIN;
    grd(b) = DNGN_TRAP_MAGICAL;
    // An alarm: the player stays where the trap comes to lie under them.
    env.trap[0].type = TRAP_ALARM;
    env.trap[0].pos = b;
    env.shop[1].pos = a; // a record at a cell moves with it
    env.shop[1].type = SHOP_GENERAL;
    env.grid_colours(a) = 9;
    env.remembered_map(b).flags = MAP_BLOODY_FLAG;
    env.markers.add_marker(new map_feature_marker(a, DNGN_ALTAR_ZIN));
    change_counter listener;
    dungeon_event_dispatcher.register_listener(DET_FEAT_CHANGE, &listener, b);
    clear_overview();
    seen_notable_thing(DNGN_ALTAR_ZIN, a);
    place_cloud_by_whose(CLOUD_MIST, a, 5, KC_OTHER);
    you.move_to_pos(a);

    ASSERT_TRUE(swap_features(a, b, false, false));
    EXPECT_EQ(DNGN_TRAP_MAGICAL, grd(a));
    EXPECT_EQ(DNGN_ALTAR_ZIN, grd(b));
    EXPECT_EQ(a, env.trap[0].pos);
    EXPECT_EQ(b, env.shop[1].pos);
    EXPECT_EQ(9, env.grid_colours(b));
    EXPECT_TRUE(env.remembered_map(a).flags & MAP_BLOODY_FLAG);
    EXPECT_NE(nullptr, env.markers.find_marker(b));
    EXPECT_EQ(nullptr, env.markers.find_marker(a));
    EXPECT_TRUE(dungeon_event_dispatcher.has_cell_listeners(a));
    EXPECT_FALSE(dungeon_event_dispatcher.has_cell_listeners(b));
    level_position here, there;
    here.id = there.id = current_level_id();
    here.pos = a;
    there.pos = b;
    EXPECT_FALSE(forget_notable_feature(here));
    EXPECT_TRUE(forget_notable_feature(there)); // the altar's record went along
    // Features only: the cloud and the player stay.
    EXPECT_EQ(CLOUD_MIST, cloud_type_at(a));
    EXPECT_EQ(a, you.pos());

    ASSERT_TRUE(swap_features(a, b, true, false));
    EXPECT_EQ(DNGN_ALTAR_ZIN, grd(a));
    EXPECT_EQ(CLOUD_MIST, cloud_type_at(b));
    EXPECT_EQ(CLOUD_NONE, cloud_type_at(a));
    EXPECT_EQ(b, you.pos());
    EXPECT_EQ(1, clouds_in_table());
}

TEST_F(TerrainChanges, SwapsThatMayNotHappen)
{
    const coord_def a(20, 20), b(21, 20);
    grd(a) = DNGN_ALTAR_ZIN;
    env.remembered_map(b).flags = MAP_SANCTUARY_2;
    EXPECT_FALSE(swap_features(a, b));
    env.remembered_map(b).flags = 0;

    // A remembered altar out of sight stays where the player left it.
    you.move_to_pos(coord_def(70, 60));
    set_remembered_cell(a, DNGN_ALTAR_ZIN, 0);
    set_cell_seen(a);
    EXPECT_FALSE(swap_features(a, b));
    forget_cell(a);

    // No cell can hold the attachments while they change places.
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            grd[x][y] = DNGN_ENTER_SHOP;
    grd(b) = DNGN_FLOOR;
    EXPECT_FALSE(swap_features(a, b));
    EXPECT_EQ("swap_features(): No boring squares on level?\n", stored_texts());
    EXPECT_EQ(DNGN_ENTER_SHOP, grd(a));
}

TEST_F(TerrainChanges, MovingAFeatureNearbyAndItsMessage)
{
    you.move_to_pos(coord_def(33, 30));
    grd(spot) = DNGN_ALTAR_ZIN;
    const coord_def same(31, 30);
    grd(same) = DNGN_ALTAR_ZIN;
    // The preferred cell holds the same feature: a random neighbour instead.
    ASSERT_TRUE(move_feature_nearby(spot, same, true));
    EXPECT_EQ(DNGN_FLOOR, grd(spot));
    EXPECT_EQ(DNGN_ALTAR_ZIN, grd(same));
    int altars = 0;
    for (radius_iterator ri(spot, 1, true, false, true); ri; ++ri)
        altars += grd(*ri) == DNGN_ALTAR_ZIN;
    EXPECT_EQ(2, altars);
    const std::string text = stored_texts();
    EXPECT_EQ(0u, text.find("The ")) << text;
    EXPECT_NE(std::string::npos, text.find(" moves!")) << text;

    // A preferred cell that may take it is used.
    grd(spot) = DNGN_ALTAR_ZIN;
    for (radius_iterator ri(spot, 1, true, false, true); ri; ++ri)
        grd(*ri) = DNGN_FLOOR;
    ASSERT_TRUE(move_feature_nearby(spot, coord_def(30, 31), false));
    EXPECT_EQ(DNGN_ALTAR_ZIN, grd(coord_def(30, 31)));

    // Nowhere to go: every neighbour holds notable terrain.
    for (radius_iterator ri(spot, 1, true, false, true); ri; ++ri)
        grd(*ri) = DNGN_ENTER_SHOP;
    EXPECT_FALSE(move_feature_nearby(spot, coord_def(-1, -1), false));
}

using TerrainSwapsUnderMonsters = MonsterWorldTest;

TEST_F(TerrainSwapsUnderMonsters, AFeatureGoesOnlyWhereItsMonsterCanLive)
{
    dungeon_event_dispatcher.clear();
    options.show_more_prompt = false;
    you.move_to_pos(coord_def(33, 30));
    const coord_def from(30, 30), beside(31, 30);

    // A statue cannot come under the goblin beside it, nor under the
    // goblins on every other neighbour: it stays.
    grd(from) = DNGN_GRANITE_STATUE;
    for (radius_iterator ri(from, 1, true, false, true); ri; ++ri)
        put_monster(MONS_GOBLIN, *ri);
    EXPECT_FALSE(move_feature_nearby(from, beside, false));
    EXPECT_EQ(DNGN_GRANITE_STATUE, grd(from));
    EXPECT_EQ(DNGN_FLOOR, grd(beside));

    // An altar may: the goblin stands on it, and the message names it.
    grd(from) = DNGN_ALTAR_ZIN;
    stored_texts();
    ASSERT_TRUE(move_feature_nearby(from, beside, true));
    EXPECT_EQ(DNGN_ALTAR_ZIN, grd(beside));
    const std::string text = stored_texts();
    EXPECT_NE(std::string::npos, text.find(" moves to ")) << text;
    EXPECT_NE(std::string::npos, text.find(" beneath the goblin!")) << text;
}

TEST_F(TerrainChanges, FallingIntoLavaOrWater)
{
    const coord_def lava(30, 30), water(40, 30);
    grd(lava) = DNGN_LAVA;
    grd(water) = DNGN_DEEP_WATER;

    // Without fire resistance lava kills before any escape.
    you.move_to_pos(lava);
    EXPECT_FALSE(fall_into_feature(lava + coord_def(-1, 0), false, DNGN_LAVA));
    EXPECT_EQ(0, you.hp);
    EXPECT_EQ("You fall into the lava!\nThe lava burns you to a cinder!\n", stored_texts());

    // A maximum well above the burn keeps its warnings out of the texts.
    you.hp = you.hp_max = 1000;
    you.duration[DUR_RESIST_FIRE] = 10;
    EXPECT_TRUE(fall_into_feature(lava + coord_def(-1, 0), false, DNGN_LAVA));
    EXPECT_EQ(lava + coord_def(-1, 0), you.pos());
    EXPECT_GE(you.hp, 1000 - 110);
    EXPECT_LE(you.hp, 1000 - 12);
    EXPECT_EQ("You fall into the lava!\nThe lava burns you!\nYou manage to scramble free!\n",
              stored_texts());

    // Water: out onto the former cell when it is one step away.
    you.hp = 100;
    you.move_to_pos(water);
    EXPECT_FALSE(fall_into_feature(water + coord_def(-2, 0), false, DNGN_DEEP_WATER));
    EXPECT_EQ("You fall into the water!\nYou drown...\n", stored_texts());
    EXPECT_EQ(0, you.hp);

    you.hp = 100;
    you.move_to_pos(water);
    EXPECT_TRUE(fall_into_feature(water, true, DNGN_DEEP_WATER));
    EXPECT_EQ(1, grid_distance(water, you.pos()));

    you.hp = 100;
    you.move_to_pos(water);
    you.burden = 100000;
    EXPECT_FALSE(fall_into_feature(water + coord_def(0, 1), false, DNGN_DEEP_WATER));
    EXPECT_EQ("You fall into the water!\nYou manage to scramble free!\nYou fall into the "
              "water!\nYou try to escape, but your burden drags you down!\nYou drown...\n",
              stored_texts());

    // Merfolk swim; other features swallow nobody.
    you.hp = 100;
    you.species = SP_MERFOLK;
    EXPECT_FALSE(fall_into_feature(water + coord_def(0, 1), false, DNGN_DEEP_WATER));
    EXPECT_FALSE(fall_into_feature(water + coord_def(0, 1), false, DNGN_FLOOR));
    EXPECT_EQ("", stored_texts());
    EXPECT_EQ(100, you.hp);
}

TEST_F(TerrainChanges, AChangedCellMovesThePlayerOnIt)
{
    you.move_to_pos(spot);
    terrain_changed_at(spot, DNGN_DEEP_WATER);
    // The player falls in and, carrying nothing, scrambles out onto a
    // random dry cell nearby.
    const std::string texts = stored_texts();
    EXPECT_NE(std::string::npos, texts.find("You fall into the water!"));
    EXPECT_NE(std::string::npos, texts.find("You manage to scramble free!"));
    EXPECT_NE(spot, you.pos());
    EXPECT_EQ(DNGN_FLOOR, grd(you.pos()));
    EXPECT_EQ(100, you.hp);

    // Walled in by water, there is nowhere to go.
    for (radius_iterator ri(spot, 1, true, false, false); ri; ++ri)
        grd(*ri) = DNGN_DEEP_WATER;
    you.move_to_pos(spot);
    grd(spot) = DNGN_FLOOR;
    terrain_changed_at(spot, DNGN_DEEP_WATER);
    EXPECT_NE(std::string::npos, stored_texts().find("You drown..."));
    EXPECT_EQ(0, you.hp);
}

TEST_F(TerrainChanges, TwoNotableFeaturesSwapTheirOverviewRecords)
{
    const coord_def altar(20, 20), shop(22, 20);
    grd(altar) = DNGN_ALTAR_ZIN;
    grd(shop) = DNGN_ENTER_SHOP;
    env.shop[0].pos = shop;
    env.shop[0].type = SHOP_GENERAL;
    clear_overview();
    seen_notable_thing(DNGN_ALTAR_ZIN, altar);
    seen_notable_thing(DNGN_ENTER_SHOP, shop);
    const coord_def scratch(1, 1);
    grd(scratch) = DNGN_ROCK_WALL;

    ASSERT_TRUE(swap_features(altar, shop, false, false));
    EXPECT_EQ(DNGN_ENTER_SHOP, grd(altar));
    EXPECT_EQ(DNGN_ALTAR_ZIN, grd(shop));
    EXPECT_EQ(DNGN_ROCK_WALL, grd(scratch)); // the scratch cell is left as it was
    EXPECT_EQ(altar, env.shop[0].pos);
    level_position at_altar, at_shop;
    at_altar.id = at_shop.id = current_level_id();
    at_altar.pos = altar;
    at_shop.pos = shop;
    EXPECT_TRUE(forget_notable_feature(at_altar));
    EXPECT_TRUE(forget_notable_feature(at_shop));
    EXPECT_FALSE(forget_notable_feature(at_shop));
}

namespace
{
class DislodgePlayer : public MonsterWorldTest
{
};
} // namespace

TEST_F(DislodgePlayer, OnlyAMonsterThatIsNotSubmergedIsTeleportedAway)
{
    const coord_def here = you.pos();
    // A pool elsewhere for the eel to be sent to.
    for (int x = 10; x < 30; ++x)
        for (int y = 10; y < 20; ++y)
            grd(coord_def(x, y)) = DNGN_DEEP_WATER;
    monsters& eel = put_monster(MONS_ELECTRICAL_EEL, here);
    add_enchantment(eel, monster_enchantment(ENCH_SUBMERGED, 0, KC_OTHER, 100));
    dislodge_player(here);
    EXPECT_EQ(eel.pos(), here);
    EXPECT_EQ(you.pos(), here);

    delete_enchantment(eel, ENCH_SUBMERGED);
    dislodge_player(here);
    EXPECT_NE(eel.pos(), here);
    EXPECT_EQ(monster_at(eel.pos()), &eel);
    EXPECT_EQ(you.pos(), here);
}
