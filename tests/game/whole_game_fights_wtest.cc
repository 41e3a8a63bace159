// Fights and monsters played through the real window: firing at a
// monster, monsters speaking in a fight, the rune lock's smoke and a
// monster's delayed teleport.
#include "items/itemprop_tables.h"
#include "whole_game_fixture.h"

// A Hunter's kit holds a bow in hand and a stack of arrows: walking towards
// the nearest hostile monster until one stands within a few cells, the
// fire command with its automatic target ("f" twice) shoots an arrow. The
// message history tells of the shot and the saved pack holds one arrow
// fewer.
TEST_F(WholeGameTest, AHunterFiresAtAMonsterInView)
{
    // The pack's names come from the item tables.
    build_item_prop_index();

    // The count of the arrow stack in a saved pack, 0 without one.
    const auto arrows = [](const saved_player& p)
    {
        for (const std::string& line : p.pack)
            if (line.find(" arrows") != std::string::npos)
                return std::atoi(line.c_str() + 4);
        return 0;
    };

    // A Hunter may die on the way, or after the shot but before the pack
    // can be read (a goblin's draining club kills a level-one character
    // outright): a new Hunter is made then, in an emptied save directory.
    bool shot = false;
    int start_arrows = 0;
    saved_player after;
    std::string story;
    for (int character = 0; character < 3 && !(shot && after.read); ++character)
    {
        if (character > 0)
        {
            stop_game();
            std::filesystem::remove_all(save_dir());
            std::filesystem::create_directories(save_dir());
            for (const std::string& f : list_directory_files(run_dir + "/morgue"))
                std::remove((run_dir + "/morgue/" + f).c_str());
        }
        shot = false;
        after = saved_player();
        stop_game();
        ASSERT_NO_FATAL_FAILURE(start_game(args()));
        key("space"); // the title picture
        type(name);
        key("Return");
        key("a"); // Human
        key("A"); // Hunter, the 27th job of the menu
        ASSERT_TRUE(
            game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
            << err();
        ASSERT_NO_FATAL_FAILURE(save_and_leave());

        saved_player you_now = read_player();
        ASSERT_TRUE(you_now.read);
        start_arrows = arrows(you_now);
        std::string pack;
        for (const std::string& line : you_now.pack)
            pack += line + "\n";
        ASSERT_GT(start_arrows, 1) << "the Hunter's kit carries arrows:\n" << pack;

        for (int round = 0; round < 12 && !shot; ++round)
        {
            you_now = read_player();
            if (!you_now.read)
                break; // killed on the way
            const saved_level level = read_level(you_now.depth);
            ASSERT_TRUE(level.read) << level.why;
            bool near = false;
            for (const coord_def& m : level.hostiles)
                near = near || (m != you_now.pos && grid_distance(m, you_now.pos) <= 5);
            ASSERT_NO_FATAL_FAILURE(restore_character());
            if (!near)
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
            key("f");
            key("f");
            key("Escape");
            ASSERT_NO_FATAL_FAILURE(save_and_leave());
            // Killed right after the shot, the history is in the morgue.
            const std::string log = read_player().read ? messages() : death_story();
            shot = log.find("You shoot ") != std::string::npos;
            if (!shot)
            {
                // Not in sight after all: go next to it and try again.
                you_now = read_player();
                if (!you_now.read)
                    break;
                const saved_level now = read_level(you_now.depth);
                const std::vector<coord_def> to_monster = walk_to(
                    now, you_now.pos,
                    [&](const coord_def& c) {
                        return std::find(now.hostiles.begin(), now.hostiles.end(), c)
                               != now.hostiles.end();
                    },
                    true);
                ASSERT_NO_FATAL_FAILURE(restore_character());
                walk(now, you_now.pos, to_monster);
                ASSERT_NO_FATAL_FAILURE(save_and_leave());
            }
        }
        after = read_player();
        story = after.read ? messages() : death_story();
    }
    ASSERT_TRUE(shot) << story;
    ASSERT_TRUE(after.read) << story;
    EXPECT_LT(arrows(after), start_arrows) << story;
}

// The lines monsters may say, from the shipped speech source: each
// alternative of each entry becomes a pattern, its channel prefix dropped
// and its placeholders matching any words.
static std::vector<std::regex> shipped_speech_patterns()
{
    std::vector<std::regex> patterns;
    std::ifstream in(std::string(YOREL_DATA_DIR) + "/database/monspeak.txt");
    static const std::regex prefix("^(DANGER|WARN|VISUAL WARN|SOUND|VISUAL|SPELL|VISUAL SPELL|"
                                   "ENCHANT|VISUAL ENCHANT|PLAIN):");
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    static const std::regex placeholder("@[A-Za-z_,0-9]+@");
    std::string line;
    bool started = false, in_text = false; // the comments before the first entry are no text
    while (std::getline(in, line))
    {
        if (line == "%%%%")
        {
            started = true;
            in_text = false;
            continue;
        }
        if (!started)
            continue;
        if (!in_text)
        {
            in_text = true; // past the key line
            continue;
        }
        if (line.empty() || line.rfind("w:", 0) == 0 || line.rfind("__", 0) == 0)
            continue;
        line = std::regex_replace(line, prefix, "");
        line = std::regex_replace(line, special, "\\$&");
        line = std::regex_replace(line, placeholder, ".+");
        if (line.find_first_not_of(".+ ") != std::string::npos)
            patterns.emplace_back("^" + line + "$");
    }
    return patterns;
}

// A fight on the first levels: the Fighter walks to the nearest hostile
// monster and strikes at it, again and again. Monsters talk now and then
// while they fight and often have last words when they die in view, from
// the game's own speech database: the message history holds such a line.
TEST_F(WholeGameTest, MonstersSpeakInAFight)
{
    const std::vector<std::regex> speech = shipped_speech_patterns();
    ASSERT_GT(speech.size(), 100u);
    const auto spoken = [&](const std::string& log)
    {
        std::istringstream lines(log);
        std::string line;
        while (std::getline(lines, line))
            for (const std::regex& pattern : speech)
                if (std::regex_match(line, pattern))
                    return line;
        return std::string();
    };
    const auto kills = [](const std::string& log)
    {
        int n = 0;
        for (size_t at = log.find("You kill "); at != std::string::npos;
             at = log.find("You kill ", at + 1))
            ++n;
        return n;
    };

    // A character may die, or run out of monsters it can reach, before
    // enough has happened to tell: a new character on a new level is made
    // then, in an emptied save directory.
    std::string said, log;
    for (int character = 0; character < 3 && said.empty() && kills(log) < 4; ++character)
    {
        if (character > 0)
        {
            stop_game();
            std::filesystem::remove_all(save_dir());
            std::filesystem::create_directories(save_dir());
        }
        log.clear();
        ASSERT_NO_FATAL_FAILURE(new_character());
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        for (int round = 0; round < 30 && said.empty(); ++round)
        {
            const saved_player you_now = read_player();
            if (!you_now.read)
                break; // killed in the fight
            const saved_level level = read_level(you_now.depth);
            ASSERT_TRUE(level.read) << level.why;
            coord_def next_to(-1, -1);
            for (const coord_def& m : level.hostiles)
                if (m != you_now.pos && grid_distance(m, you_now.pos) == 1)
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
                    break;
                walk(level, you_now.pos, to_monster);
            }
            else
                for (int blow = 0; blow < 6; ++blow)
                    key(step_key(next_to - you_now.pos));
            ASSERT_NO_FATAL_FAILURE(save_and_leave());
            log = read_player().read ? messages() : death_story();
            said = spoken(log);
        }
    }
    // Four kills in view without a word are unlikely (each has last words
    // two times in three).
    EXPECT_NE("", said) << kills(log) << " kills\n" << log;
}

// The gate to the Realm of Zot takes three runes: smoke blows from the lock
// and spreads over the cells around the gate, which the view shows while the
// lock waits for a key. The character starts on D:1 and is moved, with its
// level, to D:27, the gate put under its feet.
TEST_F(WholeGameTest, TheRuneLockBlowsSmokeAroundTheGate)
{
    build_item_prop_index();
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const int deep = 26; // D:27

    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
    // Reads a level file of the main dungeon into the level record.
    const auto load_level = [&](int depth)
    {
        return read_saved_file(
            level_file_name(name, depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false), TAGTYPE_LEVEL);
    };
    {
        ASSERT_TRUE(load_level(start.depth));
        grd(start.pos) = DNGN_ENTER_ZOT;
        int slot = 0;
        while (slot < MAX_ITEMS && is_valid_item(mitm[slot]))
            ++slot;
        ASSERT_LT(slot, MAX_ITEMS);
        item_record& runes = mitm[slot];
        runes = item_record();
        runes.base_type = OBJ_MISCELLANY;
        runes.sub_type = MISC_RUNE_OF_ZOT;
        runes.plus = 18; // bone runes
        runes.quantity = 3;
        runes.pos = start.pos;
        runes.link = igrd(start.pos);
        igrd(start.pos) = static_cast<int16_t>(slot);
        write_level_file(deep, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        reset_level();

        const std::string path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        you.your_level = deep;
        existing_levels.insert(current_level_id());
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        reset_new_player();
    }
    options.save_dir = kept_dir;

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("g");
    key("greater");
    // The first rune: the lock glows, on the player's cell alone.
    const picture glow = screenshot();
    // Past this one --more-- alone (Escape would pass every one to come).
    key("space");
    // The second: the smoke, the view still of the gate's level.
    const picture smoke = screenshot();
    for (int more = 0; more < 3; ++more)
    {
        key("Escape");
    }
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string log = messages();
    ASSERT_NE(log.find("Heavy smoke blows from the lock!"), std::string::npos) << log;
    EXPECT_NE(log.find("Welcome to the Realm of Zot!"), std::string::npos) << log;
    EXPECT_EQ(read_player().branch, BRANCH_REALM_OF_ZOT);

    // Purple smoke now hangs over cells around the gate that the first
    // picture showed clear: the lock blows 7 to 13 clouds from the gate's
    // cell over the open cells around it. The gate's own cell, which held
    // the glow, is left out of the count.
    const tile_sheet dngn{load_picture(data_file("dngn.png")), 0, TILE_DNGN_MAX, dngn_tile_rect};
    const tile_sheet player_sheet{load_picture(data_file("player.png")), TILE_MAIN_MAX,
                                  TILEP_PLAYER_MAX, player_tile_rect};
    ASSERT_GT(glow.w, 0);
    ASSERT_EQ(glow.w, smoke.w);
    int cells = 0;
    const view_cells view = find_view(glow, dngn, player_sheet, &cells);
    ASSERT_GE(view.doll_x, 0);
    // A cell under purple smoke is purple over a fifth of it or more; the
    // smoke that blocks the view dims what lies behind it, so a changed cell
    // alone does not tell a cloud.
    const auto smoke_cells = [&](const picture& screen)
    {
        int n = 0;
        for (int dx = -4; dx <= 4; ++dx)
            for (int dy = -4; dy <= 4; ++dy)
            {
                if (!dx && !dy)
                    continue;
                int purple = 0;
                const std::vector<uint32_t> cell =
                    cell_pixels(screen, view.doll_x + dx * CELL, view.doll_y + dy * CELL);
                for (uint32_t p : cell)
                {
                    const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                    purple += r > g + 40 && b > g + 40;
                }
                n += purple * 5 >= CELL * CELL;
            }
        return n;
    };
    EXPECT_EQ(0, smoke_cells(glow)) << log;
    const int clouded = smoke_cells(smoke);
    EXPECT_GE(clouded, 6) << log;
    EXPECT_LE(clouded, 13) << log;
}

// A monster's delayed teleport runs out in the world turn: a friendly rat
// beside the player, its teleport about to go off, is gone from its cell
// after a few waits, and the message history tells of it.
TEST_F(WholeGameTest, AMonstersDelayedTeleportGoesOffInTheWorldTurn)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const saved_level level = read_level(start.depth);
    ASSERT_TRUE(level.read) << level.why;
    const auto bare_floor = [&](const coord_def& c) { return level.bare_floor(c); };
    coord_def rat_cell, beyond;
    ASSERT_TRUE(floor_steps(start.pos, bare_floor, rat_cell, beyond));

    // A friendly rat about to teleport.
    const auto leaving_rat = [](monsters& rat)
    {
        rat.attitude = ATT_FRIENDLY;
        rat.behaviour = BEH_SEEK;
        rat.foe = MHITNOT;
        rat.enchantments[ENCH_TP] = monster_enchantment(ENCH_TP, 0, KC_OTHER, 1);
    };
    ASSERT_NO_FATAL_FAILURE(
        change_level(start.depth, [&] { put_monster(MONS_RAT, rat_cell, leaving_rat); }));

    ASSERT_NO_FATAL_FAILURE(restore_character());
    for (int turn = 0; turn < 4; ++turn)
    {
        key("s");
    }
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string log = messages();
    EXPECT_NE(log.find("rat disappears!"), std::string::npos) << log;
    const saved_level after = read_level(start.depth);
    ASSERT_TRUE(after.read) << after.why;
    EXPECT_EQ(std::count(after.monsters.begin(), after.monsters.end(), rat_cell), 0) << log;
}
