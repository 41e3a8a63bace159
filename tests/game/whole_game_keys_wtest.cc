// Every key of the command list answers the player: pressed once on D:1 in
// a real game, it acts, asks its question or says why it cannot, and the
// window shows it. The movement keys are left out (every other whole-game
// test walks), and so are the keys whose answer ends the program at once.
#include "whole_game_fixture.h"

namespace
{
struct command_key
{
    const char* key;     // the xdotool name of the key typed
    const char* command; // what the command list calls it, for the report
    // A key pressed first, for a command whose answer is the one the
    // Escapes of the key before leave on the screen ("Unknown command.").
    const char* before = nullptr;
};

// In the order pressed: the keys that only show something first, the ones
// that move the player or change the game's state last.
const command_key command_keys[] = {
    {"i", "inventory"},
    {"m", "skills"},
    {"A", "mutations"},
    {"I", "spells"},
    {"E", "experience check"},
    {"at", "character status"},
    {"percent", "resistances"},
    {"asciicircum", "religion"},
    {"backslash", "known objects"},
    {"quotedbl", "jewellery list"},
    {"bracketleft", "armour list"},
    {"bracketright", "equipment list"},
    {"braceright", "weapon list"},
    {"dollar", "gold"},
    {"question", "command help"},
    {"X", "level map"},
    {"ctrl+o", "dungeon overview"},
    {"ctrl+p", "message history"},
    {"underscore", "read messages"},
    {"ctrl+x", "full view"},
    {"x", "look around"},
    {"semicolon", "inspect floor"},
    {"minus", "edit the player's tile"},
    {"a", "use an ability"},
    {"c", "butcher"},
    {"d", "drop"},
    {"e", "eat"},
    {"f", "fire"},
    {"F", "throw"},
    {"g", "pick up"},
    {"comma", "pick up"},
    {"p", "pray"},
    {"q", "quaff"},
    {"r", "read"},
    {"t", "shout"},
    {"V", "evoke"},
    {"v", "evoke the wielded item"},
    {"w", "wield"},
    {"z", "cast a spell"},
    {"Z", "force-cast a spell"},
    {"C", "close a door"},
    {"O", "open a door"},
    {"M", "memorise"},
    {"P", "put on jewellery"},
    {"R", "remove jewellery"},
    {"Q", "quiver"},
    {"T", "take off armour"},
    {"W", "wear armour"},
    {"less", "go upstairs"},
    {"greater", "go downstairs"},
    {"colon", "make a note"},
    {"numbersign", "character dump"},
    {"equal", "adjust the inventory letters"},
    {"exclam", "annotate the level"},
    {"ctrl+d", "add a macro"},
    {"asciitilde", "add a macro"},
    {"braceleft", "inscribe"},
    {"parenleft", "cycle the quiver forward"},
    {"parenright", "cycle the quiver backward"},
    {"apostrophe", "weapon swap"},
    {"ctrl+a", "toggle autopickup"},
    {"ctrl+c", "clear the map"},
    {"ctrl+e", "forget a stash"},
    {"ctrl+f", "search the stashes"},
    {"ctrl+t", "toggle friendly pickup"},
    {"ctrl+w", "fix a waypoint"},
    {"G", "interlevel travel"},
    {"ctrl+g", "interlevel travel"},
    {"ctrl+z", "suspend (an unknown command)", "dollar"},
    {"ampersand", "wizard mode"},
    {"S", "save"},
    {"ctrl+q", "quit"},
    {"0", "repeat a command"},
    {"Insert", "repeat a command"},
    {"s", "search"},
    {"period", "wait"},
    {"5", "rest"},
    {"grave", "the previous command again (the rest)"},
    {"o", "explore"},
};
} // namespace

struct CommandKeyGameTest : WholeGameTest
{
};

// Ctrl-R (redraw) is left out: its answer is the same picture drawn again;
// Ctrl-S ends the program with the save at once (a save test covers it).
TEST_F(CommandKeyGameTest, EveryCommandKeyAnswersOnTheFirstLevel)
{
    // The turn count on the status lines, so that a command which only
    // lets time pass shows it.
    std::ofstream(scratch + "/init.txt") << "tile_key_repeat_delay = 0\nshow_gold_turns = true\n";
    ASSERT_NO_FATAL_FAILURE(new_character());

    std::vector<std::string> silent;
    for (const command_key& k : command_keys)
    {
        if (k.before)
            key(k.before);
        const picture before = screenshot();
        key(k.key);
        const picture after = screenshot();
        if (after.w == before.w && after.px == before.px)
            silent.push_back(std::string(k.key) + " (" + k.command + ")");
        // Back out of whatever the key opened or asked.
        key("Escape");
        key("Escape");
        key("Escape");
        int status = 0;
        ASSERT_NE(waitpid(pid, &status, WNOHANG), pid)
            << "the game ended after " << k.key << " (" << k.command << ")\n"
            << err();
    }
    std::string list;
    for (const std::string& s : silent)
        list += "\n  " + s;
    EXPECT_TRUE(silent.empty()) << "keys that showed nothing:" << list;
    quit_and_leave();
}
