// Feature tiles: every feature number's tile, the features that look at
// their cell (traps, shops, water, secret doors), and the finishing pass over
// the view window's background words (flavour, gates, lava, marks).
#include "frontend/tilepick.h"

#include <map>

#include <gtest/gtest.h>

#include "item_rules/shopping.h"
#include "monsters/monster_type.h"
#include "tile_fixture.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tilewords.h"
#include "world/traps.h"

namespace
{
// Adds nothing to the base; gtest names a suite after its fixture class, so this gives the feature
// tests a suite of their own.
class FeatureTileTest : public TileLevelTest
{
};

// The features with a fixed tile; every other number below 208 shows the
// error tile. Trap and shop features are looked at on a cell without a
// record, so they show the error tile too.
const std::map<int, int> fixed_feature_tiles = {
    {DNGN_UNSEEN, TILE_DNGN_UNSEEN},
    {DNGN_CLOSED_DOOR, TILE_DNGN_CLOSED_DOOR},
    {DNGN_SECRET_DOOR, TILE_WALL_NORMAL}, // no wall next to it: rock
    {DNGN_WAX_WALL, TILE_DNGN_WAX_WALL},
    {DNGN_METAL_WALL, TILE_DNGN_METAL_WALL},
    {DNGN_GREEN_CRYSTAL_WALL, TILE_DNGN_GREEN_CRYSTAL_WALL},
    {DNGN_ROCK_WALL, TILE_WALL_NORMAL},
    {DNGN_STONE_WALL, TILE_DNGN_STONE_WALL},
    {DNGN_PERMAROCK_WALL, TILE_WALL_NORMAL},
    {DNGN_CLEAR_ROCK_WALL, TILE_DNGN_TRANSPARENT_WALL},
    {DNGN_CLEAR_STONE_WALL, TILE_DNGN_TRANSPARENT_WALL},
    {DNGN_CLEAR_PERMAROCK_WALL, TILE_DNGN_TRANSPARENT_WALL},
    {DNGN_ORCISH_IDOL, TILE_DNGN_ORCISH_IDOL},
    {DNGN_GRANITE_STATUE, TILE_DNGN_GRANITE_STATUE},
    {DNGN_LAVA, TILE_DNGN_LAVA},
    {DNGN_DEEP_WATER, TILE_DNGN_DEEP_WATER},
    {DNGN_SHALLOW_WATER, TILE_DNGN_SHALLOW_WATER},
    {DNGN_FLOOR, TILE_FLOOR_NORMAL},
    {DNGN_FLOOR_SPECIAL, TILE_WALL_NORMAL},
    {DNGN_EXIT_HELL, TILE_DNGN_EXIT_ABYSS},
    {DNGN_ENTER_HELL, TILE_DNGN_ENTER_HELL},
    {DNGN_OPEN_DOOR, TILE_DNGN_OPEN_DOOR},
    {DNGN_UNDISCOVERED_TRAP, TILE_FLOOR_NORMAL},
    {DNGN_ENTER_LABYRINTH, TILE_DNGN_ENTER_LABYRINTH},
    {DNGN_STONE_STAIRS_DOWN_I, TILE_DNGN_STONE_STAIRS_DOWN},
    {DNGN_STONE_STAIRS_DOWN_II, TILE_DNGN_STONE_STAIRS_DOWN},
    {DNGN_STONE_STAIRS_DOWN_III, TILE_DNGN_STONE_STAIRS_DOWN},
    {DNGN_ESCAPE_HATCH_DOWN, TILE_DNGN_ESCAPE_HATCH_DOWN},
    {DNGN_STONE_STAIRS_UP_I, TILE_DNGN_STONE_STAIRS_UP},
    {DNGN_STONE_STAIRS_UP_II, TILE_DNGN_STONE_STAIRS_UP},
    {DNGN_STONE_STAIRS_UP_III, TILE_DNGN_STONE_STAIRS_UP},
    {DNGN_ESCAPE_HATCH_UP, TILE_DNGN_ESCAPE_HATCH_UP},
    {DNGN_ENTER_DIS, TILE_DNGN_ENTER_DIS},
    {DNGN_ENTER_GEHENNA, TILE_DNGN_ENTER_GEHENNA},
    {DNGN_ENTER_COCYTUS, TILE_DNGN_ENTER_COCYTUS},
    {DNGN_ENTER_TARTARUS, TILE_DNGN_ENTER_TARTARUS},
    {DNGN_ENTER_ABYSS, TILE_DNGN_ENTER_ABYSS},
    {DNGN_EXIT_ABYSS, TILE_DNGN_EXIT_ABYSS},
    {DNGN_STONE_ARCH, TILE_DNGN_STONE_ARCH},
    {DNGN_ENTER_PANDEMONIUM, TILE_DNGN_ENTER_PANDEMONIUM},
    {DNGN_EXIT_PANDEMONIUM, TILE_DNGN_EXIT_PANDEMONIUM},
    {DNGN_TRANSIT_PANDEMONIUM, TILE_DNGN_TRANSIT_PANDEMONIUM},
    {DNGN_ENTER_ZOT, TILE_DNGN_ENTER_ZOT},
    {DNGN_ENTER_PORTAL_VAULT, TILE_DNGN_PORTAL},
    {DNGN_EXIT_PORTAL_VAULT, TILE_DNGN_PORTAL},
    {DNGN_FOUNTAIN_BLUE, TILE_DNGN_BLUE_FOUNTAIN},
    {DNGN_FOUNTAIN_SPARKLING, TILE_DNGN_SPARKLING_FOUNTAIN},
    {DNGN_FOUNTAIN_BLOOD, TILE_DNGN_BLOOD_FOUNTAIN},
    {DNGN_DRY_FOUNTAIN_BLUE, TILE_DNGN_DRY_FOUNTAIN},
    {DNGN_DRY_FOUNTAIN_SPARKLING, TILE_DNGN_DRY_FOUNTAIN},
    {DNGN_DRY_FOUNTAIN_BLOOD, TILE_DNGN_DRY_FOUNTAIN},
    {DNGN_PERMADRY_FOUNTAIN, TILE_DNGN_DRY_FOUNTAIN},
    {DNGN_ABANDONED_SHOP, TILE_DNGN_ABANDONED_SHOP},
};

// Works out the expected tile apart from feature_tile. The fixed table is asked first, so its
// entries win over the ranges; after that come the branch entrances and returns, which share one
// tile each, and then the altars. Whatever is left is an error, which covers traps and shops
// without a record.
int expected_feature_tile(int feat)
{
    const auto it = fixed_feature_tiles.find(feat);
    if (it != fixed_feature_tiles.end())
        return it->second;
    if (feat >= DNGN_ENTER_ORCISH_MINES && feat <= DNGN_ENTER_SHOALS)
        return TILE_DNGN_ENTER;
    if (feat >= DNGN_RETURN_FROM_ORCISH_MINES && feat <= DNGN_RETURN_FROM_SHOALS)
        return TILE_DNGN_RETURN;
    // Altars keep the same order in the feature and tile lists, so the offset carries over: the
    // altar two after DNGN_ALTAR_ZIN has the tile two after TILE_DNGN_ALTAR_ZIN. Inserting one in
    // just one of the lists would shift the rest.
    if (is_altar_feature(feat))
        return TILE_DNGN_ALTAR_ZIN + feat - DNGN_ALTAR_ZIN;
    return TILE_DNGN_ERROR;
}

TEST_F(FeatureTileTest, EveryFeatureNumberHasItsTile)
{
    const coord_def cell(20, 20);
    for (int feat = 0; feat < NUM_REAL_FEATURES; ++feat)
    {
        // The feature goes into the grid as well as into the call, because some features look at
        // their cell and its surroundings to choose a tile.
        grd(cell) = static_cast<dungeon_feature_type>(feat);
        EXPECT_EQ(expected_feature_tile(feat),
                  feature_tile(static_cast<dungeon_feature_type>(feat), cell.x, cell.y))
            << "feature " << feat;
    }
    // The reserved entrances and returns, stuck water and the reserved
    // floor are errors, not branch stairs or water.
    for (int feat : {DNGN_ENTER_RESERVED_2, DNGN_RETURN_RESERVED_4, DNGN_WATER_STUCK,
                     DNGN_FLOOR_RESERVED, DNGN_BUILDER_SPECIAL_WALL})
        EXPECT_EQ(TILE_DNGN_ERROR, expected_feature_tile(feat));
}

// NUM_REAL_FEATURES is the first number that is not allowed. The message is matched as a regular
// expression, hence the escaped parentheses.
TEST_F(FeatureTileTest, FeatureBeyondTheRealOnesFails)
{
    EXPECT_DEATH(feature_tile(NUM_REAL_FEATURES, 1, 1),
                 "ASSERT\\(object < NUM_REAL_FEATURES\\) in 'tilepick.cc'");
    EXPECT_DEATH(feature_tile(static_cast<dungeon_feature_type>(250), 1, 1),
                 "object < NUM_REAL_FEATURES");
}

TEST_F(FeatureTileTest, TrapsShowTheirKindAndMissingRecordsShowTheError)
{
    const coord_def cell(10, 12);
    for (int kind = TRAP_DART; kind < NUM_TRAPS; ++kind)
    {
        // The position ties the record to the cell, since feature_tile is given nothing but
        // coordinates to find it by.
        env.trap[0].pos = cell;
        env.trap[0].type = static_cast<trap_type>(kind);
        // Trap tiles follow the order of the kinds, counted from the dart trap's tile, except for
        // the shaft, whose tile is named separately. The three trap features must all give the
        // same answer: the record decides the kind, not the feature.
        const int expected = kind == TRAP_SHAFT ? TILE_DNGN_TRAP_SHAFT : TILE_DNGN_TRAP_DART + kind;
        for (dungeon_feature_type feat :
             {DNGN_TRAP_MECHANICAL, DNGN_TRAP_MAGICAL, DNGN_TRAP_NATURAL})
            EXPECT_EQ(expected, feature_tile(feat, cell.x, cell.y)) << "kind " << kind;
    }
    // A blank record no longer sits on the cell, so the lookup finds nothing and the error tile
    // has to appear.
    env.trap[0] = trap_record();
    EXPECT_EQ(TILE_DNGN_ERROR, feature_tile(DNGN_TRAP_MAGICAL, cell.x, cell.y));
}

TEST_F(FeatureTileTest, ShopsShowTheirKind)
{
    const struct
    {
        int kind;
        int tile;
    } cases[] = {
        {SHOP_WEAPON, TILE_SHOP_WEAPONS},
        {SHOP_WEAPON_ANTIQUE, TILE_SHOP_WEAPONS},
        {SHOP_ARMOUR, TILE_SHOP_ARMOUR},
        {SHOP_ARMOUR_ANTIQUE, TILE_SHOP_ARMOUR},
        {SHOP_GENERAL_ANTIQUE, TILE_SHOP_GENERAL},
        {SHOP_GENERAL, TILE_SHOP_GENERAL},
        {SHOP_JEWELLERY, TILE_SHOP_JEWELLERY},
        {SHOP_WAND, TILE_SHOP_WANDS},
        {SHOP_BOOK, TILE_SHOP_BOOKS},
        {SHOP_FOOD, TILE_SHOP_FOOD},
        {SHOP_DISTILLERY, TILE_SHOP_POTIONS},
        {SHOP_SCROLL, TILE_SHOP_SCROLLS},
        {NUM_SHOPS, TILE_DNGN_ERROR},
    };
    const coord_def cell(30, 5);
    // This has to come before the record is placed: it covers a shop feature on a cell that has no
    // shop.
    EXPECT_EQ(TILE_DNGN_ERROR, feature_tile(DNGN_ENTER_SHOP, cell.x, cell.y));
    env.shop[0].pos = cell;
    grd(cell) = DNGN_ENTER_SHOP;
    for (const auto& c : cases)
    {
        // One record is reused and just its kind changes. Antique shops share the tile of their
        // ordinary kind, and NUM_SHOPS, which is no kind at all, must fall through to the error
        // tile.
        env.shop[0].type = c.kind;
        EXPECT_EQ(c.tile, feature_tile(DNGN_ENTER_SHOP, cell.x, cell.y)) << "kind " << c.kind;
    }
}

TEST_F(FeatureTileTest, WaterIsMurkyOnGreenCellsAndDisturbedOverASubmergedMonster)
{
    const coord_def cell(15, 15);
    const struct
    {
        int colour;
        int deep;
        int shallow;
    } cases[] = {
        {0, TILE_DNGN_DEEP_WATER, TILE_DNGN_SHALLOW_WATER},
        {GREEN, TILE_DNGN_DEEP_WATER_MURKY, TILE_DNGN_SHALLOW_WATER_MURKY},
        {LIGHTGREEN, TILE_DNGN_DEEP_WATER_MURKY, TILE_DNGN_SHALLOW_WATER_MURKY},
        {BLUE, TILE_DNGN_DEEP_WATER, TILE_DNGN_SHALLOW_WATER},
    };
    for (const auto& c : cases)
    {
        env.grid_colours(cell) = c.colour;
        EXPECT_EQ(c.deep, feature_tile(DNGN_DEEP_WATER, cell.x, cell.y));
        EXPECT_EQ(c.shallow, feature_tile(DNGN_SHALLOW_WATER, cell.x, cell.y));

        monsters& mon = put_monster(MONS_GIANT_FROG, cell);
        // A monster that is merely standing in the water changes nothing; the disturbance needs
        // the submerged enchantment added on the next line.
        EXPECT_EQ(c.shallow, feature_tile(DNGN_SHALLOW_WATER, cell.x, cell.y));
        mon.enchantments[ENCH_SUBMERGED] = monster_enchantment(ENCH_SUBMERGED);
        // The disturbed tile comes straight after its shallow tile in both the plain and the murky
        // set, so the tile list must keep each pair together.
        EXPECT_EQ(c.shallow + 1, feature_tile(DNGN_SHALLOW_WATER, cell.x, cell.y));
        // The same cell once the monster has surfaced, and deep water,
        // which has no disturbance tile.
        EXPECT_EQ(c.deep, feature_tile(DNGN_DEEP_WATER, cell.x, cell.y));
        mon.enchantments.erase(ENCH_SUBMERGED);
        EXPECT_EQ(c.shallow, feature_tile(DNGN_SHALLOW_WATER, cell.x, cell.y));
        // Takes the monster off the cell, so that the next colour starts with empty water.
        mgrd(cell) = NON_MONSTER;
    }
}

TEST_F(FeatureTileTest, SecretDoorLooksLikeTheLowestWallBesideIt)
{
    const coord_def door(20, 20);
    grd(door) = DNGN_SECRET_DOOR;
    for (int wall = DNGN_WAX_WALL; wall <= DNGN_CLEAR_PERMAROCK_WALL; ++wall)
    {
        const dungeon_feature_type feat = static_cast<dungeon_feature_type>(wall);
        // The northern neighbour is overwritten on each pass, so there is one wall beside the door
        // when the first comparison runs.
        grd(door + coord_def(0, -1)) = feat;
        EXPECT_EQ(feature_tile(feat, door.x, door.y - 1),
                  feature_tile(DNGN_SECRET_DOOR, door.x, door.y))
            << "wall " << wall;
        // A higher-numbered wall on the other side does not win.
        grd(door + coord_def(0, 1)) = DNGN_CLEAR_PERMAROCK_WALL;
        // The southern wall has the highest number in the loop, so the northern one must still
        // decide. On the last pass the two are equal and the check holds either way.
        EXPECT_EQ(feature_tile(feat, door.x, door.y - 1),
                  feature_tile(DNGN_SECRET_DOOR, door.x, door.y));
        // Back to floor, or the next pass would begin with two walls and its first comparison
        // would no longer test a single one.
        grd(door + coord_def(0, 1)) = DNGN_FLOOR;
    }
}

// ---------------------------------------------------------------------------
// The finishing pass.

class FinishViewTest : public TileLevelTest
{
protected:
    static constexpr int N = 17 * 17;
    // One {fg, bg} pair for each window cell, row by row, in the layout that the finishing pass
    // works on in place.
    tile_word_pair cells[N];

    // Window cell of a map cell when the window is centred on (40, 35).
    static int index_of(const coord_def& pos) { return (pos.y - 35 + 8) * 17 + (pos.x - 40 + 8); }
    void fill(uint32_t bg)
    {
        for (tile_word_pair& c : cells)
            c = {0, bg};
    }
    // Refills the whole window on each call, so results do not build up from one check to the
    // next. The position must lie within x 32 to 48 and y 27 to 43, as nothing checks it: (41, 33)
    // gives (33 - 35 + 8) * 17 + (41 - 40 + 8) = 111.
    uint32_t finished_at(const coord_def& pos, uint32_t bg)
    {
        fill(bg);
        finish_view_vezaz(cells, 40, 35);
        return cells[index_of(pos)].bg;
    }
};

TEST_F(FinishViewTest, FlavourReplacesPlainFloorAndWallWhole)
{
    const coord_def pos(41, 33);
    // A halo tile from a level script and an ordinary family tile.
    env.tile_flavours(pos) = {TILE_HALO_VAULT + 5, TILE_WALL_ORC + 2, 7};
    // The flavour's three values are floor, wall and special, in that order. Plain floor takes the
    // first and plain wall the second as complete tile numbers, not as offsets.
    EXPECT_EQ(uint32_t(TILE_HALO_VAULT + 5), finished_at(pos, TILE_FLOOR_NORMAL));
    EXPECT_EQ(uint32_t(TILE_WALL_ORC + 2), finished_at(pos, TILE_WALL_NORMAL));
    // Flags of the word stay.
    EXPECT_EQ(uint32_t(TILE_WALL_ORC + 2) | BG_RAY, finished_at(pos, TILE_WALL_NORMAL | BG_RAY));
    // A floor a level script stored above tile 255 draws as itself, not as
    // its low eight bits.
    static_assert(TILE_DNGN_STONE_ARCH > 255, "a tile past eight bits");
    env.tile_flavours(pos).floor = TILE_DNGN_STONE_ARCH;
    EXPECT_EQ(uint32_t(TILE_DNGN_STONE_ARCH), finished_at(pos, TILE_FLOOR_NORMAL));
    // Other tiles take the special value modulo their variants.
    EXPECT_EQ(uint32_t(TILE_DNGN_STONE_WALL + 7 % 4), finished_at(pos, TILE_DNGN_STONE_WALL));
    // The special value is still 7, but the idol comes back unchanged, as a tile with a single
    // variant does: 7 % 1 is 0.
    EXPECT_EQ(uint32_t(TILE_DNGN_ORCISH_IDOL), finished_at(pos, TILE_DNGN_ORCISH_IDOL));
    // Numbers past the dungeon atlas are left alone.
    EXPECT_EQ(uint32_t(TILE_DNGN_MAX + 3), finished_at(pos, TILE_DNGN_MAX + 3));
}

TEST_F(FinishViewTest, CryptAndTombStoneWallsTakeTheWallFlavour)
{
    const coord_def pos(39, 36);
    // The wall flavour and the special value 2 lead to different tiles, so each case shows which
    // of the two the pass used for the stone wall.
    env.tile_flavours(pos) = {TILE_FLOOR_TOMB, TILE_WALL_TOMB + 3, 2};
    const struct
    {
        branch_type branch;
        int tile;
    } cases[] = {
        {BRANCH_CRYPT, TILE_WALL_TOMB + 3},
        {BRANCH_TOMB, TILE_WALL_TOMB + 3},
        {BRANCH_MAIN_DUNGEON, TILE_DNGN_STONE_WALL + 2},
        {BRANCH_VAULTS, TILE_DNGN_STONE_WALL + 2},
    };
    for (const auto& c : cases)
    {
        you.branch = c.branch;
        EXPECT_EQ(uint32_t(c.tile), finished_at(pos, TILE_DNGN_STONE_WALL)) << c.branch;
        // A secret door in stone looks like the stone beside it.
        grd(pos) = DNGN_SECRET_DOOR;
        grd(pos + coord_def(1, 0)) = DNGN_STONE_WALL;
        // Runs both stages in a row: feature_tile turns the door into the stone wall's tile, and
        // the finishing pass must then treat that tile as it treats real stone. If the stages
        // disagreed, the door would stand out from the wall.
        EXPECT_EQ(uint32_t(c.tile), finished_at(pos, feature_tile(DNGN_SECRET_DOOR, pos.x, pos.y)));
        // Clears both cells, so that the next branch does not start with this door and wall in
        // place.
        grd(pos) = grd(pos + coord_def(1, 0)) = DNGN_FLOOR;
    }
}

TEST_F(FinishViewTest, DoorsShowTheirGatePosition)
{
    const coord_def pos(40, 35);
    for (int special : {0, 1, 2, 3, 9})
    {
        env.tile_flavours(pos).special = special;
        // Doors clamp the special value where other tiles wrap it: 9 becomes 3, while 9 % 4 would
        // give 1. A gate has no more than these four positions, so larger values stay on the last
        // one.
        const int step = special < 3 ? special : 3;
        EXPECT_EQ(uint32_t(TILE_DNGN_CLOSED_DOOR + step), finished_at(pos, TILE_DNGN_CLOSED_DOOR));
        EXPECT_EQ(uint32_t(TILE_DNGN_OPEN_DOOR + step), finished_at(pos, TILE_DNGN_OPEN_DOOR));
    }
}

TEST_F(FinishViewTest, LavaShimmersBetweenPassesWhileNothingElseChanges)
{
    // Every map cell gets a flavour that depends on its position, so a pass that read the wrong
    // cell's flavour, or picked one afresh, would be more likely to show.
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            env.tile_flavours[x][y] = {uint16_t(TILE_FLOOR_NORMAL + (x + y) % 5),
                                       uint16_t(TILE_WALL_NORMAL + x % 4), uint16_t(y)};
    tile_word_pair raw[N];
    // Lava, floor and wall take turns through the window, which gives 97 lava cells among the 289
    // and mixes them with tiles that must hold still.
    for (int k = 0; k < N; ++k)
        raw[k] = {0, uint32_t(k % 3 == 0   ? TILE_DNGN_LAVA
                              : k % 3 == 1 ? TILE_FLOOR_NORMAL
                                           : TILE_WALL_NORMAL)};
    tile_word_pair first[N], second[N];
    std::copy(raw, raw + N, first);
    std::copy(raw, raw + N, second);
    // Two passes run over identical copies with nothing altered in between, so a difference
    // between the results can come just from the pass itself.
    finish_view_vezaz(first, 40, 35);
    finish_view_vezaz(second, 40, 35);
    bool lava_changed = false;
    for (int k = 0; k < N; ++k)
    {
        if (k % 3 == 0)
        {
            EXPECT_TRUE(dngn_tile_has_variant(TILE_DNGN_LAVA, first[k].bg));
            // One changed cell is enough. A single lava cell may well keep its tile from one pass
            // to the next, so the test does not ask that of each.
            lava_changed |= first[k].bg != second[k].bg;
        }
        else
            EXPECT_EQ(first[k].bg, second[k].bg);
    }
    EXPECT_TRUE(lava_changed);
}

TEST_F(FinishViewTest, BloodAndSanctuaryMarksAreAdded)
{
    const coord_def pos(42, 30);
    // The flags field is assigned whole at each step, so the last step, sanctuary without blood,
    // also shows that no mark lingers from an earlier pass.
    env.remembered_map(pos).flags = MAP_BLOODY_FLAG;
    // Masking off the tile number leaves the flag bits, so these checks do not depend on which
    // tile the pass settled on.
    EXPECT_EQ(BG_BLOOD, finished_at(pos, TILE_DNGN_UNSEEN) & ~TILE_NUMBER_MASK);
    env.remembered_map(pos).flags = MAP_BLOODY_FLAG | MAP_SANCTUARY_2;
    EXPECT_EQ(BG_BLOOD | BG_SANCTUARY, finished_at(pos, TILE_DNGN_UNSEEN) & ~TILE_NUMBER_MASK);
    env.remembered_map(pos).flags = MAP_SANCTUARY_1;
    // Both sanctuary flags lead to the same background mark.
    EXPECT_EQ(BG_SANCTUARY, finished_at(pos, TILE_DNGN_UNSEEN) & ~TILE_NUMBER_MASK);
    // Neighbours carry nothing.
    EXPECT_EQ(0u, finished_at(pos + coord_def(1, 0), TILE_DNGN_UNSEEN) & ~TILE_NUMBER_MASK);
}

TEST_F(FinishViewTest, WindowCellsOffTheMapGetNoFlavourAndNoMarks)
{
    // Centred on a corner: most of the window lies off the map.
    fill(TILE_FLOOR_NORMAL | BG_RAY);
    // The flavour sits on the corner cell, which is the centre of this window. Just the 9 by 9
    // cells from there to the window's far corner are on the map, 81 of 289.
    env.tile_flavours[0][0] = {TILE_FLOOR_HALL, TILE_WALL_HALL, 0};
    finish_view_vezaz(cells, 0, 0);
    EXPECT_EQ(uint32_t(BG_RAY), cells[0].bg); // (-8, -8): floor 0
    // Index 8 * 17 + 8 = 144 is the window's centre, map cell (0, 0). It takes its flavour as
    // usual, and the ray flag survives both here and off the map.
    EXPECT_EQ(uint32_t(TILE_FLOOR_HALL) | BG_RAY, cells[8 * 17 + 8].bg);
}
} // namespace
