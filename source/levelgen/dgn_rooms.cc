/*
 * Carves corridors and rooms straight into the shared level grid and fits doors to them.
 * carve_trail and carve_room can refuse, and then the grid is as it was. wall_room_with_doors
 * raises an outline on existing floor, has place_wall_doors survey it with a count of 0, then
 * calls that again for the doors still wanted; door_spot_check scores the spots for both calls.
 * check_doors and hide_doors sweep the whole level and touch closed doors only.
 */
#include "levelgen/dgn_rooms.h"

#include <utility>
#include <vector>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/dgn_grid.h"
#include "player/player_queries.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10428 $");

bool carve_trail(int x_start, int x_range, int y_start, int y_range, int corridor_length,
                 int intersect_chance, int corridors, int begin_feat, int end_feat)
{
    coord_def at;
    bool started = false;
    for (int draw = 0; draw < TRAIL_START_DRAWS && !started; ++draw)
    {
        at.x = x_start + random2(x_range);
        at.y = y_start + random2(y_range);
        started = grd(at) == DNGN_ROCK_WALL || grd(at) == DNGN_FLOOR;
    }
    if (!started)
        return false;

    // What the trail changed, so that one that runs out of legs can leave the
    // grid as it found it.
    std::vector<std::pair<coord_def, dungeon_feature_type>> changed;
    // DNGN_UNSEEN stands for no feature here and for end_feat below.
    if (begin_feat != DNGN_UNSEEN)
    {
        changed.emplace_back(at, grd(at));
        grd(at) = static_cast<dungeon_feature_type>(begin_feat);
    }

    coord_def dir(0, 0);
    int length = 0;
    int finished = 0;
    for (int legs = 0; finished < corridors; ++legs)
    {
        // A walker boxed in off the floor would redo its last leg for ever.
        if (legs >= corridors + TRAIL_EXTRA_LEGS)
        {
            // Undone newest first, so a cell recorded twice ends with its oldest value.
            for (auto it = changed.rbegin(); it != changed.rend(); ++it)
                grd(it->first) = it->second;
            return false;
        }

        // Near an edge the walk leans inward: at x 10 a horizontal leg heads east when r < 6, or
        // else on a coin flip, so 8 times in 10.
        const int pref_x = at.x < 15 ? 1 : at.x > 65 ? -1 : 0;
        const int pref_y = at.y < 15 ? 1 : at.y > 55 ? -1 : 0;
        const int r = random2(10);

        if (coinflip())
        {
            dir.x = pref_x != 0 && r < 6 ? pref_x : coinflip() ? -1 : 1;
            dir.y = 0;
        }
        else
        {
            dir.y = pref_y != 0 && r < 6 ? pref_y : coinflip() ? -1 : 1;
            dir.x = 0;
        }

        // These override the random choice, and the later test wins: at (2, 2) the leg goes down,
        // not right.
        if (at.x <= 2)
            dir.set(1, 0);
        if (at.y <= 2)
            dir.set(0, 1);
        if (at.x > 76)
            dir.set(-1, 0);
        if (at.y > 66)
            dir.set(0, -1);

        // Horizontal legs keep the length of the leg before.
        if (dir.x == 0 || length == 0)
            length = random2(corridor_length) + 2;

        // The edge tests are repeated at each step, because a long leg can reach the border
        // midway. Between them they keep the look two cells ahead on the grid: from x 75 going
        // right it reads x 77.
        for (int step = 0; step < length; ++step)
        {
            if (at.x <= 3)
                dir.set(1, 0);
            if (at.x > 75)
                dir.set(-1, 0);
            if (at.y <= 3)
                dir.set(0, 1);
            if (at.y > 65)
                dir.set(0, -1);

            // A leg cut short here or below still counts towards the corridors.
            if (grd(at + dir) == DNGN_BUILDER_SPECIAL_WALL)
                break;
            // Stopping now leaves the cell between uncarved, so the trail breaks into other floor
            // only by chance: with intersect_chance 20, about one time in 20.
            if (grd(at + dir * 2) == DNGN_FLOOR && !one_chance_in(intersect_chance))
                break;

            at += dir;
            // Only rock is carved. Other features are walked over unchanged, so a begin feature
            // survives a trail that crosses itself.
            if (grd(at) == DNGN_ROCK_WALL)
            {
                changed.emplace_back(at, grd(at));
                grd(at) = DNGN_FLOOR;
            }
        }

        // The last leg must end on floor, or one more follows.
        if (finished == corridors - 1 && grd(at) != DNGN_FLOOR)
            finished = corridors - 2;
        else
            ++finished;
    }

    if (end_feat != DNGN_UNSEEN)
        grd(at) = static_cast<dungeon_feature_type>(end_feat);
    return true;
}

// Of the non-solid features, those numbered from DNGN_ENTER_PANDEMONIUM up do not count as
// openings.
bool is_opening_cell(int x, int y)
{
    const int feat = grd[x][y];
    return (!grid_is_solid(feat) && feat < DNGN_ENTER_PANDEMONIUM) || feat == DNGN_CLOSED_DOOR;
}

// A door just outside a carved room: floor with solid cells on both sides
// along the wall line, and the door chance.
static void maybe_door(int x, int y, const coord_def& along, int door_chance)
{
    const coord_def c(x, y);
    if (grd(c) == DNGN_FLOOR && grid_is_solid(grd(c - along)) && grid_is_solid(grd(c + along))
        && x_in_y_chance(door_chance, 10))
    {
        grd(c) = DNGN_CLOSED_DOOR;
    }
}

// Surveys the border of the rectangle first and writes only after the last refusal. Doors go one
// cell outside the rectangle, so it must keep clear of the grid's edge.
bool carve_room(int x1, int y1, int x2, int y2, int max_doors, int door_chance)
{
    int openings = 0;
    for (int x = x1; x <= x2; ++x)
        openings += is_opening_cell(x, y1) + is_opening_cell(x, y2);
    for (int y = y1 + 1; y < y2; ++y)
        openings += is_opening_cell(x1, y) + is_opening_cell(x2, y);
    // The corners are counted a second time.
    const int corners = is_opening_cell(x1, y1) + is_opening_cell(x2, y1) + is_opening_cell(x1, y2)
                        + is_opening_cell(x2, y2);

    // With max_doors 1 a lone opening on a corner gives 1 + 1 = 2 and is refused, while max_doors
    // 2 accepts it. A border without openings is refused too, since nothing would lead into the
    // room.
    if ((max_doors == 1 && openings + corners > 1) || openings == 0 || openings > max_doors
        || feature_in_box(x1, y1, x2, y2, DNGN_BUILDER_SPECIAL_WALL))
    {
        return false;
    }

    // Features numbered above DNGN_FLOOR keep their place inside the room.
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            if (grd[x][y] <= DNGN_FLOOR)
                grd[x][y] = DNGN_FLOOR;

    for (int y = y1 + 1; y < y2; ++y)
    {
        maybe_door(x1 - 1, y, coord_def(0, 1), door_chance);
        maybe_door(x2 + 1, y, coord_def(0, 1), door_chance);
    }
    for (int x = x1 + 1; x < x2; ++x)
    {
        maybe_door(x, y1 - 1, coord_def(1, 0), door_chance);
        maybe_door(x, y2 + 1, coord_def(1, 0), door_chance);
    }
    return true;
}

bool is_wall_at(int x, int y) { return is_wall_feature(grd[x][y]); }

// Not a pure test: a result of 2 has already changed the grid, which the checks of later cells
// then see.
int door_spot_check(int x, int y)
{
    const auto door_in_wall = [](int dx, int dy, int ax, int ay, int bx, int by)
    { return grd[dx][dy] == DNGN_CLOSED_DOOR && is_wall_at(ax, ay) && is_wall_at(bx, by); };
    if (door_in_wall(x - 1, y, x - 1, y - 1, x - 1, y + 1)
        || door_in_wall(x + 1, y, x + 1, y - 1, x + 1, y + 1)
        || door_in_wall(x, y - 1, x - 1, y - 1, x + 1, y - 1)
        || door_in_wall(x, y + 1, x - 1, y + 1, x + 1, y + 1))
    {
        grd[x][y] = DNGN_CLOSED_DOOR;
        return 2;
    }

    // Walls above and below with none left and right score 1; a corner or a cell walled on all
    // four sides scores 0.
    const bool up = is_wall_at(x, y - 1), down = is_wall_at(x, y + 1);
    const bool left = is_wall_at(x - 1, y), right = is_wall_at(x + 1, y);
    return up == down && left == right && up != left ? 1 : 0;
}

int place_wall_doors(int x1, int x2, int y1, int y2, int count)
{
    // The limit is on the outline's length: sides of 60 and 40 give exactly 200 and pass.
    if (2 * ((x2 - x1) + (y2 - y1)) > 200)
        return 0;

    std::vector<coord_def> spots;
    for (int x = x1 + 1; x < x2; ++x)
    {
        spots.emplace_back(x, y1);
        spots.emplace_back(x, y2);
    }
    for (int y = y1 + 1; y < y2; ++y)
    {
        spots.emplace_back(x1, y);
        spots.emplace_back(x2, y);
    }

    // The outline as it was, so that draws that run out leave it so.
    std::vector<dungeon_feature_type> before;
    // Must be read before the scoring below, which may already turn cells into doors.
    for (const coord_def& c : spots)
        before.push_back(grd(c));

    std::vector<int> value;
    for (const coord_def& c : spots)
        value.push_back(door_spot_check(c.x, c.y));

    if (count == 0)
    {
        int doors = 0;
        for (int v : value)
            doors += v == 2;
        return doors;
    }

    int good = 0;
    for (int v : value)
        good += v == 1;
    // Capped at the good spots, so each draw still has one to find; with none the loop never runs.
    int n = count < good ? count : good;
    for (int draw = 0; n > 0; ++draw)
    {
        if (draw >= WALL_DOOR_DRAWS)
        {
            for (size_t i = 0; i < spots.size(); ++i)
                grd(spots[i]) = before[i];
            return 0;
        }
        const int k = random2(static_cast<int>(spots.size()));
        if (value[k] != 1)
            continue;
        grd(spots[k]) = DNGN_CLOSED_DOOR;
        // Marks the spot as used, so that it is not drawn and counted twice.
        value[k] = 2;
        --n;
    }
    return count;
}

void wall_room_with_doors(int x1, int x2, int y1, int y2, int wall_feat)
{
    if ((player_in_branch(BRANCH_CRYPT) || player_in_branch(BRANCH_TOMB)) && wall_feat == DNGN_LAVA)
        wall_feat = DNGN_SHALLOW_WATER;

    // Only floor on the outline turns into wall, so features already there stay. The columns leave
    // out the corners, which the rows cover.
    replace_area(x1, y1, x2, y1, DNGN_FLOOR, wall_feat);
    replace_area(x1, y2, x2, y2, DNGN_FLOOR, wall_feat);
    replace_area(x1, y1 + 1, x1, y2 - 1, DNGN_FLOOR, wall_feat);
    replace_area(x2, y1 + 1, x2, y2 - 1, DNGN_FLOOR, wall_feat);

    // Has to follow the walls, as spots are judged by the walls around them. Even this survey can
    // make doors, next to doors that already stand in a wall.
    const int existing = place_wall_doors(x1, x2, y1, y2, 0);

    const int r = random2(100);
    // Out of 100 rolls, 54 give two doors, 23 give three and 23 give one.
    int wanted = r > 45 ? 2 : r < 23 ? 3 : 1;
    // Corners 5 and 7 cells apart give 35, so three doors become two; 6 by 6 gives 36 and keeps
    // them.
    if ((x2 - x1) * (y2 - y1) < 36 && wanted > 1)
        --wanted;

    wanted -= existing;
    // Called only above 0, because a count of 0 would survey again.
    if (wanted > 0)
        place_wall_doors(x1, x2, y1, y2, wanted);
}

// How many of the four orthogonal neighbours pass the test.
template <typename Test> static int orthogonal_count(int x, int y, Test test)
{
    return test(grd[x][y - 1]) + test(grd[x][y + 1]) + test(grd[x - 1][y]) + test(grd[x + 1][y]);
}

// Changes count at once: a door removed earlier is floor to the neighbours scanned after it.
void check_doors()
{
    for (int x = X_BOUND_1; x <= X_BOUND_2; ++x)
        for (int y = Y_BOUND_1; y <= Y_BOUND_2; ++y)
            if (grd[x][y] == DNGN_CLOSED_DOOR
                && orthogonal_count(x, y, [](int f) { return grid_is_solid(f); }) <= 1)
            {
                grd[x][y] = DNGN_FLOOR;
            }
}

// At least two neighbours must be DNGN_ROCK_WALL itself, so a door set in walls of another kind
// stays visible.
void hide_doors()
{
    for (int x = X_BOUND_1; x <= X_BOUND_2; ++x)
        for (int y = Y_BOUND_1; y <= Y_BOUND_2; ++y)
            if (grd[x][y] == DNGN_CLOSED_DOOR && one_chance_in(4)
                && map_mask_allows(coord_def(x, y), MMT_NO_DOOR)
                && orthogonal_count(x, y, [](int f) { return f == DNGN_ROCK_WALL; }) > 1)
            {
                grd[x][y] = DNGN_SECRET_DOOR;
            }
}
