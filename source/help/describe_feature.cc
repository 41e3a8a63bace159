#include "help/describe_feature.h"

#include "config/macro.h"
#include "config/options.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "help/describe_print.h"
#include "help/tutorial_notes.h"
#include "textdb/database.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/mapmark.h"
#include "world/terrain.h"

REVISION("$Rev: 10632 $");

std::string marker_feature_description_long(const coord_def& cell)
{
    for (const map_marker* marker : env.markers.get_markers_at(cell))
    {
        const std::string text = marker->feature_description_long();
        if (!text.empty())
            return text;
    }
    return "";
}

// The level's replacement text for a plain feature name, if the level
// holds one. A level file is outside input: anything but a table of texts
// under the key holds none.
static bool level_feature_description(const std::string& name, std::string& text)
{
    if (!env.properties.exists(LONG_DESC_KEY))
        return false;
    const YorelStoreValue& value = env.properties[LONG_DESC_KEY];
    if (value.get_type() != SV_HASH)
        return false;
    const StoreHashTable& table = value.get_table();
    if (!table.exists(name) || table[name].get_type() != SV_STR)
        return false;
    text = table[name].get_string();
    return true;
}

void feature_description_text(const coord_def& cell, description_parts& record)
{
    const int feat = grd(cell);
    const std::string name = describe_feature_at(cell, false, DESC_CAP_A, false, false);

    // Every shop shares one text, whatever its own name.
    std::string key = feat == DNGN_ENTER_SHOP ? "A shop" : name;
    std::string text = lookup_long_description(key);
    record.body << name << ".$$";
    if (text.empty())
    {
        key = describe_feature_at(cell, false, DESC_CAP_A, false, true);
        text = lookup_long_description(key);
    }

    const std::string marker_text =
        feat == DNGN_ENTER_PORTAL_VAULT ? marker_feature_description_long(cell) : "";
    if (!marker_text.empty())
        text = marker_text;
    else if (env.properties.exists(LONG_DESC_KEY))
    {
        // A replacement under the plain name wins over one under the base
        // plain name.
        std::string plain = plain_feature_name(feat, TRAP_TYPE_UNKNOWN, false);
        std::string replacement;
        if (!level_feature_description(plain, replacement))
        {
            plain = plain_feature_name(feat, TRAP_TYPE_UNKNOWN, true);
            level_feature_description(plain, replacement);
        }
        if (!replacement.empty())
            text = replacement;
        if (!lookup_quote(plain).empty())
            key = plain;
    }

    record.body << text;
    record.quote = lookup_quote(key);
}

void describe_feature_screen(const coord_def& cell)
{
    description_parts record;
    feature_description_text(cell, record);
    show_description(record);

    // A click ends the wait like a key; a two-part key code is read whole.
    mouse_mode_guard more_mode(MOUSE_ANY_KEY);
    if (options.tutorial.events_left != 0)
        tutorial_describe_cell(cell.x, cell.y);
    if (getch_default() == 0)
        getch_default();
}
