// Every key of the command list answers the player: pressed once on D:1 in
// a real game, it acts, asks its question or says why it cannot, and the
// window shows it. Each answer is the key's own: a screen of its own over
// the view, or the words of its message (read from the message history
// that the character dump keeps, one dump after each such key), or, for a
// question or a list on the message line, which the history does not keep,
// the view left in place. The movement keys are left out (every other
// whole-game test walks), and so are the keys whose answer ends the program
// at once.
#include "whole_game_fixture.h"

namespace
{
// How a key answers.
enum answer_kind
{
    SCREEN,  // a screen or menu of its own in place of the view
    MESSAGE, // a message, whose words are given
    SHOWN,   // the view stays, the answer on the message line or status
};

struct command_key
{
    const char* key;     // the xdotool name of the key typed
    const char* command; // what the command list calls it, for the report
    answer_kind kind = SHOWN;
    // The words of a MESSAGE answer, the Escapes after the key included
    // ("" for any message at all; "|" between answers that are all the
    // key's own, where the level decides which comes).
    const char* words = nullptr;
    // A key pressed first, for a command whose answer is the one the
    // Escapes of the key before leave on the screen ("Unknown command.").
    const char* before = nullptr;
};

// In the order pressed: the keys that only show something first, the ones
// that move the player or change the game's state last.
const command_key command_keys[] = {
    {"i", "inventory", SCREEN},
    {"m", "skills", SCREEN},
    {"A", "mutations", SCREEN},
    {"I", "spells", MESSAGE, "You don't know any spells."},
    {"E", "experience check", MESSAGE, "You are a level 1 Human Fighter."},
    {"at", "character status", MESSAGE, "You are alive."},
    {"percent", "resistances", SCREEN},
    {"asciicircum", "religion", SCREEN},
    {"backslash", "known objects", MESSAGE, "You don't recognise anything yet!"},
    {"quotedbl", "jewellery list"},
    {"bracketleft", "armour list"},
    {"bracketright", "equipment list", SCREEN},
    {"braceright", "weapon list"},
    {"dollar", "gold", MESSAGE, "gold pieces."},
    {"question", "command help", SCREEN},
    {"X", "level map", MESSAGE, "Move the cursor to view the level map"},
    {"ctrl+o", "dungeon overview", SCREEN},
    {"ctrl+p", "message history", SCREEN},
    {"underscore", "read messages"},
    {"ctrl+x", "full view", SCREEN},
    {"x", "look around"},
    {"semicolon", "inspect floor", MESSAGE, "There is a stone staircase leading up here."},
    {"minus", "edit the player's tile"},
    {"a", "use an ability", MESSAGE, "Sorry, you're not good enough to have a special ability."},
    {"c", "butcher", MESSAGE, "There isn't anything here!"},
    {"d", "drop", SCREEN},
    {"e", "eat", SCREEN},
    {"f", "fire", MESSAGE, "A stone staircase leading up."},
    {"F", "throw", SCREEN},
    {"g", "pick up", MESSAGE, "There are no items here."},
    {"comma", "pick up", MESSAGE, "There are no items here."},
    {"p", "pray", MESSAGE, "You spend a moment contemplating the meaning of life."},
    {"q", "quaff"},
    {"r", "read"},
    {"t", "shout", MESSAGE, "Orders for allies:"},
    {"V", "evoke"},
    {"v", "evoke the wielded item", MESSAGE, "That item cannot be evoked!"},
    {"w", "wield", SCREEN},
    {"z", "cast a spell", MESSAGE, "You don't know any spells."},
    {"Z", "force-cast a spell", MESSAGE, "You don't know any spells."},
    {"C", "close a door", MESSAGE, "There's nothing to close nearby."},
    {"O", "open a door", MESSAGE, "There's nothing to open nearby."},
    {"M", "memorise", MESSAGE, "You can't use spell magic!"},
    {"P", "put on jewellery"},
    {"R", "remove jewellery", MESSAGE, "You aren't wearing any rings or amulets."},
    {"Q", "quiver"},
    {"T", "take off armour", SCREEN},
    {"W", "wear armour", SCREEN},
    {"less", "go upstairs", MESSAGE, "Alright, then stay!"},
    {"greater", "go downstairs", MESSAGE, "You can't go down here!"},
    {"colon", "make a note"},
    {"numbersign", "character dump", MESSAGE, "Char dumped successfully."},
    {"equal", "adjust the inventory letters"},
    {"exclam", "annotate the level"},
    {"ctrl+d", "add a macro", MESSAGE, "Aborting."},
    {"asciitilde", "add a macro", MESSAGE, "Aborting."},
    {"braceleft", "inscribe", SCREEN},
    {"parenleft", "cycle the quiver forward", MESSAGE, "No missiles available."},
    {"parenright", "cycle the quiver backward", MESSAGE, "No missiles available."},
    {"apostrophe", "weapon swap", MESSAGE, "You are now empty-handed."},
    {"ctrl+a", "toggle autopickup", MESSAGE, "Autopickup is now off."},
    {"ctrl+c", "clear the map", MESSAGE, "Clearing level map."},
    {"ctrl+e", "forget a stash", MESSAGE, "Ok, I'll ignore what I see on this square."},
    {"ctrl+f", "search the stashes"},
    {"ctrl+t", "toggle friendly pickup", MESSAGE,
     "Your intelligent allies may only pick up items dropped by allies."},
    {"ctrl+w", "fix a waypoint"},
    {"G", "interlevel travel", MESSAGE, "(D) Dungeon"},
    {"ctrl+g", "interlevel travel", MESSAGE, "(D) Dungeon"},
    {"ctrl+z", "suspend (an unknown command)", SHOWN, nullptr, "dollar"},
    {"ampersand", "wizard mode", MESSAGE, "WARNING: ABOUT TO ENTER WIZARD MODE!"},
    {"S", "save"},
    {"ctrl+q", "quit"},
    {"0", "repeat a command"},
    {"Insert", "repeat a command"},
    {"s", "search"},
    {"period", "wait"},
    {"5", "rest"}, // told with the next key's answer, which repeats it
    // The level is not chosen: a monster that comes into view (or out of
    // water or hiding) stops the rest, and one in view refuses it.
    {"grave", "the previous command again (the rest)", MESSAGE,
     "Done searching.|comes into view.|emerges from the water.|leaps out|in view!|monsters "
     "around!"},
    {"o", "explore", MESSAGE, ""},
};

// Whether the answer holds one of the words between the "|"s ("" is held
// by any answer).
bool holds_one_of(const std::string& answer, const std::string& words)
{
    for (size_t from = 0;;)
    {
        const size_t bar = words.find('|', from);
        if (answer.find(words.substr(from, bar - from)) != std::string::npos)
            return true;
        if (bar == std::string::npos)
            return false;
        from = bar + 1;
    }
}
} // namespace

struct CommandKeyGameTest : WholeGameTest
{
    std::string dump_path() const { return run_dir + "/morgue/" + name + ".txt"; }

    // The messages that the character dump written now keeps after the
    // last dump's own "Char dumped successfully.": what the keys since the
    // last dump answered.
    std::string answer_since_last_dump()
    {
        key("numbersign");
        const std::string dump = file_text(dump_path());
        const std::string heading = "Message History\n\n";
        const size_t from = dump.find(heading);
        if (from == std::string::npos)
            return "";
        // The map around the player follows after an empty line.
        std::string history = dump.substr(from + heading.size());
        history = history.substr(0, history.find("\n\n"));
        std::string answer;
        std::istringstream lines(history);
        for (std::string line; std::getline(lines, line);)
        {
            if (line.rfind("Char dumped successfully.", 0) == 0)
                answer.clear();
            else
                answer += line + "\n";
        }
        return answer;
    }

    // How many cells of the view show a tile of the dungeon (a black cell,
    // which a blank tile matches, not counted).
    int dungeon_cells(const picture& screen) const
    {
        static const tile_sheet dngn{load_picture(data_file("dngn.png")), 0, TILE_DNGN_MAX,
                                     dngn_tile_rect};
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
};

// Ctrl-R (redraw) is left out: its answer is the same picture drawn again;
// Ctrl-S ends the program with the save at once
// (GameStepTest.CtrlSSavesAndLeavesAndTheGameWelcomesBack covers it).
TEST_F(CommandKeyGameTest, EveryCommandKeyAnswersOnTheFirstLevel)
{
    // The turn count on the status lines, so that a command which only
    // lets time pass shows it.
    // The character dump keeps messages enough for the longest answer.
    std::ofstream(scratch + "/init.txt")
        << "tile_key_repeat_delay = 0\nshow_gold_turns = true\ndump_message_count = 40\n";
    ASSERT_NO_FATAL_FAILURE(new_character());
    answer_since_last_dump();

    std::vector<std::string> silent, wrong;
    for (const command_key& k : command_keys)
    {
        if (k.before)
            key(k.before);
        const std::string what = std::string(k.key) + " (" + k.command + ")";
        const bool dump_key = std::string(k.key) == "numbersign";
        if (dump_key)
            unlink(dump_path().c_str());
        const picture before = screenshot();
        key(k.key);
        const picture after = screenshot();
        // The dump's answer is the line that the dump before it left.
        if (dump_key ? !file_exists(dump_path()) : after.w == before.w && after.px == before.px)
            silent.push_back(what);
        // A text screen shows a few glyphs that look like tiles; the view of
        // the start shows over a hundred cells, and no fewer than half as
        // many once the explorer has walked to the map's edge.
        const int cells = dungeon_cells(after);
        if (k.kind == SCREEN && cells >= 40)
            wrong.push_back(what + ": the view stayed, no screen of its own");
        if (k.kind != SCREEN && cells < 40)
            wrong.push_back(what + ": the view gave way to another screen");
        // Back out of whatever the key opened or asked.
        key("Escape");
        key("Escape");
        key("Escape");
        if (k.kind == MESSAGE && !dump_key)
        {
            const std::string answer = answer_since_last_dump();
            if (!holds_one_of(answer, k.words) || answer.empty())
                wrong.push_back(what + ": answered \"" + answer + "\", not \"" + k.words
                                + "\"");
        }
        int status = 0;
        ASSERT_NE(waitpid(pid, &status, WNOHANG), pid)
            << "the game ended after " << k.key << " (" << k.command << ")\n"
            << err();
    }
    std::string list;
    for (const std::string& s : silent)
        list += "\n  " + s;
    EXPECT_TRUE(silent.empty()) << "keys that showed nothing:" << list;
    list.clear();
    for (const std::string& s : wrong)
        list += "\n  " + s;
    EXPECT_TRUE(wrong.empty()) << "keys that answered otherwise than their command:" << list;
    quit_and_leave();
}
