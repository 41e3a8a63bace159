// The yes/no questions any code may ask, handed to the answer start-up
// installs as `yes_no_prompt` (foundation/yes_no_prompt.h).
// Used by 52 files of actions, combat, dungeon_rules, game, help, item_rules, items, magic, menus,
// player, player_rules, religion, scripting, travel, view and wizard.
#pragma once

#include <map>

// A yes/no question; true for yes. A default answer of 0 means none; a key
// map, when given, turns keys into others before they are judged.
bool yesno(const char* prompt, bool safe, int default_answer, bool clear_after = true,
           bool interrupt_delays = true, bool noprompt = false,
           const std::map<int, int>* map = nullptr);
// 1 yes, 0 no, -1 quit, 2 all.
int yesnoquit(const char* prompt, bool safe, int default_answer, bool allow_all = false,
              bool clear_after = true, char alt_yes = 'Y', char alt_yes2 = 'Y');
// A question answered only by typing "yes".
bool yes_confirm(const char* format, ...) __attribute__((format(printf, 1, 2)));
int prompt_getch();
