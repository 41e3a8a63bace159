/*
 * Moves the player about the level by teleport, blink and portal, and works the area effects of
 * halo, entombing, dispersal, recall and projected noise. Teleports and blinks first pass through
 * refusals (equipment, the Abyss, lost control), then find a cell, then move the player, and clean
 * up last. Blinks fall back on one another: the controlled one hands over to the directed or the
 * random one, and the random one may hand over to the directed one. They share the global player
 * state, above all the durations and the list of mesmerisers, which limits chosen destinations and
 * which entombing can shorten.
 */
#include "magic/spells3.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "actions/delay.h"
#include "actions/delay_completion.h"
#include "actions/interrupts.h"
#include "actions/level_change.h"
#include "actions/misc_lookups.h"
#include "actions/stairs.h"
#include "actions/target_choice.h"
#include "config/macro.h"
#include "dungeon_rules/noise.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "foundation/yesno.h"
#include "item_rules/item_leaving.h"
#include "items/item_record.h"
#include "items/randart.h"
#include "levelgen/abyss.h"
#include "levelgen/mon_place.h"
#include "magic/spells1.h"
#include "magic/spl-util-area.h"
#include "magic/spl-util.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_move_checks.h"
#include "monster_rules/mon_spells.h"
#include "monster_rules/mon_teleport.h"
#include "monsters/mon-util.h"
#include "monsters/mon_move.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_mesmer.h"
#include "player/player_queries.h"
#include "player/player_resists.h"
#include "player/species_type.h"
#include "player/stock_messages.h"
#include "player_rules/player_conditions.h"
#include "player_rules/player_move.h"
#include "religion/xom.h"
#include "travel/stash.h"
#include "world/branch.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/los.h"
#include "world/radius_iterator.h"
#include "world/rays.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10646 $");

// Draws of a random landing cell before the level is searched cell by cell:
// far more than any level with room to land needs, so ordinary teleports
// only ever draw.
static const int RANDOM_LANDING_DRAWS = 10000;
// A teleport in a labyrinth lands further than this (squared) from the
// centre.
static const int LABYRINTH_CENTRE_DISTANCE_SQ = 1155;

static bool teleport_prevented_by_equipment()
{
    // The property is summed over the equipment, so a single item carrying it is enough.
    return equipment_property_total(RAP_PREVENT_TELEPORTATION, true) > 0;
}

void toggle_delayed_teleport()
{
    if (teleport_prevented_by_equipment())
    {
        mpr("You feel a weird sense of stasis.");
        return;
    }
    // This comes after the stasis check, so a teleport already under way stays under way while the
    // equipment is worn.
    if (you.duration[DUR_TELEPORT])
    {
        mpr("You feel strangely stable.");
        you.duration[DUR_TELEPORT] = 0;
        return;
    }

    mpr("You feel strangely unstable.");
    // Normally 3 to 5 turns. In the Abyss four times in five another 5 to 14 are added, which
    // makes 8 to 19.
    you.duration[DUR_TELEPORT] = 3 + random2(3);
    if (you.level_type == LEVEL_ABYSS && !one_chance_in(5))
    {
        mpr("You have a feeling this translocation may take a while to kick in...");
        you.duration[DUR_TELEPORT] += 5 + random2(10);
    }
}

// Allies that were told to attack something lose the order when the Abyss
// moves the player away from it.
static void forget_pet_target_after_abyss_move()
{
    // An order aimed at the player is kept, since the player comes along; any other target is
    // dropped.
    if (you.pet_target != MHITYOU)
        you.pet_target = MHITNOT;
}

static bool valid_landing_cell(const coord_def& c)
{
    // The list of features is strict: doors, traps and special floor do not qualify. There is no
    // bounds check here, so callers pass only cells known to be on the map.
    return (grd(c) == DNGN_FLOOR || grd(c) == DNGN_SHALLOW_WATER) && !monster_at(c)
           && cgrid(c) == NO_CLOUD;
}

// The escape hatch up of a labyrinth marks its centre, the first one met
// scanning by columns.
static bool find_labyrinth_centre(coord_def& centre)
{
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            const coord_def c(x, y);
            if (in_bounds(c) && grd(c) == DNGN_ESCAPE_HATCH_UP)
            {
                centre = c;
                return true;
            }
        }
    // The centre is left untouched in this case. The caller then treats the level as an ordinary
    // one and drops the distance rule.
    return false;
}

// A random cell to land on. Cells are drawn until one qualifies; after a
// bounded number of draws the level is searched instead and a qualifying
// cell taken at random, any landing cell when none is far enough from a
// labyrinth's centre, and the player's own cell when there is none at all.
static coord_def random_landing_cell()
{
    coord_def centre;
    const bool labyrinth = you.level_type == LEVEL_LABYRINTH && find_labyrinth_centre(centre);
    // Outside a labyrinth this accepts every cell. Inside one, the limit of 1155 lets a cell 34
    // columns straight across through (34 * 34 = 1156), but not one 33 columns and 8 rows away
    // (1089 + 64 = 1153).
    const auto far_enough = [&](const coord_def& c)
    { return !labyrinth || distance_squared(c, centre) > LABYRINTH_CENTRE_DISTANCE_SQ; };

    for (int draw = 0; draw < RANDOM_LANDING_DRAWS; ++draw)
    {
        const int x = random_range(1, GXM - 2);
        const int y = random_range(1, GYM - 2);
        const coord_def c(x, y);
        if (valid_landing_cell(c) && far_enough(c))
            return c;
    }

    // The search covers the same cells as the draws, columns 1 to GXM - 2 and rows 1 to GYM - 2.
    // Cells too near the centre are kept apart in `any`, so that they serve only when `far` stays
    // empty.
    std::vector<coord_def> far, any;
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
        {
            const coord_def c(x, y);
            if (!valid_landing_cell(c))
                continue;
            any.push_back(c);
            if (far_enough(c))
                far.push_back(c);
        }
    const std::vector<coord_def>& pool = far.empty() ? any : far;
    // Returning the player's own cell lets the caller carry on as usual: it compares the cells and
    // reports a mere flicker.
    if (pool.empty())
        return you.pos();
    return pool[random2(static_cast<int>(pool.size()))];
}

// The player chooses the destination on the level map. While mesmerised,
// a cell that leads away from a beholder is refused and the choice asked
// for again.
static coord_def choose_teleport_destination()
{
    mpr("You may choose your destination (press '.' or delete to select).");
    mpr("Expect minor deviation.");
    more_prompt();

    // Declared outside the loop, so after a refusal the map prompt is handed the refused cell
    // again and not the starting value.
    coord_def pos(1, 0);
    while (true)
    {
        choose_level_map_cell(pos);
        redraw_screen();
        if (!you.duration[DUR_MESMERISED])
            return pos;

        bool refused = false;
        for (const int index : you.mesmerisers)
        {
            const monsters& beholder = menv[index];
            // The comparison is strict, so keeping the same distance is allowed. With a beholder 3
            // cells away, a destination 3 cells from it passes and one 4 cells from it is refused.
            // One such beholder is enough to refuse the cell.
            if (grid_distance(you.pos(), beholder.pos()) < grid_distance(pos, beholder.pos()))
            {
                mpr_literal("You cannot teleport away from " + beholder.name(DESC_NOCAP_THE, false)
                            + "!");
                mpr("Choose another destination (press '.' or delete to select).");
                more_prompt();
                refused = true;
                break;
            }
        }
        if (!refused)
            return pos;
    }
}

void teleport_immediately(bool allow_control, bool new_abyss_area)
{
    bool controlled = allow_control && !you.confused() && player_teleport_control(true, true, true)
                      && teleport_control_allowed(false);

    if (teleport_prevented_by_equipment())
    {
        mpr("You feel a strange sense of stasis.");
        return;
    }

    // These steps wait until the stasis check has passed, so a refused teleport interrupts nothing
    // and leaves the icy shield up. They also come before the move, while the player still stands
    // on the old cell.
    interrupt_delays(AI_TELEPORT);
    redraw_dungeon_view(true, false);
    stash_tracker.update_stash(-1, -1);
    if (you.duration[DUR_CONDENSATION_SHIELD] > 0)
        end_icy_shield();

    // The Abyss takes over completely: no destination is asked for, and the contamination, ring
    // and Xom steps below are skipped.
    if (you.level_type == LEVEL_ABYSS)
    {
        abyss_teleport(new_abyss_area);
        forget_pet_target_after_abyss_move();
        return;
    }

    // `controlled` may be cleared below when the teleport goes astray. This copy remembers that
    // the prompt appeared, which is what gives the ring away.
    const bool control_prompt_shown = controlled;
    bool large_change = false;
    if (controlled)
    {
        coord_def pos = choose_teleport_destination();

        // Draws in this order: x, y, then the chance of a second nudge.
        pos.x += random2(3) - 1;
        pos.y += random2(3) - 1;
        // One nudge shifts each axis by -1, 0 or 1; with the second the shift can reach 2. A pick
        // at column 20 thus ends between columns 18 and 22, and may leave the map even if the pick
        // did not.
        if (one_chance_in(4))
        {
            pos.x += random2(3) - 1;
            pos.y += random2(3) - 1;
        }

        // The player has not been moved yet in this case, so the random landing below starts from
        // the old cell.
        if (!in_bounds(pos))
        {
            mpr("Nearby solid objects disrupt your rematerialisation!");
            controlled = false;
        }
        else
        {
            // Asked before the move, because it is the view from the old cell that decides whether
            // the surroundings change much.
            large_change = !player_sees_cell(pos);
            you.move_to_pos(pos);
            if (valid_landing_cell(you.pos()))
                magic_contamination(1, true, false);
            else
            {
                // A wall or a creature there: the teleport goes astray
                // from where the player came out.
                large_change = false;
                controlled = false;
            }
        }
    }

    // Reached by uncontrolled teleports and by controlled ones that went astray. After a blocked
    // landing the player already stands on the blocked cell, so the messages below compare the new
    // cell with that one.
    if (!controlled)
    {
        const coord_def newpos = random_landing_cell();
        if (newpos == you.pos())
            mpr("Your surroundings flicker for a moment.");
        else if (player_sees_cell(newpos))
            mpr("Your surroundings seem slightly different.");
        else
        {
            mpr("Your surroundings suddenly seem different.");
            large_change = true;
        }
        you.move_to_pos(newpos);
    }

    if (large_change)
        handle_interrupted_swap(true, false, false);
    if (control_prompt_shown)
        identify_teleport_control_ring();

    // Only random landings amuse Xom, including controlled ones that went astray. Outside a
    // labyrinth there must also be a threat, judged at the place of arrival.
    if (!controlled)
    {
        if (you.level_type == LEVEL_LABYRINTH)
            raise_xom_interest(you.species == SP_MINOTAUR ? 128 : 255, 0, false);
        else if (monsters_threaten_player())
            raise_xom_interest(255, 0, false);
    }
}

int blink_toward_square(const coord_def& where, int power, int, actor*)
{
    if (where == you.pos())
        return 0;

    if (you.level_type == LEVEL_ABYSS)
    {
        abyss_teleport(false);
        forget_pet_target_after_abyss_move();
        return 1;
    }

    // The cap bounds the number of tries below: power 100 gives 10000 / 500 + 1 = 21, power 50
    // gives 6, and power 22 or less gives a single one.
    power = std::min(power, 100);
    // Two to seven cells in the chosen direction; the aim may lie off the
    // map, the landing cell never does.
    const int steps = random2(6) + 2;
    // `where` is a neighbour, so the difference is one step. From (20, 20) towards (21, 20) with 5
    // steps the aim is (25, 20).
    const coord_def aim = you.pos() + (where - you.pos()) * steps;

    const int tries = power * power / 500 + 1;
    for (int rejected = 0; rejected < tries; ++rejected)
    {
        coord_def cell;
        // The second call, with its third argument set, runs only when the first finds no cell.
        // When both fail the blink gives up at once, without using the remaining tries.
        if (!pick_random_nearby_cell(aim, cell, false, true, true, false)
            && !pick_random_nearby_cell(aim, cell, true, true, true, false))
        {
            return 0;
        }
        // The cell must be near the aim and clearly away from the player. An offset of 3 and 1
        // from the aim passes (10), 3 and 2 does not (13); an offset of 2 and 2 from the player
        // passes (8), 2 and 1 does not (5). A cell that fails costs one try.
        if (distance_squared(aim, cell) <= 10 && distance_squared(you.pos(), cell) > 7
            && player_sees_cell_no_trans(cell))
        {
            you.move_to_pos(cell);
            return 1;
        }
    }
    return 0;
}

int blink_in_direction(int power)
{
    // The prompt calls blink_toward_square with the neighbouring cell in the chosen direction, and
    // the result is passed on as it is.
    return spell_direction_prompt(blink_toward_square, power, &you);
}

void blink_randomly(bool allow_partial_control, bool override_abyss)
{
    ASSERT(!yorel_state.arena);

    if (teleport_prevented_by_equipment())
    {
        mpr("You feel a weird sense of stasis.");
        return;
    }
    if (you.level_type == LEVEL_ABYSS && !override_abyss && !one_chance_in(3))
    {
        mpr("The power of the Abyss keeps you in your place!");
        return;
    }

    // A landing cell is sought before control is considered, so a player with nowhere to go gets
    // the jittery message and no direction prompt. The directed blink picks its own cell and
    // ignores this one.
    coord_def target;
    if (!pick_random_nearby_cell(you.pos(), target, false, true, true, false)
        && !pick_random_nearby_cell(you.pos(), target, true, true, true, false))
    {
        mpr("You feel jittery for a moment.");
        return;
    }

    if (player_teleport_control() && !you.confused() && allow_partial_control
        && teleport_control_allowed(false))
    {
        mpr("You may select the general direction of your translocation.");
        blink_in_direction(100);
        identify_teleport_control_ring();
    }
    else
    {
        mpr("You blink.");
        you.move_to_pos(target);
        if (you.level_type == LEVEL_ABYSS)
        {
            abyss_teleport(false);
            forget_pet_target_after_abyss_move();
        }
    }

    // The early returns above skip this: a blink stopped by stasis, by the Abyss or for want of a
    // cell keeps the shield.
    if (you.duration[DUR_CONDENSATION_SHIELD] > 0)
        end_icy_shield();
}

// The controlled blink's end: a repeated or redone command stops here.
static int end_controlled_blink()
{
    yorel_state.stop_cmd_redo();
    yorel_state.stop_cmd_repetition();
    return 1;
}

// Asks for the controlled blink's destination until the player gives a
// visible cell the blink may reach; false when the player cancelled.
static bool choose_blink_destination(coord_def& dest, bool wizard)
{
    while (true)
    {
        target_choice choice;
        choose_target(choice, RESTRICT_CELL, TARG_ANY, -1, false, false, false, true,
                      "Blink to where?");
        // Picking the player's own cell counts as wanting to leave, just like a cancelled target
        // prompt. The wizard command leaves without the question.
        if (!choice.valid || choice.target == you.pos())
        {
            // Escape here, as at the target prompt, leaves: a second Escape
            // (or Enter, or a small y) cancels; n goes back to the target.
            if (wizard || yesno("Are you sure you want to cancel this blink?", true, 'y'))
            {
                stock_message(STOCK_OK_THEN);
                return false;
            }
            mesclr();
            continue;
        }
        // Written before the cell is checked, so the caller may use `dest` only when the result is
        // true.
        dest = choice.target;

        if (!wizard && you.duration[DUR_MESMERISED])
        {
            const monsters* held_by = nullptr;
            for (const int index : you.mesmerisers)
                if (grid_distance(you.pos(), menv[index].pos())
                    < grid_distance(dest, menv[index].pos()))
                {
                    held_by = &menv[index];
                    break;
                }
            if (held_by)
            {
                mpr_literal("You cannot blink away from " + held_by->name(DESC_NOCAP_THE, false)
                            + "!");
                // The messages are not cleared on this path, so the reason for the refusal is
                // still there when the prompt returns.
                continue;
            }
        }

        if (player_sees_cell_no_trans(dest) || (wizard && player_sees_cell_through_trans(dest)))
        {
            // The wall is dug out here because cast_controlled_blink turns a solid destination
            // into a random blink.
            if (wizard && grid_is_solid(grd(dest)))
                grd(dest) = DNGN_FLOOR;
            return true;
        }
        mesclr();
        if (player_sees_cell_through_trans(dest))
            mpr("You can't blink through translucent walls.");
        else
            mpr("You can only blink to visible locations.");
    }
}

int cast_controlled_blink(int power, bool high_level, bool wizard)
{
    ASSERT(!yorel_state.arena);

    if (yorel_state.is_repeating_cmd())
    {
        yorel_state.refuse_cmd_repeat("You can't repeat controlled blinks.");
        return end_controlled_blink();
    }

    if (!wizard && teleport_prevented_by_equipment())
    {
        mpr("You feel a weird sense of stasis.");
        return end_controlled_blink();
    }

    // Followers of Lugonu skip this roll only. If they end up in blink_randomly below, its own
    // Abyss roll still applies to them.
    if (!wizard && you.level_type == LEVEL_ABYSS && you.religion != GOD_LUGONU)
    {
        // The spell is held one time in three, lesser blinks two in three.
        const bool held = high_level ? one_chance_in(3) : !one_chance_in(3);
        if (held)
        {
            mpr("The power of the Abyss keeps you in your place!");
            return end_controlled_blink();
        }
    }

    if (!wizard && you.confused())
    {
        // blink_randomly makes its own checks again. A confused caster of the spell in the Abyss
        // must pass both rolls, 2 in 3 here and 1 in 3 there, so the blink works 2 times in 9.
        blink_randomly(false, false);
        return end_controlled_blink();
    }

    if (!wizard && !teleport_control_allowed(true))
    {
        mpr("A powerful magic interferes with your control of the blink.");
        // The directed blink's result goes straight back, so a cancelled direction reaches the
        // caller as -1 and not as a finished action.
        if (high_level)
            return blink_in_direction(power);
        blink_randomly(false, false);
        return end_controlled_blink();
    }

    coord_def dest;
    if (!choose_blink_destination(dest, wizard))
        return -1;

    // The choice of destination checks sight but not whether the cell is free, so a visible wall
    // or an occupied cell is caught here.
    if (grid_is_solid(grd(dest)) || monster_at(dest))
    {
        mpr("Oops! Maybe something was there already.");
        blink_randomly(false, false);
    }
    else if (you.level_type == LEVEL_ABYSS && !wizard)
    {
        // The chosen cell is not used: the Abyss shifts around the player instead, and no
        // contamination is added.
        abyss_teleport(false);
        forget_pet_target_after_abyss_move();
    }
    else
    {
        move_player_to_square(dest, false, true, true, false);
        // Leaving here spares the wizard command the contamination and the loss of the icy shield.
        if (wizard)
            return end_controlled_blink();
        magic_contamination(1, true, false);
    }

    if (!wizard && you.duration[DUR_CONDENSATION_SHIELD] > 0)
        end_icy_shield();
    return end_controlled_blink();
}

int halo_radius()
{
    if (you.religion != GOD_SHINING_ONE || you.piety < piety_threshold(0)
        || you.penance[GOD_SHINING_ONE])
        return 0;
    // Whole division: piety 59 gives a radius of 2, piety 60 gives 3, and from 160 on it stays at
    // 8.
    return std::min(8, you.piety / 20);
}

int halo_distance(const coord_def& pos, int radius)
{
    if (!in_grid_bounds(pos))
        return -1;
    // The view limit is measured from the centre of the map view, the halo itself from the player;
    // the two points need not be the same.
    const coord_def d = pos - yorel_view.vgrdc;
    if (std::abs(d.x) > yorel_view.view_half.x || std::abs(d.y) > yorel_view.view_half.y)
        return -1;
    const int dist = distance_squared(pos, you.pos());
    // Squares are compared, so no root is needed. With radius 3 an offset of 2 and 2 is inside
    // (8), and 3 and 1 is outside (10). The player's own cell gives 0, which is why -1 stands for
    // outside.
    return radius * radius >= dist ? dist : -1;
}

bool inside_halo(const coord_def& pos)
{
    const int radius = halo_radius();
    // The test for 0 is needed: with radius 0, halo_distance still returns 0 for the player's own
    // cell, which would count as lit without any halo.
    return radius != 0 && halo_distance(pos, radius) != -1;
}

bool entomb(int power)
{
    static const dungeon_feature_type walled_over[] = {
        DNGN_FLOOR,        DNGN_SHALLOW_WATER, DNGN_OPEN_DOOR,         DNGN_TRAP_MECHANICAL,
        DNGN_TRAP_MAGICAL, DNGN_TRAP_NATURAL,  DNGN_UNDISCOVERED_TRAP, DNGN_FLOOR_SPECIAL,
    };
    int walls = 0;
    for (radius_iterator ri(you.pos(), 1, true, false, true); ri; ++ri)
    {
        const coord_def c = *ri;
        // The chance of a gap shrinks with power: 1 in 2 at power 10, 1 in 10 at power 50. From 5
        // to 9 the divisor is 1, so every cell is skipped.
        if (mgrd(c) != NON_MONSTER || one_chance_in(power / 5))
            continue;
        // Only the listed features are walled over, so stairs, for instance, are never buried.
        if (std::find(std::begin(walled_over), std::end(walled_over), grd(c))
            == std::end(walled_over))
        {
            continue;
        }
        bool orb = false;
        // Items on a cell form a chain through `link`, ending at NON_ITEM. The whole pile is
        // searched, since the Orb may lie under other things, and this must happen before the
        // items are destroyed.
        for (int i = igrd(c); i != NON_ITEM; i = mitm[i].link)
            orb |= mitm[i].base_type == OBJ_ORBS;
        if (orb)
            continue;

        // Items, cloud and trap are removed before the cell becomes rock, so none of them is left
        // inside a wall. The items are lost, not pushed aside.
        destroy_items_at(c.x, c.y);
        if (cgrid(c) != NO_CLOUD)
            delete_cloud(cgrid(c));
        trap_record::clear_if_at(c);
        grd(c) = DNGN_ROCK_WALL;
        ++walls;
    }
    if (walls == 0)
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return false;
    }
    mpr("Walls emerge from the floor!");
    // A singer with a wall or anything opaque now between it and the player
    // lets go; the list is walked from its end, as releasing shortens it.
    auto& holders = you.mesmerisers;
    for (int i = static_cast<int>(holders.size()) - 1; i >= 0; --i)
    {
        // A release may remove more than one entry, so the index is checked again before it is
        // used; otherwise it could point past the end of the shortened list.
        if (i >= static_cast<int>(holders.size()))
            continue;
        const monsters& singer = menv[holders[i]];
        // A dead singer has no place to look from; the per-turn check drops it.
        if (!singer.alive())
            continue;
        // Zero means that nothing blocks the line between the two, so this singer keeps its hold.
        if (count_features_between(you.pos(), singer.pos(), DNGN_UNSEEN, DNGN_MAXWALL, true, true)
            == 0)
        {
            continue;
        }
        update_mesmeriser(singer, true);
        if (holders.empty())
        {
            you.duration[DUR_MESMERISED] = 0;
            break;
        }
    }
    return true;
}

// Returns 1 for any monster found, even one that resists, so cast_dispersal reports an empty
// shimmer only when nobody was there. Monsters that feed on translocation never get to the
// resistance roll; of those that pass it, half blink.
static int _disperse_monster(const coord_def& where, int power, int, actor*)
{
    monsters* mon = monster_at(where);
    if (!mon)
        return 0;
    if (mons_type_feeds_on_translocation(mon->type))
        monster_message(*mon, " resists.");
    else if (!monster_resists_magic(*mon, power))
        teleport_monster(*mon, true);
    else if (coinflip())
    {
        monster_message(*mon, " partially resists.");
        monster_blink(*mon, false);
    }
    else
        monster_message(*mon, " resists.");
    return 1;
}

void cast_dispersal(int power)
{
    if (apply_area_around_square(_disperse_monster, you.pos(), power, nullptr) == 0)
        mpr("The air shimmers briefly around you.");
}

// Portal's two prompts read keys until one is taken; escape leaves as 'x'
// does, so no prompt can hold the player for ever.
static bool quits_prompt(int key) { return key == 'x' || key == ESCAPE; }

// -1 up, +1 down, 0 when the player left.
static int portal_direction()
{
    mpr("Which direction ('<' for up, '>' for down, 'x' to quit)? ", MSGCH_PROMPT);
    // Unknown keys are ignored without a word. After a refusal at the top or bottom level the loop
    // goes on, so the player can still choose the other way.
    while (true)
    {
        const int key = getch_default();
        if (key == '<')
        {
            if (you.your_level == 0)
                mpr("You can't go any further upwards with this spell.");
            else
                return -1;
        }
        else if (key == '>')
        {
            // Levels count from 0, so the last one is the depth minus 1: in a branch 27 deep that
            // is 26.
            if (you.your_level + 1 == current_branch().depth)
                mpr("You can't go any further downwards with this spell.");
            else
                return 1;
        }
        else if (quits_prompt(key))
            return 0;
    }
}

// 1 to 9, or 0 when the player left.
static int portal_distance()
{
    mpr("How many levels (1 - 9, 'x' to quit)? ", MSGCH_PROMPT);
    while (true)
    {
        const int key = getch_default();
        // The 0 key is not accepted, which leaves 0 free to mean that the player left.
        if (key >= '1' && key <= '9')
            return key - '0';
        if (quits_prompt(key))
            return 0;
    }
}

int cast_portal()
{
    if (!player_in_branch(BRANCH_MAIN_DUNGEON))
    {
        mpr("This spell doesn't work here.");
        return -1;
    }
    if (grd(you.pos()) != DNGN_FLOOR)
    {
        mpr("You must find a clear area in which to cast this spell.");
        return -1;
    }
    // Checked before the prompts, so the player is not asked for a direction that cannot be used.
    // The cast still counts.
    if (you.game_direction == 2)
    {
        mpr("An empty arch forms before you, then disappears.");
        return 1;
    }

    const int direction = portal_direction();
    // The distance is asked for only once a direction is chosen. Leaving either prompt gives 0, so
    // one check below handles both.
    const int distance = direction != 0 ? portal_distance() : 0;
    if (distance == 0)
    {
        stock_message(STOCK_OK_THEN);
        return -1;
    }

    mpr("You fall through a mystic portal, and materialise at the foot of a staircase.");
    more_prompt();

    const int old_level = you.your_level;
    // Going 9 up from level index 2 gives -7 and is held at 0; 9 down from index 20 gives 29 and
    // is held at 26.
    const int target = std::clamp(old_level + direction * distance, 0, 26);
    // The descent adds the one level back.
    you.your_level = target - 1;
    // `old_level` is passed because your_level has already been overwritten. For the top level it
    // holds -1 until the descent adds its one.
    go_downstairs(old_level, DNGN_STONE_STAIRS_DOWN_I, 0);
    return 1;
}

static bool answers_recall(const monsters& mon, int kind)
{
    // Allies that cannot live on plain floor are left out, because recall only places monsters on
    // floor cells.
    if (!mon.alive() || !monster_is_friendly(mon) || !monster_habitable_grid(mon, DNGN_FLOOR))
        return false;
    switch (kind)
    {
    case 1:
        return mon.type == MONS_REAPER || monster_holiness(mon) == MH_UNDEAD;
    case 2:
        return is_orcish_follower(mon);
    default:
        // Kind 0 ends here, and so does any other number without a case of its own.
        return true;
    }
}

bool recall_allies(int kind)
{
    // The coin decides from which end the monster list is walked. Free cells can run out before
    // the list does, so this changes which allies are left behind.
    const bool downwards = coinflip();
    bool success = false;
    for (int step = 0; step < MAX_MONSTERS; ++step)
    {
        monsters& mon = menv[downwards ? MAX_MONSTERS - 1 - step : step];
        if (!answers_recall(mon, kind))
            continue;
        coord_def cell;
        if (!pick_free_cell_around(you.pos(), DNGN_FLOOR, 3, false, cell)
            || !move_monster_to(mon, cell))
        {
            // Ends the whole recall, not just this ally's turn: once a cell or a move fails, the
            // remaining allies are not tried.
            break;
        }
        // The ally has already been moved. The message's result only tells whether the player
        // noticed, so unseen arrivals alone still end in "Nothing appears to have answered your
        // call."
        if (monster_message(mon, " is recalled."))
            success = true;
    }
    if (!success)
        mpr("Nothing appears to have answered your call.");
    return success;
}

bool cast_projected_noise()
{
    mpr("Choose the noise's source (press '.' or delete to select).");
    more_prompt();
    coord_def pos(1, 0);
    choose_level_map_cell(pos);
    redraw_screen();

    // Silence at the source stops the noise before it is made, without any message.
    if (square_silenced(pos))
        return false;

    bool success = false;
    if (in_bounds(pos) && !grid_is_solid(grd(pos)))
    {
        make_noise(30, pos);
        success = true;
    }
    // A player standing in silence hears neither message, but the noise has been made by now and
    // the result still says so.
    if (square_silenced(you.pos()))
        return success;
    if (success)
    {
        mprf_channel(MSGCH_SOUND, "You hear a %svoice call your name.",
                     player_sees_cell(pos) ? "" : "distant ");
    }
    else
        mpr("You hear a dull thud.", MSGCH_SOUND);
    return success;
}
