// What the player hears and sees of monsters through the real window, in
// the words of the shipped speech databases: a shout from a monster the
// player cannot see, and a monster casting a spell in view. Each scene is
// staged in the saved level: the level emptied of its monsters, then the
// one monster placed near the player.
#include "screen_text.h"
#include "whole_game_fixture.h"

namespace
{
// The placeholders of a database text, made a pattern: the monster's name
// with its article, the word before the target and the target, the player.
std::regex database_line_pattern(const std::string& text, const std::string& the_monster)
{
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    std::string pattern = std::regex_replace(text, special, R"(\$&)");
    const auto put = [&](const std::string& placeholder, const std::string& with)
    {
        for (size_t at = pattern.find(placeholder); at != std::string::npos;
             at = pattern.find(placeholder, at + with.size()))
            pattern.replace(at, placeholder.size(), with);
    };
    put("@The_monster@", the_monster);
    put("@at@", "(at|next to|past)");
    put("@target@", "you");
    return std::regex(pattern);
}

bool holds_a_line_of(const std::string& log, const std::vector<std::string>& lines,
                     const std::string& the_monster)
{
    for (const std::string& line : lines)
        if (std::regex_search(log, database_line_pattern(line, the_monster)))
            return true;
    return false;
}
} // namespace

struct SpeechTest : WholeGameTest
{
    // A new Fighter's level emptied of monsters, then one of the kind put on
    // the floor two steps away, hostile and awake; `dress` changes it further
    // before the level is written.
    template <class Dress> void stage(int type, Dress dress)
    {
        ASSERT_NO_FATAL_FAILURE(new_character());
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        start = read_player();
        ASSERT_TRUE(start.read);
        ASSERT_NO_FATAL_FAILURE(empty_level_file(name, save_dir(), start.depth, false));
        const saved_level level = read_level(start.depth);
        ASSERT_TRUE(level.read) << level.why;
        const auto bare_floor = [&](const coord_def& c) { return level.bare_floor(c); };
        coord_def between;
        ASSERT_TRUE(floor_steps(start.pos, bare_floor, between, cell));

        const auto hostile_and_dressed = [&](monsters& mon)
        {
            mon.attitude = ATT_HOSTILE;
            dress(mon);
        };
        ASSERT_NO_FATAL_FAILURE(
            change_level(start.depth, [&] { put_monster(type, cell, hostile_and_dressed); }));
    }

    // Restores the game and waits a turn at a time ("s"), twelve at most,
    // until the words on the screen pass the check; then saves and leaves.
    // The message history the save wrote.
    template <class Check> std::string play_until(const screen_text_file& screen, Check seen)
    {
        restore_character();
        for (int turn = 0; turn < 12; ++turn)
        {
            key("s");
            if (game_window::wait_for([&] { return seen(screen.words()); }, 500))
                break;
        }
        key("Escape");
        save_and_leave();
        return messages();
    }

    saved_player start;
    coord_def cell;
};

// An invisible orc wanders two steps from a Fighter who cannot see it: when
// it notices the player it shouts, and the player hears the database's
// shout for a shouter out of sight, the orc's name nowhere in it.
TEST_F(SpeechTest, AShoutFromAnUnseenMonsterReadsAsTheDatabaseSays)
{
    const std::vector<std::string> heard =
        shipped_entry_lines("database/shout.txt", "__SHOUT unseen");
    ASSERT_FALSE(heard.empty()) << "no shipped shout for a shouter out of sight";
    // The orc has no shout of its own, by name or by glyph.
    ASSERT_TRUE(shipped_entry_lines("database/shout.txt", "orc unseen").empty());
    ASSERT_TRUE(shipped_entry_lines("database/shout.txt", "'o' unseen").empty());
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(stage(MONS_ORC,
                                  [](monsters& orc)
                                  {
                                      orc.behaviour = BEH_WANDER;
                                      orc.foe = MHITNOT;
                                      orc.enchantments[ENCH_INV] =
                                          monster_enchantment(ENCH_INV, 0, KC_OTHER, 30000);
                                  }));
    const auto heard_on_screen = [&](const std::string& words)
    {
        for (const std::string& line : heard)
            if (words.find(line) != std::string::npos)
                return true;
        return false;
    };
    const std::string log = play_until(screen, heard_on_screen);
    bool said = false;
    for (const std::string& line : heard)
        said = said || log.find(line) != std::string::npos;
    EXPECT_TRUE(said) << log;
    EXPECT_EQ(log.find("The orc shouts"), std::string::npos) << log;
    EXPECT_EQ(log.find("buggy"), std::string::npos) << log;
    EXPECT_EQ(log.find('@'), std::string::npos) << log;
}

// An orc wizard whose every spell is Magic Dart stands two steps from the
// player in view: the history tells its cast in one of the database's
// lines for the spell, its placeholders filled with the caster and "you".
TEST_F(SpeechTest, AMonstersCastInViewReadsAsTheDatabaseSays)
{
    const std::vector<std::string> cast =
        shipped_entry_lines("database/monspell.txt", "magic dart cast");
    ASSERT_FALSE(cast.empty()) << "no shipped cast message for Magic Dart";
    // The lines as the caster's own keys would have them come first.
    ASSERT_TRUE(shipped_entry_lines("database/monspell.txt", "magic dart cast real").empty());
    ASSERT_TRUE(shipped_entry_lines("database/monspell.txt", "magic dart cast gestures").empty());
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(stage(MONS_ORC_WIZARD,
                                  [](monsters& wizard)
                                  {
                                      wizard.behaviour = BEH_SEEK;
                                      wizard.foe = MHITYOU;
                                      for (int& spell : wizard.spells)
                                          spell = SPELL_MAGIC_DART;
                                  }));
    const std::string log = play_until(screen, [&](const std::string& words)
                                       { return holds_a_line_of(words, cast, "The orc wizard"); });
    EXPECT_TRUE(holds_a_line_of(log, cast, "The orc wizard")) << log;
    EXPECT_EQ(log.find('@'), std::string::npos) << log;
    EXPECT_EQ(log.find("buggy"), std::string::npos) << log;
}
