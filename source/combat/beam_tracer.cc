// Tracers and aiming: the dry run of a beam that counts the creatures it
// would harm or help, the player's prompts and a monster's tallies, and the
// small operations that set or turn a beam's course.
#include "combat/beam_tracer.h"

#include "combat/beam.h"

#include "actions/movement.h"
#include "actions/target_choice.h"
#include "combat/zap.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "items/itemprop.h"
#include "monsters/mon-util.h"
#include "monsters/mon_move.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_state.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_resists.h"
#include "player/stock_messages.h"
#include "religion/xom.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/rays.h"

// Rehearses a beam before the real shot, so that a player can be asked or a monster can decide
// whether to fire. player_tracer and monster_tracer set up the caller's own beam, mark it as a
// tracer and launch it; the trace methods then add the creatures met to foe_tally and friend_tally
// and spend range as a hit would. Those tallies live in the beam, so they are reset before each
// run, and monster_should_fire_beam makes sense only after one. For a player the answer comes back
// through the cancelled flag instead, raised when a prompt is refused.
REVISION("$Rev: 10385 $");

// Friendship is measured from the firer's side, not the player's: for a hostile monster's beam,
// other hostile monsters land in friend_tally.
static bool counts_as_friend(const beam& bolt, const monsters& mon)
{
    return attitudes_allied(bolt.firer_attitude, monster_effective_attitude(mon));
}

bool beam::is_helpful() const
{
    return flavour == BEAM_HASTE || flavour == BEAM_HEALING || flavour == BEAM_INVISIBILITY;
}

// For a beam that is not an enchantment this says true whatever the monster resists;
// monster_immune looks at resistances. Holy energy is asked about first because its answer depends
// on who fires.
bool beam::harms_monster(const monsters& mon) const
{
    if (flavour == BEAM_HOLY_ENERGY)
        return mon.res_holy_energy(agent()) < 1;
    if (!is_enchantment())
        return true;
    if (flavour == BEAM_DIGGING || is_helpful())
        return false;
    const int holiness = monster_holiness(mon);
    switch (flavour)
    {
    case BEAM_ENSLAVE:
        return holiness == HOLINESS_HOLY;
    case BEAM_TELEPORTATION:
        return !monster_is_peaceful(mon);
    case BEAM_DEGENERATION:
    case BEAM_ENSLAVE_SOUL:
    case BEAM_SLEEP:
        return holiness == HOLINESS_NATURAL;
    case BEAM_DISPEL_UNDEAD:
    case BEAM_ENSLAVE_UNDEAD:
        return holiness == HOLINESS_UNDEAD;
    case BEAM_ENSLAVE_DEMON:
        return holiness == HOLINESS_DEMONIC;
    case BEAM_PAIN:
        return mon.res_negative_energy() == 0;
    default:
        return true;
    }
}

// For an enchantment, immune simply means not harmed, so a helpful flavour also counts as immune
// and confirm_first_hit raises no prompt for it. Most resistances must reach 3 before they count;
// a monster with fire resistance 2 is still a target worth asking about.
bool beam::monster_immune(const monsters& mon) const
{
    if (is_enchantment())
        return !harms_monster(mon);
    switch (flavour)
    {
    case BEAM_FIRE:
        return mon.res_fire() > 2;
    case BEAM_COLD:
        return mon.res_cold() > 2;
    case BEAM_ELECTRICITY:
        return mon.res_elec() > 2;
    case BEAM_POISON:
        return mon.res_poison() > 2;
    case BEAM_NEGATIVE_ENERGY:
    case BEAM_MIASMA:
        return mon.res_negative_energy() == 3;
    case BEAM_ACID:
        return monster_res_acid(mon) > 2;
    case BEAM_STEAM:
        return mon.res_steam() > 2;
    case BEAM_HOLY_ENERGY:
        return mon.res_holy_energy(agent()) > 0;
    case BEAM_VISUAL_EFFECTS:
        return true;
    default:
        return false;
    }
}

// Decides whether trace_player may skip its warning. Flavours not listed count as harmful, so a
// new one prompts until it is added here.
bool beam::harmless_to_player() const
{
    // As the player knows them: unidentified items do not count.
    switch (flavour)
    {
    case BEAM_ELECTRICITY:
        return player_res_electricity(false) > 0;
    case BEAM_POISON:
        return player_res_poison(false) > 0;
    case BEAM_NEGATIVE_ENERGY:
    case BEAM_MIASMA:
        return player_res_negative_energy(false) > 2;
    case BEAM_STEAM:
        return player_res_steam_level(false) > 2;
    case BEAM_HOLY_ENERGY:
        return god_is_good(you.religion);
    case BEAM_POTION_STINKING_CLOUD:
        return player_res_poison(false) > 0 || player_wearing_amulet(AMU_CLARITY, false)
               || player_mutation_degree(MUT_CLARITY) > 0;
    case BEAM_HASTE:
    case BEAM_HEALING:
    case BEAM_INVISIBILITY:
    case BEAM_DIGGING:
    case BEAM_VISUAL_EFFECTS:
        return true;
    default:
        return false;
    }
}

// Fills only the hurt and helped numbers; count and power, which decide whether to fire, are added
// by the trace methods.
void beam::tally_effect(const monsters& mon)
{
    if (counts_as_friend(*this, mon))
    {
        if (harms_monster(mon))
        {
            ++friend_tally.hurt;
            if (!is_tracer && firer_index == mon.monster_index())
                raise_xom_interest(128);
        }
        else if (is_helpful())
            ++friend_tally.helped;
        return;
    }
    if (harms_monster(mon))
        ++foe_tally.hurt;
    else if (is_helpful())
    {
        ++foe_tally.helped;
        // Xom is stirred only by a real beam whose firer did not know its effect. Making a foe
        // invisible is worth 32 rather than 128 when the firer can see it anyway.
        if (!is_tracer && !known_effect)
            raise_xom_interest(flavour == BEAM_INVISIBILITY && firer_sees_invisible ? 32 : 128);
    }
}

// Must run after the caller has raised the side's count, since a count of exactly 1 marks the
// first creature met on that side. A second foe brings the count to 2 and passes without a
// question.
void beam::confirm_first_hit(const monsters& mon)
{
    if (killer != KILL_PLAYER && killer != KILL_PLAYER_MISSILE)
        return;
    if (monster_immune(mon))
        return;
    tracer_info& side = counts_as_friend(*this, mon) ? friend_tally : foe_tally;
    if (side.count != 1 || side.agreed)
        return;
    // A true result here means the player backed out, so the tracer ends and the callers return
    // before spending range or running hooks.
    if (confirm_attack_on_monster(mon, true, target))
    {
        cancelled = true;
        stop();
        return;
    }
    if (friend_tally.count == 1)
        friend_tally.agreed = true;
    else
        foe_tally.agreed = true;
}

void beam::trace_monster(monsters& mon)
{
    // A monster the firer cannot see, or for the player one on an unseen cell, is passed over
    // entirely: no tally, no prompt that would give it away, and no range spent.
    if (mon.invisible() && !firer_sees_invisible)
        return;
    if (is_players() && !player_sees_cell(mon.pos()))
        return;
    // A beam that explodes counts nobody while in flight; the tallies are taken once
    // in_explosion_phase is set.
    if (is_explosion && !in_explosion_phase)
    {
        stop();
        return;
    }
    if (is_enchantment())
        trace_monster_enchantment(mon);
    else
        trace_monster_damage(mon);
}

void beam::trace_monster_damage(monsters& mon)
{
    int rolled = 0, after_armour = 0, final_damage = 0;
    std::vector<std::string> messages;
    // When this fails the monster is neither counted nor charged against the range.
    if (!damage_to_monster(mon, rolled, after_armour, final_damage, messages))
        return;
    if (final_damage > 0)
    {
        tracer_info& side = counts_as_friend(*this, mon) ? friend_tally : foe_tally;
        ++side.count;
        // Weighs the monster's hit dice by the share of damage that gets through, doubled. With 5
        // hit dice, 10 rolled and 6 final, this adds 5 * 6 * 2 / 10 = 6. Multiplying first keeps
        // the integer division from dropping the fraction early.
        if (rolled > 0)
            side.power += mons_type_hit_dice(mon.type) * final_damage * 2 / rolled;
    }
    confirm_first_hit(mon);
    if (cancelled)
        return;
    range_spent += range_cost_of_hit(&mon);
    run_hit_hooks(&mon, final_damage, -1);
}

// There is no damage to scale by, so the monster's full hit dice count as power, even if the
// flavour would not affect it.
void beam::trace_monster_enchantment(monsters& mon)
{
    tracer_info& side = counts_as_friend(*this, mon) ? friend_tally : foe_tally;
    ++side.count;
    side.power += mons_type_hit_dice(mon.type);
    confirm_first_hit(mon);
    if (cancelled)
        return;
    range_spent += range_cost_of_hit(&mon);
    run_hit_hooks(&mon, 0, -1);
}

// Tells whether a monster that cannot see the player still counts them as met. One that senses the
// invisible must be aiming at the exact cell. Any other has its target shifted by up to 2 on each
// axis, so (10,10) with rolls -1 and 2 becomes (9,12); a shift off the map is dropped, but the
// answer is still true.
bool beam::guess_invisible_player()
{
    if (grid_distance(target, you.pos()) > 2)
        return false;
    if (!monster_index_invalid(firer_index) && monster_senses_invisible(menv[firer_index]))
        return target == you.pos();
    const int dx = random_range(-2, 2);
    const int dy = random_range(-2, 2);
    const coord_def moved = target + coord_def(dx, dy);
    if (in_bounds(moved))
        target = moved;
    return true;
}

void beam::trace_player()
{
    if (is_players())
    {
        // Asked at most once per tracer, as agreement is remembered in the beam. When no question
        // is needed, the player is not tallied either.
        if (!aimed_at_feet && !player_agreed_self_hit && !harmless_to_player())
        {
            if (yesno("That beam is likely to hit you. Continue anyway?", false, 'n'))
            {
                ++friend_tally.count;
                friend_tally.power += you.experience_level;
                player_agreed_self_hit = true;
            }
            else
            {
                cancelled = true;
                stop();
                return;
            }
        }
    }
    else if (firer_sees_invisible || !you.invisible() || guess_invisible_player())
    {
        tracer_info& side = attitude_wont_attack(firer_attitude) ? friend_tally : foe_tally;
        ++side.count;
        side.power += you.experience_level;
    }

    // The damage starts at zero and is not used afterwards; the hooks are run here for the
    // warnings they add.
    int dmg = 0;
    std::vector<std::string> messages;
    apply_damage_hooks(&you, dmg, messages);
    for (const std::string& text : messages)
        mpr(text, MSGCH_WARN);
    range_spent += range_cost_of_hit(&you);
    run_hit_hooks(&you, 0, -1);
}

// A monster's tracer that cannot see the invisible player treats anything within 2 cells as a
// meeting, leaving the finer decision to guess_invisible_player. A real beam needs the exact cell.
bool beam::reaches_player() const
{
    const int dist = grid_distance(pos(), you.pos());
    if (dist == 0)
        return true;
    return is_tracer && !is_players() && !firer_sees_invisible && you.invisible() && dist <= 2;
}

bool player_tracer(int zap, int power, beam& pbolt, int range)
{
    // A confused player gets no tracer at all, and the beam comes back without being filled in
    // from the zap.
    if (you.confused())
        return true;

    fill_bolt_from_zap(zap, power, pbolt);
    pbolt.name = "unimportant";
    pbolt.is_tracer = true;
    pbolt.source = you.pos();
    pbolt.firer_sees_invisible = you.can_see_invisible();
    pbolt.firer_is_clever = true;
    pbolt.firer_attitude = ATT_FRIENDLY;
    // confirm_first_hit asks nothing unless the killer is one of the player's kinds, so this must
    // be set before firing.
    pbolt.killer = KILL_PLAYER_MISSILE;
    pbolt.foe_tally.reset();
    pbolt.friend_tally.reset();
    pbolt.reflection_count = 0;
    pbolt.bounce_count = 0;
    pbolt.cancelled = false;
    pbolt.player_agreed_self_hit = false;
    pbolt.seen_by_player = false;
    pbolt.foe_percent_needed = 100;

    // The range given applies to the tracer alone; the beam's own is put back before the real
    // shot.
    const int old_range = pbolt.range;
    if (range)
        pbolt.range = range;
    pbolt.fire();
    if (range)
        pbolt.range = old_range;

    if (pbolt.cancelled)
    {
        stock_message(STOCK_OK_THEN);
        you.turn_is_over = false;
        return false;
    }
    pbolt.is_tracer = false;
    return true;
}

// The firer must be a monster, as the cast is unchecked.
void monster_tracer(actor& firer, beam& pbolt, bool explode_only)
{
    monsters& mon = static_cast<monsters&>(firer);
    pbolt.is_tracer = true;
    pbolt.source = mon.pos();
    pbolt.firer_index = mon.monster_index();
    pbolt.firer_sees_invisible = mon.can_see_invisible();
    pbolt.firer_is_clever = monster_intelligence(mon) > MIND_ANIMAL;
    pbolt.firer_attitude = monster_effective_attitude(mon);
    pbolt.foe_tally.reset();
    pbolt.friend_tally.reset();
    pbolt.reflection_count = 0;
    pbolt.bounce_count = 0;

    // Zero means the caller chose no percentage; any other value is kept. The default is 80, or 25
    // for a monster whose present attitude spares the player's side while its own attitude would
    // not.
    if (pbolt.foe_percent_needed == 0)
    {
        pbolt.foe_percent_needed = 80;
        if (attitude_wont_attack(pbolt.firer_attitude) && !attitude_wont_attack(mon.attitude))
            pbolt.foe_percent_needed = 25;
    }

    pbolt.in_explosion_phase = false;
    if (explode_only)
        pbolt.explode(false, false);
    else
        pbolt.fire();
    pbolt.is_tracer = false;
}

// An invalid choice leaves the beam untouched. Otherwise aimed_at_spot is only ever switched on
// here, so a value set earlier survives.
void beam::set_target(const target_choice& choice)
{
    if (!choice.valid)
        return;
    target = choice.target;
    ray_chosen = choice.chose_ray;
    if (choice.chose_ray)
        ray = choice.ray;
    if (choice.is_endpoint)
        aimed_at_spot = true;
}

// Sends the beam back towards where it came from. The old source is saved before being
// overwritten, the chosen ray is dropped because it leads the other way, and the spent range is
// cleared so the return trip has the full range.
void beam::turn_back()
{
    const coord_def here = pos();
    const coord_def old_source = source;
    source = here.origin() ? target : here;
    target = old_source;
    ray_chosen = false;
    touches_nothing = true;
    aimed_at_spot = true;
    range_spent = 0;
}

void beam::set_agent(actor* who)
{
    if (!who)
        return;
    if (who == &you)
    {
        killer = KILL_PLAYER_MISSILE;
        return;
    }
    killer = KILL_MONSTER_MISSILE;
    firer_index = who->monster_index();
}

// Neighbouring cells need no ray, distances of 2 to 8 need a clear one, and 9 or more fail at
// once.
bool chain_target_in_reach(const coord_def& from, const coord_def& to)
{
    const int dist = grid_distance(from, to);
    if (dist < 2)
        return true;
    if (dist > 8)
        return false;
    los_ray ray;
    return find_ray(from, to, false, ray, 0, false, false);
}

bool monster_should_fire_beam(const beam& tracer)
{
    if (!monster_index_invalid(tracer.firer_index))
    {
        const monsters& firer = menv[tracer.firer_index];
        if (firer.alive() && monster_is_friendly(firer) && tracer.target == you.pos())
            return false;
    }
    if (tracer.foe_tally.count == 0)
        return false;
    // Nobody fires into or out of a sanctuary.
    if (cell_in_sanctuary(you.pos()) || cell_in_sanctuary(tracer.source))
        return false;
    // With no friends in the way the percentage is not consulted.
    if (tracer.friend_tally.count == 0)
        return true;
    const int foe_power = tracer.foe_tally.power;
    const int total = foe_power + tracer.friend_tally.power;
    // The share needed is rounded up. With foes at 40 and a percentage of 80, friends at 10 give a
    // total of 50 and a need of 40, so the monster fires; friends at 11 raise the need to 41 and
    // it holds back.
    return foe_power >= divide_round_up(total * tracer.foe_percent_needed, 100);
}
