// The remembered map's cells and their saved form, first sight with its
// journal notes, and magic mapping.
#include <gtest/gtest.h>

#include "world_fixture.h"
#include "dungeon_rules/magic_mapping.h"
#include "foundation/tags.h"
#include "frontend/tilepick-view.h"
#include "frontend/tilepick.h"
#include "chronicle/notes.h"
#include "tiledefs/tilewords.h"
#include "view/feature_display.h"
#include "world/branch.h"
#include "world/dgnevent.h"
#include "world/map_knowledge.h"
#include "world/mapmark.h"
#include "world/radius_iterator.h"

namespace
{
// The journal and its on switch are global, so both are set before a test and put back after it.
// Tests that count notes rely on starting from an empty journal with note taking on.
class MapKnowledge : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        journal_notes.clear();
        set_notes_active(true);
    }
    void TearDown() override
    {
        // The journal is emptied and switched off before the base fixture takes its world down,
        // the reverse of the order in SetUp.
        journal_notes.clear();
        set_notes_active(false);
        WorldTest::TearDown();
    }

    // The cells of the level that magic made known.
    static int mapped_cells()
    {
        // The scan covers the whole array, border included, so a cell mapped outside the playable
        // area would show up as a count that is too high.
        int n = 0;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                n += cell_mapped(coord_def(x, y));
        return n;
    }

    const coord_def spot{45, 35};
};
} // namespace

TEST_F(MapKnowledge, CellFlagsAndTheirSetters)
{
    EXPECT_FALSE(is_cell_remembered(spot));
    set_remembered_cell(spot, DNGN_FOUNTAIN_BLUE, BLUE);
    EXPECT_FALSE(is_cell_remembered(spot)); // an object, but no knowledge yet
    EXPECT_FALSE(env.remembered_map(spot).known());
    set_cell_mapped(spot);
    EXPECT_TRUE(is_cell_remembered(spot));
    EXPECT_TRUE(cell_mapped(spot));
    EXPECT_FALSE(env.remembered_map(spot).seen());

    // Both detection marks stay set on a changed cell, yet the monster count passes over it.
    // Mapping the cell again drops the change mark, and the same detection then counts: 0 becomes
    // 1 without a new call to set_detected_monster.
    set_detected_monster(spot.x, spot.y, true);
    set_detected_item(spot, true);
    mark_cell_changed(spot);
    EXPECT_TRUE(cell_detected_monster(spot) && cell_detected_item(spot) && cell_changed(spot));
    EXPECT_EQ(0, count_detected_monsters()); // changed since
    set_cell_mapped(spot);
    EXPECT_FALSE(cell_changed(spot));
    EXPECT_EQ(1, count_detected_monsters());
    set_detected_item(spot, false);
    EXPECT_FALSE(cell_detected_item(spot));

    // Seeing clears the detection and change marks and keeps the mapped one.
    set_detected_item(spot, true);
    mark_cell_changed(spot);
    set_cell_seen(spot);
    // An exact comparison, so a leftover detection or change bit fails it. The count below is 0
    // for another reason than before: the monster mark itself is gone.
    EXPECT_EQ(MAP_MAPPED_FLAG | MAP_SEEN_FLAG, env.remembered_map(spot).knowledge);
    EXPECT_EQ(0, count_detected_monsters());
    EXPECT_EQ(DNGN_FOUNTAIN_BLUE, remembered_object_at(spot));
    EXPECT_EQ(BLUE, remembered_colour_at(spot));
    set_remembered_colour(spot.x, spot.y, RED);
    EXPECT_EQ(RED, remembered_colour_at(spot));

    // Forgetting keeps the level's own marks.
    env.remembered_map(spot).flags = MAP_BLOODY_FLAG | MAP_SANCTUARY_2;
    forget_cell(spot);
    EXPECT_FALSE(is_cell_remembered(spot));
    EXPECT_EQ(0, remembered_object_at(spot));
    EXPECT_TRUE(cell_is_bloody(spot) && cell_in_sanctuary(spot));
    // Column 80 is one past the last and column -1 one before the first. The sanctuary query
    // answers false for both, while cell_seen goes on to index the array and stops the program, so
    // its callers must check bounds first.
    EXPECT_FALSE(cell_in_sanctuary(coord_def(80, 5)));
    EXPECT_FALSE(cell_in_sanctuary(coord_def(-1, 5)));
    EXPECT_DEATH(cell_seen(coord_def(80, 5)), "index < SIZE");

    // Only the object changes in these steps, so the item and monster answers follow from the
    // object value and not from the detection marks.
    set_map_cell_object(spot, DNGN_ITEM_GOLD);
    EXPECT_TRUE(cell_remembers_item(spot));
    EXPECT_FALSE(cell_remembers_monster(spot.x, spot.y));
    set_map_cell_object(spot, DNGN_CLOUD);
    EXPECT_FALSE(cell_remembers_item(spot));
    set_map_cell_object(spot, DNGN_START_OF_MONSTERS);
    EXPECT_TRUE(cell_remembers_monster(spot.x, spot.y));
}

TEST_F(MapKnowledge, AChangeIsAnnouncedAtItsCell)
{
    // The listener lives on the stack. It has to be removed before the test ends, or the
    // dispatcher would keep a pointer to a dead object.
    struct listener : dgn_event_listener
    {
        int heard = 0;
        bool notify_dgn_event(const dgn_event& e) override
        {
            heard += e.type == DET_FEAT_CHANGE;
            return true;
        }
    } ear;
    dungeon_event_dispatcher.register_listener(DET_FEAT_CHANGE, &ear, spot);
    // The neighbouring cell changes first and must not be heard. A total of exactly 1 shows both
    // that the change at the spot was announced and that the one beside it was not.
    mark_cell_changed(spot + coord_def(1, 0));
    mark_cell_changed(spot);
    dungeon_event_dispatcher.remove_listener(&ear, spot);
    EXPECT_EQ(1, ear.heard);
}

TEST_F(MapKnowledge, TheSavedMapRoundTripsAndRefusesDamage)
{
    // The extremes of each field: the last monster object that is still accepted (the loop below
    // refuses the next one up), and all bits set in the colour, the knowledge and the flags. A
    // field saved too narrow would come back different.
    set_remembered_cell(spot, DNGN_START_OF_MONSTERS + NUM_MONSTERS - 1, 0xffff);
    env.remembered_map(spot).knowledge = 0xffff;
    env.remembered_map(spot).flags = 0xffffffffu;
    set_remembered_cell(coord_def(0, 0), DNGN_ITEM_AMULET, LIGHTCYAN);
    std::vector<unsigned char> bytes;
    tag_writer out(&bytes);
    marshall_remembered_map(out);
    // The copy is taken before the reset. The reset empties the live map, so a match afterwards
    // can only come from what was read.
    const FixedArray<remembered_cell, GXM, GYM> saved = env.remembered_map;

    reset_level();
    tag_reader in(&bytes);
    ASSERT_TRUE(unmarshall_remembered_map(in));
    EXPECT_TRUE(in.at_end());
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            const remembered_cell &a = saved[x][y], &b = env.remembered_map[x][y];
            ASSERT_TRUE(a.object == b.object && a.colour == b.colour && a.knowledge == b.knowledge
                        && a.flags == b.flags)
                << x << "," << y;
        }

    // A short map, or one with an object that is no display object, leaves
    // the level's map as it was.
    reset_level();
    // One byte is missing at the very end, long after the spot's cell has gone by. The spot still
    // being empty shows that cells are not stored in the level until the whole map has been read.
    std::vector<unsigned char> cut(bytes.begin(), bytes.end() - 1);
    tag_reader short_in(&cut);
    EXPECT_FALSE(unmarshall_remembered_map(short_in));
    EXPECT_EQ(0, remembered_object_at(spot));
    for (int bad : {285, 296, -1, DNGN_START_OF_MONSTERS + NUM_MONSTERS})
    {
        std::vector<unsigned char> wrong = bytes;
        // Cell (0, 0) comes first in the saved form, with its object as two bytes, high byte
        // first. So 285, which is 0x011D, goes in as 0x01 and 0x1D, and -1 as 0xFF and 0xFF.
        wrong[0] = static_cast<unsigned char>((bad >> 8) & 0xff);
        wrong[1] = static_cast<unsigned char>(bad & 0xff);
        tag_reader wrong_in(&wrong);
        EXPECT_FALSE(unmarshall_remembered_map(wrong_in)) << bad;
        EXPECT_EQ(0, remembered_object_at(coord_def(0, 0)));
    }
}

TEST_F(MapKnowledge, FirstSightNotesEachEntranceOnce)
{
    const coord_def labyrinth = spot, portal = spot + coord_def(2, 0);
    grd(labyrinth) = DNGN_ENTER_LABYRINTH;
    grd(portal) = DNGN_ENTER_PORTAL_VAULT;
    auto* marker = new map_wiz_props_marker(portal);
    marker->set_property("desc", "glittering portal");
    // The level's marker set owns the marker from here on, so the test does not delete it. Its
    // description supplies the words of the portal's note.
    env.markers.add_marker(marker);

    set_cell_seen(labyrinth);
    set_cell_seen(labyrinth);
    set_cell_mapped(labyrinth);
    ASSERT_EQ(1u, journal_notes.size());
    EXPECT_EQ(NOTE_FOUND_FEATURE, journal_notes[0].type);
    EXPECT_EQ("a labyrinth entrance.", journal_notes[0].name);

    set_cell_seen(portal);
    set_cell_seen(portal);
    ASSERT_EQ(2u, journal_notes.size());
    EXPECT_EQ("a glittering portal.", journal_notes[1].name);

    // Mapping first notes the labyrinth, and seeing it later does not; a
    // portal is noted when seen, and not inside a portal vault.
    reset_level();
    // The grid is filled again after a reset, so that the features a test depends on are set in
    // the test itself.
    grd.init(DNGN_FLOOR);
    journal_notes.clear();
    grd(labyrinth) = DNGN_ENTER_LABYRINTH;
    grd(portal) = DNGN_ENTER_PORTAL_VAULT;
    set_cell_mapped(labyrinth);
    set_cell_seen(labyrinth);
    // Mapping the portal leaves the count at 1, the labyrinth's note alone. Seeing it then makes
    // 2, so being mapped earlier does not use up the first sight.
    set_cell_mapped(portal);
    EXPECT_EQ(1u, journal_notes.size());
    set_cell_seen(portal);
    EXPECT_EQ(2u, journal_notes.size());
    // Without forgetting, the next sight would be a repeat and add no note anyway. With the cell
    // unknown again, the count staying at 2 must come from the level type.
    forget_cell(portal);
    you.level_type = LEVEL_PORTAL_VAULT;
    set_cell_seen(portal);
    EXPECT_EQ(2u, journal_notes.size());
}

TEST_F(MapKnowledge, RadiusClamps)
{
    // Radius 0 maps within 5, and everything within 3 without fail.
    EXPECT_TRUE(magic_mapping(0, 100, false, false));
    EXPECT_EQ("You feel aware of your surroundings.\n", stored_texts());
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            const coord_def c(x, y);
            const int d = grid_distance(c, you.pos());
            // Cells at distance 4 and 5 may or may not be mapped, since chance decides there, so
            // neither branch checks them.
            if (d > 5)
            {
                ASSERT_FALSE(cell_mapped(c)) << x << "," << y;
            }
            else if (d <= 3)
            {
                ASSERT_TRUE(cell_mapped(c)) << x << "," << y;
            }
        }

    // 80 becomes 50.
    reset_level();
    grd.init(DNGN_FLOOR);
    // From column 2 there is room to test both sides of the limit in one row's width. Column 37 is
    // 35 away and free of chance; column 53 is 51 away, one past the clamped radius but well
    // within an unclamped 80.
    you.move_to_pos(coord_def(2, 2));
    magic_mapping(80, 100, true, false);
    EXPECT_TRUE(cell_mapped(coord_def(37, 2)));   // 35, within the near limit
    EXPECT_FALSE(cell_mapped(coord_def(53, 10))); // 51
    EXPECT_EQ("", stored_texts());

    // 1000 is the whole level, and no wizard mapping outside wizard mode.
    reset_level();
    grd.init(DNGN_FLOOR);
    magic_mapping(1000, 100, true, false);
    // Columns 1 to 78 and rows 1 to 68 make 5304 cells. The count is exact because at this radius
    // no cell falls in the zone where chance decides.
    EXPECT_EQ(78 * 68, mapped_cells());
    EXPECT_TRUE(cell_mapped(coord_def(78, 68)));
    EXPECT_FALSE(cell_seen(coord_def(78, 68)));
    EXPECT_FALSE(cell_mapped(coord_def(0, 0))); // outside the playable area
}

TEST_F(MapKnowledge, FalloffOdds)
{
    // Radius 5: near limit 3, far limit 4. A cell at 4 is left out one time
    // in three; one at 5 also one time in two of the rest.
    const coord_def at4 = you.pos() + coord_def(4, 0), at5 = you.pos() + coord_def(0, -5);
    int mapped4 = 0, mapped5 = 0;
    const int runs = 3000;
    for (int i = 0; i < runs; ++i)
    {
        // Each run needs a fresh level. A cell mapped in an earlier run would stay mapped and be
        // counted again.
        reset_level();
        grd.init(DNGN_FLOOR);
        magic_mapping(5, 100, true, false);
        mapped4 += cell_mapped(at4);
        mapped5 += cell_mapped(at5);
    }
    // Of 3000 runs, 2/3 keep the cell at 4, which is 2000, and 2/3 times 1/2 keep the cell at 5,
    // which is 1000. The standard deviation is about 26 for both, so a margin of 120 leaves more
    // than four of them.
    EXPECT_NEAR(runs * 2 / 3, mapped4, 120);
    EXPECT_NEAR(runs / 3, mapped5, 120);

    // The draws come in order and only as far as needed: nothing within
    // the near limit, the second draw only for cells past the far limit
    // that the first kept.
    reset_level();
    grd.init(DNGN_FLOOR);
    seed_random(77);
    magic_mapping(5, 100, true, false);
    // The next number drawn shows how far the mapping moved the generator. The loop below replays
    // the same draws from the same seed, and one draw more or fewer would leave the two generators
    // at different places.
    const int after_mapping = random2(1000000);
    seed_random(77);
    // The walk has to visit cells in the mapping's own order. At distance 3 nothing is drawn, at 4
    // one draw, and at 5 a second one only if the first kept the cell; the coin's result is
    // dropped because only the draw matters.
    for (radius_iterator ri(you.pos(), 5, true, false, false); ri; ++ri)
    {
        const int d = grid_distance(you.pos(), *ri);
        if (d > 3 && one_chance_in(3))
            continue;
        if (d > 4)
            coinflip();
    }
    EXPECT_EQ(random2(1000000), after_mapping);

    // A percentage leaves out cells at any distance.
    reset_level();
    grd.init(DNGN_FLOOR);
    magic_mapping(1000, 50, true, false);
    // Half of 5304 is 2652, with a standard deviation of about 36, so 200 is more than five of
    // them.
    EXPECT_NEAR(78 * 68 / 2, mapped_cells(), 200);
}

TEST_F(MapKnowledge, SolidRockIsMappedOnlyWhereItBordersSomethingOpen)
{
    grd.init(DNGN_ROCK_WALL);
    const coord_def me = you.pos();
    grd(me) = DNGN_FLOOR;
    const coord_def by_player = me + coord_def(1, 0);
    // Its neighbours lie two to four rows below the player and are all rock. Like the other three
    // rock cells checked here it is within 3 of the player, so its absence cannot be put down to
    // chance.
    const coord_def buried = me + coord_def(0, 3);
    const coord_def by_door = me + coord_def(-3, -3);
    grd(by_door + coord_def(-1, 0)) = DNGN_CLOSED_DOOR;
    const coord_def by_glass = me + coord_def(3, -3);
    // The glass touches its rock cell only at a corner, so diagonal neighbours count. Though a
    // wall itself, it counts as open for this purpose.
    grd(by_glass + coord_def(1, 1)) = DNGN_CLEAR_ROCK_WALL;
    magic_mapping(5, 100, true, false);
    EXPECT_TRUE(cell_mapped(by_player));
    EXPECT_FALSE(cell_mapped(buried));
    EXPECT_TRUE(cell_mapped(by_door));
    EXPECT_TRUE(cell_mapped(by_door + coord_def(-1, 0))); // the door itself
    EXPECT_TRUE(cell_mapped(by_glass));
    EXPECT_EQ(DNGN_ROCK_WALL, remembered_object_at(by_player));
}

TEST_F(MapKnowledge, SeenCellsStayUnlessChangedAndASecondMappingFindsNothing)
{
    // Both cells lie within the near limit, so chance plays no part. The remembered altar differs
    // from the floor really there, which shows whether the mapping wrote over the cell.
    const coord_def seen = you.pos() + coord_def(2, 0), changed = you.pos() + coord_def(3, 0);
    set_remembered_cell(seen, DNGN_ALTAR_ZIN, 0);
    set_cell_seen(seen);
    set_remembered_cell(changed, DNGN_ALTAR_ZIN, 0);
    set_cell_seen(changed);
    mark_cell_changed(changed);
    magic_mapping(5, 100, true, false);
    EXPECT_EQ(DNGN_ALTAR_ZIN, remembered_object_at(seen));
    EXPECT_FALSE(cell_mapped(seen));
    EXPECT_EQ(DNGN_FLOOR, remembered_object_at(changed));
    EXPECT_TRUE(cell_mapped(changed) && !cell_seen(changed));

    // A mapped cell that still remembers something keeps it.
    stored_texts();
    reset_level();
    grd.init(DNGN_FLOOR);
    magic_mapping(1000, 100, false, false);
    EXPECT_FALSE(magic_mapping(1000, 100, false, false));
    EXPECT_EQ("You feel aware of your surroundings.\nYou feel momentarily disoriented.\n",
              stored_texts());
}

TEST_F(MapKnowledge, LevelsThatForbidMapping)
{
    env.level_flags = BFLAG_NO_MAGIC_MAP;
    EXPECT_FALSE(magic_mapping(10, 100, false, false));
    EXPECT_FALSE(magic_mapping(10, 100, true, false));
    EXPECT_EQ("You feel momentarily disoriented.\n", stored_texts());
    EXPECT_EQ(0, mapped_cells());
    EXPECT_TRUE(magic_mapping(10, 100, true, true)); // forced
    env.level_flags = 0;

    const branch_info saved = branches[BRANCH_MAIN_DUNGEON];
    branches[BRANCH_MAIN_DUNGEON].branch_flags |= BFLAG_NO_MAGIC_MAP;
    // The forced mapping above made cells known, and a repeated mapping that finds nothing also
    // returns false. After the reset a false result must come from the branch's flag.
    reset_level();
    grd.init(DNGN_FLOOR);
    EXPECT_FALSE(magic_mapping(10, 100, true, false));
    // The branch table is global, so the entry is put back for later tests. The check before it is
    // an EXPECT, which lets this line run even when the check fails.
    branches[BRANCH_MAIN_DUNGEON] = saved;
}

TEST_F(MapKnowledge, MagicMappingNotesEachEntranceOnceAndWizardsSeeEverything)
{
    const coord_def near = you.pos() + coord_def(2, 0);
    grd(near) = DNGN_ENTER_LABYRINTH;
    grd(near + coord_def(0, 1)) = DNGN_ENTER_LABYRINTH;
    magic_mapping(5, 100, true, false);
    // Two entrances of the same kind side by side give two notes, so notes go by cell and not by
    // feature. The forced second mapping adds none.
    magic_mapping(5, 100, true, true);
    EXPECT_EQ(2u, journal_notes.size());

    // Wizard mapping refreshes what was seen and counts as seeing.
    set_remembered_cell(near, DNGN_ALTAR_ZIN, 0);
    set_cell_seen(near);
    you.wizard = true;
    // The same call without the wizard flag only maps the level and leaves seen cells alone. With
    // it, the remembered altar gives way to the labyrinth entrance that is really there.
    magic_mapping(1000, 100, true, false);
    EXPECT_EQ(DNGN_ENTER_LABYRINTH, remembered_object_at(near));
    EXPECT_TRUE(cell_seen(coord_def(78, 68)));
    // Its background is the feature's tile under the out-of-sight mesh.
    const uint32_t corner = env.tile_bg_memory(coord_def(78, 68));
    EXPECT_EQ(corner, cell_tile_index(78, 68, grd[78][68]));
    // The tile number sits in the bits under the mask and the mesh flags outside them, so the two
    // parts are checked apart.
    EXPECT_EQ(corner & TILE_NUMBER_MASK, static_cast<uint32_t>(feature_tile(grd[78][68], 78, 68)));
    EXPECT_NE(0u, corner & (BG_REMEMBERED_MESH | BG_MAPPED_MESH));
    EXPECT_EQ(2u, journal_notes.size());
}
