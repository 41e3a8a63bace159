// The colour rules of an object at a cell and their order, the sanctuary's
// random colours, the brands, monster colour words, remembered glyphs, the
// map colour outside line of sight and the level-map search keys.
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "config/colours.h"
#include "config/options.h"
#include "dungeon_rules/magic_mapping.h"
#include "dungeon_rules/overmap.h"
#include "foundation/state.h"
#include "items/items.h"
#include "monster_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "test_items.h"
#include "travel/travel.h"
#include "travel/travel_cache.h"
#include "travel/travel_pathfind.h"
#include "travel_probe.h"
#include "view/feature_display.h"
#include "view/map_colour.h"
#include "view/object_glyph.h"
#include "world/map_knowledge.h"

class ObjectGlyphs : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        init_char_table(0);
        init_feature_table();
        known_altars.clear();
    }
    void TearDown() override
    {
        borrow_travel_distance_grid().init(0);
        known_altars.clear();
        MonsterWorldTest::TearDown();
    }

    // The drawn colour of an object at a cell, with the colour passed in.
    static int colour_of(const coord_def& cell, int object, int colour_in)
    {
        unsigned glyph = 0;
        int colour = colour_in;
        cell_object_glyph(cell, object, &glyph, &colour, false);
        return colour;
    }

    const coord_def cell{45, 35};     // in view, four steps east of the player
    const coord_def far_cell{70, 60}; // out of sight
};

TEST_F(ObjectGlyphs, ColourRulesInTheirOrder)
{
    struct colour_case
    {
        const char* what;
        std::function<void(const coord_def&)> setup;
        int object;
        int colour_in;
        int expected;
    };
    auto bloody = [](const coord_def& c) { env.remembered_map(c).flags |= MAP_BLOODY_FLAG; };
    auto sanctuary = [](const coord_def& c) { env.remembered_map(c).flags |= MAP_SANCTUARY_1; };
    auto grid_colour = [](const coord_def& c) { env.grid_colours(c) = GREEN; };
    auto nothing = [](const coord_def&) {};
    const colour_case cases[] = {
        {"the row's colour", nothing, DNGN_FOUNTAIN_BLUE, 0, BLUE},
        {"an item keeps the colour passed in", nothing, DNGN_ITEM_POTION, LIGHTRED, LIGHTRED},
        {"a cell colour", grid_colour, DNGN_FOUNTAIN_BLUE, 0, GREEN},
        {"blood over the cell colour", [&](const coord_def& c) { grid_colour(c), bloody(c); },
         DNGN_FOUNTAIN_BLUE, 0, RED},
        {"the sanctuary's pattern over blood",
         [&](const coord_def& c) { grid_colour(c), bloody(c), sanctuary(c); }, DNGN_FOUNTAIN_BLUE,
         0, YELLOW},
        {"below 31 no sanctuary colour", sanctuary, DNGN_CLOSED_DOOR, 0, LIGHTGREY},
        {"no blood on an altar", [&](const coord_def& c) { grd(c) = DNGN_ALTAR_ZIN, bloody(c); },
         DNGN_FOUNTAIN_BLUE, 0, BLUE},
        {"no blood on a trap", [&](const coord_def& c) { grd(c) = DNGN_TRAP_MAGICAL, bloody(c); },
         DNGN_FOUNTAIN_BLUE, 0, BLUE},
        {"blood only on terrain", bloody, DNGN_ITEM_POTION, CYAN, CYAN},
        {"a monster keeps the colour passed in",
         [&](const coord_def& c) { grid_colour(c), bloody(c), sanctuary(c); },
         DNGN_START_OF_MONSTERS + MONS_GOBLIN, LIGHTRED, LIGHTRED},
        {"the brand flag stays and is drawn", nothing, DNGN_ITEM_POTION, CFLAG_HEAP_BRAND | RED,
         RED << 4},
    };
    for (const colour_case& c : cases)
    {
        reset_level();
        grd.init(DNGN_FLOOR);
        c.setup(cell);
        EXPECT_EQ(c.expected, colour_of(cell, c.object, c.colour_in)) << c.what;
    }
    // Away from a real cell the cell's marks do not count.
    bloody(coord_def(0, 0));
    EXPECT_EQ(BLUE, colour_of(coord_def(0, 0), DNGN_FOUNTAIN_BLUE, 0));
}

TEST_F(ObjectGlyphs, MesmerisersDarkenCellsThePlayerIsDrawnFrom)
{
    monsters& siren = put_monster(MONS_GOBLIN, coord_def(50, 35));
    you.duration[DUR_MESMERISED] = 10;
    you.mesmerisers = {monster_index(siren)};
    env.remembered_map(coord_def(35, 35)).flags = MAP_SANCTUARY_1;
    // The player (10 from the siren) is nearer than (35, 35) (15 from it).
    EXPECT_EQ(DARKGREY, colour_of(coord_def(35, 35), DNGN_FOUNTAIN_BLUE, 0));
    EXPECT_EQ(LIGHTGREY, colour_of(coord_def(35, 35), DNGN_CLOSED_DOOR, 0));
    // A cell nearer the siren than the player is drawn as ever.
    EXPECT_EQ(BLUE, colour_of(cell, DNGN_FOUNTAIN_BLUE, 0));
    you.duration[DUR_MESMERISED] = 0;
    EXPECT_EQ(YELLOW, colour_of(coord_def(35, 35), DNGN_FOUNTAIN_BLUE, 0));
}

TEST_F(ObjectGlyphs, SanctuaryColoursAreDrawnAnewAtEachCall)
{
    env.remembered_map(cell).flags = MAP_SANCTUARY_2;
    std::map<int, int> counts;
    const int draws = 12000;
    for (int i = 0; i < draws; ++i)
        ++counts[colour_of(cell, DNGN_FLOOR, LIGHTBLUE)];
    ASSERT_EQ(3u, counts.size());
    EXPECT_NEAR(draws * 3 / 4, counts[WHITE], 300);
    EXPECT_NEAR(draws / 6, counts[LIGHTCYAN], 200);
    EXPECT_NEAR(draws / 12, counts[LIGHTGREY], 150);
}

TEST_F(ObjectGlyphs, StairEmphasis)
{
    const coord_def down = cell, up = cell + coord_def(0, 1);
    grd(down) = DNGN_STONE_STAIRS_DOWN_I;
    grd(up) = DNGN_STONE_STAIRS_UP_I;
    // On the first level only down stairs stand out, until travel knows
    // where they lead.
    EXPECT_EQ(WHITE, colour_of(down, DNGN_STONE_STAIRS_DOWN_I, 0));
    EXPECT_EQ(LIGHTGREY, colour_of(up, DNGN_STONE_STAIRS_UP_I, 0));
    you.your_level = 3;
    EXPECT_EQ(WHITE, colour_of(up, DNGN_STONE_STAIRS_UP_I, 0));
    learn_stair_destination(up, level_position{level_id{BRANCH_MAIN_DUNGEON, 3, LEVEL_DUNGEON}, coord_def(1, 1)});
    EXPECT_EQ(LIGHTGREY, colour_of(up, DNGN_STONE_STAIRS_UP_I, 0));
    travel_cache.clear();
    you.branch = BRANCH_VESTIBULE_OF_HELL;
    EXPECT_EQ(LIGHTGREY, colour_of(down, DNGN_STONE_STAIRS_DOWN_I, 0));
    // Escape hatches have no emphasis colour of their own.
    you.branch = BRANCH_MAIN_DUNGEON;
    EXPECT_EQ(BROWN, colour_of(down, DNGN_ESCAPE_HATCH_DOWN, 0));
}

TEST_F(ObjectGlyphs, GlyphsNotableTerrainAndFailures)
{
    unsigned glyph = 0;
    cell_object_glyph(cell, DNGN_FLOOR, &glyph, nullptr, true);
    EXPECT_EQ(unsigned(','), glyph);
    cell_object_glyph(cell, DNGN_START_OF_MONSTERS + MONS_GOBLIN, &glyph, nullptr, false);
    EXPECT_EQ(unsigned(monster_glyph(MONS_GOBLIN)), glyph);

    // A notable feature drawn at a real cell is noted on the overview.
    grd(cell) = DNGN_ALTAR_ZIN;
    cell_object_glyph(coord_def(0, 0), DNGN_ALTAR_ZIN, &glyph, nullptr, false);
    EXPECT_TRUE(known_altars.empty());
    EXPECT_EQ(unsigned('_'), terrain_glyph_at(cell));
    EXPECT_EQ(1u, known_altars.size());

    int colour = 0;
    EXPECT_DEATH(cell_object_glyph(cell, DNGN_FLOOR, nullptr, &colour, false), "ch != NULL");
    EXPECT_DEATH(cell_object_glyph(cell, 290, &glyph, &colour, false),
                 "object >= DNGN_START_OF_MONSTERS");
}

TEST_F(ObjectGlyphs, RememberedAndScreenGlyphs)
{
    EXPECT_EQ(unsigned(' '), remembered_glyph_at(far_cell.x, far_cell.y));
    set_remembered_cell(far_cell, DNGN_ROCK_WALL, 0);
    set_cell_mapped(far_cell);
    EXPECT_EQ(unsigned('*'), remembered_glyph_at(far_cell.x, far_cell.y)); // the magic glyph
    set_cell_seen(far_cell);
    EXPECT_EQ(unsigned('#'), remembered_glyph_at(far_cell.x, far_cell.y));
    // Only walls and floors have a glyph of their own for mapped cells.
    set_remembered_cell(far_cell, DNGN_ALTAR_ZIN, 0);
    forget_cell(far_cell.x, far_cell.y).object = DNGN_ALTAR_ZIN;
    set_cell_mapped(far_cell);
    EXPECT_EQ(unsigned('_'), remembered_glyph_at(far_cell.x, far_cell.y));
    EXPECT_DEATH(remembered_glyph_at(80, 5), "index < SIZE");

    // In view the view's object shows; out of it the remembered glyph.
    const coord_def show = cell - you.pos() + coord_def(ENV_SHOW_OFFSET, ENV_SHOW_OFFSET);
    env.player_los_grid(show) = DNGN_CLOSED_DOOR;
    EXPECT_EQ(unsigned('+'), screen_glyph_at(cell));
    EXPECT_EQ(unsigned('_'), screen_glyph_at(far_cell.x, far_cell.y));
}

TEST_F(ObjectGlyphs, GlyphTextAndItsHook)
{
    EXPECT_EQ("#", glyph_to_string('#'));
    EXPECT_EQ(std::string(1, char(0xb1)), glyph_to_string(0x2b1));
    yorel_state.glyph_to_string_hook = [](unsigned g) { return "<" + std::to_string(g) + ">"; };
    EXPECT_EQ("#", glyph_to_string('#')); // not in the unicode set
    options.char_set = 3;
    EXPECT_EQ("<9618>", glyph_to_string(9618));
}

TEST_F(ObjectGlyphs, Brands)
{
    struct brand_case
    {
        int colour, brand;
        bool intensity;
        int expected;
    };
    const int hilite_green = GREEN * 256 + CHATTR_HILITE;
    const brand_case cases[] = {
        {RED, CHATTR_NORMAL, true, RED},
        {RED, hilite_green, true, (GREEN << 4) | RED},
        {GREEN, hilite_green, false, GREEN << 4}, // black on the background
        {RED, CHATTR_HILITE, true, RED},          // no background
        {RED, CHATTR_REVERSE, true, RED << 4},
        {BLACK, CHATTR_REVERSE, true, 128},
        {DARKGREY, CHATTR_REVERSE, true, DARKGREY << 4},
        {BLACK, CHATTR_REVERSE, false, 112},
        {DARKGREY, CHATTR_REVERSE, false, 120},
        {LIGHTRED, CHATTR_REVERSE, false, RED << 4},
        {LIGHTRED, CHATTR_BOLD, false, RED << 4}, // every other kind is reverse
        {BLUE, CHATTR_UNDERLINE, true, BLUE << 4},
    };
    for (const brand_case& c : cases)
    {
        options.dos_use_background_intensity = c.intensity;
        EXPECT_EQ(c.expected, apply_colour_brand(c.colour, c.brand))
            << c.colour << " " << c.brand << " " << c.intensity;
    }

    // A colour word draws with the brand of its one flag.
    options.dos_use_background_intensity = true;
    options.friend_brand = hilite_green;
    options.heap_brand = CHATTR_NORMAL;
    EXPECT_EQ((GREEN << 4) | RED, resolve_display_colour(CFLAG_FRIEND_BRAND | RED));
    EXPECT_EQ(RED, resolve_display_colour(CFLAG_HEAP_BRAND | RED));
    EXPECT_EQ(RED, resolve_display_colour(CFLAG_FRIEND_BRAND | CFLAG_HEAP_BRAND | RED));
    // Element colours become console colours when drawn.
    for (int i = 0; i < 50; ++i)
        EXPECT_LT(resolve_display_colour(ETC_SHIMMER_BLUE), 16);
    unsigned glyph = 0;
    int colour = 0;
    feature_glyph_and_colour(DNGN_LAVA, glyph, colour);
    EXPECT_EQ(unsigned('{'), glyph);
    EXPECT_EQ(RED, colour);
}

TEST_F(ObjectGlyphs, MonsterColourWords)
{
    options.stab_brand = CHATTR_REVERSE;
    options.heap_brand = CHATTR_REVERSE;
    options.feature_item_brand = CHATTR_REVERSE;
    monsters& goblin = put_monster(MONS_GOBLIN, cell);
    goblin.colour = CYAN;
    EXPECT_EQ(CYAN, monster_display_flags(goblin));
    add_enchantment(goblin, monster_enchantment(ENCH_BERS));
    EXPECT_EQ(RED, monster_display_flags(goblin));
    goblin.attitude = ATT_FRIENDLY;
    EXPECT_EQ(CFLAG_FRIEND_BRAND | RED, monster_display_flags(goblin));
    goblin.attitude = ATT_GOOD_NEUTRAL;
    EXPECT_EQ(CFLAG_NEUTRAL_BRAND | RED, monster_display_flags(goblin));
    add_enchantment(goblin, monster_enchantment(ENCH_CHARM));
    EXPECT_EQ(CFLAG_FRIEND_BRAND | RED, monster_display_flags(goblin)); // friendly first

    monsters& sleeper = put_monster(MONS_GOBLIN, cell + coord_def(1, 0));
    sleeper.colour = CYAN;
    sleeper.behaviour = BEH_SLEEP;
    EXPECT_EQ(CFLAG_STAB_BRAND | CYAN, monster_display_flags(sleeper));
    options.stab_brand = CHATTR_NORMAL;
    EXPECT_EQ(CYAN, monster_display_flags(sleeper));

    // A stationary monster shows the stairs or the heap under it.
    monsters& plant = put_monster(MONS_PLANT, cell + coord_def(2, 0));
    plant.colour = GREEN;
    move_item_to_cell(make_item(OBJ_WEAPONS, 1), plant.pos());
    EXPECT_EQ(CFLAG_HEAP_BRAND | GREEN, monster_display_flags(plant));
    yorel_state.arena = true;
    EXPECT_EQ(GREEN, monster_display_flags(plant));
    yorel_state.arena = false;
    grd(plant.pos()) = DNGN_STONE_STAIRS_DOWN_I;
    EXPECT_EQ(CFLAG_FEATURE_ITEM_BRAND | GREEN, monster_display_flags(plant));

    // The glyph of a monster takes its colour word, resolved.
    unsigned glyph = 0;
    int colour = 0;
    monster_glyph_and_colour(sleeper, glyph, colour);
    EXPECT_EQ(unsigned(monster_glyph(MONS_GOBLIN)), glyph);
    EXPECT_EQ(CYAN, colour);

    item_record potion = make_item(OBJ_POTIONS, 1);
    potion.colour = LIGHTMAGENTA;
    get_item_glyph(potion, glyph, colour);
    EXPECT_EQ(unsigned('!'), glyph);
    EXPECT_EQ(LIGHTMAGENTA, colour);
}

TEST_F(ObjectGlyphs, MapColourOverKnowledge)
{
    grd(far_cell) = DNGN_STONE_STAIRS_DOWN_I;
    EXPECT_EQ(BLACK, map_cell_colour(far_cell, false, false)); // never known

    set_remembered_cell(far_cell, DNGN_STONE_STAIRS_DOWN_I, 0);
    set_cell_mapped(far_cell);
    EXPECT_EQ(RED, map_cell_colour(far_cell, false, false)); // mapped colour
    set_cell_seen(far_cell);
    EXPECT_EQ(WHITE, map_cell_colour(far_cell, false, false)); // unexplored stairs
    learn_stair_destination(far_cell, level_position{level_id{BRANCH_MAIN_DUNGEON, 2, LEVEL_DUNGEON},
                                               coord_def(1, 1)});
    EXPECT_EQ(RED, map_cell_colour(far_cell, false, false)); // known colour
    travel_cache.clear();

    // Out of sight the remembered feature counts, not the real one.
    grd(far_cell) = DNGN_FLOOR;
    EXPECT_EQ(WHITE, map_cell_colour(far_cell, false, false));
    set_remembered_cell(cell, DNGN_ALTAR_ZIN, 0);
    set_cell_seen(cell);
    EXPECT_EQ(DARKGREY, map_cell_colour(cell, false, false)); // in view: the floor

    // Detection marks, item before monster.
    set_detected_monster(far_cell.x, far_cell.y, true);
    EXPECT_EQ(LIGHTRED, map_cell_colour(far_cell, false, false));
    set_detected_item(far_cell, true);
    EXPECT_EQ(GREEN, map_cell_colour(far_cell, false, false));

    // A remembered item keeps its stored colour when item colours are asked.
    const coord_def heap = far_cell + coord_def(1, 0);
    set_remembered_cell(heap, DNGN_ITEM_POTION, CFLAG_HEAP_BRAND | LIGHTMAGENTA);
    set_cell_seen(heap);
    EXPECT_EQ(CFLAG_HEAP_BRAND | LIGHTMAGENTA, map_cell_colour(heap, true, false));
    EXPECT_EQ(DARKGREY, map_cell_colour(heap, false, false));

    // An item on stairs or a trap is branded.
    options.dos_use_background_intensity = true;
    const coord_def stairs = far_cell + coord_def(2, 0), trap = far_cell + coord_def(3, 0);
    grd(stairs) = DNGN_STONE_STAIRS_UP_I;
    grd(trap) = DNGN_TRAP_MAGICAL;
    for (const coord_def& c : {stairs, trap})
    {
        set_remembered_cell(c, grd(c), 0);
        set_cell_seen(c);
        move_item_to_cell(make_item(OBJ_WEAPONS, 1), c);
    }
    EXPECT_EQ(GREEN << 4, map_cell_colour(stairs, false, false)); // known colour reversed
    EXPECT_EQ(MAGENTA << 4, map_cell_colour(trap, false, false));
    options.feature_item_brand = options.trap_item_brand = 0;
    EXPECT_EQ(GREEN, map_cell_colour(stairs, false, false));
    EXPECT_EQ(MAGENTA, map_cell_colour(trap, false, false));
}

TEST_F(ObjectGlyphs, MapColourWhileMesmerised)
{
    // A dark grey cell that the player may walk to stands out in light grey.
    set_remembered_cell(far_cell, DNGN_FLOOR, 0);
    set_cell_seen(far_cell);
    monsters& siren = put_monster(MONS_GOBLIN, far_cell + coord_def(-2, 0));
    you.duration[DUR_MESMERISED] = 10;
    you.mesmerisers = {monster_index(siren)};
    EXPECT_EQ(LIGHTGREY, map_cell_colour(far_cell, false, false));
    // Not when the player is nearer the siren than the cell is ...
    siren.position = you.pos() + coord_def(1, 0);
    EXPECT_EQ(DARKGREY, map_cell_colour(far_cell, false, false));
    // ... nor for solid cells, nor when not mesmerised.
    siren.position = far_cell + coord_def(-2, 0);
    grd(far_cell) = DNGN_ROCK_WALL;
    EXPECT_EQ(DARKGREY, map_cell_colour(far_cell, false, false));
    grd(far_cell) = DNGN_FLOOR;
    you.duration[DUR_MESMERISED] = 0;
    EXPECT_EQ(DARKGREY, map_cell_colour(far_cell, false, false));
}

TEST_F(ObjectGlyphs, MapColourWithTravelColours)
{
    const coord_def c = far_cell;
    set_remembered_cell(c, DNGN_FLOOR, 0);
    set_cell_seen(c);
    const std::pair<int, int> cases[] = {
        {5, options.tc_reachable},           {-20099, options.tc_excluded},
        {-20100, options.tc_exclude_circle}, {-7, options.tc_dangerous},
        {0, options.tc_disconnected},        {0x10005, options.tc_reachable}, // low 16 bits
    };
    for (const auto& t : cases)
    {
        borrow_travel_distance_grid()(c) = t.first;
        EXPECT_EQ(t.second, map_cell_colour(c, false, true)) << t.first;
        EXPECT_EQ(DARKGREY, map_cell_colour(c, false, false)) << t.first;
    }
    // A coloured feature keeps its own colour over the travel colour.
    borrow_travel_distance_grid()(c) = 5;
    set_remembered_cell(c, DNGN_ALTAR_ZIN, 0);
    EXPECT_EQ(WHITE, map_cell_colour(c, false, true));
    // ... but an excluded cell shows as excluded.
    borrow_travel_distance_grid()(c) = -20099;
    EXPECT_EQ(options.tc_excluded, map_cell_colour(c, false, true));

    // Wizards see the cells that level scripts marked.
    env.remembered_map(c).flags |= MAP_WIZARD_MARK;
    EXPECT_EQ(options.tc_excluded, map_cell_colour(c, false, true));
    you.wizard = true;
    EXPECT_EQ(LIGHTGREEN, map_cell_colour(c, false, true));
    // Without travel colours an excluded cell is plain dark grey.
    EXPECT_EQ(DARKGREY, map_cell_colour(c, false, false));
    borrow_travel_distance_grid()(c) = 5;
    EXPECT_EQ(WHITE, map_cell_colour(c, false, false));
}

TEST_F(ObjectGlyphs, MapKeys)
{
    struct key_case
    {
        int key;
        int feature;
        bool map, travel;
    };
    const key_case cases[] = {
        {'\t', DNGN_ENTER_HELL, true, true},
        {'\\', DNGN_ENTER_PORTAL_VAULT, true, true},
        {'\t', DNGN_STONE_STAIRS_DOWN_I, false, false},
        {'<', DNGN_STONE_STAIRS_UP_II, true, true},
        {'<', DNGN_EXIT_PORTAL_VAULT, true, true},
        {'<', DNGN_EXIT_HELL, false, true},
        {'<', DNGN_EXIT_ABYSS, false, true},
        {'<', DNGN_STONE_STAIRS_DOWN_I, false, false},
        {'>', DNGN_ESCAPE_HATCH_DOWN, true, true},
        {'>', DNGN_ENTER_SHOALS, true, true},
        {'>', DNGN_ENTER_DIS, false, true},
        {'>', DNGN_ENTER_ZOT, false, true},
        {'>', DNGN_ENTER_HELL, false, false},
        {'^', DNGN_TRAP_NATURAL, true, true},
        {'^', DNGN_UNDISCOVERED_TRAP, false, false},
        {'_', DNGN_ALTAR_ZIN, true, true},
        {'_', LAST_ALTAR_FEATURE, true, true},
        {'_', DNGN_FOUNTAIN_BLUE, false, false},
        {'}', DNGN_FOUNTAIN_BLUE, true, true}, // any other key: the remembered glyph
        {'#', DNGN_FOUNTAIN_BLUE, false, false},
        {'W', DNGN_FLOOR, false, false},
        {'I', DNGN_FLOOR, false, false},
    };
    for (const key_case& k : cases)
    {
        grd(far_cell) = static_cast<dungeon_feature_type>(k.feature);
        forget_cell(far_cell);
        EXPECT_FALSE(cell_matches_map_key(k.key, far_cell)) << k.key << " " << k.feature;
        set_remembered_cell(far_cell, k.feature, 0);
        set_cell_seen(far_cell);
        EXPECT_EQ(k.map, cell_matches_map_key(k.key, far_cell)) << k.key << " " << k.feature;
        EXPECT_EQ(k.travel, cell_matches_travel_key(k.key, far_cell)) << k.key << " " << k.feature;
    }
    borrow_travel_distance_grid()(far_cell) = -20099;
    EXPECT_TRUE(cell_matches_map_key('E', far_cell));
    // A cell in view answers the map keys without a memory, not the travel
    // keys.
    grd(cell) = DNGN_ENTER_HELL;
    EXPECT_TRUE(cell_matches_map_key('\t', cell));
    EXPECT_FALSE(cell_matches_travel_key('\t', cell));
}
