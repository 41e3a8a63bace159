#include "view/directn.h"

#include "foundation/string_utils.h"
#include "foundation/interim_log.h"
#include "foundation/version.h"
#include "help/describe.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "view/los.h"
#include "view/view.h"
#include "world/env.h"

REVISION("$Rev: 10184 $");

describe_cell_call last_described_cell;

void describe_cell(const coord_def& cell)
{
    // Interim: see the header.
    ++last_described_cell.count;
    last_described_cell.cell = cell;
}

// The monster on a cell of the map that the player perceives, or none.
static const monsters* _perceived_monster_at(const coord_def& cell)
{
    const monsters* mon = monster_at(cell);
    return mon && mon->alive() && player_can_perceive_monster(*mon) ? mon : nullptr;
}

void cell_description_info(const coord_def& cell, description_record& record, bool examine_monsters)
{
    if (!map_bounds(cell) || !player_sees_cell(cell))
        return;

    // Interim: see the header.
    if (const monsters* mon = _perceived_monster_at(cell))
    {
        if (examine_monsters)
            record.title = mon->name(DESC_CAP_A, false) + ".";
        return;
    }
    const int item = igrd(cell);
    if (item == NON_ITEM)
    {
        record.body << uppercase_first(describe_feature_at(cell, false, DESC_PLAIN, false, false)) << ".";
        return;
    }
    if (is_valid_item(mitm[item]))
        record.body << item_name(mitm[item], DESC_CAP_A) << ".";
}

std::string terse_cell_description(const coord_def& cell)
{
    if (cell == you.pos())
        return you.your_name;
    if (!map_bounds(cell))
        return "[unseen terrain]";
    if (!player_sees_cell(cell))
    {
        if (!cell_seen(cell))
            return "[unseen terrain]";
        return "[" + describe_feature_at(cell, false, DESC_PLAIN, false, false) + "]";
    }
    if (const monsters* mon = monster_at(cell))
        if (mon->alive() && you.can_see(mon))
            return mon->name(DESC_PLAIN, true);
    const int item = igrd(cell);
    if (item != NON_ITEM)
        return is_valid_item(mitm[item]) ? item_name(mitm[item], DESC_PLAIN) : "";
    return describe_feature_at(cell, false, DESC_PLAIN, false, false);
}

void choose_target(target_choice& moves, int restriction, int mode, int range, bool just_looking,
                   bool needs_path, bool may_target_monster, const char*, targeting_behaviour*)
{
    // Interim: see the header.
    note_interim_call("choose_target(" + std::to_string(restriction) + "," + std::to_string(mode)
                      + "," + std::to_string(range) + "," + std::to_string(just_looking) + ","
                      + std::to_string(needs_path) + "," + std::to_string(may_target_monster)
                      + ")");
    moves = target_choice();
    moves.cancelled = true;
}

void describe_visible_things() { note_interim_call("describe_visible_things()"); }

void describe_cell_briefly(const coord_def& cell, bool show_mouse_tips)
{
    // Interim: see the header.
    note_interim_call("describe_cell_briefly(" + std::to_string(cell.x) + ","
                      + std::to_string(cell.y) + "," + std::to_string(show_mouse_tips) + ")");
}
