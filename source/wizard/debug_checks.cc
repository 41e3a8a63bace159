/*
 * Scans items, monsters and map markers for broken links and impossible values and reports what it
 * finds; nothing is repaired. check_item_links first walks the floor stacks and records the items
 * reached, then goes through the item array with that record to find items no stack leads to, and
 * last looks at monster names. check_map_markers compares the marker list with the lists kept for
 * the cells, in both directions, and dump_lua_markers prints the tables of the Lua markers to a
 * stream.
 */
#include "wizard/debug_checks.h"

#include <string>
#include <vector>

#include "dungeon_rules/mapmark_lua.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_dump.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/randart.h"
#include "monsters/monster_record.h"
#include "world/env.h"
#include "world/mapmark.h"

REVISION("$Rev: 10651 $");

static bool _item_index_invalid(int idx) { return idx < 0 || idx >= MAX_ITEMS; }

// ---------------------------------------------------------------------------
// Item links.

// Walks every floor stack from its cell, marking the items passed.
static void _walk_floor_stacks(std::vector<bool>& visited)
{
    for (rectangle_iterator ri(0); ri; ++ri)
    {
        const coord_def cell = *ri;
        // Position (0, 0) does not count as floor: _check_unlinked_item reports a valid item lying
        // there as a temporary one.
        if (cell.origin())
            continue;
        int t = igrd(cell);
        while (t != NON_ITEM)
        {
            if (_item_index_invalid(t))
            {
                // The index came either from the grid, on the first step, or from the previous
                // item's link, and the message says which. Nothing can be followed from a bad
                // index, so the walk of this cell ends.
                if (t == igrd(cell))
                    mprf_channel(MSGCH_ERROR, "Igrd has invalid item index %d at (%d, %d)", t,
                                 cell.x, cell.y);
                else
                    mprf_channel(MSGCH_ERROR, "Item in stack at (%d, %d) has invalid link %d",
                                 cell.x, cell.y, t);
                break;
            }
            const item_record& item = mitm[t];
            // An invalid item or a wrong position is reported, but the walk still goes on through
            // the item's link, so the items behind it are marked too.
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
            // The marks are shared by all cells, so this catches a stack that loops as well as two
            // stacks that join. With links from 4 to 7 and from 7 back to 4, both get marked and
            // the second visit to 4 stops a walk that would not end.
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
    // At most one of the three reports below is made. An item whose holder has type
    // MONS_NO_MONSTER is reported whatever its position, unless that is (0, 0).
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
        // Only positions with a coordinate above zero get here, and shop stock is excepted because
        // no floor stack leads to it.
        mpr("Unlinked item:", MSGCH_ERROR);
        debug_dump_item(name, i, item);
        if (in_bounds(item.pos))
            mprf_channel(MSGCH_PLAIN, "igrd(%d,%d) = %d", item.pos.x, item.pos.y, igrd(item.pos));
        else
            mprf_channel(MSGCH_ERROR, "Item position (%d, %d) is out of bounds", item.pos.x,
                         item.pos.y);
        // The search goes by inventory slot and not by what the item says of its holder, so it
        // also finds a monster that claims an item lying elsewhere.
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
    // The words match anywhere in the name, so "bugg" also finds "buggy".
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
        // A plus of -30 to 30 passes and 31 does not. For an ordinary weapon a special of 29 or
        // 181 passes, while 30 and 180 are both rejected. Random artefacts are exempt from the
        // limits on special but not from those on plus.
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

        // An item gets at most one of the reports from here on, the name being tested first; the
        // unlinked report above is separate.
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
// Markers.

static bool _marker_filed_at(const map_marker* marker, const coord_def& pos)
{
    // This compares addresses, so another marker with equal contents does not count.
    for (const map_marker* there : env.markers.get_markers_at(pos))
        if (there == marker)
            return true;
    return false;
}

// A marker filed under the wrong cell shows up in both passes. One that gives its place as (10,
// 10) but is filed under (12, 10) is first called unlinked at (10, 10) and then, at (12, 10), said
// to think it is at (10, 10).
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
        // The bounds test comes first, so the lookup by position is made only for places on the
        // map.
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
        // One trailing newline is dropped, so a table text ending in "x" and a newline prints with
        // the closing braces directly after the x.
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        fprintf(stream, "Lua marker %d at (%d, %d):\n", static_cast<int>(i), marker->pos.x,
                marker->pos.y);
        fprintf(stream, "{{{{\n%s}}}}\n", text.c_str());
    }
}
