#include "menus/macro_editor.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fstream>

#include "config/command.h"
#include "config/macro_file.h"
#include "config/options.h"
#include "foundation/message_history.h"
#include "foundation/view_geometry.h"
#include "key_bursts.h"
#include "message_fixture.h"
#include "temp_files.h"

namespace
{
using keys = key_sequence;
using key_bursts::burst_source;

// The dialog's answers come in bursts from the front end; the action line
// is typed into the key buffer, where the line reader looks first and the
// dialog itself never does. "macro.txt" goes to a directory of its own.
class MacroEditorTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        // Room for every line of the dialog without a "--more--".
        yorel_view.msg_size.y = 12;
        set_screen_size(80, 25);
        options.macro_dir = dir.path;
        reset_key_buffer();
        key_bursts::reset();
        clear_macro_maps();
        mouse_mode = MOUSE_COMMAND;
    }
    void TearDown() override
    {
        reset_key_buffer();
        key_bursts::reset();
        clear_macro_maps();
    }

    // Runs the dialog; its messages since the start as "channel:text" lines
    // (the history keeps no prompts). The message window as it stood when
    // the action line was first read goes to `window`, and the mouse mode
    // then to `typing_mode`.
    std::string run(const std::vector<std::vector<int>>& answers, const std::string& line = "")
    {
        clear_message_history();
        mesclr(true);
        key_bursts::pending.assign(answers.begin(), answers.end());
        for (const char c : line)
            add_key_to_buffer(static_cast<unsigned char>(c));
        window.clear();
        typing_mode = -1;
        key_wait_observer = [this]
        {
            if (typing_mode == -1)
            {
                window = window_text();
                typing_mode = mouse_mode;
            }
        };
        macro_dialog(burst_source);
        key_wait_observer = nullptr;
        EXPECT_EQ(mouse_mode, MOUSE_COMMAND) << "the mouse mode was not put back";
        EXPECT_TRUE(key_bursts::pending.empty()) << "an answer was left unread";
        flush_pending_message();
        std::string all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            all += std::to_string(stored_message(slot).channel) + ":" + std::string(stored_message(slot).text)
                   + "\n";
        return all;
    }

    static std::string warning(const std::string& text)
    {
        return std::to_string(MSGCH_WARN) + ":" + text + "\n";
    }
    static std::string plain(const std::string& text)
    {
        return std::to_string(MSGCH_PLAIN) + ":" + text + "\n";
    }

    static const std::string first_question;
    std::string window;
    int typing_mode = -1;
    temp_directory dir{"yorel-macro-editor"};
};

// The window wraps the first question.
const std::string MacroEditorTest::first_question =
    "(m)acro, keymap [(k) default, (x) level-map, (t)argeting, (c)onfirm, m(e)nu],|(s)ave? ";
} // namespace

TEST_F(MacroEditorTest, EachChoiceDefinesInItsOwnMap)
{
    const struct
    {
        int key;
        macro_map* map;
        const char* trigger_prompt;
    } cases[] = {
        {'m', &macros, "Input macro trigger key: "},
        {'M', &macros, "Input macro trigger key: "},
        {'k', &keymaps[KMC_DEFAULT], "Input default keymap trigger key: "},
        {'K', &keymaps[KMC_DEFAULT], "Input default keymap trigger key: "},
        {'x', &keymaps[KMC_LEVELMAP], "Input level-map keymap trigger key: "},
        {'X', &keymaps[KMC_LEVELMAP], "Input level-map keymap trigger key: "},
        {'t', &keymaps[KMC_TARGETING], "Input targeting keymap trigger key: "},
        {'T', &keymaps[KMC_TARGETING], "Input targeting keymap trigger key: "},
        {'c', &keymaps[KMC_CONFIRM], "Input confirm keymap trigger key: "},
        {'C', &keymaps[KMC_CONFIRM], "Input confirm keymap trigger key: "},
        {'e', &keymaps[KMC_MENU], "Input menu keymap trigger key: "},
        {'E', &keymaps[KMC_MENU], "Input menu keymap trigger key: "},
    };
    for (const auto& c : cases)
    {
        clear_macro_maps();
        // The trigger is the whole burst, raw; the line reader passes the
        // buffered keys as they are.
        EXPECT_EQ(run({{c.key}, {'a', 13}}, "x\\{13}\r"), "") << static_cast<char>(c.key);
        EXPECT_EQ(window, first_question + "|" + c.trigger_prompt + "a\\{13}|Input Macro Action: ");
        EXPECT_EQ(typing_mode, MOUSE_MACRO_EDIT);
        EXPECT_EQ(*c.map, (macro_map{{{'a', 13}, {'x', 13}}})) << static_cast<char>(c.key);
        int defined = static_cast<int>(macros.size());
        for (const macro_map& map : keymaps)
            defined += static_cast<int>(map.size());
        EXPECT_EQ(defined, 1);
        EXPECT_EQ(key_buffer_size(), 0);
        // Storing an action redraws the whole screen.
        EXPECT_EQ(window_text(), "");
    }
}

TEST_F(MacroEditorTest, OtherFirstAnswersAbortAndLeaveTheKeyBuffer)
{
    store_macro_entry(macros, {'a'}, {'b'});
    for (const int key : std::vector<int>{'q', ESCAPE, ' ', 'r', 'a'})
    {
        EXPECT_EQ(run({{key}}, "zz"), plain("Aborting.")) << key;
        EXPECT_EQ(macros, (macro_map{{{'a'}, {'b'}}}));
        // The dialog's answers never come from the buffer, nor take from it.
        EXPECT_EQ(key_buffer_size(), 2);
        reset_key_buffer();
        // No redraw: the messages stay.
        EXPECT_EQ(window_text(), first_question + "|Aborting.");
    }
}

TEST_F(MacroEditorTest, AnExistingActionIsRedefinedClearedOrKept)
{
    const std::string question = first_question
                                 + "|Input default keymap trigger key: k|Current Action: b\\{13}"
                                   "|Do you wish to (r)edefine, (c)lear, or (a)bort? ";
    const struct
    {
        int answer;
        const char* line;
        const char* ending;
        macro_map left;
    } cases[] = {
        {'a', "", "Aborting.", {{{'k'}, {'b', 13}}}},
        {'A', "", "Aborting.", {{{'k'}, {'b', 13}}}},
        {ESCAPE, "", "Aborting.", {{{'k'}, {'b', 13}}}},
        {'c', "", "Cleared.", {}},
        {'C', "", "Cleared.", {}},
        {'r', "new\r", "", {{{'k'}, {'n', 'e', 'w'}}}},
        {'z', "new\r", "", {{{'k'}, {'n', 'e', 'w'}}}},
    };
    for (const auto& c : cases)
    {
        clear_macro_maps();
        store_macro_entry(keymaps[KMC_DEFAULT], {'k'}, {'b', 13});
        const std::string ending = c.ending;
        EXPECT_EQ(run({{'k'}, {'k'}, {c.answer}}, c.line),
                  warning("Current Action: b\\{13}") + (ending.empty() ? "" : plain(ending)))
            << c.answer;
        if (ending.empty())
        {
            EXPECT_EQ(window, question + "|Input Macro Action: ");
            EXPECT_EQ(window_text(), "");
        }
        else
            EXPECT_EQ(window_text(), question + "|" + ending);
        EXPECT_EQ(keymaps[KMC_DEFAULT], c.left) << c.answer;
        EXPECT_EQ(key_buffer_size(), 0);
    }

    // An empty action counts as none: no question.
    clear_macro_maps();
    store_macro_entry(macros, {'k'}, {});
    EXPECT_EQ(run({{'m'}, {'k'}}, "v\r"), "");
    EXPECT_EQ(window, first_question + "|Input macro trigger key: k|Input Macro Action: ");
    EXPECT_EQ(macros, (macro_map{{{'k'}, {'v'}}}));

    // One trigger in every map at once.
    for (const int choice : {'k', 'x', 't', 'c', 'e'})
        run({{choice}, {'k'}}, std::string(1, static_cast<char>(choice)) + "\r");
    for (int context = 0; context < KMC_CONTEXT_COUNT; ++context)
        EXPECT_EQ(keymaps[context].size(), 1u) << context;
    EXPECT_EQ(keymaps[KMC_MENU][{'k'}], (keys{'e'}));
    EXPECT_EQ(macros[{'k'}], (keys{'v'}));
}

TEST_F(MacroEditorTest, TheActionLineWithAndWithoutEscapes)
{
    const struct
    {
        bool meta;
        const char* line;
        keys action;
    } cases[] = {
        {true, "\\{!more}ab", {-10, 'a', 'b'}},
        {false, "\\{!more}ab", {'\\', '{', '!', 'm', 'o', 'r', 'e', '}', 'a', 'b'}},
        {true, "a\\\\b", {'a', 92, 'b'}},
        {false, "===my_function", {-10000}},
        {true, "===my_function", {-10000}},
        // Trailing blanks go, as with every input line.
        {false, "ab  ", {'a', 'b'}},
    };
    for (const auto& c : cases)
    {
        clear_macro_maps();
        options.macro_meta_entry = c.meta;
        run({{'m'}, {'q'}}, std::string(c.line) + "\r");
        EXPECT_EQ(macros[{'q'}], c.action) << c.line << " " << c.meta;
        if (c.action.front() == FIRST_USER_FUNCTION_KEY)
        {
            EXPECT_EQ(user_function_names, (std::vector<std::string>{"my_function"}));
        }
    }

    // The line takes at most 40 characters.
    clear_macro_maps();
    run({{'m'}, {'q'}}, std::string(45, 'w') + "\r");
    EXPECT_EQ(macros[{'q'}], keys(40, 'w'));
}

TEST_F(MacroEditorTest, AnEmptyLineAndEscapeOnTheActionLine)
{
    const struct
    {
        bool meta;
        const char* line;
        bool stored;
        std::string ending;
    } cases[] = {
        // An empty line entered removes the definition with escapes on...
        {true, "\r", false, ""},
        // ...and leaves it without them.
        {false, "\r", true, ""},
        // Escape keeps it either way, with typed text too.
        {true, "\033", true, plain("Aborting.")},
        {false, "\033", true, plain("Aborting.")},
        {true, "xyz\033", true, plain("Aborting.")},
    };
    for (const auto& c : cases)
    {
        clear_macro_maps();
        options.macro_meta_entry = c.meta;
        store_macro_entry(macros, {'q'}, {'o', 'l', 'd'});
        EXPECT_EQ(run({{'m'}, {'q'}, {'r'}}, c.line), warning("Current Action: old") + c.ending)
            << c.meta << c.line;
        EXPECT_EQ(find_macro_action(macros, {'q'}) != nullptr, c.stored) << c.meta << c.line;
        if (c.stored)
        {
            EXPECT_EQ(macros[{'q'}], (keys{'o', 'l', 'd'}));
        }
        // Only a stored action redraws.
        EXPECT_EQ(window_text().empty(), c.ending.empty()) << c.meta << c.line;
    }
}

TEST_F(MacroEditorTest, SavingWritesEveryDefinition)
{
    store_macro_entry(keymaps[KMC_CONFIRM], {'j'}, {'y'});
    run({{'m'}, {'q'}}, "zap\r");
    for (const int key : {'s', 'S'})
    {
        std::filesystem::remove(dir.path + "macro.txt");
        EXPECT_EQ(run({{key}}), plain("Saving macros."));
        clear_macro_maps();
        read_macro_file(dir.path + "macro.txt");
        EXPECT_EQ(keymaps[KMC_CONFIRM], (macro_map{{{'j'}, {'y'}}}));
        EXPECT_EQ(macros, (macro_map{{{'q'}, {'z', 'a', 'p'}}}));
    }

    // A failed save says so; the definitions stay. (A plain file stands
    // where the directory would be made.)
    std::ofstream(dir.path + "f") << "";
    options.macro_dir = dir.path + "f/m/";
    EXPECT_EQ(run({{'s'}}), plain("Saving macros.") + std::to_string(MSGCH_ERROR)
                                + ":Couldn't open " + dir.path + "f/m/macro.txt for writing!\n");
    EXPECT_EQ(macros.size(), 1u);
}

TEST_F(MacroEditorTest, DefiningFromTextNeedsAKey)
{
    define_entry_from_text(macros, {'a'}, "xy");
    define_entry_from_text(macros, {'b'}, "");
    define_entry_from_text(macros, {'a'}, "");
    EXPECT_EQ(macros, (macro_map{{{'a'}, {'x', 'y'}}}));
}

// The action is the player's own text: "Current Action:" shows it as typed,
// never read as colour mark-up.
TEST_F(MacroEditorTest, TheCurrentActionIsShownAsTyped)
{
    const std::string typed = "Bo</w>x<3";
    store_macro_entry(keymaps[KMC_DEFAULT], {'k'}, keys(typed.begin(), typed.end()));
    run({{'k'}, {'k'}, {'a'}});
    int from = 0;
    EXPECT_EQ(get_recent_messages(from, false, nullptr),
              (std::vector<std::string>{"Current Action: " + typed, "Aborting."}));
}
