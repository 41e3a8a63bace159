// A game won and a game lost, played through the real window to their
// last screens. The win: a character saved on D:1 with the Orb of Zot put
// into its pack (a wizard's game is never scored, so the scene is staged
// in the save, as the other scenes are), which walks to the level's up
// staircase, goes up and says yes to leaving the Dungeon. The loss: an
// ettin laid beside the saved character. Both read the game's last screens
// from the window (the "--more--" of the end, the pack and the farewell
// with the score list), their pixels and their words (the screen text
// file), the entry's words in `yorel -scores`, the morgue file and the log
// file's line.
#include "whole_game_fixture.h"

#include "items/item_record.h"
#include "screen_text.h"

namespace
{
bool is_up_staircase(int feat)
{
    return feat >= DNGN_STONE_STAIRS_UP_I && feat <= DNGN_STONE_STAIRS_UP_III;
}

// How many cells of the view show a tile of the dungeon sheet (a black
// cell, which a blank tile matches, is not counted): the farewell is a
// text screen, the dungeon gone.
int dungeon_cells_shown(const picture& screen, const tile_sheet& dngn)
{
    int cells = 0;
    for (int y = 4; y + CELL <= screen.h; y += CELL)
        for (int x = 4; x + CELL <= screen.w; x += CELL)
        {
            const std::vector<uint32_t> px = cell_pixels(screen, x, y);
            if (std::any_of(px.begin(), px.end(), [](uint32_t p) { return p != 0; }))
                cells += shown_tile(screen, x, y, dngn) >= 0;
        }
    return cells;
}
} // namespace

struct GameEndReadTest : WholeGameTest
{
    // The screens of the game's end, one screenshot after each key, until
    // the game has ended: the last is the farewell that waits for its key.
    // With a screen text file, the words each screen showed go into `words`.
    std::vector<picture> pass_the_end(const std::string& first_key,
                                      const screen_text_file* screen = nullptr,
                                      std::vector<std::string>* words = nullptr)
    {
        std::vector<picture> shots;
        key(first_key);
        for (int i = 0; i < 12 && !ended(); ++i)
        {
            shots.push_back(screenshot());
            if (screen && words)
                words->push_back(screen->text());
            key("space");
        }
        EXPECT_EQ(exit_status(15000), 0) << err();
        return shots;
    }

    std::string morgue_text() const
    {
        for (const std::string& f : list_directory_files(run_dir + "/morgue"))
            if (f.rfind("morgue-", 0) == 0 && f.size() > 4
                && f.compare(f.size() - 4, 4, ".txt") == 0)
                return file_text(run_dir + "/morgue/" + f);
        return "";
    }


    // The last line of a file of score lines, taken apart by the game's
    // own reader.
    score_entry last_entry(const std::string& path, std::string& line_out)
    {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty())
                line_out = line;
        score_entry entry;
        EXPECT_TRUE(entry.parse_line(line_out)) << path << ": " << line_out;
        return entry;
    }

    // Where the words of a screen (as the screen text file held them) show
    // the phrase, whitespace normalised; npos when they do not.
    static size_t shown_at(const std::string& screen_text, const std::string& phrase)
    {
        return normalised_words(screen_text).find(normalised_words(phrase));
    }

    tile_sheet dungeon_sheet() const
    {
        return {load_picture(data_file("dngn.png")), 0, TILE_DNGN_MAX, dngn_tile_rect};
    }

    // The farewell screen: no dungeon left, and lines of text from the top,
    // the first of them "Goodbye, Wren." (14 characters), the entry's own
    // text and the list of scores below it: more lines than the entry
    // alone would take.
    void expect_farewell(const picture& farewell)
    {
        ASSERT_GT(farewell.w, 0) << "no screenshot of the farewell";
        // A glyph now and then looks like a small tile; the view has hundreds.
        EXPECT_LT(dungeon_cells_shown(farewell, dungeon_sheet()), 20)
            << "the farewell still shows the dungeon";
        const auto bands = text_bands(farewell);
        // "Goodbye, Wren.", the entry (two lines at least), "Best Yorelers -"
        // and the entry again in the list.
        EXPECT_GE(bands.size(), 5u) << "the farewell shows too few lines";
    }
};

// The Orb carried up D:1's staircase wins the game: the question about
// leaving is answered Yes, "You have escaped!", the end's screens pass,
// and the entry is a win in every record the game keeps of it.
TEST_F(GameEndReadTest, TheOrbCarriedUpTheFirstStaircaseWinsTheGame)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    ASSERT_EQ(start.depth, 0) << "a new character starts on D:1";
    // No monster of D:1 comes between the character and the staircase.
    ASSERT_NO_FATAL_FAILURE(empty_level_file(name, save_dir(), start.depth, false));
    const saved_level level = read_level(start.depth);
    ASSERT_TRUE(level.read) << level.why;

    // The Orb into the pack, and the game turned homewards as taking it
    // turns it.
    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    const std::string path = save_path_for(name, "", "sav");
    int orb_slot = 0;
    {
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        while (orb_slot < ENDOFPACK && is_valid_item(you.inv[orb_slot]))
            ++orb_slot;
        ASSERT_LT(orb_slot, ENDOFPACK);
        item_record& orb = you.inv[orb_slot];
        orb = item_record();
        orb.base_type = OBJ_ORBS;
        orb.sub_type = 0; // the Orb (its name is "the Ziv or Aru")
        orb.quantity = 1;
        orb.pos = coord_def(-1, -1);
        orb.link = static_cast<int16_t>(orb_slot);
        you.game_direction = 2;
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        reset_new_player();
    }
    options.save_dir = kept_dir;
    {
        const saved_player staged = read_player();
        ASSERT_EQ(staged.pack.size(), start.pack.size() + 1);
        EXPECT_NE(staged.pack.back().find("the Ziv or Aru"), std::string::npos)
            << staged.pack.back();
    }

    std::vector<coord_def> steps;
    if (!is_up_staircase(level.feat(start.pos)))
    {
        steps = walk_to(
            level, start.pos, [&](const coord_def& c) { return is_up_staircase(level.feat(c)); },
            false);
        ASSERT_FALSE(steps.empty()) << "no up staircase to be reached on D:1";
    }

    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(restore_character());
    walk(level, start.pos, steps);
    const picture on_stairs = screenshot();
    key("less");
    // "Are you sure you want to leave the Dungeon?" stands on the screen.
    const picture asked = screenshot();
    EXPECT_NE(asked.px, on_stairs.px) << "going up on D:1 asked nothing";
    EXPECT_NE(screen.words().find("Are you sure you want to leave the Dungeon?"), std::string::npos)
        << "going up on D:1 asked otherwise:\n"
        << screen.text();
    EXPECT_FALSE(ended()) << "the game ended before the question was answered";
    // Leaving is no safe answer: it takes a capital Y.
    std::vector<std::string> words;
    const std::vector<picture> shots = pass_the_end("Y", &screen, &words);
    if (pid > 0)
    {
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        FAIL() << messages();
    }
    EXPECT_LT(pid, 0) << "the game did not end";
    ASSERT_GE(shots.size(), 2u) << "the end passed without its screens";
    // The first of the end's screens still shows the dungeon and its
    // "--more--"; the last is the farewell.
    EXPECT_GT(dungeon_cells_shown(shots.front(), dungeon_sheet()), 100)
        << "the escape's message was not shown over the dungeon";
    expect_farewell(shots.back());
    ASSERT_EQ(words.size(), shots.size());
    // The words: the escape over the dungeon, the pack with the Orb among
    // it, and the farewell with the entry and the list.
    EXPECT_NE(shown_at(words.front(), "You have escaped!"), std::string::npos) << words.front();
    EXPECT_NE(shown_at(words.front(), "--more--"), std::string::npos) << words.front();
    EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                            [](const std::string& w)
                            {
                                return shown_at(w, "Inventory:") != std::string::npos
                                       && shown_at(w, "the Ziv or Aru") != std::string::npos;
                            }))
        << "no screen showed the pack with the Orb";
    const std::string& farewell = words.back();

    // The score file's last entry is the win, and so is the log file's.
    std::string line;
    const score_entry entry = last_entry(save_dir() + "scores", line);
    {
        const size_t goodbye = shown_at(farewell, "Goodbye, Wren.");
        const size_t heading = shown_at(farewell, std::to_string(entry.score) + " Wren the");
        const size_t won = shown_at(farewell, "Escaped with the Orb");
        const size_t best = shown_at(farewell, "Best Yorelers -");
        const size_t listed = shown_at(farewell, "1. " + std::to_string(entry.score)
                                                     + " Wren HuFi-01 escaped with the Orb");
        EXPECT_NE(goodbye, std::string::npos) << farewell;
        EXPECT_NE(listed, std::string::npos) << farewell;
        EXPECT_LT(goodbye, heading) << farewell;
        EXPECT_LT(heading, won) << farewell;
        EXPECT_LT(won, best) << farewell;
        EXPECT_LT(best, listed) << farewell;
    }
    EXPECT_EQ("Wren", entry.name) << line;
    EXPECT_EQ(DEATH_WINNING, entry.death_kind) << line;
    EXPECT_EQ(0, entry.wizard) << line;
    EXPECT_GT(entry.hp, 0) << line;
    EXPECT_NE(line.find("ktyp=winning"), std::string::npos) << line;
    std::string log_line;
    const score_entry logged = last_entry(save_dir() + "logfile", log_line);
    EXPECT_EQ(DEATH_WINNING, logged.death_kind) << log_line;
    EXPECT_NE(log_line.find("name=Wren"), std::string::npos) << log_line;
    EXPECT_EQ(logged.score, entry.score) << log_line;

    // The listing tells the win in words.
    const std::string scores = score_listing({"-scores"});
    EXPECT_NE(scores.find("Wren the"), std::string::npos) << scores;
    EXPECT_NE(scores.find("Escaped with the Orb"), std::string::npos) << scores;

    // The morgue file: the win, the last messages and the pack with the Orb.
    const std::string morgue = morgue_text();
    ASSERT_FALSE(morgue.empty()) << "no morgue file";
    EXPECT_NE(morgue.find("Escaped with the Orb"), std::string::npos) << morgue;
    EXPECT_NE(morgue.find("Ziv or Aru"), std::string::npos) << morgue;
    // The character is gone: no save left to restore.
    EXPECT_FALSE(file_exists(path));
}

// An awake ettin beside the saved character kills it: the end's screens
// pass from the "--more--" over the dungeon to the farewell, whose list
// holds the new entry; the morgue file has its sections.
TEST_F(GameEndReadTest, ADeathShowsItsScreensAndTheScoreListAroundTheEntry)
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

    // Two earlier entries in the score file, one above the death and one
    // below it, so that the farewell's list stands around the new entry.
    {
        std::ofstream scores(save_dir() + "scores");
        scores << "v=0.1:lv=0.1:name=Ahead:race=Human:cls=Fighter:xl=27:sc=9999999:ktyp=winning"
                  ":place=D:1:br=D:lvl=1:hp=100:mhp=100:turn=99999\n"
               << "v=0.1:lv=0.1:name=Behind:race=Human:cls=Fighter:xl=1:sc=0:ktyp=quitting"
                  ":place=D:1:br=D:lvl=1:hp=10:mhp=10:turn=1\n";
    }

    const auto awake_and_hostile = [](monsters& ettin)
    {
        ettin.attitude = ATT_HOSTILE;
        ettin.behaviour = BEH_SEEK;
        ettin.foe = MHITYOU;
    };
    ASSERT_NO_FATAL_FAILURE(
        change_level(start.depth, [&] { put_monster(MONS_ETTIN, ettin_cell, awake_and_hostile); }));

    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(restore_character());
    std::vector<picture> shots;
    for (int turn = 0; turn < 60 && !ended() && list_directory_files(run_dir + "/morgue").empty();
         ++turn)
        key("s");
    ASSERT_FALSE(list_directory_files(run_dir + "/morgue").empty()) << "the ettin killed nobody";
    shots.push_back(screenshot()); // the death's "--more--" over the dungeon
    std::vector<std::string> words{screen.text()};
    const std::vector<picture> rest = pass_the_end("space", &screen, &words);
    shots.insert(shots.end(), rest.begin(), rest.end());
    EXPECT_LT(pid, 0) << "the game did not end";
    ASSERT_GE(shots.size(), 2u);
    EXPECT_GT(dungeon_cells_shown(shots.front(), dungeon_sheet()), 100)
        << "the death was not shown over the dungeon";
    expect_farewell(shots.back());
    // The list has the two earlier entries besides the new one: two more
    // lines at least than a list of one.
    EXPECT_GE(text_bands(shots.back()).size(), 7u) << "the farewell's list lacks its neighbours";

    std::string line;
    const score_entry entry = last_entry(save_dir() + "logfile", line);
    EXPECT_EQ(DEATH_MON, entry.death_kind) << line;
    EXPECT_EQ("an ettin", entry.killer) << line;

    // The words: the death over the dungeon, the pack, and the farewell:
    // the entry, and the list with the new entry between the two others,
    // highest first.
    ASSERT_EQ(words.size(), shots.size());
    EXPECT_NE(shown_at(words.front(), "You die..."), std::string::npos) << words.front();
    EXPECT_NE(shown_at(words.front(), "--more--"), std::string::npos) << words.front();
    EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                            [](const std::string& w)
                            { return shown_at(w, "Inventory:") != std::string::npos; }))
        << "no screen showed the pack";
    {
        const std::string& farewell = words.back();
        const std::string score = std::to_string(entry.score);
        const size_t goodbye = shown_at(farewell, "Goodbye, Wren.");
        const size_t heading = shown_at(farewell, score + " Wren the");
        // The verb goes with the damage ("Slain", "Annihilated", ...).
        const size_t slain = shown_at(farewell, " by an ettin (");
        const size_t where = shown_at(farewell, "... on Level 1 of the Dungeon.");
        const size_t best = shown_at(farewell, "Best Yorelers -");
        const size_t first = shown_at(farewell, "1. 9999999 Ahead HuFi-27 escaped with the Orb!");
        const size_t second =
            shown_at(farewell, "2. " + score + " Wren HuFi-01 slain by an ettin (D:1)");
        const size_t third = shown_at(farewell, "3. 0 Behind HuFi-01 quit the game (D:1)");
        EXPECT_NE(goodbye, std::string::npos) << farewell;
        EXPECT_NE(third, std::string::npos) << farewell;
        EXPECT_LT(goodbye, heading) << farewell;
        EXPECT_LT(heading, slain) << farewell;
        EXPECT_LT(slain, where) << farewell;
        EXPECT_LT(where, best) << farewell;
        EXPECT_LT(best, first) << farewell;
        EXPECT_LT(first, second) << farewell;
        EXPECT_LT(second, third) << farewell;
    }

    // The listing: the new entry between the two others.
    const std::string scores = score_listing({"-scores"});
    const size_t ahead = scores.find("Ahead"), wren = scores.find("Wren the"),
                 behind = scores.find("Behind");
    ASSERT_NE(wren, std::string::npos) << scores;
    EXPECT_NE(scores.find("by an ettin"), std::string::npos) << scores;
    EXPECT_LT(ahead, wren) << scores;
    EXPECT_LT(wren, behind) << scores;
    EXPECT_NE(behind, std::string::npos) << scores;

    // The morgue file's sections, in the default order.
    const std::string morgue = morgue_text();
    ASSERT_FALSE(morgue.empty()) << "no morgue file";
    const char* const sections[] = {
        " character file.",    // header
        "by an ettin",         // hiscore
        "HP ",                 // stats
        "You were on level 1", // misc: the place
        "Inventory:",          // inventory
        "Skills:",             // skills
        "Message History",     // messages
    };
    size_t at = 0;
    for (const char* s : sections)
    {
        const size_t found = morgue.find(s, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << s << "\n" << morgue;
        if (found != std::string::npos)
            at = found;
    }
}
