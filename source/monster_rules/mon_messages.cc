/*
 * Prints what the player notices about monsters and performs a few small operations that place
 * them. Messages pass through one function that tests visibility, and its answer lets callers
 * substitute a sound, as the split does. The operations that move or create a monster update both
 * the monster's own position and the mgrd grid, which have to agree. The search for a random cell
 * changes nothing in the dungeon and only reports a candidate for the caller to use.
 */
#include "monster_rules/mon_messages.h"

#include <algorithm>

#include "actions/safety.h"
#include "config/options.h"
#include "dungeon_rules/cloud_effects.h"
#include "foundation/FixVec.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monster_rules/mon-stuff.h"
#include "monsters/arena_events.h"
#include "monsters/mon-util.h"
#include "monsters/mon_growth.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player_rules/player_move.h"
#include "chronicle/notes.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/radius_iterator.h"
#include "world/rays.h"
#include "world/terrain.h"

REVISION("$Rev: 10532 $");

bool monster_message(const monsters& mon, const std::string& text, int channel, int param,
                     name_detail_level desc)
{
    const bool arena = yorel_state.arena;
    // The spell channels skip only the perception test that follows; this sight test holds for
    // them too.
    if (!arena && !sees_target_index(mon, MHITYOU))
        return false;
    if (!arena && channel != MSGCH_MONSTER_SPELL && channel != MSGCH_FRIEND_SPELL
        && !player_can_perceive_monster(mon))
        return false;

    const std::string message = fix_possessives(mon.name(desc, false) + text);
    // Only the plain channel is redirected, so a channel the caller chose on purpose is kept.
    if (channel == MSGCH_PLAIN && monster_peaceful_attitude(mon))
        channel = MSGCH_FRIEND_ACTION;
    // A ghost's name comes from a bones file: shown as it was typed.
    mpr_literal(message, channel, param);
    return true;
}

bool monster_swap_with_player(monsters& mon, const coord_def& loc)
{
    // The caller must pass a cell on the map whose terrain this monster can live in; neither is
    // handled as an ordinary refusal.
    if (!map_bounds(loc))
        assertion_failed("map_bounds(loc)", __FILE__, __LINE__);
    if (!monster_habitat_okay(mon, grd(loc)))
        assertion_failed("_habitat_okay(monster, grd(loc))", __FILE__, __LINE__);

    if (mgrd(loc) != NON_MONSTER)
    {
        mpr("Something prevents you from swapping places.");
        return false;
    }
    mpr("You swap places.");
    const int index = mon.monster_index();
    // The old cell is cleared only if the grid still names this monster there, so another
    // monster's entry is not wiped. It must happen before move_to_pos changes the position.
    if (in_bounds(mon.pos()) && mgrd(mon.pos()) == index)
        mgrd(mon.pos()) = NON_MONSTER;
    mon.move_to_pos(loc);
    mgrd(loc) = index;
    return true;
}

// The three kinds of clear wall.
static int count_clear_walls_between(const coord_def& a, const coord_def& b, bool stop_at_first)
{
    return count_features_between(a, b, DNGN_CLEAR_ROCK_WALL, DNGN_CLEAR_PERMAROCK_WALL, true,
                                  stop_at_first);
}

// The cell is no place to put a creature, whatever the visibility.
static bool nearby_cell_refused(const coord_def& origin, const coord_def& c, bool allow_adjacent,
                                bool restrict_to_seen, bool forbid_harmful_clouds,
                                bool forbid_sanctuary)
{
    // The bounds are tested first because the later tests use the cell as a grid index.
    if (!in_bounds(c) || (restrict_to_seen && !player_sees_cell(c)))
        return true;
    // Relies on the order of the feature enum: whatever ranks below shallow water is refused, so
    // moving entries there changes where creatures may appear.
    if (grd(c) < DNGN_SHALLOW_WATER || actor_on_square(c))
        return true;
    // A squared distance of 2 covers the diagonal neighbours (1 + 1), so all eight are refused; a
    // knight's move gives 1 + 4 = 5 and passes.
    if (!allow_adjacent && distance_squared(c, origin) <= 2)
        return true;
    if (forbid_sanctuary && cell_in_sanctuary(c))
        return true;
    if (forbid_harmful_clouds)
    {
        const cloud_type cloud = cloud_type_at(c);
        if (cloud != CLOUD_NONE && is_damaging_cloud(cloud, true))
            return true;
    }
    return false;
}

bool pick_random_nearby_cell(const coord_def& origin, coord_def& target, bool allow_adjacent,
                             bool restrict_to_seen, bool forbid_harmful_clouds,
                             bool forbid_sanctuary)
{
    // Draws of 0 to 12, less 6, give offsets from -6 to 6 on each axis.
    constexpr int SPAN = 13;
    FixedArray<bool, SPAN, SPAN> tried;
    tried.init(false);

    const bool origin_is_player = origin == you.pos();
    // When the player sees the origin only through clear walls, the number of those walls becomes
    // the least a visible cell beyond a clear wall must also have.
    const bool through_trans = player_sees_cell_through_trans(origin);
    const int min_walls = through_trans ? count_clear_walls_between(origin, you.pos(), false) : 0;

    // Repeated cells and the origin use up draws as well. With 169 offsets and 150 draws, a
    // fitting cell can exist and still be missed.
    for (int tries = 0; tries < 150; ++tries)
    {
        const int dx = random2(SPAN);
        const int dy = random2(SPAN);
        target = origin + coord_def(dx - SPAN / 2, dy - SPAN / 2);
        if (target == origin || tried[dx][dy])
            continue;
        tried[dx][dy] = true;
        if (nearby_cell_refused(origin, target, allow_adjacent, restrict_to_seen,
                                forbid_harmful_clouds, forbid_sanctuary))
            continue;

        // Around the player, a cell must be visible without looking through clear walls, so the
        // choice never lands beyond one.
        if (origin_is_player)
        {
            if (player_sees_cell_no_trans(target))
                return true;
        }
        else if (through_trans)
        {
            // A cell is refused only if the player sees it, a clear wall lies between it and the
            // origin, and fewer clear walls part it from the player. With one wall at the origin,
            // a cell beyond it with none is refused. The first count may stop early as only zero
            // matters.
            if (!player_sees_cell(target) || count_clear_walls_between(target, origin, true) == 0
                || count_clear_walls_between(target, you.pos(), false) >= min_walls)
                return true;
        }
        else
            return true;
    }
    return false;
}

void monster_first_seen(monsters& mon)
{
    // Runs on every call, as does setting the in-view flag; the rest is for the first sighting
    // only.
    add_auto_exclusion(mon);
    const bool seen_before = mon.flags & MF_SEEN;
    mon.flags |= MF_IN_VIEW;
    if (seen_before)
        return;
    mon.flags |= MF_SEEN;
    // The seen flag is already set by now, so later calls return above and a mimic gets neither
    // hint nor note from here.
    if (mons_is_mimic(mon.type))
        return; // not recognised yet
    if (options.tutorial.events_left > 0)
        tutorial_monster_first_seen(mon);
    if (mon.flags & MF_INTERESTING)
        record_journal_note(
            make_journal_note(NOTE_NOTICE_MONSTER, mon.type, 0, mon.name(DESC_NOCAP_A, true), ""));
}

// The monster of the player's firing target, or null for none.
static const monsters* current_fire_target()
{
    const int index = you.prev_targ;
    // The index can also hold a value that is no monster, so the range is checked before menv is
    // indexed.
    if (index < 0 || index >= MAX_MONSTERS)
        return nullptr; // MHITNOT, MHITYOU or nothing valid
    return &menv[index];
}

bool print_current_target()
{
    const monsters* target = current_fire_target();
    // Replayed keys get the same yes or no as live play, only without a message.
    if (yorel_state.is_replaying_keys())
        return target && you.can_see(target);
    if (!target)
        return false;
    if (!you.can_see(target))
    {
        mpr("You have no current target.");
        return false;
    }
    mpr_literal("Current target: " + target->name(DESC_PLAIN, false)
                    + " (use p or f to fire at it again.)",
                MSGCH_PROMPT);
    return true;
}

bool monster_split_in_two(monsters& mon)
{
    if (!mons_type_flag(mon.type, MSF_SPLITS))
        return false;
    // The bar is 8 hit points per hit die but at least 50: 5 hit dice need 50, 8 need 64.
    const int needed = std::max(50, 8 * mon.hit_dice);
    if (mon.hp < needed)
        return false;

    coord_def cell;
    int candidates = 0;
    // Picks evenly in one pass: the nth free cell replaces the earlier choice with chance 1/n, so
    // of three cells each ends up chosen one time in three. The counter must come last in the
    // condition, so that only usable cells raise it.
    for (radius_iterator ri(mon.pos(), 1, true, false, true); ri; ++ri)
        if (!actor_on_square(*ri) && mon.can_pass_through(*ri) && one_chance_in(++candidates))
            cell = *ri;
    if (candidates == 0)
        return false;

    // The slot is secured before the parent is touched, so a full monster table leaves it whole.
    const int slot = free_monster_slot(MAX_MONSTERS);
    if (slot < 0)
        return false;

    // The maximum is halved and the current points capped by it: 60 of 60 becomes 30 of 30, and 55
    // of 80 becomes 40 of 40. This comes before the child is made, so that the child starts from
    // the reduced parent.
    mon.max_hp /= 2;
    mon.hp = std::min(mon.hp, mon.max_hp);
    if (mon.experience == 0)
        monster_init_experience(mon);
    // Both halves carry three fifths of the experience plus one: 100 becomes 61. A zero is filled
    // in first so there is something to reduce.
    mon.experience = mon.experience * 3 / 5 + 1;

    monsters& child = menv[slot];
    monster_assign(child, mon);
    // The child's own values are written after monster_assign so that the copying cannot overwrite
    // them.
    child.max_hp = child.hp;
    child.energy = 70 + random2(5);
    child.position = cell;
    mgrd(cell) = slot;

    // If the split was not shown, it is still heard when sound reaches the player from either of
    // the two cells.
    if (!monster_message(mon, " splits in two!") && (can_hear_at(mon.pos()) || can_hear_at(cell)))
        mpr("You hear a squelching noise.", MSGCH_SOUND);
    if (yorel_state.arena)
        arena_placed_monster(child);
    return true;
}
