/*
 * Digs rooms into the level and links them to one another and to given start points.
 * connect_placed_map draws each room clear of the avoided regions, tries to join one waiting start
 * to it, carves it, and calls find_room_path towards the room carved before. That search marks in
 * each cell how it was entered, then walks the marks back from the target and digs. Its marks live
 * in the distance grid borrowed from travel, so it must not run during a travel search. No cell is
 * dug unless the target was reached.
 */
#include "levelgen/map_connect.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "foundation/debug.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/dgn_support.h"
#include "travel/travel_pathfind.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10440 $");

namespace
{
constexpr int ROOM_REDRAWS = 200;
constexpr int START_MARK = -1000;

// Packs a step in one of the four directions into a positive number: right 6, left 14, down 9, up
// 11. None is 0, which marks an unseen cell.
int step_code(int dx, int dy) { return 10 - 4 * dx - dy; }

// Orders open cells by their distance from the target's column first, then
// its row.
int target_key(const coord_def& target, const coord_def& c)
{
    return 70 * std::abs(c.x - target.x) + std::abs(c.y - target.y);
}

// The open cells, taken in key order; two cells with the same key are one
// entry: the second is not added while the first waits. A heap with one flag
// per key keeps that rule without a tree node for every cell.
class open_cells
{
public:
    explicit open_cells(const coord_def& target)
        : later{target}, waiting(target_key(coord_def(0, 0), coord_def(GXM, GYM)) + 1, 0)
    {
    }

    void insert(const coord_def& c)
    {
        char& flag = waiting[target_key(later.target, c)];
        if (flag)
            return;
        flag = 1;
        heap.push_back(c);
        std::push_heap(heap.begin(), heap.end(), later);
    }

    bool empty() const { return heap.empty(); }

    coord_def take_first()
    {
        std::pop_heap(heap.begin(), heap.end(), later);
        const coord_def c = heap.back();
        heap.pop_back();
        waiting[target_key(later.target, c)] = 0;
        return c;
    }

private:
    struct key_later
    {
        coord_def target;
        bool operator()(const coord_def& a, const coord_def& b) const
        {
            // The standard heap keeps its largest element in front; comparing with "greater" puts
            // the smallest key there instead.
            return target_key(target, a) > target_key(target, b);
        }
    } later;
    std::vector<char> waiting;
    std::vector<coord_def> heap;
};

bool rock_under_room(const grid_region& room)
{
    for (int y = room.y - 1; y <= room.y + room.height - 2; ++y)
        for (int x = room.x - 1; x <= room.x + room.width - 2; ++x)
            if (grd[x][y] != DNGN_ROCK_WALL)
                return false;
    return true;
}

void dig_if_allowed(const coord_def& c)
{
    // Neighbours are tested against the mask before they are opened, but the start is not, so this
    // check matters for it.
    if (map_mask_allows(c, MMT_VAULT))
        grd(c) = DNGN_FLOOR;
}
} // namespace

bool find_room_path(const coord_def& start, const coord_def& target)
{
    // The grid is travel's; borrowed only between its searches.
    ASSERT(!travel_search_running());
    FixedArray<int, GXM, GYM>& marks = borrow_travel_distance_grid();
    marks.init(0);
    open_cells open(target);
    coord_def cur = start;

    while (true)
    {
        int& v = marks(cur);
        // Negating the step code marks the cell as visited. The start has no code and gets
        // START_MARK, which also keeps it from being entered again.
        v = v == 0 ? START_MARK : -v;
        if (cur == target)
            break;

        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                // Skips the centre and the diagonals, where both or neither of the offsets are
                // zero.
                if ((dx == 0) == (dy == 0))
                    continue;
                const coord_def n = cur + coord_def(dx, dy);
                if (!in_bounds(n) || marks(n) != 0 || !map_mask_allows(n, MMT_VAULT))
                    continue;
                open.insert(n);
                marks(n) = step_code(dx, dy);
            }

        if (open.empty())
            return false;
        // The target alone has key 0, so once opened it is the next cell taken.
        cur = open.take_first();
    }

    while (cur != start)
    {
        dig_if_allowed(cur);
        const int dist = marks(cur);
        // -1000 is START_MARK, written out so the failure names it.
        static_assert(START_MARK == -1000);
        ASSERT(dist < 0 && dist != -1000);
        // Decodes the reverse of the step that entered the cell. A step right was stored as 6: 6 /
        // 4 - 2 = -1 and 6 % 4 - 2 = 0, so the walk goes left.
        cur += coord_def((-dist) / 4 - 2, (-dist) % 4 - 2);
    }
    dig_if_allowed(start);
    return true;
}

void connect_placed_map(const std::vector<grid_region>& avoid, const std::vector<coord_def>& starts,
                        int room_count)
{
    // Rolled once, so the rock test holds for the whole call or not at all.
    const bool check_rock = !one_chance_in(10);
    std::vector<coord_def> pending = starts;
    grid_region rooms[MAX_CONNECTING_ROOMS];
    for (grid_region& r : rooms)
        r = grid_region(-1, -1, 0, 0);

    int made = 0;
    for (int attempt = 0; attempt < room_count; ++attempt)
    {
        // A refused attempt leaves made unchanged, and the next one overwrites the same slot.
        grid_region& room = rooms[made];
        bool overlaps = true;
        for (int draw = 0; draw <= ROOM_REDRAWS && overlaps; ++draw)
        {
            room.width = random2(8) + 3;
            room.height = random2(8) + 3;
            // The limit shrinks with the width, so the last column is at most 76 for any size; the
            // last row is likewise at most 66.
            room.x = random_range(2, 77 - room.width);
            room.y = random_range(2, 67 - room.height);
            overlaps = overlaps_marked_region(room, avoid, map_mask);
        }
        if (overlaps)
            continue;

        // A start leaves the list only when its join succeeds; otherwise the next room tries it
        // again. This comes before the rock test, so a room refused there may already have used
        // one up.
        if (!pending.empty()
            && join_the_dots(pending.front(), random_point_on_region_edge(room), MMT_VAULT))
        {
            pending.erase(pending.begin());
        }

        if (attempt > 0 && check_rock && !rock_under_room(room))
            continue;

        replace_area(room.x, room.y, room.x + room.width - 1, room.y + room.height - 1,
                     DNGN_ROCK_WALL, DNGN_FLOOR, 0);

        if (made > 0)
        {
            const coord_def a = random_point_on_region_edge(room);
            const coord_def b = random_point_on_region_edge(rooms[made - 1]);
            find_room_path(a, b);
        }

        // Stopping here keeps rooms[made] inside the array on the next attempt.
        if (++made == MAX_CONNECTING_ROOMS)
            break;
    }
}
