// Name tags on the map of the tiles front end.
#include "frontend/tile_tags.h"

#include "foundation/string_utils.h"
#include "foundation/version.h"

REVISION("$Rev: 10493 $");

int tag_pref_from_name(const std::string& name)
{
    static const char* const prefs[] = {"none", "tutorial", "named", "enemy"};
    const std::string word = lowercase_string(name);
    for (int pref = 0; pref < 4; ++pref)
        if (word == prefs[pref])
            return pref;
    return 3;
}
