// The yes/no questions as the player answers them at the keyboard, and the
// answer to the `yes_no_prompt` interface made of them.
#pragma once

#include <map>

#include "foundation/yes_no_prompt.h"

bool keyboard_yesno(const char* prompt, bool safe, int default_answer, bool clear_after,
                    bool interrupt_delays, bool noprompt, const std::map<int, int>* map);
int keyboard_yesnoquit(const char* prompt, bool safe, int default_answer, bool allow_all,
                       bool clear_after, char alt_yes, char alt_yes2);
bool keyboard_yes_confirm(const char* question);
int keyboard_prompt_getch();

// The yes/no questions (foundation/yes_no_prompt.h): the keyboard questions
// above; start-up installs them.
class keyboard_questions : public yes_no_prompt_interface
{
public:
    bool yesno(const char* prompt, bool safe, int default_answer, bool clear_after,
               bool interrupt_delays, bool noprompt, const std::map<int, int>* map) override;
    int yesnoquit(const char* prompt, bool safe, int default_answer, bool allow_all,
                  bool clear_after, char alt_yes, char alt_yes2) override;
    bool yes_confirm(const char* question) override;
    int prompt_getch() override;
};
