#include "wizard/level_consistency.h"

#include <cstdarg>
#include <cstdio>

#include "foundation/defines.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10631 $");

namespace
{
class problem_list
{
public:
    explicit problem_list(size_t limit) : m_limit(limit) {}

    bool full() const { return m_lines.size() >= m_limit; }

    void add(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        if (full())
            return;
        char buf[200];
        va_list args;
        va_start(args, format);
        vsnprintf(buf, sizeof(buf), format, args);
        va_end(args);
        m_lines.push_back(buf);
    }

    std::vector<std::string> take() { return std::move(m_lines); }

private:
    size_t m_limit;
    std::vector<std::string> m_lines;
};

// The floor stacks: each chain from igrd holds valid items that lie in that
// cell, without loops, and every item is in at most one chain; a valid item
// on a map cell must be in that cell's chain.
void scan_floor_items(problem_list& problems)
{
    std::vector<bool> chained(MAX_ITEMS, false);
    for (int x = 0; x < GXM && !problems.full(); ++x)
        for (int y = 0; y < GYM && !problems.full(); ++y)
        {
            int idx = igrd[x][y];
            int steps = 0;
            while (idx != NON_ITEM && !problems.full())
            {
                if (idx < 0 || idx >= MAX_ITEMS)
                {
                    problems.add("item chain at (%d, %d) holds index %d", x, y, idx);
                    break;
                }
                const item_record& item = mitm[idx];
                if (!is_valid_item(item))
                    problems.add("item chain at (%d, %d) holds the empty item %d", x, y, idx);
                else if (item.pos != coord_def(x, y))
                    problems.add("item %d in the chain at (%d, %d) says it is at (%d, %d)", idx, x,
                                 y, item.pos.x, item.pos.y);
                if (chained[idx])
                {
                    problems.add("item %d is linked twice (again at (%d, %d))", idx, x, y);
                    break;
                }
                chained[idx] = true;
                if (++steps > MAX_ITEMS)
                    break;
                idx = item.link;
            }
        }

    for (int i = 0; i < MAX_ITEMS && !problems.full(); ++i)
    {
        const item_record& item = mitm[i];
        if (is_valid_item(item) && in_bounds(item.pos) && !chained[i])
            problems.add("item %d at (%d, %d) is not in its cell's chain", i, item.pos.x,
                         item.pos.y);
    }
}

// Carried items: a monster's slots name valid items that it holds, and an
// item held by a monster is in that monster's slots.
void scan_monster_items(problem_list& problems)
{
    for (int m = 0; m < MAX_MONSTERS && !problems.full(); ++m)
    {
        const monsters& mon = menv[m];
        if (mon.type == MONS_NO_MONSTER)
            continue;
        for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
        {
            const int idx = mon.inv[slot];
            if (idx == NON_ITEM)
                continue;
            if (idx < 0 || idx >= MAX_ITEMS)
                problems.add("monster %d slot %d holds index %d", m, slot, idx);
            else if (!is_valid_item(mitm[idx]))
                problems.add("monster %d slot %d holds the empty item %d", m, slot, idx);
            else if (mitm[idx].holding_monster() != &mon)
                problems.add("monster %d slot %d holds item %d, which is not held by it", m, slot,
                             idx);
        }
    }

    for (int i = 0; i < MAX_ITEMS && !problems.full(); ++i)
    {
        const item_record& item = mitm[i];
        if (!is_valid_item(item) || item.pos != ITEM_IN_MONSTER)
            continue;
        const monsters* holder = item.holding_monster();
        bool found = false;
        if (holder && holder->type != MONS_NO_MONSTER)
            for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
                found = found || holder->inv[slot] == i;
        if (!found)
            problems.add("item %d is held by monster %d, which does not carry it", i,
                         item.link - NON_ITEM - 1);
    }
}

// The pack: each valid item says it is in the pack at its own index.
void scan_pack(problem_list& problems)
{
    for (int i = 0; i < ENDOFPACK && !problems.full(); ++i)
    {
        const item_record& item = you.inv[i];
        if (is_valid_item(item) && (item.pos != ITEM_IN_INVENTORY || item.link != i))
            problems.add("pack item %d says it is at (%d, %d) with link %d", i, item.pos.x,
                         item.pos.y, item.link);
    }
}

// The monster grid and the monster array agree both ways.
void scan_monster_grid(problem_list& problems)
{
    for (int x = 0; x < GXM && !problems.full(); ++x)
        for (int y = 0; y < GYM && !problems.full(); ++y)
        {
            const int m = mgrd[x][y];
            if (m == NON_MONSTER)
                continue;
            if (m >= MAX_MONSTERS)
                problems.add("monster grid at (%d, %d) holds index %d", x, y, m);
            else if (menv[m].type == MONS_NO_MONSTER)
                problems.add("monster grid at (%d, %d) names the free slot %d", x, y, m);
            else if (menv[m].pos() != coord_def(x, y))
                problems.add("monster grid at (%d, %d) names monster %d, which is at (%d, %d)", x,
                             y, m, menv[m].pos().x, menv[m].pos().y);
        }

    for (int m = 0; m < MAX_MONSTERS && !problems.full(); ++m)
    {
        const monsters& mon = menv[m];
        if (mon.type == MONS_NO_MONSTER)
            continue;
        const coord_def p = mon.pos();
        if (!in_bounds(p))
            problems.add("monster %d (type %d) is outside the map at (%d, %d)", m, mon.type, p.x,
                         p.y);
        else if (mgrd(p) != m)
            problems.add("monster %d at (%d, %d) is not in the monster grid (it holds %d)", m,
                         p.x, p.y, mgrd(p));
    }
}

// Features and clouds: every cell's feature is a feature, and every cloud
// index names a live cloud at that cell.
void scan_cell_ranges(problem_list& problems)
{
    for (int x = 0; x < GXM && !problems.full(); ++x)
        for (int y = 0; y < GYM && !problems.full(); ++y)
        {
            const int feat = grd[x][y];
            if (feat < 0 || feat >= NUM_FEATURES)
                problems.add("feature %d at (%d, %d)", feat, x, y);
            const int c = cgrid[x][y];
            if (c == NO_CLOUD)
                continue;
            if (c >= MAX_LEVEL_CLOUDS)
                problems.add("cloud grid at (%d, %d) holds index %d", x, y, c);
            else if (env.cloud[c].type == CLOUD_NONE || env.cloud[c].pos != coord_def(x, y))
                problems.add("cloud grid at (%d, %d) names cloud %d, which is not there", x, y, c);
        }
}

// The player stands on the map, in a cell no monster holds but one lying
// submerged beneath: a player who can cross the water or lava steps over a
// submerged monster as over a free cell, and the monster, when it comes up,
// moves aside first.
void scan_player_place(problem_list& problems)
{
    const coord_def p = you.pos();
    if (!in_bounds(p))
    {
        problems.add("the player is outside the map at (%d, %d)", p.x, p.y);
        return;
    }
    const int index = mgrd(p);
    if (index == NON_MONSTER)
        return;
    const bool submerged_beneath = index >= 0 && index < MAX_MONSTERS && menv[index].alive()
                                   && menv[index].pos() == p && mons_is_submerged(menv[index]);
    if (!submerged_beneath)
        problems.add("monster %d stands in the player's cell (%d, %d)", index, p.x, p.y);
}
} // namespace

std::vector<std::string> level_consistency_problems(size_t limit)
{
    problem_list problems(limit);
    scan_floor_items(problems);
    scan_monster_items(problems);
    scan_pack(problems);
    scan_monster_grid(problems);
    scan_cell_ranges(problems);
    scan_player_place(problems);
    return problems.take();
}
