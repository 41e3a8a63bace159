// The display's look-ups by name.
#include "view/display_names.h"

#include <iterator>

#include "config/textpattern.h"
#include "foundation/version.h"
#include "view/view.h"
#include "world/terrain.h"

REVISION("$Rev: 10490 $");

// The glyph kinds that have names, by number; kinds 32..46 have none.
static const char* const glyph_kind_names[] = {
    "wall",         "wall_magic",  "floor",         "floor_magic",     "door_open",   "door_closed",
    "trap",         "stairs_down", "stairs_up",     "altar",           "arch",        "fountain",
    "wavy",         "statue",      "invis_exposed", "item_detected",   "item_orb",    "item_weapon",
    "item_armour",  "item_wand",   "item_food",     "item_scroll",     "item_ring",   "item_potion",
    "item_missile", "item_book",   "item_stave",    "item_miscellany", "item_corpse", "item_gold",
    "item_amulet",  "cloud"};
static_assert(std::size(glyph_kind_names) == 32, "the 32 named glyph kinds");

// The number that names no glyph kind.
static constexpr int NO_GLYPH_KIND = 47;

int dchar_by_name(const std::string& name)
{
    for (int kind = 0; kind < static_cast<int>(std::size(glyph_kind_names)); ++kind)
        if (name == glyph_kind_names[kind])
            return kind;
    return NO_GLYPH_KIND;
}

std::vector<int> features_by_description(const base_pattern& pattern)
{
    // Interim: the descriptions are those of describe_feature_type, which
    // names features by their key names until the feature display table with
    // the real descriptions exists.
    std::vector<int> found;
    if (!pattern.valid())
        return found;
    for (int feature = 0; feature < NUM_FEATURES; ++feature)
    {
        const std::string desc = describe_feature_type(feature, DESC_PLAIN, false);
        if (!desc.empty() && pattern.matches(desc))
            found.push_back(feature);
    }
    return found;
}
