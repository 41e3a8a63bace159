// The Abyss: a fresh level, filling unseen cells, the shift that keeps the
// player's surroundings, teleports, the monsters kept in transit and Xom's
// reactions to exits coming into and going out of view.
#include "levelgen/abyss.h"

#include <gtest/gtest.h>

#include "death_watch.h"
#include "dungeon_rules/transit.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "levelgen/dungeon.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"
#include "placement_fixture.h"
#include "religion/religion.h"
#include "stored_slime_level.h"
#include "travel/travel.h"
#include "view/view.h"
#include "world/cloud.h"
#include "xom_probe.h"

class AbyssTest : public PlacementTest
{
protected:
    void SetUp() override
    {
        PlacementTest::SetUp();
        you.level_type = LEVEL_ABYSS;
        you.game_direction = 1;
        transit_followers.clear();
        transit_items.clear();
        dgn_Build_Method.clear();
        dgn_Layout_Type.clear();
    }
    void TearDown() override
    {
        transit_followers.clear();
        transit_items.clear();
        dgn_Build_Method.clear();
        dgn_Layout_Type.clear();
        PlacementTest::TearDown();
    }

    // A fresh Abyss as the level builder makes it, on a blank grid.
    static void build_fresh_abyss()
    {
        grd.init(DNGN_UNSEEN);
        you.move_to_pos(abyss_centre);
        generate_abyss();
        abyss_fill_area(coord_def(2, 2), coord_def(78, 68));
    }

    static int count_features(int feat)
    {
        int n = 0;
        for (rectangle_iterator ri(0); ri; ++ri)
            n += grd(*ri) == feat;
        return n;
    }

    // Cells of the filled rectangle that were left unseen.
    static int unseen_in_fill_area()
    {
        int n = 0;
        for (rectangle_iterator ri(coord_def(2, 2), coord_def(78, 68)); ri; ++ri)
            n += grd(*ri) == DNGN_UNSEEN;
        return n;
    }

    static int count_altars()
    {
        int n = 0;
        for (rectangle_iterator ri(0); ri; ++ri)
            n += altar_feature_god(grd(*ri)) != 0;
        return n;
    }

    static int count_items(bool runes_only = false)
    {
        int n = 0;
        for (const item_record& item : mitm)
            if (is_valid_item(item)
                && (!runes_only
                    || (item.base_type == OBJ_MISCELLANY && item.sub_type == MISC_RUNE_OF_ZOT)))
                ++n;
        return n;
    }

    static item_record rune(int kind)
    {
        item_record item;
        item.base_type = OBJ_MISCELLANY;
        item.sub_type = MISC_RUNE_OF_ZOT;
        item.plus = static_cast<int16_t>(kind);
        item.quantity = 1;
        return item;
    }

    static int count_alive(int type)
    {
        int count = 0;
        for (const monsters& mon : menv)
            count += mon.alive() && mon.type == type;
        return count;
    }
    static int transit_count()
    {
        const m_transit_list* list = get_level_followers(abyss_level_id());
        return list ? static_cast<int>(list->size()) : 0;
    }
};

TEST_F(AbyssTest, AtTheGameStartLugonusAltarStandsAtTheCentreWithFewItemsAndNoRune)
{
    you.game_direction = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed)
    {
        seed_random(seed);
        reset_level();
        build_fresh_abyss();
        EXPECT_EQ(DNGN_ALTAR_LUGONU, grd(abyss_centre)) << seed;
        EXPECT_EQ(1, count_altars()) << seed;
        EXPECT_EQ(0, count_items(true)) << seed;
        const int items = count_items();
        EXPECT_GE(items, 6) << seed;
        EXPECT_LE(items, 36) << seed;
        EXPECT_EQ(0, unseen_in_fill_area()) << seed;
    }
    EXPECT_EQ(" abyss", dgn_Build_Method.substr(dgn_Build_Method.size() - 6));
    EXPECT_EQ("abyss", dgn_Layout_Type);
}

TEST_F(AbyssTest, LaterTheCentreIsFloorAndAltarsMayAppear)
{
    int exits = 0;
    for (uint32_t seed = 1; seed <= 8; ++seed)
    {
        seed_random(seed);
        reset_level();
        build_fresh_abyss();
        EXPECT_TRUE(grd(abyss_centre) == DNGN_FLOOR || grd(abyss_centre) == DNGN_EXIT_ABYSS
                    || altar_feature_god(grd(abyss_centre)))
            << seed;
        EXPECT_GT(count_items(), 0) << seed;
        EXPECT_LE(count_items(), 150) << seed;
        EXPECT_LE(count_items(true), 1) << seed;
        exits += count_features(DNGN_EXIT_ABYSS);
        // Good gods' altars never appear.
        EXPECT_EQ(0, count_features(DNGN_ALTAR_ZIN) + count_features(DNGN_ALTAR_SHINING_ONE)
                         + count_features(DNGN_ALTAR_VEDIREDI));
        // The remembered map was forgotten.
        EXPECT_FALSE(is_cell_remembered(abyss_centre));
    }
    EXPECT_GT(exits, 0);
}

TEST_F(AbyssTest, ARuneAnywhereOnTheLevelKeepsTheAbyssRuneAway)
{
    // A long stay makes the rune likely: chance one in 6 per item.
    int runes_without = 0;
    for (uint32_t seed = 1; seed <= 5; ++seed)
    {
        seed_random(seed);
        reset_level();
        env.turns_on_level = 100000;
        build_fresh_abyss();
        runes_without += count_items(true);

        seed_random(seed);
        reset_level();
        env.turns_on_level = 100000;
        ASSERT_TRUE(move_item_to_cell(rune(3), coord_def(1, 1)));
        build_fresh_abyss();
        EXPECT_EQ(1, count_items(true)) << seed;
    }
    EXPECT_GT(runes_without, 0);
}

TEST_F(AbyssTest, ExitsAndAltarsAlsoLandOnKeptCellsButNeverUnderItems)
{
    // Nothing is left unseen: every exit and altar replaces a kept cell.
    int exits = 0, altars = 0;
    for (uint32_t seed = 1; seed <= 6; ++seed)
    {
        seed_random(seed);
        reset_level();
        grd.init(DNGN_STONE_WALL);
        for (rectangle_iterator ri(coord_def(2, 2), coord_def(78, 68)); ri; ++ri)
        {
            if (ri->x % 6 == 0 && ri->y % 6 == 0)
            {
                ASSERT_TRUE(move_item_to_cell(rune(3), *ri));
            }
        }
        abyss_fill_area(coord_def(2, 2), coord_def(78, 68));
        for (rectangle_iterator ri(coord_def(2, 2), coord_def(78, 68)); ri; ++ri)
        {
            const int feat = grd(*ri);
            if (feat == DNGN_STONE_WALL)
                continue;
            ASSERT_TRUE(feat == DNGN_EXIT_ABYSS || altar_feature_god(feat)) << feat;
            ASSERT_FALSE(ri->x % 6 == 0 && ri->y % 6 == 0)
                << "under an item at " << ri->x << "," << ri->y;
            exits += feat == DNGN_EXIT_ABYSS;
            altars += feat != DNGN_EXIT_ABYSS;
        }
    }
    EXPECT_GT(exits, 0);
    EXPECT_GT(altars, 0);
}

TEST_F(AbyssTest, OnlyTheAbyssRuneCountsForTheRuneRange)
{
    ASSERT_TRUE(move_item_to_cell(rune(3), you.pos() + coord_def(0, 2)));
    redraw_dungeon_view(true, false);
    EXPECT_EQ(30000, visible_abyss_rune_range());
    ASSERT_TRUE(move_item_to_cell(rune(51), you.pos() + coord_def(4, 4)));
    redraw_dungeon_view(true, false);
    EXPECT_EQ(4, visible_abyss_rune_range());
}

TEST_F(AbyssTest, AFeatureWithinRadiusLandsOnlyOnTheOldFeatureInRange)
{
    grd.init(DNGN_ROCK_WALL);
    grd(coord_def(43, 35)) = DNGN_FLOOR;
    EXPECT_TRUE(
        put_feature_within_radius(abyss_centre, 2, DNGN_FLOOR, DNGN_ALTAR_LUGONU, 500, false));
    EXPECT_EQ(DNGN_ALTAR_LUGONU, grd(coord_def(43, 35)));
    // Nothing left to turn, nor ever the centre itself.
    grd(abyss_centre) = DNGN_FLOOR;
    EXPECT_FALSE(
        put_feature_within_radius(abyss_centre, 2, DNGN_FLOOR, DNGN_EXIT_ABYSS, 500, false));
    EXPECT_EQ(DNGN_FLOOR, grd(abyss_centre));
    // Out of sight: the open cell beside the centre sees it, the one behind
    // the wall does not.
    grd(coord_def(46, 35)) = DNGN_FLOOR;
    grd(coord_def(45, 38)) = DNGN_FLOOR;
    EXPECT_TRUE(
        put_feature_within_radius(abyss_centre, 3, DNGN_FLOOR, DNGN_EXIT_ABYSS, 2000, true));
    EXPECT_EQ(DNGN_FLOOR, grd(coord_def(46, 35)));
    EXPECT_EQ(DNGN_EXIT_ABYSS, grd(coord_def(45, 38)));
}

TEST_F(AbyssTest, AShiftMovesTheSquareAroundThePlayerToTheCentre)
{
    // The player at y 16 stands 19 cells from the centre: source and
    // destination squares share two rows.
    for (const coord_def start : {coord_def(15, 35), coord_def(45, 16), coord_def(64, 54)})
    {
        SCOPED_TRACE(testing::Message() << start.x << "," << start.y);
        reset_level();
        reset_level_monsters();
        transit_followers.clear();
        for (rectangle_iterator ri(1); ri; ++ri)
            grd(*ri) = (ri->x * 7 + ri->y * 3) % 5 == 0 ? DNGN_ROCK_WALL : DNGN_FLOOR;
        you.move_to_pos(start);
        grd(start) = DNGN_FLOOR;
        update_player_los();

        feature_grid before = grd;
        const coord_def mon_off(3, -2), item_off(-4, 1), cloud_off(0, 5), blood_off(1, 1);
        grd(start + mon_off) = grd(start + item_off) = grd(start + cloud_off) = DNGN_FLOOR;
        before = grd;
        monsters& near = put_monster(MONS_GOBLIN, start + mon_off);
        const int near_index = monster_index(near);
        ASSERT_TRUE(move_item_to_cell(rune(51), start + item_off));
        place_cloud_by_whose(CLOUD_FIRE, start + cloud_off, 50, KC_OTHER);
        // A cloud where the kept square arrives gives way to what arrives.
        if (grid_distance(abyss_centre + coord_def(6, 6), start) > 10)
            place_cloud_by_whose(CLOUD_FIRE, abyss_centre + coord_def(6, 6), 50, KC_OTHER);
        env.remembered_map(start + blood_off).flags |= MAP_BLOODY_FLAG;

        // A unique far away goes into transit, an ordinary monster is lost.
        const coord_def far = start.x < 40 ? start + coord_def(20, 0) : start - coord_def(20, 0);
        put_monster(MONS_PSYCHE, far);
        // The kept goblin's foe is lost with its slot.
        near.foe =
            static_cast<uint16_t>(monster_index(put_monster(MONS_GOBLIN, far + coord_def(0, 1))));

        abyss_shift_area();
        EXPECT_EQ(MHITNOT, menv[near_index].foe);

        EXPECT_EQ(abyss_centre, you.pos());
        // The unique waits in transit, or (half the time) has come back
        // into the new area already: every Abyss is one level.
        EXPECT_EQ(1, transit_count() + count_alive(MONS_PSYCHE));
        EXPECT_EQ(MONS_GOBLIN, menv[near_index].type);
        EXPECT_EQ(abyss_centre + mon_off, menv[near_index].pos());
        EXPECT_EQ(near_index, mgrd(abyss_centre + mon_off));
        ASSERT_NE(NON_ITEM, igrd(abyss_centre + item_off));
        EXPECT_EQ(abyss_centre + item_off, mitm[igrd(abyss_centre + item_off)].pos);
        ASSERT_NE(NO_CLOUD, cgrid(abyss_centre + cloud_off));
        EXPECT_EQ(abyss_centre + cloud_off, env.cloud[cgrid(abyss_centre + cloud_off)].pos);
        EXPECT_TRUE(env.remembered_map(abyss_centre + blood_off).flags & MAP_BLOODY_FLAG);

        for (int dx = -10; dx <= 10; ++dx)
            for (int dy = -10; dy <= 10; ++dy)
            {
                const coord_def src = start + coord_def(dx, dy);
                const coord_def dst = abyss_centre + coord_def(dx, dy);
                if (!map_bounds(src))
                    continue;
                ASSERT_EQ(before(src), grd(dst)) << dx << "," << dy;
                // The source keeps its terrain (not unseen, so not made anew),
                // but for the rare exit or altar that may land on any cell.
                const int now = grd(src);
                const bool landed =
                    now == DNGN_EXIT_ABYSS || is_altar_feature(now);
                if (grid_distance(src, abyss_centre) > 10 && !landed)
                {
                    ASSERT_EQ(before(src), grd(src)) << dx << "," << dy;
                }
            }
        // Clouds survive only in the kept square, each where the grid says.
        for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
        {
            if (env.cloud[i].type != CLOUD_NONE)
            {
                EXPECT_LE(grid_distance(env.cloud[i].pos, abyss_centre), 10);
                EXPECT_EQ(i, cgrid(env.cloud[i].pos));
            }
        }
        EXPECT_EQ(0, unseen_in_fill_area());
    }
}

// The items a shift leaves behind are lost, not destroyed: an abyssal rune
// the player never took is nothing to Xom in the Abyss, while a destroyed
// one would make him snicker loudly.
TEST_F(AbyssTest, AShiftLosesTheItemsItLeavesBehind)
{
    you.religion = GOD_XOM;
    you.move_to_pos(coord_def(15, 35));
    update_player_los();
    const coord_def far(45, 35);
    ASSERT_TRUE(move_item_to_cell(rune(RUNE_ABYSSAL), far));
    clear_message_history();

    abyss_shift_area();

    for (const item_record& item : mitm)
        EXPECT_FALSE(is_valid_item(item) && item.base_type == OBJ_MISCELLANY
                     && item.sub_type == MISC_RUNE_OF_ZOT && item.plus == RUNE_ABYSSAL
                     && item.pos == far);
    flush_pending_message();
    EXPECT_EQ(std::string::npos, get_last_messages(50).find("Xom snickers loudly."));
}

// A monster the shift leaves behind, or a fresh Abyss clears away, does not
// die: Boris lives on in transit and stays placed, the level hears of no
// death, and a royal jelly's going leaves the Slime Pits' walls alone.
TEST_F(AbyssTest, MonstersLeftBehindAreRemovedWithoutDying)
{
    const bool kept = you.uniques_placed[MONS_BORIS];
    for (const bool fresh : {false, true})
    {
        SCOPED_TRACE(fresh ? "a fresh Abyss" : "a shift");
        // No item may stay held by a monster that the reset forgets.
        for (item_record& item : mitm)
            item.clear();
        igrd.init(NON_ITEM);
        reset_level_monsters();
        transit_followers.clear();
        you.move_to_pos(coord_def(15, 35));
        update_player_los();
        const stored_slime_level slime;
        you.uniques_placed[MONS_BORIS] = true;
        put_monster(MONS_BORIS, coord_def(45, 35));
        put_monster(MONS_ROYAL_JELLY, coord_def(45, 37));
        put_monster(MONS_GOBLIN, coord_def(45, 39));
        const death_watch deaths;
        if (fresh)
            abyss_teleport(true);
        else
            abyss_shift_area();
        // The goblin is lost; the two uniques wait in transit or are back.
        EXPECT_EQ(0, count_alive(MONS_GOBLIN));
        EXPECT_EQ(2, transit_count() + count_alive(MONS_BORIS) + count_alive(MONS_ROYAL_JELLY));
        EXPECT_TRUE(deaths.deaths.empty()) << deaths.deaths.size() << " deaths heard";
        EXPECT_TRUE(you.uniques_placed[MONS_BORIS]);
        EXPECT_TRUE(slime.walls_stand());
    }
    you.uniques_placed[MONS_BORIS] = kept;
}

TEST_F(AbyssTest, AShiftKeepsASanctuaryInSightAndEndsOneOutOfIt)
{
    you.move_to_pos(coord_def(15, 35));
    update_player_los();
    env.sanctuary_pos = coord_def(18, 33);
    env.sanctuary_time = 10;
    abyss_shift_area();
    EXPECT_EQ(abyss_centre + coord_def(3, -2), env.sanctuary_pos);
    EXPECT_EQ(10, env.sanctuary_time);

    you.move_to_pos(coord_def(15, 35));
    update_player_los();
    env.sanctuary_pos = coord_def(40, 35);
    abyss_shift_area();
    EXPECT_LE(env.sanctuary_time, 0);
}

TEST_F(AbyssTest, TeleportsWithinTheAreaOrIntoAFreshOne)
{
    seed_random(2);
    build_fresh_abyss();
    update_player_los();
    abyss_teleport(false);
    const coord_def p = you.pos();
    EXPECT_TRUE(grd(p) == DNGN_FLOOR || grd(p) == DNGN_SHALLOW_WATER);
    EXPECT_TRUE(p.x >= 16 && p.x <= 63 && p.y >= 16 && p.y <= 53);

    // A fresh area: monsters and items are gone, the unique waits in
    // transit, and the outer cells keep their features.
    put_monster(MONS_PSYCHE, coord_def(30, 30));
    put_monster(MONS_GOBLIN, coord_def(31, 30));
    grd(coord_def(5, 5)) = DNGN_LAVA;
    const int items_before = count_items();
    ASSERT_GT(items_before, 0);
    abyss_teleport(true);
    EXPECT_EQ(abyss_centre, you.pos());
    EXPECT_EQ(DNGN_FLOOR, grd(abyss_centre));
    EXPECT_EQ(DNGN_LAVA, grd(coord_def(5, 5)));
    // The unique left with the old area; it waits in transit or has come
    // back into the fresh one.
    EXPECT_EQ(1, transit_count() + count_alive(MONS_PSYCHE));

    // With no free cell at all the teleport makes a fresh area too.
    for (rectangle_iterator ri(coord_def(16, 16), coord_def(63, 53)); ri; ++ri)
        grd(*ri) = DNGN_ROCK_WALL;
    you.move_to_pos(coord_def(20, 20));
    abyss_teleport(false);
    EXPECT_EQ(abyss_centre, you.pos());
}

// A fresh area clears the old one first: its monsters leave the grid (the
// persistent one into transit), its items and clouds are gone, and what the
// fill makes is all that stands in the inner area afterwards.
TEST_F(AbyssTest, AFreshAreaClearsTheOldOne)
{
    seed_random(4);
    build_fresh_abyss();
    you.move_to_pos(coord_def(15, 35));
    update_player_los();
    transit_followers.clear();
    const coord_def spot(30, 30);
    for (const coord_def& c : {spot, spot + coord_def(1, 0), spot + coord_def(2, 0)})
        grd(c) = DNGN_FLOOR;
    monsters& goblin = put_monster(MONS_GOBLIN, spot);
    const int goblin_index = monster_index(goblin);
    put_monster(MONS_PSYCHE, spot + coord_def(1, 0));
    item_record old_rune = rune(7);
    old_rune.inscription = "from the old area";
    ASSERT_TRUE(move_item_to_cell(old_rune, spot + coord_def(2, 0)));
    place_cloud_by_whose(CLOUD_FIRE, spot + coord_def(0, 1), 50, KC_OTHER);
    ASSERT_NE(NO_CLOUD, cgrid(spot + coord_def(0, 1)));
    const int old_cloud = cgrid(spot + coord_def(0, 1));

    abyss_teleport(true);

    EXPECT_EQ(0, count_alive(MONS_GOBLIN));
    EXPECT_FALSE(menv[goblin_index].alive() && menv[goblin_index].type == MONS_GOBLIN);
    EXPECT_EQ(1, transit_count() + count_alive(MONS_PSYCHE));
    for (const item_record& item : mitm)
        EXPECT_FALSE(is_valid_item(item) && item.inscription == "from the old area");
    EXPECT_FALSE(env.cloud[old_cloud].type == CLOUD_FIRE
                 && env.cloud[old_cloud].pos == spot + coord_def(0, 1));
    // Every cell, monster and item of the grid agree after the rebuild.
    for (rectangle_iterator ri(coord_def(10, 10), coord_def(69, 59)); ri; ++ri)
    {
        EXPECT_NE(DNGN_UNSEEN, grd(*ri));
        if (mgrd(*ri) != NON_MONSTER)
        {
            EXPECT_EQ(*ri, menv[mgrd(*ri)].pos());
        }
        if (igrd(*ri) != NON_ITEM)
        {
            EXPECT_EQ(*ri, mitm[igrd(*ri)].pos);
        }
    }
}

TEST_F(AbyssTest, LeavingKeepsUniquesAndBanishedMonstersButNotSummons)
{
    put_monster(MONS_PSYCHE, coord_def(30, 30));
    put_monster(MONS_GOBLIN, coord_def(31, 30)).flags |= MF_BANISHED;
    put_monster(MONS_GOBLIN, coord_def(32, 30));
    monsters& summoned = put_monster(MONS_PSYCHE, coord_def(33, 30));
    add_enchantment(summoned, monster_enchantment(ENCH_ABJ, 3));
    keep_abyss_uniques();
    EXPECT_EQ(2, transit_count());
}

TEST_F(AbyssTest, XomReactsToExitsLeavingAndEnteringTheView)
{
    you.religion = GOD_XOM;
    const coord_def exit = you.pos() + coord_def(3, 0);
    grd(exit) = DNGN_EXIT_ABYSS;
    redraw_dungeon_view(true, false);
    remember_abyss_sights();
    EXPECT_EQ(3, visible_abyss_exit_range());
    EXPECT_EQ(30000, visible_abyss_rune_range());

    // The exit lost from view, and found again: Xom is amused both ways.
    const auto sights_change = [exit](dungeon_feature_type from, dungeon_feature_type to)
    {
        return [=]
        {
            grd(exit) = from;
            remember_abyss_sights();
            grd(exit) = to;
            abyss_sights_xom();
        };
    };
    EXPECT_XOM_AMOUNT(255, sights_change(DNGN_EXIT_ABYSS, DNGN_FLOOR), 30);
    EXPECT_XOM_AMOUNT(255, sights_change(DNGN_FLOOR, DNGN_EXIT_ABYSS), 30);
    // Nothing changed in view: nothing to see.
    EXPECT_EQ(0, highest_xom_interest(sights_change(DNGN_FLOOR, DNGN_FLOOR), 20));
}
