// Every key of the command list answers the player: pressed once on D:1 in
// a real game, it acts, asks its question or says why it cannot, and the
// window shows it. Each answer is the key's own, read in the words of the
// screen text the game writes (tests/game/screen_text.h): the title or
// first line of a screen of its own over the view, the words of its
// message (and, for a message, also in the message history that the
// character dump keeps, one dump after each such key), the prompt of a
// question. A key that only lets time pass shows the turn counter go on,
// and a key that does nothing in this window shows neither a message nor a
// turn spent. The movement keys are left out (every other whole-game test
// walks), and so are the keys whose answer ends the program at once.
#include "screen_text.h"
#include "whole_game_fixture.h"

namespace
{
// How a key answers.
enum answer_kind
{
    SCREEN,  // a screen or menu of its own in place of the view
    MESSAGE, // a message, kept in the message history too
    SHOWN,   // the view stays, the answer on the message line (a question,
             // a list) or in the turn counter
    NOTHING, // nothing at all: no message, no turn spent
};

struct command_key
{
    const char* key;     // the xdotool name of the key typed
    const char* command; // what the command list calls it, for the report
    answer_kind kind = SHOWN;
    // The words the screen shows once the key is answered: on the screen of
    // its own (SCREEN) or in the message area (the rest). "" is any message
    // at all, nullptr none but a turn gone by; "|" stands between answers
    // that are all the key's own, where the level decides which comes.
    const char* shown = nullptr;
    // The words of a MESSAGE answer in the message history, the Escapes
    // after the key included (the same conventions).
    const char* words = nullptr;
    // A key pressed first, for a command whose answer is the one the
    // Escapes of the key before leave on the screen ("Unknown command.").
    const char* before = nullptr;
    // Words a SCREEN answer must not show: another screen's.
    const char* absent = nullptr;
};

// A monster that comes into view (or out of water or hiding) stops a rest
// or the exploration, and one in view refuses a rest.
#define STOPPED_BY_A_MONSTER \
    "comes into view.|emerges from the water.|leaps out|in view!|monsters around!"

// In the order pressed: the keys that only show something first, the ones
// that move the player or change the game's state last.
const command_key command_keys[] = {
    {"i", "inventory", SCREEN, "Inventory:"},
    {"m", "skills", SCREEN, "Press the letter of a skill to choose whether you want to practise it."},
    {"A", "mutations", SCREEN, "Innate Abilities, Weirdness & Mutations"},
    {"I", "spells", MESSAGE, "You don't know any spells.", "You don't know any spells."},
    {"E", "experience check", MESSAGE, "You are a level 1 Human Fighter.",
     "You are a level 1 Human Fighter."},
    {"at", "character status", MESSAGE, "You are alive.", "You are alive."},
    {"percent", "resistances", SCREEN, "Res.Poison:"},
    {"asciicircum", "religion", SCREEN, "You are not religious."},
    {"backslash", "known objects", MESSAGE, "You don't recognise anything yet!",
     "You don't recognise anything yet!"},
    {"quotedbl", "jewellery list", SHOWN, "Left ring : none"},
    {"bracketleft", "armour list", SHOWN, "Cloak : none"},
    // The equipped items only: the bread ration stays in the pack.
    {"bracketright", "equipment list", SCREEN, "Inventory:", nullptr, nullptr, "bread ration"},
    {"braceright", "weapon list", SHOWN, "Current : a -"},
    {"dollar", "gold", MESSAGE, "gold pieces.", "gold pieces."},
    {"question", "command help", SCREEN, "Dungeon Yorel Help"},
    {"X", "level map", MESSAGE, "Move the cursor to view the level map",
     "Move the cursor to view the level map"},
    {"ctrl+o", "dungeon overview", SCREEN, "Overview of the Dungeon"},
    {"ctrl+p", "message history", SCREEN, "Welcome, Wren the Human Fighter."},
    // The console's "read the messages" key: the window shows them all the
    // time, and the key does nothing.
    {"underscore", "read messages", NOTHING},
    {"ctrl+x", "full view", SCREEN, "Visible Items/Features"},
    {"x", "look around", SHOWN, "Move the cursor around to observe a square"},
    {"semicolon", "inspect floor", MESSAGE, "There is a stone staircase leading up here.",
     "There is a stone staircase leading up here."},
    {"minus", "edit the player's tile", SHOWN, "Pick (d)efault doll for job"},
    {"a", "use an ability", MESSAGE, "Sorry, you're not good enough to have a special ability.",
     "Sorry, you're not good enough to have a special ability."},
    {"c", "butcher", MESSAGE, "There isn't anything here!", "There isn't anything here!"},
    {"d", "drop", SCREEN, "Drop what?"},
    {"e", "eat", SCREEN, "Eat which item?"},
    {"f", "fire", MESSAGE, "No suitable missiles.", "A stone staircase leading up."},
    {"F", "throw", SCREEN, "Fire/throw which item?"},
    {"g", "pick up", MESSAGE, "There are no items here.", "There are no items here."},
    {"comma", "pick up", MESSAGE, "There are no items here.", "There are no items here."},
    {"p", "pray", MESSAGE, "You spend a moment contemplating the meaning of life.",
     "You spend a moment contemplating the meaning of life."},
    {"q", "quaff", SHOWN, "You aren't carrying any potions."},
    {"r", "read", SHOWN, "You aren't carrying any books or scrolls."},
    {"t", "shout", MESSAGE, "What do you say?", "Orders for allies:"},
    {"V", "evoke", SHOWN, "You aren't carrying any items that can be evoked."},
    {"v", "evoke the wielded item", MESSAGE, "That item cannot be evoked!",
     "That item cannot be evoked!"},
    {"w", "wield", SCREEN, "Wield which item"},
    {"z", "cast a spell", MESSAGE, "You don't know any spells.", "You don't know any spells."},
    {"Z", "force-cast a spell", MESSAGE, "You don't know any spells.",
     "You don't know any spells."},
    {"C", "close a door", MESSAGE, "There's nothing to close nearby.",
     "There's nothing to close nearby."},
    {"O", "open a door", MESSAGE, "There's nothing to open nearby.",
     "There's nothing to open nearby."},
    {"M", "memorise", MESSAGE, "You can't use spell magic!", "You can't use spell magic!"},
    {"P", "put on jewellery", SHOWN, "You aren't carrying any such object."},
    {"R", "remove jewellery", MESSAGE, "You aren't wearing any rings or amulets.",
     "You aren't wearing any rings or amulets."},
    {"Q", "quiver", SHOWN, "You aren't carrying any items that might be thrown or fired."},
    {"T", "take off armour", SCREEN, "Take off which item?"},
    {"W", "wear armour", SCREEN, "Wear which item?"},
    {"less", "go upstairs", MESSAGE, "Are you sure you want to leave the Dungeon?",
     "Alright, then stay!"},
    {"greater", "go downstairs", MESSAGE, "You can't go down here!", "You can't go down here!"},
    {"colon", "make a note", SHOWN, "Enter note:"},
    {"numbersign", "character dump", MESSAGE, "Char dumped successfully.",
     "Char dumped successfully."},
    {"equal", "adjust the inventory letters", SHOWN, "Adjust (i)tems, (s)pells, or (a)bilities?"},
    {"exclam", "annotate the level", SHOWN, "Set level annotation to what"},
    {"ctrl+d", "add a macro", MESSAGE, "(m)acro, keymap", "Aborting."},
    {"asciitilde", "add a macro", MESSAGE, "(m)acro, keymap", "Aborting."},
    {"braceleft", "inscribe", SCREEN, "Inscribe which item?"},
    {"parenleft", "cycle the quiver forward", MESSAGE, "No missiles available.",
     "No missiles available."},
    {"parenright", "cycle the quiver backward", MESSAGE, "No missiles available.",
     "No missiles available."},
    {"apostrophe", "weapon swap", MESSAGE, "You are now empty-handed.",
     "You are now empty-handed."},
    {"ctrl+a", "toggle autopickup", MESSAGE, "Autopickup is now off.", "Autopickup is now off."},
    {"ctrl+c", "clear the map", MESSAGE, "Clearing level map.", "Clearing level map."},
    {"ctrl+e", "forget a stash", MESSAGE, "Ok, I'll ignore what I see on this square.",
     "Ok, I'll ignore what I see on this square."},
    {"ctrl+f", "search the stashes", SHOWN, "Search for what"},
    {"ctrl+t", "toggle friendly pickup", MESSAGE,
     "Your intelligent allies may only pick up items dropped by allies.",
     "Your intelligent allies may only pick up items dropped by allies."},
    {"ctrl+w", "fix a waypoint", SHOWN, "Assign waypoint to what number?"},
    {"G", "interlevel travel", MESSAGE, "Where to?", "(D) Dungeon"},
    {"ctrl+g", "interlevel travel", MESSAGE, "Where to?", "(D) Dungeon"},
    {"ctrl+z", "suspend (an unknown command)", SHOWN, "Unknown command.", nullptr, "dollar"},
    {"ampersand", "wizard mode", MESSAGE, "Do you really want to enter wizard mode?",
     "WARNING: ABOUT TO ENTER WIZARD MODE!"},
    {"S", "save", SHOWN, "Save game and exit?"},
    {"ctrl+q", "quit", SHOWN, "Are you sure you want to quit?"},
    {"0", "repeat a command", SHOWN, "Number of times to repeat, then command key:"},
    {"Insert", "repeat a command", SHOWN, "Number of times to repeat, then command key:"},
    // A turn goes by (a search may find something and say so).
    {"s", "search"},
    {"period", "wait"},
    // The level is not chosen: a monster can stop the rest or refuse it.
    {"5", "rest", SHOWN, "Done searching.|" STOPPED_BY_A_MONSTER},
    {"grave", "the previous command again (the rest)", MESSAGE,
     "Done searching.|" STOPPED_BY_A_MONSTER, "Done searching.|" STOPPED_BY_A_MONSTER},
    // What stops the exploration first is the level's.
    {"o", "explore", MESSAGE, "", ""},
};

// Whether the answer holds one of the words between the "|"s ("" is held
// by any answer).
bool holds_one_of(const std::string& answer, const std::string& words)
{
    for (size_t from = 0;;)
    {
        const size_t bar = words.find('|', from);
        if (answer.find(normalised_words(words.substr(from, bar - from))) != std::string::npos)
            return true;
        if (bar == std::string::npos)
            return false;
        from = bar + 1;
    }
}

// The words of the screen text's regions that `take` picks by their
// heading ("messages", "status", "crt", "menu"), whitespace normalised.
template <class Take> std::string region_words(const std::string& text, Take take)
{
    std::string words;
    bool taken = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind("== ", 0) == 0 && line.size() > 6
            && line.compare(line.size() - 3, 3, " ==") == 0)
            taken = take(line.substr(3, line.size() - 6));
        else if (taken)
            words += line + "\n";
    }
    return normalised_words(words);
}

// The turn counter of the status region, -1 when it shows none.
int turn_shown(const std::string& text)
{
    const std::string status =
        region_words(text, [](const std::string& r) { return r == "status"; });
    const size_t at = status.find("Turn: ");
    return at == std::string::npos ? -1 : std::atoi(status.c_str() + at + 6);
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
    const screen_text_file screen(run_dir);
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
        const int turn_before = turn_shown(screen.text());
        key(k.key);
        const picture after = screenshot();
        const std::string text = screen.text();
        // The dump's answer is the line that the dump before it left. A key
        // that does nothing may leave the picture as it was.
        if (k.kind != NOTHING
            && (dump_key ? !file_exists(dump_path())
                         : after.w == before.w && after.px == before.px))
        {
            silent.push_back(what);
        }
        // A text screen shows a few glyphs that look like tiles; the view of
        // the start shows over a hundred cells, and no fewer than half as
        // many once the explorer has walked to the map's edge.
        const int cells = dungeon_cells(after);
        if (k.kind == SCREEN && cells >= 40)
            wrong.push_back(what + ": the view stayed, no screen of its own");
        if (k.kind != SCREEN && cells < 40)
            wrong.push_back(what + ": the view gave way to another screen");
        // The key's own words: a screen's on the screen, the rest in the
        // message area.
        const std::string shown =
            region_words(text,
                         [&](const std::string& r)
                         { return k.kind == SCREEN ? r == "crt" || r == "menu" : r == "messages"; });
        const int turn_after = turn_shown(text);
        if (k.kind == NOTHING && (!shown.empty() || turn_after != turn_before))
            wrong.push_back(what + ": did something: \"" + shown + "\", turn "
                            + std::to_string(turn_before) + " to " + std::to_string(turn_after));
        else if (k.kind != NOTHING && !k.shown && turn_after != turn_before + 1)
            wrong.push_back(what + ": the turn went from " + std::to_string(turn_before) + " to "
                            + std::to_string(turn_after) + ", not one on");
        else if (k.shown && (!holds_one_of(shown, k.shown) || shown.empty()))
            wrong.push_back(what + ": showed \"" + shown + "\", not \"" + k.shown + "\"");
        if (k.absent && shown.find(k.absent) != std::string::npos)
            wrong.push_back(what + ": showed \"" + k.absent + "\", another screen's words");
        // Back out of whatever the key opened or asked.
        key("Escape");
        key("Escape");
        key("Escape");
        if (k.kind == MESSAGE && !dump_key)
        {
            const std::string answer = answer_since_last_dump();
            if (!holds_one_of(normalised_words(answer), k.words) || answer.empty())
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
