// Games started from a chosen seed (YOREL_SEED, which a player never sets,
// seeds the generator in place of the clock): the same seed and the same
// keys make the same levels, so that a test can play a level it chose
// beforehand, and walk down to places it knows the game builds on the way.
#include "screen_text.h"
#include "whole_game_fixture.h"

#include "player/player_stats.h"
#include "player/skills2.h"

struct SeededGameTest : WholeGameTest
{
    void TearDown() override
    {
        unsetenv("YOREL_SEED");
        WholeGameTest::TearDown();
    }

    // A new character made with the seed, of the species and job the menus'
    // letters pick (the first weapon offered, when the kit offers one). Only
    // this start takes the seed: the restores after it are seeded by their
    // count, as every start of a test is, so no fight after a restore
    // replays the rolls of the one before.
    void new_seeded_character(unsigned seed, const screen_text_file& screen,
                              const std::string& species, const std::string& job)
    {
        unsetenv("YOREL_SEED");
        seeds.choose_next(seed);
        stop_game();
        std::filesystem::remove_all(run_dir + "/saves");
        std::filesystem::remove_all(run_dir + "/morgue");
        std::filesystem::create_directories(run_dir + "/saves");
        // Travel and exploration show every step without the pause a
        // player's eye wants between them (by default 20 ms a step, most
        // of the walk's time); the steps taken are the same.
        std::ofstream(scratch + "/init.txt") << "tile_key_repeat_delay = 0\ntravel_delay = 0\n";
        ASSERT_NO_FATAL_FAILURE(start_game(args()));
        key("space"); // the title picture
        type(name);
        key("Return");
        key(species);
        key(job);
        if (screen.words().find("Place: Dungeon:1") == std::string::npos)
            key("a"); // the first weapon of the kit's screen
        ASSERT_TRUE(screen.wait_for_words({"Place: Dungeon:1"})) << screen.text();
    }

    // The messages region of the screen text, as the game last wrote it.
    std::string shown_messages(const screen_text_file& screen) const
    {
        const std::string all = screen.text();
        const size_t at = all.find("== messages ==");
        if (at == std::string::npos)
            return "";
        const size_t end = all.find("\n== ", at + 1);
        return all.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }

    // A number the status panel shows after its label ("Turn: ", "Health: ").
    static int status_number(const std::string& shown, const std::string& label)
    {
        const size_t at = shown.find(label);
        return at == std::string::npos ? -1 : std::atoi(shown.c_str() + at + label.size());
    }

    // The keys a walk may take at most (all the keys sent to the test's
    // games); once they are spent, play sends no more and the walk ends.
    unsigned long key_budget = ~0ul;
    bool out_of_keys() const { return keys_in_test >= key_budget; }

    // A key, and a space for each "--more--" it brings.
    void play(const screen_text_file& screen, const std::string& k)
    {
        if (out_of_keys())
            return;
        key(k);
        for (int i = 0;
             i < 8 && !ended() && shown_messages(screen).find("--more--") != std::string::npos; ++i)
        {
            key("space");
        }
    }

    // The character saved and read, and the game restored: where it stands
    // and where the level's monsters are. False from the first save that
    // failed: the files left are an earlier turn's, and the walk ends there.
    bool look_around(saved_player& now, saved_level& level)
    {
        if (!save_and_leave())
            return false;
        now = read_player();
        if (!now.read)
            return false;
        level = read_level(now.depth);
        restore_character();
        return level.read;
    }

    // A turn against the nearest hostile monster: struck when it stands
    // beside the character, walked towards (a few steps) when it can be
    // reached, waited for when not.
    bool fight(const screen_text_file& screen)
    {
        saved_player now;
        saved_level level;
        if (!look_around(now, level))
            return false;
        coord_def reached;
        const std::vector<coord_def> steps = walk_to(
            level, now.pos,
            [&](const coord_def& c) {
                return std::find(level.hostiles.begin(), level.hostiles.end(), c)
                       != level.hostiles.end();
            },
            true, &reached);
        if (steps.empty() || steps.size() > 12)
        {
            // Beside it already, or no way to it.
            for (const coord_def& m : level.hostiles)
                if (grid_distance(m, now.pos) == 1)
                {
                    for (int blow = 0; blow < 6 && !ended(); ++blow)
                    {
                        play(screen, step_key(m - now.pos));
                        const std::string shown = shown_messages(screen);
                        if (shown.find("You kill") != std::string::npos
                            || shown.find("You destroy") != std::string::npos)
                            break;
                    }
                    return !ended();
                }
            play(screen, "s");
            return !ended();
        }
        coord_def at = now.pos;
        for (size_t i = 0; i < steps.size() && i < 3 && !ended(); ++i)
        {
            at += steps[i];
            if (level.feat(at) == DNGN_CLOSED_DOOR)
                play(screen, step_key(steps[i]));
            play(screen, step_key(steps[i]));
        }
        return !ended();
    }

    // Rests when the hit points are low and nothing is in view.
    void rest_if_hurt(const screen_text_file& screen)
    {
        const std::string shown = screen.text();
        const int hp = status_number(shown, "Health: ");
        const size_t slash = shown.find('/', shown.find("Health: "));
        const int max = slash == std::string::npos ? -1 : std::atoi(shown.c_str() + slash + 1);
        if (hp > 0 && max > 0 && hp < max)
        {
            const int turn = status_number(shown, "Turn: ");
            play(screen, "5");
            if (status_number(screen.text(), "Turn: ") == turn)
                fight(screen);
        }
    }

    // Eats when the status says the character is hungry: no corpse from the
    // floor, the first food of the pack's menu.
    void eat_if_hungry(const screen_text_file& screen)
    {
        const std::string shown_now = screen.text();
        const size_t panel = shown_now.find("== status ==");
        if (panel == std::string::npos)
            return;
        const std::string status = shown_now.substr(panel);
        if (status.find("Hungry") == std::string::npos && status.find("Weak") == std::string::npos
            && status.find("Fainting") == std::string::npos)
            return;
        play(screen, "e");
        for (int i = 0; i < 6 && shown_messages(screen).find("eat it?") != std::string::npos; ++i)
            play(screen, "n");
        const std::string shown = screen.text();
        const size_t menu = shown.find("== menu ==");
        static const std::regex entry(R"(\n ?([a-zA-Z]) - )");
        std::smatch m;
        const std::string rest = menu == std::string::npos ? "" : shown.substr(menu);
        if (std::regex_search(rest, m, entry))
            play(screen, m[1]);
        if (shown_messages(screen).find("Eat which") != std::string::npos
            || screen.text().find("== menu ==\n ") != std::string::npos)
            play(screen, "Escape");
    }

    // Explores the level to its end ("Done exploring." or "Partly explored"),
    // fighting whatever stops it; false when the character died.
    bool explore_level(const screen_text_file& screen, bool until_stairs = false)
    {
        int fights = 0;
        for (int i = 0; i < 300 && !ended() && !out_of_keys(); ++i)
        {
            const int turn = status_number(screen.text(), "Turn: ");
            play(screen, "o");
            const std::string shown = shown_messages(screen);
            if (shown.find("Done exploring") != std::string::npos
                || shown.find("Partly explored") != std::string::npos)
                return true;
            if (until_stairs && shown.find("leading down") != std::string::npos)
                return true;
            // Refused ("Not with a goblin in view!"): no time passed.
            if (status_number(screen.text(), "Turn: ") == turn)
            {
                // A monster that never comes nor can be reached: the level
                // is left as far as it is explored.
                if (++fights > 40)
                    return true;
                if (!fight(screen))
                    return false;
            }
            if (!ended())
                rest_if_hurt(screen);
            if (!ended())
                eat_if_hungry(screen);
        }
        return false;
    }

    // Travels to the nearest down staircase and takes it; false when the
    // character is not on the next level at the end.
    bool descend(const screen_text_file& screen)
    {
        for (int attempt = 0; attempt < 30 && !ended(); ++attempt)
        {
            play(screen, "X");
            play(screen, "greater");
            play(screen, "Return");
            if (shown_messages(screen).find("Move the cursor") != std::string::npos)
                play(screen, "Escape");
            const int depth_before = status_depth(screen);
            play(screen, "greater");
            if (status_depth(screen) != depth_before)
                return true;
            if (!fight(screen))
                return false;
        }
        return false;
    }

    static int status_depth_of(const std::string& shown)
    {
        const size_t at = shown.find("Place: Dungeon:");
        return at == std::string::npos ? -1 : std::atoi(shown.c_str() + at + 15);
    }
    int status_depth(const screen_text_file& screen) const
    {
        return status_depth_of(screen.text());
    }

    // The first cell of the level the character has seen that `wanted`
    // picks; (-1, -1) for none.
    template <class Wanted> static coord_def seen_cell(const saved_level& level, Wanted wanted)
    {
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                if ((level.memory[x * GYM + y] & MAP_SEEN_FLAG)
                    && wanted(level.feature[x * GYM + y]))
                    return coord_def(x, y);
        return coord_def(-1, -1);
    }

    static bool is_altar_feature(int feat)
    {
        return feat >= DNGN_ALTAR_ZIN && feat <= LAST_ALTAR_FEATURE;
    }

    // Travels to the nearest altar the character knows with the level
    // map's '_' and Enter, fighting whatever stops the travel, until the
    // game says the altar is here; the words it said, empty when it never did.
    std::string travel_to_altar(const screen_text_file& screen)
    {
        static const std::regex here(R"(There is an? [^\n]*altar of [^\n]+ here\.)");
        for (int attempt = 0; attempt < 20 && !ended(); ++attempt)
        {
            play(screen, "X");
            play(screen, "underscore");
            play(screen, "Return");
            std::smatch said;
            const std::string shown = shown_messages(screen);
            if (std::regex_search(shown, said, here))
                return said[0];
            if (shown.find("Move the cursor") != std::string::npos)
                play(screen, "Escape");
            if (!fight(screen))
                break;
        }
        return "";
    }

    // Walks to the shop's entrance by the saved level's map, fighting
    // whatever stands in the way, until the game says the entrance is
    // here; the words it said, empty when it never did.
    std::string walk_to_shop(const screen_text_file& screen, const coord_def& shop)
    {
        static const std::regex here(R"(There is an entrance to [^\n]+ here\.)");
        for (int attempt = 0; attempt < 20 && !ended(); ++attempt)
        {
            saved_player now;
            saved_level level;
            if (!look_around(now, level))
                break;
            if (now.pos == shop)
            {
                // Back on the entrance after the restore: the game says
                // nothing of it until the character steps on it again.
                return "";
            }
            const std::vector<coord_def> steps = walk_to(
                level, now.pos, [&](const coord_def& c) { return c == shop; }, false);
            if (steps.empty())
                break;
            coord_def at = now.pos;
            std::smatch said;
            for (const coord_def& d : steps)
            {
                at += d;
                if (level.feat(at) == DNGN_CLOSED_DOOR)
                    play(screen, step_key(d));
                play(screen, step_key(d));
                if (ended())
                    return "";
            }
            const std::string shown = shown_messages(screen);
            if (std::regex_search(shown, said, here))
                return said[0];
            if (!fight(screen))
                break;
        }
        return "";
    }

    // The saved character made strong: hit points, strength, dexterity and
    // the fighting skills raised, and well fed. Nothing of the level.
    void make_strong()
    {
        save_and_leave();
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        you.hp_gain_offset += 600;
        recompute_max_hp();
        you.hp = you.hp_max;
        you.stat_str = you.stat_str_max = 40;
        you.stat_dex = you.stat_dex_max = 40;
        for (int sk = SK_FIGHTING; sk <= SK_ARMOUR; ++sk)
            you.skills[sk] = 27;
        you.skills[SK_DODGING] = 27;
        you.nutrition = 30000;
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        options.save_dir = kept_dir;
        reset_new_player();
        restore_character();
    }

    // What the walk down found: the game's words on the altar, on the
    // shop's entrance and the shop's screen, and the depths of the two.
    struct finds
    {
        std::string altar_words, shop_words, shop_screen, why;
        int altar_depth = 0, shop_depth = 0;
    };

    // Walks down the Dungeon from D:1 to `last_depth` at most: on D:1-3
    // explores only until a down staircase is seen, deeper explores the
    // whole level; travels onto the first altar seen and walks onto the
    // first shop's entrance and goes in; takes the nearest down staircase
    // until both are found. `why` tells what stopped a walk that did not.
    finds walk_down(const screen_text_file& screen, int last_depth)
    {
        finds found;
        for (int depth = 1; depth <= last_depth; ++depth)
        {
            if (out_of_keys())
            {
                found.why = "not found within " + std::to_string(key_budget) + " keys, on D:"
                            + std::to_string(depth);
                return found;
            }
            if (!explore_level(screen, depth <= 3))
            {
                found.why = "the exploration of D:" + std::to_string(depth) + " ended\n"
                            + (ended() ? death_story() : screen.text());
                return found;
            }
            saved_player now;
            saved_level level;
            if (!look_around(now, level))
            {
                found.why = "no saved level on D:" + std::to_string(depth);
                return found;
            }
            if (found.altar_words.empty() && seen_cell(level, is_altar_feature).x >= 0)
            {
                found.altar_depth = depth;
                found.altar_words = travel_to_altar(screen);
                if (found.altar_words.empty())
                {
                    found.why = "no travel to the altar on D:" + std::to_string(depth) + "\n"
                                + screen.text();
                    return found;
                }
            }
            const coord_def shop =
                seen_cell(level, [](int feat) { return feat == DNGN_ENTER_SHOP; });
            if (found.shop_words.empty() && shop.x >= 0)
            {
                found.shop_depth = depth;
                found.shop_words = walk_to_shop(screen, shop);
                if (found.shop_words.empty())
                {
                    found.why =
                        "no walk to the shop on D:" + std::to_string(depth) + "\n" + screen.text();
                    return found;
                }
                play(screen, "less"); // going up on a shop's entrance enters it
                if (!screen.wait_for_words({"Welcome to"}))
                {
                    found.why = "no shop screen\n" + screen.text();
                    return found;
                }
                found.shop_screen = screen.text();
                play(screen, "Escape");
            }
            if (!found.altar_words.empty() && !found.shop_words.empty())
                return found;
            if (!descend(screen))
            {
                found.why = "no way down from D:" + std::to_string(depth) + "\n"
                            + (ended() ? death_story() : screen.text());
                return found;
            }
        }
        found.why = "nothing more found by D:" + std::to_string(last_depth);
        return found;
    }

    // A new character made with the seed; the first level as saved.
    saved_level first_level(unsigned seed, saved_player& start)
    {
        setenv("YOREL_SEED", std::to_string(seed).c_str(), 1);
        std::filesystem::remove_all(run_dir + "/saves");
        std::filesystem::create_directories(run_dir + "/saves");
        new_character();
        save_and_leave();
        start = read_player();
        return read_level(start.depth);
    }
};

// The same seed and keys twice: the same level, cell by cell; another
// seed, another level (the clock, which the seed replaces, would give the
// three games of the same second the same one).
TEST_F(SeededGameTest, TheSameSeedMakesTheSameFirstLevel)
{
    saved_player first_start, second_start, other_start;
    const saved_level first = first_level(17, first_start);
    ASSERT_TRUE(first.read) << first.why;
    const saved_level second = first_level(17, second_start);
    ASSERT_TRUE(second.read) << second.why;
    const saved_level other = first_level(18, other_start);
    ASSERT_TRUE(other.read) << other.why;
    EXPECT_EQ(first.feature, second.feature);
    EXPECT_EQ(first_start.pos, second_start.pos);
    EXPECT_EQ(first.kinds, second.kinds);
    EXPECT_NE(first.feature, other.feature);
}

// A real game, not a staged one: a Human Fighter made from seed 80 (its
// restores seeded by their count) and the walk below (down the first three
// levels by their nearest stairs, the deeper ones explored) finds
// Atabrio's potion shop and the golden altar of the Shining One, both on D:5.
// Every level is the game's own, built as the walk goes; only the character
// is changed after it is made, given many hit points, high strength and
// dexterity, the fighting skills and a full stomach, so that it lives to
// D:4, where shops first stand, and below. (A character as made dies or
// starves on the way on every seed tried. With its restores seeded by their
// count, seeds 36 to 42 and 44 to 46 find no altar and shop both on the way;
// the seed was chosen again when the first level's arrival maps came to be
// built as often as their weights say, which changed seed 62's game, and
// again when wandering monsters came to arrive at every mark of the periodic
// clock, which changed seed 43's (seeds 47 to 53 then found no altar and
// shop both on the way), and again when sleeping natural monsters stopped
// noticing the player more readily than awake ones, which changed seed 54's;
// the seeds tried from 55 to 79 then found no altar and shop both on the
// way.) The walk reads only what the game shows and what it saves, so the
// same seed and the same character walk the same way each time.
TEST_F(SeededGameTest, AnAltarAndAShopAreFoundByWalkingDownTheDungeon)
{
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_seeded_character(80, screen, "a", "a"));
    ASSERT_NO_FATAL_FAILURE(make_strong());
    // The walk finds both within this many keys, saves and restores
    // included.
    key_budget = 3200;
    const finds found = walk_down(screen, 9);
    ASSERT_TRUE(found.why.empty()) << found.why;
    EXPECT_LE(keys_in_test, key_budget);

    // The altar: the travel to it ended on it, and the game said so.
    EXPECT_EQ(found.altar_depth, 5);
    EXPECT_EQ(found.altar_words, "There is a glowing golden altar of the Shining One here.");
    // The shop: its entrance named when stepped on, and its screen greets
    // the customer by the shop's name, counts the gold and offers its
    // stock at prices with the keys to buy and to leave.
    EXPECT_EQ(found.shop_depth, 5);
    EXPECT_EQ(found.shop_words, "There is an entrance to Atabrio's Distillery here.");
    const std::string shop = normalised_words(found.shop_screen);
    for (const char* words :
         {"Welcome to Atabrio's Distillery! What would you like to do?",
          "You have 90 gold pieces.", "c - 2 potions of heal wounds 66 gold",
          "[x/Esc/R-Click] exit", "[Enter/L-Click] make purchase"})
        EXPECT_NE(shop.find(normalised_words(words)), std::string::npos) << words << "\n"
                                                                         << found.shop_screen;
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}
