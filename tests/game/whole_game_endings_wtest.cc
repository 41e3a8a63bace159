// Deaths played through the real window: a wizard's, brought about by a
// wizard command and accepted at "Die?", which leaves no score; and a
// player's, killed by a monster of the saved level, whose score entry the
// game's own reader takes apart and whose listing tells the death in words.
// And a game that cannot go on, a level that no attempt builds: it says
// why on the screen and on the caller's error stream before it ends.
#include <filesystem>

#include "screen_text.h"
#include "whole_game_fixture.h"

struct EndingsGameTest : WholeGameTest
{
    // Waits a turn at a time ('s') until the game ends; a wizard is asked
    // "Die?" and answers with a capital Y (the question takes no other yes),
    // then the death's screens are passed.
    void wait_until_dead(bool wizard)
    {
        for (int turn = 0; turn < 60 && pid > 0; ++turn)
        {
            key("s");
            if (wizard && turn % 3 == 2)
                key("Y");
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
            {
                pid = -1;
                return;
            }
            if (!list_directory_files(run_dir + "/morgue").empty())
                break;
        }
        for (int i = 0; i < 10 && pid > 0; ++i)
        {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
            {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err();
                pid = -1;
                return;
            }
            key("space");
        }
        EXPECT_EQ(exit_status(10000), 0) << err();
    }

    std::string morgue_text() const
    {
        for (const std::string& f : list_directory_files(run_dir + "/morgue"))
            if (f.size() > 4 && f.compare(f.size() - 4, 4, ".txt") == 0)
                return file_text(run_dir + "/morgue/" + f);
        return "";
    }

};

// "&" and its capital yes, then "M" makes an ettin beside the Human
// Fighter, who waits until it kills him and says yes to "Die?". The morgue
// file tells the death; a wizard's game leaves the score and log files
// untouched. The ettin is made to fight with its fists, and the level kept
// to it alone: a weapon it was given by chance (one that drains, say) or
// another monster would tell of another death.
TEST_F(EndingsGameTest, AWizardKilledByHisOwnMonsterLeavesNoScore)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("ampersand");
    key("Y");
    key("M");
    for (const char c : std::string("ettin"))
        key(std::string(1, c));
    key("Return");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    bool ettin = false;
    ASSERT_NO_FATAL_FAILURE(change_level(
        0,
        [&]
        {
            for (int i = 0; i < MAX_MONSTERS; ++i)
            {
                monsters& mon = menv[i];
                if (!mon.alive())
                    continue;
                const bool keep = mon.type == MONS_ETTIN;
                ettin |= keep;
                for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
                    if (mon.inv[slot] != NON_ITEM && (!keep || slot <= MSLOT_ALT_WEAPON))
                    {
                        mitm[mon.inv[slot]] = item_record();
                        mon.inv[slot] = NON_ITEM;
                    }
                if (!keep)
                {
                    mgrd(mon.pos()) = NON_MONSTER;
                    monster_cleanup(mon);
                }
            }
            env.spawn_rate = 0;
        }));
    ASSERT_TRUE(ettin) << "no ettin was made";
    ASSERT_NO_FATAL_FAILURE(restore_character());
    ASSERT_NO_FATAL_FAILURE(wait_until_dead(true));
    EXPECT_LT(pid, 0) << "the game did not end";

    const std::string morgue = morgue_text();
    EXPECT_NE(morgue.find("by an ettin"), std::string::npos) << morgue;
    EXPECT_EQ(file_text(save_dir() + "scores").find("name=Wren"), std::string::npos);
    EXPECT_EQ(file_text(save_dir() + "logfile").find("name=Wren"), std::string::npos);
    EXPECT_FALSE(file_exists(save_dir() + "Wren.sav"));
}

// An awake hostile ettin laid beside the saved player kills him on the next
// turns; the score line names the killer and the place, and the score
// listing tells it in words.
TEST_F(EndingsGameTest, APlayerKilledByAMonsterIsScoredWithTheKillersName)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const saved_level level = read_level(start.depth);
    ASSERT_TRUE(level.read) << level.why;
    const auto bare_floor = [&](const coord_def& c) { return level.bare_floor(c); };
    coord_def ettin_cell, beyond;
    ASSERT_TRUE(floor_steps(start.pos, bare_floor, ettin_cell, beyond));

    const auto awake_and_hostile = [](monsters& ettin)
    {
        ettin.attitude = ATT_HOSTILE;
        ettin.behaviour = BEH_SEEK;
        ettin.foe = MHITYOU;
    };
    ASSERT_NO_FATAL_FAILURE(
        change_level(start.depth, [&] { put_monster(MONS_ETTIN, ettin_cell, awake_and_hostile); }));

    ASSERT_NO_FATAL_FAILURE(restore_character());
    ASSERT_NO_FATAL_FAILURE(wait_until_dead(false));
    EXPECT_LT(pid, 0) << "the game did not end";

    std::ifstream scores(save_dir() + "scores");
    std::string line, last;
    while (std::getline(scores, line))
        if (!line.empty())
            last = line;
    ASSERT_FALSE(last.empty()) << "no score line\n" << morgue_text();
    score_entry entry;
    ASSERT_TRUE(entry.parse_line(last)) << last;
    EXPECT_EQ("Wren", entry.name) << last;
    EXPECT_EQ(DEATH_MON, entry.death_kind) << last;
    EXPECT_EQ("an ettin", entry.killer) << last;
    EXPECT_EQ(start.depth + 1, entry.depth) << last; // counted from 1
    EXPECT_LE(entry.hp, 0) << last;
    EXPECT_EQ(0, entry.wizard) << last;
    EXPECT_NE(file_text(save_dir() + "logfile").find("name=Wren"), std::string::npos);

    // The listing's normal form: the title line, the killer in words and
    // the place.
    const std::string normal = score_listing({"-scores"});
    EXPECT_NE(normal.find("Wren the"), std::string::npos) << normal;
    EXPECT_NE(normal.find("by an ettin"), std::string::npos) << normal;
    EXPECT_NE(normal.find("Level 1 of the Dungeon"), std::string::npos) << normal;
    const std::string morgue = morgue_text();
    EXPECT_NE(morgue.find("by an ettin"), std::string::npos) << morgue;
}

// A data folder whose Pandemonium map files hold no maps comes first in
// the data search (-dir), so no attempt builds a Pandemonium level. A
// wizard's entrance to Pandemonium, taken, ends the game: the window shows
// the reason and waits, the caller's error stream and the error file say
// it too, and the end fails (status 1) with no save made after, whether the
// player answers with a key or closes the window.
TEST_F(EndingsGameTest, ALevelThatNoAttemptBuildsSaysWhyOnTheScreenAndToTheCaller)
{
    const std::string data = scratch + "/data";
    std::filesystem::create_directories(data + "/dat/des/builder");
    for (const char* file : {"pan.des", "pan_lords.des"})
        std::ofstream(data + "/dat/des/builder/" + file) << "# No maps.\n";
    const screen_text_file screen(run_dir);
    const std::string reason = "Unable to generate level for 'Pan'!";
    for (const bool closing : {false, true})
    {
        SCOPED_TRACE(closing ? "the window closed" : "a key");
        stop_game();
        std::filesystem::remove_all(save_dir());
        std::filesystem::create_directories(save_dir());
        ASSERT_NO_FATAL_FAILURE(new_character({"-dir", data}));

        key("ampersand");
        key("Y");
        key("p"); // an entrance to Pandemonium underfoot
        key("greater");
        // Each refused attempt names the map it lacked on the message
        // channel; a screenful of them waits at --more-- before the reason
        // is shown, and a key goes on past each.
        const std::vector<std::string> reason_screen{"The game cannot go on:", reason,
                                                     "Press any key to close the window."};
        const auto shown = [&](const std::string& words)
        { return screen.words().find(words) != std::string::npos; };
        for (int mores = 0; mores <= 20; ++mores) // the builder makes 20 attempts
        {
            ASSERT_TRUE(game_window::wait_for(
                [&] { return screen.wait_for_words(reason_screen, 0) || shown("--more--"); }))
                << screen.text();
            if (screen.wait_for_words(reason_screen, 0))
                break;
            key("space");
        }
        ASSERT_TRUE(screen.wait_for_words(reason_screen)) << screen.text();
        EXPECT_FALSE(ended()) << "the window closed before the player read why";
        const std::string caller = file_text(scratch + "/game.err");
        EXPECT_NE(caller.find(reason), std::string::npos) << caller;
        EXPECT_NE(err().find(reason), std::string::npos) << err();
        const std::string save_before = file_text(save_dir() + name + ".sav");

        if (closing)
            ASSERT_TRUE(ask_window_to_close(std::stoul(window)));
        else
            key("space");
        EXPECT_EQ(exit_status(), 1) << said();
        EXPECT_EQ(save_before, file_text(save_dir() + name + ".sav")) << "saved after the failure";
    }
}
