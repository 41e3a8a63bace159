// The yes/no questions as the player answers them at the keyboard: a plain
// yes or no, yes/no/quit (and all), a confirmation typed as "yes", and one
// key read for a prompt: the answer to the `yes_no_prompt` interface.
#include "menus/yes_no_questions.h"

#include <string>

#include "actions/delay.h"
#include "config/command.h"
#include "config/console_input.h"
#include "config/macro.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"

REVISION("$Rev: 10480 $");

static int upper_key(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

static int lower_key(int key) { return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key; }

// easy_confirm: 0 none, 1 safe questions, 2 every question. A key equal
// to the default answer always counts in either case.
static int confirm_key(int key, bool safe, int default_answer)
{
    if (options.easy_confirm == 2 || key == default_answer || (options.easy_confirm == 1 && safe))
        return upper_key(key);
    return key;
}

static std::string question_text(const char* prompt, const std::string& suffix = "")
{
    return std::string(prompt ? prompt : "Buggy prompt?") + suffix + " ";
}

bool keyboard_questions::yesno(const char* prompt, bool safe, int default_answer, bool clear_after,
                               bool interrupt, bool noprompt, const std::map<int, int>* map)
{
    if (interrupt && !yorel_state.is_repeating_cmd())
        interrupt_delays(AI_FORCE_INTERRUPT);

    const std::string question = question_text(prompt);
    for (;;)
    {
        // The question may name what the player or a file named: shown as
        // written.
        if (!noprompt)
            mpr_literal(question, MSGCH_PROMPT);
        int key;
        for (;;)
        {
            key = getch_with_keymap(KMC_CONFIRM);
            // With no key left to read, the question is answered no.
            if (key == -1)
                return false;
            if (map)
            {
                const auto it = map->find(key);
                if (it != map->end())
                    key = it->second;
            }
            if (default_answer
                && (key == ' ' || key == 27 || key == 7 || key == '\r' || key == '\n'))
                key = default_answer;
            key = confirm_key(key, safe, default_answer);
            if (clear_after)
                mesclr();
            if (key == 'N')
                return false;
            if (key == 'Y')
                return true;
            if (!noprompt)
                break;
        }
        mpr("[Y]es or [N]o only, please.");
    }
}

int keyboard_questions::yesnoquit(const char* prompt, bool safe, int default_answer, bool allow_all,
                                  bool clear_after, char alt_yes, char alt_yes2)
{
    if (!yorel_state.is_repeating_cmd())
        interrupt_delays(AI_FORCE_INTERRUPT);

    std::string alternatives;
    if (alt_yes != 'Y')
        alternatives += alt_yes;
    if (alt_yes2 != 'Y' && alt_yes2 != alt_yes)
    {
        if (!alternatives.empty())
            alternatives += "/";
        alternatives += alt_yes2;
    }
    std::string listed = alternatives;
    if (safe)
        for (char& ch : listed)
            ch = static_cast<char>(lower_key(static_cast<unsigned char>(ch)));

    std::string choices = " [";
    choices += safe ? "y" : "Y";
    if (!listed.empty())
        choices += "/" + listed;
    if (allow_all)
        choices += safe ? "/a" : "/A";
    choices += safe ? "/n/q" : "/N/Q";
    choices += "]";
    const std::string question = question_text(prompt, choices);
    const std::string in_parens = alternatives.empty() ? "" : " (" + alternatives + ")";

    for (;;)
    {
        mpr_literal(question, MSGCH_PROMPT);
        int key = getch_with_keymap(KMC_CONFIRM);
        // With no key left to read, the question is answered quit.
        if (key == -1 || key == 27 || key == 7 || key == 'q' || key == 'Q')
            return -1;
        if (default_answer && (key == ' ' || key == '\r' || key == '\n'))
            key = default_answer;
        key = confirm_key(key, safe, default_answer);
        if (clear_after)
            mesclr();
        if (key == 'N')
            return 0;
        if (key == 'Y' || key == alt_yes || key == alt_yes2)
            return 1;
        if (allow_all && key == 'A')
            return 2;
        if (allow_all)
            mpr(make_stringf("Choose [Y]es%s, [N]o, [Q]uit, or [A]ll!", in_parens.c_str()));
        else
            mpr(make_stringf("[Y]es%s, [N]o or [Q]uit only, please.", in_parens.c_str()));
    }
}

bool keyboard_questions::yes_confirm(const char* question)
{
    // The line holds at most what the question's text may: 200 bytes.
    constexpr int line_size = 200;
    mpr(make_stringf("%s? (Confirm with \"yes\".) ", question), MSGCH_PROMPT);
    std::string line;
    if (read_line_with_prompt(line, line_size, screen_columns()))
        return false;
    return lowercase_string(line) == "yes";
}

int keyboard_questions::prompt_getch()
{
    const int saved_mode = mouse_mode;
    mouse_mode = MOUSE_ANY_KEY;
    int key = getch_default();
    if (key == 0)
        key = getch_default();
    mouse_mode = saved_mode;
    return key & 0xFF;
}
