#include "travel/travel.h"

#include <cstdlib>
#include <map>

#include "config/ylua.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "player/player.h"
#include "scripting/lua_player_modules.h"
#include "travel/travel_cache.h"
#include "travel/travel_pathfind.h"
#include "world/env.h"
#include "world/terrain.h"
#include <algorithm>

REVISION("$Rev: 10470 $");

std::string stash_annotate_item(const char* hook, const item_record& item, bool exclusive)
{
    // Items go to scripts as light userdata. The copy is registered for
    // the length of the call whether or not the call is exclusive: the
    // item functions trust no other pointer than a pack slot, an item of
    // the level, or the copy a running hook was handed. Only an exclusive
    // call shuts the pack and the level's items out meanwhile.
    std::string text;
    const bool outer_exclusive = lua_restricted_item_exclusive();
    const item_record* outer = set_lua_restricted_item(&item, exclusive);
    ylua.error.clear();
    const bool called =
        ylua.lua_call_signature(hook, "u>s", const_cast<item_record*>(&item), &text);
    set_lua_restricted_item(outer, outer_exclusive);
    if (called)
        return text;
    if (!ylua.error.empty())
        mprf_channel(MSGCH_ERROR, "Lua error: %s", ylua.error.c_str());
    return "";
}

int waypoint_at(const coord_def& pos)
{
    if (!is_ordinary_level())
        return 0;
    return static_cast<unsigned char>(waypoint_marks(pos));
}

void find_travel_path(const coord_def& from, int* dx, int* dy, std::vector<coord_def>* features)
{
    const bool flood = !dx || !dy;
    travel_pathfind search;
    if (flood)
        search.set_flood_origin(from, false);
    else
        search.set_endpoints(from, you.run_info.target);
    search.set_features(features);
    const coord_def step = search.pathfind(flood ? RMODE_NOT_RUNNING : RMODE_TRAVEL);
    if (flood)
        return;
    if (step == coord_def(0, 0))
    {
        // Travel stops at its next check.
        set_run_mode(RMODE_NOT_RUNNING);
        return;
    }
    *dx = step.x - from.x;
    *dy = step.y - from.y;
}

void put_god_altars_first(std::vector<coord_def>& features)
{
    if (you.religion == GOD_NO_GOD)
        return;
    const int own_altar = altar_for_god(you.religion);
    for (size_t i = 0; i < features.size(); ++i)
    {
        if (grd(features[i]) != own_altar)
            continue;
        // Swap forwards past every other god's altar, up to one of our own.
        size_t at = i;
        for (size_t k = i; k-- > 0;)
        {
            const int feat = grd(features[k]);
            if (!is_altar(feat))
                continue;
            if (feat == own_altar)
                break;
            std::swap(features[k], features[at]);
            at = k;
        }
    }
}
