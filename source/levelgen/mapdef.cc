#include "levelgen/mapdef.h"

#include <algorithm>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "travel/travel.h"

REVISION("$Rev: 10428 $");

const glyph_spec* map_def::find_glyph_spec(int glyph) const
{
    for (const glyph_spec& spec : glyph_specs)
        if (spec.key == glyph)
            return &spec;
    return nullptr;
}

bool map_def::has_tag(const std::string& tag) const
{
    return !tag.empty() && (" " + tags + " ").find(" " + tag + " ") != std::string::npos;
}

const map_def* random_map_for_place(const level_id&)
{
    return nullptr; // Interim: see the header.
}

const map_def* random_map_in_depth(const level_id&, bool)
{
    return nullptr; // Interim: see the header.
}

const map_def* random_map_for_tag(const std::string&, bool)
{
    return nullptr; // Interim: see the header.
}

const map_def* find_map_by_name(const std::string&)
{
    return nullptr; // Interim: see the header.
}
