// The random choice of a level map for a place, a depth or a tag: the maps a
// request accepts, the CHANCE maps rolled first (one per "chance_" group),
// then a draw weighted by each map's weight and depth terms.
// Used by 12 files of fuzz, item_rules, levelgen and wizard.
#pragma once

#include "levelgen/map_list.h"

std::vector<int> eligible_maps(const map_request& request);
std::string chance_group_tag(const map_def& map);
bool map_layout_ok(const map_def& map);
bool map_not_used(const map_def& map);
const map_def* choose_random_map(const map_request& request);

const map_def* random_map_for_tag(const std::string& tag, bool check_depth);
const map_def* random_map_in_depth(const level_id& place, bool minivault);
const map_def* random_map_for_place(const level_id& place);
int map_count_for_tag(const std::string& tag, bool check_depth);
