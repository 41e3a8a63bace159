// Travel through the real window: exclusions, the travel cache, travel
// from the level map, exploring, travel between levels and its prompts,
// and the stash search.
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "items/itemprop_tables.h"
#include "screen_text.h"
#include "travel/travel_exclude.h"
#include "whole_game_fixture.h"

// The level map ('X') makes an exclusion at the player's square with 'e':
// back in the game the view marks the squares around as excluded, and the
// saved travel cache holds it, of the full radius, on that square. On the
// map again, 'e' twice shrinks it and takes it away: the view is as it was,
// and the level keeps no exclusion.
TEST_F(WholeGameTest, AnExclusionSetOnTheLevelMapShowsInTheView)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("X");
    key("Escape");
    const picture plain = screenshot();
    key("X");
    key("e");
    key("Escape");
    const picture marked = screenshot();
    // The level's exclusions as the travel cache file keeps them.
    const auto saved_exclusions = [&]
    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "tc");
        options.save_dir = kept_dir;
        travel_cache.clear();
        EXPECT_TRUE(load_travel_cache_file(path)) << path;
        const auto entry =
            travel_cache.levels.find(level_id{BRANCH_MAIN_DUNGEON, 1, LEVEL_DUNGEON});
        std::vector<travel_exclusion> found;
        if (entry != travel_cache.levels.end())
            found = entry->second.exclusions;
        travel_cache.clear();
        return found;
    };
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const std::vector<travel_exclusion> set = saved_exclusions();
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].pos, start.pos);
    EXPECT_EQ(set[0].radius, EXCLUSION_RADIUS);
    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("X");
    key("e");
    key("e");
    key("Escape");
    const picture cleared = screenshot();
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    EXPECT_TRUE(saved_exclusions().empty());

    const tile_sheet dngn{load_picture(data_file("dngn.png")), 0, TILE_DNGN_MAX, dngn_tile_rect};
    const tile_sheet player_sheet{load_picture(data_file("player.png")), TILE_MAIN_MAX,
                                  TILEP_PLAYER_MAX, player_tile_rect};
    ASSERT_GT(plain.w, 0);
    ASSERT_EQ(plain.w, marked.w);
    ASSERT_EQ(plain.w, cleared.w);
    int cells = 0;
    const view_cells view = find_view(plain, dngn, player_sheet, &cells);
    ASSERT_GE(view.doll_x, 0);
    int changed = 0, back = 0;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            if (dx || dy)
            {
                const int x = view.doll_x + dx * CELL, y = view.doll_y + dy * CELL;
                changed += cell_pixels(plain, x, y) != cell_pixels(marked, x, y);
                back += cell_pixels(plain, x, y) == cell_pixels(cleared, x, y);
            }
    EXPECT_GE(changed, 12) << messages();
    EXPECT_EQ(back, 24) << messages();
}

// Ctrl-W sets a waypoint on the player's square and the level map ("X")
// brings D:1's entry of the travel cache up to date; saving writes the
// ".tc" file, which the game's own reader takes back with the waypoint and
// the staircase the character started on, and the restored game lists the
// waypoint and re-assigns it.
TEST_F(WholeGameTest, AWaypointAndTheFirstStaircaseAreKeptInTheTravelCache)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("ctrl+w");
    key("5");
    key("X");
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    EXPECT_NE(messages().find("Waypoint 5 assigned to D:1."), std::string::npos) << messages();

    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    const std::string path = save_path_for(name, "", "tc");
    options.save_dir = kept_dir;
    ASSERT_TRUE(file_exists(path)) << path;
    travel_cache.clear();
    ASSERT_TRUE(load_travel_cache_file(path));
    const level_id d1{BRANCH_MAIN_DUNGEON, 1, LEVEL_DUNGEON};
    EXPECT_EQ(travel_cache.waypoints[5].id, d1);
    EXPECT_EQ(travel_cache.waypoints[5].pos, start.pos);
    const auto entry = travel_cache.levels.find(d1);
    ASSERT_NE(entry, travel_cache.levels.end()) << "no entry for D:1";
    const travel_stair* up = entry->second.stair_at(start.pos);
    ASSERT_NE(up, nullptr) << "the starting staircase is not in the cache";
    EXPECT_EQ(up->feature, DNGN_STONE_STAIRS_UP_I);
    travel_cache.clear();

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("ctrl+w");
    key("5");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string said = messages();
    EXPECT_NE(said.find("(5) D:1"), std::string::npos) << said;
    EXPECT_NE(said.find("Waypoint 5 re-assigned to your current position."), std::string::npos)
        << said;
}

// The level map's travel: 'X', '>' for a staircase down and '.' walk the
// new character there turn by turn on a mapped D:1 without monsters; with
// a slow travel delay a key pressed on the way halts the walk first.
TEST_F(WholeGameTest, TravelFromTheLevelMapWalksToTheStairsDownAndAKeyHaltsIt)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    ASSERT_NO_FATAL_FAILURE(empty_level_file(name, save_dir(), start.depth, true));
    const saved_level level = read_level(start.depth);
    ASSERT_TRUE(level.read) << level.why;
    const auto down = [&](const coord_def& c)
    { return grid_stair_direction(level.feat(c)) == CMD_GO_DOWNSTAIRS; };
    const std::vector<coord_def> nearest = walk_to(level, start.pos, down, false);
    ASSERT_FALSE(nearest.empty()) << "no staircase down to walk to";

    const auto play = [&](int delay)
    {
        const std::string rc = scratch + "/init_travel.txt";
        std::ofstream(rc) << "tile_key_repeat_delay = 0\ntravel_delay = " << delay << "\n";
        stop_game();
        ASSERT_NO_FATAL_FAILURE(start_game({"-rc", rc, "-name", name}));
        key("space");
        key("X");
        key("greater");
        // The walk starts; with a delay the game is busy walking, and the
        // key does not wait for the walk's end.
        if (delay > 0)
            press("period");
        else
            key("period");
    };

    // Slowly, and halted by a key after a few steps: the game's input
    // report counts its looks for a key, one after the key that started the
    // walk and one before each step, so the third look comes after the
    // first step, and the key sent then is found at the look after it.
    ASSERT_NO_FATAL_FAILURE(play(300));
    EXPECT_TRUE(game_window::wait_for([&] { return polls() >= 3; }, 60000))
        << "the walk did not look for a key: " << file_text(report_path());
    const unsigned long looks_before_key = polls();
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player halted = read_player();
    ASSERT_TRUE(halted.read) << death_story();
    const std::string halted_log = messages();

    // At full speed all the way; a second time only when the first walk
    // ended short of the stairs (a trap found on the way interrupts it).
    // Travelling again from a staircase would pick the next one down, a
    // walk that the save could cut short on a loaded machine.
    saved_player arrived;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        ASSERT_NO_FATAL_FAILURE(play(0));
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        arrived = read_player();
        ASSERT_TRUE(arrived.read) << death_story();
        if (down(arrived.pos))
            break;
    }
    EXPECT_EQ(arrived.depth, start.depth);
    EXPECT_TRUE(down(arrived.pos)) << arrived.pos.x << "," << arrived.pos.y << "\n" << messages();

    // The halted walk against where it was going, the staircase the
    // unhalted walk went on to from where the halt left the player: in
    // steps over the level, from the start to where it stopped and on to
    // the stairs.
    const auto steps_between = [&](const coord_def& from, const coord_def& to)
    {
        return from == to ? size_t{0}
                          : walk_to(level, from, [&](const coord_def& c) { return c == to; }, false)
                                .size();
    };
    const size_t whole = steps_between(start.pos, arrived.pos);
    const size_t walked = steps_between(start.pos, halted.pos);
    const size_t left = steps_between(halted.pos, arrived.pos);
    const std::string where = "start " + std::to_string(start.pos.x) + ","
                              + std::to_string(start.pos.y) + " halted "
                              + std::to_string(halted.pos.x) + "," + std::to_string(halted.pos.y)
                              + " stairs " + std::to_string(arrived.pos.x) + ","
                              + std::to_string(arrived.pos.y) + "\n" + halted_log;
    // Two steps at least: the key came after the look before the second.
    EXPECT_GE(walked, 2u) << "the key was found before the walk's second step\n" << where;
    // Stopped on the way there, short of the stairs.
    EXPECT_GT(left, 0u) << "the key did not halt travel\n" << where;
    EXPECT_FALSE(down(halted.pos)) << where;
    EXPECT_EQ(walked + left, whole) << "the walk left the way to the stairs\n" << where;
    // The key's doing: on the emptied level nothing else stops the walk,
    // and it stopped within a step or two of the look the key came after
    // (a step takes 300 ms), well before the stairs.
    ASSERT_GT(whole, looks_before_key + 2) << "the stairs are too near to tell a halt\n" << where;
    EXPECT_LE(walked, looks_before_key + 2) << "the walk went on past the key\n" << where;
}

// 'o' explores the new character's D:1, emptied of monsters but keeping
// its traps, pressed again after each stop (an item found or picked up, a
// staircase seen, a trap found or sprung) until the level is done: "Done
// exploring.", or the partly-explored message where something lies out of
// reach; nearly every cell the player can walk to has then been seen.
TEST_F(WholeGameTest, ExploringWithOGoesOnUntilTheLevelIsDone)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    ASSERT_NO_FATAL_FAILURE(empty_level_file(name, save_dir(), start.depth, false, true));

    const std::string rc = scratch + "/init_explore.txt";
    std::ofstream(rc) << "tile_key_repeat_delay = 0\ntravel_delay = 0\n";
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game({"-rc", rc, "-name", name}));
    key("space");
    // More presses than a level's stops: D:1 with many items stops well
    // over 40 times. Presses once the level is done only say so again.
    for (int press = 0; press < 80; ++press)
    {
        key("o");
    }
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player end = read_player();
    ASSERT_TRUE(end.read) << death_story();
    const std::string log = messages();
    const bool done = log.find("Done exploring.") != std::string::npos
                      || log.find("Partly explored, can't reach some ") != std::string::npos;
    EXPECT_TRUE(done) << log;
    // The cells walkable from a square on the level as it now is, and how
    // many of them have been seen. Known traps, which exploring walks
    // round, are not walked over.
    const saved_level explored = read_level(start.depth);
    ASSERT_TRUE(explored.read) << explored.why;
    const auto walk_from = [&explored](const coord_def& from)
    {
        std::vector<bool> reached(GXM * GYM, false);
        std::deque<coord_def> todo{from};
        reached[from.x * GYM + from.y] = true;
        int reachable = 0, seen = 0;
        while (!todo.empty())
        {
            const coord_def c = todo.front();
            todo.pop_front();
            ++reachable;
            seen += (explored.memory[c.x * GYM + c.y] & MAP_SEEN_FLAG) != 0;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                {
                    const coord_def n(c.x + dx, c.y + dy);
                    if (in_bounds(n) && !reached[n.x * GYM + n.y] && walkable(explored.feat(n)))
                    {
                        reached[n.x * GYM + n.y] = true;
                        todo.push_back(n);
                    }
                }
        }
        return std::make_pair(reachable, seen);
    };
    ASSERT_GT(walk_from(start.pos).first, 100) << log;
    // At least 95 % of the cells walkable from where exploring ended have
    // been seen. Counted from there, not from the start: a trap found by
    // stepping on it in a corridor and then left behind cuts off what lies
    // beyond it, the start's side perhaps, and exploring rightly gives
    // those places up as out of reach.
    const auto [reachable, seen] = walk_from(end.pos);
    EXPECT_GE(seen * 100, reachable * 95) << seen << " of " << reachable << " seen\n" << log;
}

// Interlevel travel over the stairs: after walking to D:1's staircase down
// from the level map and taking it, 'G' (whose destination is still that
// square) plans the leg to D:2's staircase up, takes it and arrives back on
// a D:1 staircase down, all without a direction key.
TEST_F(WholeGameTest, TravelBetweenLevelsTakesTheStairsBackToTheTarget)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    ASSERT_NO_FATAL_FAILURE(empty_level_file(name, save_dir(), start.depth, true));

    const std::string rc = scratch + "/init_interlevel.txt";
    std::ofstream(rc) << "tile_key_repeat_delay = 0\ntravel_delay = 0\n";
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game({"-rc", rc, "-name", name}));
    key("space");
    // Twice: a trap found on the way interrupts the first walk.
    for (int walk = 0; walk < 2; ++walk)
    {
        key("X");
        key("greater");
        key("period");
    }
    key("greater");
    // D:2 is new and may hold monsters in view, which keep travel from
    // starting: it is saved and emptied of them before travelling back.
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    ASSERT_TRUE(read_level(start.depth + 1).read) << "D:2 was never reached\n" << messages();
    ASSERT_NO_FATAL_FAILURE(empty_level_file(name, save_dir(), start.depth + 1, false));
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game({"-rc", rc, "-name", name}));
    key("space");
    // 'G' asks for the branch and the depth: the Dungeon, level 1.
    key("G");
    key("D");
    key("1");
    key("Return");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player back = read_player();
    ASSERT_TRUE(back.read) << death_story();
    const std::string log = messages();
    EXPECT_EQ(back.depth, start.depth) << log;
    const saved_level d1 = read_level(start.depth);
    EXPECT_EQ(grid_stair_direction(d1.feat(back.pos)), CMD_GO_DOWNSTAIRS) << log;
}

// 'G' asks for a branch and then a depth: the Dungeon's default on D:1 is
// the level the character stands on, and travel answers so; '2' then
// travels down the mapped D:1 to D:2.
TEST_F(WholeGameTest, InterlevelTravelAsksForABranchAndADepth)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    ASSERT_NO_FATAL_FAILURE(empty_level_file(name, save_dir(), start.depth, true));

    const std::string rc = scratch + "/init_travel.txt";
    std::ofstream(rc) << "tile_key_repeat_delay = 0\ntravel_delay = 0\n";
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game({"-rc", rc, "-name", name}));
    key("space");
    key("G");
    key("D");
    key("Return");
    key("G");
    key("D");
    key("2");
    key("Return");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player after = read_player();
    ASSERT_TRUE(after.read) << death_story();
    const std::string log = messages();
    EXPECT_NE(log.find("You're already here!"), std::string::npos) << log;
    EXPECT_EQ(after.depth, start.depth + 1) << log;
}

// Ctrl-F asks what to search for; a text nothing remembered matches is
// answered so.
TEST_F(WholeGameTest, StashSearchAnswersASearchThatFindsNothing)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("ctrl+f");
    for (const char* k : {"z", "q", "x", "z", "q"})
        key(k);
    key("Return");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string log = messages();
    EXPECT_NE(log.find("Can't find anything matching that."), std::string::npos) << log;
}

// A great mace laid beside a new character is remembered once seen; Ctrl-F
// finds it: the result list holds the one match, the mace on D:1. '?'
// turns the results to examining, its letter opens the pile menu, which
// names the pile's place and its one item, the mace, and offers travel;
// Enter there travels to it: the player ends on the mace's square.
TEST_F(WholeGameTest, StashSearchOpensThePileMenuAndTravelsFromIt)
{
    const screen_text_file screen(run_dir);
    build_item_prop_index();
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);

    coord_def laid(-1, -1);
    const auto lay_mace = [&]
    {
        for (int dx = -1; dx <= 1 && laid.x < 0; ++dx)
            for (int dy = -1; dy <= 1 && laid.x < 0; ++dy)
            {
                const coord_def c = start.pos + coord_def(dx, dy);
                if (c != start.pos && grd(c) == DNGN_FLOOR && mgrd(c) == NON_MONSTER
                    && igrd(c) == NON_ITEM)
                {
                    laid = c;
                }
            }
        if (laid.x < 0)
        {
            laid = start.pos + coord_def(1, 0);
            grd(laid) = DNGN_FLOOR;
        }
        int slot = 0;
        while (slot < MAX_ITEMS && is_valid_item(mitm[slot]))
            ++slot;
        ASSERT_LT(slot, MAX_ITEMS);
        item_record& mace = mitm[slot];
        mace = item_record();
        mace.base_type = OBJ_WEAPONS;
        mace.sub_type = WPN_GREAT_MACE;
        mace.quantity = 1;
        mace.pos = laid;
        mace.link = igrd(laid);
        igrd(laid) = static_cast<int16_t>(slot);
    };
    ASSERT_NO_FATAL_FAILURE(change_level(start.depth, lay_mace));

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("s"); // a turn, in which the pile in view is remembered
    key("ctrl+f");
    type("great");
    key("space");
    type("mace");
    key("Return");
    ASSERT_TRUE(screen.wait_for_words({"1 match, sorted by dist", "a - [D:1] a great mace"}))
        << screen.text();
    EXPECT_EQ(screen.words().find("b - "), std::string::npos) << "more than one match\n"
                                                               << screen.text();
    key("question"); // examine rather than travel
    ASSERT_TRUE(screen.wait_for_words({"a-z: examine"})) << screen.text();
    key("a");
    ASSERT_TRUE(screen.wait_for_words({"Stash (D:1, 1 item) [ENTER: travel]", "a - a great mace"}))
        << screen.text();
    EXPECT_EQ(screen.words().find("b - "), std::string::npos) << "more than the mace in the pile\n"
                                                               << screen.text();
    key("Return"); // travel, from the pile menu
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player after = read_player();
    ASSERT_TRUE(after.read);
    EXPECT_NE(laid, start.pos);
    EXPECT_EQ(after.pos, laid) << messages();
}

// Escape at either of travel's questions ends it with "Okay, then.", so the
// question does not stay on the screen as if it were still asked.
TEST_F(WholeGameTest, EscapeAtTravelsQuestionsSaysOkayThen)
{
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("G");
    ASSERT_TRUE(screen.wait_for_words({"Where to? (? - help)"})) << screen.text();
    key("Escape");
    EXPECT_TRUE(screen.wait_for_words({"Where to? (? - help)", "Okay, then."})) << screen.text();
    key("G");
    key("D");
    ASSERT_TRUE(screen.wait_for_words({"What level of the Dungeon?"})) << screen.text();
    key("Escape");
    EXPECT_TRUE(screen.wait_for_words({"What level of the Dungeon?", "Okay, then."}))
        << screen.text();
}

// So do the line questions of a note (":") and of the level's annotation
// ("!"): Escape answers them with "Okay, then." and changes nothing.
TEST_F(WholeGameTest, EscapeAtTheNoteAndAnnotationQuestionsSaysOkayThen)
{
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_character());
    const struct
    {
        const char* key;
        const char* question;
    } cases[] = {{"colon", "Enter note:"},
                 {"exclam", "Set level annotation to what (using ! forces prompt)?"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        key(c.key);
        ASSERT_TRUE(screen.wait_for_words({c.question})) << screen.text();
        key("Escape");
        EXPECT_TRUE(screen.wait_for_words({c.question, "Okay, then."})) << screen.text();
        key("Escape"); // a key of no command, which clears the message area
    }
}

// A character saved on D:2 (tests/game/trapped_level_save_fixture, as a
// played game left it), in a part of the level that a known dart trap in
// the one corridor out cuts off from the rest: travel never crosses a
// known trap, so `G >` finds no way to the stairs down and says so, and
// the window help the player is sent to says why.
TEST_F(WholeGameTest, TravelPastAKnownTrapInTheOnlyCorridorIsRefusedAsTheHelpSays)
{
    copy_saved_game("trapped_level_save_fixture");
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(start_game(args({"-name", "Aurex"})));
    key("space");
    ASSERT_TRUE(screen.wait_for_words({"Place: Dungeon:2"})) << screen.text();
    key("G");
    key("greater");
    ASSERT_TRUE(screen.wait_for_words({"Sorry, I don't know how to get there."}))
        << screen.text();
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}
