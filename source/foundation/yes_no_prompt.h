// The yes/no questions that any code may ask (yesno, yesnoquit, yes_confirm
// and prompt_getch in foundation/yesno.h), answered by the menus
// (menus/yes_no_questions.h) through the `yes_no_prompt` interface, which
// start-up installs (see foundation/installed_interface.h).
#pragma once

#include <map>

#include "foundation/installed_interface.h"

class yes_no_prompt_interface
{
public:
    virtual bool yesno(const char* prompt, bool safe, int default_answer, bool clear_after,
                       bool interrupt_delays, bool noprompt, const std::map<int, int>* map) = 0;
    virtual int yesnoquit(const char* prompt, bool safe, int default_answer, bool allow_all,
                          bool clear_after, char alt_yes, char alt_yes2) = 0;
    // The question already formatted, without its "? (Confirm with ...)" tail.
    virtual bool yes_confirm(const char* question) = 0;
    virtual int prompt_getch() = 0;

protected:
    ~yes_no_prompt_interface() = default;
};

extern installed_interface<yes_no_prompt_interface> yes_no_prompt;
