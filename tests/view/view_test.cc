// The per-turn redraw over a small fixture level (items, a stack, a cloud,
// a visible monster on an item, an invisible one in shallow water, a wall
// hiding a remembered cell): the show grid, colours and background, the
// remembered map, the text view and the tile pairs handed to the front end,
// for the draw, mapping, clean-map, flash and range cases; the grid repair,
// the single-cell updates (a monster's move, a monster's death), forgetting
// the map, and the world turn's redraw.
#include "view/view.h"

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "frontend/headless_driver.h"
#include "frontend/tilepick-view.h"
#include "game/world_turn.h"
#include "help/tutorial.h"
#include "help/tutorial_hints.h"
#include "items/item_record.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_death.h"
#include "monsters/enchantments.h"
#include "monsters/monster_record.h"
#include "player/player_rates.h"
#include "view/feature_display.h"
#include "view/object_glyph.h"
#include "view_fixture.h"
#include "world/branch.h"
#include "world/cloud.h"
#include "world/feature_glyphs.h"
#include "world/feature_table.h"

namespace
{
class RedrawTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        for (int x = 30; x <= 50; ++x)
            grd(coord_def(x, 32)) = DNGN_ROCK_WALL;
        put_floor_item(0, OBJ_POTIONS, 0, LIGHTRED, potion);
        put_floor_item(1, OBJ_SCROLLS, 0, WHITE, stack, 2);
        put_floor_item(2, OBJ_SCROLLS, 1, WHITE, stack);
        igrd(stack) = 1;
        put_floor_item(3, OBJ_GOLD, 0, YELLOW, goblin_cell);
        put_cloud(0, CLOUD_STINK, cloud_cell, 30);
        monsters& goblin = put_filled(MONS_GOBLIN, goblin_cell);
        goblin.flags |= MF_IN_VIEW;
        grd(water) = DNGN_SHALLOW_WATER;
        monsters& ghost = put_filled(MONS_GOBLIN, water);
        add_enchantment(ghost, monster_enchantment(ENCH_INV, 0, KC_OTHER, 1000));
        env.remembered_map(remembered).object = DNGN_FLOOR;
        env.remembered_map(remembered).knowledge = MAP_SEEN_FLAG;
    }

    const coord_def potion = coord_def(40, 35) + coord_def(2, 0);
    const coord_def stack = coord_def(40, 35) + coord_def(1, 1);
    const coord_def goblin_cell = coord_def(40, 35) + coord_def(0, 2);
    const coord_def cloud_cell = coord_def(40, 35) + coord_def(-2, 0);
    const coord_def water = coord_def(40, 35) + coord_def(-3, 2);
    const coord_def remembered = coord_def(40, 35) + coord_def(4, -6);
    const coord_def floor_cell = coord_def(40, 35) + coord_def(-1, -1);
};
} // namespace

TEST_F(RedrawTest, TheShowGridHoldsWhatIsInView)
{
    redraw_dungeon_view(true, false);
    const struct
    {
        const char* what;
        coord_def cell;
        int object, colour, background;
    } cases[] = {
        {"a potion", potion, DNGN_ITEM_POTION, LIGHTRED, 0},
        {"a stack", stack, DNGN_ITEM_SCROLL, WHITE | CFLAG_HEAP_BRAND, 0},
        {"a goblin on gold", goblin_cell, DNGN_START_OF_MONSTERS + MONS_GOBLIN,
         monster_display_flags(menv[0]), DNGN_ITEM_GOLD},
        {"a cloud", cloud_cell, DNGN_CLOUD, GREEN, DNGN_FLOOR},
        {"an unseen swimmer", water, DNGN_INVIS_EXPOSED, BLUE, DNGN_SHALLOW_WATER},
        {"bare floor", floor_cell, DNGN_FLOOR, LIGHTGREY, 0},
        {"behind the wall", remembered, 0, LIGHTGREY, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(shown_object(c.cell), c.object) << c.what;
        EXPECT_EQ(shown_colour(c.cell), c.colour) << c.what;
        EXPECT_EQ(shown_background(c.cell), c.background) << c.what;
    }
}

TEST_F(RedrawTest, ADrawnRedrawRemembersAndHandsTheTiles)
{
    redraw_dungeon_view(true, false);
    EXPECT_TRUE(cell_seen(potion));
    EXPECT_TRUE(cell_seen(you.pos()));
    EXPECT_FALSE(cell_seen(remembered + coord_def(1, 0)));
    EXPECT_EQ(remembered_object_at(potion), DNGN_ITEM_POTION);
    EXPECT_EQ(remembered_object_at(goblin_cell), DNGN_START_OF_MONSTERS + MONS_GOBLIN);
    EXPECT_EQ(remembered_object_at(water), DNGN_INVIS_EXPOSED);

    // The text view: the player's glyph, a potion, remembered floor in dark
    // grey, and nothing where nothing is known.
    EXPECT_EQ(text_cell(you.pos()).glyph, static_cast<unsigned>(you.glyph));
    EXPECT_EQ(text_cell(potion).glyph, static_cast<unsigned>(feature_glyph(DNGN_ITEM_POTION)));
    EXPECT_EQ(text_cell(potion).colour, LIGHTRED);
    EXPECT_EQ(text_cell(remembered).glyph, static_cast<unsigned>(feature_glyph(DNGN_FLOOR)));
    EXPECT_EQ(text_cell(remembered).colour, DARKGREY);
    EXPECT_EQ(text_cell(remembered + coord_def(1, 0)).glyph, static_cast<unsigned>(' '));

    // The tiles: the player's own, a remembered cell with its mesh, and the
    // remembered words of the cell in sight.
    EXPECT_EQ(handed_tiles(you.pos()).fg, player_tile_word());
    EXPECT_TRUE(handed_tiles(remembered).bg & BG_REMEMBERED_MESH);
    EXPECT_FALSE(handed_tiles(potion).bg & (BG_REMEMBERED_MESH | BG_MAPPED_MESH));
    EXPECT_EQ(handed_tiles(potion).fg, env.tile_fg_memory(potion));
    EXPECT_NE(env.tile_fg_memory(goblin_cell), 0u);
}

TEST_F(RedrawTest, WithoutDrawItNothingIsRememberedButMonstersWake)
{
    monsters& goblin = menv[0];
    goblin.behaviour = BEH_SLEEP;
    turn_stealth = 1; // every roll notices
    redraw_dungeon_view(false, true);
    EXPECT_FALSE(cell_seen(potion));
    EXPECT_EQ(remembered_object_at(potion), 0);
    EXPECT_TRUE(vezaz_framework.m_dungeon_region->m_cell_words.empty());
    EXPECT_EQ(shown_object(potion), DNGN_ITEM_POTION) << "the show grid is up to date";
    EXPECT_EQ(goblin.behaviour, BEH_SEEK);
    EXPECT_EQ(goblin.foe, MHITYOU);

    // Without updates (or in the arena) sleepers sleep on.
    goblin.behaviour = BEH_SLEEP;
    redraw_dungeon_view(false, false);
    EXPECT_EQ(goblin.behaviour, BEH_SLEEP);
    yorel_state.arena = true;
    redraw_dungeon_view(false, true);
    EXPECT_EQ(goblin.behaviour, BEH_SLEEP);
}

TEST_F(RedrawTest, RestingRunningAndSleepRememberWithoutDrawing)
{
    const struct
    {
        const char* what;
        int runmode;
        int travel_delay;
        bool asleep;
    } cases[] = {
        {"resting", 5, 20, false},
        {"running, no delay", -1, -1, false},
        {"asleep", 0, 20, true},
    };
    for (const auto& c : cases)
    {
        forget_cell(potion);
        you.run_info.mode = c.runmode;
        options.travel_delay = c.travel_delay;
        you.duration[DUR_SLEEP] = c.asleep ? 10 : 0;
        you.flash_colour = RED;
        redraw_dungeon_view(true, false);
        EXPECT_TRUE(cell_seen(potion)) << c.what;
        EXPECT_TRUE(vezaz_framework.m_dungeon_region->m_cell_words.empty()) << c.what;
        EXPECT_EQ(you.flash_colour, 0) << c.what;
    }
    // Running with a delay draws.
    you.duration[DUR_SLEEP] = 0;
    you.run_info.mode = -1;
    options.travel_delay = 0;
    redraw_dungeon_view(true, false);
    EXPECT_FALSE(vezaz_framework.m_dungeon_region->m_cell_words.empty());
    you.run_info = runrest();
}

TEST_F(RedrawTest, ALevelThatMayNotBeMappedRemembersNothing)
{
    env.level_flags |= BFLAG_NOT_MAPPABLE;
    redraw_dungeon_view(true, false);
    EXPECT_FALSE(cell_seen(potion));
    EXPECT_EQ(remembered_object_at(potion), 0);
    EXPECT_EQ(env.tile_fg_memory(goblin_cell), 0u);
    // Cells in sight are drawn all the same; out of sight nothing shows.
    EXPECT_EQ(text_cell(potion).glyph, static_cast<unsigned>(feature_glyph(DNGN_ITEM_POTION)));
    EXPECT_EQ(text_cell(remembered + coord_def(1, 0)).glyph, static_cast<unsigned>(' '));
    EXPECT_FALSE(vezaz_framework.m_dungeon_region->m_cell_words.empty());
}

TEST_F(RedrawTest, CleanMapRemembersWhatTheMonsterStandsOn)
{
    options.clean_map = true;
    redraw_dungeon_view(true, false);
    EXPECT_EQ(shown_object(goblin_cell), DNGN_START_OF_MONSTERS + MONS_GOBLIN);
    EXPECT_EQ(remembered_object_at(goblin_cell), DNGN_ITEM_GOLD);
    EXPECT_EQ(remembered_object_at(cloud_cell), DNGN_FLOOR);
    EXPECT_EQ(env.tile_fg_memory(goblin_cell), 0u);
    EXPECT_EQ(text_cell(goblin_cell).glyph, static_cast<unsigned>(monster_glyph(MONS_GOBLIN)))
        << "the display keeps the monster";
}

TEST_F(RedrawTest, AFlashColoursOneRedraw)
{
    redraw_dungeon_view(true, false);
    const tile_word_pair plain = handed_tiles(potion);
    you.flash_colour = LIGHTMAGENTA;
    redraw_dungeon_view(true, false);
    EXPECT_EQ(text_cell(potion).colour, LIGHTMAGENTA);
    EXPECT_EQ(text_cell(floor_cell).colour, LIGHTMAGENTA);
    EXPECT_EQ(text_cell(remembered).colour, DARKGREY);
    EXPECT_EQ(handed_tiles(potion).bg, plain.bg) << "tiles are not flashed";
    EXPECT_EQ(you.flash_colour, 0);
    redraw_dungeon_view(true, false);
    EXPECT_EQ(text_cell(potion).colour, LIGHTRED);

    // Berserk tints the whole view red.
    you.duration[DUR_BERSERKER] = 5;
    redraw_dungeon_view(true, false);
    EXPECT_EQ(text_cell(potion).colour, RED);
    you.duration[DUR_BERSERKER] = 0;
}

TEST_F(RedrawTest, AShownRangeGreysOutWhatLiesBeyond)
{
    options.shown_range = 3;
    const coord_def far = coord_def(40, 35) + coord_def(4, 0), near = you.pos() + coord_def(3, 0);
    redraw_dungeon_view(true, false);
    EXPECT_EQ(text_cell(far).colour, DARKGREY);
    EXPECT_TRUE(handed_tiles(far).bg & BG_OUT_OF_RANGE);
    EXPECT_NE(text_cell(near).colour, DARKGREY);
    EXPECT_FALSE(handed_tiles(near).bg & BG_OUT_OF_RANGE);
    EXPECT_EQ(text_cell(potion).colour, LIGHTRED);
    EXPECT_EQ(text_cell(remembered).colour, DARKGREY);
    EXPECT_FALSE(handed_tiles(remembered).bg & BG_OUT_OF_RANGE);

    options.shown_range = 0;
    redraw_dungeon_view(true, false);
    EXPECT_FALSE(handed_tiles(far).bg & BG_OUT_OF_RANGE);
}

TEST_F(RedrawTest, InTheArenaThePlayersCellIsAnyCell)
{
    yorel_state.arena = true;
    redraw_dungeon_view(true, false);
    EXPECT_EQ(text_cell(you.pos()).glyph, static_cast<unsigned>(feature_glyph(DNGN_FLOOR)));
    EXPECT_NE(handed_tiles(you.pos()).fg, player_tile_word());
}

TEST_F(RedrawTest, AMonsterOffTheGridIsPutBack)
{
    monsters& goblin = menv[0];
    mgrd(goblin_cell) = NON_MONSTER;
    take_messages();
    redraw_dungeon_view(true, false);
    EXPECT_EQ(take_messages(),
              "error:monster goblin (0) at (40, 37) was improperly placed.  Updating mgrd.\n");
    EXPECT_EQ(mgrd(goblin_cell), 0);
    (void)goblin;
}

TEST_F(RedrawTest, AMonsterOnAnotherMonstersCellStopsTheGame)
{
    mgrd(goblin_cell) = 1;
    EXPECT_DEATH(redraw_dungeon_view(true, false), "mgrd\\(monster->pos\\(\\)\\) == NON_MONSTER");
}

TEST_F(RedrawTest, ViewUpdateRedrawsWhileTheTurnIsAhead)
{
    EXPECT_FALSE(view_update());
    EXPECT_FALSE(cell_seen(potion));
    you.num_turns = 1;
    EXPECT_TRUE(view_update());
    EXPECT_TRUE(cell_seen(potion));
    // The view is current until the turn moves on.
    EXPECT_FALSE(view_update());
    you.num_turns = 2;
    EXPECT_TRUE(view_update());
}

TEST_F(RedrawTest, OneCellIsUpdatedWithoutARedraw)
{
    redraw_dungeon_view(true, false);
    monsters& goblin = menv[0];
    const coord_def to = goblin_cell + coord_def(1, 0);
    mgrd(goblin_cell) = NON_MONSTER;
    goblin.position = to;
    mgrd(to) = 0;
    update_view_cell(goblin_cell);
    update_view_cell(to);
    EXPECT_EQ(shown_object(goblin_cell), DNGN_ITEM_GOLD);
    EXPECT_EQ(shown_colour(goblin_cell), YELLOW);
    EXPECT_EQ(shown_object(to), DNGN_START_OF_MONSTERS + MONS_GOBLIN);

    // The player's cell and cells outside the view are left alone.
    const int before = shown_object(you.pos());
    update_view_cell(you.pos());
    update_view_cell(you.pos() + coord_def(20, 0));
    EXPECT_EQ(shown_object(you.pos()), before);
}

// What the dungeon view shows of a cell while the game waits for a key.
static coord_def watched_cell;
static tile_word_pair watched_tiles;
static size_t watched_labels = 0;
static int watch_the_cell()
{
    const DungeonRegion& view = *vezaz_framework.m_dungeon_region;
    const coord_def d = watched_cell - view.m_window_origin;
    const size_t at = static_cast<size_t>(2 * (d.x + d.y * view.mx));
    watched_tiles.fg = view.m_cell_words.at(at);
    watched_tiles.bg = view.m_cell_words.at(at + 1);
    watched_labels = 0;
    for (const view_tag& tag : view.m_text_tags[VIEW_TAG_MONSTER_NAME])
        watched_labels += tag.cell == watched_cell;
    return ' ';
}

// A killed monster leaves the view before its kill message can wait at a
// "--more--". The message waits when the next one comes (here the word on a
// kill without reward, while the death is still under way: the cell shows
// what lies under the monster, without its name) or when the view is next
// brought up to date (after the death: the cell shows what the monster
// left, here the item it carried, as the full redraw that follows shows
// it, and the remembered map holds no monster there).
TEST_F(RedrawTest, AKilledMonsterLeavesItsCellBeforeItsMoreWaits)
{
    options.show_more_prompt = true;
    options.force_more_message.push_back(channel_filter("You kill"));
    watched_cell = goblin_cell;
    for (const bool unrewarding : {true, false})
    {
        monsters& goblin = unrewarding ? menv[0] : put_filled(MONS_GOBLIN, goblin_cell);
        const int hp = goblin.hp;
        goblin.hp = 0;
        redraw_dungeon_view(true, false);
        const tile_word_pair under = handed_tiles(goblin_cell);
        goblin.hp = hp;
        redraw_dungeon_view(true, false);
        ASSERT_NE(handed_tiles(goblin_cell).fg, under.fg) << "the goblin is drawn";
        vezaz_framework.add_view_tag(VIEW_TAG_MONSTER_NAME, "goblin", goblin_cell);

        const int slot = unrewarding ? 4 : 5;
        item_record& carried = mitm[slot];
        carried.clear();
        carried.base_type = unrewarding ? OBJ_POTIONS : OBJ_WANDS;
        carried.sub_type = 1;
        carried.quantity = 1;
        carried.colour = LIGHTBLUE;
        carried.set_holding_monster(goblin.monster_index());
        goblin.inv[MSLOT_POTION] = static_cast<short>(slot);
        if (unrewarding)
            goblin.flags |= MF_NO_REWARD;

        take_messages();
        clear_skip_more();
        watched_tiles = tile_word_pair();
        watched_labels = 9;
        set_headless_key_source(watch_the_cell);
        goblin.hp = 0;
        monster_death(goblin, KILL_PLAYER, NON_MONSTER, false, false);
        const bool waited_in_death = watched_labels != 9;
        const tile_word_pair after = handed_tiles(goblin_cell);
        flush_pending_message();
        set_headless_key_source(nullptr);

        EXPECT_NE(take_messages().find("You kill the goblin!"), std::string::npos);
        EXPECT_EQ(waited_in_death, unrewarding);
        EXPECT_EQ(watched_labels, 0u) << unrewarding;
        EXPECT_EQ(watched_tiles.fg, unrewarding ? under.fg : after.fg) << unrewarding;
        EXPECT_EQ(watched_tiles.bg, unrewarding ? under.bg : after.bg) << unrewarding;

        EXPECT_NE(after.fg, under.fg) << "the dropped item lies there";
        EXPECT_LT(remembered_object_at(goblin_cell), DNGN_START_OF_MONSTERS);
        redraw_dungeon_view(true, false);
        EXPECT_EQ(handed_tiles(goblin_cell).fg, after.fg) << unrewarding;
        EXPECT_EQ(handed_tiles(goblin_cell).bg, after.bg) << unrewarding;
    }
    options.force_more_message.pop_back();
    options.show_more_prompt = false;
}

TEST_F(RedrawTest, ClearingTheMapKeepsItemsMappedCellsAndDetections)
{
    redraw_dungeon_view(true, false);
    const coord_def mapped = coord_def(40, 35) + coord_def(-5, -6);
    const coord_def detected = coord_def(40, 35) + coord_def(-6, -6);
    env.remembered_map(mapped).object = DNGN_FLOOR;
    env.remembered_map(mapped).knowledge = MAP_MAPPED_FLAG;
    env.remembered_map(detected).object = DNGN_START_OF_MONSTERS + MONS_GOBLIN;
    env.remembered_map(detected).knowledge = MAP_DETECTED_MONSTER;

    clear_remembered_map(false, false);
    EXPECT_EQ(remembered_object_at(potion), DNGN_ITEM_POTION) << "items stay";
    EXPECT_EQ(remembered_object_at(goblin_cell), DNGN_FLOOR) << "a seen monster goes";
    EXPECT_TRUE(cell_seen(goblin_cell));
    EXPECT_EQ(env.tile_fg_memory(goblin_cell), 0u);
    EXPECT_EQ(remembered_object_at(mapped), DNGN_FLOOR);
    EXPECT_EQ(remembered_object_at(detected), DNGN_START_OF_MONSTERS + MONS_GOBLIN);

    clear_remembered_map(true, true);
    EXPECT_EQ(remembered_object_at(detected), 0) << "never seen: nothing is left";
    EXPECT_FALSE(cell_detected_monster(detected));
}

TEST_F(RedrawTest, TheWorldTurnRedrawsWithUpdates)
{
    monsters& goblin = menv[0];
    goblin.behaviour = BEH_SLEEP;
    you.berserk_penalty = 0;
    you.duration[DUR_BERSERKER] = 10; // always noticed
    world_turn();
    EXPECT_TRUE(cell_seen(potion));
    EXPECT_FALSE(vezaz_framework.m_dungeon_region->m_cell_words.empty());
    EXPECT_EQ(goblin.behaviour, BEH_SEEK);
    you.duration[DUR_BERSERKER] = 0;
}

// A tutorial hint's label and cursor point at what the player saw; the world
// turn takes them away while the tutorial runs, so they never stay behind
// on a cell the monster has left or died on. Without a tutorial they are the
// list of visible things' own and stay.
TEST_F(RedrawTest, TheWorldTurnTakesTheTutorialsLabelAndCursorAway)
{
    const coord_def cell = goblin_cell;
    const DungeonRegion& view = *vezaz_framework.m_dungeon_region;
    for (const int events_left : {1, 0})
    {
        options.tutorial.event_pending.init(false);
        options.tutorial.events_left = events_left;
        tutorial_cursor_at(cell);
        tutorial_label_at(cell, "A goblin");
        world_turn();
        if (events_left)
        {
            EXPECT_TRUE(view.m_text_tags[VIEW_TAG_MARKER].empty());
            EXPECT_EQ(view.cursor_slot(VIEW_CURSOR_MARK), NO_CURSOR);
        }
        else
        {
            ASSERT_EQ(view.m_text_tags[VIEW_TAG_MARKER].size(), 1u);
            EXPECT_EQ(view.m_text_tags[VIEW_TAG_MARKER][0].text, "A goblin");
            EXPECT_EQ(view.cursor_slot(VIEW_CURSOR_MARK), cell);
        }
    }
    options.tutorial.events_left = 0;
    vezaz_framework.clear_view_tags(VIEW_TAG_MARKER);
}
