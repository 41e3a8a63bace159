// The random choice of a level map for a place, a depth or a tag: the maps a
// request accepts, the CHANCE maps rolled first (one per "chance_" group),
// then a draw weighted by each map's weight and depth terms.
#include "levelgen/map_choice.h"

#include <algorithm>
#include <set>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/dungeon.h"
#include "levelgen/map_list.h"
#include "levelgen/map_place.h"
#include "levelgen/map_transformer.h"
#include "player/player.h"

REVISION("$Rev: 1 $");

// Splits the tag text at spaces, tabs and line ends. The space added to the text closes the last
// word, and runs of separators give no empty pieces, so "a  b" yields "a" and "b". Order and
// duplicates are kept.
std::vector<std::string> map_def::tag_list() const
{
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : tags + " ")
    {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
        {
            if (!piece.empty())
                pieces.push_back(piece);
            piece.clear();
        }
        else
            piece += c;
    }
    return pieces;
}

// Restricts only maps carrying a "layout_" tag, and only once a layout type is set: with type
// "rooms", such a map passes if it has "layout_rooms".
bool map_layout_ok(const map_def& map)
{
    if (dgn_Layout_Type.empty() || !map.has_tag_prefix("layout_"))
        return true;
    return map.has_tag("layout_" + dgn_Layout_Type);
}

static bool has_any_tag(const map_def& map, const std::set<std::string>& tags)
{
    for (const std::string& tag : tags)
        if (map.has_tag(tag))
            return true;
    return false;
}

// A map is refused if its name is in the player's or the level's used set or among the failed
// maps. A single tag shared with either used-tag set is also enough.
bool map_not_used(const map_def& map)
{
    if (you.used_unique_map_names.count(map.name) || level_unique_map_names.count(map.name)
        || failed_maps.names.count(map.name))
    {
        return false;
    }
    return !has_any_tag(map, you.used_unique_map_tags) && !has_any_tag(map, level_unique_map_tags);
}

bool map_request::accepts(const map_def& map) const
{
    switch (kind)
    {
    case MAP_REQUEST_PLACE:
        return map.place == place && !map.has_tag("layout") && map_layout_ok(map)
               && map_not_used(map);
    case MAP_REQUEST_DEPTH:
        // Only maps without a valid place of their own are drawn by depth; the tags listed here
        // take a map out of this draw, though a tag request can still find it.
        return map.is_minivault() == minivault && !map.place.is_valid() && map.is_usable_in(place)
               && !map.has_tag_suffix("entry") && !map.has_tag("pan") && !map.has_tag("unrand")
               && !map.has_tag("bazaar") && !map.has_tag("layout")
               && (!layout_check || map_layout_ok(map)) && map_not_used(map);
    case MAP_REQUEST_TAG:
        // A map that sets no depth passes the depth check on every level.
        return map.has_tag(tag) && (!depth_check || !map.has_depth() || map.is_usable_in(place))
               && map_layout_ok(map) && map_not_used(map);
    default:
        return false;
    }
}

// Returns indices into map_list in list order, which later decides the representative of a chance
// group and ties in priority. A tag request goes on even without a valid place.
std::vector<int> eligible_maps(const map_request& request)
{
    std::vector<int> found;
    if ((request.kind == MAP_REQUEST_PLACE || request.kind == MAP_REQUEST_DEPTH)
        && !request.place.is_valid())
    {
        return found;
    }
    for (int i = 0; i < map_count(); ++i)
        if (request.accepts(map_list[i]))
            found.push_back(i);
    return found;
}

// The first "chance_" tag in tag order names the group; an empty result means the map is rolled
// alone.
std::string chance_group_tag(const map_def& map)
{
    if (!map.has_tag_prefix("chance_"))
        return "";
    for (const std::string& tag : map.tag_list())
        if (tag.compare(0, 7, "chance_") == 0)
            return tag;
    return "";
}

// Returns null when nothing is eligible, when no weight wins the draw, or when the winner is
// tagged "dummy".
const map_def* choose_random_map(const map_request& request)
{
    const std::vector<int> eligible = eligible_maps(request);

    struct chance_entry
    {
        int index;
        std::string group;
    };
    std::vector<chance_entry> chance_maps;
    std::vector<int> weighted;
    std::set<std::string> groups;
    for (const int i : eligible)
    {
        const map_def& map = map_list[i];
        // A map with a positive chance that fails its roll does not fall back into the weighted
        // draw, as it is never added to that list.
        if (request.ignore_chance || map.chance <= 0)
        {
            weighted.push_back(i);
            continue;
        }
        const std::string group = chance_group_tag(map);
        if (!group.empty())
        {
            // The first eligible member stands for the whole group, so its chance and priority
            // alone decide the group's roll.
            if (groups.count(group))
                continue;
            groups.insert(group);
        }
        chance_maps.push_back({i, group});
    }

    // Equal priorities keep list order, at any count.
    std::stable_sort(
        chance_maps.begin(), chance_maps.end(),
        [](const chance_entry& a, const chance_entry& b)
        { return map_list[a.index].chance_priority > map_list[b.index].chance_priority; });

    const map_def* chosen = nullptr;
    for (const chance_entry& entry : chance_maps)
    {
        // The first success ends the rolling. With two maps of chance 5000, the first wins half
        // the time, the second a quarter, and the weighted draw gets the last quarter.
        if (random2(10000) >= map_list[entry.index].chance)
            continue;
        if (!entry.group.empty())
        {
            // A winning group is drawn again by tag among all its members, by weight. Since
            // ignore_chance sends every member to the weighted list, the nested call rolls no
            // chances and cannot recurse further. Members are filtered by the tag rules, not by
            // those of the first request.
            map_request group_request;
            group_request.kind = MAP_REQUEST_TAG;
            group_request.tag = entry.group;
            group_request.place = request.place;
            group_request.depth_check = request.depth_check;
            group_request.ignore_chance = true;
            return choose_random_map(group_request);
        }
        chosen = &map_list[entry.index];
        break;
    }

    if (!chosen)
    {
        // Places of another level type, or invalid ones, count as depth 0, which leaves the plain
        // weight.
        const int depth = request.place.level_type == 0 && request.place.is_valid()
                              ? request.place.absolute_depth()
                              : 0;
        int total = 0;
        for (const int i : weighted)
        {
            const map_def& map = map_list[i];
            // Multiplication comes before the integer division: weight 10, multiplier 5, divisor 2
            // at depth 3 gives 10 + 15 / 2 = 17. The divisor must not be zero.
            const int w = map.weight + depth * map.weight_depth_mult / map.weight_depth_div;
            // Weights of 0 or below are skipped; the maps whose weight
            // would carry the sum past the int range are never chosen.
            if (weighted_choice_replaces(total, w))
                chosen = &map;
        }
    }

    // A dummy map takes its share of the draw like any other, so its weight or chance sets how
    // often no map is returned.
    if (chosen && chosen->has_tag("dummy"))
        return nullptr;
    return chosen;
}

static map_request tag_request(const std::string& tag, bool check_depth)
{
    map_request request;
    request.kind = MAP_REQUEST_TAG;
    request.place = current_level_id();
    request.tag = tag;
    request.depth_check = check_depth;
    return request;
}

const map_def* random_map_for_tag(const std::string& tag, bool check_depth)
{
    return choose_random_map(tag_request(tag, check_depth));
}

// Counts candidates before chances and weights, so dummy maps are included.
int map_count_for_tag(const std::string& tag, bool check_depth)
{
    return static_cast<int>(eligible_maps(tag_request(tag, check_depth)).size());
}

const map_def* random_map_in_depth(const level_id& place, bool minivault)
{
    map_request request;
    request.kind = MAP_REQUEST_DEPTH;
    request.place = place;
    request.minivault = minivault;
    // The depth filter itself does not read this flag; it is passed on to the tag request when a
    // chance group wins.
    request.depth_check = true;
    request.layout_check = place == current_level_id();
    return choose_random_map(request);
}

const map_def* random_map_for_place(const level_id& place)
{
    map_request request;
    request.kind = MAP_REQUEST_PLACE;
    request.place = place;
    return choose_random_map(request);
}
