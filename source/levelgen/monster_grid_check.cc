/*
 * Compares the monster grid with the monster array in both directions, then checks what each
 * living monster carries, and prints every disagreement. One grid_scan goes through the cell walk
 * (from grid to monster) and then the monster walk (from monster to grid, then the inventory
 * slots), and both add their findings to it. Its lists are read at the end, when a problem was
 * flagged during level generation and placed maps exist, to name the vaults over the cells at
 * fault. Nothing in the grid, the monsters or the items is changed.
 */
#include "levelgen/monster_grid_check.h"

#include <string>
#include <utility>
#include <vector>

#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/item_dump.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "levelgen/dungeon.h"
#include "levelgen/levgen_info.h"
#include "levelgen/mapdef.h"
#include "levelgen/maps.h"
#include "monster_rules/mon_names.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "world/env.h"

REVISION("$Rev: 10651 $");

// The closing line of a grid problem found while a level is generated.
static const char* const GENERATION_BANNER = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!";

// Guards the lookup in mitm. Empty slots don't get this far, because _scan_monsters skips NON_ITEM
// before it calls the item check.
static bool _item_index_invalid(int idx) { return idx < 0 || idx >= MAX_ITEMS; }

// While a level is generated, the banner and the generation summary of the
// first grid problem of a scan (none when already_reported).
static void _report_generation_problem(bool already_reported)
{
    if (already_reported || !generating_level)
        return;
    mpr(GENERATION_BANNER, MSGCH_ERROR);
    mpr("mgrd problem occurred during level generation", MSGCH_ERROR);
    dump_levgen_info();
}

namespace
{
// What one run of the grid scan has found so far.
struct grid_scan
{
    // Set by flag() alone. An invalid grid index, an out-of-bounds monster and an invalid item
    // index are printed without it, so on their own they lead to no vault report and no more
    // prompt.
    bool problem = false;
    // The cell and the index it holds, where that monster's own position is another cell. Dead
    // monsters are listed here too.
    std::vector<std::pair<coord_def, int>> bogus_cells;
    std::vector<int> floating;
    // Repeats floating as a lookup by monster index, so that _report_vaults can tell whether a
    // monster's own position was already reported.
    std::vector<bool> is_floating = std::vector<bool>(MAX_MONSTERS, false);

    // Called before each report that counts as a problem.
    void flag()
    {
        // The old value has to be passed before it is set, or the opening banner would never
        // print.
        _report_generation_problem(problem);
        problem = true;
    }
};
} // namespace

static void _scan_grid_cells(grid_scan& scan)
{
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
        {
            const int v = mgrd[x][y];
            if (v == NON_MONSTER)
                continue;
            // This has to come before menv[v], which an invalid index would read outside the
            // array.
            if (monster_index_invalid(v))
            {
                mprf_channel(MSGCH_ERROR, "mgrd at (%d, %d) has invalid monster index %d", x, y, v);
                continue;
            }
            const monsters& mon = menv[v];
            const std::string name = mon.name(DESC_PLAIN, true);
            // The grid and the monster agree on the position, so only a dead monster left on the
            // grid can still be wrong here.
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
            // If monster 7 stands at (10,10) and both (10,10) and (11,10) hold 7, only (11,10) is
            // recorded.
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

// Runs from the weakest condition to the strongest: the index is in range, the item is valid, the
// item names this monster as its holder. Each failure returns, since the later checks read what
// the earlier ones establish.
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
        // Tells two cases apart: both inventories list the same item, or only the item's own
        // record points at the other monster.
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
        // The bounds test comes first so that mgrd is not read at a position outside the map; such
        // a position gets its own message below.
        if (in_bounds(pos) && mgrd(pos) != i)
        {
            scan.floating.push_back(i);
            scan.is_floating[i] = true;
            scan.flag();
            mpr_literal(format_whole("Floating monster: %s at (%d,%d), midx = %d", name.c_str(),
                                     pos.x, pos.y, i),
                        MSGCH_WARN);
            // Lists whatever else claims the same position, since one of those monsters may be the
            // one the cell points at. A dead entry counts while its type is still set.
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
        // A floating monster's position was covered by the first loop. If (5,5) holds 3 while
        // monster 3 stands at (8,5) and (8,5) also holds 3, it isn't floating, so (8,5) is
        // reported here.
        if (!scan.is_floating[v])
            _report_vaults_at("Monster pointed to", mon.pos());
    }
}

// Both scans finish before any vault is named, because _report_vaults needs the full floating and
// bogus lists.
void check_monster_grid()
{
    grid_scan scan;
    _scan_grid_cells(scan);
    _scan_monsters(scan);

    if (!scan.problem)
        return;
    if (generating_level)
    {
        // With no map placed, each line could only say that the cell is in no vault.
        if (!placed_maps.empty() || !temp_placed_maps.empty())
            _report_vaults(scan);
        // Pairs with the banner that the first flag() printed.
        mpr(GENERATION_BANNER, MSGCH_ERROR);
    }
    more_prompt();
}

bool placement_contains(const vault_placement& placement, const coord_def& pos)
{
    const int dx = pos.x - placement.pos.x;
    const int dy = pos.y - placement.pos.y;
    // The far edges are exclusive: a map at (10,5) of size (4,3) covers x 10 to 13 and y 5 to 7,
    // and a size of 0 contains nothing.
    return dx >= 0 && dy >= 0 && dx < placement.size.x && dy < placement.size.y;
}

std::vector<std::string> vault_names_at(const coord_def& pos)
{
    // Overlapping maps each add their name, and a name can occur twice.
    std::vector<std::string> names;
    for (const vault_placement& place : placed_maps)
        if (placement_contains(place, pos))
            names.push_back(place.map.name);
    for (const vault_placement& place : temp_placed_maps)
        if (placement_contains(place, pos))
            names.push_back(place.map.name);
    return names;
}
