// The level map screen: placement on the screen, the cursor and its key and
// mouse commands, and the search for remembered places.
#include "view/levelmap.h"

#include <algorithm>

#include "config/command.h"
#include "config/console_input.h"
#include "config/macro.h"
#include "config/options.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/coord.h"
#include "foundation/defines.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "frontend/tilesdl.h"
#include "help/help_screens.h"
#include "player/player.h"
#include "player_rules/player_move.h"
#include "travel/travel.h"
#include "travel/travel_cache.h"
#include "travel/waypoints.h"
#include "view/feature_display.h"
#include "view/map_colour.h"
#include "view/view.h"
#include "world/map_knowledge.h"

REVISION("$Rev: 10568 $");

namespace
{
// Scrolling moves the cursor by this many rows.
constexpr int SCROLL_ROWS = 20;

// Mouse event flags: the left button, plain motion, and what makes a motion
// more than plain (other buttons, the wheel, modifiers).
constexpr int MOUSE_FLAG_LEFT = 0x1;
constexpr int MOUSE_FLAG_MOVE = 0x10;
constexpr int MOUSE_FLAGS_NOT_PLAIN = 0x1c0 | 0x20c;

struct map_screen
{
    bool travel_mode = false;
    std::vector<coord_def> places;
    // The map cell shown at the first column and row of the map area.
    int left_column = 0;
    int top_row = 0;
    coord_def cursor;

    // The find keys' search: its origin is fixed by the first find, and the
    // counter holds the number of the match taken last.
    bool origin_fixed = false;
    coord_def search_origin;
    int find_key = 0;
    int matches_taken = 0;
};
} // namespace

int filter_places_by_key(const std::vector<coord_def>& places, int key, std::vector<coord_def>& out)
{
    for (const coord_def& place : places)
        if (cell_matches_map_key(key, place))
            out.push_back(place);
    return static_cast<int>(out.size());
}

static void rebuild_places(map_screen& screen)
{
    screen.places.clear();
    find_travel_path(you.pos(), nullptr, nullptr, &screen.places);
    put_god_altars_first(screen.places);
}

// Where the map lies on the screen: the rows around the player or the
// remembered part of the level, and its columns centred in 80.
static void place_on_screen(map_screen& screen)
{
    int min_x = GXM, max_x = 0, min_y = 0, max_y = 0;
    bool found_row = false;
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
        {
            if (!is_cell_remembered(coord_def(x, y)))
                continue;
            if (!found_row)
            {
                found_row = true;
                min_y = y;
            }
            max_y = y;
            min_x = std::min(min_x, x);
            max_x = std::max(max_x, x);
        }

    const int rows = screen_rows() - (options.level_map_title ? 1 : 0);
    const int half = (rows - 1) / 2;
    const int height = max_y - min_y + 1;
    const int py = you.pos().y;
    int middle;
    if (height < rows)
        middle = min_y - 1 + half;
    else if (height == rows || py - min_y < half)
        middle = min_y + half;
    else if (max_y - py < half)
        middle = max_y - half;
    else
        middle = py;

    screen.top_row = middle - half;
    screen.left_column = min_x + (max_x - min_x + 2) / 2 - 40;
}

// Moves the cursor by the offset; each axis only as far as the map goes.
static void move_cursor(map_screen& screen, int dx, int dy)
{
    const int x = screen.cursor.x + dx;
    const int y = screen.cursor.y + dy;
    if (x >= 0 && x < GXM)
        screen.cursor.x = x;
    if (y >= 0 && y < GYM)
        screen.cursor.y = y;
}

// The in-bounds cells in square rings around the origin, nearest ring
// first: in each, the row below, the row above, the right column and the
// left column.
static std::vector<coord_def> ring_matches(const coord_def& origin, int key)
{
    std::vector<coord_def> matches;
    const auto consider = [&](int x, int y)
    {
        const coord_def cell(x, y);
        if (in_bounds(cell) && cell_matches_travel_key(key, cell))
            matches.push_back(cell);
    };
    for (int r = 1; r < GXM; ++r)
    {
        for (int d = -(r - 1); d <= r - 1; ++d)
            consider(origin.x + d, origin.y + r);
        for (int d = -(r - 1); d <= r - 1; ++d)
            consider(origin.x + d, origin.y - r);
        for (int d = -r; d <= r; ++d)
            consider(origin.x + r, origin.y + d);
        for (int d = -r; d <= r; ++d)
            consider(origin.x - r, origin.y + d);
    }
    return matches;
}

// Takes the match after the one taken last (with reverse, the one before),
// wrapping at the ends; false when nothing matches.
static bool step_through_matches(const std::vector<coord_def>& matches, bool reverse, int& taken,
                                 coord_def& found)
{
    const int count = static_cast<int>(matches.size());
    if (count == 0)
        return false;
    if (!reverse)
        taken = taken < count ? taken + 1 : 1;
    else
        taken = taken >= 2 && taken <= count ? taken - 1 : count;
    found = matches[static_cast<size_t>(taken - 1)];
    return true;
}

static void find_place(map_screen& screen, int key, bool reverse)
{
    if (!screen.origin_fixed)
    {
        screen.origin_fixed = true;
        screen.search_origin = screen.cursor;
    }
    // Another kind of place starts counting afresh.
    if (key != screen.find_key)
    {
        screen.find_key = key;
        screen.matches_taken = 0;
    }

    std::vector<coord_def> matches;
    if (screen.travel_mode)
    {
        for (const coord_def& place : screen.places)
            if (cell_matches_travel_key(key, place))
                matches.push_back(place);
    }
    else
        matches = ring_matches(screen.search_origin, key);

    coord_def found;
    if (step_through_matches(matches, reverse, screen.matches_taken, found))
        screen.cursor = found;
}

// The find key of a find command; 0 for any other command.
static int find_command_key(command_type cmd)
{
    switch (cmd)
    {
    case CMD_MAP_FIND_UPSTAIR:
        return '<';
    case CMD_MAP_FIND_DOWNSTAIR:
        return '>';
    case CMD_MAP_FIND_PORTAL:
        return '\t';
    case CMD_MAP_FIND_TRAP:
        return '^';
    case CMD_MAP_FIND_ALTAR:
        return '_';
    case CMD_MAP_FIND_EXCLUDED:
        return 'E';
    case CMD_MAP_FIND_F:
        return 'F';
    case CMD_MAP_FIND_WAYPOINT:
        return 'W';
    case CMD_MAP_FIND_STASH:
    case CMD_MAP_FIND_STASH_REVERSE:
        return 'I';
    default:
        return 0;
    }
}

// The offset of a cursor move or jump command, by command order: left,
// down, up, right, up-left, down-left, up-right, down-right.
static bool cursor_direction(command_type cmd, coord_def& offset, bool& jump)
{
    static const coord_def directions[] = {{-1, 0},  {0, 1},  {0, -1}, {1, 0},
                                           {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    if (cmd >= CMD_MAP_MOVE_LEFT && cmd <= CMD_MAP_MOVE_DOWN_RIGHT)
    {
        offset = directions[cmd - CMD_MAP_MOVE_LEFT];
        jump = false;
        return true;
    }
    if (cmd >= CMD_MAP_JUMP_LEFT && cmd <= CMD_MAP_JUMP_DOWN_RIGHT)
    {
        offset = directions[cmd - CMD_MAP_JUMP_LEFT];
        jump = true;
        return true;
    }
    return false;
}

enum map_step_result
{
    MAP_GO_ON,
    MAP_GO_ON_UNDRAWN, // the key was ignored: the map is not drawn again
    MAP_LEAVE
};

// A mouse event: a left click on the playable area picks its cell, plain
// motion moves the cursor there.
static map_step_result handle_mouse(map_screen& screen, coord_def& chosen)
{
    const mouse_event event = pop_mouse_event();
    const coord_def cell(event.x + screen.left_column - 1,
                         event.y + screen.top_row - 1 - (options.level_map_title ? 1 : 0));
    if (event.flags & MOUSE_FLAG_LEFT)
    {
        if (in_bounds(cell))
        {
            chosen = cell;
            return MAP_LEAVE;
        }
    }
    else if ((event.flags & MOUSE_FLAG_MOVE) && !(event.flags & MOUSE_FLAGS_NOT_PLAIN))
        move_cursor(screen, cell.x - screen.cursor.x, cell.y - screen.cursor.y);
    return MAP_GO_ON;
}

static map_step_result run_map_command(map_screen& screen, command_type cmd, coord_def& chosen)
{
    coord_def offset;
    bool jump = false;
    if (cursor_direction(cmd, offset, jump))
    {
        const int step = jump ? options.level_map_cursor_step : 1;
        move_cursor(screen, offset.x * step, offset.y * step);
        return MAP_GO_ON;
    }
    if (const int key = find_command_key(cmd))
    {
        find_place(screen, key, cmd == CMD_MAP_FIND_STASH_REVERSE);
        return MAP_GO_ON;
    }

    switch (cmd)
    {
    case CMD_MAP_CLEAR_MAP:
        clear_remembered_map(true, true);
        return MAP_GO_ON;
    case CMD_MAP_ADD_WAYPOINT:
        assign_waypoint(screen.cursor.x, screen.cursor.y);
        rebuild_places(screen);
        return MAP_GO_ON;
    case CMD_MAP_EXCLUDE_AREA:
        if (is_exclude_root(screen.cursor))
            cycle_exclude_radius(screen.cursor);
        else
            toggle_exclude(screen.cursor);
        rebuild_places(screen);
        return MAP_GO_ON;
    case CMD_MAP_CLEAR_EXCLUDES:
        clear_excludes();
        rebuild_places(screen);
        return MAP_GO_ON;
    case CMD_MAP_SCROLL_DOWN:
        move_cursor(screen, 0, SCROLL_ROWS);
        return MAP_GO_ON;
    case CMD_MAP_SCROLL_UP:
        move_cursor(screen, 0, -SCROLL_ROWS);
        return MAP_GO_ON;
    case CMD_MAP_FIND_YOU:
        screen.cursor = you.pos();
        return MAP_GO_ON;
    case CMD_MAP_GOTO_TARGET:
        if (screen.travel_mode && screen.cursor == you.pos())
        {
            // On the player, the first press goes back to the last travel
            // destination.
            if (you.travel_target_x > 0 && you.travel_target_y > 0)
                screen.cursor = coord_def(you.travel_target_x, you.travel_target_y);
            return MAP_GO_ON;
        }
        chosen = screen.cursor;
        return MAP_LEAVE;
    case CMD_MAP_WIZARD_TELEPORT:
        if (you.wizard && in_bounds(screen.cursor))
        {
            you.move_to_pos(screen.cursor);
            return MAP_LEAVE;
        }
        return MAP_GO_ON;
    case CMD_MAP_HELP:
        show_level_map_help();
        return MAP_GO_ON;
    case CMD_MAP_FORGET:
        forget_level_map(100, true);
        return MAP_GO_ON;
    default:
        // The exit key, and any key without a command: only travel mode may
        // be left without a choice.
        return screen.travel_mode ? MAP_LEAVE : MAP_GO_ON_UNDRAWN;
    }
}

void show_level_map(coord_def& chosen, bool travel_mode)
{
    const bool cursor_was_shown = cursor_enabled();
    set_cursor_enabled(!options.use_fake_cursor);

    map_screen screen;
    screen.travel_mode = travel_mode;
    if (travel_mode)
    {
        travel_cache_update_current();
        rebuild_places(screen);
    }
    place_on_screen(screen);
    set_text_colour(DARKGREY);
    screen.cursor = you.pos();

    bool draw = true;
    while (true)
    {
        if (draw)
            vezaz_framework.show_view_at(screen.cursor);

        set_mouse_input_mode(true, false);
        const int key = getch_keypad(getch_with_keymap(KMC_LEVELMAP), KMC_LEVELMAP);
        map_step_result result;
        if (key == MOUSE_KEY_CLICK)
        {
            // A mouse event is no key: whatever it did, the map stays open
            // unless it picked a cell.
            result = handle_mouse(screen, chosen);
            set_mouse_input_mode(false, false);
        }
        else
        {
            set_mouse_input_mode(false, false);
            result = run_map_command(screen, key_to_command(key, KMC_LEVELMAP), chosen);
        }
        if (result == MAP_LEAVE)
            break;
        draw = result == MAP_GO_ON;
    }

    set_cursor_enabled(cursor_was_shown);
}
