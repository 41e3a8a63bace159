/*
 * Fires a beam from its source towards its target and works its effects on the cells it crosses.
 * fire() wraps fire_beam(), which sets the beam up, picks a ray, lets fly() call affect_cell()
 * cell by cell and ends with finish_beam(). A tracer takes the same path as a trial: it tallies
 * whom it would hurt or help, and fire() then puts its flight state back. The code asks pos()
 * where the beam is, and base_flavour keeps the true kind while flavour may be rolled anew for
 * each cell.
 */
#include "combat/beam.h"

#include <algorithm>

#include "config/colours.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/display_effects.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_names.h"
#include "monster_rules/monsters_in_view.h"
#include "monsters/mon-util.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "player/stock_messages.h"
#include "player_rules/player_move.h"
#include "religion/conduct.h"
#include "religion/xom.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/level_look.h"
#include "world/los.h"
#include "world/rays.h"
#include "world/terrain.h"

REVISION("$Rev: 10470 $");

// ---------------------------------------------------------------------------
// Queries.

coord_def beam::pos() const
{
    // An explosion works on cells off the ray, and a beam aimed at its own cell never gets a ray,
    // so in both cases the target stands for the position.
    if (in_explosion_phase || target_is_position)
        return target;
    return ray_cell(ray);
}

// Rests on the order of the enum: a flavour placed between BEAM_SLOW and BEAM_SLEEP becomes an
// enchantment, which also makes it invisible and keeps it from bouncing.
bool beam::is_enchantment() const { return flavour >= BEAM_SLOW && flavour <= BEAM_SLEEP; }

bool beam::is_invisible() const { return glyph == 0 || is_enchantment(); }

bool beam::is_blockable() const
{
    return !passes_through && !is_explosion && flavour != BEAM_ELECTRICITY;
}

bool beam::is_fiery() const
{
    return flavour == BEAM_FIRE || flavour == BEAM_HELLFIRE || flavour == BEAM_MAGMA;
}

bool beam::affects_wall(int feature) const
{
    // Digging and nuke beams affect any feature, disintegration only with three or more dice, and
    // fiery beams only wax.
    if (flavour == BEAM_DIGGING || flavour == BEAM_NUKE)
        return true;
    if (flavour == BEAM_DISINTEGRATION)
        return damage.num > 2;
    return is_fiery() && feature == DNGN_WAX_WALL;
}

bool beam::bounces_off(int feature) const
{
    // Asks base_flavour, because flavour holds the kind rolled for this cell. It must come before
    // the enchantment test, or chaos that rolled slow would not bounce.
    if (base_flavour == BEAM_CHAOS)
        return grid_is_solid(feature);
    if (is_enchantment())
        return false;
    // True for open floor as well, so the answer only has a meaning for a solid feature.
    if (flavour == BEAM_ELECTRICITY)
        return feature != DNGN_METAL_WALL;
    if (flavour == BEAM_FIRE || flavour == BEAM_COLD)
        return feature == DNGN_GREEN_CRYSTAL_WALL;
    return false;
}

// Other beams fly on past the target until their range is spent or something else ends the flight.
bool beam::stops_at_target() const { return is_explosion || bursts_into_cloud || aimed_at_spot; }

bool beam::is_players() const
{
    return killer == KILL_PLAYER || killer == KILL_PLAYER_MISSILE || killer == KILL_PLAYER_OTHER;
}

// A valid menv index: the sentinel and the negative anonymous friend are
// not, read as unsigned.
static bool firer_is_monster_index(int index)
{
    return static_cast<unsigned>(index) < static_cast<unsigned>(MAX_MONSTERS);
}

int beam::kill_category() const
{
    if (is_players())
        return KC_YOU;
    if (killer == KILL_MONSTER || killer == KILL_MONSTER_MISSILE)
    {
        // Tested before the index, as the anonymous friend has no record in menv to read an
        // attitude from.
        if (firer_index == ANONYMOUS_FRIEND)
            return KC_FRIENDLY;
        if (firer_is_monster_index(firer_index) && menv[firer_index].attitude == ATT_FRIENDLY)
            return KC_FRIENDLY;
    }
    return KC_OTHER;
}

// Null when neither the player nor a monster with a valid index fired the beam, so callers must
// allow for that.
actor* beam::agent() const
{
    if (is_players())
        return &you;
    if (!firer_is_monster_index(firer_index))
        return nullptr;
    return &menv[firer_index];
}

killer_type beam::effect_killer() const
{
    if (flavour == BEAM_BANISHMENT)
        return KILL_BANISHED;
    // The player's paralysis and petrifying beams keep KILL_PLAYER; the player's other beams,
    // missile or not, are passed on as KILL_PLAYER_MISSILE.
    if (killer == KILL_PLAYER || killer == KILL_PLAYER_MISSILE)
        return flavour == BEAM_PARALYSIS || flavour == BEAM_PETRIFY ? KILL_PLAYER
                                                                    : KILL_PLAYER_MISSILE;
    if (killer == KILL_PLAYER_OTHER)
        return KILL_PLAYER_OTHER;
    return KILL_MONSTER_MISSILE;
}

// Whom a struck monster blames: after_monster_damage hands this to monster_event. What is neither
// a monster's nor KILL_MISC falls to the player.
int beam::source_index() const
{
    if (killer == KILL_MONSTER || killer == KILL_MONSTER_MISSILE)
        return firer_index;
    if (killer == KILL_MISC)
        return MHITNOT;
    return MHITYOU;
}

// ---------------------------------------------------------------------------
// Modifiers.

void beam::roll_flavour()
{
    // Picks by enum range, so it depends on the order from BEAM_FIRE to BEAM_ACID. Chaos picks
    // among its listed flavours with equal weight. Both test base_flavour, which stays as it was,
    // so the next cell rolls again; any other beam keeps its flavour.
    if (base_flavour == BEAM_RANDOM)
        flavour = static_cast<beam_type>(random_range(BEAM_FIRE, BEAM_ACID));
    else if (base_flavour == BEAM_CHAOS)
        flavour = static_cast<beam_type>(
            choose_weighted(10, BEAM_FIRE, 10, BEAM_COLD, 10, BEAM_ELECTRICITY, 10, BEAM_POISON, 10,
                            BEAM_NEGATIVE_ENERGY, 10, BEAM_ACID, 10, BEAM_HELLFIRE, 10,
                            BEAM_STICKY_FIRE, 10, BEAM_SLOW, 10, BEAM_HASTE, 10, BEAM_HEALING, 10,
                            BEAM_PARALYSIS, 10, BEAM_CONFUSION, 10, BEAM_INVISIBILITY, 10,
                            BEAM_POLYMORPH, 10, BEAM_BANISHMENT, 10, BEAM_DISINTEGRATION, 0));
}

void beam::message_once(int channel, const std::string& text)
{
    // The set's insert fails for a text already shown. initialise_fire empties the set, so a text
    // can appear again in the next firing.
    if (!shown_messages.insert(text).second)
        return;
    mpr(text, channel);
}

bool beam::apply_damage_hooks(actor* victim, int& dmg, std::vector<std::string>& messages)
{
    // The first hook to return true ends the round and makes the result false. Its message is kept
    // before that, and the texts are handed to the caller rather than shown here.
    for (beam_damage_hook hook : damage_hooks)
    {
        std::string message;
        const bool cancel = hook(*this, victim, dmg, message);
        if (!message.empty())
            messages.push_back(message);
        if (cancel)
            return false;
    }
    return true;
}

// Puts back what the trial flight changed about aim, ray and look. The path, the tallies and
// seen_by_player are left out on purpose, since they are what the trace was run to find.
void beam::restore_after_trace(const beam& saved)
{
    target = saved.target;
    source = saved.source;
    aimed_at_spot = saved.aimed_at_spot;
    range_spent = saved.range_spent;
    always_hits = saved.always_hits;
    ray = saved.ray;
    colour = saved.colour;
    flavour = saved.flavour;
    base_flavour = saved.base_flavour;
}

// Splits a maximum of max over num dice and turns the remainder into a chance of one more side.
// For 3 and 20 the size is 6 with remainder 2, so two times in three it becomes 7. With at least
// as many dice as points, the result is max dice of one side.
dice_def calc_dice(int num, int max)
{
    if (num <= 1)
        return dice_def(1, max);
    if (num >= max)
        return dice_def(max, 1);
    dice_def dice(num, max / num);
    if (x_in_y_chance(max % num, num))
        ++dice.size;
    return dice;
}

// ---------------------------------------------------------------------------
// Drawing and flashes.

// The cell shows in the map view of the window.
static bool cell_in_map_window(const coord_def& cell)
{
    const coord_def d = cell - yorel_view.vgrdc;
    return std::abs(d.x) <= yorel_view.view_half.x && std::abs(d.y) <= yorel_view.view_half.y;
}

// A null who, like the player, means the player's own cell. With force the flash doesn't need the
// monster to be perceived, but the cell must still be in sight and inside the map window.
void flash_at_actor(int colour, const actor* who, bool force)
{
    coord_def where = you.pos();
    if (who && who != &you)
    {
        const monsters* mon = dynamic_cast<const monsters*>(who);
        if (!force && !(mon && player_can_perceive_monster(*mon)))
            return;
        where = who->pos();
    }
    if (!player_sees_cell(where) || !cell_in_map_window(where))
        return;
    display_effects->add_view_overlay(where,
                                      level_look->bolt_tile(colour == -1 ? ETC_MAGIC : colour));
    set_need_redraw();
    delay_ms(50);
}

void flash_enchantment_at_actor(int flavour, const actor* who, bool force)
{
    int colour = ETC_ENCHANT;
    // A flavour not listed keeps the plain enchantment colour.
    switch (flavour)
    {
    case BEAM_RANDOM:
    case BEAM_CHAOS:
        colour = ETC_RANDOM;
        break;
    case BEAM_HEALING:
        colour = ETC_HEAL;
        break;
    case BEAM_POLYMORPH:
        colour = ETC_MUTAGENIC;
        break;
    case BEAM_PAIN:
        colour = ETC_UNHOLY;
        break;
    case BEAM_DISPEL_UNDEAD:
        colour = ETC_HOLY;
        break;
    case BEAM_TELEPORTATION:
    case BEAM_BANISHMENT:
    case BEAM_BLINK:
        colour = ETC_WARP;
        break;
    default:
        break;
    }
    flash_at_actor(resolve_element_colour(colour), who, force);
}

void beam::draw_at(const coord_def& cell)
{
    // Returns before any delay, so tracers and enchantments cost no time on the screen.
    if (is_tracer || is_enchantment() || !player_sees_cell(cell))
        return;
    // Chosen once a flight, as fire_beam sets the tile back to -1. An effect not yet known takes
    // the plain magic colour, so the picture doesn't give it away.
    if (tile == -1)
        tile = level_look->bolt_tile(known_effect ? colour : ETC_MAGIC);
    if (!cell_in_map_window(cell))
        return;
    display_effects->add_view_overlay(cell, tile);
    delay_ms(draw_delay_ms);
}

// ---------------------------------------------------------------------------
// Set-up and the firing loop.

// The firer as the range -1 complaint names it: a monster by its plain
// name, seen or not.
static std::string range_complaint_source(const beam& bolt)
{
    if (bolt.firer_index == NON_MONSTER && bolt.source == you.pos())
        return "player";
    if (firer_is_monster_index(bolt.firer_index))
        return monster_name(menv[bolt.firer_index], DESC_PLAIN, true);
    return "unknown";
}

static std::string item_plain_name(const item_record* item)
{
    return item ? item_name(*item, DESC_PLAIN) : "none";
}

// Whether the whole firing goes on (false for a tracer with range -1).
static bool prepare_fire(beam& bolt)
{
    // The set-up turns a range of -1 into LOS_RADIUS except for a tracer, so a -1 found afterwards
    // means a tracer to skip.
    bolt.initialise_fire();
    return bolt.range != -1;
}

void beam::initialise_fire()
{
    range_spent = 0;
    in_explosion_phase = false;
    target_is_position = false;

    // The attached explosion must be an explosion with none attached to itself; its phase flags
    // are reset along with the beam's own.
    if (special_explosion)
    {
        ASSERT(!is_explosion);
        ASSERT(special_explosion->is_explosion);
        ASSERT(special_explosion->special_explosion == NULL);
        special_explosion->in_explosion_phase = false;
        special_explosion->target_is_position = false;
    }

    // The caller picked the ray. The source is taken from it only when it is still unset.
    if (ray_chosen)
    {
        ASSERT(in_bounds(ray.pos()));
        if (source.origin())
            source = ray_cell(ray);
    }

    // A shot at its own cell has no flight: fly() works on that one cell and stops, as one step
    // already exceeds a range of 0. target_is_position makes pos() answer without a ray.
    if (source == target)
    {
        range = 0;
        aimed_at_feet = true;
        always_hits = true;
        aimed_at_spot = true;
        target_is_position = true;
    }

    // A tracer leaves here with its range still at -1, before the checks below; a real beam is
    // reported and given a usable range.
    if (range == -1)
    {
        if (is_tracer)
        {
            mpr("Tracer with range == -1, skipping.", MSGCH_ERROR);
            return;
        }
        mpr_literal(
            format_whole("beam '%s' (source '%s', item '%s') has range -1; setting to LOS_RADIUS",
                         name.c_str(), range_complaint_source(*this).c_str(),
                         item_plain_name(item).c_str()),
            MSGCH_ERROR);
        range = LOS_RADIUS;
    }

    ASSERT(!name.empty() || is_tracer);
    ASSERT(in_bounds(source));
    ASSERT(flavour > BEAM_NONE && flavour < BEAM_FIRST_PSEUDO);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wparentheses"
    ASSERT(!drop_item || item && is_valid_item(*item));
#pragma GCC diagnostic pop
    ASSERT(range >= 0);
    ASSERT(!aimed_at_feet || source == target);

    // Kept before the flight starts, because roll_flavour overwrites flavour and needs this to
    // know what to roll from.
    base_flavour = flavour;
    shown_messages.clear();

    // Covers a beam that starts in sight and will travel; the message is for one whose firer the
    // player can't see. With seen_by_player set, fly() won't announce the beam again.
    if (!seen_by_player && player_sees_cell(source) && range > 0 && !is_invisible())
    {
        seen_by_player = true;
        const monsters* at_source = monster_at(source);
        const bool firer_seen = at_source && player_can_perceive_monster(*at_source);
        if (flavour != BEAM_VISUAL_EFFECTS && !is_tracer && !is_players()
            && !yorel_state.is_god_acting() && !firer_seen)
        {
            mpr_literal(
                format_whole("%s appears from out of thin air!", article_a(name, false).c_str()));
        }
    }

    // The shot at its own cell, which the test above leaves out through its range of 0.
    if (player_sees_cell(source) && source == target && !is_invisible())
        seen_by_player = true;

    // Multiplies before dividing, so the fraction isn't lost early: an arena_delay of 600 keeps
    // the delay and 300 halves it.
    if (yorel_state.arena && !is_tracer)
        draw_delay_ms = options.arena_delay * draw_delay_ms / 600;
}

void beam::apply_firing_conduct()
{
    if (!is_tracer && is_players() && flavour == BEAM_HELLFIRE)
        apply_god_conduct(CONDUCT_UNHOLY, 2 + random2(3), known_effect);
}

void beam::find_path_ray()
{
    // A chosen ray holds until the beam is reflected; from then on it no longer leads from source
    // to target and a new one is needed.
    if (ray_chosen && reflection_count <= 0)
        return;
    ray.ray_index = -1;
    find_ray(source, target, true, ray, 0, true, false);
}

// Hides the text cursor while it lives and puts it back as it was.
namespace
{
class cursor_hidden
{
public:
    cursor_hidden() : m_was(cursor_enabled()) { set_cursor_enabled(false); }
    ~cursor_hidden() { set_cursor_enabled(m_was); }
    // A copy would restore the cursor when it died, while the first object still meant to hide it.
    cursor_hidden(const cursor_hidden&) = delete;
    cursor_hidden& operator=(const cursor_hidden&) = delete;

private:
    bool m_was;
};
} // namespace

// The flight's checks read as the beam's own members ("pos()", not
// "bolt.pos()"), as the set-up checks of the beam's member functions do.
#define FLIGHT_ASSERT(p, text)                                                                     \
    do                                                                                             \
    {                                                                                              \
        if (!(p))                                                                                  \
            assertion_failed(text, __FILE__, __LINE__);                                            \
    } while (false)

// The flight towards the target, one cell a step.
static void fly(beam& bolt)
{
    // Tests pos() anew each round, since the ray moves at the end of the round and affect_cell may
    // move it too.
    while (in_bounds(bolt.pos()))
    {
        const coord_def here = bolt.pos();
        bolt.path.push_back(here);
        if (!bolt.touches_nothing)
            bolt.affect_cell();

        // Counted after the cell's effects, so a beam of range 5 works on at most five cells and
        // one of range 0 still works on its own.
        if (++bolt.range_spent >= bolt.range)
            break;

        // Comes after the effects on the cell, so a beam that stops at its target has already
        // worked on it.
        if (bolt.pos() == bolt.target)
        {
            bolt.reached_target = true;
            if (bolt.stops_at_target())
                break;
        }

        // Only a tracer of a wall-affecting beam may stand in a solid cell.
        FLIGHT_ASSERT(!grid_is_solid(grd(bolt.pos()))
                          || (bolt.is_tracer && bolt.affects_wall(grd(bolt.pos()))),
                      "!grid_is_solid(grd(pos())) || is_tracer && affects_wall(grd(pos()))");

        // A beam that started out of sight is announced once, at the first cell the player sees.
        if (!bolt.seen_by_player && bolt.range > 0 && !bolt.is_invisible()
            && player_sees_cell(bolt.pos()))
        {
            bolt.seen_by_player = true;
            if (bolt.flavour != BEAM_VISUAL_EFFECTS && !bolt.is_tracer)
                mpr_literal(format_whole("%s appears from out of your range of vision.",
                                         article_a(bolt.name, false).c_str()));
        }

        // Takes back the flavour rolled for this cell. Left at slow, say, the beam would count as
        // an enchantment and draw_at would skip it.
        if (bolt.base_flavour == BEAM_CHAOS)
            bolt.flavour = BEAM_CHAOS;

        bolt.draw_at(bolt.pos());

        // After a bounce the beam no longer heads for the target, so the ray is advanced without
        // it.
        if (bolt.bounce_count != 0)
            ray_advance_shortcut(bolt.ray, true, nullptr);
        else
            ray_advance_with_target(bolt.ray, bolt.target);
    }
}

void fire_beam(beam& bolt)
{
    if (!prepare_fire(bolt))
        return;
    if (bolt.range >= 1 && bolt.range_spent >= bolt.range)
    {
        mpr_literal(format_whole("fire_beam() called on already done beam '%s' (item = '%s')",
                                 bolt.name.c_str(), item_plain_name(bolt.item).c_str()),
                    MSGCH_DIAGNOSTICS);
        return;
    }

    bolt.apply_firing_conduct();
    cursor_hidden hide_cursor;

    // Makes draw_at choose a tile for this flight; a thrown or shot item gets a picture that
    // follows its direction instead.
    bolt.tile = -1;
    if (bolt.item && !bolt.is_tracer && bolt.flavour == BEAM_MISSILE)
    {
        const coord_def d = bolt.target - bolt.source;
        bolt.tile = level_look->missile_tile(*bolt.item, d.x, d.y);
    }
    bolt.message_shown = false;

    // The first step is taken before the flight, so the beam doesn't work on the firer's own cell.
    if (!bolt.aimed_at_feet)
    {
        bolt.find_path_ray();
        ray_advance_with_target(bolt.ray, bolt.target);
    }

    fly(bolt);

    // A flight that left the map is walked back along its ray, by 80 steps at most, because
    // finish_beam needs a position on the map.
    if (!in_bounds(bolt.pos()))
    {
        FLIGHT_ASSERT(!bolt.aimed_at_spot, "!aimed_at_spot");
        for (int tries = 0; tries < 80 && !in_bounds(bolt.pos()); ++tries)
            ray_regress(bolt.ray);
        FLIGHT_ASSERT(in_bounds(bolt.pos()), "in_bounds(pos())");
    }

    if (!bolt.touches_nothing)
        bolt.finish_beam();

    // A trial ends here: what follows shows messages, stirs Xom and sets the pets' target, which
    // only a real shot may do.
    if (bolt.is_tracer || bolt.touches_nothing)
        return;

    // Told only for the player's own enchantment, when no message was shown and no effect noticed.
    // Chaos is left out by base_flavour.
    if (!bolt.message_shown && !bolt.effect_noticed && bolt.is_enchantment()
        && bolt.base_flavour != BEAM_CHAOS && bolt.is_players())
    {
        stock_message(STOCK_NOTHING_HAPPENS);
    }

    if (firer_is_monster_index(bolt.firer_index))
    {
        const tracer_info& foes = bolt.foe_tally;
        const tracer_info& friends = bolt.friend_tally;
        // Stirred by a shot that hurts friends and no foe, or helps foes and no friend.
        if ((foes.hurt == 0 && friends.hurt > 0) || (foes.helped > 0 && friends.helped == 0))
            raise_xom_interest(128);
        const monsters& firer = menv[bolt.firer_index];
        // The player's pets turn on the firer only if they have no target yet; a peaceful firer,
        // the arena and a sanctuary rule it out.
        if (foes.hurt > 0 && !monster_is_peaceful(firer) && !yorel_state.arena
            && you.pet_target == MHITNOT && env.sanctuary_time <= 0)
        {
            you.pet_target = bolt.firer_index;
        }
    }
}

void beam::fire()
{
    path.clear();
    // The explosion has to follow the beam's mode, or a trial flight would set off a real one.
    if (special_explosion)
        special_explosion->is_tracer = is_tracer;

    if (!is_tracer)
    {
        fire_beam(*this);
        return;
    }

    // A copy of the beam holds just a pointer to its explosion, so the explosion's state needs a
    // copy of its own.
    const beam saved = *this;
    beam* const special = special_explosion;
    beam special_saved;
    if (special)
        special_saved = *special;
    fire_beam(*this);
    if (special)
    {
        if (special->seen_by_player)
            seen_by_player = true;
        // Adds the explosion's tallies to the beam's, so the caller reads the whole outcome in one
        // place.
        foe_tally += special->foe_tally;
        friend_tally += special->friend_tally;
        special->restore_after_trace(special_saved);
    }
    restore_after_trace(saved);
}

// ---------------------------------------------------------------------------
// The work of one cell.

void beam::affect_cell()
{
    // Remembered because affect_wall may move the beam; the comparison below tells whether it did.
    const coord_def here = pos();
    // Each clouded cell costs 2 for the rest of the flight: 5 falls to 3, then 1, then stays at 0.
    if (cgrid(here) != NO_CLOUD)
        to_hit = std::max(0, to_hit - 2);

    roll_flavour();

    const bool was_solid = grid_is_solid(grd(here));
    if (was_solid)
    {
        if (monsters* mon = monster_at(here))
        {
            if (reaches_monster_in_wall(*mon))
                affect_monster(*mon);
            else if (!is_tracer)
                mpr_literal(format_whole("The %s protects %s from harm.",
                                         plain_feature_name(grd(mon->pos()), 0, false).c_str(),
                                         monster_name(*mon, DESC_NOCAP_THE).c_str()));
        }
        affect_wall();
    }

    // A beam still in the wall has dealt with any monster there above, so that monster isn't
    // struck twice. If the beam moved, the monster at its new position gets its turn.
    if (!was_solid || pos() != here)
        if (monsters* mon = monster_at(pos()))
            affect_monster(*mon);

    if (reaches_player())
        affect_player();

    // Reads the position and the feature again, as both may differ after the wall was affected.
    if (!grid_is_solid(grd(pos())))
        affect_floor();
}

// Lends the cell to target for one call, which works only while pos() answers with the target, as
// in the explosion phase; a beam on its ray would ignore the cell. The rolled flavour is undone
// afterwards.
void beam::affect_cell_at(const coord_def& cell)
{
    roll_flavour();
    const coord_def old_target = target;
    target = cell;
    affect_cell();
    target = old_target;
    flavour = base_flavour;
}

// ---------------------------------------------------------------------------
// Support for effects on monsters.

bool enchant_monster_by_flavour(monsters& mon, actor* agent, beam_type flavour, int power)
{
    // A throwaway beam that carries just the flavour, power and agent. The result tells whether
    // the effect was noticed, not whether it took hold.
    beam temp;
    temp.flavour = flavour;
    temp.effect_power = power;
    temp.set_agent(agent);
    apply_enchantment_to_monster(temp, mon);
    return temp.effect_noticed;
}

bool poison_needle_hits_monster(actor* agent, monsters& mon, int kill_category, int levels)
{
    // The poison is given in any case; the convulsions and slowing below need a monster that can
    // suffocate.
    poison_monster(mon, kill_category, levels, false, true);
    int dmg = 0;
    if (!monster_cannot_suffocate(mon))
    {
        // Two dice give 2 to 12, and resistance halves that rounding down, so a roll of 7 deals 3.
        dmg = roll_dice(2, 6);
        if (mon.res_poison() > 0)
            dmg /= 2;
        if (dmg)
        {
            monster_message(mon, " convulses.");
            mon.hurt(agent, dmg, BEAM_POISON, true);
            // The damage may have killed the monster, so only a survivor is slowed.
            if (mon.alive())
                enchant_monster_by_flavour(mon, agent, BEAM_SLOW, 0);
        }
    }
    // The player answers for the poison even when it dealt no damage at once.
    if (kill_category == KC_YOU)
        apply_god_conduct(CONDUCT_POISON, 5 + random2(3), true);
    return dmg > 0;
}

void beam::after_monster_damage(monsters& mon, int dmg)
{
    if (is_players() && player_sees_cell(mon.pos()))
        monster_wound_message(mon);
    // The one case that angers nobody is a player's beam that deals no damage to a peaceful
    // monster.
    if (dmg > 0 || !monster_is_peaceful(mon) || !is_players())
        monster_event(mon, MEV_ANNOY, source_index(), source, true);
    // Recognised by the beam's name, so renaming the beam ends the burning. A random2 result of 5
    // gives 5 / 2 + 1 = 3, and one of 9 gives 5, which is cut to 4.
    if (name == "sticky flame")
        coat_monster_in_flame(mon, kill_category(), std::min(random2(mon.hit_dice) / 2 + 1, 4),
                              true);
    if (item && item->base_type == OBJ_MISSILES && item->special == 4 && effect_power == HIT_ALWAYS)
    {
        // The needle's poison may kill the monster, and then the steps below must not touch it.
        if (poison_needle_hits_monster(agent(), mon, kill_category(), 2) && !mon.alive())
            return;
    }
    // A mimic is alerted instead and never reaches the conversion check.
    if (mons_is_mimic(mon.type))
    {
        alert_mimic(mon);
        return;
    }
    if (dmg != 0)
        orc_conversion_check(mon, true);
}
