// Feature names, their articles and the per-level replacement names.
#include "world/feature_names.h"
#include "foundation/message_literal.h"

#include <cctype>
#include <set>

#include "config/textpattern.h"
#include "foundation/message.h"
#include "foundation/store.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "player/gods.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/feature_glyphs.h"
#include "world/mapmark.h"
#include "world/shop_record.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10512 $");

std::map<std::string, std::string> feature_short_desc_overrides;

// The most entries a property table keeps in a level file.
static constexpr unsigned MAX_SHORT_DESCS = 255;

namespace
{
struct feature_name_row
{
    int first, last;
    const char* name;
};
} // namespace

// Every feature not listed has the empty name. The capitals of the watery
// and floor names are part of the names: such a name takes no article.
static const feature_name_row feature_name_rows[] = {
    {1, 1, "closed door"},
    {2, 2, "rock wall"},
    {3, 3, "wall of solid wax"},
    {4, 4, "metal wall"},
    {5, 5, "wall of green crystal"},
    {6, 6, "rock wall"},
    {7, 7, "stone wall"},
    {8, 8, "unnaturally hard rock wall"},
    {9, 9, "translucent rock wall"},
    {10, 10, "translucent stone wall"},
    {11, 11, "translucent unnaturally hard rock wall"},
    {12, 12, "orcish idol"},
    {21, 21, "granite statue"},
    {61, 61, "Some lava"},
    {62, 62, "Some deep water"},
    {65, 65, "Some shallow water"},
    {67, 68, "Floor"},
    {78, 78, "Floor"},
    {70, 70, "gateway back into the Dungeon"},
    {71, 71, "gateway to Hell"},
    {72, 72, "open door"},
    {75, 75, "mechanical trap"},
    {76, 76, "magical trap"},
    {77, 77, "natural trap"},
    {80, 80, "shop"},
    {81, 81, "labyrinth entrance"},
    {82, 84, "stone staircase leading down"},
    {85, 85, "escape hatch in the floor"},
    {86, 88, "stone staircase leading up"},
    {89, 89, "escape hatch in the ceiling"},
    {92, 92, "gateway to the Iron City of Dis"},
    {93, 93, "gateway to Gehenna"},
    {94, 94, "gateway to the freezing wastes of Cocytus"},
    {95, 95, "gateway to the decaying netherworld of Tartarus"},
    {96, 96, "one-way gate to the infinite horrors of the Abyss"},
    {97, 97, "gateway leading out of the Abyss"},
    {98, 98, "empty arch of ancient stone"},
    {99, 99, "one-way gate leading to the halls of Pandemonium"},
    {100, 100, "gate leading out of Pandemonium"},
    {101, 101, "gate leading to another region of Pandemonium"},
    {110, 110, "staircase to the Orcish Mines"},
    {111, 111, "staircase to the Hive"},
    {112, 112, "staircase to the Lair"},
    {113, 113, "staircase to the Slime Pits"},
    {114, 114, "staircase to the Vaults"},
    {115, 115, "staircase to the Crypt"},
    {116, 116, "staircase to the Hall of Blades"},
    {117, 117, "gate to the Realm of Zot"},
    {118, 118, "staircase to the Ecumenical Temple"},
    {119, 119, "staircase to the Snake Pit"},
    {120, 120, "staircase to the Elven Halls"},
    {121, 121, "staircase to the Tomb"},
    {122, 122, "staircase to the Swamp"},
    {123, 123, "staircase to the Shoals"},
    {130, 132, "staircase back to the Dungeon"},
    {134, 134, "staircase back to the Dungeon"},
    {138, 138, "staircase back to the Dungeon"},
    {133, 133, "staircase back to the Lair"},
    {139, 139, "staircase back to the Lair"},
    {142, 143, "staircase back to the Lair"},
    {135, 136, "staircase back to the Vaults"},
    {137, 137, "gate leading back out of this place"},
    {140, 140, "staircase back to the Mines"},
    {141, 141, "staircase back to the Crypt"},
    {160, 160, "gate leading to a distant place"},
    {161, 161, "gate leading back to the Dungeon"},
    {200, 200, "fountain of clear blue water"},
    {201, 201, "fountain of sparkling water"},
    {202, 202, "fountain of blood"},
    {203, 206, "dry fountain"},
    {207, 207, "abandoned shop"},
};

static const char* const trap_names[NUM_TRAPS] = {
    "dart trap",  "arrow trap", "spear trap", "axe trap", "teleportation trap", "alarm trap",
    "blade trap", "bolt trap",  "net trap",   "Zot trap", "needle trap",        "shaft"};

static std::string table_name(int feature)
{
    if (const int god = altar_feature_god(feature))
        return god_altar_name(god);
    for (const feature_name_row& row : feature_name_rows)
        if (feature >= row.first && feature <= row.last)
            return row.name;
    return "";
}

// Tells the player the level is broken (a trap feature without its trap,
// for instance) and to leave it and save.
static void report_level_bug()
{
    mpr("Oh dear. There appears to be a bug in the program.");
    mpr("I suggest you leave this level then save as soon as possible.");
}

std::string base_feature_name(int feature, int trap_type)
{
    if (is_trap_feature(feature) && trap_type != TRAP_TYPE_UNKNOWN)
    {
        if (trap_type >= 0 && trap_type < NUM_TRAPS)
            return trap_names[trap_type];
        report_level_bug();
        return "undefined trap";
    }
    if (feature < 0 || feature >= NUM_REAL_FEATURES)
        return "";
    if ((feature == DNGN_SECRET_DOOR || feature == DNGN_ROCK_WALL)
        && you.level_type == LEVEL_PANDEMONIUM)
    {
        return "wall of the weird stuff which makes up Pandemonium";
    }
    if (feature == DNGN_ORCISH_IDOL && you.species == SP_HILL_ORC)
        return "idol of Beogh";
    return table_name(feature);
}

static bool starts_upper(const std::string& name)
{
    return !name.empty() && isupper(static_cast<unsigned char>(name[0]));
}

std::string name_with_article(name_detail_level level, bool add_stop, bool keep_capital,
                              const std::string& text)
{
    std::string name = text;
    if (add_stop && (name.empty() || name.back() != '.'))
        name += ".";
    // Nothing has no article: a nameless feature (a portal that no marker
    // describes) stays nameless, or a lone stop.
    if (text.empty())
        return name;

    const bool lower_path = level == DESC_PLAIN || (!keep_capital && starts_upper(name));
    if (lower_path)
    {
        if (starts_upper(name)
            && (level == DESC_NOCAP_THE || level == DESC_NOCAP_A || level == DESC_PLAIN))
        {
            name[0] = static_cast<char>(tolower(static_cast<unsigned char>(name[0])));
        }
        return name;
    }

    switch (level)
    {
    case DESC_CAP_THE:
        return "The " + name;
    case DESC_NOCAP_THE:
        return "the " + name;
    case DESC_CAP_A:
        return article_a(name, false);
    case DESC_NOCAP_A:
        return article_a(name, true);
    case DESC_EMPTY:
        return "";
    default:
        return name;
    }
}

std::string plain_feature_name(int feature, int trap_type, bool raw)
{
    std::string name = base_feature_name(feature, trap_type);
    if (raw)
        return name;
    if (you.level_type == LEVEL_DUNGEON && you.branch == BRANCH_SLIME_PITS
        && feature == DNGN_ROCK_WALL)
    {
        name = "slime covered rock wall";
    }
    const auto over = feature_short_desc_overrides.find(name);
    return over != feature_short_desc_overrides.end() ? over->second : name;
}

std::string describe_feature_type(int feature, int trap_type, bool bloody, name_detail_level level,
                                  bool add_stop, bool raw)
{
    std::string name = plain_feature_name(feature, trap_type, raw);
    if (bloody)
        name += ", spattered with blood";
    return name_with_article(level, add_stop, is_trap_feature(feature), name);
}

std::string describe_feature_at(const coord_def& cell, bool bloody, name_detail_level level,
                                bool add_stop, bool raw)
{
    int feature = grd(cell);
    // A secret door is named as the wall it imitates, everywhere below.
    if (feature == DNGN_SECRET_DOOR)
        feature = adjacent_wall_feature(cell);

    if (feature == DNGN_OPEN_DOOR || feature == DNGN_CLOSED_DOOR)
    {
        std::set<coord_def> cells;
        connected_door_cells(cell, feature, cells);
        std::string adjective, noun;
        get_door_description(static_cast<int>(cells.size()), adjective, noun);
        std::string name = adjective + (feature == DNGN_OPEN_DOOR ? "open " : "closed ") + noun;
        if (bloody)
            name += ", spattered with blood";
        return name_with_article(level, add_stop, false, name);
    }
    if (is_trap_feature(feature))
        return describe_feature_type(feature, trap_kind_on_square(cell), bloody, level, add_stop,
                                     raw);
    if (feature == DNGN_ENTER_SHOP)
        return shop_name(cell, add_stop);
    if (feature == DNGN_ENTER_PORTAL_VAULT)
    {
        std::string name;
        for (const map_marker* marker : env.markers.get_markers_at(cell))
        {
            name = marker->feature_description();
            if (!name.empty())
                break;
        }
        return name_with_article(level, add_stop, false, name);
    }
    if (feature == DNGN_ABANDONED_SHOP)
        return name_with_article(level, add_stop, false, "An abandoned shop");
    return describe_feature_type(feature, TRAP_TYPE_UNKNOWN, bloody, level, add_stop, raw);
}

void announce_feature_here()
{
    const int feature = grd(you.pos());
    if (feature == DNGN_FLOOR || feature == DNGN_FLOOR_SPECIAL)
        return;

    const std::string prefix =
        feature == DNGN_ENTER_SHOP ? "There is an entrance to " : "There is ";
    const std::string name =
        describe_feature_at(you.pos(), cell_is_bloody(you.pos()), DESC_NOCAP_A, false, false);
    if (name.empty())
        return;

    const int channel = is_water_feature(feature) && player_can_cross_deep_water(false)
                            ? MSGCH_EXAMINE_FILTER
                            : MSGCH_EXAMINE;
    mpr_literal(prefix + name + " here.", channel);

    if (feature == DNGN_ENTER_LABYRINTH && you.is_undead != US_FULLY_UNDEAD)
        mpr("Beware, for starvation awaits!", MSGCH_EXAMINE);
}

void load_feature_short_descs()
{
    feature_short_desc_overrides.clear();
    if (!env.properties.exists(SHORT_DESC_KEY))
        return;
    const YorelStoreValue& value = env.properties[SHORT_DESC_KEY];
    // A level file is outside input: a key that holds no table of texts
    // names nothing.
    if (value.get_type() != SV_HASH)
        return;
    for (const auto& entry : value.get_table())
        if (entry.second.get_type() == SV_STR)
            feature_short_desc_overrides[entry.first] = entry.second.get_string();
}

void set_feature_desc_short(const std::string& name, const std::string& description)
{
    // The level's table takes only keys without blanks at either end, and a
    // feature's name has none: a level script's name is trimmed, and one
    // that is blank, or a feature without a name, names nothing.
    const std::string base_name = trimmed_string(name);
    if (base_name.empty())
        return;
    // A level file may have left something else under the key, which
    // takes no texts: it gives way to a table of texts.
    if (env.properties.exists(SHORT_DESC_KEY))
    {
        const YorelStoreValue& old = env.properties[SHORT_DESC_KEY];
        if (old.get_type() != SV_HASH
            || (old.get_table().get_type() != SV_STR && old.get_table().get_type() != SV_NONE))
            env.properties.erase(SHORT_DESC_KEY);
    }
    if (!env.properties.exists(SHORT_DESC_KEY))
        env.properties[SHORT_DESC_KEY].new_table(SV_STR);
    StoreHashTable& table = env.properties[SHORT_DESC_KEY].get_table();

    if (description.empty())
    {
        feature_short_desc_overrides.erase(base_name);
        if (table.exists(base_name))
            table.erase(base_name);
        return;
    }
    // A level's table holds at most 255 entries in its saved form; a name
    // past that is refused rather than written as a damaged level.
    if (!table.exists(base_name) && table.size() == MAX_SHORT_DESCS)
        return;
    const std::string text = replace_all(description, "$BASE", base_name);
    feature_short_desc_overrides[base_name] = text;
    table[base_name] = text;
}

void set_feature_desc_short(int feature, const std::string& description)
{
    set_feature_desc_short(base_feature_name(feature, TRAP_TYPE_UNKNOWN), description);
}

std::vector<int> features_matching_pattern(const base_pattern& pattern)
{
    std::vector<int> found;
    if (!pattern.valid())
        return found;
    for (int feature = 0; feature < NUM_FEATURE_DISPLAY_ROWS; ++feature)
    {
        // A feature without a name would read "A ." with its stop.
        if (plain_feature_name(feature, TRAP_TYPE_UNKNOWN, false).empty())
            continue;
        const std::string name =
            describe_feature_type(feature, TRAP_TYPE_UNKNOWN, false, DESC_CAP_A, true, false);
        if (pattern.matches(name))
            found.push_back(feature);
    }
    return found;
}

void set_level_feature_description(const std::string& name, const std::string& text)
{
    // The level's table takes only keys without blanks at either end: a
    // level script's name is trimmed, and a blank one names nothing.
    const std::string raw_name = trimmed_string(name);
    if (raw_name.empty())
        return;
    // A level file may have left something else under the key, which
    // takes no texts: it gives way to a table of texts.
    if (env.properties.exists(LONG_DESC_KEY))
    {
        const YorelStoreValue& old = env.properties[LONG_DESC_KEY];
        if (old.get_type() != SV_HASH
            || (old.get_table().get_type() != SV_STR && old.get_table().get_type() != SV_NONE))
            env.properties.erase(LONG_DESC_KEY);
    }
    if (!env.properties.exists(LONG_DESC_KEY))
        env.properties[LONG_DESC_KEY].new_table(SV_STR);
    StoreHashTable& table = env.properties[LONG_DESC_KEY].get_table();
    if (text.empty())
    {
        table.erase(raw_name);
        return;
    }
    if (!table.exists(raw_name) && table.size() == 255)
        return;
    table[raw_name] = text;
}
