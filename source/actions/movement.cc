/*
 * Resolves a step into an attack, a swap, a walk, an opened door or a refusal, and holds the
 * related rules for trading places, sparing monsters and leaving deep water. A step passes through
 * nets and confusion first, then its target square is examined once and those findings steer the
 * later branches. Results are left in the shared player state: position, time taken and whether
 * the turn is over. Nets and grid entries must be changed in a fixed order when two creatures
 * trade places.
 */
#include "actions/movement.h"

#include <string>

#include "actions/doors.h"
#include "combat/melee.h"
#include "config/options.h"
#include "dungeon_rules/nets.h"
#include "foundation/coord.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/autopickup.h"
#include "items/items.h"
#include "levelgen/abyss.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_names.h"
#include "monsters/enchantments.h"
#include "monsters/mon_move.h"
#include "monsters/mon_state.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "player/burden.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_rates.h"
#include "player/stock_messages.h"
#include "player/transform.h"
#include "player_rules/player_move.h"
#include "religion/conduct.h"
#include "religion/xom.h"
#include "travel/run_state.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

REVISION("$Rev: 10551 $");

bool berserk_penalty_due = false;

// The longest attack question; a longer one is cut.
static constexpr size_t MAX_ATTACK_PROMPT = 199;

// A run in its first step has mode 2; the step turns it into a plain run.
static constexpr int RUN_MODE_FIRST_STEP = 2;
static constexpr int RUN_MODE_RUNNING = 1;

// The Abyss shifts when the player comes this close to its edge.
static constexpr int ABYSS_EDGE_MARGIN = 16;

// Before a confused step: asks whether to go on when lava or deep water
// that would harm the player lies next to them (lava named first). False
// when the player declines.
static bool confused_step_confirmed()
{
    // DNGN_UNSEEN stands for "nothing dangerous found yet".
    int danger = DNGN_UNSEEN;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
        {
            const coord_def c = you.pos() + coord_def(x, y);
            if (!map_bounds(c) || !grid_dangerous_for_player(grd(c)))
                continue;
            // The first danger is kept until lava turns up, and water never replaces lava. Deep
            // water at offset (-1, 0) followed by lava at (1, 1) therefore asks about lava.
            if (danger == DNGN_UNSEEN || grd(c) == DNGN_LAVA)
                danger = grd(c);
        }
    if (danger == DNGN_UNSEEN)
        return true;

    const std::string prompt =
        std::string("Are you sure you want to move while confused and next to ")
        + (danger == DNGN_LAVA ? "lava" : "deep water") + "? ";
    if (yesno(prompt.c_str(), false, 'n', true, true))
        return true;
    stock_message(STOCK_OK_THEN);
    return false;
}

// The first mesmeriser, in list order, that the step would take the player
// further from; null when none holds the player.
static const monsters* holding_mesmeriser(const coord_def& target)
{
    // Confusion overrides the hold, so a confused player may stumble away.
    if (!you.duration[DUR_MESMERISED] || you.confused())
        return nullptr;
    for (int index : you.mesmerisers)
    {
        if (index < 0 || index >= MAX_MONSTERS)
            continue;
        const monsters& mon = menv[index];
        // The comparison is strict: with a mesmeriser at distance 3, a step that ends at 3 or 2 is
        // free and one that ends at 4 is held.
        if (grid_distance(you.pos(), mon.pos()) < grid_distance(target, mon.pos()))
            return &mon;
    }
    return nullptr;
}

static bool abyss_edge_near(const coord_def& p)
{
    // The margin is the same on both sides: x of 15 is near the edge and 16 is not, and likewise
    // GXM - 16 is near and GXM - 17 is not.
    return p.x < ABYSS_EDGE_MARGIN || p.x > GXM - 1 - ABYSS_EDGE_MARGIN || p.y < ABYSS_EDGE_MARGIN
           || p.y > GYM - 1 - ABYSS_EDGE_MARGIN;
}

// Early returns leave berserk_penalty_due as the caller set it, apart from the confused bump,
// which sets it. The paths that reach the end set it according to whether the player attacked.
void move_player(int dx, int dy)
{
    ASSERT(!yorel_state.arena && !yorel_state.arena_suspended);
    // Only a step this command takes is remembered.
    clear_last_step();

    // A held player spends the turn struggling; the direction asked for is ignored.
    if (you.attribute[ATTR_HELD])
    {
        free_self_from_net();
        you.turn_is_over = true;
        return;
    }

    if (you.confused())
    {
        // The question comes before the random direction is drawn, so declining ends the command
        // without marking the turn as over.
        if (!confused_step_confirmed())
            return;
        // Two times in three the direction is redrawn from nine offsets, among them standing still
        // and the one asked for. The wanted direction thus comes up with a chance of 1/3 + 2/3 *
        // 1/9, or 11 in 27.
        if (!one_chance_in(3))
        {
            dx = random2(3) - 1;
            dy = random2(3) - 1;
        }
        const coord_def stumble = you.pos() + coord_def(dx, dy);
        // Bounds are tested first, so passability is asked only of a square inside the map.
        // Bumping costs the turn and stops a repeated command.
        if (!in_bounds(stumble) || !you.can_pass_through(stumble))
        {
            you.turn_is_over = true;
            mpr("Ouch!");
            berserk_penalty_due = true;
            yorel_state.stop_cmd_repetition();
            return;
        }
    }

    const coord_def old_pos = you.pos();
    const coord_def target = old_pos + coord_def(dx, dy);
    // Feature, occupant and passability are read once, after confusion has settled the direction
    // and before anything moves. The door and refusal branches below rely on these values.
    const int target_feat = grd(target);
    monsters* mon = monster_at(target);
    const bool can_move_there = you.can_pass_through(target);

    // A peaceful monster is swapped with unless the player is confused. When both squares lie in a
    // sanctuary, attitude does not matter, so even a hostile one is swapped with instead of
    // attacked. A stationary monster is never swapped with.
    const bool swap_wanted = mon && !monster_is_stationary(*mon)
                             && ((monster_is_peaceful(*mon) && !you.confused())
                                 || (cell_in_sanctuary(old_pos) && cell_in_sanctuary(target)));
    const monsters* mesmeriser = holding_mesmeriser(target);

    if (check_stop_running())
    {
        you.turn_is_over = false;
        return;
    }

    bool attacking = false;
    bool swapping = false;
    bool may_move = true;
    coord_def swap_dest = old_pos;
    // A submerged monster does not block the step: it is neither attacked nor swapped with.
    if (mon && !mons_is_submerged(*mon))
    {
        if (!swap_wanted)
        {
            you.turn_is_over = true;
            attacking = true;
            player_attacks_monster(mgrd(target), true);
            // A penalty of -1 is a special state and must survive; any other count starts again
            // from zero after an attack.
            if (you.berserk_penalty != -1)
                you.berserk_penalty = 0;
        }
        else if (!mesmeriser)
        {
            // A place for the monster is sought before the player moves. If there is none, the
            // step is dropped.
            if (find_swap_cell_for_monster(*mon, swap_dest, false))
                swapping = true;
            else
                may_move = false;
        }
    }

    if (!attacking && can_move_there && may_move && !mesmeriser)
    {
        // Movement speed scales the time in tenths: speed 8 turns a time of 10 into 8. Multiplying
        // first keeps the integer division from losing the fraction early.
        you.time_taken = player_movement_speed() * you.time_taken / 10;
        if (!move_player_to_square(target, true, false, false, swapping))
            return;
        // The monster is moved after the player's own step has succeeded, so a refused step leaves
        // it where it stood.
        if (swapping)
            monster_swap_with_player(*mon, swap_dest);
        // The step's direction, unless the square moved the player on
        // (a trap, a shaft) and so forgot it.
        if (you.pos() == target)
            you.last_step = coord_def(dx, dy);
        you.turn_is_over = true;
        dx = dy = 0;
        set_autopickup_pending(true);
    }

    // This test stands before the one for impassable squares; otherwise walking into a closed door
    // would count as a blocked step and never open it.
    if (target_feat == DNGN_CLOSED_DOOR && options.easy_open && !attacking)
        open_door(dx, dy, false);
    else if (!can_move_there && !attacking)
    {
        // A blocked step takes no time, but it ends a run and a repeated command, which would
        // otherwise keep trying the same square.
        halt_running();
        you.turn_is_over = false;
        yorel_state.stop_cmd_repetition();
    }
    else if (mesmeriser && !attacking)
    {
        // Reached only for a passable square: with a wall in the way, the blocked branch wins and
        // this message is not shown.
        mpr_literal(format_whole("You cannot move away from %s!",
                                 monster_name(*mesmeriser, DESC_NOCAP_THE).c_str()));
        return;
    }

    if (running_mode() == RUN_MODE_FIRST_STEP)
        set_run_mode(RUN_MODE_RUNNING);

    // The position is read afresh, because the step may have brought the player to the edge. The
    // allies' target is dropped after the shift unless it is MHITYOU.
    if (you.level_type == LEVEL_ABYSS && abyss_edge_near(you.pos()))
    {
        abyss_shift_area();
        if (you.pet_target != MHITYOU)
            you.pet_target = MHITNOT;
    }

    berserk_penalty_due = !attacking;
}

void swap_places_with_monster(monsters& mon)
{
    ASSERT(mon.alive());

    const coord_def mon_pos = mon.pos();
    const coord_def player_pos = you.pos();
    // Both squares must suit their new occupant before either moves, so a failed swap changes
    // nothing.
    if (!actor_habitable_at(you, mon_pos) || !actor_habitable_at(mon, player_pos))
    {
        mpr("You spin around.");
        return;
    }

    // Both holds are recorded first, since the steps below alter them and the later choices need
    // the state before the swap.
    const bool mon_caught = monster_is_netted(mon);
    const bool you_caught = you.attribute[ATTR_HELD] != 0;

    // The monster surfaces because the player's square may have nothing to submerge in.
    delete_enchantment(mon, ENCH_SUBMERGED);
    mpr_literal(
        format_whole("You swap places with %s.", monster_name(mon, DESC_NOCAP_THE).c_str()));

    // Straight through the grid: an ordinary move would take the monster
    // out of its net, which must stay behind for the player.
    const int index = mgrd(mon_pos);
    // The old entry is cleared before the new one is written, so the index never stands in two
    // squares and the player later enters an empty one.
    mgrd(mon_pos) = NON_MONSTER;
    mon.position = player_pos;
    mgrd(player_pos) = index;

    // Nets stay in their squares. If only the player was caught, the monster is now held and the
    // player freed; if both were, each ends up in the other's net.
    if (you_caught)
        monster_caught_in_net(mon);
    if (!mon_caught)
        you.attribute[ATTR_HELD] = 0;

    move_player_to_square(mon_pos, false, true, true, false);

    if (mon_caught)
    {
        // A body up to SIZE_BIG is caught in the monster's former net; a larger one tears it, and
        // the net item is destroyed if one is found there.
        if (you.body_size(PSIZE_BODY, false) <= SIZE_BIG)
        {
            you.attribute[ATTR_HELD] = NET_HOLD_START;
            mpr("You become entangled in the net!");
            // Trading one net for another interests Xom far less than being newly caught.
            raise_xom_interest(you_caught ? 16 : 255, 0);
        }
        else
        {
            mpr("The net rips apart!");
            you.attribute[ATTR_HELD] = 0;
            const int net = get_trapping_net(you.pos(), true);
            if (net != NON_ITEM)
                destroy_item(net);
        }
        // The monster keeps its hold when it has landed in the player's former net.
        if (!you_caught)
            delete_enchantment(mon, ENCH_HELD, true);
    }
}

// Whether the beam's aim lies strictly between the player and the monster
// in the order of squares (x first, then y), either way round.
static bool aim_between(const coord_def& from, const coord_def& aim, const coord_def& to)
{
    // The y coordinate counts only when x is equal: from (3, 5) to (3, 9), an aim of (3, 7) lies
    // between, while (3, 9) itself does not.
    auto before = [](const coord_def& a, const coord_def& b)
    { return a.x < b.x || (a.x == b.x && a.y < b.y); };
    return (before(from, aim) && before(aim, to)) || (before(aim, from) && before(to, aim));
}

bool confirm_attack_on_monster(const monsters& mon, bool beam_attack, const coord_def& beam_target)
{
    ASSERT(!yorel_state.arena);

    // No question is asked about a monster the player cannot see, which would give its presence
    // away, nor while confused.
    if (you.confused() || !you.can_see(&mon))
        return false;

    const bool at_monster = beam_target == mon.pos();
    const bool sanctuary = cell_in_sanctuary(you.pos()) || cell_in_sanctuary(mon.pos());
    const bool peaceful = monster_is_peaceful(mon);
    const bool friendly = monster_is_friendly(mon);
    const bool neutral = monster_is_neutral(mon);
    const bool unchivalric = stab_category(&you, mon) != 0;
    // A holy monster once friendly or made neutral is not plainly hostile,
    // whatever its attitude now.
    const bool holy =
        mons_is_holy(mon)
        && (mon.attitude != ATT_HOSTILE || (mon.flags & (MF_BORN_FRIENDLY | MF_NO_REWARD)) != 0);
    const char* sanctuary_text = sanctuary ? ", despite your sanctuary" : "";

    std::string prompt;
    // A friend is asked about whatever the player's religion; the other kinds need a sanctuary, a
    // peaceful monster or a god who minds.
    if (friendly)
    {
        std::string verb;
        bool named = true;
        if (!beam_attack)
            verb = "attack ";
        else if (at_monster)
            verb = "fire at ";
        else if (aim_between(you.pos(), beam_target, mon.pos()))
        {
            // This wording already contains the name, so the flag keeps it from being added twice.
            verb = "fire in " + monster_name(mon, DESC_NOCAP_THE) + "'s direction";
            named = false;
        }
        else
            verb = "fire through ";
        if (named)
            verb += monster_name(mon, DESC_NOCAP_THE);
        prompt = "Really " + verb + sanctuary_text + "?";
    }
    else if (sanctuary || peaceful || ((neutral || holy) && god_is_good(you.religion))
             || (unchivalric && you.religion == GOD_SHINING_ONE
                 && !safe_from_unchivalric_attack(mon)))
    {
        const char* verb = !beam_attack ? "attack" : at_monster ? "fire at" : "fire through";
        // The adjectives stack in a fixed order, as in "Really attack the helpless neutral holy
        // ...?". A peaceful monster is called non-hostile even if it also counts as neutral.
        prompt = std::string("Really ") + verb + " the " + (unchivalric ? "helpless " : "")
                 + (peaceful  ? "non-hostile "
                    : neutral ? "neutral "
                              : "")
                 + (holy ? "holy " : "") + monster_name(mon, DESC_PLAIN) + sanctuary_text + "?";
    }
    else
        return false;

    if (prompt.size() > MAX_ATTACK_PROMPT)
        prompt.resize(MAX_ATTACK_PROMPT);
    return !yesno(prompt.c_str(), false, 'n', true, true);
}

bool can_scramble_out()
{
    ASSERT(!yorel_state.arena);
    if (you.attribute[ATTR_CURRENT_FORM] == TRAN_STATUE)
        return false;
    const int capacity = carrying_capacity(BURDEN_OVERLOADED);
    // The limit is drawn between half and nearly all of the capacity. With 1000, a burden of 499
    // or less always gets out and one of 999 or more never does.
    return capacity / 2 + random2(capacity / 2) > you.burden;
}
