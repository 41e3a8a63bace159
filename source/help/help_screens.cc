// The help menu's key actions, the version screen, the FAQ browser and the
// context help pages.
#include "help/help_screens.h"

#include <cstdio>
#include <string>
#include <vector>

#include "config/files.h"
#include "config/macro.h"
#include "foundation/defines.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/version_texts.h"
#include "help/describe_anything.h"
#include "help/describe_god.h"
#include "help/describe_print.h"
#include "help/help_page.h"
#include "menus/menu.h"
#include "menus/notes_screen.h"
#include "textdb/database.h"

REVISION("$Rev: 10367 $");

namespace
{
const char* const version_features[] = {"Lua user scripts", "Tile support", "Wizard mode",
                                        "Debug mode",       "PCRE regexps", "Sound support"};

// Waits for the key that ends a description; a key code 0 is read past.
void wait_for_description_key()
{
    mouse_mode_guard more_mode(MOUSE_ANY_KEY);
    // After a 0 a second code is still to come; without the second read it would stay in the input
    // and be taken by the next prompt.
    if (getch_default() == 0)
        getch_default();
}

// A text line as a 200-byte buffer reads it, trailing white space removed.
bool read_trimmed_line(std::FILE* file, std::string& line)
{
    char buffer[200];
    // False means that nothing more could be read. A blank line gives true with an empty `line`,
    // which version_highlights_text needs as the end of the highlights. A line of more than 199
    // characters comes back over several calls, each part trimmed for itself.
    if (!std::fgets(buffer, sizeof buffer, file))
        return false;
    line = buffer;
    while (!line.empty() && isspace(static_cast<unsigned char>(line.back())))
        line.pop_back();
    return true;
}

void describe_lookup()
{
    // Both live outside the loop because they carry over to the next round: `repeat` asks for
    // another lookup, whose call then finds `error` as the last one left it.
    bool repeat = false;
    std::string error;
    do
    {
        if (repeat)
            mesclr(true);
        if (describe_anything(repeat, error))
            wait_for_description_key();
    } while (repeat);
    redraw_dungeon_view(true, false);
}
} // namespace

// Keys acted on here return -1 in place of their code, so the pager does not get to act on them a
// second time; the rest go back unchanged.
int help_menu_key_filter(int key)
{
    switch (key)
    {
    case 'V':
    case 'v':
        show_version_screen();
        return -1;
    case 'Q':
    case 'q':
        while (show_faq())
            mesclr(true);
        return -1;
    case '/':
        describe_lookup();
        return -1;
    case ':':
        // The notes exist only once a game is under way.
        if (!yorel_state.need_save)
            return key;
        display_notes();
        return -1;
    default:
        return key;
    }
}

std::string version_highlights_text()
{
    const std::string path = find_data_file("changelog.txt", false, false, DATA_DIRS_ONLY);
    if (path.empty())
        return "";
    std::string refusal;
    std::FILE* file = open_doc_file(path, refusal);
    // The refusal goes into marked-up text, where a doubled less-than sign stands for a single
    // one; without the doubling, such a sign in a path would be read as the start of a tag. A
    // missing file adds nothing.
    if (!file)
        return refusal.empty() ? "" : replace_all(refusal, "<", "<<") + "\n\n";

    std::string result;
    bool started = false;
    std::string line;
    while (read_trimmed_line(file, line))
    {
        // Ends the search at this entry even if no highlights were found before it, so that its
        // own and those of later lines are not shown.
        if (line.find("Emberfold 0.4") != std::string::npos)
            break;
        if (line.find("Highlights") != std::string::npos)
        {
            result += "<w>" + line + "</w>\n";
            started = true;
        }
        else if (started)
        {
            // Blank lines before the heading are skipped, and the first one after it ends the
            // block. The lines "Highlights", "One", a blank and "Two" give the highlighted heading
            // and "One"; "Two" is not read.
            if (line.empty())
                break;
            result += line + "\n";
        }
    }
    std::fclose(file);

    if (started)
        result += "\nFor a more complete list of changes, see changelog.txt in the \n/docs folder.";
    else
        result += "For a list of changes, see changelog.txt in the /docs folder.";
    return result + "\n\n";
}

void show_version_screen()
{
    formatted_scroller screen;
    screen.set_menu_flags(MENU_ALWAYS_MORE | MENU_NO_WRAP | MENU_EASY_EXIT, false);
    screen.kind_tag = "version";
    screen.set_menu_more(help_paging_line());

    // The caption names the game, its version and the build's tag.
    screen.add_text(std::string("This is <w>") + GAME_WINDOW_CAPTION + "</w> (" + build_date_text()
                    + ").\n");
    std::string features = "<w>Features</w>\n--------\n";
    for (const char* feature : version_features)
        features += std::string(" * ") + feature + "\n";
    screen.add_text(features);
    screen.add_text(version_highlights_text());

    const std::string path = find_data_file("key_changes.txt", false, false, DATA_DIRS_ONLY);
    std::string refusal;
    // An empty path skips the open and leaves `refusal` empty, so a file that is not there adds
    // nothing to the screen, while a refused one is reported. add_text_line takes the refusal as
    // written, without the doubling that version_highlights_text needs.
    if (std::FILE* file = path.empty() ? nullptr : open_doc_file(path, refusal))
    {
        std::string line;
        for (bool first = true; read_trimmed_line(file, line); first = false)
            screen.add_text(first ? "<w>" + line + "</w>" : line);
        std::fclose(file);
    }
    else if (!refusal.empty())
        screen.add_text_line(refusal);

    screen.menu_show();
}

bool show_faq()
{
    clear_screen();
    redraw_dungeon_view(true, false);

    // The menu entries below point into this vector, so it must not grow or shrink while the menu
    // is in use. Declared before the menu, it is also destroyed after it.
    std::vector<std::string> keys = get_faq_question_keys();
    if (keys.empty())
    {
        mpr("No questions found in FAQ! Please submit a bug report!");
        return false;
    }

    Menu faq(MENU_SINGLE_SELECT | MENU_ANY_KEY_ENDS, "", true);
    MenuEntry* title = new MenuEntry("Frequently Asked Questions", MENU_LEVEL_TITLE);
    title->colour = YELLOW;
    faq.set_menu_title(title);

    const int width = std::min(80, screen_columns());
    for (size_t i = 0; i < keys.size(); ++i)
    {
        std::string question = lookup_faq_question(keys[i]);
        // Leaves room for the four blanks put before continuation lines: on 80 columns the text
        // breaks at 76, and 4 + 76 fill the width.
        linebreak_tagged_string(question, width - 4);
        std::vector<formatted_text> lines;
        parse_formatted_block(question, lines);

        MenuEntry* first =
            new MarkupMenuEntry(question.substr(0, question.find('\n')), MENU_LEVEL_ITEM, 1,
                                index_to_letter(static_cast<int>(i)));
        first->data = &keys[i];
        faq.menu_add_entry(first);
        for (size_t n = 1; n < lines.size(); ++n)
            faq.menu_add_entry(
                new MenuEntry("    " + formatted_plain_text(lines[n]), MENU_LEVEL_ITEM, 1));
    }

    while (true)
    {
        // Each answer leads back here, so the menu opens again after it; choosing nothing ends the
        // browser.
        const std::vector<MenuEntry*> chosen = faq.menu_show();
        redraw_screen();
        if (chosen.empty())
            break;
        ASSERT(chosen.size() == 1);
        // A click can choose a continuation line, which names no question.
        if (chosen[0]->hotkeys.size() != 1 || !chosen[0]->data)
            continue;

        const std::string& key = *static_cast<const std::string*>(chosen[0]->data);
        std::string answer = lookup_faq_answer(key);
        if (answer.empty())
            answer = "No answer found in the FAQ! Please submit a bug report!";
        std::string text = "Q: " + lookup_faq_question(key) + "\n" + answer;
        linebreak_tagged_string(text, width - 1);
        show_description_text(text);
        wait_for_description_key();
    }
    return false;
}

void show_db_help_entry(const std::string& text)
{
    std::vector<formatted_text> lines;
    // Each line is parsed alone, so a tag left open does not reach into the next line. The filter
    // drops conditional parts other than "wiz".
    for (const std::string& segment : split_string("\n", text, false, true))
        lines.push_back(parse_formatted_text(segment, true, help_text_filter, LIGHTGREY));
    show_help_page(lines, false, true);
}

void show_butcher_prompt_help() { show_db_help_entry(lookup_help_text("butchering")); }
void show_stash_find_help() { show_db_help_entry(lookup_help_text("stash-search.prompt")); }
void show_travel_depth_help()
{
    show_db_help_entry(lookup_help_text("interlevel-travel.depth.prompt"));
}
void show_travel_branch_help()
{
    show_db_help_entry(lookup_help_text("interlevel-travel.branch.prompt"));
}
void show_level_map_help() { show_db_help_entry(lookup_help_text("level-map")); }

void help_info_pages::butcher_prompt_help() { show_butcher_prompt_help(); }
void help_info_pages::travel_depth_help() { show_travel_depth_help(); }
void help_info_pages::travel_branch_help() { show_travel_branch_help(); }
void help_info_pages::god_overview(int god) { describe_god_screen(god, false); }
