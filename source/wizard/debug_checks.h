// The consistency scans the main loop runs before each command (the level
// generator and the monster turn run the grid scan too): the item links of
// the floor stacks and the item array, and the monster grid against the
// monsters and what they carry. They only report, on the error and warning
// channels with record dumps on the plain one; a sound level makes them
// print nothing. Also the marker scans of the crash report.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "world/consistency_check.h"

struct coord_def;
struct item_record;
struct vault_placement;

void check_item_links();
void check_monster_grid();
// The scan the rules ask for (world/consistency_check.h): check_monster_grid;
// start-up installs it.
class wizard_consistency_check : public consistency_check_interface
{
public:
    void check_monster_grid() override;
};

// The title on the error channel, then three plain lines of the item's
// fields; stops command repetition.
void debug_dump_item(const std::string& title, int index, const item_record& item);
// While a level is generated, the banner and the generation summary of the
// first grid problem of a scan (none when already_reported).
void report_generation_problem(bool already_reported);
// The cell lies inside the placed map's rectangle.
bool placement_contains(const vault_placement& placement, const coord_def& pos);
// The names of the placed maps over the cell: the level's maps in placing
// order, then the scripts' trial placements.
std::vector<std::string> vault_names_at(const coord_def& pos);
// The marker set against the cells it files its markers under.
void check_map_markers();
// The tables of the level's Lua markers, each between "{{{{" and "}}}}".
void dump_lua_markers(FILE* stream);
