// Travel after a teleport into a part of a level that the remembered map
// does not join to its stairs, reached as a game reaches it: down the
// stairs of D:1 onto the staircase up of D:2 (built by the level builder and
// kept in real level files), a save and a restore, a teleport far along an
// unexplored corridor, and a second save and restore. The staircase the
// player arrived on stays remembered and in the travel cache with where it
// leads; travel to D:1 and the find keys of the travel map go only over the
// ground seen, so they find no way until the corridor has been seen, while
// the map a spell opens to choose a spot finds every remembered staircase.
#include <string>

#include <gtest/gtest.h>

#include "actions/stairs.h"
#include "config/macro.h"
#include "config/options.h"
#include "dungeon_rules/transit.h"
#include "files/level_files.h"
#include "files/savefile.h"
#include "foundation/view_geometry.h"
#include "game/startup.h"
#include "magic/spells3.h"
#include "player/mutation.h"
#include "player/run_state.h"
#include "temp_files.h"
#include "travel/interlevel.h"
#include "travel/travel.h"
#include "travel/travel_cache.h"
#include "travel/travel_pathfind.h"
#include "travel/travel_step.h"
#include "view/levelmap.h"
#include "view/viewport.h"
#include "view_fixture.h"
#include "world/los.h"
#include "world/map_knowledge.h"

namespace
{
const coord_def d1_down(28, 22);
// D:2: the staircase up at the west end of a corridor that runs east and
// then south into a room. From the staircase the player sees only the
// corridor's first cells; from the room, only the room and the corridor's
// last cells.
const coord_def d2_up(10, 10);
const coord_def corridor_bend(40, 10);
const coord_def room_centre(40, 34);

void two_levels()
{
    reset_level();
    grd.init(DNGN_ROCK_WALL);
    if (you.your_level == 0)
    {
        for (int x = 20; x <= 30; ++x)
            for (int y = 20; y <= 25; ++y)
                grd[x][y] = DNGN_FLOOR;
        grd[22][22] = DNGN_STONE_STAIRS_UP_I;
        grd(d1_down) = DNGN_STONE_STAIRS_DOWN_I;
        return;
    }
    for (int x = d2_up.x + 1; x <= corridor_bend.x; ++x)
        grd[x][d2_up.y] = DNGN_FLOOR;
    for (int y = corridor_bend.y; y <= 30; ++y)
        grd[corridor_bend.x][y] = DNGN_FLOOR;
    for (int x = 36; x <= 44; ++x)
        for (int y = 31; y <= 37; ++y)
            grd[x][y] = DNGN_FLOOR;
    grd(d2_up) = DNGN_STONE_STAIRS_UP_I;
}

bool in_room(const coord_def& c) { return c.x >= 36 && c.x <= 44 && c.y >= 31 && c.y <= 37; }

class TravelAfterTeleportTest : public ViewTest
{
protected:
    temp_directory dir{"yorel-pocket"};
    std::string kept_save_dir;
    void (*kept_builder)() = new_level_builder;

    void SetUp() override
    {
        ViewTest::SetUp();
        kept_save_dir = options.save_dir;
        options.save_dir = dir.path;
        name_player();
        existing_levels.clear();
        transit_followers.clear();
        transit_items.clear();
        travel_cache.clear();
        translevel_target = travel_target();
        travel_target_text.clear();
        reset_key_buffer();
        new_level_builder = two_levels;
        you.your_level = 0;
        enter_level(DNGN_STONE_STAIRS_DOWN_I, LOAD_NEW_GAME, NUM_LEVEL_AREA_TYPES, NO_OLD_DEPTH,
                    BRANCH_MAIN_DUNGEON);
    }
    void TearDown() override
    {
        reset_key_buffer();
        you.delay_queue.clear();
        you.run_info.initialise();
        translevel_target = travel_target();
        travel_target_text.clear();
        travel_cache.clear();
        existing_levels.clear();
        transit_followers.clear();
        transit_items.clear();
        new_level_builder = kept_builder;
        options.save_dir = kept_save_dir;
        ViewTest::TearDown();
    }

    static void name_player() { snprintf(you.your_name, sizeof you.your_name, "%s", "Pip"); }
    static void keys(const std::string& typed)
    {
        for (const char c : typed)
            add_key_to_buffer(static_cast<unsigned char>(c));
    }

    // The view follows the player and is drawn, which remembers what is in
    // sight, as after every turn.
    static void look()
    {
        set_view_centre(yorel_view, you.pos(), true);
        redraw_dungeon_view(true, false);
    }

    // Saves and leaves as the save command does, then starts the game again
    // from the files with every record emptied.
    static void save_and_restore()
    {
        write_saved_game(false, nullptr);
        write_level_file(you.your_level, you.level_type, you.branch);
        reset_player();
        reset_level();
        travel_cache.clear();
        existing_levels.clear();
        name_player();
        read_saved_game();
        enter_first_level(false);
        look();
    }

    // Down the stairs of D:1, a save, a teleport into the room of D:2, and
    // another save.
    void arrive_and_teleport()
    {
        you.move_to_pos(d1_down);
        look();
        go_downstairs(you.your_level, 0, 0);
        ASSERT_EQ(you.your_level, 1);
        ASSERT_EQ(you.pos(), d2_up) << "arrived on the staircase up";
        look();
        save_and_restore();

        // A controlled teleport lands within two cells of the cell chosen on
        // the map: the room, out of sight of the staircase.
        you.mutations[MUT_TELEPORT_CONTROL] = 1;
        keys(std::string(room_centre.x - d2_up.x, 'l') + std::string(room_centre.y - d2_up.y, 'j')
             + ".");
        teleport_immediately(true);
        ASSERT_TRUE(in_room(you.pos())) << you.pos().x << "," << you.pos().y;
        look();
        save_and_restore();
        ASSERT_TRUE(in_room(you.pos()));
        ASSERT_EQ(key_buffer_size(), 0);
        take_messages();
    }

    // The cell the map screen's cursor stands on after the key, picked by a
    // step to the right and the pick key (on the player the pick key picks
    // nothing, so the step comes first).
    static coord_def cursor_after(const std::string& find, bool travel_mode)
    {
        keys(find + "l.");
        coord_def chosen(0, 0);
        show_level_map(chosen, travel_mode);
        EXPECT_EQ(key_buffer_size(), 0);
        return chosen - coord_def(1, 0);
    }

    // Interlevel travel to the level above, chosen at the prompts as "G <"
    // does, and its first step.
    std::string travel_up_a_level()
    {
        take_messages();
        keys("<");
        start_translevel_travel(true);
        travel_step();
        return take_messages();
    }
};
} // namespace

TEST_F(TravelAfterTeleportTest, TheArrivalStaircaseIsKeptThroughTheSavesAndTheTeleport)
{
    arrive_and_teleport();
    const level_id d1{BRANCH_MAIN_DUNGEON, 1, LEVEL_DUNGEON};
    const level_id d2{BRANCH_MAIN_DUNGEON, 2, LEVEL_DUNGEON};

    // The map remembers the staircase as seen.
    EXPECT_TRUE(env.remembered_map(d2_up).seen());
    EXPECT_EQ(env.remembered_map(d2_up).object, DNGN_STONE_STAIRS_UP_I);

    // The travel cache holds both ends of the stairs taken.
    const travel_stair* up = get_level_info(d2).stair_at(d2_up);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->destination, (level_position{d1, d1_down}));
    const travel_stair* down = get_level_info(d1).stair_at(d1_down);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->destination, (level_position{d2, d2_up}));
    EXPECT_FALSE(down->guessed);

    // The corridor between the room and the staircase was never in sight.
    EXPECT_FALSE(env.remembered_map(corridor_bend).known());
    EXPECT_TRUE(cell_seen(coord_def(corridor_bend.x, 30)));
}

TEST_F(TravelAfterTeleportTest, TravelAndTheTravelMapFindTheStaircaseOnlyOverGroundSeen)
{
    arrive_and_teleport();
    const coord_def landing = you.pos();

    // Nothing seen joins the room to the staircase.
    find_travel_path(you.pos(), nullptr, nullptr, nullptr);
    EXPECT_EQ(travel_distance_grid(d2_up), 0);
    EXPECT_EQ(travel_up_a_level(), "plain:(D) Dungeon        \n"
                                   "plain:Sorry, I don't know how to get there.\n");
    EXPECT_EQ(running_mode(), RMODE_NOT_RUNNING);
    // X's map finds no staircase up that travel could reach; the map a
    // spell opens to choose a spot finds the one remembered.
    EXPECT_EQ(cursor_after("<", true), landing);
    EXPECT_EQ(cursor_after("<", false), d2_up);

    // Walked along the corridor until the staircase came into sight, and
    // back, the way is known.
    for (coord_def c(corridor_bend.x, 30); c.y > corridor_bend.y; --c.y)
    {
        you.move_to_pos(c);
        look();
    }
    for (coord_def c = corridor_bend; !player_sees_cell(d2_up); --c.x)
    {
        you.move_to_pos(c);
        look();
    }
    you.move_to_pos(landing);
    look();
    EXPECT_EQ(cursor_after("<", true), d2_up);
    travel_up_a_level();
    EXPECT_EQ(running_mode(), RMODE_INTERLEVEL);
    EXPECT_EQ(you.run_info.target, d2_up) << "the leg ends on the staircase";
}
