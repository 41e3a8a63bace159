/*
 * Decides whom a monster is after, what mood it is in and which cell it heads for. Something that
 * happens to a monster comes in through monster_event, which adjusts its foe, behaviour and target
 * and then calls update_monster_behaviour. That update takes a set of facts once, tidies the foe,
 * and runs the handler of the current state again and again until neither behaviour nor foe
 * changes. Handlers write the target straight into the monster but propose a new behaviour or foe
 * through loop_state. Pacified monsters also use the exit list and index in monstuff, which are
 * shared between monsters.
 */
#include "monster_rules/mon_behaviour.h"

#include <algorithm>

#include "actions/safety.h"
#include "config/options.h"
#include "dungeon_rules/noise.h"
#include "foundation/debug.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/mon_pathfind.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_death.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_move_choice.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_choice.h"
#include "monsters/mon_move.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_state.h"
#include "monsters/mon_statics.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster.h"
#include "monsters/monster_type.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_mesmer.h"
#include "player_rules/experience.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"

REVISION("$Rev: 10540 $");

// The marks for the player and for nobody lie outside the slots, so this has to hold before foe is
// used as an index into menv.
static bool foe_is_monster(int foe) { return foe >= 0 && foe < MAX_MONSTERS; }

// Plants and nonliving things feel no fear: they do not run when hurt, cannot be scared, and stay
// as they are when cornered.
static bool holiness_ignores_feelings(int type)
{
    const int holiness = mons_type_holiness(type);
    return holiness == HOLINESS_PLANT || holiness == HOLINESS_NONLIVING;
}

// The deepest water the monster may enter, passed as a limit to the travel and path functions.
int monster_water_bound(const monsters& mon)
{
    return monster_is_amphibious(mon) ? DNGN_DEEP_WATER : DNGN_SHALLOW_WATER;
}

// The foe is gone, or shares the monster's side.
static void drop_dead_or_friendly_foe(monsters& mon, bool is_friendly)
{
    // Nobody and the player have no slot to look at, and are left alone.
    if (!foe_is_monster(mon.foe))
        return;
    const monsters& foe = menv[mon.foe];
    if (!foe.alive() || monster_is_friendly(foe) == is_friendly)
        mon.foe = MHITNOT;
}

// --- The arena's own foe choice ------------------------------------------------------

static void arena_choose_foe(monsters& mon)
{
    monsters* mons = &mon;
    // Besides a missing foe or target, a one in three roll drops the foe, so fighters change
    // opponents now and then.
    if (!monster_foe(mon) || mon.target.origin() || one_chance_in(3))
        mon.foe = MHITNOT;

    if (mon.foe == MHITNOT || mon.foe == MHITYOU)
    {
        const int own = mon.monster_index();
        // The nearest enemy in view and the nearest out of view are kept apart, since they are
        // treated differently below.
        int seen = -1, unseen = -1;
        int seen_distance = 0, unseen_distance = 0;
        for (int i = 0; i < MAX_MONSTERS; ++i)
        {
            if (i == own)
                continue;
            const monsters& other = menv[i];
            if (!other.alive() || monsters_allied_by_index(own, i))
                continue;
            // Spawners are fair game only for other spawners.
            if (other.type == MONS_TEST_SPAWNER && mon.type != MONS_TEST_SPAWNER)
                continue;
            const int d = grid_distance(mon.pos(), other.pos());
            if (mon.can_see(&other))
            {
                // The comparison is strict, so of two enemies at the same distance the one in the
                // lower slot is kept.
                if (seen == -1 || d < seen_distance)
                {
                    seen = i;
                    seen_distance = d;
                }
            }
            else if (unseen == -1 || d < unseen_distance)
            {
                unseen = i;
                unseen_distance = d;
            }
        }
        // An enemy in view wins at any distance: one seen at 7 is preferred to one hidden at 2.
        if (seen != -1)
        {
            mon.foe = static_cast<uint16_t>(seen);
            mon.behaviour = BEH_SEEK;
            mon.target = menv[seen].pos();
        }
        else if (unseen != -1)
        {
            mon.target = menv[unseen].pos();
            // A hidden enemy only gives a direction to wander in. The spawner alone takes it as a
            // foe outright.
            if (mon.type == MONS_TEST_SPAWNER)
            {
                mon.foe = static_cast<uint16_t>(unseen);
                mon.behaviour = BEH_SEEK;
            }
            else
                mon.behaviour = BEH_WANDER;
        }
        else
        {
            mon.foe = MHITNOT;
            mon.behaviour = BEH_WANDER;
        }
    }
    if (mon.behaviour == BEH_WANDER)
        monster_travel_to_target(mon, false, 0);
    // A foe must come with somewhere to go; the origin stands for having no target.
    ASSERT(mons->foe == MHITNOT || !mons->target.origin());
}

// --- The facts and the clean-up ----------------------------------------------------

namespace
{
// What the state machine takes once per update; the loop does not renew it.
struct behaviour_facts
{
    // prox_player is the one flag here that clean_up_foe may still correct, and patrolling may
    // change while wandering. The others hold for the whole update.
    bool is_friendly, is_neutral, wont_attack, prox_player, trans_wall_block;
    bool is_hurt, is_healthy, is_intelligent, is_scared, is_mobile, is_pacified;
    bool patrolling;
    int can_move;
};
} // namespace

static behaviour_facts take_facts(const monsters& mon)
{
    behaviour_facts f;
    f.is_friendly = monster_is_friendly(mon);
    f.is_neutral = monster_is_neutral(mon);
    f.wont_attack = monster_peaceful_attitude(mon);
    // In the arena the player counts as absent, whatever the line of sight says.
    f.prox_player = sees_target_index(mon, MHITYOU) && !yorel_state.arena;
    // Above 27 in Stealth, only peaceful monsters still notice the player.
    if (f.prox_player && you.skills[SK_STEALTH] > 27)
        f.prox_player = monster_is_peaceful(mon);
    f.trans_wall_block = player_sees_cell_through_trans(mon.pos());
    // Hurt and healthy leave a gap between them. With 40 maximum points a monster is hurt at 9 or
    // less (40 / 4 - 1) and healthy from 21 up; from 10 to 20 it is neither. Below 8 maximum
    // points the limit is 0 or less, so a living monster is not counted as hurt.
    f.is_hurt = mon.hp <= mon.max_hp / 4 - 1;
    f.is_healthy = mon.hp > mon.max_hp / 2;
    f.is_intelligent = monster_intelligence(mon) > 2;
    f.is_scared = has_enchantment(mon, ENCH_FEAR);
    f.is_mobile = !monster_is_stationary(mon);
    f.is_pacified = monster_is_pacified(mon);
    // A patrol point at the origin means that there is none.
    f.patrolling = !mon.patrol_point.origin();
    f.can_move = monster_water_bound(mon);
    return f;
}

// Brings the foe into line with the facts before the state machine runs. The steps build on one
// another: dead foes go first so that later steps see an empty place, new foes are filled in next,
// and forbidden ones are struck out after that.
static void clean_up_foe(monsters& mon, behaviour_facts& f)
{
    const bool berserk = has_enchantment(mon, ENCH_BERS);
    const int intelligence = monster_intelligence(mon);

    // A monster sheltered in solid wall prefers hiding there to fighting when cornered, in panic
    // or scared.
    if (mons_wall_shielded(mon) && grid_is_solid(grd(mon.pos()))
        && (monster_is_cornered(mon) || monster_is_panicking(mon) || f.is_scared))
    {
        mon.behaviour = BEH_FLEE;
    }

    drop_dead_or_friendly_foe(mon, f.is_friendly);

    // An invisible player is near only if the monster can make it out and its cell is in view, or
    // if one of the lucky guesses below succeeds.
    if (f.prox_player && you.invisible())
    {
        if (!player_visible_to_monster(mon))
            f.prox_player = false;
        else
            f.prox_player = player_sees_cell(mon.pos());
        // A monster may still sense the unseen player close by.
        if (grid_distance(mon.pos(), you.pos()) == 1 && one_chance_in(3))
            f.prox_player = true;
        else if (intelligence == 3 && one_chance_in(13))
            f.prox_player = true;
        else if (intelligence == 4 && one_chance_in(6))
            f.prox_player = true;
    }

    // A friend with nothing better to do takes up the target the player has set; a berserk one
    // chooses for itself below.
    if (f.is_friendly && (mon.foe == MHITNOT || mon.foe == MHITYOU) && !berserk
        && you.pet_target != MHITNOT)
    {
        mon.foe = static_cast<uint16_t>(you.pet_target);
    }

    // Rage needs someone to strike. For a friend, having the player as foe only means following,
    // so it counts as having none.
    if (berserk && (mon.foe == MHITNOT || (f.is_friendly && mon.foe == MHITYOU)))
    {
        if (!f.is_friendly && f.prox_player && intelligence > 2)
            mon.foe = MHITYOU;
        else
            pick_nearest_foe(mon);
    }

    if (f.is_neutral && !f.is_pacified && mon.foe == MHITNOT)
        pick_nearest_foe(mon);

    // The choices above could have named the monster itself.
    if (mon.foe == mon.monster_index())
        mon.foe = MHITNOT;

    // Two monsters that are both at peace with the player do not fight each other.
    if (foe_is_monster(mon.foe) && f.wont_attack && monster_peaceful_attitude(menv[mon.foe]))
        mon.foe = MHITNOT;

    // A neutral monster goes after neither the player nor another neutral.
    if (f.is_neutral
        && (mon.foe == MHITYOU || (foe_is_monster(mon.foe) && monster_is_neutral(menv[mon.foe]))))
    {
        mon.foe = MHITNOT;
    }

    // A hostile monster busy with another would rather have the player.
    if (!f.is_friendly && !f.is_neutral && foe_is_monster(mon.foe) && f.prox_player && !berserk
        && f.is_healthy && !one_chance_in(3))
    {
        // Two times in three a healthy hostile leaves its quarrel for a player who is near.
        mon.foe = MHITYOU;
    }

    // Asked a second time because the steps above may have filled in a foe that is dead or on the
    // same side.
    drop_dead_or_friendly_foe(mon, f.is_friendly);
}

// --- The state handlers ------------------------------------------------------------

namespace
{
// Made afresh in each round of the loop. new_beh and new_foe start as copies of the present
// values, so a handler that leaves them alone brings the loop to rest.
struct loop_state
{
    bool prox_foe;
    coord_def foe_pos;
    int new_beh;
    int new_foe;
};
} // namespace

// False when the state machine must end at once (the monster left).
static bool handle_wander(monsters& mon, behaviour_facts& f, loop_state& s)
{
    using monstuff::exit_cells;
    using monstuff::exit_index;
    // A pacified monster is on its way out: it chooses an exit, patrols towards it, and leaves the
    // game on reaching it.
    if (f.is_pacified)
    {
        // An exit is chosen only when none is being followed; choosing on each update would make
        // the monster waver.
        if (mon.travel_target != TRAVEL_PATROL)
        {
            s.new_foe = MHITNOT;
            mon.travel_path.clear();
            exit_index = nearest_level_exit(mon, exit_cells, false);
            // The second kind of search is used when the first finds nothing, and one time in 20
            // in any case.
            if (exit_index == -1 || one_chance_in(20))
                exit_index = nearest_level_exit(mon, exit_cells, true);
            // With no exit to be had the monster drifts at random, and a later update tries again
            // because the travel target is not a patrol.
            if (exit_index == -1)
            {
                f.patrolling = false;
                mon.travel_target = TRAVEL_NONE;
                mon.patrol_point = coord_def(0, 0);
                pick_random_target(mon);
            }
            else
            {
                f.patrolling = true;
                mon.travel_target = TRAVEL_PATROL;
                mon.patrol_point = mon.target = exit_cells[exit_index].cell;
            }
        }
        // The shared index may be -1 or belong to an earlier list, so it is checked against the
        // list before it is used.
        const bool on_chosen_exit = exit_index >= 0
                                    && exit_index < static_cast<int>(exit_cells.size())
                                    && mon.pos() == exit_cells[exit_index].cell;
        // Being 32 or more cells from the player is as good as reaching an exit.
        if (is_level_exit_cell(mon.pos()) || on_chosen_exit
            || grid_distance(mon.pos(), you.pos()) > 31)
        {
            monster_leaves_level(mon);
            // The record no longer stands for a monster here, so the caller must stop without
            // writing to it.
            return false;
        }
    }

    // Tested before any travelling, so a foe in view is taken up at once; erratic monsters pay no
    // heed and drift on.
    if (s.prox_foe && !monster_is_erratic(mon))
    {
        s.new_beh = BEH_SEEK;
        return true;
    }

    monster_travel_to_target(mon, f.is_pacified, f.can_move);

    bool forget = false;
    // Clever monsters keep an unseen foe in mind longer: they forget it one time in 60 per round,
    // others one time in 20.
    if (!s.prox_foe && s.new_foe != MHITNOT && one_chance_in(f.is_intelligent ? 60 : 20))
        forget = true;
    else if (f.is_pacified && one_chance_in(f.is_intelligent ? 40 : 120))
        forget = true;
    if (forget)
    {
        s.new_foe = MHITNOT;
        // A monster merely following a patrol path keeps it; a pacified one drops its path either
        // way.
        if ((!mon.travel_path.empty() && mon.travel_target != TRAVEL_PATROL) || f.is_pacified)
        {
            mon.travel_path.clear();
            // Clearing the patrol mark is what makes the next pass choose an exit again; the mark
            // on the old one below records that it was given up.
            mon.travel_target = TRAVEL_NONE;
            if (f.is_pacified && exit_index >= 0
                && exit_index < static_cast<int>(exit_cells.size()))
            {
                exit_cells[exit_index].unreachable = true;
            }
        }
    }
    return true;
}

// How long a foe out of sight is remembered, by intelligence: 10 to 59 for 0, 25 to 99 for 1 and
// 2, 50 to 149 for 3, and 100 to 299 above that.
static int foe_memory_for(int intelligence)
{
    switch (intelligence)
    {
    case 0:
        return 10 + random2(50);
    case 1:
    case 2:
        return 25 + random2(75);
    case 3:
        return 50 + random2(100);
    default:
        return 100 + random2(200);
    }
}

static void handle_seek(monsters& mon, const behaviour_facts& f, loop_state& s)
{
    // A seeker without a foe takes the player if near, friends included, for whom that means
    // keeping company. Neutral and patrolling monsters go back to wandering.
    if (mon.foe == MHITNOT)
    {
        if (f.prox_player && !f.is_neutral && !f.patrolling)
        {
            s.new_foe = MHITYOU;
            mon.target = you.pos();
        }
        else
            s.new_beh = BEH_WANDER;
        return;
    }

    if (!s.prox_foe)
    {
        // The song needs its listener near, so the way to water is given up once the foe is out of
        // reach.
        if (mon.travel_target == TRAVEL_SIREN)
            mon.travel_target = TRAVEL_NONE;
        // A stored path to the player is walked by the wandering code, so the state changes while
        // the foe stays.
        if (mon.foe == MHITYOU && !mon.travel_path.empty() && mon.travel_target == TRAVEL_PLAYER)
            s.new_beh = BEH_WANDER;
        else if (f.is_friendly)
        {
            // A friend that has lost its foe returns to its post if it has one, and otherwise to
            // the player.
            if (f.patrolling)
            {
                s.new_foe = MHITNOT;
                s.new_beh = BEH_WANDER;
            }
            else
            {
                s.new_foe = MHITYOU;
                mon.target = s.foe_pos;
            }
        }
        else if (mon.foe_memory > 0)
        {
            // Arrived where the foe was last seen: guess where it went.
            if (mon.pos() == mon.target)
            {
                if (mon.foe == MHITYOU)
                {
                    // The stealthier the player, the rarer the right guess: with Stealth 15 it
                    // succeeds one time in 5.
                    if (one_chance_in(you.skills[SK_STEALTH] / 3))
                        mon.target = you.pos();
                    else
                        mon.foe_memory = 1;
                }
                else if (coinflip())
                    mon.target = menv[mon.foe].pos();
                else
                    mon.foe_memory = 1;
            }
            if (mon.foe_memory < 2)
            {
                // Zeroed so that a later chase starts with a full new memory.
                mon.foe_memory = 0;
                s.new_beh = BEH_WANDER;
            }
        }
        else
            mon.foe_memory = foe_memory_for(monster_intelligence(mon));
        return;
    }

    if (mon.foe == MHITYOU)
    {
        // When the siren's search or the path planning has set the course, the handler ends here
        // and the flight of a hurt monster below is not considered.
        if (mon.type == MONS_SIREN && player_mesmerised_by(mon) && siren_water_search(mon))
            return;
        if (plan_path_to_player(mon, f.can_move, f.trans_wall_block))
            return;
        // One time in 8 a friend strolls off instead of sticking to the player's heels.
        if (f.is_friendly && one_chance_in(8))
        {
            pick_random_target(mon);
            s.new_beh = BEH_WANDER;
            s.new_foe = MHITNOT;
        }
        else
            mon.target = you.pos();
    }
    else
        mon.target = menv[mon.foe].pos();

    // Only a hurt creature of low wits flees by itself. Things that cannot move, zombies and those
    // without feelings fight on; the spectral thing is excepted from the zombie rule.
    if (f.is_hurt && !f.is_intelligent && f.is_mobile
        && !(monster_is_zombified(mon) && mon.type != MONS_SPECTRAL_THING)
        && !holiness_ignores_feelings(mon.type))
    {
        s.new_beh = BEH_FLEE;
    }
}

static void handle_flee(monsters& mon, const behaviour_facts& f, loop_state& s)
{
    // Fear keeps even a healthy monster running; one that is neither healthy nor scared goes on
    // fleeing too.
    if (f.is_healthy && !f.is_scared)
        s.new_beh = BEH_SEEK;
    // Reaching the shelter of a wall comes before any other direction of flight.
    if (!f.is_friendly && mons_wall_shielded(mon) && plan_path_into_wall(mon))
        return;
    if (s.prox_foe)
        mon.target = s.foe_pos;
    // Written last so that it wins: a frightened friend whose foe is the player gets the player's
    // cell even when the player is not near.
    if (f.is_friendly && mon.foe == MHITYOU)
        mon.target = you.pos();
}

static void handle_cornered(monsters& mon, const behaviour_facts& f, loop_state& s)
{
    // Nothing is proposed, so the state stays cornered and the loop ends.
    if (holiness_ignores_feelings(mon.type))
        return;
    if (f.is_healthy)
        s.new_beh = BEH_SEEK;
    if (s.prox_foe)
        mon.target = s.foe_pos;
    else if ((f.is_friendly || f.prox_player) && !f.is_neutral && !f.patrolling)
        s.new_foe = MHITYOU;
    else
        s.new_beh = BEH_WANDER;
}

// --- The state machine ---------------------------------------------------------------

void update_monster_behaviour(monsters& mon)
{
    // Taken before anything is changed; the handlers judge by these facts in each round.
    behaviour_facts f = take_facts(mon);

    // A confused monster only gets a random direction; its foe and behaviour are kept for when its
    // head clears.
    if (has_enchantment(mon, ENCH_CONF))
    {
        pick_random_target(mon);
        return;
    }
    // A monster driven from the sanctuary keeps running for as long as the player stands inside
    // it.
    if (monster_fleeing_sanctuary(mon) && monster_is_fleeing(mon) && cell_in_sanctuary(you.pos()))
        return;
    if (yorel_state.arena)
    {
        if (options.arena_force_ai)
        {
            arena_choose_foe(mon);
            return;
        }
        // In the arena the player is no opponent, so such a foe is dropped before the rules below
        // can act on it.
        if (mon.foe == MHITYOU)
            mon.foe = MHITNOT;
    }

    clean_up_foe(mon, f);

    bool changed = true;
    int rounds = 0;
    // A seeker without a foe near the player shows the usual course: round one proposes the player
    // as foe, round two plans the way there and changes nothing more, and the loop ends.
    while (changed)
    {
        // Consistent facts settle in a few rounds; an inconsistent one is
        // reported instead of turning the game into an endless loop.
        if (++rounds > BEHAVIOUR_ROUND_CAP)
        {
            mpr_literal(format_whole("Behaviour of monster '%s' did not settle after %d rounds",
                                     mon.name(DESC_PLAIN, true).c_str(), BEHAVIOUR_ROUND_CAP),
                        MSGCH_DIAGNOSTICS);
            break;
        }
        loop_state s;
        if (mon.foe == MHITNOT)
        {
            // With nobody in mind the player's cell still fills foe_pos, so that the handlers have
            // a valid place to read.
            s.prox_foe = false;
            s.foe_pos = you.pos();
        }
        else if (mon.foe == MHITYOU)
        {
            s.prox_foe = f.prox_player;
            s.foe_pos = you.pos();
        }
        else
        {
            const monsters& foe = menv[mon.foe];
            // Both are asked: that the foe's place is in sight, and that the foe itself can be
            // made out.
            s.prox_foe = sees_target_index(mon, mon.foe) && monster_sees_actor(mon, foe);
            s.foe_pos = foe.pos();
        }
        s.new_beh = mon.behaviour;
        s.new_foe = mon.foe;

        switch (mon.behaviour)
        {
        case BEH_SLEEP:
            // A sleeper aims at its own cell and forgets its foe. If it had one, that counts as a
            // change and costs one more round.
            mon.target = mon.pos();
            s.new_foe = MHITNOT;
            break;
        case BEH_WANDER:
            if (!handle_wander(mon, f, s))
                return;
            break;
        case BEH_SEEK:
        case BEH_LURK:
            handle_seek(mon, f, s);
            break;
        case BEH_FLEE:
            handle_flee(mon, f, s);
            break;
        case BEH_CORNERED:
            handle_cornered(mon, f, s);
            break;
        case BEH_PANIC:
        default:
            // Panic and unknown states are left exactly as they are.
            return;
        }

        // Compared before the new values are stored; afterwards there would be nothing left to
        // compare.
        changed = s.new_beh != mon.behaviour || s.new_foe != mon.foe;
        mon.behaviour = static_cast<monster_behaviour>(s.new_beh);
        // The memory belongs to the old foe, and must not shorten or lengthen the chase of the new
        // one.
        if (s.new_foe != mon.foe)
            mon.foe_memory = 0;
        mon.foe = static_cast<uint16_t>(s.new_foe);
    }

    // A monster that has reached its shelter in the wall stays put and lets its foe go.
    if (mon.travel_target == TRAVEL_WALL && grid_is_solid(grd(mon.pos()))
        && mon.behaviour == BEH_FLEE)
    {
        mon.target = mon.pos();
        mon.foe = MHITNOT;
    }
}

// --- The siren's search for water --------------------------------------------------

bool siren_water_search(monsters& siren)
{
    monsters* mon = &siren;
    ASSERT(mon->type == MONS_SIREN);

    // Beyond 5 cells from the player the siren does not look for water. False lets the ordinary
    // chase go on.
    if (grid_distance(mon->pos(), you.pos()) > 5)
        return false;
    // A cell scoring 16 or more is good enough to stay in; true tells the caller to leave the
    // siren's course alone.
    if (water_score(mon->pos()) >= 16)
        return true;
    // The final way-point is the front of the stored path.
    if (mon->travel_target == TRAVEL_SIREN && !mon->travel_path.empty()
        && grid_distance(mon->travel_path.front(), mon->pos()) > 2)
    {
        return true;
    }

    coord_def best;
    int best_count = -1;
    // The second pass drops the rule about the player's distance, and runs only if the first found
    // no cell with a score above zero.
    for (int pass = 0; pass < 2 && best_count <= 0; ++pass)
    {
        best_count = -1;
        int best_distance = 0;
        int ties = 0;
        for (radius_iterator ri(mon->pos(), 8, true, false); ri; ++ri)
        {
            const coord_def c = *ri;
            if (!is_water_feature(grd(c)))
                continue;
            const int distance = grid_distance(c, mon->pos());
            // First keep to cells at least as near to the siren as to the
            // player, so that the player stays in its song.
            if (pass == 0 && distance > grid_distance(c, you.pos()))
                continue;
            const int count = water_score(c);
            if (count < best_count)
                continue;
            // A better score wins outright, then the shorter way, then chance.
            if (count > best_count)
            {
                best = c;
                best_count = count;
                best_distance = distance;
                ties = 1;
            }
            else if (distance < best_distance)
            {
                best = c;
                best_distance = distance;
                ties = 1;
            }
            else if (distance == best_distance && one_chance_in(++ties))
                best = c;
        }
    }
    if (best_count <= 0)
        return false;
    // Already in the best place, so no path is needed.
    if (best == mon->pos())
        return true;

    // The marks of an earlier path are wiped over the whole inner map, so that afterwards only the
    // new path carries them.
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
            env.remembered_map[x][y].flags &= ~MAP_WIZARD_MARK;

    monster_pathfind mp;
    if (!mp.search_to(mon, best.x, best.y, true))
        return false;
    const std::vector<coord_def> waypoints = mp.path_waypoints();
    if (waypoints.empty())
        return false;
    // Stored with the next way-point last.
    mon->travel_path.assign(waypoints.rbegin(), waypoints.rend());
    for (const coord_def& c : waypoints)
        env.remembered_map[c.x][c.y].flags |= MAP_WIZARD_MARK;
    mon->travel_target = TRAVEL_SIREN;
    mon->target = waypoints.front();
    return true;
}

// --- Events ------------------------------------------------------------------------

// The steps by which an attacked (or annoyed) monster turns on the source;
// false when the monster ignores the event altogether.
static bool turn_against(monsters& mon, int src)
{
    // Rooted growths do not react at all, and false makes monster_event end without an update.
    if (mon.type == MONS_FUNGUS || mon.type == MONS_PLANT)
        return false;
    mon.foe = static_cast<uint16_t>(src);
    // Asked before the behaviour changes below, since by then the monster would no longer count as
    // asleep.
    if (monster_is_asleep(mon) && sees_target_index(mon, MHITYOU))
        drop_auto_exclusion(mon, true);
    // A cornered monster takes the new foe but stays cornered.
    if (!monster_is_cornered(mon))
        mon.behaviour = BEH_SEEK;
    return true;
}

void monster_event(monsters& monster_ref, int event, int src, const coord_def& src_pos,
                   bool allow_shout)
{
    monsters* mon = &monster_ref;
    ASSERT(src >= 0 && src <= MHITYOU);
    ASSERT(!yorel_state.arena || src != MHITYOU);
    ASSERT(in_bounds(src_pos) || src_pos.origin());
    // One past the monster array is no monster: never stored as a foe,
    // which the state machine would then read out of the array.
    if (src == MAX_MONSTERS)
        src = MHITNOT;

    // The old behaviour and the sleep are noted before the event alters them; the waking shout and
    // the return to lurking below depend on them.
    const int old_behaviour = mon->behaviour;
    const bool is_intelligent = monster_intelligence(*mon) > 2;
    const bool wont_attack = monster_peaceful_attitude(*mon);
    // The player counts as being on the peaceful side, and nobody as not being on it.
    const bool source_wont_attack =
        src == MHITYOU   ? true
        : src == MHITNOT ? false
                         : src < MAX_MONSTERS && monster_peaceful_attitude(menv[src]);
    const bool was_sleeping = monster_is_asleep(*mon);
    bool set_target = false;
    bool break_charm = false;

    // Flight from the sanctuary overrides any event, which is then dropped without an update.
    if (cell_in_sanctuary(mon->pos()) && monster_fleeing_sanctuary(*mon))
    {
        mon->behaviour = BEH_FLEE;
        mon->foe = MHITYOU;
        mon->target = env.sanctuary_pos;
        return;
    }

    switch (event)
    {
    case MEV_DISTURB:
        if (monster_is_asleep(*mon))
        {
            if (sees_target_index(*mon, MHITYOU))
                drop_auto_exclusion(*mon, true);
            mon->behaviour = BEH_WANDER;
        }
        // Noise does not distract a clever monster that is already after someone, nor one on
        // patrol. One that has just been woken is wandering by now and so goes to look.
        if (!(is_intelligent && mon->foe != MHITNOT && !monster_is_wandering(*mon))
            && !monster_is_patrolling(*mon))
        {
            // A disturbance must come from somewhere; the origin would send the monster to no
            // place.
            ASSERT(!src_pos.origin());
            mon->target = src_pos;
        }
        break;

    case MEV_ANNOY:
        // Dull monsters put up with annoyance from their own side, and those in flight or panic
        // have other worries.
        if ((wont_attack == source_wont_attack && !is_intelligent) || monster_is_fleeing(*mon)
            || monster_is_panicking(*mon))
        {
            break;
        }
        if (!turn_against(*mon, src))
            return;
        if (src == MHITYOU)
        {
            mon->attitude = ATT_HOSTILE;
            break_charm = true;
        }
        break;

    case MEV_ALERT:
        // A friend awake at its post does not leave it for an alarm.
        if (monster_is_friendly(*mon) && monster_is_patrolling(*mon) && !monster_is_asleep(*mon))
            break;
        if (monster_is_asleep(*mon) && sees_target_index(*mon, MHITYOU))
            drop_auto_exclusion(*mon, true);
        if (!monster_is_fleeing(*mon) && !monster_is_panicking(*mon) && !monster_is_cornered(*mon))
            mon->behaviour = BEH_SEEK;
        // An alarm does not take a monster away from the foe it already has.
        if (mon->foe == MHITNOT)
            mon->foe = static_cast<uint16_t>(src);
        // The origin stands for an unknown place, so callers can raise an alarm without moving the
        // target.
        if (!src_pos.origin()
            && (mon->foe == MHITNOT || mon->foe == src || monster_is_wandering(*mon))
            && !monster_is_patrolling(*mon))
        {
            mon->target = src_pos;
        }
        // The player cannot see this monster, so it needs a planned path rather than a straight
        // line.
        if (src == MHITYOU && src_pos == you.pos() && !player_sees_cell(mon->pos()))
            plan_path_to_player(*mon, monster_water_bound(*mon), true);
        break;

    case MEV_ATTACKED:
        if (!turn_against(*mon, src))
            return;
        if (src == MHITYOU)
        {
            mon->attitude = ATT_HOSTILE;
            break_charm = true;
        }
        set_target = true;
        break;

    case MEV_SCARE:
        if (monster_is_stationary(*mon) || has_enchantment(*mon, ENCH_BERS)
            || holiness_ignores_feelings(mon->type))
        {
            // Monsters that cannot be scared lose the enchantment as well; otherwise it would go
            // on counting as fear in later updates.
            delete_enchantment(*mon, ENCH_FEAR, true);
            break;
        }
        mon->foe = static_cast<uint16_t>(src);
        mon->behaviour = BEH_FLEE;
        mon->target = src_pos;
        if (src == MHITYOU)
        {
            if (monster_is_friendly(*mon))
            {
                // A friend scared by the player has no foe to run from, so it runs anywhere, and
                // the charm breaks.
                mon->foe = MHITNOT;
                pick_random_target(*mon);
                break_charm = true;
            }
            else
                set_target = true;
        }
        else if (monster_is_friendly(*mon))
            mon->foe = MHITYOU;
        if (player_sees_cell(mon->pos()))
            tutorial_hint(TEV_MONSTER_FLEES, mon->pos());
        break;

    case MEV_CORNERED:
        if ((monster_is_fleeing(*mon) || has_enchantment(*mon, ENCH_FEAR))
            && !monster_is_pacified(*mon))
        {
            // Tested before the state is set below, so the message comes once and not on each
            // repeat of the event.
            if (!monster_is_cornered(*mon))
            {
                if (monster_is_friendly(*mon))
                {
                    // The player as foe is how a friend is told to come back.
                    mon->foe = MHITYOU;
                    monster_message(*mon, " returns to your side!");
                }
                else
                    monster_message(*mon, " turns to fight!");
            }
            mon->behaviour = BEH_CORNERED;
        }
        break;

    case MEV_REEVALUATE:
    default:
        break;
    }

    if (set_target)
    {
        if (src == MHITYOU)
        {
            mon->attitude = ATT_HOSTILE;
            mon->target = you.pos();
        }
        else if (src < MAX_MONSTERS)
            mon->target = menv[src].pos();
    }
    // Left until the new foe and attitude are in place, so the monster does not come out of the
    // charm without them.
    if (break_charm)
        delete_enchantment(*mon, ENCH_CHARM);

    update_monster_behaviour(*mon);
    ASSERT(in_bounds(mon->target) || mon->target.origin());
    // A pacified monster may have left the level during the update, and the rest must not touch
    // its record.
    if (mon->type == -1)
        return;

    // It shouts only if this very event woke it and it turned on the player; peaceful monsters
    // stay quiet.
    if (was_sleeping && !monster_is_asleep(*mon) && allow_shout && mon->foe == MHITYOU
        && !monster_is_peaceful(*mon))
    {
        monster_shout(*mon, false);
    }

    // A lurker is not drawn out by noise, alarms or a mere new look at things, and a pacified
    // monster likewise keeps its earlier behaviour. An attack does bring a lurker up, unless its
    // submersion cannot be ended.
    if ((old_behaviour == BEH_LURK && !monster_is_lurking(*mon)) || monster_is_pacified(*mon))
    {
        if (event == MEV_DISTURB || event == MEV_ALERT || event == MEV_REEVALUATE)
            mon->behaviour = static_cast<monster_behaviour>(old_behaviour);
        else if (old_behaviour == BEH_LURK && mons_is_submerged(*mon)
                 && !delete_enchantment(*mon, ENCH_SUBMERGED))
        {
            mon->behaviour = BEH_LURK;
        }
    }

    // In the arena neither the foe nor the target may be the player. The condition is the negation
    // of that rule, so either one alone trips it.
    if (yorel_state.arena && !(mon->foe != MHITYOU && mon->target != you.pos()))
    {
        assertion_failed("!yorel_state.arena || mon->foe != MHITYOU && mon->target != you.pos()",
                         __FILE__, __LINE__);
    }
}

void alert_monsters_seeing_player()
{
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        monsters& mon = menv[i];
        // Sleepers are left asleep. The origin is passed as the place, so the monsters become
        // hostile in intent but get no target from the alarm itself.
        if (mon.alive() && sees_target_index(mon, MHITYOU) && !monster_is_asleep(mon))
            monster_event(mon, MEV_ALERT, MHITYOU, coord_def(0, 0), true);
    }
}

void monster_pacify(monsters& mon)
{
    mon.attitude = ATT_NEUTRAL;
    mon.flags |= MF_NO_REWARD;

    // Half its worth, once per monster, and never for a summoned one.
    if (!(mon.flags & MF_PACIFIED) && !monster_is_summoned(mon))
    {
        // Rounded down and one added: a worth of 101 gives 51, and a worth of 0 still gives 1.
        player_gain_experience(monster_exp_value(mon) / 2 + 1);
        mon.flags |= MF_PACIFIED;
    }

    // Set before the event on purpose of order: monster_event restores a pacified monster's
    // earlier behaviour at its end, so it must already be wandering.
    mon.behaviour = BEH_WANDER;
    monster_event(mon, MEV_REEVALUATE, MHITNOT, coord_def(0, 0), false);
}

void monster_flee_sanctuary(monsters& mon)
{
    // The flag must be set first. Inside the sanctuary the event then takes its early way out and
    // sends the monster fleeing, even one that could not be scared.
    mon.flags |= MF_FLEEING_SANCTUARY;
    mon.target = env.sanctuary_pos;
    monster_event(mon, MEV_SCARE, MHITNOT, env.sanctuary_pos, true);
}

void monster_stop_fleeing_sanctuary(monsters& mon)
{
    const bool was_fleeing = mon.flags & MF_FLEEING_SANCTUARY;
    // Cleared before the event, which would otherwise order the flight again for a monster still
    // inside.
    mon.flags &= ~MF_FLEEING_SANCTUARY;
    // A monster that was not fleeing is spared the event and keeps its course.
    if (was_fleeing)
        monster_event(mon, MEV_REEVALUATE, MHITYOU, coord_def(0, 0), true);
}
