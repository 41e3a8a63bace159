#include "menus/macro_editor.h"

#include "config/command.h"
#include "config/console_input.h"
#include "config/macro_file.h"
#include "config/options.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/message_literal.h"

REVISION("$Rev: 10388 $");

// The action line takes at most this many characters; longer actions can
// only be written into a macro file.
static constexpr int ACTION_LINE_MAX = 40;

static int lower_key(int key) { return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key; }

void define_entry_from_text(macro_map& map, const key_sequence& trigger, const std::string& text)
{
    key_sequence action;
    append_text_keys(text, action);
    if (!action.empty())
        store_macro_entry(map, trigger, action);
}

// What the first answer chose: the map to change and the words that name it
// in the trigger prompt.
struct macro_target
{
    macro_map* map;
    const char* context_word;
    const char* kind;
};

static bool choose_target(int key, macro_target& target)
{
    switch (key)
    {
    case 'm':
        target = {&macros, "", "macro"};
        return true;
    case 'k':
        target = {&keymaps[KMC_DEFAULT], "default ", "keymap"};
        return true;
    case 'x':
        target = {&keymaps[KMC_LEVELMAP], "level-map ", "keymap"};
        return true;
    case 't':
        target = {&keymaps[KMC_TARGETING], "targeting ", "keymap"};
        return true;
    case 'c':
        target = {&keymaps[KMC_CONFIRM], "confirm ", "keymap"};
        return true;
    case 'e':
        target = {&keymaps[KMC_MENU], "menu ", "keymap"};
        return true;
    default:
        return false;
    }
}

void macro_dialog(key_source source)
{
    const key_source read_key = source ? source : get_key;

    mesclr(false);
    mpr("(m)acro, keymap [(k) default, (x) level-map, (t)argeting, (c)onfirm, m(e)nu], (s)ave? ",
        MSGCH_PROMPT);
    const int choice = lower_key(read_key());
    if (choice == 's')
    {
        mpr("Saving macros.");
        write_macro_file();
        return;
    }
    macro_target target;
    if (!choose_target(choice, target))
    {
        mpr("Aborting.");
        return;
    }

    mprf_channel(MSGCH_PROMPT, "Input %s%s trigger key: ", target.context_word, target.kind);

    mouse_mode_guard guard(MOUSE_MACRO_EDIT);
    // The trigger is the raw burst, through no keymap.
    const key_sequence trigger = read_key_burst(read_key);
    text_printf("%s\n", key_sequence_to_text(trigger).c_str());

    if (const key_sequence* current = find_macro_action(*target.map, trigger))
    {
        mpr_literal("Current Action: " + key_sequence_to_text(*current), MSGCH_WARN);
        mpr("Do you wish to (r)edefine, (c)lear, or (a)bort? ", MSGCH_PROMPT);
        const int answer = lower_key(read_key());
        if (answer == 'a' || answer == ESCAPE)
        {
            mpr("Aborting.");
            return;
        }
        if (answer == 'c')
        {
            mpr("Cleared.");
            target.map->erase(trigger);
            return;
        }
    }

    mpr("Input Macro Action: ", MSGCH_PROMPT);
    // The line reader tells Escape from an empty line, so cancelling the
    // line never deletes the definition.
    std::string line;
    if (read_line_with_prompt(line, ACTION_LINE_MAX + 1, screen_columns()) != 0)
    {
        mpr("Aborting.");
        return;
    }
    trim_string_right(line);

    if (options.macro_meta_entry)
        // An empty line gives no keys, which removes the definition.
        store_macro_entry(*target.map, trigger, parse_key_sequence(line));
    else
        define_entry_from_text(*target.map, trigger, line);

    redraw_screen();
}
