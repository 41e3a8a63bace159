/*
 * Turns a door command, or a step into a closed door, into changes of the level grid. Both entry
 * points refuse or settle special cases first, find a direction if none was given, let confusion
 * bend it, and then act on the one target square. That square is widened to the whole connected
 * door before anything is described or written, so a gate changes as a unit. The two entry points
 * call each other: a directed open on an open door closes it, and a confused close that misses an
 * open door becomes a directed open. Refusals leave you.turn_is_over alone, while real acts set
 * it.
 */
#include "actions/doors.h"

#include <algorithm>
#include <set>
#include <string>

#include "actions/target_choice.h"
#include "combat/melee.h"
#include "dungeon_rules/nets.h"
#include "dungeon_rules/noise.h"
#include "dungeon_rules/trap_effects.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player/stock_messages.h"
#include "player_rules/hunger_changes.h"
#include "player_rules/player_move.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/level_look.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10524 $");

// Redrawing offsets while confused: the chance of (0, 0) is one in nine, so
// this many draws practically never all fail; if they do, the direction
// asked for stands.
static constexpr int MAX_CONFUSED_DRAWS = 100;

// Collects the connected squares into a set and copies them out in a fixed order, x first and then
// y: (3,5), (2,9), (3,4) come back as (2,9), (3,4), (3,5). Closing relies on this order, because
// the first blocked square decides which message is given. The search reads the grid, so it has to
// run before a caller changes the door's features.
std::vector<coord_def> door_squares(const coord_def& pos, bool for_opening)
{
    std::set<coord_def> found;
    // Secret doors are taken in only when opening, so an undiscovered part of a gate swings open
    // with the rest. The range form depends on where these two features lie in the feature
    // numbering.
    if (for_opening)
        find_connected_range(pos, DNGN_CLOSED_DOOR, DNGN_SECRET_DOOR, found);
    else
        find_connected_identical(pos, DNGN_OPEN_DOOR, found);
    std::vector<coord_def> squares(found.begin(), found.end());
    std::sort(squares.begin(), squares.end(),
              [](const coord_def& a, const coord_def& b)
              { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    return squares;
}

// Finds the one door square of the feature around the player (the player's
// own square included), or asks for a direction when there are several.
// False, with the message, when there is none or the choice was cancelled.
static bool choose_door_direction(int feature, const char* nothing_text, int& dx, int& dy)
{
    // With exactly one match the count call has already filled in the offset, and no question is
    // asked. On either failure dx and dy keep the caller's values.
    coord_def delta;
    const int count = count_adjacent_feature(feature, delta);
    if (count == 0)
    {
        mpr(nothing_text);
        return false;
    }
    if (count > 1)
    {
        mpr("Which direction? ", MSGCH_PROMPT);
        target_choice moves;
        choose_target(moves, RESTRICT_DIRECTION, TARG_ANY, -1, false, true, true, false);
        if (!moves.valid || moves.cancelled)
        {
            // Escape: the question is answered, not left on the screen.
            stock_message(STOCK_OK_THEN);
            return false;
        }
        delta = moves.delta;
    }
    dx = delta.x;
    dy = delta.y;
    return true;
}

// A confused player acts in a random direction two times in three; the
// random one is never (0, 0).
static void apply_door_confusion(int& dx, int& dy)
{
    // An unconfused player leaves before a random number is drawn.
    if (!you.confused() || one_chance_in(3))
        return;
    for (int tries = 0; tries < MAX_CONFUSED_DRAWS; ++tries)
    {
        // Each offset is -1, 0 or 1, and a (0, 0) pair is drawn again, which leaves eight equally
        // likely directions. The one asked for is among them, so an adjacent request is kept with
        // a chance of 1/3 + 2/3 * 1/8 = 5/12.
        const int rx = random2(3) - 1;
        const int ry = random2(3) - 1;
        if (rx != 0 || ry != 0)
        {
            dx = rx;
            dy = ry;
            return;
        }
    }
}

static void swing_at_nothing()
{
    mpr("You swing at nothing.");
    spend_nutrition(3);
    you.turn_is_over = true;
}

// The door's chance of creaking: one in dexterity plus half the two skills.
static int door_creak_odds()
{
    // The halving is integer division: dexterity 10 with skills 4 and 5 gives 10 + 9/2 = 14, a
    // creak about once in fourteen tries. Higher values make the door quieter.
    return you.stat_dex + (you.skills[SK_TRAPS_DOORS] + you.skills[SK_STEALTH]) / 2;
}

// The remembered map of a seen door square follows its new feature.
static void remember_door_square(const coord_def& c, dungeon_feature_type feat)
{
    // A square out of sight keeps its old remembered look, so the map does not reveal a change the
    // player could not see.
    if (!cell_seen(c))
        return;
    set_map_cell_object(c, feat);
    env.tile_bg_memory(c) = static_cast<uint32_t>(level_look->feature_tile(feat, c.x, c.y));
}

// Expects a closed door at the target; secret squares join only through their connection to it.
// Messages and noise come first, then the grid is changed square by square.
static void open_door_squares(const coord_def& target)
{
    const std::vector<coord_def> squares = door_squares(target, true);
    std::string adj, noun;
    get_door_description(static_cast<int>(squares.size()), adj, noun);
    const char* adj_c = adj.c_str();
    const char* noun_c = noun.c_str();

    if (you.duration[DUR_BERSERKER])
    {
        if (square_silenced(you.pos()))
            mpr_printf("The %s%s flies open!", adj_c, noun_c);
        else
        {
            mprf_channel(MSGCH_SOUND, "The %s%s flies open with a bang!", adj_c, noun_c);
            // Noise spreads from the player's square, not the door's, and silence is tested there
            // too. The loudness ranks the cases: 10 for a creak, 15 for a berserk opening, 25 for
            // a berserk slam.
            make_noise(15, you.pos());
        }
    }
    else if (one_chance_in(door_creak_odds()) && !square_silenced(you.pos()))
    {
        mprf_channel(MSGCH_SOUND, "As you open the %s%s, it creaks loudly!", adj_c, noun_c);
        make_noise(10, you.pos());
    }
    else
    {
        const char* verb = player_airborne() ? "reach down and open" : "open";
        mpr_printf("You %s the %s%s.", verb, adj_c, noun_c);
    }

    bool told_secret = false;
    for (const coord_def& c : squares)
    {
        if (cell_seen(c))
        {
            remember_door_square(c, DNGN_OPEN_DOOR);
            // This has to read the grid before the assignment below replaces the secret door. The
            // flag keeps a gate with several secret squares to a single announcement.
            if (!told_secret && grd(c) == DNGN_SECRET_DOOR)
            {
                const std::string wall = describe_feature_type(adjacent_wall_feature(c), 0, false,
                                                               DESC_PLAIN, false, false);
                mpr_printf("That %s was a secret door!", wall.c_str());
                told_secret = true;
            }
        }
        grd(c) = DNGN_OPEN_DOOR;
    }
    you.turn_is_over = true;
}

// The directed act on an adjacent square before any door is looked at.
// True when it settled the command.
static bool act_on_adjacent_square(const coord_def& target)
{
    // The order matters: a monster that can be struck comes before whatever lies under it, then a
    // known trap, then a door. Only an unconfused player facing a closed door gets false and goes
    // on to open it.
    monsters* mon = monster_at(target);
    if (mon && player_can_strike_actor(*mon))
    {
        // A player in bat form or confused is not asked, and so goes on to attack the netted ally.
        if (monster_is_netted(*mon) && monster_is_friendly(*mon) && !player_in_bat_form()
            && !you.confused())
        {
            const std::string prompt = "Do you want to try to take the net off "
                                       + monster_name(*mon, DESC_NOCAP_THE) + "?";
            // Either answer settles the command: a "no" costs no turn and
            // is never taken as an attack on the ally.
            if (yesno(prompt.c_str(), true, 'n', true, true))
                untangle_monster(*mon);
            return true;
        }
        you.turn_is_over = true;
        player_attacks_monster(mgrd(target), true);
        // A penalty of -1 is left as it is; other values are cleared by the attack.
        if (you.berserk_penalty != -1)
            you.berserk_penalty = 0;
        return true;
    }

    const trap_record* trap = trap_on_square(target);
    // An undiscovered trap is handled as if no trap were there, so the reply does not give it
    // away.
    if (!trap || grd(target) == DNGN_UNDISCOVERED_TRAP)
    {
        if (grd(target) == DNGN_CLOSED_DOOR && !you.confused())
            return false;
        // The offset is worked out again from the target, since confusion may already have changed
        // the direction. close_door then applies confusion once more on its own.
        if (grd(target) == DNGN_OPEN_DOOR)
            close_door(target.x - you.pos().x, target.y - you.pos().y);
        else
            swing_at_nothing();
        return true;
    }

    // Confusion skips the form and cloud checks, so a confused player goes straight to the trap.
    if (you.confused())
        disarm_trap(target);
    else if (player_in_bat_form())
        mpr("You can't disarm traps in your present form.");
    else if (env.cgrid(target) != NO_CLOUD)
        mpr("You can't get to that trap right now.");
    else
        disarm_trap(target);
    return true;
}

// A nonzero offset goes through the general act first, and a confused player's directed call
// always ends there. The later steps therefore serve an unconfused player at a closed door, or a
// call that began as (0, 0).
void open_door(int dx, int dy, bool check_confusion)
{
    ASSERT(!yorel_state.arena && !yorel_state.arena_suspended);

    // While held, the command becomes a struggle with the net and costs the turn, whatever
    // direction was given. close_door only refuses.
    if (you.attribute[ATTR_HELD])
    {
        free_self_from_net();
        you.turn_is_over = true;
        return;
    }

    if (dx != 0 || dy != 0)
    {
        if (check_confusion)
            apply_door_confusion(dx, dy);
        if (act_on_adjacent_square(you.pos() + coord_def(dx, dy)))
            return;
    }

    // Tested after the directed act, so a bat can still attack a neighbour.
    if (player_in_bat_form())
    {
        mpr("You can't open doors in your present form.");
        return;
    }

    if (dx == 0 && dy == 0
        && !choose_door_direction(DNGN_CLOSED_DOOR, "There's nothing to open nearby.", dx, dy))
        return;

    // Matters for a direction just chosen above: a confused player with a directed call has
    // already returned.
    if (check_confusion)
        apply_door_confusion(dx, dy);

    const coord_def target = you.pos() + coord_def(dx, dy);
    // The bounds test keeps the grid from being read outside the map; such a target is read as 0
    // and ends in the replies below.
    const int feat = in_bounds(target) ? grd(target) : 0;
    if (feat == DNGN_CLOSED_DOOR)
        open_door_squares(target);
    else if (you.confused())
        swing_at_nothing();
    else if (feat == DNGN_OPEN_DOOR)
        mpr("It's already open!");
    else
        mpr("There isn't anything that you can open there!");
}

// The first reason the door cannot shut, said; the turn passes only for a
// blocker the player cannot see. True when nothing is in the way.
static bool door_squares_clear(const std::vector<coord_def>& squares, const std::string& noun)
{
    const char* noun_c = noun.c_str();
    // On each square a monster is looked for before an item, and an item before the player. An
    // item under the player is thus reported as the blocker.
    for (const coord_def& c : squares)
    {
        if (const monsters* mon = monster_at(c))
        {
            if (you.can_see(mon))
                mpr_printf("There's a creature in the %sway!", noun_c);
            else
            {
                mpr_printf("Something is blocking the %sway!", noun_c);
                you.turn_is_over = true;
            }
            return false;
        }
        if (igrd(c) != NON_ITEM)
        {
            // The noun is joined to "way", so "door" gives "doorway".
            mpr_printf("There's something blocking the %sway.", noun_c);
            return false;
        }
        if (c == you.pos())
        {
            mpr_printf("There's a thick-headed creature in the %sway!", noun_c);
            return false;
        }
    }
    return true;
}

// Every square is checked before the first one changes, so a blocked gate stays wholly open and is
// not left half shut.
static void close_door_squares(const coord_def& target)
{
    const std::vector<coord_def> squares = door_squares(target, false);
    std::string adj, noun;
    get_door_description(static_cast<int>(squares.size()), adj, noun);
    if (!door_squares_clear(squares, noun))
        return;

    const char* adj_c = adj.c_str();
    const char* noun_c = noun.c_str();
    if (you.duration[DUR_BERSERKER])
    {
        if (square_silenced(you.pos()))
            mpr_printf("You slam the %s%s shut!", adj_c, noun_c);
        else
        {
            mprf_channel(MSGCH_SOUND, "You slam the %s%s shut with an echoing bang!", adj_c,
                         noun_c);
            make_noise(25, you.pos());
        }
    }
    else if (one_chance_in(door_creak_odds()) && !square_silenced(you.pos()))
    {
        mprf_channel(MSGCH_SOUND, "As you close the %s%s, it creaks loudly!", adj_c, noun_c);
        make_noise(10, you.pos());
    }
    else
    {
        const char* verb = player_airborne() ? "reach down and close" : "close";
        mpr_printf("You %s the %s%s.", verb, adj_c, noun_c);
    }

    for (const coord_def& c : squares)
    {
        grd(c) = DNGN_CLOSED_DOOR;
        remember_door_square(c, DNGN_CLOSED_DOOR);
    }
    you.turn_is_over = true;
}

// Unlike open_door, this has no switch to leave confusion out.
void close_door(int dx, int dy)
{
    if (player_in_bat_form())
    {
        mpr("You can't close doors in your present form.");
        return;
    }
    if (you.attribute[ATTR_HELD])
    {
        mpr("You can't close doors while held in a net.");
        return;
    }

    if (dx == 0 && dy == 0
        && !choose_door_direction(DNGN_OPEN_DOOR, "There's nothing to close nearby.", dx, dy))
        return;

    apply_door_confusion(dx, dy);

    // The search includes the player's own square, so standing in the only open door gives (0, 0).
    // The test comes after confusion, which may have turned that into a real direction.
    if (dx == 0 && dy == 0)
    {
        mpr("You can't close doors on yourself!");
        return;
    }

    const coord_def target = you.pos() + coord_def(dx, dy);
    const int feat = in_bounds(target) ? grd(target) : 0;
    if (feat == DNGN_OPEN_DOOR)
        close_door_squares(target);
    else if (you.confused())
        open_door(dx, dy, true);
    else if (feat == DNGN_CLOSED_DOOR)
        mpr("It's already closed!");
    else
        mpr("There isn't anything that you can close there!");
}
