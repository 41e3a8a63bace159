/*
 * Lets the player assign, list, delete and travel to numbered waypoints. They live in
 * travel_cache.waypoints, where a slot whose position is not known counts as free. waypoint_marks
 * mirrors the slots for the current level, square by square, so a change to a slot has to be
 * followed by update_waypoint_marks.
 */
#include "travel/waypoints.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "config/macro.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "player/player.h"
#include "player/stock_messages.h"
#include "travel/interlevel.h"
#include "travel/travel_cache.h"
#include "travel/travel_prompts.h"

REVISION("$Rev: 10601 $");

static bool waypoint_is_set(const level_position& lp) { return lp.is_known(); }

// The text of a waypoint in lists and messages: its level, no square.
static std::string waypoint_text(const level_position& lp)
{
    travel_target target;
    target.pos = lp;
    return level_target_text(target, false, true);
}

int waypoint_count()
{
    int count = 0;
    for (const level_position& lp : travel_cache.waypoints)
        if (waypoint_is_set(lp))
            ++count;
    return count;
}

// Returns the digit as a character, so waypoint 0 gives '0' and stays distinct from the 0 that
// means none. If two waypoints share a square, the lower number wins.
int waypoint_number_at(const level_position& where)
{
    for (int n = 0; n < NUM_WAYPOINTS; ++n)
    {
        const level_position& lp = travel_cache.waypoints[static_cast<size_t>(n)];
        if (lp.id == where.id && lp.pos == where.pos)
            return '0' + n;
    }
    return 0;
}

void update_waypoint_marks()
{
    // Clearing first removes marks left by a deleted waypoint or another level; the loops start at
    // 1 and never write row or column 0.
    waypoint_marks.init(0);
    level_position here;
    here.id = current_level_id();
    for (int x = 1; x < GXM; ++x)
        for (int y = 1; y < GYM; ++y)
        {
            here.pos = coord_def(x, y);
            waypoint_marks[x][y] = static_cast<char>(waypoint_number_at(here));
        }
}

void print_waypoints()
{
    std::string line;
    int entries = 0;
    for (int n = 0; n < NUM_WAYPOINTS; ++n)
    {
        const level_position& lp = travel_cache.waypoints[static_cast<size_t>(n)];
        if (!waypoint_is_set(lp))
            continue;
        char entry[50];
        // Short names are padded to eight characters to line up the columns: "D:5" gets five
        // spaces. Text too long for the buffer is cut off.
        snprintf(entry, sizeof entry, "(%d) %-8s", n, waypoint_text(lp).c_str());
        line += entry;
        // Seven waypoints print as a line of five here and a line of two after the loop.
        if (++entries % 5 == 0)
        {
            mpr(line);
            line.clear();
        }
    }
    if (!line.empty())
        mpr(line);
}

static void unset_waypoint(int n)
{
    travel_cache.waypoints[static_cast<size_t>(n)] = level_position();
}

void list_waypoints()
{
    if (!waypoint_count())
        return;
    // Counting again each round ends the loop once the last waypoint is deleted by its digit,
    // which leads to the closing message.
    while (waypoint_count())
    {
        mesclr();
        mpr("Existing waypoints:");
        print_waypoints();
        mpr("Delete which waypoint? (* - delete all, Esc - exit) ", MSGCH_PROMPT);
        const int key = getch_default();
        // The range test must come first, as the key becomes an index. The digit of a free slot
        // falls through and leaves the list.
        if (key >= '0' && key <= '9'
            && waypoint_is_set(travel_cache.waypoints[static_cast<size_t>(key - '0')]))
        {
            unset_waypoint(key - '0');
            update_waypoint_marks();
            continue;
        }
        if (key == '*')
        {
            for (int n = 0; n < NUM_WAYPOINTS; ++n)
                unset_waypoint(n);
            update_waypoint_marks();
            break;
        }
        stock_message(STOCK_OK_THEN);
        return;
    }
    mesclr();
    mpr("All waypoints deleted. Have a nice day!");
}

void assign_waypoint(int x, int y)
{
    if (!is_ordinary_level())
    {
        mpr("Sorry, you can't set a waypoint here.");
        return;
    }
    mesclr();
    const bool any = waypoint_count() > 0;
    if (any)
    {
        mpr("Existing waypoints:");
        print_waypoints();
    }
    const std::string prompt = std::string("Assign waypoint to what number? (0-9")
                               + (any ? ", D - delete waypoint" : "") + ") ";
    mpr(prompt, MSGCH_PROMPT);
    const int key = getch_default();
    // std::tolower is defined only for unsigned char values and EOF, so special keys outside 0 to
    // 255 pass unchanged.
    const int lower = key >= 0 && key < 256 ? std::tolower(key) : key;
    if (lower == 'd' && any)
    {
        list_waypoints();
        return;
    }
    if (lower < '0' || lower > '9')
    {
        stock_message(STOCK_OK_THEN);
        return;
    }
    const int n = lower - '0';
    // A -1 in either coordinate selects the player's own square.
    const coord_def square = x == -1 || y == -1 ? you.pos() : coord_def(x, y);
    level_position& waypoint = travel_cache.waypoints[static_cast<size_t>(n)];
    const bool was_set = waypoint_is_set(waypoint);
    // The old text and level are copied now because `waypoint` is a reference into the cache and
    // is overwritten below.
    const std::string old_text = was_set ? waypoint_text(waypoint) : "";
    const level_id old_level = waypoint.id;

    waypoint.id = current_level_id();
    waypoint.pos = square;
    mesclr();
    // Waypoint text carries no square, so a move within one level would name the same place twice;
    // only a change of level names both.
    if (was_set && old_level == waypoint.id)
        mpr_printf("Waypoint %d re-assigned to your current position.", n);
    else if (was_set)
        mpr_printf("Waypoint %d re-assigned from %s to %s.", n, old_text.c_str(),
                   waypoint_text(waypoint).c_str());
    else
        mpr_printf("Waypoint %d assigned to %s.", n, waypoint_text(waypoint).c_str());
    update_waypoint_marks();
}

void travel_to_waypoint(int n)
{
    if (n < 0 || n >= NUM_WAYPOINTS)
        return;
    const level_position& waypoint = travel_cache.waypoints[static_cast<size_t>(n)];
    if (waypoint.id.depth == -1)
        return;
    travel_target target;
    target.pos = waypoint;
    // The trip ends on the stored square, not on the staircase leading into its level.
    target.entrance_only = false;
    start_travel_to(target);
}
