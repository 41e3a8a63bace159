// The yes/no questions that any code may ask (yesno, yesnoquit, yes_confirm
// and prompt_getch in foundation/stuff.h), answered by the menus through the
// `yes_no_prompt` table. Every program that runs the game code fills it at
// start-up (fill_yes_no_prompt in menus/yes_no_questions.h); a question asked
// while its entry is empty stops the program saying so.
#pragma once

#include <map>

struct yes_no_prompt_table
{
    bool (*yesno)(const char* prompt, bool safe, int default_answer, bool clear_after,
                  bool interrupt_delays, bool noprompt, const std::map<int, int>* map) = nullptr;
    int (*yesnoquit)(const char* prompt, bool safe, int default_answer, bool allow_all,
                     bool clear_after, char alt_yes, char alt_yes2) = nullptr;
    // The question already formatted, without its "? (Confirm with ...)" tail.
    bool (*yes_confirm)(const char* question) = nullptr;
    int (*prompt_getch)() = nullptr;
};

extern yes_no_prompt_table yes_no_prompt;
