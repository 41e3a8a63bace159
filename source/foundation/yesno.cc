// The yes/no questions any code may ask, handed to the answer start-up
// installs as `yes_no_prompt` (foundation/yes_no_prompt.h).
#include "foundation/yesno.h"

#include <cstdarg>
#include <cstdio>

#include "foundation/version.h"
#include "foundation/yes_no_prompt.h"

REVISION("$Rev: 10660 $");

// The single definition behind the header's extern declaration. All four functions below call
// through it, so an implementation has to be installed before the first question is asked.
installed_interface<yes_no_prompt_interface> yes_no_prompt("yes_no_prompt");

bool yesno(const char* prompt, bool safe, int default_answer, bool clear_after, bool interrupt,
           bool noprompt, const std::map<int, int>* map)
{
    // The default arguments stand only in yesno.h; the interface method declares none, so each of
    // the seven values is handed on.
    return yes_no_prompt->yesno(prompt, safe, default_answer, clear_after, interrupt, noprompt,
                                map);
}

int yesnoquit(const char* prompt, bool safe, int default_answer, bool allow_all, bool clear_after,
              char alt_yes, char alt_yes2)
{
    return yes_no_prompt->yesnoquit(prompt, safe, default_answer, allow_all, clear_after, alt_yes,
                                    alt_yes2);
}

bool yes_confirm(const char* format, ...)
{
    yes_no_prompt_interface& answer = *yes_no_prompt;
    // The interface takes a finished question, so the arguments are formatted here. vsnprintf
    // keeps at most 199 characters and the ending zero; a longer question is cut short.
    char buf[200];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    return answer.yes_confirm(buf);
}

int prompt_getch() { return yes_no_prompt->prompt_getch(); }
