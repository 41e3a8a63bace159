// The dungeon cards: water around the player, glass walls, mapping and
// detection, digging, the Trowel's altar, statues or portal vault, a field
// of traps, and the Stairs, which slide the staircases in view towards the
// player or away from him, in turn.
#include "item_rules/card_effects_dungeon.h"

#include "foundation/command_type.h"
#include "foundation/message_literal.h"
#include "items/card_effects_groups.h"

#include <string>
#include <utility>
#include <vector>

#include "actions/player_rules.h"
#include "combat/beam.h"
#include "dungeon_rules/magic_mapping.h"
#include "dungeon_rules/terrain_change.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/card_effects.h"
#include "item_rules/card_effects_summoning.h"
#include "items/decks.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/dgn_population.h"
#include "levelgen/map_choice.h"
#include "levelgen/map_list.h"
#include "levelgen/map_on_level.h"
#include "magic/holy_word_torment.h"
#include "magic/spl-cast-perform.h"
#include "magic/spl-wards.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/stock_messages.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/feature_table.h"
#include "world/los.h"
#include "world/los_ray.h"
#include "world/radius_iterator.h"
#include "world/rays.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10540 $");

// The Stairs draws of this run: odd pushes, even pulls. Not saved.
static int stairs_draws = 0;

// The next draw after this pulls the stairs, since a count of 0 is even.
void reset_stairs_card_count() { stairs_draws = 0; }

// All water made by the Water card is laid through this one call, so each change is reported with
// the same flags.
static void _water_at(const coord_def& c, dungeon_feature_type feat)
{
    terrain_changed_at(c, feat, true, false, false);
}

// About half the floor cells in range are flooded. With deep water allowed, half of those are
// deep, so a floor cell ends up a quarter deep, a quarter shallow and half dry.
static void _create_pond(int radius, bool allow_deep)
{
    for (radius_iterator ri(you.pos(), radius, false, true, true); ri; ++ri)
    {
        if (!coinflip() || grd(*ri) != DNGN_FLOOR)
            continue;
        const bool deep = allow_deep && coinflip();
        _water_at(*ri, deep ? DNGN_DEEP_WATER : DNGN_SHALLOW_WATER);
    }
}

// The tide: shallow water deepens beside deep water, and floor beside water
// goes under, twice over.
static void _deepen_water(int radius)
{
    // Cells change in place, so water laid earlier in a pass already counts for the cells visited
    // after it, and the second pass builds on the first.
    for (int pass = 0; pass < 2; ++pass)
        for (radius_iterator ri(you.pos(), radius, false, true, false); ri; ++ri)
        {
            const coord_def c = *ri;
            // The player's own square is kept out of this step, so the tide cannot put deep water
            // under him.
            if (grd(c) == DNGN_SHALLOW_WATER && c != you.pos())
            {
                const int deep = count_neighbours(c.x, c.y, DNGN_DEEP_WATER);
                // A shallow cell with no deep neighbour still has 1 chance in 8; with seven or
                // more it is certain.
                if (x_in_y_chance(deep + 1, 8))
                    _water_at(c, DNGN_DEEP_WATER);
            }
            if (grd(c) == DNGN_FLOOR)
            {
                const int a = random2(3);
                const int deep = count_neighbours(c.x, c.y, DNGN_DEEP_WATER);
                const int shallow = count_neighbours(c.x, c.y, DNGN_SHALLOW_WATER);
                // One wet neighbour is never enough, as the roll can then only be 0. Two give 1
                // chance in 6, and eight give 3 in 4. The player's square is not exempt here, but
                // it only becomes shallow.
                if (a < random2(deep + shallow))
                    _water_at(c, DNGN_SHALLOW_WATER);
            }
        }
}

static void _water_card(int power, int rarity)
{
    const int level = card_power_level(power, rarity);
    if (level == 0)
    {
        mpr("You create a pond!");
        _create_pond(4, false);
    }
    else if (level == 1)
    {
        mpr("You feel the tide rushing in!");
        // The pond has to come first: the tide spreads from water that is already there, and on
        // dry ground it would do nothing.
        _create_pond(6, true);
        _deepen_water(6);
    }
    else
    {
        mpr("Water floods your area!");
        for (radius_iterator ri(you.pos(), 8, false, true, false); ri; ++ri)
        {
            const coord_def c = *ri;
            // The trap goes before the cell is read, so the floor test sees the cell as the
            // clearing left it.
            trap_record::clear_if_at(c);
            if (grd(c) != DNGN_FLOOR)
                continue;
            // The player keeps his footing.
            if (c == you.pos())
                _water_at(c, DNGN_SHALLOW_WATER);
            else
                _water_at(c, coinflip() ? DNGN_DEEP_WATER : DNGN_SHALLOW_WATER);
        }
    }
}

static void _dowsing_card(int power, int rarity)
{
    const int level = card_power_level(power, rarity);
    bool effects[3] = {false, false, false};
    // One effect is certain at every level. The second pick at level 1 may hit the same one, so
    // two effects come up only 2 times in 3.
    effects[random2(3)] = true;
    if (level == 1)
        effects[random2(3)] = true;
    if (level == 2)
        effects[0] = effects[1] = effects[2] = true;

    if (effects[0])
        cast_detect_secret_doors(random2(quarter_of(power)));
    if (effects[1])
        cast_detect_traps(random2(quarter_of(power)));
    if (effects[2])
    {
        mpr("You feel telepathic!");
        you.duration[DUR_TELEPATHY] = random2(quarter_of(power));
    }
}

// Returns whether anything was made, which the caller uses to decide if the draw counted. Level 2
// tries a portal vault, level 1 makes constructs or a statue feature, and level 0 turns the
// player's own floor cell into an altar.
static bool _trowel_card(int power, int rarity)
{
    // Refused before any roll, so that nothing is built over stairs or an altar the player stands
    // on.
    if (is_stair_or_altar_feature(grd(you.pos())))
    {
        mpr("The dungeon trembles momentarily.");
        return false;
    }
    const int level = card_power_level(power, rarity);
    bool done = false;

    if (level == 2)
    {
        const map_def* map = random_map_for_tag("trowel_portal", false);
        bool placed = false;
        if (map)
        {
            // Holds the message state from before the placement. The restore must follow before
            // the result is announced, or that message would be held back too.
            bool saved = false;
            suppress_messages(saved);
            placed = place_map_on_level(map, true, true, you.pos());
            restore_messages(saved);
        }
        // A portal that found no room is no more real than a missing one.
        mpr(placed ? "A mystic portal forms."
                   : "A buggy portal flickers into view, then vanishes.");
        done = true;
    }
    else if (level == 1)
    {
        if (coinflip())
        {
            // Relies on three statue types standing in a row in the monster list, starting with
            // this one. The golems below need six in a row in the same way.
            const int statue = MONS_ORANGE_CRYSTAL_STATUE + random2(3);
            const bool statue_came = card_summon(statue, false, 0, true) != -1;
            if (statue_came)
                mpr("A menacing statue appears!");
            const bool golem_came = card_summon(MONS_CLAY_GOLEM + random2(6), true, 5, true) != -1;
            if (golem_came)
                mpr("You construct a golem!");
            if (statue_came && golem_came)
                mpr("The constructs glare at each other.");
            // Either construct alone makes the draw count.
            done = statue_came || golem_came;
        }
        else
        {
            // An out of bounds cell stands for no free floor beside the player; the card then
            // makes nothing.
            const coord_def spot = random_free_adjacent_floor(you.pos());
            if (in_bounds(spot))
            {
                grd(spot) = coinflip() ? DNGN_ORCISH_IDOL : DNGN_GRANITE_STATUE;
                mpr("A statue takes form beside you.");
                done = true;
            }
        }
    }
    else if (grd(you.pos()) == DNGN_FLOOR)
    {
        const int god = random2(NUM_GODS);
        grd(you.pos()) = altar_for_god(god);
        // The cell is read back because the altar looked up for a god may itself be plain floor,
        // in which case nothing has grown.
        if (grd(you.pos()) != DNGN_FLOOR)
        {
            mprf_channel(MSGCH_PLAIN, "An altar to %s grows from the floor before you!",
                         god_display_name(god).c_str());
            done = true;
        }
    }

    if (!done)
        stock_message(STOCK_NOTHING_HAPPENS);
    return done;
}

// Level 0, 1 and 2 give a radius of 2, 4 and 6, and a chance per free floor cell of 1 in 4, 1 in 3
// and 1 in 2, so a better card is both wider and denser.
static void _minefield_card(int power, int rarity)
{
    const int level = card_power_level(power, rarity);
    for (radius_iterator ri(you.pos(), 2 * level + 2, false, false, true); ri; ++ri)
    {
        const coord_def c = *ri;
        if (grd(c) != DNGN_FLOOR || trap_on_square(c) || !one_chance_in(4 - level))
            continue;
        // In the Abyss the hazards are deep water and lava in place of traps.
        if (you.level_type == LEVEL_ABYSS)
            grd(c) = coinflip() ? DNGN_DEEP_WATER : DNGN_LAVA;
        else
            place_trap_at(c, 255);
    }
}

// Slides one staircase to the floor cell found by searching back along the
// ray; false when the ray holds none.
static bool _slide_stair_along(los_ray& ray, const coord_def& stair, bool away)
{
    // The ray starts at its far end and is walked back, so the first visible floor cell found is
    // the longest slide possible. The step limit keeps an odd ray from looping on.
    for (int step = 0; step < 100; ++step)
    {
        const coord_def c = ray.pos();
        if (player_sees_cell(c) && grd(c) == DNGN_FLOOR)
        {
            // Name and glyph are taken while the staircase is still in its old cell; after the
            // swap that cell holds floor.
            const std::string name = describe_feature_at(stair, false, DESC_CAP_THE, false, false);
            mpr_literal(
                format_whole("%s slides %s you!", name.c_str(), away ? "away from" : "towards"),
                MSGCH_PLAIN);

            const feature_display_row& shown = feature_display_entry(grd(stair));
            // This beam only draws the staircase gliding from its old cell to the new one. The
            // move itself is the swap that follows.
            beam visual;
            visual.flavour = BEAM_VISUAL_EFFECTS;
            visual.range = 30000;
            visual.glyph = static_cast<unsigned>(shown.glyph);
            visual.colour = shown.colour;
            visual.name = "STAIR BEAM";
            visual.draw_delay_ms = 50;
            visual.source = stair;
            visual.target = c;
            visual.fire();
            redraw_dungeon_view(true, true);

            if (!swap_features(stair, c, false, false))
                mpr_literal(format_whole("_move_stair(): failed to move %s", name.c_str()),
                            MSGCH_ERROR);
            return true;
        }
        ray_regress(ray);
        const coord_def back = ray.pos();
        // Walking back ends at the map edge, the player or the staircase itself, as no useful cell
        // lies behind them.
        if (!map_bounds(back) || back == you.pos() || back == stair)
            return false;
    }
    return false;
}

// Sets the repelling durations, then tries to slide each staircase in range along a ray between it
// and the player. The ray is followed to where it is blocked, and the landing cell is searched for
// backwards from there.
static void _move_stair()
{
    you.duration[DUR_REPEL_STAIRS_MOVE] = 0;
    you.duration[DUR_REPEL_STAIRS_CLIMB] = 0;
    // Just one of the two durations is left running: the first when the player is not on a
    // staircase, the second when he is.
    if (grid_stair_direction(grd(you.pos())) == CMD_NO_CMD)
        you.duration[DUR_REPEL_STAIRS_MOVE] = 1000;
    else
        you.duration[DUR_REPEL_STAIRS_CLIMB] = 500;

    // The staircases are listed before any is moved, so one that slides into a cell not yet
    // visited is not picked up twice.
    std::vector<coord_def> stairs;
    for (radius_iterator ri(you.pos(), 8, false, true, true); ri; ++ri)
        if (grid_stair_direction(grd(*ri)) != CMD_NO_CMD && grd(*ri) != DNGN_ENTER_SHOP)
            stairs.push_back(*ri);
    // Leaves before the counter goes up, so a draw with no stairs in range does not use up its
    // turn of push or pull.
    if (stairs.empty())
    {
        mpr("No stairs available to move.");
        return;
    }
    // An even shuffle. The order matters because a staircase moved early can take the floor
    // another would have landed on.
    for (int i = static_cast<int>(stairs.size()) - 1; i > 0; --i)
        std::swap(stairs[i], stairs[random2(i + 1)]);

    const bool away = stairs_draws % 2 == 1;
    for (const coord_def& stair : stairs)
    {
        // A staircase next to the player cannot be pulled any closer.
        if (!away && is_adjacent(stair, you.pos()))
            continue;
        los_ray ray;
        // A pull follows the ray from the staircase to the player; a push starts at the player and
        // runs on through the staircase.
        const coord_def from = away ? you.pos() : stair;
        const coord_def to = away ? stair : you.pos();
        if (!find_ray(from, to, true, ray, 0, true, false))
        {
            mprf_channel(MSGCH_ERROR, "Couldn't find ray between player and stairs.");
            continue;
        }
        // Steps off the player's own cell, which would otherwise end the walk below at once.
        if (away)
            ray_advance(ray);

        bool crossed = false;
        int from_stair = 0;
        // Counts the open, visible cells from the staircase onward, the staircase included.
        // Pushing one that is 3 cells away with a wall at 6 counts cells 3, 4 and 5, so two lie
        // beyond it.
        for (int step = 0; step < 100; ++step)
        {
            const coord_def c = ray.pos();
            if (!map_bounds(c) || !player_sees_cell(c) || grid_is_solid_at(c) || c == you.pos())
                break;
            if (c == stair)
                crossed = true;
            if (crossed)
                ++from_stair;
            ray_advance(ray);
        }
        const int beyond = from_stair - 1;
        const coord_def stop = ray.pos();
        const bool stop_solid = map_bounds(stop) && grid_is_solid_at(stop);
        // Something solid lies between the staircase and the player, so it cannot be pulled.
        if (!away && stop_solid)
            continue;
        if (away)
        {
            if (!crossed)
            {
                if (stop_solid)
                    continue;
                mprf_channel(MSGCH_ERROR, "Ray didn't cross stairs.");
            }
            // Also catches a ray that never met the staircase, where the count is -1.
            if (beyond < 1)
                continue;
        }
        // A cell off the map or under the player is no place to start the search. A pull from 4
        // cells away stops at the player and steps back to distance 1. A wall needs no such step,
        // since the search passes over it.
        if (!map_bounds(stop) || stop == you.pos())
            ray_regress(ray);
        _slide_stair_along(ray, stair, away);
    }
    // The draw counts even if every staircase stayed where it was, so the next one goes the other
    // way.
    ++stairs_draws;
}

// Only the Trowel can report that the draw came to nothing; the other cards count whatever they
// achieve.
bool dungeon_card_effect(int card, int power, int rarity)
{
    switch (card)
    {
    case CARD_WATER:
        _water_card(power, rarity);
        break;
    case CARD_VITRIFICATION:
        // Level 2 uses a fixed 1000. Otherwise power 400 gives 2 to 11.
        vitrify_area(card_power_level(power, rarity) == 2 ? 1000 : random2(power / 40) + 2);
        break;
    case CARD_MAP:
        // The radius is rolled in its own statement so that it comes before the roll passed beside
        // it. Power 300 gives 15 to 44.
        if (const int map_radius = random2(power / 10) + 15;
            !magic_mapping(map_radius, random2(power), true, false))
            mpr("The map is blank.");
        break;
    case CARD_DOWSING:
        _dowsing_card(power, rarity);
        break;
    case CARD_SPADE:
        perform_spell(SPELL_DIG, random2(quarter_of(power)), false);
        break;
    case CARD_TROWEL:
        return _trowel_card(power, rarity);
    case CARD_MINEFIELD:
        _minefield_card(power, rarity);
        break;
    case CARD_STAIRS:
        _move_stair();
        break;
    default:
        break;
    }
    return true;
}
