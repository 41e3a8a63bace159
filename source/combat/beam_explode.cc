// The end of a beam's flight and explosions: what a flight does where it
// stops, the names that turn a beam into a fireball or an ice storm, the
// search for the cells an explosion reaches and its ring-by-ring sweep, and
// the clouds and floor effects that beams and explosions leave behind.
#include "combat/beam_explode.h"

#include "combat/beam.h"

#include <algorithm>
#include <climits>
#include <queue>
#include <tuple>

#include "dungeon_rules/noise.h"
#include "foundation/debug.h"
#include "foundation/display_effects.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "items/itemname.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_place.h"
#include "magic/spells1.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/feature_glyphs.h"
#include "world/level_look.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

// Ends a beam's flight by bursting it, dropping its item or leaving clouds, as its flags and its
// name decide. finish_beam() calls explosion_message(), which may rewrite the name, flavour, size
// and colour, and then explode(), which collects the cells in reach, draws them and affects them
// ring by ring. The cloud code tests the rewritten name, so the message step has to come before
// the explosion. Explosions and explosion_cells() share one cheapest-path search from target. The
// flag in_explosion_phase tells the floor and cloud code whether the beam is bursting or still in
// flight.
REVISION("$Rev: 10385 $");

static_assert(DCHAR_FIRED_ZAP == 38 && DCHAR_FIRED_BURST == 39,
              "explosions name the display kinds 38 and 39");

// ---------------------------------------------------------------------------
// The end of the flight.

void beam::finish_beam()
{
    // The special explosion is a beam of its own with its own name, size and target. After it has
    // burst, this beam still goes through the steps below. A beam that carries one must not
    // explode itself, as both explosion_message() and explode() assert.
    if (special_explosion)
    {
        special_explosion->explosion_message();
        special_explosion->target = pos();
        special_explosion->explode(true, false);
    }

    if (drop_item && item)
        drop_object();

    // Tracers come this way too, so that a simulated shot also works out its explosion. The return
    // keeps an explosion from leaving the area clouds below as well.
    if (is_explosion)
    {
        explosion_message();
        target = pos();
        explode();
        return;
    }

    if (is_tracer)
        return;

    // These beams fly without is_explosion set and burst only where they stop. The tracer return
    // above means that a simulated flight does not burst them here. For two of them
    // explosion_message() changes the name, and none of the resulting names matches a test below.
    if (name == "orb of electricity" || name == "metal orb" || name == "great blast of cold")
    {
        target = pos();
        explosion_message();
        explode();
    }

    // Inside the class the plain name kill_category finds the member function, so the type needs
    // the leading colons.
    const auto whose = static_cast<::kill_category>(kill_category());
    if (name == "blast of poison")
        place_area_cloud(CLOUD_POISON, whose, effect_killer(), pos(), 0, 7 + random2(5));

    if (name == "foul vapour")
    {
        ASSERT(flavour == BEAM_MIASMA);
        place_area_cloud(CLOUD_MIASMA, whose, effect_killer(), pos(), 0, 9);
    }

    if (name == "freezing blast")
        place_area_cloud(CLOUD_COLD, whose, effect_killer(), pos(), random_range(10, 15), 9);
}

// ---------------------------------------------------------------------------
// The refinement by name and the see and hear messages.

static int potion_cloud_colour(int flavour, int colour)
{
    // Some flavours flip a coin for the shade. The only caller skips this for tracers, so a
    // simulated throw makes no coin flips. A flavour without a case, such as BEAM_POTION_RANDOM,
    // keeps the colour the beam already had.
    switch (flavour)
    {
    case BEAM_POTION_STINKING_CLOUD:
        return GREEN;
    case BEAM_POTION_POISON:
        return coinflip() ? GREEN : LIGHTGREEN;
    case BEAM_POTION_MIASMA:
    case BEAM_POTION_BLACK_SMOKE:
        return DARKGREY;
    case BEAM_POTION_FIRE:
        return coinflip() ? RED : LIGHTRED;
    case BEAM_POTION_COLD:
        return coinflip() ? BLUE : LIGHTBLUE;
    case BEAM_POTION_BLUE_SMOKE:
        return LIGHTBLUE;
    case BEAM_POTION_PURPLE_SMOKE:
        return MAGENTA;
    case BEAM_POTION_STEAM:
    case BEAM_POTION_GREY_SMOKE:
        return LIGHTGREY;
    default:
        return colour;
    }
}

// Does more than report: it settles the flavour, size, glyph and name that explode() and the cloud
// code then work with. The tests run in order and a later match overrides an earlier one, so an
// item named "potion" ends with the potion's text instead of the item's.
void beam::explosion_message()
{
    ASSERT(!special_explosion);
    // An unset size becomes 1, because explode() asserts that the size is above zero.
    if (ex_size == 0)
        ex_size = 1;
    message_shown = true;

    std::string seen = "The beam explodes into a cloud of software bugs!";
    std::string heard = "You hear the sound of one hand clapping!";
    const unsigned burst_glyph = static_cast<unsigned>(display_char_glyph(DCHAR_FIRED_BURST));
    const unsigned zap_glyph = static_cast<unsigned>(display_char_glyph(DCHAR_FIRED_ZAP));

    if (item)
    {
        glyph = burst_glyph;
        seen = "The " + item_name(*item, DESC_PLAIN) + " explodes!";
        heard = "You hear an explosion.";
    }
    // This test looks for the word anywhere in the name, while the others below need the whole
    // name to match.
    if (name.find("hellfire") != std::string::npos)
    {
        glyph = burst_glyph;
        flavour = BEAM_HELLFIRE;
        seen = "The hellfire explodes!";
        heard = "You hear a strangely unpleasant explosion.";
    }
    if (name == "fireball")
    {
        glyph = burst_glyph;
        flavour = BEAM_FIRE;
        ex_size = 1;
        seen = "The fireball explodes!";
        heard = "You hear an explosion.";
    }
    if (name == "orb of electricity")
    {
        glyph = burst_glyph;
        flavour = BEAM_ELECTRICITY;
        colour = LIGHTCYAN;
        damage.num = 1;
        ex_size = 2;
        seen = "The orb of electricity explodes!";
        heard = "You hear a clap of thunder!";
    }
    if (name == "orb of energy")
    {
        seen = "The orb of energy explodes.";
        heard = "You hear an explosion.";
    }
    if (name == "metal orb")
    {
        name = "blast of shrapnel";
        glyph = zap_glyph;
        flavour = BEAM_FRAGMENTS;
        seen = "The orb explodes into a blast of deadly shrapnel!";
        heard = "You hear an explosion!";
    }
    // The new name is what makes explosion_clouds_at() leave cold clouds, and it also ends the
    // trail that floor_clouds_at() lays under the old name in flight.
    if (name == "great blast of cold")
    {
        name = "ice storm";
        glyph = zap_glyph;
        colour = WHITE;
        // A tracer takes the larger size without a roll, so it covers whatever the real blast may
        // reach. A real one rolls: with power 100 the results 76 to 99 give size 3, a chance of 24
        // in 100, and with power 76 or less the size is 2.
        if (is_tracer)
            ex_size = 3;
        else
            ex_size = random2(effect_power) > 75 ? 3 : 2;
        seen = "The blast explodes into a great storm of ice!";
        heard = "You hear a raging storm!";
    }
    if (name == "stinking cloud")
    {
        seen = "The beam expands into a vile cloud!";
        heard = "You hear a gentle 'poof'.";
    }
    // Tested after "stinking cloud", so that the name set here does not run into that branch and
    // take its message. A real beam needs the new name to get its clouds in explosion_clouds_at().
    if (name == "foul vapour")
    {
        if (!is_tracer)
            name = "stinking cloud";
        seen = "The ball expands into a vile cloud!";
        heard = "You hear a gentle 'poof'.";
    }
    if (name == "potion")
    {
        if (!is_tracer)
        {
            name = "cloud";
            // The range check relies on the potion flavours being consecutive in the enumeration.
            // explosion_clouds_at() tests the same range, so a new potion flavour has to lie
            // between these two.
            ASSERT(flavour >= BEAM_POTION_STINKING_CLOUD && flavour <= BEAM_POTION_RANDOM);
            colour = potion_cloud_colour(flavour, colour);
        }
        seen = "The potion explodes!";
        heard = "You hear an explosion!";
    }

    // Tracers leave only now, after the flavour and size are set, because their explosion depends
    // on both.
    if (is_tracer)
        return;
    // Sight goes before hearing, and the player's own cell counts as seen. When neither applies,
    // message_shown is taken back to false.
    if (player_sees_cell(target) || target == you.pos())
        mpr_literal(seen);
    else if (can_hear_at(target))
        mpr(heard, MSGCH_SOUND);
    else
        message_shown = false;
}

// ---------------------------------------------------------------------------
// The explosion.

std::vector<std::vector<coord_def>> explosion_sweep(int radius)
{
    // The clamp keeps the offsets within what cost_at() can index, and a negative radius gives the
    // centre ring alone.
    radius = std::min(std::max(radius, 0), EXPLOSION_RADIUS_CAP);
    std::vector<std::vector<coord_def>> rings(radius + 1);
    rings[0].push_back(coord_def(0, 0));
    for (int i = 1; i <= radius; ++i)
    {
        std::vector<coord_def>& ring = rings[i];
        for (int j = -i; j <= i; ++j)
        {
            // The corners are left to the two pushes below, which run for each j. Without this
            // test they would be listed twice and their cells affected twice. Ring 1 gets 4 cells
            // from j = 0 and 2 each from j = -1 and j = 1, which makes 8.
            if (j > -i && j < i)
            {
                ring.push_back(coord_def(-i, j));
                ring.push_back(coord_def(i, j));
            }
            ring.push_back(coord_def(j, -i));
            ring.push_back(coord_def(j, i));
        }
    }
    return rings;
}

static int& cost_at(explosion_cost_map& map, const coord_def& d)
{
    // Offsets run from minus the cap to the cap, so adding the cap gives an index from zero.
    // Nothing is checked here; callers must have passed the offset through offset_in_map() or
    // taken it from a clamped sweep.
    return map[d.x + EXPLOSION_RADIUS_CAP][d.y + EXPLOSION_RADIUS_CAP];
}

static bool offset_in_map(const coord_def& d)
{
    return std::abs(d.x) <= EXPLOSION_RADIUS_CAP && std::abs(d.y) <= EXPLOSION_RADIUS_CAP;
}

// A best-first search over the offsets: each offset gets the cheapest cost
// of a path from the start that goes only through cells the explosion may
// enter. A step costs 5, or 17 when it turns back against the offset's own
// direction from the centre, so corners are dearer to go round.
void beam::map_explosion(explosion_cost_map& map, const coord_def& offset, int cost, int radius,
                         bool stop_at_statues, bool stop_at_walls) const
{
    // Whether the search may enter the offset at that cost.
    auto may_enter = [&](const coord_def& d, int c) {
        // The array bound is tested first, and the map bound below is tested before grd() is read.
        if (!offset_in_map(d))
            return false;
        // The shape is a rounded square. Radius 1 allows a squared distance of 2, so the diagonals
        // belong to it; radius 2 allows 6, so (2,1) with 5 is in and the corner (2,2) with 8 is
        // out. The cost limit of 10 per radius point leaves room for detours only as the radius
        // grows.
        if (d.x * d.x + d.y * d.y > radius * (radius + 1) || c > 10 * radius)
            return false;
        const coord_def cell = target + d;
        if (!map_bounds(cell) || cell_in_sanctuary(cell))
            return false;
        const int feat = grd(cell);
        const bool wall_or_door = is_wall_feature(feat) || grid_is_shut_door(feat);
        // Only the centre may be a wall or shut door, and only one that this beam affects. An
        // explosion that stops in such a wall can therefore spread out of it, while other walls
        // block it even if the beam could affect them.
        if (stop_at_walls && wall_or_door && !(d == coord_def(0, 0) && affects_wall(feat)))
            return false;
        if (stop_at_statues && !wall_or_door && grid_is_solid(feat))
            return false;
        return true;
    };

    typedef std::tuple<int, int, int> entry; // cost, x, y
    // The comparison with greater puts the lowest cost on top. Equal costs come out by x and then
    // y, so the order is the same on every run.
    std::priority_queue<entry, std::vector<entry>, std::greater<entry>> open;
    // If the start is refused, the map stays as the caller filled it and no cell counts as
    // reached.
    if (!may_enter(offset, cost))
        return;
    open.push(entry(cost, offset.x, offset.y));
    while (!open.empty())
    {
        const entry top = open.top();
        open.pop();
        const int c = std::get<0>(top);
        const coord_def d(std::get<1>(top), std::get<2>(top));
        int& here = cost_at(map, d);
        // An offset can be queued several times before it is settled. The cheapest entry comes out
        // first, and the dearer ones are dropped here.
        if (here <= c)
            continue;
        here = c;
        for (int sx = -1; sx <= 1; ++sx)
            for (int sy = -1; sy <= 1; ++sy)
            {
                if (sx == 0 && sy == 0)
                    continue;
                const coord_def n(d.x + sx, d.y + sy);
                // The bound has to be tested before cost_at() indexes the map with the neighbour.
                if (!offset_in_map(n) || cost_at(map, n) <= c)
                    continue;
                // Take a pillar at (1,0). The cell behind it, (2,0), is reached through (1,1) for
                // 5 and then by a step of (1,-1), which turns back in y and costs 17. The total of
                // 22 is over the limit of 20 at radius 2, so the cell is sheltered, but within the
                // limit of 30 at radius 3.
                const bool back = sx * d.x < 0 || sy * d.y < 0;
                const int nc = c + (back ? 17 : 5);
                if (cost_at(map, n) > nc && may_enter(n, nc))
                    open.push(entry(nc, n.x, n.y));
            }
    }
}

// The reached cells of each ring, in sweep order, the centre left out when
// skipped.
static std::vector<std::vector<coord_def>> reached_rings(const beam& bolt, int radius,
                                                         bool skip_centre)
{
    // INT_MAX marks an offset as not reached. The search lowers costs and never raises them, so
    // the map has to be filled before it starts.
    explosion_cost_map map;
    for (auto& column : map)
        for (int& c : column)
            c = INT_MAX;
    bolt.map_explosion(map, coord_def(0, 0), 0, radius, true, true);

    std::vector<std::vector<coord_def>> rings = explosion_sweep(radius);
    for (std::vector<coord_def>& ring : rings)
    {
        std::vector<coord_def> reached;
        // Skipping the centre only drops it from the result. The search still starts there, so the
        // cells around it are reached as usual.
        for (const coord_def& d : ring)
            if (cost_at(map, d) < INT_MAX && !(skip_centre && d == coord_def(0, 0)))
                reached.push_back(bolt.target + d);
        ring.swap(reached);
    }
    return rings;
}

// Gives the cells that explode() would sweep for this radius, in the same order, without changing
// the beam. It measures from the current target, which has to be set first.
std::vector<coord_def> beam::explosion_cells(int radius, bool skip_centre) const
{
    std::vector<coord_def> cells;
    for (const std::vector<coord_def>& ring :
         reached_rings(*this, std::min(radius, EXPLOSION_RADIUS_CAP), skip_centre))
        cells.insert(cells.end(), ring.begin(), ring.end());
    return cells;
}

// The cell shows in the map view of the window.
static bool cell_in_map_window(const coord_def& cell)
{
    const coord_def d = cell - yorel_view.vgrdc;
    return std::abs(d.x) <= yorel_view.view_half.x && std::abs(d.y) <= yorel_view.view_half.y;
}

// Needs target and ex_size to be final and the beam not yet in its explosion phase; nothing here
// clears the phase, so one beam explodes once. Returns true when the player saw a reached cell, or
// was told that the sanctuary contained the blast.
bool beam::explode(bool show_more, bool skip_centre)
{
    ASSERT(!special_explosion);
    ASSERT(!in_explosion_phase);
    ASSERT(ex_size > 0);

    // A random or chaos beam starts the blast from its base flavour again, whatever flavour it
    // last took on. For others the base follows the flavour, which explosion_message() may just
    // have changed.
    if (base_flavour == BEAM_RANDOM || base_flavour == BEAM_CHAOS)
        flavour = base_flavour;
    else
        base_flavour = flavour;

    const int radius = std::min(ex_size, EXPLOSION_RADIUS_CAP);
    in_explosion_phase = true;

    // A sanctuary at the centre stops the blast before any noise, drawing or effect. Sanctuary
    // cells elsewhere in the area are merely left out by the search.
    if (cell_in_sanctuary(target))
    {
        if (!is_tracer && player_sees_cell(target) && !name.empty())
        {
            mpr_literal(format_whole("By Zin's power, the %s is contained.", name.c_str()),
                        MSGCH_GOD);
            return true;
        }
        return false;
    }

    make_noise(10 + 5 * radius, target);

    // The cells are fixed before the first one is affected, so a wall or door that changes during
    // the sweep does not alter the reach.
    const std::vector<std::vector<coord_def>> rings = reached_rings(*this, radius, skip_centre);

    if (!is_tracer)
    {
        const int zap_tile = level_look->bolt_tile(colour);
        // All rings are drawn before any effect is applied. The delay comes once per ring,
        // including rings with no cell in view.
        for (const std::vector<coord_def>& ring : rings)
        {
            for (const coord_def& cell : ring)
                if (player_sees_cell(cell) && cell_in_map_window(cell))
                    display_effects->add_view_overlay(cell, zap_tile);
            set_need_redraw();
            delay_ms(50);
        }
    }

    const coord_def centre = target;
    int seen = 0;
    for (const std::vector<coord_def>& ring : rings)
        for (const coord_def& cell : ring)
        {
            // Sight is tested before the cell is affected, so the count goes by what was visible
            // when the blast arrived.
            if (player_sees_cell(cell))
                ++seen;
            affect_cell_at(cell);
        }
    // Callers find the centre in target again, whatever the work on the single cells did to it.
    target = centre;

    if (!is_tracer && seen > 0 && show_more)
        more_prompt();
    return seen > 0;
}

// ---------------------------------------------------------------------------
// The floor and its clouds.

void beam::affect_floor()
{
    // An explosion still in flight leaves the floor alone until it bursts. Tracers must not change
    // items or clouds, and they are turned away here.
    if ((is_explosion && !in_explosion_phase) || is_tracer || !harms_items)
        return;
    // Beams that burst without is_explosion set, such as the metal orb, count as 3 or 2 here, not
    // as 5.
    const int strength = is_explosion ? 5 : passes_through ? 3 : 2;
    expose_floor_items_to_element(flavour, pos(), strength);
    floor_clouds_at();
}

// Clouds a beam leaves, credited to the beam's side and killer.
static void beam_cloud(const beam& bolt, cloud_type type, const coord_def& where, int lifetime)
{
    place_cloud(type, where, lifetime, static_cast<::kill_category>(bolt.kill_category()),
                bolt.effect_killer(), -1);
}

// Cold meeting lava or fire meeting water makes steam.
static bool makes_steam(const beam& bolt, int feat)
{
    return (bolt.flavour == BEAM_COLD && feat == DNGN_LAVA)
           || (bolt.is_fiery() && is_watery_feature(feat));
}

void beam::floor_clouds_at()
{
    const coord_def here = pos();
    // Every beam in its explosion phase: also the orbs and blasts that
    // explode where they stop without being explosions themselves.
    if (in_explosion_phase)
        explosion_clouds_at();

    const int feat = grd(here);
    // This test comes after the explosion's own clouds, so a cell that just received one is
    // treated as clouded, and the trail clouds below are not added to it.
    if (cgrid(here) == NO_CLOUD)
    {
        if (name == "blast of poison")
            beam_cloud(*this, CLOUD_POISON, here, random2(4) + 2);
        if (makes_steam(*this, feat))
            beam_cloud(*this, CLOUD_STEAM, here, random2(5) + 2);
        // The product is the highest roll of the damage dice. Dice of 3d12 give 36, just enough,
        // and a lifetime of 36 / 30 + 1 = 2; 6d10 give 60 and a lifetime of 3.
        if (flavour == BEAM_COLD && is_watery_feature(feat) && damage.num * damage.size > 35)
            beam_cloud(*this, CLOUD_COLD, here, damage.num * damage.size / 30 + 1);
        if (name == "great blast of cold")
            beam_cloud(*this, CLOUD_COLD, here, random2(5) + 3);
        if (name == "ball of steam")
            beam_cloud(*this, CLOUD_STEAM, here, random2(5) + 2);
        if (flavour == BEAM_MIASMA)
            beam_cloud(*this, CLOUD_MIASMA, here, random2(5) + 2);
        if (name == "poison gas")
            beam_cloud(*this, CLOUD_POISON, here, random2(4) + 3);
        return;
    }

    const int slot = cgrid(here);
    cloud_record& cloud = env.cloud[slot];
    if (flavour == BEAM_POLYMORPH)
        cloud.type = static_cast<cloud_type>(1 + random2(8));
    // Fire and cold cancel out: the cloud goes, and the beam pays 5 extra range for it.
    if ((cloud.type == CLOUD_COLD && (flavour == BEAM_FIRE || flavour == BEAM_MAGMA))
        || (cloud.type == CLOUD_FIRE && flavour == BEAM_COLD))
    {
        delete_cloud(slot);
        if (can_hear_at(here))
            mpr("You hear a sizzling sound!", MSGCH_SOUND);
        range_spent += 5;
    }
}

// The cloud a potion flavour leaves.
static cloud_type potion_cloud(int flavour)
{
    // A definite flavour maps straight to its cloud. The random one draws from 0 to 10, where 0 to
    // 7 are one cloud each and 8 to 10 all fall to steam, 3 chances in 11.
    if (flavour != BEAM_POTION_RANDOM)
        return beam2cloud(static_cast<beam_type>(flavour));
    switch (random2(11))
    {
    case 0:
        return CLOUD_FIRE;
    case 1:
        return CLOUD_STINK;
    case 2:
        return CLOUD_COLD;
    case 3:
        return CLOUD_POISON;
    case 4:
        return CLOUD_BLACK_SMOKE;
    case 5:
        return CLOUD_GREY_SMOKE;
    case 6:
        return CLOUD_BLUE_SMOKE;
    case 7:
        return CLOUD_PURP_SMOKE;
    default:
        return CLOUD_STEAM;
    }
}

// Goes by the flavour and the name as explosion_message() left them, so it has to run after that
// method. It is called for each affected cell, and each cell rolls its own lifetimes.
void beam::explosion_clouds_at()
{
    const coord_def here = pos();
    const int feat = grd(here);
    // Steam replaces whatever the explosion would have left here, so a fiery blast over water
    // leaves no fire cloud and no vortex.
    if (makes_steam(*this, feat))
    {
        beam_cloud(*this, CLOUD_STEAM, here, random2(5) + 2);
        return;
    }

    if (flavour >= BEAM_POTION_STINKING_CLOUD && flavour <= BEAM_POTION_RANDOM)
    {
        // With power 100 this is 2d8, a lifetime of 2 to 16.
        const int lifetime = roll_dice(2, effect_power / 20 + 3);
        beam_cloud(*this, potion_cloud(flavour), here, lifetime);
    }
    if (name == "ice storm")
        beam_cloud(*this, CLOUD_COLD, here, random2avg(5, 2) + 2);
    if (name == "stinking cloud")
    {
        // Two statements fix the order of the two random draws; within one sum C++ leaves that
        // order open. With power 100 the lifetime is 0 to 3 plus 0 to 2 plus 1, so 1 to 6.
        const int base = random2(4);
        const int extra = random2(effect_power / 50 + 1);
        beam_cloud(*this, CLOUD_STINK, here, base + extra + 1);
    }
    if (name == "great blast of fire")
    {
        const int base = random2(5);
        int lifetime = base + roll_dice(2, effect_power / 5) + 1;
        // Long lifetimes are rolled again into 20 to 23. With power 100 the sum can reach 4 + 40 +
        // 1 = 45, so the cap matters often.
        if (lifetime > 20)
            lifetime = 20 + random2(4);
        beam_cloud(*this, CLOUD_FIRE, here, lifetime);

        // A vortex needs plain floor with no monster on it. affect_monster() exempts fire vortices
        // from this blast, so one placed here is not hurt by the same explosion.
        if (grd(here) == DNGN_FLOOR && mgrd(here) == NON_MONSTER && one_chance_in(4))
        {
            placement_request vortex;
            vortex.type = MONS_FIRE_VORTEX;
            vortex.base_type = MONS_PROGRAM_BUG;
            // The vortex sides with whoever fired: only a beam credited to KC_OTHER makes a
            // hostile one.
            vortex.behaviour = kill_category() == KC_OTHER ? BEH_HOSTILE : BEH_FRIENDLY;
            vortex.abj = 2;
            vortex.summon_type = 46;
            vortex.pos = here;
            vortex.foe = MHITNOT;
            vortex.god = yorel_state.is_god_acting() ? yorel_state.acting_god() : GOD_NO_GOD;
            vortex.power = you.your_level;
            vortex.level_type = you.level_type;
            place_monster_request(vortex);
        }
    }
}
