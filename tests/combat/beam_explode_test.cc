// Explosions over a small level: the cells reached for every radius in open
// floor, corridors, behind walls and statues and at the map edge, their
// order, the named refinements with their seen and heard messages, the
// clouds explosions and beams leave, and the end of a flight.
#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "combat/beam_explode.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilesdl.h"
#include "items/item_record.h"
#include "monster_level_fixture.h"
#include "view/viewport.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

namespace
{
// Filled by note_victim during a blast. It outlives a single explosion, so a test has to clear it
// before firing.
std::vector<const actor*> hit_victims;
bool note_victim(beam&, actor* victim, int, int)
{
    hit_victims.push_back(victim);
    return false;
}

// The reach search exactly as a plain depth-first recursion, for comparing
// the game's search against it.
void reference_search(const coord_def& centre, int map[19][19], const coord_def& d, int c, int r)
{
    // Two limits apply: the disc x*x + y*y <= r*(r+1), and a path cost of 10*r. At radius 1 the
    // disc limit is 2, so (1, 1) is in and (2, 0) is out. A straight path costs 5 a step, which
    // leaves half the cost for going round things.
    if (std::abs(d.x) > 9 || std::abs(d.y) > 9 || d.x * d.x + d.y * d.y > r * (r + 1)
        || c > 10 * r)
        return;
    const coord_def cell = centre + d;
    if (!map_bounds(cell) || cell_in_sanctuary(cell))
        return;
    const int feat = grd(cell);
    const bool wall = is_wall_feature(feat) || feat == DNGN_CLOSED_DOOR || feat == DNGN_SECRET_DOOR;
    // Returning before the cell is marked keeps walls, closed or secret doors and other solid
    // features out of the result. This holds for the centre too, so a blast centred in rock
    // reaches nothing.
    if (wall || (!wall && grid_is_solid(feat)))
        return;
    // Offsets run from -9 to 9, and adding 9 turns them into the indexes 0 to 18.
    int& here = map[d.x + 9][d.y + 9];
    here = std::min(here, c);
    for (int sx = -1; sx <= 1; ++sx)
        for (int sy = -1; sy <= 1; ++sy)
        {
            if (!sx && !sy)
                continue;
            const coord_def n(d.x + sx, d.y + sy);
            // The neighbour's recorded cost is compared with the cost here, not with the cost of
            // stepping there. A cell may therefore be entered again by a dearer path, and the
            // minimum taken on entry keeps the cheaper one. The search still ends, since each step
            // adds at least 5 towards the limit.
            if (std::abs(n.x) > 9 || std::abs(n.y) > 9 || map[n.x + 9][n.y + 9] <= c)
                continue;
            // A step is backward when it moves towards the centre on either axis: from (2, 1), the
            // step (-1, 1) gives -2 on x and costs 17. One step out and one back already cost 22,
            // over the limit of 20 at radius 2, so turning back is possible only from radius 3.
            const bool back = sx * d.x < 0 || sy * d.y < 0;
            reference_search(centre, map, n, c + (back ? 17 : 5), r);
        }
}

std::set<coord_def> reference_cells(const coord_def& centre, int r)
{
    // INT_MAX marks a cell as not reached. It also lets the first path into a cell pass the
    // comparison with the current cost.
    int map[19][19];
    for (auto& column : map)
        for (int& c : column)
            c = INT_MAX;
    reference_search(centre, map, coord_def(0, 0), 0, r);
    std::set<coord_def> cells;
    for (int x = 0; x < 19; ++x)
        for (int y = 0; y < 19; ++y)
            if (map[x][y] < INT_MAX)
                cells.insert(centre + coord_def(x - 9, y - 9));
    return cells;
}

class Explosions : public MonsterLevelTest
{
protected:
    static beam blast_at(const coord_def& centre, int size)
    {
        beam b;
        b.name = "blast of testing";
        b.flavour = b.base_flavour = BEAM_FIRE;
        b.is_explosion = true;
        b.ex_size = size;
        // Source and target are the same cell, so the blast has no flight behind it and tests can
        // call explode() or explosion_cells() at once.
        b.source = b.target = centre;
        b.killer = KILL_PLAYER_MISSILE;
        b.range = 8;
        b.damage = dice_def(3, 10);
        return b;
    }

    // The set hides order and duplicates. A test that cares about either has to check the vector
    // itself, as the open floor test does by comparing sizes.
    static std::set<coord_def> as_set(const std::vector<coord_def>& v)
    {
        return std::set<coord_def>(v.begin(), v.end());
    }
};
} // namespace

TEST_F(Explosions, TheSweepListsEveryRingOnceInItsOrder)
{
    const std::vector<std::vector<coord_def>> rings = explosion_sweep(9);
    ASSERT_EQ(10u, rings.size());
    EXPECT_EQ(std::vector<coord_def>{coord_def(0, 0)}, rings[0]);
    const std::vector<coord_def> ring1 = {
        {-1, -1}, {-1, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {1, -1}, {1, 1},
    };
    // Ring 1 is compared as a sequence, because explosions visit and draw their cells in this
    // order. A reordering that keeps the same cells still fails here.
    EXPECT_EQ(ring1, rings[1]);
    for (int i = 1; i <= 9; ++i)
    {
        std::set<coord_def> seen(rings[i].begin(), rings[i].end());
        EXPECT_EQ(rings[i].size(), seen.size()) << i;
        // Ring i is the border of a square, (2i+1) squared less (2i-1) squared, which is 8i. For i
        // = 2 that is 25 - 9 = 16.
        EXPECT_EQ(static_cast<size_t>(8 * i), seen.size()) << i;
        for (const coord_def& d : rings[i])
            EXPECT_EQ(i, std::max(std::abs(d.x), std::abs(d.y)));
    }
    // A larger request is cut down to the same ten rings, 0 to 9.
    EXPECT_EQ(10u, explosion_sweep(30).size());
}

TEST_F(Explosions, OpenFloorReachesTheDiscForEveryRadius)
{
    const coord_def centre(40, 35);
    // The radii go past EXPLOSION_RADIUS_CAP on purpose, so that the cut to the cap is tested too.
    for (int r = 1; r <= 11; ++r)
    {
        const beam b = blast_at(centre, r);
        const int capped = std::min(r, EXPLOSION_RADIUS_CAP);
        std::set<coord_def> disc;
        for (int x = -9; x <= 9; ++x)
            for (int y = -9; y <= 9; ++y)
                if (x * x + y * y <= capped * (capped + 1))
                    disc.insert(centre + coord_def(x, y));
        const std::vector<coord_def> cells = b.explosion_cells(r, false);
        EXPECT_EQ(disc, as_set(cells)) << r;
        // The set comparison alone would accept a cell listed twice; equal sizes rule that out.
        EXPECT_EQ(disc.size(), cells.size()) << r;
        // Ring by ring outwards.
        for (size_t i = 1; i < cells.size(); ++i)
        {
            const coord_def a = cells[i - 1] - centre, c = cells[i] - centre;
            // A cell's ring is the larger of its two offsets. It may stay equal or grow from one
            // cell to the next but not shrink, so inner cells come before outer ones.
            EXPECT_LE(std::max(std::abs(a.x), std::abs(a.y)), std::max(std::abs(c.x), std::abs(c.y)));
        }
    }
    // Radius 1: the 8 neighbours; radius 2: the 5 by 5 square less corners.
    EXPECT_EQ(9u, blast_at(centre, 1).explosion_cells(1, false).size());
    EXPECT_EQ(21u, blast_at(centre, 2).explosion_cells(2, false).size());
    // Skipping the centre leaves out only the centre.
    const std::vector<coord_def> skipped = blast_at(centre, 2).explosion_cells(2, true);
    EXPECT_EQ(20u, skipped.size());
    EXPECT_EQ(0, std::count(skipped.begin(), skipped.end(), centre));
}

TEST_F(Explosions, WallsCorridorsStatuesAndTheEdgeMatchThePlainSearch)
{
    struct layout
    {
        const char* what;
        coord_def centre;
        // A plain function pointer is enough, because the lambdas capture nothing and change the
        // global grid directly.
        void (*build)();
    };
    const layout layouts[] = {
        {"a corridor", coord_def(40, 35),
         [] {
             // Everything becomes rock first and the corridors are cut out of it: a row at y = 35
             // and a crossing column at x = 44, four cells from the centre. The larger radii
             // therefore have to turn the corner.
             grd.init(DNGN_ROCK_WALL);
             for (int x = 25; x <= 55; ++x)
                 grd(coord_def(x, 35)) = DNGN_FLOOR;
             for (int y = 30; y <= 40; ++y)
                 grd(coord_def(44, y)) = DNGN_FLOOR;
         }},
        {"a wall beside the centre", coord_def(40, 35),
         [] {
             // The wall stands two cells east of the centre and covers y 31 to 39. Its first open
             // end, (42, 30), has the offset (2, -5): 4 + 25 = 29 fits the disc from radius 5,
             // where the limit is 30.
             for (int y = 31; y <= 39; ++y)
                 grd(coord_def(42, y)) = DNGN_ROCK_WALL;
         }},
        {"statues and a door", coord_def(40, 35),
         [] {
             grd(coord_def(41, 35)) = DNGN_GRANITE_STATUE;
             grd(coord_def(40, 37)) = DNGN_CLOSED_DOOR;
             grd(coord_def(38, 33)) = DNGN_ORCISH_IDOL;
         }},
        {"the map edge", coord_def(1, 1), [] {}},
        {"a room corner", coord_def(12, 12),
         [] {
             // Two metal walls cross at (10, 10), two cells from the centre on each axis, and the
             // single rock at (14, 13) adds an obstacle on the open side.
             for (int i = 5; i <= 20; ++i)
             {
                 grd(coord_def(i, 10)) = DNGN_METAL_WALL;
                 grd(coord_def(10, i)) = DNGN_METAL_WALL;
             }
             grd(coord_def(14, 13)) = DNGN_ROCK_WALL;
         }},
    };
    for (const layout& l : layouts)
    {
        SCOPED_TRACE(l.what);
        // The layouts draw on the shared grid, so it is filled with floor again or the walls of
        // the last layout would remain.
        grd.init(DNGN_FLOOR);
        l.build();
        for (int r = 1; r <= EXPLOSION_RADIUS_CAP; ++r)
        {
            const beam b = blast_at(l.centre, r);
            // Whole sets are compared, so a cell too many fails just as a missing one does.
            EXPECT_EQ(reference_cells(l.centre, r), as_set(b.explosion_cells(r, false))) << r;
        }
    }

    // Behind a wall: the cell straight behind is reached only round the end.
    grd.init(DNGN_FLOOR);
    // Going round this wall at radius 2 costs too much. From the centre, (0, -1) costs 5 and (1,
    // -2) costs 10; the next step to (2, -1) goes back on y and adds 17, and 27 is over the limit
    // of 20. The cell (42, 35) is therefore not reached although it lies within the disc.
    for (int y = 34; y <= 36; ++y)
        grd(coord_def(41, y)) = DNGN_ROCK_WALL;
    const std::set<coord_def> small = as_set(blast_at(coord_def(40, 35), 2).explosion_cells(2, false));
    EXPECT_EQ(0u, small.count(coord_def(42, 35)));
    EXPECT_EQ(0u, small.count(coord_def(41, 35)));
}

TEST_F(Explosions, ACentreInsideAWall)
{
    grd(coord_def(40, 35)) = DNGN_ROCK_WALL;
    beam fire = blast_at(coord_def(40, 35), 2);
    // A centre in rock gives an empty list, not even the centre itself, so callers must cope with
    // no cells at all.
    EXPECT_TRUE(fire.explosion_cells(2, false).empty());
    beam dig = fire;
    dig.flavour = BEAM_DIGGING;
    // Only the flavour differs from the fire beam: digging is not stopped by the rock at its
    // centre and gets the full 21 cells.
    EXPECT_EQ(21u, dig.explosion_cells(2, false).size());
    // Wax lets the fire start where rock did not. The same beam can be asked again because working
    // out the cells leaves nothing behind in it.
    grd(coord_def(40, 35)) = DNGN_WAX_WALL;
    EXPECT_EQ(21u, fire.explosion_cells(2, false).size());
}

TEST_F(Explosions, TheBlastReachesTheCreaturesInItsCells)
{
    monsters& near = put_monster(MONS_GOBLIN, coord_def(46, 35));
    monsters& diagonal = put_monster(MONS_GOBLIN, coord_def(47, 36));
    // Tough enough to live through the blast, so the hooks see the
    // creatures themselves rather than the copies kept of the dead.
    for (monsters* m : {&near, &diagonal})
    {
        m->hit_dice = 5;
        m->hp = m->max_hp = 10000;
    }
    put_monster(MONS_GOBLIN, coord_def(50, 35)); // outside radius 2
    for (const coord_def& wall : {coord_def(45, 36), coord_def(46, 36), coord_def(46, 37),
                                  coord_def(47, 37), coord_def(48, 37)})
        grd(wall) = DNGN_ROCK_WALL;
    put_monster(MONS_GOBLIN, coord_def(46, 38)); // behind the wall
    update_player_los();
    hit_victims.clear();
    beam b = blast_at(coord_def(47, 35), 2);
    // With a sure hit, being missing from the victims can only mean that the blast did not reach
    // the creature, not that it missed.
    b.to_hit = HIT_ALWAYS;
    b.draw_delay_ms = 0;
    b.hit_hooks.push_back(note_victim);
    // The result tells whether the blast was seen, as the one far out of view below returns false.
    // The second argument leaves out the centre cell.
    EXPECT_TRUE(b.explode(false, false));
    EXPECT_TRUE(b.in_explosion_phase);
    // Victims are compared by address as sets, so neither their order nor a repeated call of the
    // hook matters here.
    EXPECT_EQ(std::set<const actor*>({&near, &diagonal}),
              std::set<const actor*>(hit_victims.begin(), hit_victims.end()));
    stored_texts();

    // Far out of view the blast is not seen.
    beam away = blast_at(coord_def(70, 60), 1);
    EXPECT_FALSE(away.explode(false, false));
    stored_texts();
}

TEST_F(Explosions, TheBlastIsDrawnRingByRingWithoutItsSkippedCentre)
{
    // The overlays are read back from the dungeon region, so the drawing side has to exist, though
    // without a window.
    vezaz_framework.initialise_headless();
    const auto saved_view = yorel_view;
    // A view of 17 by 17 with 8 cells to each side of the player keeps the whole blast on screen.
    // The view is global, which is why the old one is saved first.
    yorel_view.view_size = coord_def(17, 17);
    yorel_view.view_half = coord_def(8, 8);
    yorel_view.vgrdc = you.pos();
    DungeonRegion& region = *vezaz_framework.m_dungeon_region;
    vezaz_framework.clear_view_overlays();

    grd(coord_def(45, 34)) = DNGN_ROCK_WALL;
    // The wall at (45, 34) is diagonal to the centre and inside radius 2. Sight is renewed after
    // it is placed, so that the drawing and the cells agree about it.
    update_player_los();
    beam b = blast_at(coord_def(44, 35), 2);
    b.explode(false, true);
    std::vector<coord_def> drawn;
    for (const view_overlay& o : region.m_overlay_list)
        drawn.push_back(coord_def(o.x, o.y));
    // Vectors are compared, not sets: the overlays must come in the same ring order as the cells,
    // with the centre left out of both.
    EXPECT_EQ(b.explosion_cells(2, true), drawn);
    EXPECT_EQ(0, std::count(drawn.begin(), drawn.end(), coord_def(44, 35)));
    EXPECT_EQ(0, std::count(drawn.begin(), drawn.end(), coord_def(45, 34)));

    // A tracer draws nothing.
    vezaz_framework.clear_view_overlays();
    beam t = blast_at(coord_def(44, 35), 2);
    t.is_tracer = true;
    t.explode(false, false);
    EXPECT_TRUE(region.m_overlay_list.empty());
    // Puts the global view back for the tests that run after this one.
    yorel_view = saved_view;
    stored_texts();
}

TEST_F(Explosions, ASanctuaryContainsTheBlast)
{
    put_monster(MONS_GOBLIN, coord_def(42, 35));
    // Only the centre cell is marked, which is enough to stop the whole blast before it spreads.
    env.remembered_map(coord_def(42, 35)).flags |= MAP_SANCTUARY_1;
    for (const bool named : {true, false})
    {
        beam b = blast_at(coord_def(42, 35), 1);
        if (!named)
            b.name.clear();
        b.is_tracer = false;
        // explode() returns true here only when the containment message was printed. A beam
        // without a name is contained as well, but silently, and returns false.
        EXPECT_EQ(named, b.explode(false, false));
        EXPECT_EQ(named ? "By Zin's power, the blast of testing is contained.\n" : "",
                  stored_texts());
        beam t = blast_at(coord_def(42, 35), 1);
        t.is_tracer = true;
        EXPECT_FALSE(t.explode());
        // A goblin stands on the centre, so a tracer that ignored the sanctuary would have counted
        // it.
        EXPECT_EQ(0, t.foe_tally.count);
    }
    // The map flags are shared, so the mark is taken off before other tests use the cell.
    env.remembered_map(coord_def(42, 35)).flags &= ~MAP_SANCTUARY_1;
}

TEST_F(Explosions, ExplodingTwiceOrWithNoSizeIsAnError)
{
    beam twice = blast_at(coord_def(40, 35), 1);
    twice.in_explosion_phase = true;
    // The death tests run in a child process and match the text of the failed assertion, so
    // rewording a condition in the beam code breaks them even when its meaning is unchanged.
    EXPECT_DEATH(twice.explode(), "!in_explosion_phase");
    beam none = blast_at(coord_def(40, 35), 0);
    EXPECT_DEATH(none.explode(), "ex_size > 0");
    beam inner = blast_at(coord_def(40, 35), 1);
    beam outer = inner;
    // A beam that carries a special explosion may not explode itself: both explode() and
    // explosion_message() refuse it. The carried beam is the one to explode, as the flight test at
    // the end shows.
    outer.special_explosion = &inner;
    EXPECT_DEATH(outer.explode(), "!special_explosion");
    EXPECT_DEATH(outer.explosion_message(), "!special_explosion");
}

TEST_F(Explosions, NamesRefineTheBeamAndChooseItsMessages)
{
    struct name_case
    {
        const char* name;
        int flavour;
        const char* seen;
        const char* heard;
        const char* new_name;
        int new_flavour;
        int ex_size; // -1: unchanged from 4
    };
    // The beam's name drives the messages and often the flavour and size. The hellfire row shows
    // that a longer name is matched by a part of it, since its flavour starts out as plain fire.
    const name_case cases[] = {
        {"fireball", BEAM_MAGIC, "The fireball explodes!", "You hear an explosion.", "fireball",
         BEAM_FIRE, 1},
        {"orb of electricity", BEAM_MAGIC, "The orb of electricity explodes!",
         "You hear a clap of thunder!", "orb of electricity", BEAM_ELECTRICITY, 2},
        {"great hellfire burst", BEAM_FIRE, "The hellfire explodes!",
         "You hear a strangely unpleasant explosion.", "great hellfire burst", BEAM_HELLFIRE, -1},
        {"orb of energy", BEAM_MAGIC, "The orb of energy explodes.", "You hear an explosion.",
         "orb of energy", BEAM_MAGIC, -1},
        {"metal orb", BEAM_MAGIC, "The orb explodes into a blast of deadly shrapnel!",
         "You hear an explosion!", "blast of shrapnel", BEAM_FRAGMENTS, -1},
        {"stinking cloud", BEAM_POTION_STINKING_CLOUD, "The beam expands into a vile cloud!",
         "You hear a gentle 'poof'.", "stinking cloud", BEAM_POTION_STINKING_CLOUD, -1},
        {"foul vapour", BEAM_MIASMA, "The ball expands into a vile cloud!",
         "You hear a gentle 'poof'.", "stinking cloud", BEAM_MIASMA, -1},
        {"potion", BEAM_POTION_FIRE, "The potion explodes!", "You hear an explosion!", "cloud",
         BEAM_POTION_FIRE, -1},
        {"glitter", BEAM_MAGIC, "The beam explodes into a cloud of software bugs!",
         "You hear the sound of one hand clapping!", "glitter", BEAM_MAGIC, -1},
    };
    for (const name_case& c : cases)
    {
        for (const bool seen : {true, false})
        {
            SCOPED_TRACE(std::string(c.name) + (seen ? " seen" : " heard"));
            // The near cell is in view and the far one is not, which chooses between the seen and
            // the heard text. The size starts at 4, a value no row sets, so a change is easy to
            // tell.
            beam b = blast_at(seen ? coord_def(43, 35) : coord_def(70, 60), 4);
            b.name = c.name;
            b.flavour = static_cast<beam_type>(c.flavour);
            b.explosion_message();
            EXPECT_EQ(c.new_name, b.name);
            EXPECT_EQ(c.new_flavour, b.flavour);
            // The fireball goes from 4 to 1 and the orb of electricity from 4 to 2; rows with -1
            // must still have 4.
            EXPECT_EQ(c.ex_size < 0 ? 4 : c.ex_size, b.ex_size);
            EXPECT_TRUE(b.message_shown);
            EXPECT_EQ(std::string(seen ? c.seen : c.heard) + "\n", stored_texts());
        }
    }

    // The ice storm's size follows its power; a tracer says nothing and
    // keeps the potion's name.
    beam ice = blast_at(coord_def(43, 35), 4);
    ice.name = "great blast of cold";
    // With no power behind it the storm gets size 2, replacing the 4 from blast_at.
    ice.effect_power = 0;
    ice.explosion_message();
    EXPECT_EQ("ice storm", ice.name);
    EXPECT_EQ(2, ice.ex_size);
    EXPECT_EQ(WHITE, ice.colour);
    stored_texts();
    // Size 0 is raised to 1 even for a tracer, so the explosion that follows passes the check for
    // a positive size.
    beam traced = blast_at(coord_def(43, 35), 0);
    traced.name = "potion";
    traced.is_tracer = true;
    traced.explosion_message();
    EXPECT_EQ("potion", traced.name);
    EXPECT_EQ(1, traced.ex_size);
    EXPECT_EQ("", stored_texts());

    beam wrong = blast_at(coord_def(43, 35), 1);
    wrong.name = "potion";
    wrong.flavour = BEAM_FIRE;
    // The name "potion" is only valid with a flavour from the potion range, and BEAM_FIRE lies
    // outside it.
    EXPECT_DEATH(wrong.explosion_message(),
                 "flavour >= BEAM_POTION_STINKING_CLOUD && flavour <= BEAM_POTION_RANDOM");
}

TEST_F(Explosions, NamedExplosionsLeaveTheirClouds)
{
    struct cloud_case
    {
        const char* name;
        int flavour;
        cloud_type cloud;
    };
    // Apart from the great blast of fire, these are the names that beams carry after
    // explosion_message() has renamed them: a potion is "cloud" by now and a foul vapour is
    // "stinking cloud". Changing a new name there also means changing it here.
    const cloud_case cases[] = {
        {"ice storm", BEAM_ICE, CLOUD_COLD},
        {"stinking cloud", BEAM_POTION_STINKING_CLOUD, CLOUD_STINK},
        {"cloud", BEAM_POTION_MIASMA, CLOUD_MIASMA},
        {"cloud", BEAM_POTION_PURPLE_SMOKE, CLOUD_PURP_SMOKE},
        {"great blast of fire", BEAM_FIRE, CLOUD_FIRE},
    };
    for (const cloud_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clouds left by the row before would be counted again or stand in the way of new ones, so
        // each row starts on an empty level.
        reset_level();
        grd.init(DNGN_FLOOR);
        beam b = blast_at(coord_def(44, 35), 1);
        b.name = c.name;
        b.flavour = b.base_flavour = static_cast<beam_type>(c.flavour);
        b.effect_power = 100;
        b.draw_delay_ms = 0;
        b.explode(false, false);
        int clouds = 0;
        for (const coord_def& cell : b.explosion_cells(1, false))
            if (cloud_type_at(cell) == c.cloud)
            {
                ++clouds;
                // The cloud index is read only after the type check has found a cloud on the cell.
                // KC_YOU follows from the player's killer type set in blast_at.
                EXPECT_EQ(KC_YOU, env.cloud[cgrid(cell)].whose);
            }
        // Radius 1 on open floor is the 3 by 3 square, and each of its 9 cells must hold the right
        // cloud.
        EXPECT_EQ(9, clouds);
        stored_texts();
    }

    // Cold over lava makes only steam.
    reset_level();
    grd.init(DNGN_LAVA);
    beam cold = blast_at(coord_def(44, 35), 1);
    cold.name = "ice storm";
    cold.flavour = cold.base_flavour = BEAM_COLD;
    cold.explode(false, false);
    EXPECT_EQ(CLOUD_STEAM, cloud_type_at(coord_def(44, 35)));
    stored_texts();
}

TEST_F(Explosions, BeamsCrossingCloudsAndWater)
{
    // A fire beam removes a cold cloud and loses 5 range.
    place_cloud(CLOUD_COLD, coord_def(42, 35), 10, KC_OTHER, KILL_MISC);
    beam fire;
    fire.flavour = fire.base_flavour = BEAM_FIRE;
    fire.name = "bolt of fire";
    fire.target = coord_def(42, 35);
    fire.target_is_position = true;
    // Called directly, without a flight, so range_spent holds only what the cloud took away.
    fire.affect_floor();
    EXPECT_EQ(CLOUD_NONE, cloud_type_at(coord_def(42, 35)));
    EXPECT_EQ(5, fire.range_spent);
    EXPECT_EQ("You hear a sizzling sound!\n", stored_texts());

    // Polymorph turns a cloud into one of the eight first kinds.
    place_cloud(CLOUD_STEAM, coord_def(42, 35), 10, KC_OTHER, KILL_MISC);
    beam poly = fire;
    poly.flavour = poly.base_flavour = BEAM_POLYMORPH;
    // The copy brought along the 5 range already spent by the fire beam, so the count starts again
    // from 0.
    poly.range_spent = 0;
    poly.affect_floor();
    const cloud_type changed = cloud_type_at(coord_def(42, 35));
    // The two bounds rely on the order of the cloud enumeration, in which the possible results lie
    // together from CLOUD_FIRE to CLOUD_PURP_SMOKE.
    EXPECT_GE(changed, CLOUD_FIRE);
    EXPECT_LE(changed, CLOUD_PURP_SMOKE);

    // Fire over water makes steam; a tracer or an unexploded blast leaves
    // nothing.
    grd(coord_def(43, 35)) = DNGN_DEEP_WATER;
    // The tracer and the unexploded blast go before the real fire, because their checks need a
    // cell without a cloud and the fire leaves steam on it.
    beam tracer = fire;
    tracer.target = coord_def(43, 35);
    tracer.is_tracer = true;
    tracer.affect_floor();
    EXPECT_EQ(CLOUD_NONE, cloud_type_at(coord_def(43, 35)));
    beam blast = fire;
    blast.target = coord_def(43, 35);
    // The beam is marked as an explosion but its explosion phase has not begun. A fireball in
    // flight is in this state, and it must not leave steam along its way.
    blast.is_explosion = true;
    blast.affect_floor();
    EXPECT_EQ(CLOUD_NONE, cloud_type_at(coord_def(43, 35)));
    fire.target = coord_def(43, 35);
    fire.affect_floor();
    EXPECT_EQ(CLOUD_STEAM, cloud_type_at(coord_def(43, 35)));
}

TEST_F(Explosions, TheEndOfAFlight)
{
    // A fireball flies to its target and explodes there, seen.
    beam ball;
    ball.name = "fireball";
    ball.flavour = BEAM_FIRE;
    ball.is_explosion = true;
    ball.source = you.pos();
    ball.target = coord_def(44, 35);
    ball.range = 8;
    ball.draw_delay_ms = 0;
    ball.killer = KILL_PLAYER_MISSILE;
    ball.fire();
    EXPECT_TRUE(ball.in_explosion_phase);
    EXPECT_EQ(coord_def(44, 35), ball.target);
    // No size was set on this beam; the 1 comes from its name when the explosion is announced.
    EXPECT_EQ(1, ball.ex_size);
    EXPECT_EQ("The fireball explodes!\n", stored_texts());

    // An orb of electricity explodes where it stops, even if not an explosion.
    beam orb;
    orb.name = "orb of electricity";
    orb.flavour = BEAM_ELECTRICITY;
    orb.source = you.pos();
    orb.target = coord_def(43, 35);
    // aimed_at_spot makes the target the end of the flight although range is left, so the place of
    // the explosion is known.
    orb.aimed_at_spot = true;
    orb.range = 8;
    orb.draw_delay_ms = 0;
    orb.fire();
    EXPECT_TRUE(orb.in_explosion_phase);
    EXPECT_EQ(2, orb.ex_size);
    const std::string orb_texts = stored_texts();
    // The search text begins with a line break, so the explosion must be announced after at least
    // one other line and not as the first.
    EXPECT_NE(std::string::npos, orb_texts.find("\nThe orb of electricity explodes!\n"))
        << orb_texts;

    // A great blast of cold becomes an ice storm that leaves cold clouds.
    reset_level();
    grd.init(DNGN_FLOOR);
    update_player_los();
    beam cold;
    cold.name = "great blast of cold";
    cold.flavour = BEAM_COLD;
    cold.source = you.pos();
    cold.target = coord_def(45, 35);
    cold.aimed_at_spot = true;
    cold.range = 8;
    cold.draw_delay_ms = 0;
    cold.killer = KILL_PLAYER_MISSILE;
    cold.fire();
    EXPECT_EQ("ice storm", cold.name);
    EXPECT_EQ(2, cold.ex_size);
    // The cells are asked for with the storm's new radius 2. The clouds follow the size set on
    // renaming, not the one the beam was fired with.
    for (const coord_def& cell : cold.explosion_cells(2, false))
        EXPECT_EQ(CLOUD_COLD, cloud_type_at(cell)) << cell.x << "," << cell.y;
    stored_texts();
    // The cold clouds must go before the poison test, which looks through the whole cloud array
    // and expects only poison among those it counts.
    reset_level();
    grd.init(DNGN_FLOOR);
    update_player_los();

    // Named bolts spread clouds where they stop: up to 7 to 11 poison
    // clouds around the end, each of power 0 lasting 3 turns (the bolt's
    // own poison on its path is left aside, and spreading past those cells
    // can lose a few).
    beam poison;
    poison.name = "blast of poison";
    poison.flavour = BEAM_POISON;
    poison.source = you.pos();
    poison.target = coord_def(43, 35);
    poison.aimed_at_spot = true;
    poison.range = 8;
    poison.draw_delay_ms = 0;
    poison.killer = KILL_PLAYER_MISSILE;
    poison.fire();
    EXPECT_EQ(CLOUD_POISON, cloud_type_at(coord_def(43, 35)));
    int spread = 0;
    // The decay of 30 stands for the 3 turns of a spread cloud, 10 for each turn. It separates
    // these clouds from the ones the bolt left on its path, so the count covers the spreading
    // alone.
    for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
        if (env.cloud[i].type != CLOUD_NONE && env.cloud[i].decay == 30)
        {
            ++spread;
            EXPECT_EQ(CLOUD_POISON, env.cloud[i].type);
            EXPECT_EQ(KC_YOU, env.cloud[i].whose);
            EXPECT_LE(grid_distance(env.cloud[i].pos, coord_def(43, 35)), 3);
        }
    // The lower bound is 5 and not 7 because some of the clouds may be lost while spreading; 11 is
    // the most that can be placed.
    EXPECT_GE(spread, 5);
    EXPECT_LE(spread, 11);

    beam vapour = poison;
    vapour.name = "foul vapour";
    vapour.flavour = BEAM_FIRE;
    vapour.target = coord_def(43, 35);
    // finish_beam() takes the name "foul vapour" as a promise of the miasma flavour and asserts
    // it. The fire flavour given above breaks that promise.
    EXPECT_DEATH(vapour.finish_beam(), "flavour == BEAM_MIASMA");

    // A special explosion goes off where the carrier stopped.
    beam shard;
    shard.name = "explosion of testing fragments";
    shard.flavour = BEAM_FRAGMENTS;
    shard.is_explosion = true;
    // The size has to be given here, as this name does not set one and explode() refuses a size of
    // 0.
    shard.ex_size = 1;
    // A target far from the flight, so that finding the shard at (42, 35) afterwards proves the
    // carrier moved it.
    shard.target = coord_def(60, 60);
    beam carrier;
    carrier.name = "testing bolt";
    carrier.flavour = BEAM_MISSILE;
    carrier.source = you.pos();
    carrier.target = coord_def(42, 35);
    carrier.aimed_at_spot = true;
    carrier.range = 8;
    carrier.draw_delay_ms = 0;
    // The carrier holds only a pointer, so the shard must live until fire() returns. The explosion
    // changes the shard itself, which is why the checks below read it and not the carrier.
    carrier.special_explosion = &shard;
    carrier.fire();
    EXPECT_TRUE(shard.in_explosion_phase);
    EXPECT_EQ(coord_def(42, 35), shard.target);
    stored_texts();
}
