// Whether a monster may enter a neighbouring cell (terrain, habitat, clouds,
// sanctuary, occupants and traps), which clouds it fears, when it may push
// past an ally, and the things a monster does around its move: a step or
// the attack it turns into, blinking, the player trading places with it, and
// the per-turn abilities of a monster that sees its foe.
#include "monster_rules/mon_move_checks.h"

#include "foundation/message_literal.h"
#include "monsters/ghost_record.h"
#include "monsters/mon_move.h"

#include <string>

#include "actions/delay.h"
#include "combat/melee.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/mon_place.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_potions.h"
#include "monster_rules/mon_speech.h"
#include "monsters/enchantments.h"
#include "monsters/mon_equip.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_shape.h"
#include "monsters/mon_state.h"
#include "monsters/mon_statics.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_mesmer.h"
#include "player/player_queries.h"
#include "player/player_stats.h"
#include "player/stock_messages.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/radius_iterator.h"
#include "world/rays.h"
#include "world/terrain.h"
#include "world/traps.h"

// Answers whether a monster can take one step, and carries out steps, blinks, the choice of a cell
// for a swap with the player, and the abilities a monster uses on seeing its foe. The step
// question is cut in three around one random draw for water: checks that draw nothing, the draw,
// and the rest. monster_can_move_to runs the three in a row, while good_move_table runs the first
// two for nine cells and may postpone the third. The trap rules call back into
// monster_can_move_to. monster_step does not ask the step question itself, so a caller that wants
// those rules applied must ask first.
REVISION("$Rev: 10561 $");

// The swim cost of the species row.
static constexpr int ENERGY_KIND_SWIM = 1;

// --- Clouds ------------------------------------------------------------------------

// Fire, cold and poison share one shape: a resistant monster does not fear
// the cloud, a careful or a clever and vulnerable one does, and otherwise
// only a monster with too few hit points for the cloud's bite.
enum class fear_verdict
{
    not_feared,
    feared,
    general // the general rule decides
};

// Gives a final verdict or hands over to the general rule at the end of monster_fears_cloud_type.
// The random threshold is rolled only when resistance, care and intelligence have not settled the
// matter, so a careful question never draws here.
static fear_verdict elemental_fear(const monsters& mon, int resist, int immune_above, bool careful,
                                   int threshold_base, int avg_max, int avg_rolls)
{
    // The limit differs by element. Fire and cold pass 1, so resistance 1 still leaves fear
    // possible and 2 ends it; poison passes 0, so resistance 1 is already enough.
    if (resist > immune_above)
        return fear_verdict::not_feared;
    if (careful || (monster_intelligence(mon) > 1 && resist < 0))
        return fear_verdict::feared;
    // Fire and cold start from 15 and poison from 0, so the same hit points carry a monster
    // through poison more readily than through flames.
    const int threshold = threshold_base + random2avg(avg_max, avg_rolls);
    // Too few hit points do not mean fear yet: general lets a monster of intelligence 0 walk in
    // all the same.
    return mon.hp >= threshold ? fear_verdict::not_feared : fear_verdict::general;
}

// The switch either returns at once or leaves a verdict. Types without a case keep general and go
// on to the harmless-cloud test and the intelligence test below. Without careful the answer may be
// rolled, so two calls with the same arguments can differ.
bool monster_fears_cloud_type(const monsters& mon, int type, bool careful)
{
    fear_verdict verdict = fear_verdict::general;
    switch (type)
    {
    case CLOUD_FIRE:
        verdict = elemental_fear(mon, monster_res_fire(mon), 1, careful, 15, 46, 5);
        break;
    case CLOUD_COLD:
        verdict = elemental_fear(mon, monster_res_cold(mon), 1, careful, 15, 46, 5);
        break;
    case CLOUD_POISON:
        verdict = elemental_fear(mon, monster_res_poison(mon), 0, careful, 0, 37, 4);
        break;
    case CLOUD_STINK:
    {
        const int resist = monster_res_poison(mon);
        if (resist > 0)
            return false;
        // This stands before both rolls below, so a careful question about this cloud draws
        // nothing.
        if (careful || (monster_intelligence(mon) > 1 && resist < 0))
            return true;
        // Hit dice buy a way out before hit points are looked at: with 3 hit dice the chance is 2
        // in 5, with 1 there is none, and from 6 on it is certain.
        if (x_in_y_chance(mon.hit_dice - 1, 5))
            return false;
        verdict = mon.hp >= random2avg(19, 2) ? fear_verdict::not_feared : fear_verdict::general;
        break;
    }
    case CLOUD_MIASMA:
        // Neither careful nor intelligence matters here: a natural monster other than the excepted
        // type fears this cloud even when mindless.
        return monster_holiness(mon) == HOLINESS_NATURAL && mon.type != MONS_DEATH_DRAKE;
    case CLOUD_GREY_SMOKE:
        return false;
    default:
        break;
    }
    if (verdict != fear_verdict::general)
        return verdict == fear_verdict::feared;
    if (is_harmless_cloud(static_cast<cloud_type>(type)))
        return false;
    // Reached with a cloud that can hurt and no verdict of its own: a mindless monster ignores it
    // unless the question is a careful one.
    return monster_intelligence(mon) > 0 || careful;
}

bool monster_avoids_cloud(const monsters& mon, int cloud_slot, int& type_out, bool careful)
{
    if (cloud_slot < 0 || cloud_slot >= MAX_LEVEL_CLOUDS)
    {
        type_out = CLOUD_NONE;
        return false;
    }
    // The type is handed out before the fear is judged, so the caller gets it even when the answer
    // is false.
    type_out = env.cloud[cloud_slot].type;
    if (!monster_fears_cloud_type(mon, type_out, careful))
        return false;
    // A monster that is not on the map has no cloud of its own to compare with, so its fear
    // stands.
    const coord_def pos = mon.pos();
    if (!in_bounds(pos))
        return true;
    const int own = cgrid(pos);
    // The excuse below needs a second, different cloud under the monster. When both cells share
    // one slot, as when it asks about its own cell, the fear stands.
    if (own == cloud_slot || own == NO_CLOUD || own >= MAX_LEVEL_CLOUDS)
        return true;
    // Already standing in a cloud it fears: another is no worse.
    return !monster_fears_cloud_type(mon, env.cloud[own].type, true);
}

// --- May it enter the cell ------------------------------------------------------

static bool monster_flies(const monsters& mon) { return monster_flight_kind(mon) > 0; }

// A stranded monster (outside its habitat) may wander within its feature
// only while no neighbouring cell is one it could live on.
static bool stranded_everywhere(const monsters& mon)
{
    // Cells off the map are passed over, so at the edge only the neighbours that exist can show a
    // way out.
    for (const coord_def& d : monstuff::compass_directions)
    {
        const coord_def c = mon.pos() + d;
        if (in_bounds(c) && monster_habitat_okay(mon, grd(c)))
            return false;
    }
    return true;
}

// The last question of a step, with the rules in order of precedence: the first that applies
// returns. Several depend on what the player knows of the trap and others on what the monster
// knows, which are two separate calls of is_known.
static bool trap_rules_allow(const monsters& mon, const coord_def& delta, const coord_def& target,
                             bool just_check)
{
    // Every trap lies on a trap feature: the slots are searched only there.
    if (!is_trap_feature(grd(target), true))
        return true;
    const trap_record* trap = trap_on_square(target);
    if (!trap)
        return true;
    const int intel = monster_intelligence(mon);
    const bool player_knows = trap->is_known();
    const bool mechanical = trap->category() == DNGN_TRAP_MECHANICAL;

    // Asked before intelligence, so it holds back even a mindless ally; the line after it lets
    // other mindless monsters walk onto a trap of any kind.
    if (monster_is_friendly(mon) && trap->type == TRAP_ZOT && player_knows)
        return false;
    if (intel == 0)
        return true;
    // For a monster that can fall, a shaft is a way off the level, taken only by a pacified one or
    // by a fleeing one of intelligence above 2. The answer is final, so the known-trap rule is not
    // reached.
    if (trap->type == TRAP_SHAFT && mon.can_fall_through_shaft())
        return (monster_is_fleeing(mon) && intel > 2) || monster_is_pacified(mon);
    if (trap->is_known(&mon))
    {
        // This also ends the recursion: the side checks below pass just_check as true, so a known
        // trap beside this one is refused here instead of being asked about its own neighbours.
        if (just_check)
            return false;
        // It walks round a trap it knows when both axes leave a way past.
        const bool side_x = monster_can_move_to(mon, delta - coord_def(1, 0), true)
                            || monster_can_move_to(mon, delta + coord_def(1, 0), true);
        // For a step of (1, 0) the x axis asks about (0, 0) and (2, 0), and the y axis about (1,
        // -1) and (1, 1). Each question that passes the bounds and sanctuary checks makes its own
        // water draw, and || skips the second cell when the first is open.
        const bool side_y = monster_can_move_to(mon, delta - coord_def(0, 1), true)
                            || monster_can_move_to(mon, delta + coord_def(0, 1), true);
        if (side_x && side_y)
            return false;
    }
    if (monster_is_friendly(mon) && intel > 2 && trap->type == TRAP_TELEPORT && player_knows
        && mon.can_see(&you))
    {
        return false;
    }
    // Only a monster with at least half its hit points takes the chance: with a maximum of 20, 10
    // qualifies and 9 does not. Those left out, or failing the roll, pass only if they fly.
    if (mechanical && mon.hp * 2 >= mon.max_hp)
    {
        int threshold = 0;
        switch (trap->type)
        {
        case TRAP_DART: threshold = random2(4); break;
        case TRAP_ARROW: threshold = random2(7); break;
        case TRAP_SPEAR: threshold = random2(10); break;
        case TRAP_AXE: threshold = random2(15); break;
        // The blade is the one trap with a fixed part: 10 to 39, so 40 hit points beat it whatever
        // the roll, whereas a dart's 0 to 3 stops hardly anyone.
        case TRAP_BLADE: threshold = 10 + random2(30); break;
        case TRAP_BOLT: threshold = random2(13); break;
        default: break;
        }
        // Intelligence of exactly 2 accepts the risk whatever the threshold; duller and cleverer
        // monsters both compare their hit points with it.
        if (intel == 2 || mon.hp > threshold)
            return true;
    }
    if (monster_is_peaceful(mon) || yorel_state.arena)
    {
        if (mechanical)
            return monster_flies(mon);
        return !(trap->type == TRAP_ZOT && player_knows);
    }
    return mechanical ? monster_flies(mon) : true;
}

// The questions a step check asks before its draw: the map bounds and the
// sanctuary (in_sanctuary: the monster stands in one). They are cheap and
// draw nothing.
static bool step_allowed_before_draw(const monsters& mon, bool in_sanctuary,
                                     const coord_def& target)
{
    if (!in_bounds(target))
        return false;
    // The border is closed from outside only. A monster already within may walk on to another
    // sanctuary cell, and a peaceful one may enter.
    if (!in_sanctuary && cell_in_sanctuary(target) && !monster_is_peaceful(mon))
        return false;
    // Inside, an occupied cell is refused because monster_step turns a step onto an occupant into
    // an attack.
    return !(in_sanctuary && actor_on_square(target));
}

// The step check's draw, made anew at every question: one time in five
// water is refused (always, for a fire elemental, which draws nothing).
static bool draw_water_refusal(const monsters& mon)
{
    return mon.type == MONS_FIRE_ELEMENTAL || one_chance_in(5);
}

// Whether the questions after the draw may draw again: only a cloud (the
// fear of it may be rolled) or a trap (the threshold of a mechanical one,
// the cells beside a known one) makes them.
static bool later_questions_may_draw(const coord_def& target)
{
    const int slot = cgrid(target);
    // This must cover whatever in step_allowed_after_draw can draw. A new rule there that rolls
    // needs its condition added here, or the table would postpone it and draw at the first read,
    // out of order.
    return (slot >= 0 && slot < MAX_LEVEL_CLOUDS) || is_trap_feature(grd(target), true);
}

// The questions after the draw, in bounds and past the sanctuary.
static bool step_allowed_after_draw(const monsters& mon, const coord_def& delta, bool just_check,
                                    bool no_water)
{
    const coord_def pos = mon.pos();
    const coord_def target = pos + delta;
    const int feat = grd(target);

    int cloud = CLOUD_NONE;
    // The answer is what counts here; the type written to cloud is not used further.
    if (monster_avoids_cloud(mon, cgrid(target), cloud, false))
        return false;

    // Rock walls skip the passability and habitat questions, which would otherwise be put to a
    // wall. The later rules still apply to a burrower.
    const bool burrows = mons_type_flag(mon.type, MSF_TUNNELS) && grid_is_rock_wall(feat);
    if (burrows)
    {
        if (delta.x != 0 && delta.y != 0)
            return false;
    }
    else
    {
        // The water draw takes effect only here, so a refusal drawn for a dry cell changes
        // nothing.
        if (!mon.can_pass_through_feat(static_cast<dungeon_feature_type>(feat))
            || (no_water && is_water_feature(feat)))
        {
            return false;
        }
        // Outside its habitat the monster may only shift onto the same feature it stands on. This
        // return is final, so the questions below are not asked of such a cell.
        if (!monster_habitat_okay(mon, feat))
            return feat == grd(pos) && stranded_everywhere(mon);
    }

    const int cloud_here = cloud_type_at(target);
    if (mon.type == MONS_WANDERING_MUSHROOM && player_sees_cell(target))
        return false;
    if (mon.type == MONS_WATER_ELEMENTAL
        && (feat == DNGN_LAVA || cloud_here == CLOUD_FIRE || cloud_here == CLOUD_STEAM))
    {
        return false;
    }
    if (mon.type == MONS_FIRE_ELEMENTAL && (is_watery_feature(feat) || cloud_here == CLOUD_COLD))
        return false;

    // The three quarters are whole numbers: with a maximum of 10 the limit is 7, so 7 hit points
    // may leave the deep water and 6 may not. The player's cell is exempt, which leaves it free to
    // attack.
    if (grd(pos) == DNGN_DEEP_WATER && feat != DNGN_DEEP_WATER && target != you.pos()
        && mon.hp < mon.max_hp * 3 / 4 && monster_habitat_kind(mon) == HABITAT_WATER)
    {
        return false;
    }

    if (const monsters* other = monster_at(target))
    {
        // Only the monster's own cell passes a mere check, which is what the side questions of
        // trap_rules_allow meet when they ask about (0, 0).
        if (just_check)
            return target == pos;
        // An enemy on the cell is no obstacle, since the step becomes a fight; an ally is one
        // unless it can be pushed past.
        if (monsters_allied_by_index(monster_index(&mon), monster_index(other))
            && !monster_can_swap(mon, *other))
        {
            return false;
        }
    }

    // A peaceful monster busy with another foe, or on patrol, keeps off the player's cell. One
    // with no foe and no patrol is not stopped by this rule.
    if (monster_is_peaceful(mon) && mon.foe != MHITYOU
        && (mon.foe != MHITNOT || monster_is_patrolling(mon)) && target == you.pos())
    {
        return false;
    }

    return trap_rules_allow(mon, delta, target, just_check);
}

bool monster_can_move_to(const monsters& mon, const coord_def& delta, bool just_check)
{
    // A cell refused here uses up no draw. good_move_table::judge keeps the same order, so both
    // take the same draws for the same cell.
    if (!step_allowed_before_draw(mon, cell_in_sanctuary(mon.pos()), mon.pos() + delta))
        return false;
    const bool no_water = draw_water_refusal(mon);
    return step_allowed_after_draw(mon, delta, just_check, no_water);
}

// --- The table of the moves --------------------------------------------------

good_move_table::good_move_table(const monsters& mon)
    : mon_(&mon), in_sanctuary(cell_in_sanctuary(mon.pos()))
{
    // The order of the loops fixes the order of the draws: all of column -1 from top to bottom,
    // then 0, then 1.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            judge(coord_def(dx, dy));
}

// Leaves the cell either decided or waiting with its draw remembered. The sanctuary flag was taken
// when the table was built and is not refreshed by rejudge.
void good_move_table::judge(const coord_def& delta)
{
    const monsters& mon = *mon_;
    const coord_def target = mon.pos() + delta;
    cell& entry = cells[delta.x + 1][delta.y + 1];
    if (!step_allowed_before_draw(mon, in_sanctuary, target))
    {
        entry = cell::refused;
        return;
    }
    const bool no_water = draw_water_refusal(mon);
    // A cell with a cloud or trap is decided on the spot, so that its further rolls fall between
    // this cell's water draw and the next cell's.
    if (later_questions_may_draw(target))
        entry = step_allowed_after_draw(mon, delta, false, no_water) ? cell::allowed : cell::refused;
    else
        entry = no_water ? cell::waiting_without_water : cell::waiting;
}

bool good_move_table::settle(int dx, int dy) const
{
    // Writes through the mutable array although the method is const, so a second read finds a
    // settled answer. The water draw comes from the waiting state and is not made again.
    cell& entry = cells[dx + 1][dy + 1];
    const bool allowed =
        step_allowed_after_draw(*mon_, coord_def(dx, dy), false, entry == cell::waiting_without_water);
    entry = allowed ? cell::allowed : cell::refused;
    return allowed;
}

// The answers are dropped on purpose: reading a waiting cell through at() is what settles it.
void good_move_table::settle_all() const
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            at(dx, dy);
}

// --- Allies ----------------------------------------------------------------------

bool monster_can_swap(const monsters& mon, const monsters& other)
{
    if (invalid_monster(&mon) || invalid_monster(&other))
        return false;
    const int index = monster_index(&other);
    // An ally marked as having moved this turn is not displaced.
    if (index < 0 || index >= MAX_MONSTERS || monstuff::moved_this_turn[index])
        return false;
    if (monster_is_confused(mon) || monster_is_confused(other) || monster_cannot_move(mon)
        || monster_cannot_move(other))
    {
        return false;
    }
    // Sleep counts on one side only: the mover must be awake, but a sleeping ally can still be
    // pushed past.
    if (monster_is_stationary(mon) || monster_is_stationary(other) || monster_is_asleep(mon))
        return false;
    if (monster_is_erratic(mon) || monster_is_erratic(other))
        return false;
    return monster_can_push_past(mon) && monster_outranks(mon, other, monster_is_fleeing(mon));
}

bool ranged_ally_in_direction(const monsters& mon, int dx, int dy)
{
    coord_def c = mon.pos();
    for (int i = 0; i < 8; ++i)
    {
        // The position advances before the first look, so the monster's own cell is not examined
        // as long as the direction is not (0, 0).
        c += coord_def(dx, dy);
        if (!in_bounds(c))
            return false;
        const monsters* ally = monster_at(c);
        // Empty cells are passed over, but the first monster met settles the answer either way: an
        // ally without a ranged attack does not let the search go on to one behind it.
        if (!ally)
            continue;
        if (!monsters_allied_by_index(monster_index(&mon), monster_index(ally)))
            return false;
        if (monster_intelligence(mon) <= 3 && !monster_is_peaceful(mon)
            && mons_genus(mon.type) != mons_genus(ally->type))
        {
            return false;
        }
        return monster_has_ranged_attack(*ally) || monster_has_ranged_spell(*ally, true, true);
    }
    return false;
}

void mark_player_unreachable(monsters& mon)
{
    mon.travel_target = TRAVEL_UNREACHABLE;
    const int intel = monster_intelligence(mon);
    if (intel > 3)
        return;
    const int habitat = monster_habitat_kind(mon);
    const bool flies = monster_flies(mon);
    const bool amphibious = habitat == HABITAT_AMPHIBIOUS_LAND || habitat == HABITAT_AMPHIBIOUS_WATER;
    for (radius_iterator ri(mon.pos(), 2, true, false, true); ri; ++ri)
    {
        monsters* other = monster_at(*ri);
        if (!other || other == &mon || !monster_can_see_cell(mon, *ri, true))
            continue;
        const int other_habitat = monster_habitat_kind(*other);
        const bool other_amphibious = other_habitat == HABITAT_AMPHIBIOUS_LAND
                                      || other_habitat == HABITAT_AMPHIBIOUS_WATER;
        // The news spreads only to monsters of the same habitat that are no cleverer than this
        // one.
        if (monster_intelligence(*other) > intel || other_habitat != habitat)
            continue;
        // What a walker cannot reach says nothing about a flier, so a walker does not discourage
        // one; a flier's failure does count for walkers.
        if (!flies && monster_flies(*other))
            continue;
        if (you.water_in_sight > 0 && !amphibious && other_amphibious)
            continue;
        // Only a monster with no travel state yet is marked, so one already on its way somewhere
        // keeps its course.
        if (other->travel_target == TRAVEL_NONE)
            other->travel_target = TRAVEL_UNREACHABLE;
    }
}

// --- Energy, exits and water ---------------------------------------------------

void lose_move_or_swim_energy(monsters& mon)
{
    // The cost goes by the cell the monster stands on. monster_step charges before it moves, so
    // leaving water costs a swim and entering it from land costs a plain move.
    const int feat = grd(mon.pos());
    const bool swims = feat >= DNGN_LAVA && feat <= DNGN_SHALLOW_WATER && !mon.airborne();
    mon.lose_energy(swims ? ENERGY_KIND_SWIM : 0, 1, 1);
}

bool is_level_exit_cell(const coord_def& cell)
{
    if (!in_bounds(cell))
        return false;
    if (is_stair_or_gate(grd(cell)))
        return true;
    const trap_type kind = trap_kind_on_square(cell);
    return kind == TRAP_TELEPORT || kind == TRAP_SHAFT;
}

int water_score(const coord_def& cell)
{
    int score = 0;
    // The cell itself does not count, and neighbours off the map add nothing: three deep and two
    // shallow ones give 8.
    for (const coord_def& d : monstuff::compass_directions)
    {
        const coord_def c = cell + d;
        if (!in_bounds(c))
            continue;
        if (grd(c) == DNGN_DEEP_WATER)
            score += 2;
        else if (grd(c) == DNGN_SHALLOW_WATER)
            score += 1;
    }
    return score;
}

// --- Stepping ----------------------------------------------------------------------

bool monster_step(monsters& mon, const coord_def& delta)
{
    // Kept because the position changes below, while the emerging test and monster_square_effects
    // need the cell that was left.
    const coord_def old_pos = mon.pos();
    const coord_def target = old_pos + delta;
    if (!in_bounds(target))
        return false;
    if (target == you.pos())
    {
        // The step is used up whether or not the attack spent energy.
        monster_attack(mon, true);
        return true;
    }
    if (monsters* other = monster_at(target))
    {
        monsters_fight(mon, *other, true);
        return true;
    }

    // Tested before seen_context is cleared below, since the message depends on what the context
    // still holds.
    if (mon.seen_context == monstuff::just_seen_context && !player_sees_cell(target))
        monster_message(mon, " moves out of view.");
    else if (options.tutorial.events_left > 0 && (mon.flags & MF_IN_VIEW)
             && !player_sees_cell(target))
    {
        // Raised before the step, with the cell the player still sees it on:
        // the hint names a monster the player can see, which on the unseen
        // cell it goes to could never be.
        tutorial_hint(TEV_MONSTER_OUT_OF_SIGHT, old_pos);
    }

    mon.seen_context.clear();
    lose_move_or_swim_energy(mon);

    const int habitat = monster_habitat_kind(mon);
    const bool lives_in_water = habitat == HABITAT_AMPHIBIOUS_LAND
                                || habitat == HABITAT_AMPHIBIOUS_WATER || habitat == HABITAT_WATER;
    // Set after the clearing and before view_update_monster_move, so the new context is in place
    // when the view is updated.
    if (grd(old_pos) == DNGN_DEEP_WATER && grd(target) != DNGN_DEEP_WATER && !lives_in_water)
        mon.seen_context = "emerges from the water";

    view_update_monster_move(mon, target);
    // Clears the old cell while it still names this monster and enters the
    // monster at the new one.
    mon.move_to_pos(target);
    monster_square_effects(mon, old_pos);
    return true;
}

// --- The player trading places ------------------------------------------------

bool find_swap_cell_for_monster(const monsters& mon, coord_def& cell, bool quiet)
{
    cell = you.pos();
    if (grid_dangerous_for_player(grd(mon.pos())))
    {
        stock_message(STOCK_UNTHINKING_ACT);
        return false;
    }
    if (monster_is_netted(mon))
    {
        if (!quiet)
            monster_message(mon, " is held in a net!");
        return false;
    }
    // The plain trade, with the player's own square, is preferred; the search around it starts
    // only when the monster cannot live there.
    if (monster_habitat_okay(mon, grd(you.pos())))
        return true;

    int found = 0;
    // Picks evenly in one pass: the first fit is taken for certain, the second replaces it 1 time
    // in 2, the third 1 time in 3, so of three each ends with a third. found rises only for cells
    // that pass the earlier tests, because && stops before it.
    for (radius_iterator ri(you.pos(), 1, true, false, true); ri; ++ri)
        if (mgrd(*ri) == NON_MONSTER && monster_habitat_okay(mon, grd(*ri)) && one_chance_in(++found))
            cell = *ri;
    if (found)
        return true;

    if (!quiet)
    {
        monster_message(mon, " resists.");
        interrupt_argument arg;
        arg.kind = INTERRUPT_DATA_MONSTER;
        arg.data = &mon;
        interrupt_delays(AI_HIT_MONSTER, arg);
    }
    return false;
}

bool try_swap_with_monster(monsters& mon)
{
    coord_def cell;
    if (!find_swap_cell_for_monster(mon, cell, false))
        return false;
    // Finding a cell is not yet success: the result is that of the swap itself.
    return monster_swap_with_player(mon, cell);
}

// --- Blinking ----------------------------------------------------------------------

static constexpr int BLINK_TRIES = 150;

bool monster_blink(monsters& mon, bool quiet)
{
    const coord_def pos = mon.pos();
    if (!in_bounds(pos))
        return false;
    coord_def dest;
    bool found = false;
    // A rejected draw uses up a try, so a monster in a cramped place may fail although a fitting
    // cell exists.
    for (int tries = 0; tries < BLINK_TRIES && !found; ++tries)
    {
        // One draw a statement: x first, then y.
        const int dx = random2(13) - 6;
        // Each axis gives -6 to 6. The test below drops a draw only when both are within 1, so (1,
        // 1) is drawn again while (0, 2) stands.
        const int dy = random2(13) - 6;
        const coord_def d(dx, dy);
        if (std::abs(d.x) <= 1 && std::abs(d.y) <= 1)
            continue;
        const coord_def c = pos + d;
        if (!in_bounds(c) || !monster_habitable_grid(mon, grd(c)))
            continue;
        if (monster_is_peaceful(mon) && cell_in_sanctuary(c))
            continue;
        if (c == you.pos())
            continue;
        if (count_features_between(pos, c, DNGN_CLEAR_ROCK_WALL, DNGN_CLEAR_PERMAROCK_WALL, true,
                                   true)
            != 0)
        {
            continue;
        }
        if (!monster_can_see_cell(mon, c, false))
            continue;
        dest = c;
        found = true;
    }
    if (!found || dest == pos)
        return false;

    if (!quiet)
        monster_message(mon, " blinks!");
    if (!(mon.flags & MF_IN_VIEW))
        mon.seen_context = "thin air";

    // Called while the monster is still on its old cell, as in monster_step; the square effects
    // follow once it has moved and are given the old cell.
    view_update_monster_move(mon, dest);
    if (!move_monster_to(mon, dest))
        return false;
    monster_square_effects(mon, pos);
    return true;
}

// --- Per-turn abilities --------------------------------------------------------

static bool monster_speaks_now(const monsters& mon)
{
    if (monster_is_patrolling(mon) || monster_is_wandering(mon) || mon.attitude == ATT_NEUTRAL)
        return false;
    // A talker or named monster that fails this roll still gets the second one below if its shape
    // qualifies.
    if (mons_type_flag(mon.type, MSF_TALKS) || !mon.given_name.empty())
    {
        if (one_chance_in(21))
            return true;
    }
    if (monster_shape(mon) > MON_SHAPE_NAGA)
    {
        // Each state halves the number and so doubles the chance: a loner goes from 1 in 84 to 1
        // in 21 when both fleeing and confused, a band member from 1 in 840 to 1 in 210.
        int chance = (mon.flags & MF_IN_BAND) ? 840 : 84;
        if (monster_is_fleeing(mon))
            chance /= 2;
        if (monster_is_confused(mon))
            chance /= 2;
        return one_chance_in(chance);
    }
    return false;
}

// Shared by both gazes, which flip their coin first, so that draw is made even when the gaze is
// then not allowed.
static bool gaze_allowed(const monsters& mon)
{
    return !monster_is_wandering(mon) && !monster_is_fleeing(mon) && !monster_is_pacified(mon)
           && !monster_sanctuary_blocks(mon);
}

void monster_nearby_ability(monsters& mon)
{
    actor* foe = monster_foe(mon);
    if (!foe || !sees_target_index(mon, mon.foe) || !mon.can_see(foe) || monster_is_asleep(mon)
        || mons_is_submerged(mon))
    {
        return;
    }

    // Speech comes first and does not end the turn's abilities; submerging below does, so a
    // monster that dives uses no ability of its kind.
    if (monster_speaks_now(mon))
        monster_say(mon);

    if (monster_can_submerge(mon, grd(mon.pos())) && !mon.caught() && !player_mesmerised_by(mon)
        && !monster_is_lurking(mon) && monster_prefers_submerged(mon))
    {
        add_enchantment(mon, monster_enchantment(ENCH_SUBMERGED));
        const monster_species_def* row = species_row(mon.type);
        const int swim = row ? row->energy_costs.swim : default_energy_costs.swim;
        // Diving costs half a swim but at least 1: a swim cost of 10 takes 5, and a cost of 1,
        // whose half rounds to 0, still takes 1. A type without a species row uses the default
        // costs.
        mon.energy -= std::max(1, swim / 2);
        update_mesmeriser(mon, false);
        return;
    }

    switch (mon.type)
    {
    case MONS_GIANT_EYEBALL:
        if (coinflip() && gaze_allowed(mon))
        {
            if (mon.visible_to_you() && foe->visible_to_you())
            {
                const std::string text = mon.name(DESC_CAP_THE, false) + " stares at "
                                         + foe->name(DESC_NOCAP_THE, false) + ".";
                mpr_literal(text);
            }
            // Works on whichever foe the monster has, for 2 to 4. The message needs both sides
            // visible, but the paralysis does not.
            foe->paralyse(&mon, 2 + random2(3));
        }
        break;
    case MONS_EYE_OF_DRAINING:
        // This gaze takes magic points, so it works on the player alone; the healing is a fixed
        // 10, whatever amount was drawn for the drain.
        if (coinflip() && foe == &you && gaze_allowed(mon))
        {
            monster_message(mon, " stares at you.");
            player_dec_mp(5 + random2avg(13, 3));
            monster_heal(mon, 10, true);
        }
        break;
    case MONS_AIR_ELEMENTAL:
        if (one_chance_in(5))
            add_enchantment(mon, monster_enchantment(ENCH_SUBMERGED));
        break;
    case MONS_PANDEMONIUM_LORD:
        // The ghost pointer is tested first because a monster of this type may have no record.
        if (mon.ghost && mon.ghost->shifting_colour)
            mon.colour = random_plain_colour();
        break;
    case MONS_SPATIAL_VORTEX:
    case MONS_KILLER_KLOWN:
        mon.colour = random_plain_colour();
        break;
    default:
        break;
    }
}
