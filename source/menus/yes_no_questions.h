// The yes/no questions as the player answers them at the keyboard, and the
// filling of the `yes_no_prompt` table with them.
#pragma once

#include <map>

bool keyboard_yesno(const char* prompt, bool safe, int default_answer, bool clear_after,
                    bool interrupt_delays, bool noprompt, const std::map<int, int>* map);
int keyboard_yesnoquit(const char* prompt, bool safe, int default_answer, bool allow_all,
                       bool clear_after, char alt_yes, char alt_yes2);
bool keyboard_yes_confirm(const char* question);
int keyboard_prompt_getch();

// Fills the `yes_no_prompt` table with the questions above; every program
// that runs the game code calls it at start-up.
void fill_yes_no_prompt();
