// The stash tracker: what the per-turn scan remembers of the piles,
// features and shops in view, the commands that mark or ignore a square,
// the ageing of remembered corpses, the filters, and the ".st" file.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/stash_filters.h"
#include "files/item_tags.h"
#include "foundation/string_utils.h"
#include "foundation/tags.h"
#include "item_rules/corpses.h"
#include "item_rules/shopping.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "monster_fixture.h"
#include "monster_rules/mon_corpse.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "temp_files.h"
#include "test_items.h"
#include "travel/stash.h"
#include "travel/stash_update.h"
#include "travel/travel.h"
#include "world/traps.h"

namespace
{
// Lays real items, terrain and monsters around the player, who stands at (40, 35), runs the scan
// or a command, and looks at what the registry then holds. Coordinates of (-1, -1) stand for the
// player's own square. The registry, filters, options and start-up errors are globals, so they are
// reset or put back around each test.
class StashTest : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        stash_tracker = StashRegistry();
        stash_filters.clear();
        kept_tracking = options.stash_tracking;
        // With 3 the scan adds piles it sees by itself; the test of the option shows that 0 and 1
        // do not.
        options.stash_tracking = 3;
        options.tutorial.events_left = 0;
        // Corpses age by the time passed since the registry's last update, which is 0 in a new
        // registry, so the clock must start there too.
        you.elapsed_time = 0;
        yorel_state.startup_errors.clear();
    }
    void TearDown() override
    {
        stash_tracker = StashRegistry();
        stash_filters.clear();
        options.stash_tracking = kept_tracking;
        yorel_state.startup_errors.clear();
        MonsterWorldTest::TearDown();
    }

    // Lays the items on the cell, the first on top, in item slots from
    // `first_slot` on.
    static void pile(const coord_def& cell, const std::vector<item_record>& items,
                     int first_slot = 20)
    {
        int next = NON_ITEM;
        // Works from the bottom item up, so that each slot can link to the one laid before it.
        // Three items from slot 20: 22 ends the chain, 21 links to 22, 20 links to 21, and the
        // cell points at 20. An empty list leaves the cell without items. Slots are overwritten
        // unasked, so piles that lie there together need separate ranges.
        for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i)
        {
            item_record& slot = mitm[first_slot + i];
            slot = items[i];
            // Position and link are set after the copy, which would otherwise overwrite them with
            // those of the source item.
            slot.pos = cell;
            slot.link = static_cast<int16_t>(next);
            next = first_slot + i;
        }
        igrd(cell) = next;
    }

    static void clear_cell(const coord_def& cell)
    {
        // The items are cleared while the cell still leads to them; with the cell reset first
        // there would be no chain to follow.
        for (item_stack_iter si(cell); si; ++si)
            si->clear();
        igrd(cell) = NON_ITEM;
    }

    // Null when the level is not remembered or the square has no record. The pointer leads into
    // the registry, where a scan can replace or drop the record, so the tests ask again after each
    // scan.
    static const StashRecord* record_at(int x, int y)
    {
        StashLevel* level = stash_tracker.find_current_level();
        return level ? level->find_stash(x, y) : nullptr;
    }

    // A function and not a local variable, because the steps of the mark test are lambdas without
    // captures and could not reach a local.
    static coord_def door_cell() { return coord_def(46, 33); }
    // A fresh corpse, with a count of 150 that falls as it ages. The plus field names the monster,
    // which decides whether a skeleton is left.
    static item_record rat_corpse()
    {
        item_record rat = make_item(OBJ_CORPSES, CORPSE_BODY, 0, 150);
        rat.plus = MONS_RAT;
        return rat;
    }

    // The quantity serves as a label: the tests tell the entries of a pile apart, and check their
    // order, by how many coins each has.
    static item_record gold(int n)
    {
        item_record item = make_item(OBJ_GOLD, 0);
        item.quantity = static_cast<int16_t>(n);
        return item;
    }

    int kept_tracking = 3;
};

// ---------------------------------------------------------------------------
// What the scan remembers.

TEST_F(StashTest, APileSeenFromAfarShowsItsTopItemUntilThePlayerStandsOnIt)
{
    const coord_def cell(43, 35);
    pile(cell, {gold(1), gold(2), gold(3)});
    update_stash_tracking();
    const StashRecord* record = record_at(43, 35);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->items.size(), 1u);
    EXPECT_EQ(record->items[0].quantity, 1);
    // More lies under the coin than can be seen from three squares away, so the one-item list is a
    // guess and the square still wants a visit.
    EXPECT_TRUE(record->contents_uncertain());
    EXPECT_TRUE(stash_tracker.find_current_level()->needs_visit(43, 35));

    you.move_to_pos(cell);
    // Sight must follow the move before the scan runs, as the scan goes by what is in view.
    update_player_los();
    update_stash_tracking();
    record = record_at(43, 35);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->items.size(), 3u);
    EXPECT_TRUE(record->contents_known);

    // A single item from afar is the whole pile.
    pile(coord_def(38, 35), {gold(7)}, 40);
    // This pile was laid from slot 40 because slots 20 to 22 still hold the first one.
    update_stash_tracking();
    ASSERT_NE(record_at(38, 35), nullptr);
    EXPECT_TRUE(record_at(38, 35)->contents_known);
}

TEST_F(StashTest, ANewTopItemSwapsWithAKnownEntryOrPushesInFront)
{
    const coord_def cell(44, 35);
    const item_record a = gold(1), b = gold(2), c = gold(3), d = gold(4), e = gold(5);
    // Seen whole from the square, then from afar.
    you.move_to_pos(cell);
    pile(cell, {a, b, c});
    update_stash_tracking();
    you.move_to_pos(coord_def(40, 35));
    // From here on just the top item shows, and the scan has to fit it into the list learned while
    // standing on the square.
    update_player_los();

    // Fetches the record anew on each call, so it shows the state after the latest scan.
    auto quantities = []
    {
        std::vector<int> q;
        for (const item_record& item : record_at(44, 35)->items)
            q.push_back(item.quantity);
        return q;
    };
    pile(cell, {c, a, b});
    update_stash_tracking();
    // The 3 now on top was already in the known list 1, 2, 3, so it changes places with the old
    // top entry. The result is 3, 2, 1 and not the real order 3, 1, 2, which cannot be seen from
    // here.
    EXPECT_EQ(quantities(), (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(record_at(44, 35)->contents_known);

    // Something new on top of a known pile: the list grows and is a guess.
    pile(cell, {d, c, a, b});
    update_stash_tracking();
    // The 4 matches no entry, so it is put in front of 3, 2, 1 and nothing is dropped.
    EXPECT_EQ(quantities(), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_TRUE(record_at(44, 35)->contents_uncertain());
    // Something new again on a guessed pile: the guess keeps its size.
    pile(cell, {e, d, c, a, b});
    update_stash_tracking();
    // The 5 is new as well, but the list was already a guess: it goes in front and the last entry,
    // 1, falls off, which leaves four.
    EXPECT_EQ(quantities(), (std::vector<int>{5, 4, 3, 2}));
}

TEST_F(StashTest, AHiddenMimicShowsAsTheItemItPretendsToBe)
{
    const coord_def alone(43, 33), on_pile(43, 37);
    put_monster(MONS_POTION_MIMIC, alone);
    put_monster(MONS_POTION_MIMIC, on_pile);
    // The gold lies under the mimic. It must not appear in the record, but it does make the record
    // uncertain, unlike that of the lone mimic.
    pile(on_pile, {gold(6)});
    update_stash_tracking();
    ASSERT_NE(record_at(43, 33), nullptr);
    ASSERT_EQ(record_at(43, 33)->items.size(), 1u);
    EXPECT_EQ(record_at(43, 33)->items[0].base_type, OBJ_POTIONS);
    EXPECT_TRUE(record_at(43, 33)->contents_known);
    // Over a pile the mimic is the top item of two.
    ASSERT_NE(record_at(43, 37), nullptr);
    ASSERT_EQ(record_at(43, 37)->items.size(), 1u);
    EXPECT_EQ(record_at(43, 37)->items[0].base_type, OBJ_POTIONS);
    EXPECT_TRUE(record_at(43, 37)->contents_uncertain());
}

TEST_F(StashTest, FeaturesArePilesWorthRememberingAndPlainFloorIsForgotten)
{
    grd(coord_def(42, 33)) = DNGN_ALTAR_ZIN;
    grd(coord_def(42, 37)) = DNGN_FOUNTAIN_BLUE;
    grd(coord_def(37, 35)) = DNGN_STONE_STAIRS_DOWN_I;
    grd(coord_def(36, 36)) = DNGN_TRAP_MECHANICAL;
    // The grid says just that there is a mechanical trap; its kind comes from the trap entry with
    // the same position.
    env.trap[0].pos = coord_def(36, 36);
    env.trap[0].type = TRAP_DART;
    pile(coord_def(38, 38), {gold(5)});
    // The terrain was changed by hand, so the line of sight is worked out again before the scan.
    update_player_los();
    update_stash_tracking();

    ASSERT_NE(record_at(42, 33), nullptr);
    // The altar's record has no items and is kept for its feature alone.
    EXPECT_TRUE(record_at(42, 33)->items.empty());
    EXPECT_EQ(record_at(42, 33)->feature, DNGN_ALTAR_ZIN);
    EXPECT_NE(record_at(42, 37), nullptr);
    EXPECT_EQ(record_at(37, 35), nullptr) << "stairs are not remembered";
    ASSERT_NE(record_at(36, 36), nullptr);
    EXPECT_EQ(record_at(36, 36)->trap_kind, TRAP_DART);
    // NUM_TRAPS stands for no trap on the square.
    EXPECT_EQ(record_at(42, 33)->trap_kind, NUM_TRAPS);

    // The gold is taken: the square is forgotten; the altar stays.
    clear_cell(coord_def(38, 38));
    // The record had nothing but the gold, so finding the square bare removes it altogether.
    update_stash_tracking();
    EXPECT_EQ(record_at(38, 38), nullptr);
    EXPECT_NE(record_at(42, 33), nullptr);

    // Stairs with a pile on them are remembered as floor.
    pile(coord_def(37, 35), {gold(2)});
    update_stash_tracking();
    ASSERT_NE(record_at(37, 35), nullptr);
    EXPECT_EQ(record_at(37, 35)->feature, DNGN_FLOOR);
}

TEST_F(StashTest, TheTrackingOptionDecidesWhatTheScanAdds)
{
    pile(coord_def(43, 35), {gold(1)});
    options.stash_tracking = 0;
    update_stash_tracking();
    EXPECT_TRUE(stash_tracker.levels.empty());

    options.stash_tracking = 1;
    update_stash_tracking();
    // At 1 a pile in view is still not added by the scan; the registry stays without even an empty
    // level.
    EXPECT_TRUE(stash_tracker.levels.empty());

    // A marked pile is still refreshed.
    you.move_to_pos(coord_def(43, 35));
    // The command marks the player's own square, which is why the player is moved there first and
    // away again afterwards.
    stash_tracker.add_stash(-1, -1);
    you.move_to_pos(coord_def(40, 35));
    pile(coord_def(43, 35), {gold(9)});
    update_stash_tracking();
    ASSERT_NE(record_at(43, 35), nullptr);
    // The quantity went from 1 to 9 by a scan at option 1: a record that exists is brought up to
    // date although new ones are not made.
    EXPECT_EQ(record_at(43, 35)->items[0].quantity, 9);

    // The arena tracks nothing.
    stash_tracker = StashRegistry();
    options.stash_tracking = 3;
    yorel_state.arena = true;
    update_stash_tracking();
    // The flag is global and goes back at once, so that nothing after this scan runs as if in the
    // arena.
    yorel_state.arena = false;
    EXPECT_TRUE(stash_tracker.levels.empty());
}

TEST_F(StashTest, ShopsInViewAreRememberedUnvisited)
{
    const coord_def door(45, 33);
    grd(door) = DNGN_ENTER_SHOP;
    env.shop[0].type = SHOP_WEAPON;
    env.shop[0].pos = door;
    // At 1 piles in view are not added, but the shop is, so shops do not depend on the higher
    // setting.
    options.stash_tracking = 1;
    update_stash_tracking();
    StashLevel* level = stash_tracker.find_current_level();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->shops.size(), 1u);
    const StashShop& shop = level->shops[0];
    EXPECT_EQ(shop.shop_type, SHOP_WEAPON);
    EXPECT_FALSE(shop.name.empty());
    EXPECT_FALSE(shop.entered);
    EXPECT_TRUE(level->shop_needs_visit(45, 33));
    EXPECT_TRUE(level->needs_visit(45, 33));
    // A shop makes its square worth a visit without counting as a stash.
    EXPECT_EQ(level->tracked_stash_count(), 0);

    // Seen again: still one shop. Entered and found empty: no visit needed.
    update_stash_tracking();
    EXPECT_EQ(stash_tracker.find_current_level()->shops.size(), 1u);
    // Asking for the shop at these coordinates gives the one already stored, so the flag is set on
    // that entry and no second shop appears.
    stash_tracker.get_current_level().get_shop(45, 33).entered = true;
    EXPECT_FALSE(stash_tracker.find_current_level()->needs_visit(45, 33));
    // The shop table belongs to the shared environment. The blank record is given its unassigned
    // type explicitly, and later tests then find no shop here.
    env.shop[0] = shop_record();
    env.shop[0].type = SHOP_UNASSIGNED;
}

TEST_F(StashTest, LabyrinthsAndTheAbyssKeepNothing)
{
    pile(coord_def(43, 35), {gold(1)});
    for (level_kind_type kind : {LEVEL_LABYRINTH, LEVEL_ABYSS})
    {
        you.level_type = kind;
        update_stash_tracking();
        // Both commands are tried besides the scan, since each of them could create a level entry
        // on its own.
        stash_tracker.add_stash(43, 35);
        stash_tracker.toggle_ignore(-1, -1);
        EXPECT_TRUE(stash_tracker.levels.empty());
        // Even a stored list is not shown there.
        StashLevel stored;
        // Puts a level into the registry by hand, with a record at key 0, which is square (0, 0).
        // The lookups must refuse because of the kind of level, and not because nothing is stored.
        stash_tracker.levels[current_level_id()] = stored;
        stash_tracker.levels[current_level_id()].stashes[0] = StashRecord();
        EXPECT_EQ(stash_tracker.find_current_level(), nullptr);
        EXPECT_FALSE(stash_known_at(0, 0));
        // Drops the planted level, or the emptiness check would fail for the next kind.
        stash_tracker = StashRegistry();
    }
    you.level_type = LEVEL_DUNGEON;
}

// ---------------------------------------------------------------------------
// Commands and questions.

TEST_F(StashTest, IgnoringASquareTwiceTracksItAgain)
{
    stash_tracker.toggle_ignore(-1, -1);
    // Reading the stored messages also uses them up: the check after the second toggle sees the
    // second message alone.
    EXPECT_EQ(stored_texts(), "Ok, I'll ignore what I see on this square.\n");
    const StashRecord* record = record_at(40, 35);
    ASSERT_NE(record, nullptr) << "an ignored square is kept even when empty";
    EXPECT_FALSE(record->tracked);
    EXPECT_FALSE(stash_known_at(40, 35));
    // A scan of an empty floor square would normally forget it; the ignore mark has to survive
    // that, or the square would be tracked again at its next pile.
    update_stash_tracking();
    EXPECT_NE(record_at(40, 35), nullptr);

    stash_tracker.toggle_ignore(-1, -1);
    EXPECT_EQ(stored_texts(), "I'll no longer ignore what I see on this square.\n");
    // Tracked again, empty, on floor: forgotten, and the level with it.
    EXPECT_TRUE(stash_tracker.levels.empty());

    // With a pile, tracking again keeps the record.
    pile(you.pos(), {gold(3)});
    stash_tracker.toggle_ignore(-1, -1);
    EXPECT_TRUE(stash_items_at(-1, -1).size() == 1u) << "ignored records keep their items";
    // The items are kept but an ignored square is not described, so the look command has nothing
    // to show.
    EXPECT_EQ(record_at(-1, -1)->description(), "");
    stash_tracker.toggle_ignore(-1, -1);
    EXPECT_TRUE(stash_known_at(40, 35));
    // Uses up the messages of the last toggles, which this test does not check.
    stored_texts();
}

TEST_F(StashTest, LookShowsTheRememberedPile)
{
    const coord_def cell(42, 35);
    you.move_to_pos(cell);
    pile(cell, {make_item(OBJ_WEAPONS, WPN_DAGGER), gold(2), gold(3)});
    stash_tracker.add_stash(-1, -1);
    // The pile was laid from slot 20, so that slot holds the top item. Taking its name from the
    // game keeps the test free of the exact wording.
    const std::string top = remembered_item_name(mitm[20]);
    // The number counts the items below the named one: three in the pile, less the dagger, is 2.
    EXPECT_EQ(record_at(42, 35)->description(), top + " (...2)");

    // The look channel is not kept in the history: read what is printed.
    FILE* dump = test_tmpfile();
    ASSERT_NE(dump, nullptr);
    set_msg_dump_file(dump);
    // Copies the whole channel table, which is put back once the output is printed.
    const auto channels = options.channel;
    options.channel[MSGCH_EXAMINE_FILTER] = MSGCOL_DEFAULT;
    stash_description_at(42, 35);
    stash_description_at(41, 35); // no record: nothing
    // The last message may still be waiting to be joined with another; it has to be written out
    // before the dump file is detached.
    flush_pending_message();
    options.channel = channels;
    set_msg_dump_file(nullptr);
    fflush(dump);
    // The same stream is read after being written, and C requires a flush or a change of position
    // in between.
    rewind(dump);
    std::string printed;
    char buf[512];
    while (fgets(buf, sizeof buf, dump))
        printed += buf;
    fclose(dump);
    // One line and no more: the look at (41, 35), where there is no record, printed nothing.
    EXPECT_EQ(printed, "[Stash: " + top + " (...2)]\n");
    stored_texts();

    pile(cell, {make_item(OBJ_WEAPONS, WPN_DAGGER)});
    stash_tracker.update_stash(-1, -1);
    // Nothing lies under the dagger any more, so the count is left off.
    EXPECT_EQ(record_at(42, 35)->description(), top);
}

// ---------------------------------------------------------------------------
// Ageing.

TEST_F(StashTest, RememberedCorpsesRotAsGameTimePasses)
{
    // The expected steps rest on this difference: at a count of 0 the rat turns into a skeleton
    // and the jelly disappears.
    ASSERT_TRUE(mons_type_leaves_skeleton(MONS_RAT));
    ASSERT_FALSE(mons_type_leaves_skeleton(MONS_JELLY));
    item_record rat = make_item(OBJ_CORPSES, CORPSE_BODY, 0, 150);
    rat.plus = MONS_RAT;
    item_record rotten = rat;
    // Already below 100, where rot sets in, when first seen.
    rotten.special = 80;
    item_record jelly = make_item(OBJ_CORPSES, CORPSE_BODY, 0, 150);
    jelly.plus = MONS_JELLY;

    const coord_def cell(40, 35);
    pile(cell, {rat, rotten, jelly});
    stash_tracker.add_stash(-1, -1);
    ASSERT_EQ(stash_items_at(-1, -1).size(), 3u);
    // The remembered copy keeps the count as it was when seen in plus2. Comparing it with the aged
    // count is how a name can say what has changed since.
    EXPECT_EQ(stash_items_at(-1, -1)[0].plus2, 150);
    const std::string rat_name = item_name(rat, DESC_NOCAP_A, false, false, true);
    EXPECT_EQ(remembered_item_name(stash_items_at(-1, -1)[0]), rat_name);

    // Less than 20 units age nothing and leave the time alone.
    you.elapsed_time = 19;
    stash_tracker.update_corpses();
    // The time left over must not be lost: with the update time still at 0, the 19 units go on
    // counting towards the next ageing.
    EXPECT_EQ(stash_tracker.last_corpse_update, 0);
    EXPECT_EQ(stash_items_at(-1, -1)[0].plus2, 150);

    // The times are absolute. One count is lost per 20 units, so at 51 * 20 the rat has 150 - 51 =
    // 99 and counts as rotten, while at 50 * 20 it has 100 and does not.
    struct step
    {
        double time;
        int items_left;
        const char* rat_note;
    };
    // Three limits are met from both sides: rot below 100, skeleton or removal at 0, and the end
    // of skeletons at -200. The rotten corpse began at 80 and so reaches -200 at 280 * 20, seventy
    // counts ahead of the rat.
    const step steps[] = {
        {50 * 20, 3, ""},                        // 100 left
        {51 * 20, 3, " (rotten by now)"},        // 99
        {150 * 20, 2, " (skeletalised by now)"}, // 0: the jelly is gone
        {280 * 20, 1, " (skeletalised by now)"}, // -130: the rotten one too
        {349 * 20, 1, " (skeletalised by now)"}, // -199
        {350 * 20, 0, ""},                       // -200: all gone
    };
    for (const step& s : steps)
    {
        SCOPED_TRACE(s.time);
        you.elapsed_time = s.time;
        stash_tracker.update_corpses();
        // Each time is a multiple of 20, so no remainder is held back and the update time equals
        // the clock.
        EXPECT_EQ(stash_tracker.last_corpse_update, s.time);
        const std::vector<item_record> left = stash_items_at(-1, -1);
        ASSERT_EQ(static_cast<int>(left.size()), s.items_left);
        // After the last step there is no entry to name, and left[0] would be out of range.
        if (left.empty())
            continue;
        EXPECT_EQ(remembered_item_name(left[0]), rat_name + s.rat_note);
        // Rotten when seen: no note of its own.
        if (left.size() > 1)
        {
            // Second in the list until it is removed; its name is the plain one even at 80 - 150 =
            // -70.
            EXPECT_EQ(remembered_item_name(left[1]),
                      item_name(rotten, DESC_NOCAP_A, false, false, true));
        }
    }
    // The emptied record went on ageing; it is not kept.
    EXPECT_TRUE(stash_tracker.levels.empty());

    // A chunk seen at 0 is gone until the next ageing removes it.
    item_record chunk = make_item(OBJ_FOOD, FOOD_CHUNK, 0, 0);
    chunk.plus = MONS_RAT;
    pile(cell, {chunk, gold(1)});
    stash_tracker.add_stash(-1, -1);
    ASSERT_EQ(stash_items_at(-1, -1).size(), 2u);
    EXPECT_EQ(remembered_item_name(stash_items_at(-1, -1)[0]),
              item_name(chunk, DESC_NOCAP_A, false, false, true) + " (gone by now)");
    // One count more takes the chunk below 0. The gold beside it does not age and keeps the record
    // alive.
    you.elapsed_time += 20;
    stash_tracker.update_corpses();
    EXPECT_EQ(stash_items_at(-1, -1).size(), 1u);
}

// ---------------------------------------------------------------------------
// Filters.

TEST_F(StashTest, FiltersHideTheKindsTheyName)
{
    // Chunks as butchering makes them from an orc's corpse: no
    // identification flag at all, as food never has one.
    monsters& orc = put_monster(MONS_ORC, you.pos() + coord_def(1, 0));
    item_record chunk;
    ASSERT_EQ(build_monster_corpse(orc, chunk, false), MONS_ORC);
    turn_corpse_into_chunks(chunk);
    ASSERT_EQ(chunk.sub_type, FOOD_CHUNK);
    ASSERT_FALSE(chunk.flags & ISFLAG_TYPE_KNOWN);
    // Same class and sub type as the plain chunk, so a different answer from the filter can come
    // from the artefact flag alone.
    item_record artefact_chunk = chunk;
    artefact_chunk.flags |= ISFLAG_UNRANDOM_ARTEFACT;
    item_record potion = make_item(OBJ_POTIONS, 1);
    ASSERT_FALSE(type_is_identified(potion));
    ASSERT_TRUE(is_artefact(artefact_chunk));

    struct filter_case
    {
        const char* text;
        const item_record* item;
        bool hidden;
    };
    // A filter gives a class, or a class and a sub type. "4" covers the chunk whatever its sub
    // type, but not the artefact. The unidentified potion is hidden by its class and not by "8:1",
    // as the player does not know its sub type yet.
    const filter_case cases[] = {
        {"4:21", &chunk, true},        {"4", &chunk, true},     {"4:20", &chunk, false},
        {"4", &artefact_chunk, false}, {"8:1", &potion, false}, {"8", &potion, true},
        {"6", &chunk, false},
    };
    for (const filter_case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Filters add up, so the last case's filter has to go before the next is parsed.
        stash_filters.clear();
        parse_stash_filter(c.text);
        EXPECT_EQ(stash_filter_hides(*c.item), c.hidden);
    }

    // What the filters hide is not remembered underfoot.
    stash_filters.clear();
    parse_stash_filter("4");
    pile(you.pos(), {chunk, gold(4)});
    stash_tracker.add_stash(-1, -1);
    // The chunk is on top of the pile and is still left out, so the filter is applied to the items
    // one by one.
    ASSERT_EQ(stash_items_at(-1, -1).size(), 1u);
    EXPECT_EQ(stash_items_at(-1, -1)[0].base_type, OBJ_GOLD);
}

TEST_F(StashTest, ABadFilterIsReportedAsTextAndAddsNothing)
{
    // The flag is global: it is turned off so that the message lands in the start-up errors, and
    // put back at the end.
    const bool kept = yorel_state.need_save;
    yorel_state.need_save = false;
    parse_stash_filter("no such %s%n thing");
    EXPECT_TRUE(stash_filters.empty());
    ASSERT_EQ(yorel_state.startup_errors.size(), 1u);
    // The percent signs come back letter for letter, which shows that the filter's text is not
    // taken as a format.
    EXPECT_EQ(yorel_state.startup_errors[0], "Invalid stash filter 'no such %s%n thing'");
    yorel_state.need_save = kept;
}

// ---------------------------------------------------------------------------
// The ".st" file.

std::vector<unsigned char> written()
{
    // Comparing these bytes is how the tests below compare whole trackers, including fields they
    // do not name.
    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    write_stash_tracker(th);
    return bytes;
}

// Does not empty the tracker first. Callers that want a clean start do so themselves, and others
// rely on it to see what a read replaces or leaves alone.
void read_back(const std::vector<unsigned char>& bytes, bool expect_damaged = false)
{
    tag_reader th(&bytes);
    read_stash_tracker(th);
    EXPECT_EQ(th.damaged(), expect_damaged);
}

// The save leaves the ".st" file as it lies while the tracker's mark holds:
// every step that changes what the file would hold must touch it, and the
// per-turn scan of a view that changed nothing must not.
TEST_F(StashTest, TheMarkChangesExactlyWhenTheScanChangesWhatIsWritten)
{
    // The steps build on each other: each starts from the map and registry the one before it left.
    // Those that change nothing repeat the scan of the same view, where a careless touch of the
    // mark would show.
    const struct
    {
        const char* what;
        void (*change)();
        bool changes;
    } steps[] = {
        {"a pile comes into view", [] { pile(coord_def(43, 35), {gold(1)}); }, true},
        {"the same view again", [] {}, false},
        {"a pile of two",
         [] {
             // Laid from slot 30, as slot 20 still holds the single item at (43, 35).
             pile(coord_def(44, 35), {gold(1), gold(2)}, 30);
         },
         true},
        {"the pile of two again", [] {}, false},
        {"the single item changes", [] { pile(coord_def(43, 35), {gold(5)}); }, true},
        {"the player steps onto the pile of two",
         []
         {
             // The pile itself stays the same. What is written changes because both items are now
             // seen and the contents become known.
             you.move_to_pos(coord_def(44, 35));
             update_player_los();
         },
         true},
        {"the pile underfoot again", [] {}, false},
        {"the pile underfoot shrinks", [] { pile(coord_def(44, 35), {gold(2)}, 30); }, true},
        {"the single pile is taken", [] { clear_cell(coord_def(43, 35)); }, true},
        {"nothing left to change", [] {}, false},
        {"a shop door comes into view",
         []
         {
             grd(door_cell()) = DNGN_ENTER_SHOP;
             env.shop[0].type = SHOP_WEAPON;
             env.shop[0].pos = door_cell();
         },
         true},
        {"the shop again", [] {}, false},
        {"a corpse comes into view", [] { pile(coord_def(42, 36), {rat_corpse()}, 50); }, true},
        {"game time passes over the corpse", [] { you.elapsed_time += 40; }, true},
        {"the corpse again, no time passing", [] {}, false},
    };
    std::vector<unsigned char> before = written();
    uint64_t mark = stash_tracker.changes.value();
    for (const auto& step : steps)
    {
        step.change();
        update_stash_tracking();
        const std::vector<unsigned char> after = written();
        // The bytes and the mark are held to the same expected value, so a change without a new
        // mark fails just as a new mark without a change does.
        EXPECT_EQ(after != before, step.changes) << step.what;
        EXPECT_EQ(stash_tracker.changes.value() != mark, step.changes) << step.what;
        // Moves the comparison on, so that each step is measured against the one just before it.
        before = after;
        mark = stash_tracker.changes.value();
    }
    // A registry replaced whole never shows an old mark.
    stash_tracker = StashRegistry();
    // If the mark could repeat, a save would take the new registry for the one already on disk and
    // leave the old file in place.
    EXPECT_NE(stash_tracker.changes.value(), mark);
    grd(door_cell()) = DNGN_FLOOR;
    env.shop[0] = shop_record();
    env.shop[0].type = SHOP_UNASSIGNED;
}

TEST_F(StashTest, AnEmptyTrackerWritesItsVersionTimeAndNoLevels)
{
    // 1234.5 has an exact float value. The time is written in four bytes, so another number might
    // come back slightly different from the double.
    stash_tracker.last_corpse_update = 1234.5;
    const std::vector<unsigned char> bytes = written();
    float time = 1234.5f;
    uint32_t pattern;
    // Takes the float's bit pattern, and the shifts below then give its bytes with the highest
    // first, whatever the order on the machine running the test.
    std::memcpy(&pattern, &time, 4);
    const std::vector<unsigned char> expected = {4,
                                                 8,
                                                 static_cast<unsigned char>(pattern >> 24),
                                                 static_cast<unsigned char>(pattern >> 16),
                                                 static_cast<unsigned char>(pattern >> 8),
                                                 static_cast<unsigned char>(pattern),
                                                 0,
                                                 0};
    EXPECT_EQ(bytes, expected);

    // Emptied first, so that the time checked below can come from nowhere but the bytes.
    stash_tracker = StashRegistry();
    read_back(bytes);
    EXPECT_TRUE(stash_tracker.levels.empty());
    EXPECT_EQ(stash_tracker.last_corpse_update, 1234.5);
}

TEST_F(StashTest, LevelsRecordsAndShopsComeBackAsWritten)
{
    // D:1: an uncertain pile at (3, 2), a known one at (5, 1), an ignored
    // empty square, a shop seen and one entered with stock.
    pile(coord_def(3, 2), {gold(1), gold(2)});
    pile(coord_def(5, 1), {make_item(OBJ_WEAPONS, WPN_DAGGER)}, 30);
    StashLevel& d1 = stash_tracker.get_current_level();
    // The record is built from what lies on the cell, without a scan. Its key is 3 + 80 * 2 = 163,
    // and 5 + 80 * 1 = 85 for the next.
    d1.stashes[163] = StashRecord(3, 2);
    d1.stashes[85] = StashRecord(5, 1);
    {
        StashRecord ignored(10, 10);
        ignored.tracked = false;
        d1.stashes[ignored.square_index] = ignored;
    }
    EXPECT_EQ(d1.stashes[163].square_index, 163);
    StashShop seen;
    seen.x = 70;
    seen.y = 60;
    seen.name = "Seen Shop";
    d1.shops.push_back(seen);
    // A copy of the seen shop moved one column on, so that the two differ by position as well as
    // by the fields set below.
    StashShop entered = seen;
    entered.x = 71;
    entered.entered = true;
    entered.shop_type = SHOP_WEAPON;
    entered.add_item(make_item(OBJ_ARMOUR, 1), 120);
    d1.shops.push_back(entered);
    // Pandemonium: one entered empty shop.
    level_id pan;
    pan.level_type = LEVEL_PANDEMONIUM;
    StashLevel pan_level;
    pan_level.place = pan;
    StashShop empty_shop = seen;
    // Entered but without stock: the flag has to be stored by itself, as it cannot be worked out
    // from an empty list.
    empty_shop.entered = true;
    pan_level.shops.push_back(empty_shop);
    stash_tracker.levels[pan] = pan_level;

    const std::vector<unsigned char> bytes = written();
    // The first record block follows the level block's head: (5, 1) comes
    // before (3, 2).
    ASSERT_GT(bytes.size(), 20u);
    // The version takes 2 bytes and the time 4, so the level count starts at 6. The record count
    // follows at 8 and the level id at 10, which puts the first record at 16.
    EXPECT_EQ(bytes[6], 0); // two levels
    EXPECT_EQ(bytes[7], 2);
    EXPECT_EQ(bytes[9], 3);  // three records
    EXPECT_EQ(bytes[16], 0); // one item ...
    EXPECT_EQ(bytes[17], 1);
    EXPECT_EQ(bytes[18], 5); // ... at (5, 1)
    EXPECT_EQ(bytes[19], 1);
    EXPECT_EQ(bytes[20], DNGN_FLOOR);
    EXPECT_EQ(bytes[21], NUM_TRAPS);
    EXPECT_EQ(bytes[22], 1); // known contents

    stash_tracker = StashRegistry();
    read_back(bytes);
    // Writing again gives the same bytes, so no written field was lost or altered; the checks
    // below then look at single fields through the lookups.
    EXPECT_EQ(written(), bytes);
    ASSERT_EQ(stash_tracker.levels.size(), 2u);
    const StashLevel* level = stash_tracker.find_level(current_level_id());
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->stashes.size(), 3u);
    const StashRecord* uncertain = level->find_stash(3, 2);
    ASSERT_NE(uncertain, nullptr);
    // Two items lay there, but just the top one was stored, so the uncertainty has to come from
    // the file.
    EXPECT_TRUE(uncertain->contents_uncertain());
    EXPECT_EQ(uncertain->items.size(), 1u);
    EXPECT_FALSE(level->find_stash(10, 10)->tracked);
    ASSERT_EQ(level->shops.size(), 2u);
    EXPECT_FALSE(level->shops[0].entered);
    EXPECT_EQ(level->shops[0].name, "Seen Shop");
    EXPECT_TRUE(level->shops[0].stock.empty());
    EXPECT_TRUE(level->shops[1].entered);
    ASSERT_EQ(level->shops[1].stock.size(), 1u);
    EXPECT_EQ(level->shops[1].stock[0].price, 120);
    EXPECT_EQ(level->shops[1].shop_type, SHOP_WEAPON);
    const StashLevel* pan_back = stash_tracker.find_level(pan);
    ASSERT_NE(pan_back, nullptr);
    EXPECT_TRUE(pan_back->shops[0].entered);
    EXPECT_TRUE(pan_back->shops[0].stock.empty());
}

TEST_F(StashTest, TheSeenShopCarriesItsFlagInX)
{
    StashShop seen;
    seen.x = 7;
    seen.y = 9;
    seen.shop_type = 3;
    stash_tracker.get_current_level().shops.push_back(seen);
    const std::vector<unsigned char> bytes = written();
    // Version, time, level count, record count, level id, shop count.
    const size_t shop = 2 + 4 + 2 + 2 + 6 + 2;
    ASSERT_GE(bytes.size(), shop + 12);
    const std::vector<unsigned char> block(bytes.begin() + shop, bytes.begin() + shop + 12);
    // Numbers of two bytes have the high byte first: type 3, then x as 0x0407, which is 7 plus the
    // flag 0x0400 for a shop not entered, then y 9.
    EXPECT_EQ(block, (std::vector<unsigned char>{0, 3, 0x04, 7, 0, 9, 0, 0, 0, 0, 0, 0}));
}

TEST_F(StashTest, ReadingDropsWhatTheTrackerWouldNotKeep)
{
    // A tracked empty record on floor, alone on its level.
    StashRecord lone;
    lone.x = 4;
    lone.y = 4;
    lone.square_index = 4 + 80 * 4;
    stash_tracker.get_current_level().stashes[lone.square_index] = lone;
    // The writer does put out the lone record; the reader drops it, and with it the level it
    // leaves empty. The tracker was not cleared before, so the old entry had to be replaced too.
    read_back(written());
    EXPECT_TRUE(stash_tracker.levels.empty());

    // Another version is ignored whole, silently.
    std::vector<unsigned char> other = written();
    // Changes the second version byte from 8 to 9.
    other[1] = 9;
    stash_tracker.last_corpse_update = 5;
    read_back(other);
    // The 5 set after the bytes were made is still there, so nothing was taken from the file. The
    // read also did not count as damaged.
    EXPECT_EQ(stash_tracker.last_corpse_update, 5);
    EXPECT_TRUE(yorel_state.startup_errors.empty());
}

// The tracker as its written bytes, and whether the reader was damaged.
std::string read_outcome(tag_reader& th)
{
    // Starts from nothing, so the outcome depends on the bytes read and not on an earlier call.
    stash_tracker = StashRegistry();
    read_stash_tracker(th);
    const std::vector<unsigned char> bytes = written();
    // Built from a range, the string keeps the zero bytes. The ending is part of the value, so two
    // reads with equal trackers still differ if one was found damaged.
    return std::string(bytes.begin(), bytes.end()) + (th.damaged() ? "|damaged" : "|sound");
}

std::string read_outcome_of(const std::vector<unsigned char>& bytes)
{
    tag_reader th(&bytes);
    return read_outcome(th);
}

// The same bytes through a stream, which takes nothing in place: every
// field goes by the byte readers.
std::string streamed_outcome_of(const std::vector<unsigned char>& bytes)
{
    FILE* file = std::tmpfile();
    // An empty vector may have a null data pointer, so nothing is written for it and the reader
    // meets an empty stream.
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    tag_reader th(file);
    const std::string outcome = read_outcome(th);
    std::fclose(file);
    return outcome;
}

// Records and items are read in place from bytes held in memory, and by the
// byte readers from a stream: both give the same tracker, whole or cut
// short anywhere.
TEST_F(StashTest, InPlaceAndStreamedReadsGiveTheSameTracker)
{
    // The inscription here and the property below add data beyond the plain fields, so the
    // in-place reader also meets items that are not all alike.
    item_record named = make_item(OBJ_WEAPONS, WPN_DAGGER);
    named.inscription = "=f mine";
    item_record with_props = gold(7);
    with_props.props["charges"] = 3;
    StashLevel& d1 = stash_tracker.get_current_level();
    StashRecord three(3, 2);
    three.items = {named, gold(2), with_props};
    three.contents_known = true;
    d1.stashes[three.square_index] = three;
    StashRecord fountain(40, 20);
    fountain.feature = DNGN_FOUNTAIN_BLUE;
    d1.stashes[fountain.square_index] = fountain;
    StashRecord ignored(10, 10);
    ignored.tracked = false;
    ignored.items = {gold(1)};
    d1.stashes[ignored.square_index] = ignored;
    StashShop shop;
    shop.x = 8;
    shop.y = 8;
    shop.name = "A Shop";
    shop.entered = true;
    shop.add_item(make_item(OBJ_ARMOUR, 1), 10);
    d1.shops.push_back(shop);
    level_id d2 = current_level_id();
    // One deeper than the current level, so the file holds two level blocks and a cut can fall in
    // either.
    ++d2.depth;
    StashLevel second;
    second.place = d2;
    second.stashes[85] = StashRecord(5, 1);
    second.stashes[85].items = {gold(9)};
    // Piles of every size class of blocks, and one past them.
    for (int size : {5, 17})
    {
        // Squares (25, 3) and (37, 3), with keys 265 and 277, clear of the record at 85.
        StashRecord pile(20 + size, 3);
        for (int i = 0; i < size; ++i)
            pile.items.push_back(gold(i + 1));
        second.stashes[pile.square_index] = pile;
    }
    stash_tracker.levels[d2] = second;
    const std::vector<unsigned char> good = written();

    EXPECT_EQ(read_outcome_of(good), std::string(good.begin(), good.end()) + "|sound");
    // Runs from no bytes at all to the whole file. What a cut should give is not spelled out; the
    // two ways of reading just have to agree.
    for (size_t cut = 0; cut <= good.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        const std::vector<unsigned char> part(good.begin(), good.begin() + cut);
        EXPECT_EQ(read_outcome_of(part), streamed_outcome_of(part));
    }
}

namespace
{
// One record block of a hand-made file: the item count is that of gold.
struct made_record
{
    int x;
    int y;
    int feature;
    int gold_items;
};

struct made_level
{
    int depth; // of the current branch
    std::vector<made_record> records;
};

// Follows the tracker's own layout field by field. Should that layout change, this has to change
// with it, or the reader will refuse the bytes as damaged.
std::vector<unsigned char> made_file(const std::vector<made_level>& levels)
{
    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    marshall_byte(th, 4);
    marshall_byte(th, 8);
    marshall_float(th, 0);
    marshall_short(th, static_cast<int>(levels.size()));
    for (const made_level& level : levels)
    {
        marshall_short(th, static_cast<int>(level.records.size()));
        level_id place = current_level_id();
        place.depth = level.depth;
        marshall_level_id(th, place);
        for (const made_record& r : level.records)
        {
            marshall_short(th, r.gold_items);
            marshall_byte(th, r.x);
            marshall_byte(th, r.y);
            marshall_byte(th, r.feature);
            marshall_byte(th, NUM_TRAPS);
            // Marks the contents as known, whatever the number of items.
            marshall_byte(th, 1);
            for (int i = 0; i < r.gold_items; ++i)
            {
                item_record coins = make_item(OBJ_GOLD, 0);
                coins.quantity = static_cast<int16_t>(i + 1);
                marshall_item(th, coins);
            }
        }
        // No shops, so a level is kept or dropped by its records alone.
        marshall_short(th, 0);
    }
    return bytes;
}

// "depth: x,y,items ..." for each level kept, in order.
std::string tracker_text()
{
    // The maps are walked in key order, so the text is sorted by depth and then by square,
    // whatever the order in the file.
    std::string text;
    for (const auto& [place, level] : stash_tracker.levels)
    {
        text += std::to_string(place.depth) + ":";
        for (const auto& [square, record] : level.stashes)
            text += " " + std::to_string(record.x) + "," + std::to_string(record.y) + ","
                    + std::to_string(record.items.size());
        text += "; ";
    }
    return text;
}
} // namespace

// A file no save writes (levels out of order or twice, a square twice, a
// square's record followed by one not worth keeping) reads as the tracker
// always read it: a level read again is replaced by its last one that keeps
// something, and a square's record by its last one worth keeping.
TEST_F(StashTest, LevelsAndSquaresWrittenTwiceOrOutOfOrderKeepTheLastKept)
{
    const int floor = DNGN_FLOOR;
    const int fountain = DNGN_FOUNTAIN_BLUE;
    // An empty floor record loses against an earlier one worth keeping: (4, 4) with one item, then
    // with none, stays at one. The same holds a step up, where a repeated level whose records are
    // all dropped leaves the first reading in place.
    const struct
    {
        const char* what;
        std::vector<made_level> levels;
        const char* kept;
    } cases[] = {
        {"levels out of order", {{3, {{1, 1, floor, 1}}}, {1, {{2, 2, floor, 2}}}},
         "1: 2,2,2; 3: 1,1,1; "},
        {"a level again", {{1, {{1, 1, floor, 1}}}, {2, {}}, {1, {{5, 5, floor, 3}}}},
         "1: 5,5,3; "},
        {"a level again with nothing kept",
         {{1, {{1, 1, floor, 1}}}, {1, {{5, 5, floor, 0}}}},
         "1: 1,1,1; "},
        {"a level again after a later one",
         {{1, {{1, 1, floor, 1}}}, {4, {{3, 3, fountain, 0}}}, {1, {{6, 6, floor, 2}}}},
         "1: 6,6,2; 4: 3,3,0; "},
        {"squares out of order", {{1, {{9, 9, floor, 1}, {1, 1, floor, 2}, {5, 1, floor, 1}}}},
         "1: 1,1,2 5,1,1 9,9,1; "},
        {"a square again", {{1, {{4, 4, floor, 1}, {7, 7, floor, 1}, {4, 4, fountain, 2}}}},
         "1: 4,4,2 7,7,1; "},
        {"a square of many items again with one",
         {{1, {{4, 4, floor, 3}, {4, 4, fountain, 1}, {6, 6, floor, 17}, {6, 6, floor, 2}}}},
         "1: 4,4,1 6,6,2; "},
        {"a square again with nothing to keep",
         {{1, {{4, 4, floor, 1}, {4, 4, floor, 0}}}},
         "1: 4,4,1; "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<unsigned char> bytes = made_file(c.levels);
        // The tracker still holds the case before, so a match also shows that a read replaces the
        // old levels rather than adding to them.
        read_back(bytes);
        EXPECT_EQ(tracker_text(), c.kept);
        EXPECT_EQ(read_outcome_of(bytes), streamed_outcome_of(bytes));
    }
}

TEST_F(StashTest, DamagedFilesAreRefusedWhole)
{
    pile(coord_def(3, 2), {gold(1), gold(2)});
    stash_tracker.get_current_level().add_stash(3, 2);
    StashShop shop;
    shop.x = 8;
    shop.y = 8;
    shop.name = "A Shop";
    shop.add_item(make_item(OBJ_ARMOUR, 1), 10);
    stash_tracker.get_current_level().shops.push_back(shop);
    const std::vector<unsigned char> good = written();

    // Every cut of the file is refused, and leaves the tracker empty.
    for (size_t cut = 2; cut < good.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        const std::vector<unsigned char> part(good.begin(), good.begin() + cut);
        // An entry is planted before each read. Without it, finding no levels afterwards would not
        // show that the reader cleared anything.
        stash_tracker.levels[level_id()] = StashLevel();
        read_back(part, true);
        EXPECT_TRUE(stash_tracker.levels.empty());
    }

    // Values out of range: the offset in the file, the byte(s) put there.
    const size_t record = 2 + 4 + 2 + 2 + 6;
    struct damage
    {
        const char* what;
        size_t at;
        std::vector<unsigned char> bytes;
    };
    // The values sit just past a limit where they can. 0x15e1 is 5601 records, one more than the
    // 80 * 70 = 5600 squares of a map; x 80 and y 70 are one past the last column and row. 0xffff
    // reads as -1, and 0x7fff is a legal count that the remaining bytes could not hold.
    const damage cases[] = {
        {"negative level count", 6, {0xff, 0xff}},
        {"negative record count", 8, {0x80, 0x00}},
        {"too many records", 8, {0x15, 0xe1}},
        {"bad level kind", 14, {0, 9}},
        {"a labyrinth", 14, {0, LEVEL_LABYRINTH}},
        {"too many items for the bytes", record, {0x7f, 0xff}},
        {"x off the map", record + 2, {80}},
        {"y off the map", record + 3, {70}},
        {"no such feature", record + 4, {250}},
        {"no such trap", record + 5, {50}},
    };
    for (const damage& d : cases)
    {
        SCOPED_TRACE(d.what);
        // Each case damages a new copy, so one fault at a time is tested.
        std::vector<unsigned char> bad = good;
        std::copy(d.bytes.begin(), d.bytes.end(), bad.begin() + static_cast<long>(d.at));
        read_back(bad, true);
        EXPECT_TRUE(stash_tracker.levels.empty());
    }

    // From disk: a damaged file is skipped with a start-up warning.
    temp_directory dir;
    const std::string path = dir.path + "hero.st";
    {
        std::ofstream out(path, std::ios::binary);
        // Twelve bytes end inside the level id, past the version. The inner block closes the
        // stream, so the bytes are on disk before the file is loaded.
        out.write(reinterpret_cast<const char*>(good.data()), 12);
    }
    stash_tracker.levels[level_id()] = StashLevel();
    EXPECT_FALSE(load_stash_tracker_file(path));
    EXPECT_TRUE(stash_tracker.levels.empty());
    ASSERT_EQ(yorel_state.startup_errors.size(), 1u);
    EXPECT_NE(yorel_state.startup_errors[0].find("is damaged"), std::string::npos);
    {
        std::ofstream out(path, std::ios::binary);
        // Opening the file again empties it, so the whole file replaces the short one instead of
        // following it.
        out.write(reinterpret_cast<const char*>(good.data()), good.size());
    }
    EXPECT_TRUE(load_stash_tracker_file(path));
    // The whole file loads after the damaged one was refused, so the failed read left nothing
    // behind that gets in the way.
    EXPECT_EQ(written(), good);
    EXPECT_TRUE(load_stash_tracker_file(dir.path + "none.st")) << "no file: nothing to read";
}
} // namespace
