/*
 * Asks the player where to travel and turns the answer into a travel_target. A one-key branch
 * prompt comes first and answers with a branch number or a negative code; prompt_travel_depth
 * decodes that, and for a branch of several levels goes on to a line prompt for the depth. There,
 * command keys adjust the target and ask again until a line is entered or Escape is pressed. With
 * flag 4 a usable choice is kept in travel_target_text, which the next branch prompt shows beside
 * Enter.
 */
#include "travel/travel_prompts.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "actions/info_pages.h"
#include "config/console_input.h"
#include "dungeon_rules/overmap.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "player/player.h"
#include "travel/interlevel.h"
#include "travel/travel_cache.h"
#include "travel/waypoints.h"
#include "world/branch.h"
#include "world/level_id.h"
#include "world/place.h"
#include "world/terrain.h"

REVISION("$Rev: 10601 $");

namespace
{
constexpr int KEY_CTRL_P = 16;
constexpr int KEY_ESC = 27;
constexpr int DEPTH_LINE_SIZE = 101;
// The branch prompt's answer for Escape, told apart from the other cancels
// inside this file only.
constexpr int BRANCH_PROMPT_ESCAPED = -1001;

bool in_hell_branch(int branch)
{
    return branch == BRANCH_VESTIBULE_OF_HELL || branch == BRANCH_DIS || branch == BRANCH_GEHENNA
           || branch == BRANCH_COCYTUS || branch == BRANCH_TARTARUS;
}

travel_target unchosen(int depth)
{
    // A depth below 1 means that no level was chosen; cancels and waypoint trips return such a
    // target.
    travel_target t;
    t.pos.id = level_id{BRANCH_MAIN_DUNGEON, depth, LEVEL_DUNGEON};
    return t;
}

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

void list_branches(const std::vector<int>& candidates)
{
    std::string line;
    int on_line = 0;
    for (int b : candidates)
    {
        char cell[32];
        snprintf(cell, sizeof(cell), "(%c) %-14s ", branches[b].travel_shortcut,
                 branches[b].short_name);
        line += cell;
        if (++on_line == 4)
        {
            mpr(line);
            line.clear();
            on_line = 0;
        }
    }
    if (!line.empty())
        mpr(line);
}

// The warnings of a branch that may not be reachable, or empty.
std::string branch_warnings(int b)
{
    std::string warn;
    if (branches[b].start_depth == -1 && (b == BRANCH_SWAMP || b == BRANCH_SHOALS))
        warn += "Branch not generated this game.  ";
    if (branches[b].entry_stairs == NUM_FEATURES && b != BRANCH_MAIN_DUNGEON)
        warn += "Branch has no entry stairs.  ";
    return warn;
}

// The level holding the branch's first level, seen from the player's level
// and walking up through branch entrances.
int default_depth_in(int b)
{
    // From the hell branches the depth in the main dungeon comes from hell_exit_depth, not from
    // the branch entrances: a stored 20 gives level 21.
    if (b == BRANCH_MAIN_DUNGEON && in_hell_branch(you.branch))
        return you.hell_exit_depth + 1;
    int branch = you.branch;
    // The count bounds the walk, so entrances that led round in a circle would still end it, with
    // level 1.
    for (int guard = 0; guard <= NUM_BRANCHES; ++guard)
    {
        if (branch == BRANCH_MAIN_DUNGEON)
            return 1;
        const branch_entry entry = branch_entry_level(branch);
        if (entry.depth == 0)
            return 1;
        // For a player in a branch entered from level 4 of b this answers 4. An entrance elsewhere
        // moves the walk one branch up.
        if (entry.branch == b)
            return entry.depth;
        branch = entry.branch;
    }
    return 1;
}

// The deepest level of the branch with a non-empty travel record, or 0.
int deepest_cached_level(int b)
{
    for (int d = branches[b].depth; d >= 1; --d)
    {
        const auto it = travel_cache.levels.find(level_id{b, d, LEVEL_DUNGEON});
        if (it != travel_cache.levels.end() && !it->second.is_empty())
            return d;
    }
    return 0;
}

void set_level(travel_target& t, const level_id& id)
{
    // Copies only branch and depth, so the target keeps its level type, position and entrance
    // mark.
    t.pos.id.branch = id.branch;
    t.pos.id.depth = id.depth;
}
} // namespace

std::string level_target_text(const travel_target& target, bool depth_only, bool no_coordinates)
{
    const int branch = target.pos.id.branch;
    if (branch < 0 || branch >= NUM_BRANCHES || !branches[branch].abbreviation
        || !*branches[branch].abbreviation)
    {
        return "";
    }
    // An abbreviation D at depth 5 gives D:5, or just 5 with depth_only. A branch of one level
    // gets no number, so with depth_only nothing but a suffix can remain.
    std::string text;
    if (!depth_only)
        text = branches[branch].abbreviation;
    if (branches[branch].depth != 1)
    {
        if (!depth_only)
            text += ":";
        text += std::to_string(target.pos.id.depth);
    }
    // An x of -1 stands for no position. Coordinates take precedence, so the entrance mark shows
    // only when they are absent or suppressed.
    if (target.pos.pos.x != -1 && !no_coordinates)
        text += " @ (" + std::to_string(target.pos.pos.x) + "," + std::to_string(target.pos.pos.y)
                + ")";
    else if (target.entrance_only)
        text += " (entrance)";
    return text;
}

bool branch_in_game(int branch)
{
    const branch_info& b = branches[branch];
    return b.short_name && *b.short_name && b.depth != -1;
}

bool branch_entrance_known(int branch)
{
    if (branch == BRANCH_MAIN_DUNGEON || branch == you.branch)
        return true;
    if (branch == BRANCH_VESTIBULE_OF_HELL && portal_feature_known(DNGN_ENTER_HELL))
        return true;
    return known_branch_entries.count(static_cast<branch_type>(branch)) > 0;
}

int depth_prompt_key_filter(int& key)
{
    // The answer -1 marks the keys that prompt_travel_depth handles as commands. Since key is a
    // reference, p and Ctrl-P come out as '-' and need no case of their own there.
    switch (key)
    {
    case '<':
    case '>':
    case '?':
    case '$':
    case '^':
        return -1;
    case '-':
    case 'p':
    case KEY_CTRL_P:
        key = '-';
        return -1;
    default:
        return 1;
    }
}

void parse_travel_depth(const std::string& typed, travel_target& target)
{
    std::string text = trimmed(typed);
    if (text.empty())
        return;
    // Blank text has returned already and left the target alone, so a bare Enter takes the
    // default. The marker by itself sets entrance_only and keeps the depth; other text without it
    // clears entrance_only.
    const auto at = text.find("(entrance)");
    target.entrance_only = at != std::string::npos;
    if (target.entrance_only)
        text = trimmed(text.erase(at, 10));
    if (text.empty())
        return;
    // Typing 12 gives 12; text that does not start with a digit gives 0, which the caller's range
    // checks catch.
    target.pos.id.depth = std::isdigit(static_cast<unsigned char>(text[0]))
                              ? static_cast<int>(strtol(text.c_str(), nullptr, 10))
                              : 0;
    if (target.pos.id.depth == 0 && text[0] == '0')
    {
        target.pos.id.depth = 1;
        target.entrance_only = true;
    }
}

// The branch prompt; Escape answers BRANCH_PROMPT_ESCAPED, which the
// callers outside see as the plain cancel.
static int branch_prompt(int flags, bool& entrance_only)
{
    // Answers of 0 and up are branches, -1 to -10 the waypoints 0 to 9, -99 and -100 the levels
    // above and below, -101 Enter and -1000 a cancel. Flag 1 admits waypoints, 2 admits '<' and
    // '>', 4 shows the remembered target, and 8 offers the branches of the game instead of those
    // with a known entrance.
    std::vector<int> candidates;
    for (int b = 0; b < NUM_BRANCHES; ++b)
        if ((flags & 8) ? branch_in_game(b) : branch_entrance_known(b))
            candidates.push_back(b);

    bool waypoint_mode = false;
    const int waypoints = (flags & 1) ? waypoint_count() : 0;

    while (true)
    {
        mesclr(true);
        if (waypoint_mode)
            print_waypoints();
        else
            list_branches(candidates);

        std::vector<std::string> segments;
        if (flags & 1)
        {
            if (waypoint_mode)
                segments.push_back("* - list branches");
            else if (waypoints > 0)
                segments.push_back("* - list waypoints");
        }
        if ((flags & 4) && !travel_target_text.empty())
            segments.push_back("Enter - " + travel_target_text);
        segments.push_back("? - help");
        std::string hint = "(";
        for (size_t i = 0; i < segments.size(); ++i)
            hint += (i ? ", " : "") + segments[i];
        hint += ") ";

        mpr(std::string(entrance_only ? "Entrance to where" : "Where to") + "? " + hint,
            MSGCH_PROMPT);
        const int key = prompt_getch();
        switch (key)
        {
        case '\n':
        case '\r':
            return -101;
        case KEY_ESC:
            return BRANCH_PROMPT_ESCAPED;
        case KEY_CTRL_P:
            return parent_branch(you.branch);
        case '.':
            return you.branch;
        case '*':
            if (waypoint_mode || waypoints > 0)
                waypoint_mode = !waypoint_mode;
            continue;
        case '<':
            return (flags & 2) ? -99 : -1000;
        case '>':
            return (flags & 2) ? -100 : -1000;
        case '?':
            info_pages->travel_branch_help();
            redraw_screen();
            continue;
        case '^':
            if (entrance_only)
                return -1000;
            // The nested call asks again with the entrance wording. It starts with entrance_only
            // set, so another '^' cancels there and the nesting goes no deeper.
            entrance_only = true;
            return branch_prompt(flags, entrance_only);
        default:
            break;
        }

        const int letter = std::toupper(key);
        for (int b : candidates)
        {
            if (branches[b].travel_shortcut != letter)
                continue;
            const std::string warn = branch_warnings(b);
            if (warn.empty())
                return b;
            const std::string question = warn + "Go there anyway?";
            return yesno(question.c_str(), true, 0, true, true) ? b : -1000;
        }
        // Key 3 gives -4, which prompt_travel_depth turns back into -1 - (-4) = 3.
        if ((flags & 1) && key >= '0' && key <= '9')
            return -1 - (key - '0');
        return -1000;
    }
}

int prompt_travel_branch(int flags, bool& entrance_only)
{
    const int r = branch_prompt(flags, entrance_only);
    return r == BRANCH_PROMPT_ESCAPED ? -1000 : r;
}

travel_target prompt_travel_depth(int flags)
{
    bool entrance_only = false;
    const int r = branch_prompt(flags, entrance_only);
    // Must come before the general test for negative answers below, where -1000 would pass for
    // waypoint 999.
    if (r == -1000 || r == BRANCH_PROMPT_ESCAPED)
    {
        travel_target t = unchosen(-1);
        t.escaped = r == BRANCH_PROMPT_ESCAPED;
        return t;
    }
    if (r == -101)
        return translevel_target;
    if (r == -99 || r == -100)
    {
        travel_target t;
        const level_id here = current_level_id();
        t.pos.id = r == -99 ? level_above(here) : level_below(here);
        t.pos.id.level_type = LEVEL_DUNGEON;
        if (t.pos.id.depth > 0 && (flags & 4))
            travel_target_text = level_target_text(t);
        return t;
    }
    if (r < 0)
    {
        // The trip is started from here, so the caller gets a target without a level.
        travel_to_waypoint(-1 - r);
        return unchosen(-1);
    }

    travel_target t;
    t.pos.id = level_id{r, 1, LEVEL_DUNGEON};
    t.entrance_only = entrance_only;
    if (!single_level_branch(r))
    {
        t.pos.id.depth = default_depth_in(r);
        while (true)
        {
            mesclr(true);
            // The branch is read from t, not r, because the level keys can move the target into
            // another branch.
            mpr("What level of " + std::string(branches[t.pos.id.branch].long_name)
                    + "? (default " + level_target_text(t, true) + ", ? - help) ",
                MSGCH_PROMPT);
            std::string line;
            line_reader reader(line, DEPTH_LINE_SIZE, screen_columns());
            reader.set_keyproc(depth_prompt_key_filter);
            const int key = reader.read_line(true);
            if (key == 0)
            {
                parse_travel_depth(line, t);
                break;
            }
            if (key == KEY_ESC)
            {
                // The range check after the loop turns this depth of 0 into -1; escaped stays set.
                t = unchosen(0);
                t.escaped = true;
                break;
            }
            // What was typed before the command key counts first: 5 and then '<' goes up from
            // level 5.
            parse_travel_depth(line, t);
            // The breaks in here leave only the switch, so after a command the prompt returns with
            // the new default.
            switch (key)
            {
            case '$':
                if (const int d = deepest_cached_level(t.pos.id.branch))
                    t.pos.id.depth = d;
                break;
            case '-':
                set_level(t, level_above(t.pos.id, true));
                break;
            case '<':
                set_level(t, level_above(t.pos.id));
                break;
            case '>':
                set_level(t, level_below(t.pos.id));
                break;
            case '?':
                info_pages->travel_depth_help();
                redraw_screen();
                break;
            case '^':
                t.entrance_only = !t.entrance_only;
                break;
            default:
                break;
            }
            // Keeps the default on show at 1 or more, for instance after letters were parsed as 0.
            if (t.pos.id.depth < 1)
                t.pos.id.depth = 1;
        }
    }

    const int b = t.pos.id.branch;
    // Level 12 of a branch with 10 levels becomes -1, and travel_target_text then keeps its
    // earlier choice.
    if (t.pos.id.depth < 1 || b < 0 || b >= NUM_BRANCHES || t.pos.id.depth > branches[b].depth)
        t.pos.id.depth = -1;
    else if (flags & 4)
        travel_target_text = level_target_text(t);
    return t;
}
