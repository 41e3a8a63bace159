// Carrying out the step a monster chose: hiding trapdoor spiders, berserk
// noise, blind confused steps, opening and eating doors, water creatures
// heading home, detours round a blocked step, burrowing, and the step turned
// into an attack, a fight, a swap with an ally or a plain move, with the
// clouds that fire and rot creatures leave behind.
#include "monster_rules/mon_move_do.h"

#include "monster_rules/mon_move_choice.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "actions/delay.h"
#include "combat/melee.h"
#include "dungeon_rules/noise.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/mon_place.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_move_checks.h"
#include "monster_rules/mon_potions.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_move.h"
#include "monsters/mon_state.h"
#include "monsters/mon_statics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/mapmark.h"
#include "world/terrain.h"

REVISION("$Rev: 10561 $");

using monstuff::chosen_move;

// --- Doors -------------------------------------------------------------------------

void monster_open_door(monsters& mon, const coord_def& door)
{
    // Closed and secret door cells that touch are opened together, so a wide gate does not end up
    // half open.
    std::set<coord_def> connected;
    find_connected_range(door, DNGN_CLOSED_DOOR, DNGN_SECRET_DOOR, connected);
    std::vector<coord_def> cells(connected.begin(), connected.end());
    std::sort(cells.begin(), cells.end(), [](const coord_def& a, const coord_def& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });

    std::string adjective, noun;
    get_door_description(static_cast<int>(cells.size()), adjective, noun);

    bool seen = false;
    bool revealed_secret = false;
    int old_feature = DNGN_ROCK_WALL;
    for (const coord_def& c : cells)
    {
        const bool visible = player_sees_cell(c);
        if (grd(c) == DNGN_SECRET_DOOR && visible)
        {
            // Has to be read before the cell becomes an open door. If several secret cells are
            // visible, the last one in sorted order supplies the wall named in the message.
            old_feature = adjacent_wall_feature(c);
            revealed_secret = true;
        }
        if (visible)
            seen = true;
        else
            mark_cell_changed(c);
        // Visible and hidden cells alike are opened; only the way the change is reported differs.
        grd(c) = DNGN_OPEN_DOOR;
    }

    if (seen)
    {
        redraw_dungeon_view(true, false);
        if (revealed_secret)
        {
            const std::string wall
                = describe_feature_type(old_feature, 0, false, DESC_CAP_THE, false, false);
            mpr_printf("%s was actually a secret door!", wall.c_str());
            tutorial_hint(TEV_SECRET_DOOR_FOUND, door);
        }
        const std::string opens = "opens the " + adjective + noun + ".";
        mon.seen_context = opens;
        if (mon.visible_to_you())
        {
            // The text is held back while the player is busy with a delay, but stays in
            // seen_context. A door opened by something unseen is reported regardless and
            // interrupts the delay.
            if (!delay_queue_nonempty())
                mpr_literal(
                    format_whole("%s %s", mon.name(DESC_CAP_A, false).c_str(), opens.c_str()));
        }
        else
        {
            mpr_printf("Something unseen %s", opens.c_str());
            interrupt_delays(AI_FORCE_INTERRUPT);
        }
    }
    // The energy is charged whether or not the player saw the door open.
    mon.lose_energy(0, 1, 1);
}

// A jelly's meal: the door becomes floor and feeds it.
static void eat_door(monsters& mon, const coord_def& door)
{
    grd(door) = DNGN_FLOOR;
    if (can_hear_at(mon.pos()))
    {
        mprf_channel(MSGCH_SOUND, "You hear a%s slurping noise.",
                     player_sees_cell(mon.pos()) ? "" : " distant");
    }
    // Eating can raise the maximum: 38 of 40 becomes 43 of 43, while 30 of 40 becomes 35 of 40.
    // This comes before the split, which works on the new values.
    mon.hp += 5;
    if (mon.hp > mon.max_hp)
        mon.max_hp = mon.hp;
    monster_split_in_two(mon);
    if (player_sees_cell(door))
    {
        redraw_dungeon_view(true, false);
        if (!mon.visible_to_you())
        {
            mpr("The door mysteriously vanishes.");
            interrupt_delays(AI_FORCE_INTERRUPT);
        }
    }
    else
        mark_cell_changed(door);
}

// --- Swapping with an ally --------------------------------------------------------

static void swap_with_ally(monsters& a, monsters& b)
{
    const coord_def pos = a.pos();
    const coord_def new_pos = b.pos();
    // Each monster must be able to live in the other's cell. If not, nothing has been changed or
    // charged yet.
    if (!monster_habitat_okay(a, grd(new_pos)) || !monster_habitat_okay(b, grd(pos)))
        return;
    lose_move_or_swim_energy(a);

    const int m2i = monster_index(&b);
    ASSERT(m2i >= 0 && m2i < MAX_MONSTERS);

    // Both view updates are made while the monsters still stand on their old cells.
    view_update_monster_move(a, new_pos);
    view_update_monster_move(b, pos);
    // a takes b's cell (the grid there names a afterwards), and b, no longer
    // named at its old cell, is entered at a's.
    a.move_to_pos(new_pos);
    b.move_to_pos(pos);
    monstuff::moved_this_turn[m2i] = true;

    // The effects on a come first and may cost b its life, so b is checked before its own are
    // applied.
    monster_square_effects(a, pos);
    if (b.alive())
        monster_square_effects(b, new_pos);
    a.seen_context.clear();
    b.seen_context.clear();
}

// --- The steps of a move --------------------------------------------------------

// A trapdoor spider hides when it can; true when it is (or stays) hidden.
static bool trapdoor_spider_hides(monsters& mon)
{
    if (mons_is_submerged(mon))
        return true;
    // There may be no foe, so the pointer is tested before can_see uses it. A foe in view, like
    // confusion, being caught or going berserk, keeps the spider in the open.
    const actor* foe = monster_foe(mon);
    if (!monster_can_submerge(mon, grd(mon.pos())) || (foe && mon.can_see(foe)) || mon.confused()
        || mon.caught() || has_enchantment(mon, ENCH_BERS))
    {
        return false;
    }
    add_enchantment(mon, monster_enchantment(ENCH_SUBMERGED, 0, KC_OTHER, 0));
    mon.behaviour = BEH_LURK;
    return true;
}

static void berserk_noise(monsters& mon)
{
    const int noise = shout_loudness(mons_type_shout(mon.type));
    if (noise <= 0)
        return;
    if (mon.visible_to_you())
    {
        // A visible monster makes its noise on each call, but the message comes on only one call
        // in ten. An unseen one shouts on one call in five and otherwise just makes the noise.
        if (one_chance_in(10))
            mpr_literal(format_whole("%s rages.", mon.name(DESC_CAP_THE, false).c_str()),
                        MSGCH_TALK_VISUAL);
        make_noise(noise, mon.pos());
    }
    else if (one_chance_in(5))
        monster_shout(mon, true);
    else
        make_noise(noise, mon.pos());
}

static int door_item_use(const monsters& mon)
{
    // A zombified monster is judged by the kind it was made from. In monster_do_move a result of 2
    // or more opens doors and exactly 1 eats them.
    return monster_is_zombified(mon) ? mons_type_item_use(mon.base_monster) : monster_item_use(mon);
}

static bool deep_water_near(const monsters& mon)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        {
            const coord_def c = mon.pos() + coord_def(dx, dy);
            if (in_bounds(c) && grd(c) == DNGN_DEEP_WATER)
                return true;
        }
    return false;
}

// A water creature out of deep water heads back into it.
static void head_for_deep_water(const monsters& mon, const good_move_table& moves, coord_def& step)
{
    const coord_def pos = mon.pos();
    const coord_def new_pos = pos + step;
    if (monster_habitat_kind(mon) != HABITAT_WATER || !deep_water_near(mon)
        || grd(pos) == DNGN_DEEP_WATER || grd(new_pos) == DNGN_DEEP_WATER || new_pos == you.pos())
    {
        return;
    }
    // At three quarters of its health or less the creature turns back on each call, above that on
    // one in three. With a maximum of 40 the limit is 30, so 31 still leaves it to the dice.
    if (!one_chance_in(3) && mon.hp > mon.max_hp * 3 / 4)
        return;
    int count = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (moves.at(dx, dy) && grd(pos + coord_def(dx, dy)) == DNGN_DEEP_WATER
                && one_chance_in(++count))
            {
                step = coord_def(dx, dy);
            }
}

// Has to stay larger than any squared distance on the level, or a blocked cell could pass for a
// good one.
static constexpr int BLOCKED_SCORE = 1000000;

// A blocked compass step turns one and then two places round the compass
// towards the target (away from it while fleeing), never taking a cell worse
// than the monster's own.
static void detour(const monsters& mon, const good_move_table& moves, coord_def& step)
{
    int dir = -1;
    for (int i = 0; i < 8; ++i)
        if (monstuff::compass_directions[i] == step)
            dir = i;
    // A step that is not one of the eight compass offsets has no neighbours to turn to.
    if (dir < 0)
        return;
    const bool fleeing = monster_is_fleeing(mon);
    const coord_def pos = mon.pos();
    const int current = distance_squared(pos, mon.target);
    auto score = [&](const coord_def& d) {
        if (moves.at(d))
            return distance_squared(pos + d, mon.target);
        return fleeing ? -BLOCKED_SCORE : BLOCKED_SCORE;
    };
    for (int j = 1; j <= 2; ++j)
    {
        // The coin decides which side is tried first, and since the first side wins ties, equal
        // detours go left or right at random.
        const int sdir = coinflip() ? j : -j;
        // Adding 8 keeps the index from going negative: from place 0, a turn of -1 gives 7 and one
        // of -2 gives 6.
        const coord_def first = monstuff::compass_directions[(dir + sdir + 8) % 8];
        const coord_def second = monstuff::compass_directions[(dir - sdir + 8) % 8];
        const int s1 = score(first);
        const int s2 = score(second);
        // Both sides are blocked, so the wider turn is tried next.
        if (s1 == s2 && std::abs(s1) == BLOCKED_SCORE)
            continue;
        if (!fleeing)
        {
            // With the target 3 cells east the monster's own score is 9. One place round, to the
            // north-east, leaves 2 × 2 + 1 × 1 = 5 and is taken; two places round, to the north,
            // leaves 10 and is refused.
            if (s1 <= s2 && s1 <= current)
            {
                step = first;
                return;
            }
            if (s2 <= s1 && s2 <= current)
            {
                step = second;
                return;
            }
        }
        else
        {
            // While fleeing the larger distance wins. The blocked score is negative here, so it
            // cannot reach the current distance.
            if (s1 >= s2 && s1 >= current)
            {
                step = first;
                return;
            }
            if (s2 >= s1 && s2 >= current)
            {
                step = second;
                return;
            }
        }
    }
}

static void burrow(const monsters& mon, const good_move_table& moves, const coord_def& step)
{
    const coord_def cell = mon.pos() + step;
    // The step must already count as good before any digging, so a wall the monster may not enter
    // stays whole.
    if (!mons_type_flag(mon.type, MSF_TUNNELS) || !in_bounds(cell) || !moves.at(step))
        return;
    if (!grid_is_rock_wall(grd(cell)))
        return;
    grd(cell) = DNGN_FLOOR;
    mark_cell_changed(cell);
    if (can_hear_at(cell))
    {
        mpr(mon.type == MONS_BORING_BEETLE ? "You hear a grinding noise." : "You hear a sizzling sound.",
            MSGCH_SOUND);
    }
}

// Called before monster_step, so the cloud lies on the cell the monster is about to leave, or
// where it stands if it used its turn otherwise.
static void leave_trail(monsters& mon)
{
    switch (mon.type)
    {
    case MONS_EFREET:
    case MONS_FIRE_ELEMENTAL:
        place_cloud_by_whose(CLOUD_FIRE, mon.pos(), 2 + random2(4), mon.kill_category(), -1);
        break;
    case MONS_ROTTING_DEVIL:
    case MONS_CURSE_TOE:
        place_cloud_by_whose(CLOUD_MIASMA, mon.pos(), 2 + random2(3), mon.kill_category(), -1);
        break;
    default:
        break;
    }
}

// Starts from the step monster_choose_move left in chosen_move and changes it in place. A stage
// that uses up the move sets it to zero, which keeps the later stages from acting on it again.
bool monster_do_move(monsters& mon)
{
    coord_def& step = chosen_move;
    const coord_def pos = mon.pos();
    bool ret = false;

    if (mon.type == MONS_TRAPDOOR_SPIDER && trapdoor_spider_hides(mon))
        return false;

    if (has_enchantment(mon, ENCH_BERS))
        berserk_noise(mon);

    const bool confused_before = mon.confused();
    if (confused_before)
    {
        // A confused monster without a direction stays put 14 times out of 15. Doors, detours and
        // the handling of allies below are skipped while confused.
        if (step.origin() && !one_chance_in(15))
            return false;
        const coord_def new_pos = pos + step;
        if (!in_bounds(new_pos))
            return false;
        // Creatures of water, lava or rock do not stumble out of their habitat. A land monster
        // gets no such check here and goes on to monster_step.
        if (monster_habitat_kind(mon) != HABITAT_LAND && !monster_habitable_grid(mon, grd(new_pos)))
            return false;
        return monster_step(mon, step);
    }

    if (step.origin())
        return false;

    good_move_table moves(mon);
    const coord_def new_pos = pos + step;
    if (in_bounds(new_pos))
    {
        const int feat = grd(new_pos);
        // A closed door can be opened at any intelligence, a secret one needs more than 2.
        if (feat == DNGN_CLOSED_DOOR || (feat == DNGN_SECRET_DOOR && monster_intelligence(mon) > 2))
        {
            if (door_item_use(mon) >= 2)
            {
                monster_open_door(mon, new_pos);
                return true;
            }
        }
        // Open doors are eaten too, but a door with a permarock marker is left alone.
        if ((feat == DNGN_CLOSED_DOOR || feat == DNGN_OPEN_DOOR) && door_item_use(mon) == 1
            && !feature_marker_at(new_pos, DNGN_PERMAROCK_WALL))
        {
            // The other cells are judged on the level with its door.
            moves.settle_all();
            eat_door(mon, new_pos);
            // The meal can split the monster, so its state is checked before the step goes on.
            if (!mon.alive())
                return false;
            // The door is floor now: the step into it is judged anew.
            moves.rejudge(step);
        }
    }

    head_for_deep_water(mon, moves, step);

    if (!moves.at(step))
        detour(mon, moves, step);

    // Burrowing reads the step's cell before it digs; only that cell is
    // read after.
    burrow(mon, moves, step);

    if (!moves.at(step) || step.origin())
    {
        // No way round was found. A fleeing monster is told that it is cornered, and the turn ends
        // without a step.
        step = coord_def(0, 0);
        if (monster_is_fleeing(mon))
            monster_event(mon, MEV_CORNERED, MHITNOT, coord_def(0, 0), true);
        return ret;
    }

    if (mon.pos() + step == you.pos())
    {
        ret = monster_attack(mon, true);
        step = coord_def(0, 0);
    }

    // While the player is still climbing stairs, a monster set to follow waits and its step is
    // dropped. Once that delay is over or replaced, the flag is cleared and the move goes on.
    if (mon.flags & MF_TAKING_STAIRS)
    {
        const delay_type delay = current_delay_type();
        if (delay_queue_nonempty()
            && (delay == DELAY_ASCENDING_STAIRS || delay == DELAY_DESCENDING_STAIRS))
        {
            ret = true;
            step = coord_def(0, 0);
        }
        else
            mon.flags &= ~MF_TAKING_STAIRS;
    }

    // The attack above may have killed the monster, so it must be alive before it deals with
    // whoever stands in the way.
    if (!step.origin() && mon.alive())
    {
        if (monsters* other = monster_at(mon.pos() + step))
        {
            if (!monsters_allied_by_index(monster_index(&mon), monster_index(other)))
            {
                monsters_fight(mon, *other, true);
                ret = true;
            }
            else
            {
                if (monster_can_swap(mon, *other))
                {
                    // A sleeping ally is not swapped with; half the time it is woken instead, so
                    // that it may make way later.
                    if (!monster_is_asleep(*other))
                        swap_with_ally(mon, *other);
                    else if (coinflip())
                        monster_event(*other, MEV_ALERT, MHITNOT, coord_def(0, 0), true);
                }
                // An ally in the way gives false even after a swap, for which swap_with_ally has
                // already charged the energy.
                ret = false;
            }
            step = coord_def(0, 0);
        }
    }

    if (mon.alive())
        leave_trail(mon);

    if (!step.origin() && mon.alive())
        return monster_step(mon, step);
    // Monsters confused from the start returned earlier, so this catches one that became confused
    // during its move; one time in six it makes a zero step.
    if (mon.alive() && mon.confused() && one_chance_in(6))
        return monster_step(mon, coord_def(0, 0));
    return ret;
}
