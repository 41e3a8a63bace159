// The words for terrain: each feature's display name, the grammar that puts
// an article in front of it, the names that depend on where the player is or
// what stands at a cell (trap kind, door size, shop, portal), the per-level
// replacement names and long descriptions that level scripts install, the
// arrival message for the feature under the player, and the search of
// features by a text pattern.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/coord.h"
#include "foundation/string_utils.h"

class base_pattern;

// The trap type callers pass when they have none at hand.
constexpr int TRAP_TYPE_UNKNOWN = 12;

// The level property that holds the names a level's scripts replaced.
constexpr const char* SHORT_DESC_KEY = "short_desc_key";

// The level property that holds the level's own long feature descriptions,
// a table of texts keyed by plain feature names; it travels with the level.
constexpr const char* LONG_DESC_KEY = "long_desc_key";
// Sets the current level's long description for a raw feature name, or
// removes it for an empty text; the raw name must not be empty. The table
// is made on first use and holds at most 255 names (its saved form counts
// them in a byte); a new name beyond them is ignored.
void set_level_feature_description(const std::string& raw_name, const std::string& text);
// The current level's replacement names by base name, a cache of the
// level's "short_desc_key" table.
extern std::map<std::string, std::string> feature_short_desc_overrides;

// The name from the table, the trap kind's name for a trap feature, or "".
std::string base_feature_name(int feature, int trap_type);
// The name in a name form: an article, or lower case for a name the table
// spells with a capital (unless keep_capital), with a full stop on request.
std::string name_with_article(name_detail_level level, bool add_stop, bool keep_capital,
                              const std::string& name);
// The base name, then (unless raw) the Slime Pits wall and the level's
// replacement names.
std::string plain_feature_name(int feature, int trap_type, bool raw);
std::string describe_feature_type(int feature, int trap_type, bool bloody, name_detail_level level,
                                  bool add_stop, bool raw);
// The name of what stands at a cell of the current level.
std::string describe_feature_at(const coord_def& cell, bool bloody, name_detail_level level,
                                bool add_stop, bool raw);
// "There is a fountain of blood here." for the feature under the player.
void announce_feature_here();

// Rebuilds the replacement names from the current level's table; the level
// change calls it once the new level is in memory.
void load_feature_short_descs();
// Installs a replacement name on the current level ("$BASE" stands for the
// base name), or removes it for an empty description. A level keeps at most
// 255 names; a new one beyond them is ignored.
void set_feature_desc_short(const std::string& base_name, const std::string& description);
void set_feature_desc_short(int feature, const std::string& description);

// The features whose description (a capitalised name with a stop) matches
// the pattern, in increasing order; none for an unusable pattern.
std::vector<int> features_matching_pattern(const base_pattern& pattern);
