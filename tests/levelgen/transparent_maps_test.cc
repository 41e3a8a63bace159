// Maps tagged "transparent" let the level's connectivity check see through
// them, so each must join its own exits: a walker entering by any exit
// reaches every other exit inside the map.
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "shipped_levels_fixture.h"

namespace
{
// Glyphs a walker cannot cross; keyed glyphs count as open.
bool blocks(const map_def& map, int glyph)
{
    if (map.find_glyph_spec(glyph))
        return false;
    return glyph == ' ' || strchr("xXcvbamnowlGFISH", glyph) != nullptr;
}

// The map's exits: its '@' cells and the doors on its border, or, when it
// has none, the open cells of its border.
std::vector<coord_def> exits_of(const map_def& map)
{
    const int w = map.map.width(), h = map.map.height();
    std::vector<coord_def> marked, edge;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int g = map.map.glyph(x, y);
            const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            if (g == '@' || (border && (g == '+' || g == '=')))
                marked.emplace_back(x, y);
            else if (border && !blocks(map, g))
                edge.emplace_back(x, y);
        }
    return marked.empty() ? edge : marked;
}

// Whether every exit lies in the walkable part of the first one.
bool joins_its_exits(const map_def& map)
{
    const std::vector<coord_def> exits = exits_of(map);
    if (exits.size() < 2)
        return true;
    const int w = map.map.width(), h = map.map.height();
    std::vector<std::vector<bool>> seen(w, std::vector<bool>(h, false));
    std::deque<coord_def> queue{exits[0]};
    seen[exits[0].x][exits[0].y] = true;
    while (!queue.empty())
    {
        const coord_def c = queue.front();
        queue.pop_front();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
            {
                const int x = c.x + dx, y = c.y + dy;
                if (x < 0 || y < 0 || x >= w || y >= h || seen[x][y])
                    continue;
                const int g = map.map.glyph(x, y);
                if (blocks(map, g) && g != '@')
                    continue;
                seen[x][y] = true;
                queue.emplace_back(x, y);
            }
    }
    for (const coord_def& e : exits)
        if (!seen[e.x][e.y])
            return false;
    return true;
}
} // namespace

TEST_F(ShippedLevelsTest, TransparentMapsJoinTheirOwnExits)
{
    int tagged = 0;
    std::string untagged_joining;
    for (const map_def& shipped : map_list)
    {
        if (shipped.has_tag("dummy") || shipped.orient == MAP_ENCOMPASS)
            continue;
        SCOPED_TRACE(shipped.name);
        bool joins = true;
        for (int seed = 1; seed <= 6 && joins; ++seed)
        {
            map_def map = shipped;
            if (map.index_only)
                map.load_body();
            seed_random(seed);
            map.reinit();
            ASSERT_EQ("", map.run_lua(true));
            map.fixup();
            ASSERT_EQ("", map.resolve());
            joins = joins_its_exits(map);
        }
        if (shipped.has_tag("transparent"))
        {
            ++tagged;
            EXPECT_TRUE(joins) << "a transparent map whose exits do not meet";
        }
        else if (joins)
            untagged_joining += " " + shipped.name;
    }
    // The shipped maps that join their exits are tagged.
    EXPECT_GE(tagged, 100);
    EXPECT_EQ("", untagged_joining) << "maps that join their exits but are not tagged";
}
