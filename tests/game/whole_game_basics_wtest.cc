// The main road played through the real window: a new character walks,
// drops and picks up, saves and is restored; the stairs; a death and the
// next start; the score line of a quit game; runs and rests; the
// tutorial file; an ignored pile; the dump and the morgue file; a note.
#include "foundation/string_utils.h"
#include "screen_text.h"
#include "whole_game_fixture.h"

// A new character appears on the first level with its kit; the view shows
// the dungeon's tiles and the doll; an item dropped, walked away from and
// picked up again; the inventory screen; saving with "S" and restoring to
// the same place, pack, hit points and level memory.
TEST_F(WholeGameTest, ANewCharacterWalksDropsPicksUpSavesAndIsRestored)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    EXPECT_EQ(file_text(save_dir() + "startns.prf").substr(0, 32),
              "name = Wren\nspecies = a\njob = a\n");

    const tile_sheet dngn{load_picture(data_file("dngn.png")), 0, TILE_DNGN_MAX, dngn_tile_rect};
    const tile_sheet main_sheet{load_picture(data_file("main.png")), 0, TILE_MAIN_MAX,
                                main_tile_rect};
    const tile_sheet player_sheet{load_picture(data_file("player.png")), TILE_MAIN_MAX,
                                  TILEP_PLAYER_MAX, player_tile_rect};
    ASSERT_GT(dngn.pic.w, 0);
    ASSERT_GT(main_sheet.pic.w, 0);

    // The first view: walls and floor from the dungeon sheet around a doll
    // that is none of them.
    picture screen = screenshot();
    ASSERT_GT(screen.w, 0) << "no screenshot of the window";
    int dungeon_cells = 0;
    const view_cells view = find_view(screen, dngn, player_sheet, &dungeon_cells);
    EXPECT_GE(dungeon_cells, 9) << "the view shows no dungeon tiles";
    ASSERT_GE(view.doll_x, 0);
    EXPECT_GE(view.doll_parts, 2) << "no doll in the view";
    // The status panel beside the view: its hit-point bar, full and green.
    int bar = 0;
    for (int y = 0; y < std::min(screen.h, 200); ++y)
        for (int x = view.doll_x + 6 * CELL; x < screen.w; ++x)
        {
            const uint32_t p = screen.at(x, y);
            bar += ((p >> 8) & 0xff) > 200 && ((p >> 16) & 0xff) < 150 && (p & 0xff) < 150;
        }
    EXPECT_GE(bar, 1000) << "no hit-point bar in the status panel";

    // Save at once, to read the start: D:1, the kit, full hit points.
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read) << "no player file after S";
    EXPECT_EQ(start.depth, 0);
    EXPECT_EQ(start.branch, BRANCH_MAIN_DUNGEON);
    EXPECT_GT(start.hp, 0);
    ASSERT_GE(start.pack.size(), 2u) << "the Fighter's kit";
    saved_level level = read_level(0);
    ASSERT_TRUE(level.read) << "no level file for D:1: " << level.why;
    EXPECT_GT(level.seen_cells(), 0) << "the level remembers nothing seen";
    EXPECT_NE(messages().find("Wren"), std::string::npos) << "the welcome in the message file";

    // Restored: the same view, cell for cell, around the same place.
    ASSERT_NO_FATAL_FAILURE(restore_character());
    picture restored = screenshot();
    int same = 0, compared = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
        {
            const int x = view.doll_x + dx * CELL, y = view.doll_y + dy * CELL;
            ++compared;
            same += cell_pixels(screen, x, y) == cell_pixels(restored, x, y);
        }
    EXPECT_GE(same, compared - 2) << "the restored view differs from the saved one";

    // A step onto bare floor, the pack's last item dropped there, and a
    // second step off it: the item's tile lies one cell behind the doll,
    // which stays in the middle of the view as the view follows the player.
    const std::string dropped_letter = start.pack.back().substr(0, 1);
    const auto bare_floor = [&](const coord_def& c)
    {
        return level.feat(c) == DNGN_FLOOR
               && std::find(level.things.begin(), level.things.end(), c) == level.things.end();
    };
    coord_def first, second;
    ASSERT_TRUE(floor_steps(start.pos, bare_floor, first, second))
        << "no two cells of bare floor next to the start";
    key(step_key(first - start.pos)); // the direction keys move the player
    key("d");
    key(dropped_letter);
    key("Return");
    key(step_key(second - first));
    screen = screenshot();
    const int item_x = view.doll_x + (first.x - second.x) * CELL;
    const int item_y = view.doll_y + (first.y - second.y) * CELL;
    const int item_tile = shown_tile(screen, item_x, item_y, main_sheet);
    EXPECT_GE(item_tile, 0) << "the dropped item's tile is not where the player left it";

    // Back onto it, picked up, and shown with its tile in the inventory.
    key(step_key(first - second));
    key("g");
    key("i");
    const picture inventory = screenshot();
    key("Escape");
    if (item_tile >= 0)
    {
        bool listed = false;
        for (int y = 0; y + CELL <= inventory.h && y < 600 && !listed; ++y)
            for (int x = 16; x <= 32 && !listed; ++x)
                listed = shows_tile(inventory, x, y, main_sheet.pic, main_tile_rect(item_tile));
        EXPECT_TRUE(listed) << "the inventory screen does not show the item picked up";
    }

    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player after = read_player();
    ASSERT_TRUE(after.read);
    EXPECT_EQ(after.pos, first);
    EXPECT_EQ(after.pack, start.pack) << "the item picked up again is not in the pack";
    EXPECT_EQ(after.hp, start.hp);
    const saved_level level_after = read_level(0);
    EXPECT_GE(level_after.seen_cells(), level.seen_cells()) << "the level memory was lost";
    const std::string log = messages();
    EXPECT_NE(log.find("You drop"), std::string::npos) << log;
    EXPECT_NE(log.find(start.pack.back()), std::string::npos) << "no pick-up message: " << log;
}

// The stairs down lead to D:2 and back; a monster is attacked by moving
// into it. The walks are chosen from the saved level, as a player chooses
// them from the map. Both levels are emptied of monsters once the
// character stands on them, so that none decides the walk by a fight; the
// monster attacked is one laid asleep beside the character on its return.
TEST_F(WholeGameTest, TheStairsDownAndBackAndAMonsterAttacked)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    saved_player you_now = read_player();
    ASSERT_TRUE(you_now.read);
    ASSERT_NO_FATAL_FAILURE(empty_level_file(name, save_dir(), 0, false));
    saved_level level = read_level(0);
    ASSERT_TRUE(level.read) << level.why;
    coord_def stairs;

    // A door opened on the way stops a walk short: the walk is planned again
    // from where it ended, a few times at most.
    for (int round = 0; round < 8 && you_now.read && you_now.depth == 0; ++round)
    {
        const std::vector<coord_def> to_stairs = walk_to(
            level, you_now.pos,
            [&](const coord_def& c)
            {
                return level.feat(c) >= DNGN_STONE_STAIRS_DOWN_I
                       && level.feat(c) <= DNGN_STONE_STAIRS_DOWN_III;
            },
            false, &stairs);
        const bool on_stairs = level.feat(you_now.pos) >= DNGN_STONE_STAIRS_DOWN_I
                               && level.feat(you_now.pos) <= DNGN_STONE_STAIRS_DOWN_III;
        if (on_stairs)
            stairs = you_now.pos;
        ASSERT_TRUE(on_stairs || !to_stairs.empty()) << "no way to a staircase down on D:1";
        ASSERT_NO_FATAL_FAILURE(restore_character());
        walk(level, you_now.pos, on_stairs ? std::vector<coord_def>() : to_stairs);
        key("greater");
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        you_now = read_player();
        level = read_level(0);
    }
    ASSERT_TRUE(you_now.read) << "the character died on the way: " << death_story();
    ASSERT_EQ(you_now.depth, 1) << "not on D:2: " << messages();

    // D:2 emptied too, so that no monster beside its stairs follows the
    // character up.
    ASSERT_NO_FATAL_FAILURE(empty_level_file(name, save_dir(), 1, false));
    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("less");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    you_now = read_player();
    ASSERT_TRUE(you_now.read) << death_story();
    ASSERT_EQ(you_now.depth, 0) << "the stairs up did not lead back to D:1: " << messages();
    EXPECT_EQ(you_now.pos, stairs) << "back on D:1 but not on its staircase down";

    // Back on D:1, which was caught up for the time away: a shout for
    // attention through the shout command's menu.
    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("t");
    key("t");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    {
        const std::string log = messages();
        // The verb depends on the species and form: "shout", "hiss" ...
        EXPECT_NE(log.find(" for attention!"), std::string::npos)
            << (read_player().read ? log : death_story());
    }

    // The monster to attack: a goblin laid asleep on a bare cell beside the
    // character.
    you_now = read_player();
    ASSERT_TRUE(you_now.read) << death_story();
    level = read_level(0);
    ASSERT_TRUE(level.read) << level.why;
    coord_def goblin_cell(-1, -1);
    for (int dx = -1; dx <= 1 && goblin_cell.x < 0; ++dx)
        for (int dy = -1; dy <= 1 && goblin_cell.x < 0; ++dy)
        {
            const coord_def c = you_now.pos + coord_def(dx, dy);
            if ((dx || dy) && in_bounds(c) && level.bare_floor(c))
                goblin_cell = c;
        }
    ASSERT_GE(goblin_cell.x, 0) << "no bare cell beside the staircase";
    ASSERT_NO_FATAL_FAILURE(change_level(0,
                                         [&]
                                         {
                                             put_monster(MONS_GOBLIN, goblin_cell,
                                                         [](monsters& goblin)
                                                         {
                                                             goblin.attitude = ATT_HOSTILE;
                                                             goblin.behaviour = BEH_SLEEP;
                                                         });
                                         }));

    // A monster: walk next to the nearest hostile one, then save to learn
    // where everything stands now; a monster next to the player is struck
    // at from the restored game, whose first key is the attack (restoring
    // passes no time). A walk that ends elsewhere, as monsters move, is
    // planned again from the save, a few times at most.
    const tile_sheet dngn{load_picture(data_file("dngn.png")), 0, TILE_DNGN_MAX, dngn_tile_rect};
    const tile_sheet player_sheet{load_picture(data_file("player.png")), TILE_MAIN_MAX,
                                  TILEP_PLAYER_MAX, player_tile_rect};
    bool attacked = false, monster_seen = false;
    std::string seen_why;
    for (int round = 0; round < 10 && !attacked; ++round)
    {
        you_now = read_player();
        if (!you_now.read)
            break; // killed on the way
        level = read_level(you_now.depth);
        ASSERT_TRUE(level.read) << level.why;
        coord_def next_to(-1, -1);
        for (const coord_def& m : level.hostiles)
            if (m != you_now.pos && std::abs(m.x - you_now.pos.x) <= 1
                && std::abs(m.y - you_now.pos.y) <= 1)
                next_to = m;
        ASSERT_NO_FATAL_FAILURE(restore_character());
        if (next_to.x < 0)
        {
            const std::vector<coord_def> to_monster = walk_to(
                level, you_now.pos,
                [&](const coord_def& c) {
                    return std::find(level.hostiles.begin(), level.hostiles.end(), c)
                           != level.hostiles.end();
                },
                true);
            if (to_monster.empty())
            {
                ADD_FAILURE() << "no hostile monster to reach on the level";
                break;
            }
            walk(level, you_now.pos, to_monster);
            ASSERT_NO_FATAL_FAILURE(save_and_leave());
            continue;
        }
        // The monster next to the doll is drawn from the player sheet's
        // monster tiles, in its own cell or (drawn a little off) one near it.
        const picture screen = screenshot();
        int dungeon_cells = 0;
        const view_cells view = find_view(screen, dngn, player_sheet, &dungeon_cells);
        const coord_def d = next_to - you_now.pos;
        const int mx = view.doll_x + d.x * CELL, my = view.doll_y + d.y * CELL;
        if (!monster_seen && view.doll_x >= 0)
        {
            monster_seen = tile_parts_shown(screen, mx, my, player_sheet) > 0;
            for (int dx = -LOS_RADIUS; dx <= LOS_RADIUS && !monster_seen; ++dx)
                for (int dy = -LOS_RADIUS; dy <= LOS_RADIUS && !monster_seen; ++dy)
                {
                    const int x = view.doll_x + dx * CELL, y = view.doll_y + dy * CELL;
                    if ((dx || dy) && x >= 0 && y >= 0 && x + CELL <= screen.w
                        && y + CELL <= screen.h && shown_tile(screen, x, y, dngn) < 0)
                        monster_seen = tile_parts_shown(screen, x, y, player_sheet) > 0;
                }
            seen_why = "doll at (" + std::to_string(view.doll_x) + ", "
                       + std::to_string(view.doll_y) + ") with " + std::to_string(view.doll_parts)
                       + " parts; monster cell shows dungeon tile "
                       + std::to_string(shown_tile(screen, mx, my, dngn));
        }
        key(step_key(d));
        key(step_key(d));
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        const std::string log = messages();
        attacked = melee_attack_told(log);
    }
    EXPECT_TRUE(attacked) << (read_player().read ? messages() : death_story());
    EXPECT_TRUE(monster_seen) << "no monster's tile in sight of the doll: " << seen_why;
}

// A death ends the game: quitting is a death the player chooses (the
// wizard commands that would kill are still to come). The death is
// written to the score list, the save is gone, and the next start makes a
// new character.
TEST_F(WholeGameTest, ADeathEndsTheGameAndTheNextStartOffersANewOne)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_TRUE(game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }));
    ASSERT_NO_FATAL_FAILURE(quit_and_leave());
    const std::string scores = file_text(save_dir() + "scores");
    EXPECT_NE(scores.find("name=Wren"), std::string::npos) << scores;
    EXPECT_NE(scores.find("quit"), std::string::npos) << scores;
    EXPECT_FALSE(file_exists(save_dir() + "Wren.sav"));
    // The morgue file of the character, named with the time of death.
    bool morgue_file = false;
    for (const std::string& f : list_directory_files(run_dir + "/morgue"))
        morgue_file = morgue_file || f.rfind("morgue-Wren-", 0) == 0;
    EXPECT_TRUE(morgue_file) << "no morgue file";

    // The next start with the same name asks for a species and a job again.
    std::filesystem::remove(save_dir() + "startns.prf");
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args({"-name", name})));
    key("space");
    key("a");
    key("a");
    key("a");
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    EXPECT_NE(file_text(save_dir() + "startns.prf").find("species = a"), std::string::npos);
}

// The kill records go to their side file with the save and come back with
// the restore; the end of the game then writes its score line, which the
// game's own reader takes apart: the character's name, the quitting, the
// level and the kills.
TEST_F(WholeGameTest, TheScoreLineOfAQuitGameReadsBack)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string kills_file = file_text(save_dir() + "Wren.kil");
    ASSERT_GE(kills_file.size(), 2u);
    EXPECT_EQ(4, kills_file[0]);
    EXPECT_EQ(1, kills_file[1]);

    ASSERT_NO_FATAL_FAILURE(restore_character());
    ASSERT_NO_FATAL_FAILURE(quit_and_leave());
    EXPECT_EQ(std::string::npos, err().find("kill records")) << err();

    std::ifstream scores(save_dir() + "scores");
    std::string line, last;
    while (std::getline(scores, line))
        if (!line.empty())
            last = line;
    ASSERT_FALSE(last.empty()) << "no score line";
    score_entry entry;
    ASSERT_TRUE(entry.parse_line(last));
    EXPECT_EQ("Wren", entry.name) << last;
    EXPECT_EQ(DEATH_QUITTING, entry.death_kind) << last;
    EXPECT_EQ(1, entry.xl) << last;
    EXPECT_EQ(0, entry.kills) << last;
    EXPECT_EQ("0.5.1", entry.version) << last;
    EXPECT_GT(entry.end_time, 0) << last;

    // The log holds the game's one line, and the listings find the entry.
    std::ifstream log(save_dir() + "logfile");
    std::vector<std::string> log_lines;
    while (std::getline(log, line))
        log_lines.push_back(line);
    ASSERT_EQ(1u, log_lines.size());
    EXPECT_NE(std::string::npos, log_lines[0].find("name=Wren")) << log_lines[0];

    const std::string normal = score_listing({"-scores"});
    EXPECT_NE(std::string::npos, normal.find("Wren the")) << normal;
    EXPECT_NE(std::string::npos, normal.find("Quit the game")) << normal;
    const std::string one_line = score_listing({"-tscores", "1"});
    EXPECT_EQ(0u, one_line.rfind("  1.", 0)) << one_line;
    EXPECT_NE(std::string::npos, one_line.find("Wren")) << one_line;
    EXPECT_NE(std::string::npos, one_line.find(" quit the game")) << one_line;
}

// Shift with a direction runs: along open floor whose look ahead stays the
// same for two steps the run takes at least those two, unless a monster
// comes into view and stops it; the init file's "ch_stop_running" hears
// "run" when it ends. '5' rests until "Done searching.", or is refused or
// stopped by a monster in view.
TEST_F(WholeGameTest, ARunAlongTheFloorAndARest)
{
    const std::string rc = scratch + "/init_run.txt";
    std::ofstream(rc) << "tile_key_repeat_delay = 0\n"
                         "{ run_hook_file = true }\n"
                         "{\n"
                         "function ch_stop_running(mode)\n"
                         "  yorel.mpr(\"The run hook hears \" .. mode .. \".\")\n"
                         "end\n"
                         "}\n";
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game({"-rc", rc}));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("a"); // Fighter
    key("a"); // the first weapon of the kit's screen
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    // Restored with the same init file.
    const auto restore = [&]
    {
        stop_game();
        ASSERT_NO_FATAL_FAILURE(start_game({"-rc", rc, "-name", name}));
        key("space");
    };
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const saved_level level = read_level(start.depth);
    ASSERT_TRUE(level.read) << level.why;

    // Directions clockwise from north, as runs number them.
    static const coord_def dirs[8] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                      {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
    const auto look = [&](const coord_def& c)
    { return in_bounds(c) ? run_feature_class(level.feat(c)) : int(DNGN_ROCK_WALL); };
    const auto free_floor = [&](const coord_def& c)
    {
        return in_bounds(c) && level.feat(c) == DNGN_FLOOR
               && std::find(level.things.begin(), level.things.end(), c) == level.things.end();
    };
    coord_def step;
    for (int dir = 0; dir < 8 && step.origin(); ++dir)
    {
        const coord_def d = dirs[dir], left = dirs[(dir + 7) % 8], right = dirs[(dir + 1) % 8];
        const coord_def p0 = start.pos, p1 = p0 + d;
        if (!free_floor(p1) || !free_floor(p1 + d))
            continue;
        if (look(p1 + left) == look(p0 + left) && look(p1 + d) == look(p0 + d)
            && look(p1 + right) == look(p0 + right))
        {
            step = d;
        }
    }
    ASSERT_FALSE(step.origin()) << "no direction to run in from the start";

    ASSERT_NO_FATAL_FAILURE(restore());
    std::string run_key = step_key(step);
    run_key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(run_key[0])));
    key(run_key);
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player ran = read_player();
    ASSERT_TRUE(ran.read) << death_story();
    const coord_def moved = ran.pos - start.pos;
    const int steps = std::max(std::abs(moved.x), std::abs(moved.y));
    EXPECT_EQ(moved, coord_def(step.x * steps, step.y * steps)) << "the run left its line";
    std::string log = messages();
    const bool seen = log.find("comes into view") != std::string::npos;
    EXPECT_TRUE(steps >= 2 || (steps == 1 && seen)) << steps << " steps\n" << log;
    EXPECT_NE(log.find("The run hook hears run."), std::string::npos) << log;

    ASSERT_NO_FATAL_FAILURE(restore());
    key("5");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    log = messages();
    // Hurt on the run (a trap), the player rests rather than searches.
    const size_t search = log.find("You start searching.");
    const size_t rest = search != std::string::npos ? search : log.find("You start resting.");
    const bool refused = log.find(" in view!") != std::string::npos;
    ASSERT_TRUE(rest != std::string::npos || refused) << log;
    // A monster coming into view or a trap found on the way stops it early.
    if (search != std::string::npos && log.find("comes into view", search) == std::string::npos
        && log.find("You found", search) == std::string::npos)
    {
        EXPECT_NE(log.find("Done searching.", search), std::string::npos) << log;
    }
}

// The tutorial's side file: written with every save, read back on restore;
// a character who never chose the tutorial stays outside it, and a damaged
// file is passed over without stopping the game. The item screen of the
// pack opens and closes on the way.
TEST_F(WholeGameTest, TheTutorialFileIsSavedAndRestored)
{
    const auto tutorial_file = [&]
    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "tut");
        options.save_dir = kept_dir;
        return path;
    };
    const auto bytes_of = [](const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    };
    // The marker 9, the kind 0 and no event pending.
    std::vector<unsigned char> outside(6 + 80, 0);
    outside[3] = 9;

    ASSERT_NO_FATAL_FAILURE(new_character());
    key("i");
    key("a"); // the item screen of the first item
    key("space");
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    EXPECT_EQ(bytes_of(tutorial_file()), outside);

    ASSERT_NO_FATAL_FAILURE(restore_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    EXPECT_EQ(bytes_of(tutorial_file()), outside) << "restored outside the tutorial";

    // A cut-off file: the game restores, plays on and writes it whole again.
    {
        std::ofstream cut(tutorial_file(), std::ios::binary | std::ios::trunc);
        cut.write("\0\0\0\x09\0", 5);
    }
    ASSERT_NO_FATAL_FAILURE(restore_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    EXPECT_TRUE(read_player().read) << err();
    EXPECT_EQ(bytes_of(tutorial_file()), outside);
}

// The stash tracker's side file: an item dropped on bare floor is
// remembered on its square; Ctrl-E ignores the square, and after a restore
// that reads the file back it tracks the square again.
TEST_F(WholeGameTest, ADroppedPileIsIgnoredAndTrackedAgainAcrossARestore)
{
    const auto stash_file = [&]
    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "st");
        options.save_dir = kept_dir;
        return path;
    };
    // The record of D:1 at the square, read from the saved file.
    const auto saved_record = [&](const coord_def& c, StashRecord& out)
    {
        stash_tracker = StashRegistry();
        const bool read = load_stash_tracker_file(stash_file());
        level_id d1;
        d1.depth = 1;
        const StashLevel* level = stash_tracker.find_level(d1);
        const StashRecord* record = level ? level->find_stash(c.x, c.y) : nullptr;
        if (record)
            out = *record;
        stash_tracker = StashRegistry();
        return read && record;
    };

    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    ASSERT_GE(start.pack.size(), 2u);
    const saved_level level = read_level(0);
    ASSERT_TRUE(level.read) << level.why;
    const auto bare_floor = [&](const coord_def& c)
    {
        return level.feat(c) == DNGN_FLOOR
               && std::find(level.things.begin(), level.things.end(), c) == level.things.end();
    };
    coord_def first, second;
    ASSERT_TRUE(floor_steps(start.pos, bare_floor, first, second));

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key(step_key(first - start.pos));
    key("d");
    key(start.pack.back().substr(0, 1));
    key("Return");
    key("ctrl+e");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    StashRecord record;
    ASSERT_TRUE(saved_record(first, record)) << "no record of the dropped item\n" << messages();
    EXPECT_FALSE(record.tracked);
    EXPECT_TRUE(record.contents_known);
    ASSERT_EQ(record.items.size(), 1u);
    EXPECT_EQ(start.pack.back().substr(4), item_name(record.items[0], DESC_NOCAP_A));
    EXPECT_NE(messages().find("Ok, I'll ignore what I see on this square."), std::string::npos)
        << messages();

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("ctrl+e");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    ASSERT_TRUE(saved_record(first, record)) << messages();
    EXPECT_TRUE(record.tracked) << "the ignored square was not restored";
    EXPECT_EQ(record.items.size(), 1u);
    EXPECT_NE(messages().find("I'll no longer ignore what I see on this square."),
              std::string::npos)
        << messages();
}

// '#' writes the living character's dump, stash list and map picture into
// the morgue directory; at the end of the game the morgue file holds the
// sections in the default order, in the past tense.
TEST_F(WholeGameTest, TheDumpCommandAndTheMorgueFileHoldTheSections)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    const std::string morgue = run_dir + "/morgue/";
    key("numbersign");
    ASSERT_TRUE(game_window::wait_for([&] { return file_exists(morgue + name + ".txt"); }, 10000))
        << err();
    EXPECT_TRUE(file_exists(morgue + name + ".lst"));
    // The player has seen the cells round the start: the picture holds them.
    const std::string map = file_text(morgue + name + ".map");
    EXPECT_NE(std::string::npos, map.find('.')) << map;
    const std::string living = file_text(morgue + name + ".txt");
    EXPECT_EQ(0u, living.find(" Dungeon Yorel Emberfold version 0.5.1 (yorel-ref) "
                              "character file.\n\n"))
        << living;
    EXPECT_NE(std::string::npos, living.find("Inventory:\n\nHand weapons\n")) << living;
    EXPECT_NE(std::string::npos, living.find(" You have ")) << living;
    EXPECT_NE(std::string::npos, living.find("You don't know any spells.")) << living;

    ASSERT_NO_FATAL_FAILURE(quit_and_leave());
    std::string dead;
    for (const std::string& f : list_directory_files(morgue))
        if (f.rfind("morgue-" + name + "-", 0) == 0 && f.size() > 4
            && f.compare(f.size() - 4, 4, ".txt") == 0)
            dead = file_text(morgue + f);
    ASSERT_FALSE(dead.empty()) << "no morgue file";
    // header, misc (its visits), inventory, skills, spells: in that order.
    const size_t header = dead.find(" Dungeon Yorel Emberfold version 0.5.1");
    const size_t visits = dead.find("You visited 1 branch of the dungeon, and saw ");
    const size_t inventory = dead.find("Inventory:\n\nHand weapons\n");
    const size_t armour = dead.find("\nArmour\n");
    const size_t skills = dead.find(" You had ");
    const size_t skill_list = dead.find("   Skills:\n + Level ");
    const size_t spells = dead.find("You didn't know any spells.\n\n");
    EXPECT_EQ(0u, header) << dead;
    EXPECT_LT(header, visits) << dead;
    EXPECT_LT(visits, inventory) << dead;
    EXPECT_LT(inventory, armour) << dead;
    EXPECT_LT(armour, skills) << dead;
    EXPECT_LT(skills, skill_list) << dead;
    EXPECT_LT(skill_list, spells) << dead;
    EXPECT_NE(std::string::npos, spells) << dead;
}

// ':' asks for a note and keeps it; the notes file carries it through a
// save and a restore, and at the end of the game the morgue file's "Notes"
// section holds it and the death note, under the score entry's text.
// A key bound to a Lua function that reads a line: the redo key runs the
// function again with the line typed for it, and the game goes on.
TEST_F(WholeGameTest, ARedoOfALuaKeyReplaysTheLineItRead)
{
    std::ofstream(scratch + "/init.txt")
        << "tile_key_repeat_delay = 0\n"
        << "macro_dir = " << scratch << "/\n"
        << "{\nfunction note_a_line() yorel.take_note('typed ' .. yorel.input_line()) end\n}\n";
    std::ofstream(scratch + "/macro.txt") << "K:D\nA:===note_a_line\n";
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("D");
    type("hi");
    key("Return");
    key("grave");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    const std::string notes = file_text(save_path_for(name, "", "nts"));
    options.save_dir = kept_dir;
    const size_t first = notes.find("typed hi");
    ASSERT_NE(std::string::npos, first) << notes << err();
    EXPECT_NE(std::string::npos, notes.find("typed hi", first + 1)) << notes << err();
}

TEST_F(WholeGameTest, AUserNoteSurvivesARestoreIntoTheMorgueFile)
{
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("colon");
    type("buried");
    key("space");
    type("gold");
    key("Return");
    // The help screen's ':' opens the notes screen, which takes the whole
    // window: far more than the message line differs from the map. Escape
    // leaves it.
    const auto pixels_apart = [](const picture& a, const picture& b)
    {
        size_t apart = 0;
        for (int y = 0; y < a.h && y < b.h; ++y)
            for (int x = 0; x < a.w && x < b.w; ++x)
                apart += a.at(x, y) != b.at(x, y);
        return apart;
    };
    const picture map = screenshot();
    key("question");
    const picture help = screenshot();
    const std::string help_words = screen.words();
    key("colon");
    const picture journal = screenshot();
    // The notes screen by its words: the notes' heading and the note.
    const std::string journal_words = screen.words();
    EXPECT_NE(help_words.find(":: Browse character notes"), std::string::npos) << help_words;
    EXPECT_EQ(journal_words.rfind("Turn | Place | Note", 0), 0u) << journal_words;
    EXPECT_NE(journal_words.find("| D:1 | buried gold"), std::string::npos) << journal_words;
    ASSERT_FALSE(journal.px.empty());
    EXPECT_NE(help.px, journal.px) << "the notes screen did not open";
    EXPECT_GT(pixels_apart(map, journal), journal.px.size() / 20)
        << "the notes screen did not open";
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    const std::string notes_file = save_path_for(name, "", "nts");
    options.save_dir = kept_dir;
    EXPECT_NE(std::string::npos, file_text(notes_file).find("buried gold")) << err();

    ASSERT_NO_FATAL_FAILURE(restore_character());
    ASSERT_NO_FATAL_FAILURE(quit_and_leave());
    std::string dead;
    const std::string morgue = run_dir + "/morgue/";
    for (const std::string& f : list_directory_files(morgue))
        if (f.rfind("morgue-" + name + "-", 0) == 0 && f.size() > 4
            && f.compare(f.size() - 4, 4, ".txt") == 0)
            dead = file_text(morgue + f);
    ASSERT_FALSE(dead.empty()) << "no morgue file";
    const size_t hiscore = dead.find("Quit the game");
    const size_t notes = dead.find("\nNotes\nTurn   | Place   | Note\n");
    const size_t note = dead.find(" | buried gold\n", notes);
    const size_t death = dead.find("Quit the game", note);
    EXPECT_NE(std::string::npos, hiscore) << dead;
    EXPECT_LT(hiscore, notes) << dead;
    EXPECT_NE(std::string::npos, notes) << dead;
    EXPECT_NE(std::string::npos, note) << dead;
    EXPECT_NE(std::string::npos, death) << dead;
}
