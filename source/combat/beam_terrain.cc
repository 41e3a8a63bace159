// Beams meeting terrain and the end of a missile's flight: the line-of-fire
// question, digging, burning wax, crumbling statues, bouncing off walls, the
// landing of a thrown item, and the names of flavours and beams.
#include "combat/beam_terrain.h"

#include "combat/beam.h"

#include <cmath>

#include "dungeon_rules/terrain_change.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/item_leaving.h"
#include "item_rules/missile_beam.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_names.h"
#include "monsters/enchantments.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/species_type.h"
#include "religion/conduct.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

// Decides what happens when a beam meets a solid cell, and what becomes of a thrown item when its
// flight ends. affect_wall tries the outcomes in a fixed order: the player's refusal, an effect on
// the wall, a bounce, and finally a stop. Walls are opened through wall_to_floor, after which
// affect_special_wall looks at the cell again to see whether the beam may go on. Bouncing updates
// the ray, bounce_count, last_bounce_cell and range_spent together, since reflection and blame
// rely on them. The naming functions at the end only read the beam.
REVISION("$Rev: 10385 $");

// ---------------------------------------------------------------------------
// A beam in a solid cell.

// The player's tracer runs into a wall on the way to a seen, open target.
static bool asks_line_of_fire(const beam& bolt)
{
    // Only the player's tracer asks, so a refusal comes before anything real is fired.
    if (!bolt.is_tracer || !bolt.is_players())
        return false;
    const coord_def here = bolt.pos();
    // No question is asked once the tracer has met a foe, bounced or been reflected, as the shot
    // is then more than a blocked line. The in_bounds test must stay first because the last test
    // reads the grid at the target.
    return in_bounds(bolt.target) && !bolt.reached_target && here != bolt.target
           && here != bolt.source && bolt.foe_tally.count == 0 && bolt.flavour != BEAM_DIGGING
           && bolt.flavour <= BEAM_POTION_RANDOM && bolt.bounce_count == 0
           && bolt.reflection_count == 0 && player_sees_cell(bolt.target)
           && !grid_is_solid(grd(bolt.target));
}

// Asks whether to fire on through the wall; false when the player says no.
static bool confirm_line_of_fire(const beam& bolt)
{
    std::string what;
    const monsters* mon = monster_at(bolt.target);
    // An unseen monster is not named, so the prompt does not betray it; the terrain of the target
    // cell is described instead.
    if (mon && you.can_see(mon))
        what = monster_name(*mon, DESC_NOCAP_THE);
    else
        what = "the targeted " + describe_feature_at(bolt.target, false, DESC_PLAIN, false, false);
    const std::string wall = describe_feature_at(bolt.pos(), false, DESC_NOCAP_A, false, false);
    const std::string prompt =
        "Your line of fire to " + what + " is blocked by " + wall + ". Continue anyway?";
    return yesno(prompt.c_str(), false, 'n', true, true);
}

// Must be called with the beam in a solid cell. On return the beam has stopped, bounced, or is
// left free to go on through the cell.
void beam::affect_wall()
{
    const int feat = grd(pos());
    ASSERT(grid_is_solid(feat));

    if (asks_line_of_fire(*this) && !confirm_line_of_fire(*this))
    {
        // stop() alone would look like a normal end of flight; cancelled records that the player
        // refused.
        cancelled = true;
        stop();
        return;
    }

    if (affects_wall(feat))
    {
        affect_special_wall();
        return;
    }
    // The blast of an explosion does not bounce; it ends at the wall.
    if (bounces_off(feat) && !in_explosion_phase)
    {
        bounce();
        return;
    }

    // The explosion or the dropped item happens in front of the wall.
    if (pos() != source && ((is_explosion && !in_explosion_phase) || drop_item))
    {
        // Steps back at least once and ends at the first open cell, or at the source even if that
        // is solid, so it cannot back out behind the firer.
        do
            ray_regress(ray);
        while (ray_cell(ray) != source && grid_is_solid(grd(ray_cell(ray))));
        // Only a real explosion moves its target to the open cell; a tracer keeps the target that
        // was aimed at.
        if (is_explosion && !is_tracer)
            target = ray_cell(ray);
    }
    stop();
}

// The cell turns to floor through the terrain-change calls, so that items,
// markers and the map knowledge follow; its bloodstain goes too.
static void wall_to_floor(const coord_def& cell)
{
    terrain_changed_at(cell, DNGN_FLOOR);
    env.remembered_map(cell).flags &= ~MAP_BLOODY_FLAG;
}

// A fiery beam in a wax wall: burns it or softens it.
static void fire_meets_wax(beam& bolt)
{
    const coord_def here = bolt.pos();
    if (grd(here) != DNGN_WAX_WALL)
        return;
    const bool seen = player_sees_cell(here);
    const bool mummy = you.species == SP_MUMMY;
    // Burning depends on the beam's name, and hellfire burns wax only in its blast. Other fiery
    // beams merely soften it.
    const bool burns = bolt.name == "bolt of fire" || bolt.name == "bolt of magma"
                       || (bolt.name.find("hellfire") != std::string::npos
                           && bolt.in_explosion_phase);
    if (burns)
    {
        wall_to_floor(here);
        if (seen)
            bolt.message_once(MSGCH_PLAIN, "The wax bubbles and burns!");
        else if (!mummy)
            bolt.message_once(MSGCH_PLAIN, "You smell burning wax.");
        // The fire lasts 15 to 24 and is credited to whoever is to blame for the beam.
        place_cloud(CLOUD_FIRE, here, random2(10) + 15,
                    static_cast<::kill_category>(bolt.kill_category()), bolt.effect_killer());
        bolt.effect_noticed = true;
    }
    else if (bolt.flavour != BEAM_HELLFIRE)
    {
        if (seen)
            bolt.message_once(MSGCH_PLAIN, "The wax appears to soften slightly.");
        else if (!mummy)
            bolt.message_once(MSGCH_PLAIN, "You smell warm wax.");
    }
}

// A disintegrating beam grinds rock away and crumbles statues.
static void disintegrate_wall(beam& bolt)
{
    const coord_def here = bolt.pos();
    // Read before the cell changes: after wall_to_floor the grid holds floor, and the idol test
    // below needs the old feature.
    const int feat = grd(here);
    if (grid_is_rock_wall(feat) || feat == DNGN_WAX_WALL)
    {
        wall_to_floor(here);
        if (can_hear_at(here))
        {
            mpr("You hear a grinding noise.", MSGCH_SOUND);
            bolt.effect_noticed = true;
        }
    }
    else if (feat == DNGN_ORCISH_IDOL || feat == DNGN_GRANITE_STATUE)
    {
        wall_to_floor(here);
        if (can_hear_at(here))
        {
            if (player_sees_cell(here))
                mpr("The statue screams as its substance crumbles away!", MSGCH_SOUND);
            else
                mpr("You hear a hideous screaming!", MSGCH_SOUND);
        }
        else if (player_sees_cell(here))
            mpr("The statue twists and shakes as its substance crumbles away!");
        // Only an idol destroyed by the player's own beam counts as conduct; a monster's beam or a
        // plain statue does not.
        if (feat == DNGN_ORCISH_IDOL && bolt.firer_index == NON_MONSTER)
            apply_god_conduct(CONDUCT_DESTROY_ORCISH_IDOL, 8, true);
        bolt.effect_noticed = true;
    }
    // Disintegration ends at the first wall even when it opened the cell, unlike digging, which
    // may go on.
    bolt.stop();
}

void beam::affect_special_wall()
{
    // A tracer leaves the wall as it is and is not stopped here, so it goes on as if the wall gave
    // way.
    if (is_tracer)
        return;

    const coord_def here = pos();
    const int feat = grd(here);
    if (flavour == BEAM_DIGGING)
    {
        if (grid_is_rock_wall(feat))
        {
            wall_to_floor(here);
            // Once a flight; in silence the dug rock still counts as said,
            // so that no "nothing happens" follows.
            if (!message_shown)
            {
                if (!square_silenced(you.pos()))
                {
                    mpr("You hear a grinding noise.", MSGCH_SOUND);
                    effect_noticed = true;
                }
                message_shown = true;
            }
        }
    }
    else if (is_fiery())
        fire_meets_wax(*this);
    else if (flavour == BEAM_DISINTEGRATION || flavour == BEAM_NUKE)
        disintegrate_wall(*this);

    // The grid is read again instead of using feat, because the cell may be floor by now. A beam
    // that opened its cell flies on; one that changed nothing stops.
    if (grid_is_solid(grd(here)))
        stop();
}

// ---------------------------------------------------------------------------
// Bouncing.

void beam::bounce()
{
    // Kept for two uses: to put the ray back if no open cell is found, and to compare angles for
    // chaos beams.
    const los_ray old_ray = ray;
    const int old_range_spent = range_spent;

    do
    {
        // The way back always meets an open cell on a real flight; a ray
        // that finds none within the map's width and height (or leaves the
        // map) ends the beam where it is instead of stepping on for ever.
        int steps_back = 0;
        while (in_bounds(ray_cell(ray)) && grid_is_solid(grd(ray_cell(ray)))
               && steps_back < GXM + GYM)
        {
            ray_regress(ray);
            ++steps_back;
        }
        if (!in_bounds(ray_cell(ray)) || grid_is_solid(grd(ray_cell(ray))))
        {
            // The ray was moved while searching, so it is restored and the beam ends in the cell
            // where it met the wall.
            ray = old_ray;
            stop();
            return;
        }
        // Recorded before the ray turns, because reflect() sends a bounced beam back to this open
        // cell.
        last_bounce_cell = ray_cell(ray);
        ray_bounce(ray);
        ++bounce_count;
        // In a corner the turned ray may enter another wall at once, and the loop bounces it
        // again. Two bounces there cost 4 range, and the loop ends when the range runs out.
        range_spent += 2;
    } while (range_spent < range && grid_is_solid(grd(ray_cell(ray))));

    if (base_flavour != BEAM_CHAOS)
        return;

    // A chaos beam leaves at a random angle, but only if the plain bounce ended in an open cell.
    if (!grid_is_solid(grd(ray_cell(ray))))
    {
        const double old_deg = ray_angle(old_ray);
        const double new_deg = ray_angle(ray);
        double diff = std::fabs(old_deg - new_deg);
        if (diff >= 180.0)
            diff -= 180.0;
        const double half = diff / 2.0;
        for (int tries = 0; tries < 20; ++tries)
        {
            // random_range takes whole numbers, so the angles are scaled by 10000 to keep four
            // decimals. Turning from 40 to 100 degrees gives a half of 30 and an offset between
            // -60 and 120.
            const int low = static_cast<int>(std::trunc((half - 90.0) * 10000.0));
            const int high = static_cast<int>(std::trunc((half + 90.0) * 10000.0));
            double offset = random_range(low, high) / 10000.0;
            // Mirrors the offset when the bounce turned the other way, so the spread leans to the
            // same side as the turn.
            if (new_deg < old_deg)
                offset = -offset;
            los_ray turned = ray;
            set_ray_angle(turned, new_deg + offset);
            // A copy is advanced to test the next cell, so the beam itself does not move. If all
            // 20 tries lead into walls or off the map, the plain bounce stands.
            los_ray probe = turned;
            ray_advance_shortcut(probe, true, nullptr);
            if (in_bounds(ray_cell(probe)) && !grid_is_solid(grd(ray_cell(probe))))
            {
                ray = turned;
                break;
            }
        }
    }
    // Gives a chaos beam back what its bounces cost: with range 10 and one bounce, range becomes
    // 12, so the distance left is unchanged.
    range += range_spent - old_range_spent;
}

// ---------------------------------------------------------------------------
// The landing missile.

void beam::drop_object()
{
    ASSERT(item != NULL && is_valid_item(*item));
    // Tracers and beams of other flavours leave nothing on the ground, even if they carry an item.
    if (is_tracer || flavour != BEAM_MISSILE)
        return;

    const coord_def here = pos();
    // A summoned item vanishes instead of landing. The early return matters, as the code below
    // would put it on the floor.
    if (item->flags & ISFLAG_SUMMONED)
    {
        if (player_sees_cell(here))
        {
            // The firer stays null when the index is not that of a monster, so menv is not read
            // out of range.
            const monsters* firer = static_cast<unsigned>(firer_index) < MAX_MONSTERS
                                        ? &menv[firer_index]
                                        : nullptr;
            mpr_literal(format_whole("%s %s!", item_name(*item, DESC_CAP_THE).c_str(),
                                     summoned_item_vanish_verb(firer, *item).c_str()));
        }
        item_was_destroyed(*item, firer_index);
        return;
    }

    // True means the missile is taken over by an explosion, so nothing is left to drop.
    if (setup_exploding_missile(*item, here, false))
        return;

    if (item->base_type == OBJ_MISSILES && item->sub_type == MI_THROWING_NET)
    {
        const monsters* mon = monster_at(here);
        const bool holds_someone = (here == you.pos() && you.attribute[ATTR_HELD])
                                   || (mon && has_enchantment(*mon, ENCH_HELD));
        // Only one net holds a captive in a cell. A further net landing there stays an ordinary
        // item that can be picked up.
        if (holds_someone && get_trapping_net(here) == NON_ITEM)
            set_item_stationary(*item);
    }
    move_item_to_cell(*item, here, 1);
}

// ---------------------------------------------------------------------------
// Names.

std::string beam_type_name(int flavour)
{
    // Indexed by flavour, so the order must follow the enum and a new flavour needs its name at
    // the same position; a missing last entry would be a null pointer. Some names occur more than
    // once, so a name does not identify a flavour.
    static const char* const names[NUM_BEAM_TYPES] = {
        "none", "missile", "magic missile", "fire", "cold", "magic", "electricity", "poison",
        "negative energy", "acid", "miasma", "spores", "poison arrow", "hellfire",
        "sticky fire", "steam", "energy", "holy energy", "fragments", "magma", "ice", "nuke",
        "random", "chaos", "slow", "haste", "healing", "paralysis", "confusion",
        "invisibility", "digging", "teleportation", "polymorph", "enslave", "banishment",
        "degeneration", "enslave undead", "enslave soul", "pain", "dispel undead",
        "disintegration", "enslave demon", "blink", "petrify", "backlight", "sleep",
        "poison", "poison", "miasma", "steam", "fire", "cold", "black smoke", "grey smoke",
        "blue smoke", "purple smoke", "random potion", "visual effects", "torment damage",
        "steal food",
    };
    if (flavour >= 0 && flavour < NUM_BEAM_TYPES)
        return names[flavour];
    if (flavour == NUM_BEAM_TYPES)
        fatal_internal_error("invalid beam type");
    fatal_internal_error("unknown beam type");
}

// The first source that fits wins: the brief name, the carried item, then the flavour. The flags
// passed for the item leave out its identification, cosmetic and racial details.
std::string beam::display_name() const
{
    if (!brief_name.empty())
        return brief_name;
    if (item && is_valid_item(*item))
        return item_name(*item, DESC_NOCAP_A, false, false, true, false,
                         ISFLAG_IDENT_MASK | ISFLAG_COSMETIC_MASK | ISFLAG_RACIAL_MASK);
    // Tests base_flavour, because the current flavour of such a beam can differ from it during
    // flight.
    if (base_flavour == BEAM_RANDOM || base_flavour == BEAM_CHAOS)
        return beam_type_name(base_flavour);
    if (flavour == BEAM_FIRE && name == "sticky fire")
        return "sticky fire";
    if (flavour == BEAM_ELECTRICITY && passes_through)
        return "lightning";
    // Flavours listed before fire, such as missiles, say little by themselves, so the beam's own
    // name is used.
    if (flavour < BEAM_FIRE)
        return name;
    return beam_type_name(flavour);
}

std::string beam::firer_name() const
{
    // The two special values must be dealt with before who is used as an index into menv.
    const int who = source_index();
    if (who == MHITYOU)
        return "self";
    if (who == MHITNOT)
        return "";
    ASSERT(static_cast<unsigned>(who) < static_cast<unsigned>(MAX_MONSTERS));
    return monster_name(menv[who], DESC_PLAIN);
}
