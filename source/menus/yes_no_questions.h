// The yes/no questions as the player answers them at the keyboard: the
// answer to the `yes_no_prompt` interface.
#pragma once

#include <map>

#include "foundation/yes_no_prompt.h"

// The yes/no questions (foundation/yes_no_prompt.h) answered at the
// keyboard; start-up installs them.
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
