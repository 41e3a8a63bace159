#include "wizard/debug_checks.h"

#include <string>
#include <vector>

#include "dungeon_rules/mapmark_lua.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/randart.h"
#include "levelgen/dungeon.h"
#include "levelgen/mapdef.h"
#include "levelgen/maps.h"
#include "monster_rules/mon_names.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "wizard/debug_dump.h"
#include "world/env.h"
#include "world/mapmark.h"

REVISION("$Rev: 10651 $");

// The closing line of a grid problem found while a level is generated.
static const char* const GENERATION_BANNER = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!";

static bool _item_index_invalid(int idx) { return idx < 0 || idx >= MAX_ITEMS; }

void debug_dump_item(const std::string& title, int index, const item_record& item)
{
    mpr_literal(title, MSGCH_ERROR);
    mprf_channel(MSGCH_PLAIN, "    item #%d:  base: %d; sub: %d; plus: %d; plus2: %d; special: %ld",
                 index, static_cast<int>(item.base_type), item.sub_type, item.plus, item.plus2,
                 static_cast<long>(item.special));
    mprf_channel(MSGCH_PLAIN, "    quant: %d; colour: %d; ident: 0x%08lx; ident_type: %d",
                 item.quantity, item.colour, static_cast<unsigned long>(item.flags),
                 static_cast<int>(item_type_ident_state(item)));
    mprf_channel(MSGCH_PLAIN, "    x: %d; y: %d; link: %d", item.pos.x, item.pos.y, item.link);
    yorel_state.stop_cmd_repetition();
}

// ---------------------------------------------------------------------------
// Item links.

// Walks every floor stack from its cell, marking the items passed.
static void _walk_floor_stacks(std::vector<bool>& visited)
{
    for (rectangle_iterator ri(0); ri; ++ri)
    {
        const coord_def cell = *ri;
        if (cell.origin())
            continue;
        int t = igrd(cell);
        while (t != NON_ITEM)
        {
            if (_item_index_invalid(t))
            {
                if (t == igrd(cell))
                    mprf_channel(MSGCH_ERROR, "Igrd has invalid item index %d at (%d, %d)", t,
                                 cell.x, cell.y);
                else
                    mprf_channel(MSGCH_ERROR, "Item in stack at (%d, %d) has invalid link %d",
                                 cell.x, cell.y, t);
                break;
            }
            const item_record& item = mitm[t];
            if (!is_valid_item(item))
            {
                mprf_channel(MSGCH_ERROR, "Linked invalid item at (%d,%d)!", cell.x, cell.y);
                debug_dump_item(item_name(item, DESC_PLAIN), t, item);
            }
            if (item.pos != cell)
            {
                mprf_channel(MSGCH_ERROR, "Item position incorrect at (%d,%d)!", cell.x, cell.y);
                debug_dump_item(item_name(item, DESC_PLAIN), t, item);
            }
            if (visited[t])
            {
                mprf_channel(MSGCH_ERROR, "Potential INFINITE STACK at (%d, %d)", cell.x, cell.y);
                break;
            }
            visited[t] = true;
            t = item.link;
        }
    }
}

// A shop's stock lies at (0, 5 + shop): off the map, in no floor stack.
static bool _in_shop_stock(const coord_def& pos)
{
    return pos.x == ITEM_IN_SHOP.x && pos.y >= ITEM_IN_SHOP.y;
}

static void _check_unlinked_item(int i, const item_record& item, const std::string& name,
                                 const std::vector<bool>& visited)
{
    const monsters* holder = item.holding_monster();
    if (item.pos.origin())
    {
        mpr("Unlinked temporary item:", MSGCH_ERROR);
        debug_dump_item(name, i, item);
    }
    else if (holder && holder->type == MONS_NO_MONSTER)
    {
        mpr("Unlinked item held by dead monster:", MSGCH_ERROR);
        debug_dump_item(name, i, item);
    }
    else if ((item.pos.x > 0 || item.pos.y > 0) && !visited[i] && !_in_shop_stock(item.pos))
    {
        mpr("Unlinked item:", MSGCH_ERROR);
        debug_dump_item(name, i, item);
        if (in_bounds(item.pos))
            mprf_channel(MSGCH_PLAIN, "igrd(%d,%d) = %d", item.pos.x, item.pos.y, igrd(item.pos));
        else
            mprf_channel(MSGCH_ERROR, "Item position (%d, %d) is out of bounds", item.pos.x,
                         item.pos.y);
        for (int m = 0; m < MAX_MONSTERS; ++m)
            for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
                if (menv[m].inv[slot] == i)
                    mpr_literal(format_whole("Held by monster #%d: %s at (%d,%d)", m,
                                             menv[m].name(DESC_CAP_A, true).c_str(),
                                             menv[m].pos().x, menv[m].pos().y),
                                MSGCH_PLAIN);
    }
}

static bool _has_bad_name(const std::string& name)
{
    for (const char* word : {"questionable", "eggplant", "bola", "bugg"})
        if (name.find(word) != std::string::npos)
            return true;
    return false;
}

static int _abs(int v) { return v < 0 ? -v : v; }

static bool _has_bad_values(const item_record& item)
{
    const bool artefact = is_random_artefact(item);
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        return _abs(item.plus) > 30 || _abs(item.plus2) > 30
               || (!artefact && item.special >= 30 && item.special <= 180);
    case OBJ_MISSILES:
    case OBJ_ARMOUR:
        return _abs(item.plus) > 25 || (!artefact && item.special >= 30);
    default:
        return false;
    }
}

void check_item_links()
{
    std::vector<bool> visited(MAX_ITEMS, false);
    _walk_floor_stacks(visited);

    for (int i = 0; i < MAX_ITEMS; ++i)
    {
        const item_record& item = mitm[i];
        if (!is_valid_item(item))
            continue;
        const std::string name = item_name(item, DESC_PLAIN);
        _check_unlinked_item(i, item, name, visited);

        if (_has_bad_name(name))
        {
            mpr("Bad item:", MSGCH_ERROR);
            debug_dump_item(name, i, item);
            continue;
        }
        if (_has_bad_values(item))
        {
            mpr("Bad plus or special value:", MSGCH_ERROR);
            debug_dump_item(name, i, item);
            continue;
        }
        if ((item.flags & ISFLAG_SUMMONED) && in_bounds(item.pos))
        {
            mpr("Summoned item on floor:", MSGCH_ERROR);
            debug_dump_item(name, i, item);
        }
    }

    for (int m = 0; m < MAX_MONSTERS; ++m)
    {
        const monsters& mon = menv[m];
        if (mon.type == MONS_NO_MONSTER)
            continue;
        if (mon.name(DESC_PLAIN, true).find("questionable") != std::string::npos)
        {
            mpr("Program bug detected!", MSGCH_ERROR);
            mprf_channel(MSGCH_ERROR, "Buggy monster detected: monster #%d; position (%d,%d)", m,
                         mon.pos().x, mon.pos().y);
        }
    }
}

// ---------------------------------------------------------------------------
// The monster grid.

namespace
{
// What one run of the grid scan has found so far.
struct grid_scan
{
    bool problem = false;
    std::vector<std::pair<coord_def, int>> bogus_cells;
    std::vector<int> floating;
    std::vector<bool> is_floating = std::vector<bool>(MAX_MONSTERS, false);

    // Called before each report that counts as a problem.
    void flag()
    {
        report_generation_problem(problem);
        problem = true;
    }
};
} // namespace

void report_generation_problem(bool already_reported)
{
    if (already_reported || !generating_level)
        return;
    mpr(GENERATION_BANNER, MSGCH_ERROR);
    mpr("mgrd problem occurred during level generation", MSGCH_ERROR);
    dump_levgen_info();
}

static void _scan_grid_cells(grid_scan& scan)
{
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
        {
            const int v = mgrd[x][y];
            if (v == NON_MONSTER)
                continue;
            if (monster_index_invalid(v))
            {
                mprf_channel(MSGCH_ERROR, "mgrd at (%d, %d) has invalid monster index %d", x, y, v);
                continue;
            }
            const monsters& mon = menv[v];
            const std::string name = mon.name(DESC_PLAIN, true);
            if (mon.pos() == coord_def(x, y))
            {
                if (!mon.alive())
                {
                    scan.flag();
                    mpr_literal(format_whole("mgrd at (%d,%d) points at dead monster %s", x, y,
                                             name.c_str()),
                                MSGCH_WARN);
                }
                continue;
            }
            scan.bogus_cells.emplace_back(coord_def(x, y), v);
            scan.flag();
            mpr_literal(
                format_whole("Bogosity: mgrd at (%d,%d) points at %s, but monster is at (%d,%d)", x,
                             y, name.c_str(), mon.pos().x, mon.pos().y),
                MSGCH_WARN);
            if (!mon.alive())
                mpr("Additionally, it isn't alive.", MSGCH_WARN);
        }
}

static void _check_monster_item(grid_scan& scan, const monsters& mon, int i, int slot)
{
    const int idx = mon.inv[slot];
    const coord_def pos = mon.pos();
    const std::string name = monster_full_name(mon, DESC_PLAIN);
    if (_item_index_invalid(idx))
    {
        mpr_literal(format_whole("Monster %s (%d, %d) has invalid item index %d in slot %d.",
                                 name.c_str(), pos.x, pos.y, idx, slot),
                    MSGCH_ERROR);
        return;
    }
    const item_record& item = mitm[idx];
    if (!is_valid_item(item))
    {
        scan.flag();
        mpr_literal(format_whole("Monster %s (%d, %d) holding invalid item in slot %d (midx = %d)",
                                 name.c_str(), pos.x, pos.y, slot, i),
                    MSGCH_WARN);
        return;
    }
    const monsters* holder = item.holding_monster();
    if (holder == &mon)
        return;
    if (holder)
    {
        scan.flag();
        const int other = holder->monster_index();
        mpr_literal(
            format_whole(
                "Monster %s (%d, %d) [midx = %d] holding item %s, but item thinks it's held "
                "by monster %s (%d, %d) [midx = %d]",
                name.c_str(), pos.x, pos.y, i, item_name(item, DESC_PLAIN).c_str(),
                monster_full_name(*holder, DESC_PLAIN).c_str(), holder->pos().x, holder->pos().y,
                other),
            MSGCH_WARN);
        bool also = false;
        for (int s = 0; s < NUM_MONSTER_SLOTS; ++s)
            also = also || holder->inv[s] == idx;
        mpr(also ? "Other monster thinks it's holding the item, too."
                 : "Other monster isn't holding it, though.",
            MSGCH_WARN);
        return;
    }
    scan.flag();
    mpr_literal(format_whole("Monster %s (%d, %d) holding non-monster item (midx = %d)",
                             name.c_str(), pos.x, pos.y, i),
                MSGCH_WARN);
    debug_dump_item(item_name(item, DESC_PLAIN, false, true), idx, item);
}

static void _scan_monsters(grid_scan& scan)
{
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        scan.is_floating[i] = false;
        const monsters& mon = menv[i];
        if (!mon.alive())
            continue;
        const coord_def pos = mon.pos();
        const std::string name = monster_full_name(mon, DESC_PLAIN);
        if (in_bounds(pos) && mgrd(pos) != i)
        {
            scan.floating.push_back(i);
            scan.is_floating[i] = true;
            scan.flag();
            mpr_literal(format_whole("Floating monster: %s at (%d,%d), midx = %d", name.c_str(),
                                     pos.x, pos.y, i),
                        MSGCH_WARN);
            for (int j = 0; j < MAX_MONSTERS; ++j)
            {
                const monsters& other = menv[j];
                if (j == i || other.pos() != pos)
                    continue;
                if (other.alive())
                    mpr_literal(format_whole("Also at (%d, %d): %s, midx = %d", pos.x, pos.y,
                                             monster_full_name(other, DESC_PLAIN).c_str(), j),
                                MSGCH_WARN);
                else if (other.type != MONS_NO_MONSTER)
                    mpr_literal(format_whole("Dead mon also at (%d, %d): %s,midx = %d", pos.x,
                                             pos.y, monster_full_name(other, DESC_PLAIN).c_str(),
                                             j),
                                MSGCH_WARN);
            }
        }
        else if (!in_bounds(pos))
            mpr_literal(format_whole("Out of bounds monster: %s at (%d, %d), midx = %d",
                                     name.c_str(), pos.x, pos.y, i),
                        MSGCH_ERROR);

        for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
            if (mon.inv[slot] != NON_ITEM)
                _check_monster_item(scan, mon, i, slot);
    }
}

// "<text> not in any vaults." or "<text> in vault(s) a, b and c.", on the
// warning channel.
static void _report_vaults_at(const std::string& text, const coord_def& pos)
{
    const std::vector<std::string> names = vault_names_at(pos);
    if (names.empty())
        mpr_literal(format_whole("%s not in any vaults.", text.c_str()), MSGCH_WARN);
    else
        mpr_comma_list(text + " in vault(s) ", names, " and ", ", ", MSGCH_WARN);
}

static void _report_vaults(const grid_scan& scan)
{
    mpr("");
    for (const int i : scan.floating)
    {
        const monsters& mon = menv[i];
        _report_vaults_at(format_whole("Floating monster %s (%d, %d)",
                                       mon.name(DESC_PLAIN, true).c_str(), mon.pos().x,
                                       mon.pos().y),
                          mon.pos());
    }
    mpr("");
    for (const auto& [cell, v] : scan.bogus_cells)
    {
        const monsters& mon = menv[v];
        _report_vaults_at(format_whole("Bogus mgrd (%d, %d) pointing to %s", cell.x, cell.y,
                                       mon.name(DESC_PLAIN, true).c_str()),
                          cell);
        if (!scan.is_floating[v])
            _report_vaults_at("Monster pointed to", mon.pos());
    }
}

void check_monster_grid()
{
    grid_scan scan;
    _scan_grid_cells(scan);
    _scan_monsters(scan);

    if (!scan.problem)
        return;
    if (generating_level)
    {
        if (!placed_maps.empty() || !temp_placed_maps.empty())
            _report_vaults(scan);
        mpr(GENERATION_BANNER, MSGCH_ERROR);
    }
    more_prompt();
}

void wizard_consistency_check::check_monster_grid() { ::check_monster_grid(); }

bool placement_contains(const vault_placement& placement, const coord_def& pos)
{
    const int dx = pos.x - placement.pos.x;
    const int dy = pos.y - placement.pos.y;
    return dx >= 0 && dy >= 0 && dx < placement.size.x && dy < placement.size.y;
}

std::vector<std::string> vault_names_at(const coord_def& pos)
{
    std::vector<std::string> names;
    for (const vault_placement& place : placed_maps)
        if (placement_contains(place, pos))
            names.push_back(place.map.name);
    for (const vault_placement& place : temp_placed_maps)
        if (placement_contains(place, pos))
            names.push_back(place.map.name);
    return names;
}

// ---------------------------------------------------------------------------
// Markers.

static bool _marker_filed_at(const map_marker* marker, const coord_def& pos)
{
    for (const map_marker* there : env.markers.get_markers_at(pos))
        if (there == marker)
            return true;
    return false;
}

void check_map_markers()
{
    const std::vector<map_marker*> all = env.markers.get_all_markers(MARKER_ANY);
    for (size_t i = 0; i < all.size(); ++i)
    {
        const map_marker* marker = all[i];
        const int n = static_cast<int>(i);
        if (!marker)
        {
            mprf_channel(MSGCH_ERROR, "Marker #%d is NULL", n);
            continue;
        }
        const coord_def pos = marker->pos;
        const int type = static_cast<int>(marker->type);
        if (type < 0 || type >= NUM_MAP_MARKER_TYPES)
            mprf_channel(MSGCH_ERROR, "Marker #%d at (%d, %d) has invalid type %d", n, pos.x, pos.y,
                         type);
        if (!in_bounds(pos))
            mprf_channel(MSGCH_ERROR, "Marker #%d, type %d at (%d, %d) out of bounds", n, type,
                         pos.x, pos.y);
        else if (!_marker_filed_at(marker, pos))
            mprf_channel(MSGCH_ERROR, "Marker #%d, type %d at (%d, %d) unlinked", n, type, pos.x,
                         pos.y);
    }

    for (rectangle_iterator ri(coord_def(2, 2), coord_def(76, 66)); ri; ++ri)
    {
        const coord_def cell = *ri;
        const std::vector<map_marker*> here = env.markers.get_markers_at(cell);
        for (size_t j = 0; j < here.size(); ++j)
        {
            const int n = static_cast<int>(j);
            const map_marker* marker = here[j];
            if (!marker)
            {
                mprf_channel(MSGCH_ERROR, "Marker #%d at (%d, %d) NULL", n, cell.x, cell.y);
                continue;
            }
            if (marker->pos == cell)
                continue;
            mprf_channel(MSGCH_ERROR, "Marker #%d, type %d at (%d, %d) thinks it's at (%d, %d)", n,
                         static_cast<int>(marker->type), cell.x, cell.y, marker->pos.x,
                         marker->pos.y);
            if (!in_bounds(marker->pos))
                mpr("Further, it thinks it's out of bounds.", MSGCH_ERROR);
        }
    }
}

void dump_lua_markers(FILE* stream)
{
    const std::vector<map_marker*> all = env.markers.get_all_markers(MARKER_ANY);
    for (size_t i = 0; i < all.size(); ++i)
    {
        const map_marker* marker = all[i];
        if (!marker || marker->type != MARKER_LUA)
            continue;
        std::string text = static_cast<const map_lua_marker*>(marker)->table_to_string();
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        fprintf(stream, "Lua marker %d at (%d, %d):\n", static_cast<int>(i), marker->pos.x,
                marker->pos.y);
        fprintf(stream, "{{{{\n%s}}}}\n", text.c_str());
    }
}
