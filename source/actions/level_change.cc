// Going down and up: the single road from one level to another, for stairs,
// hatches, shafts, branch and Hell gates, the Abyss, Pandemonium,
// labyrinths, portal vaults, the rune lock of the Realm of Zot and the way
// out of the dungeon.
#include "actions/level_change.h"

#include <cstdio>
#include <string>
#include <vector>

#include "actions/bloodstains.h"
#include "actions/stairs.h"
#include "combat/ouch.h"
#include "config/files.h"
#include "config/options.h"
#include "dungeon_rules/nets.h"
#include "dungeon_rules/terrain_change.h"
#include "files/enter_level.h"
#include "files/save_family.h"
#include "files/savefile.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/debug.h"
#include "foundation/display_effects.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/autopickup.h"
#include "item_rules/shopping.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "levelgen/abyss.h"
#include "levelgen/dungeon.h"
#include "levelgen/mon_spawn.h"
#include "magic/spells1.h"
#include "player/burden.h"
#include "player/hint_events.h"
#include "player/place_stats.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "religion/xom.h"
#include "travel/stash_update.h"
#include "travel/travel.h"
#include "travel/travel_cache.h"
#include "world/branch.h"
#include "world/display_refresh.h"
#include "world/env.h"
#include "world/level_look.h"
#include "world/mapmark.h"
#include "world/place.h"
#include "world/terrain.h"
#include "world/traps.h"

// Moves the player between levels in two long sequences, go_downstairs and go_upstairs, that share
// one shape. First come the checks that may refuse, while the player record still describes the
// old level. Then the travel knowledge is collected and the destination is written into
// you.level_type, you.branch and you.your_level, and level_loader is called with the record
// already changed. The save, the redraw and the travel cache follow the load, since they concern
// the level arrived on. The helpers work mostly through the shared player record, so the order of
// the calls matters more than their arguments.
REVISION("$Rev: 10480 $");

// Filled at the top of go_downstairs before any check, so a refused descent is counted too;
// go_upstairs leaves it alone.
descent_call last_descent;
// Both directions enter the new level through this pointer and not by naming enter_level, so
// assigning another function redirects them both.
level_loader_function level_loader = enter_level;

// The runes the lock of the Realm of Zot wants.
constexpr int NUMBER_OF_RUNES_NEEDED = 3;
// The player carries the Orb and is on the way up.
constexpr int GAME_DIRECTION_ASCENDING = 2;
// The Realm of Zot's branch flag that arms the exit's check of the runes.
constexpr unsigned ZOT_EXIT_RUNE_CHECK_FLAG = 8;
// The entry cause that Xom finds less amusing than others.
constexpr int ENTRY_CAUSE_TWO = 2;

static bool _is_rune(const item_record& item)
{
    return is_valid_item(item) && item.base_type == OBJ_MISCELLANY
           && item.sub_type == MISC_RUNE_OF_ZOT;
}

static bool _is_orb(const item_record& item)
{
    return is_valid_item(item) && item.base_type == OBJ_ORBS;
}

// Only an orb of sub type 0 counts here. go_upstairs uses the answer to decide whether an
// ascending player needs a second question before leaving.
static bool _carries_the_orb()
{
    for (int i = 0; i < ENDOFPACK; ++i)
        if (_is_orb(you.inv[i]) && you.inv[i].sub_type == 0)
            return true;
    return false;
}

// Takes an orb of any sub type, unlike _carries_the_orb, and decides whether leaving the dungeon
// is recorded as DEATH_WINNING or DEATH_LEAVING.
static bool _carries_an_orb()
{
    for (int i = 0; i < ENDOFPACK; ++i)
        if (_is_orb(you.inv[i]))
            return true;
    return false;
}

// Prints the message and nothing more: the item in the slot is neither used up nor marked.
static void _insert_rune(int slot)
{
    mpr_literal(format_whole("You insert %s into the lock.",
                             item_name(you.inv[slot], DESC_NOCAP_THE).c_str()),
                MSGCH_PLAIN);
}

// The lock of the Realm of Zot's entrance takes three runes, which stay in
// the pack; false (no time passes) with fewer.
static bool _open_rune_lock()
{
    int num_runes = 0;
    // Holds pack slots, one entry per rune and not per stack, so a slot may appear more than once.
    std::vector<int> runes;
    for (int i = 0; i < ENDOFPACK; ++i)
    {
        const item_record& item = you.inv[i];
        if (!_is_rune(item))
            continue;
        num_runes += item.quantity;
        // A stack of two in slot 4 and a single rune in slot 9 give the entries 4, 4, 9. The size
        // test stops at three entries, while num_runes goes on counting the whole pack.
        for (int q = 0; q < item.quantity && runes.size() < NUMBER_OF_RUNES_NEEDED; ++q)
            runes.push_back(i);
    }
    if (num_runes < NUMBER_OF_RUNES_NEEDED)
    {
        mprf_channel(MSGCH_PLAIN, "You need at least %d runes to enter this place.",
                     NUMBER_OF_RUNES_NEEDED);
        return false;
    }
    // Holds because each counted rune adds an entry until there are three, so indices 0 to 2 below
    // are valid.
    ASSERT(runes.size() >= 3);

    _insert_rune(runes[0]);
    display_effects->add_view_overlay(you.pos(), level_look->bolt_tile(GREEN));
    display_effects->redraw_window();
    mpr("The lock glows an eerie green colour!");
    more_prompt();

    _insert_rune(runes[1]);
    big_cloud(CLOUD_PURP_SMOKE, KC_YOU, you.pos(), 20, 7 + random2(7), -1);
    // Redrawn before the message and the prompt, so that the smoke is on screen while the player
    // reads about it.
    redraw_dungeon_view(true, true);
    mpr("Heavy smoke blows from the lock!");
    more_prompt();

    _insert_rune(runes[2]);
    if (square_silenced(you.pos()))
        mpr("The gate opens wide!");
    else
        mpr("With a loud hiss the gate opens wide!");
    more_prompt();
    // Remembered in the player record: go_downstairs skips the lock from now on, even if this
    // descent is still vetoed or the runes are later dropped.
    you.entered_zot = true;
    return true;
}

// A square without a trap is left as it is. That matters for a forced fall, which needs no trap
// under the player.
static void _destroy_trap_here()
{
    if (trap_record* trap = trap_on_square(you.pos()))
        trap->destroy();
}

// What the travel cache learns before the player leaves an ordinary level:
// the level's id, its record with its current stairs, and the stair taken.
struct travel_knowledge
{
    // False when the level left is not an ordinary one; stair_pos is then not filled in, and both
    // cache updates return at once.
    bool collected = false;
    level_id old_id;
    coord_def stair_pos;
};

static travel_knowledge _collect_travel_knowledge()
{
    travel_knowledge known;
    // Set for special levels too, because go_downstairs compares this branch to detect a new one
    // and go_upstairs tests it for the farewell from Hell.
    known.old_id = current_level_id();
    if (!is_ordinary_level())
        return known;
    known.collected = true;
    known.stair_pos = you.pos();
    // Must run while the old level is still the current one, and before _mark_way_back turns a
    // labyrinth entrance into an arch.
    get_level_info(known.old_id).update();
    return known;
}

// The way back from the label the cache keeps; the new level's own stairs
// are stored first.
static void _update_travel_cache_down(const travel_knowledge& known)
{
    if (!known.collected || !is_ordinary_level())
        return;
    const level_id new_id = current_level_id();
    get_level_info(new_id).update();
    // By now you.pos() is the arrival square, so this must run after the load. The stair left is
    // joined to that square, and the next call joins the square back to the stair.
    get_level_info(known.old_id).update_stair(known.stair_pos, level_position{new_id, you.pos()});
    get_level_info(new_id).update_stair(you.pos(), level_position{known.old_id, known.stair_pos},
                                        true);
}

static void _update_travel_cache_up(const travel_knowledge& known)
{
    if (!known.collected || !is_ordinary_level())
        return;
    const level_id new_id = current_level_id();
    get_level_info(new_id).update();
    // The way out of Hell leads to you.hell_exit_depth, which each entry through the gate
    // overwrites, so a remembered destination could be wrong on the next visit. It is forgotten
    // instead of stored.
    if (new_id.branch == BRANCH_MAIN_DUNGEON && known.old_id.branch == BRANCH_VESTIBULE_OF_HELL)
        get_level_info(known.old_id).forget_destinations(DNGN_EXIT_HELL);
    else
        get_level_info(known.old_id)
            .update_stair(known.stair_pos, level_position{new_id, you.pos()});
    // Arrivals in the Vestibule store no way back on the arrival square.
    if (new_id.branch != BRANCH_VESTIBULE_OF_HELL)
        get_level_info(new_id).update_stair(you.pos(),
                                            level_position{known.old_id, known.stair_pos}, true);
}

// A confused player may take the stairs (or the gate) the hard way.
static bool _confused_stumble(int stair, const char* format)
{
    // The format must hold exactly one %s, for the words chosen here. A staircase gives "trip and
    // fall down the stairs", anything else "trip and fall through the gate".
    mprf_channel(MSGCH_PLAIN, format,
                 grid_is_staircase(stair) ? "down the stairs" : "through the gate");
    damage_player(1, DEATH_SOURCE_NON_MONSTER, DEATH_FALLING_DOWN_STAIRS, "", true);
    return true;
}

// Speaks only to a player with some Translocations skill; others get no hint that teleport control
// fails here.
static void _warn_of_warped_space()
{
    if (you.skills[SK_TRANSLOCATIONS] > 0 && !teleport_control_allowed(true))
        mpr("You sense a powerful magical force warping space.", MSGCH_WARN);
}

// Xom enjoys the player's arrival on a new level, by its kind.
static void _xom_interest_on_new_level(int old_level_type, int stair, bool shaft, int levels_down)
{
    switch (you.level_type)
    {
    case LEVEL_DUNGEON:
        // A shaft from absolute depth 5 to 8 has levels_down 3 and raises 150; a hatch counts as
        // one level and raises 50. Plain stairs raise 14 whatever the depth.
        if (shaft || is_hatch_feature(stair))
            raise_xom_interest(50 * levels_down);
        else
            raise_xom_interest(14);
        break;
    case LEVEL_LABYRINTH:
        raise_xom_interest(you.species == SP_MINOTAUR ? 49 : 98);
        break;
    case LEVEL_ABYSS:
    case LEVEL_PANDEMONIUM:
    {
        // Passing from one region of Pandemonium to another is no arrival, so it brings neither
        // blood nor interest.
        if (old_level_type == you.level_type)
            break;
        // Done before the tests below, so the blood appears even when Xom takes no interest in a
        // repeated visit.
        scatter_level_blood();
        const place_statistics& stats = current_place_statistics();
        // Reads counts that must already include this arrival, since a first visit is recognised
        // by both being 1.
        const bool first_visit = stats.num_visits == 1 && stats.levels_seen == 1;
        if (you.entry_cause == ENTRY_CAUSE_SELF && !first_visit)
            break;
        // The order decides: an acting god outranks the entry cause, so even an entry with
        // ENTRY_CAUSE_SELF then raises 255 and not 128.
        if (yorel_state.is_god_acting())
            raise_xom_interest(255, 0);
        else if (you.entry_cause == ENTRY_CAUSE_SELF)
            raise_xom_interest(128, 1);
        else if (you.entry_cause == ENTRY_CAUSE_TWO)
            raise_xom_interest(128, 0);
        else
            raise_xom_interest(255, 0);
        break;
    }
    case LEVEL_PORTAL_VAULT:
        raise_xom_interest(25);
        break;
    default:
        ASSERT(false);
    }
}

// The destination of a way down, in the player record.
static void _descend_destination(int old_level_type, int stair, bool shaft,
                                 const level_id& shaft_dest, int shaft_level)
{
    // Going down out of a special level normally leads back to the ordinary dungeon. The two
    // exceptions stay where they are in kind: a transit within Pandemonium, and stone stairs
    // inside a portal vault.
    if (old_level_type != LEVEL_DUNGEON
        && !(old_level_type == LEVEL_PANDEMONIUM && stair == DNGN_TRANSIT_PANDEMONIUM)
        && !(old_level_type == LEVEL_PORTAL_VAULT && grid_is_stone_stair(stair)))
    {
        you.level_type = LEVEL_DUNGEON;
    }

    if (stair == DNGN_ENTER_HELL)
    {
        you.branch = BRANCH_VESTIBULE_OF_HELL;
        // Kept for the way back, which _ascend_destination reads. Entering from depth 24 stores
        // 24, sets 26 and ends at 27 after the final step; leaving the Vestibule restores 24. The
        // field is eight bits wide, so the depth must fit into 0 to 255.
        you.hell_exit_depth = static_cast<uint8_t>(you.your_level);
        // The Vestibule lies one below 26: the step down at the end adds the
        // one when a dungeon level is left, and from Pandemonium, the Abyss,
        // a Labyrinth or a portal level, which keep no depth of their own
        // to step from, the Vestibule's own depth is taken.
        you.your_level = old_level_type == LEVEL_DUNGEON
                             ? 26
                             : branch_absolute_depth(BRANCH_VESTIBULE_OF_HELL, 1);
    }

    // Without a match the branch stays as it was, which is how a player leaving the Abyss returns
    // to the branch last recorded.
    for (int i = 0; i < NUM_BRANCHES; ++i)
        if (branches[i].entry_stairs == stair)
        {
            you.branch = static_cast<branch_type>(branches[i].id);
            break;
        }

    // These cases change the level type alone. Branch and depth keep pointing at the place of
    // entry, so the way out needs no separate record of it.
    switch (stair)
    {
    case DNGN_ENTER_LABYRINTH:
        you.level_type = LEVEL_LABYRINTH;
        break;
    case DNGN_ENTER_ABYSS:
        you.level_type = LEVEL_ABYSS;
        break;
    case DNGN_ENTER_PANDEMONIUM:
        you.level_type = LEVEL_PANDEMONIUM;
        break;
    case DNGN_ENTER_PORTAL_VAULT:
        you.level_type = LEVEL_PORTAL_VAULT;
        break;
    default:
        break;
    }

    // A shaft sets depth and branch outright and so skips the step of one. Otherwise only a move
    // from ordinary level to ordinary level goes deeper: leaving the Abyss with depth 12 recorded
    // arrives at 12, not 13.
    if (shaft)
    {
        you.your_level = shaft_level;
        you.branch = static_cast<branch_type>(shaft_dest.branch);
    }
    else if (old_level_type == LEVEL_DUNGEON && you.level_type == LEVEL_DUNGEON)
        ++you.your_level;
}

// Taking a labyrinth or portal vault entrance marks the way back out.
static void _mark_way_back(int stair)
{
    if (stair == DNGN_ENTER_LABYRINTH)
        terrain_changed_at(you.pos(), DNGN_STONE_ARCH, true);
    if (stair != DNGN_ENTER_LABYRINTH && stair != DNGN_ENTER_PORTAL_VAULT)
        return;
    // Older exit markers go first, so that the exit belongs to the entrance taken last. The cast
    // relies on get_all_markers having been asked for MARKER_FEATURE alone.
    for (map_marker* marker : env.markers.get_all_markers(MARKER_FEATURE))
        if (static_cast<map_feature_marker*>(marker)->feat == DNGN_EXIT_PORTAL_VAULT)
            env.markers.remove_marker(marker);
    // A feature marker of another kind on this square survives the loop above, and then no exit
    // marker is added beside it.
    if (!env.markers.find_marker(you.pos(), MARKER_FEATURE))
        env.markers.add_marker(new map_feature_marker(you.pos(), DNGN_EXIT_PORTAL_VAULT));
}

static void _arrival_messages_down(int old_level_type, int stair, int force_stair, bool shaft)
{
    switch (you.level_type)
    {
    case LEVEL_ABYSS:
        // A forced entry drops only the first line; the advice on how to return is given either
        // way.
        if (!force_stair)
            mpr("You enter the Abyss!");
        mpr("To return, you must find a gate leading back.");
        tutorial_hint(TEV_ENTERED_ABYSS);
        break;
    case LEVEL_LABYRINTH:
        if (you.species == SP_MINOTAUR)
            mpr("You feel right at home here.");
        else
            mpr("You enter a dark and forbidding labyrinth.");
        break;
    case LEVEL_PANDEMONIUM:
        if (old_level_type == LEVEL_PANDEMONIUM)
            mpr("You pass into a different region of Pandemonium.");
        else
        {
            mpr("You enter the halls of Pandemonium!");
            mpr("To return, you must find a gate leading back.");
        }
        break;
    default:
        if (shaft)
        {
            // The counterpart of "You fall through a shaft!" in go_downstairs, which is left out
            // for just this case of an unforced flyer.
            if (you.flight_kind() == FL_FLY && !force_stair)
                mpr("You dive down through the shaft.");
            handle_items_on_shaft(you.pos(), false);
        }
        else
            announce_climb(stair, false, old_level_type);
        break;
    }
}

// Until the veto has been passed, a return leaves the player on the old level. The destination is
// written only after the checks, so a new reason to refuse belongs above that point.
void go_downstairs(int old_level, int force_stair, int entry_cause)
{
    ++last_descent.count;
    last_descent.old_depth = old_level;
    last_descent.forced_feature = force_stair;
    last_descent.entry_cause = entry_cause;

    const int old_level_type = you.level_type;
    const branch_type old_where = you.branch;
    const int stair_find = force_stair ? force_stair : static_cast<int>(grd(you.pos()));

    // A forced feature replaces the square completely: a real shaft underfoot is ignored when some
    // other feature is forced.
    const bool shaft = force_stair ? force_stair == DNGN_TRAP_NATURAL
                                   : trap_kind_on_square(you.pos()) == TRAP_SHAFT;

    if (grid_stair_direction(stair_find) != CMD_GO_DOWNSTAIRS && !shaft)
    {
        if (stair_find == DNGN_STONE_ARCH)
            mpr("There is nothing on the other side of the stone arch.");
        else
            mpr("You can't go down here!");
        return;
    }

    // Relies on the order of the feature values: each feature from DNGN_ENTER_LABYRINTH to
    // DNGN_ESCAPE_HATCH_DOWN is refused in the Vestibule, so inserting a value into that range
    // changes the rule.
    if (stair_find >= DNGN_ENTER_LABYRINTH && stair_find <= DNGN_ESCAPE_HATCH_DOWN
        && player_in_branch(BRANCH_VESTIBULE_OF_HELL))
    {
        mpr("A mysterious force prevents you from descending the staircase.");
        return;
    }

    // Tested before the shaft is handled, so a levitating player does not drop through one unless
    // forced.
    if (!force_stair && you.flight_kind() == FL_LEVITATE && !is_gate(stair_find))
    {
        mpr("You're floating high up above the floor!");
        return;
    }

    if (stair_slides_away(stair_find))
        return;

    level_id shaft_dest;
    int shaft_level = -1;
    if (shaft)
    {
        // Gives the same answer as a square without stairs, so the attempt does not reveal the
        // hidden shaft.
        if (!force_stair && grd(you.pos()) == DNGN_UNDISCOVERED_TRAP)
        {
            mpr("You can't go down here!");
            return;
        }
        // A forced fall destroys a useless shaft without a word; only a player who chose to
        // descend is told why.
        const bool known = !force_stair;

        if (!shaft_allowed_here(current_level_id()))
        {
            if (known)
                mpr("The shaft disappears is a puff of logic!");
            _destroy_trap_here();
            return;
        }

        shaft_dest = you.shaft_destination();
        if (shaft_dest == current_level_id())
        {
            if (known)
            {
                mpr("Strange, the shaft seems to lead back to this level.");
                mpr("The strain on the space-time continuum destroys the shaft!");
            }
            _destroy_trap_here();
            return;
        }
        // Converted to an absolute depth because you.your_level counts that way, while
        // shaft_dest.depth counts within its branch.
        shaft_level = branch_absolute_depth(shaft_dest.branch, shaft_dest.depth);

        if (!(you.flight_kind() == FL_FLY && !force_stair))
            mpr("You fall through a shaft!");
    }

    if (stair_find == DNGN_ENTER_ZOT && !you.entered_zot && !_open_rune_lock())
        return;

    if (level_change_vetoed())
        return;

    // Fetched while the player record still names the old level and applied further down, where it
    // replaces _descend_destination altogether.
    const level_id dest_override = destination_override();
    clear_trapping_net();
    set_portal_vault_names();
    const travel_knowledge known = _collect_travel_knowledge();

    if (old_level_type == LEVEL_ABYSS)
        keep_abyss_uniques();

    _mark_way_back(stair_find);

    // Must be worked out before the destination is written, since you.your_level is the old depth
    // only until then.
    const int levels_down = shaft ? shaft_level - you.your_level : 1;

    reset_targets_on_level_change();

    if (!apply_destination_override(dest_override))
        _descend_destination(old_level_type, stair_find, shaft, shaft_dest, shaft_level);

    // Special levels are built afresh on every visit.
    if (you.level_type != LEVEL_DUNGEON)
    {
        // The file name is formed from the new type, branch and depth, so this has to follow the
        // choice of destination.
        remove_family_file(
            level_file_name(you.your_name, you.your_level, you.branch, you.level_type, false));
    }

    // True only when the branch entered hangs directly off the one left, so returning from a
    // branch to its parent does not repeat the entry message.
    const bool newbranch = you.branch != known.old_id.branch
                           && branches[you.branch].parent_branch == known.old_id.branch;

    if (stair_find == DNGN_EXIT_ABYSS || stair_find == DNGN_EXIT_PANDEMONIUM)
    {
        mpr("You pass through the gate.");
        if (!(you.wizard && yorel_state.is_replaying_keys()))
            more_prompt();
    }

    if (old_level_type != you.level_type && you.level_type == LEVEL_DUNGEON)
        mprf_channel(MSGCH_PLAIN, "Welcome back to %s!", branches[you.branch].long_name);

    // Going down, the stumble hurts but the journey goes on; go_upstairs makes the same test
    // before leaving and ends the move there. The coin is tossed last, so no random number is
    // drawn unless the other conditions hold.
    if (!you.airborne() && you.confused() && !is_hatch_feature(stair_find)
        && force_stair != DNGN_ENTER_ABYSS && coinflip())
    {
        _confused_stumble(stair_find, "In your confused state, you trip and fall %s.");
    }

    // What the loader is told, as distinct from stair_find, which the messages and Xom still use.
    // The shaft test stands last and so wins over the two level types.
    int stair_taken = stair_find;
    if (you.level_type == LEVEL_ABYSS)
        stair_taken = DNGN_FLOOR;
    if (you.level_type == LEVEL_PANDEMONIUM)
        stair_taken = DNGN_TRANSIT_PANDEMONIUM;
    if (shaft)
        stair_taken = DNGN_ESCAPE_HATCH_DOWN;

    _arrival_messages_down(old_level_type, stair_find, force_stair, shaft);

    if (!shaft)
        announce_hatch_closing(stair_find);

    if (newbranch)
    {
        if (branches[you.branch].entry_message)
            mpr(branches[you.branch].entry_message);
        else
            mprf_channel(MSGCH_PLAIN, "Welcome to %s!", branches[you.branch].long_name);
    }

    // The prompt is skipped for a forced entry and during automatic travel, which it would hold
    // up.
    if (stair_find == DNGN_ENTER_HELL)
    {
        mpr("Welcome to Hell!");
        mpr("Please enjoy your stay.");
        if (!force_stair && running_mode() == 0)
            more_prompt();
    }

    const bool newlevel =
        level_loader(stair_taken, LOAD_ENTER_LEVEL, old_level_type, old_level, old_where);

    // Recorded before Xom is asked, because _xom_interest_on_new_level reads you.entry_cause.
    record_entry_cause(entry_cause, old_level_type);

    if (newlevel)
    {
        you.friendly_pickup = options.default_friendly_pickup;
        _xom_interest_on_new_level(old_level_type, stair_find, shaft, levels_down);
    }

    // Drawn on every descent, so that later draws do not depend on the kind.
    const int random_monsters = random2avg(28, 3);
    // The Abyss gets floor under the player and fresh monster lists, but only Pandemonium uses the
    // number drawn above to place monsters.
    if (you.level_type == LEVEL_ABYSS)
    {
        grd(you.pos()) = DNGN_FLOOR;
        init_pandemonium_monster_lists();
    }
    else if (you.level_type == LEVEL_PANDEMONIUM)
    {
        init_pandemonium_monster_lists();
        for (int i = 0; i < random_monsters; ++i)
            place_pandemonium_monster();
    }

    you.turn_is_over = true;
    save_game_state();
    note_level_entry();
    // The list and its duration are cleared together, so that neither is left behind without the
    // other on the new level.
    if (you.duration[DUR_MESMERISED])
    {
        you.mesmerisers.clear();
        you.duration[DUR_MESMERISED] = 0;
    }
    _warn_of_warped_space();
    reset_trackers_for_new_level(true);
    redraw_dungeon_view(true, true);
    update_stash_tracking();
    // Needs both the arrival position and the knowledge collected before departure, hence its
    // place near the end.
    _update_travel_cache_down(known);
    set_autopickup_pending(true);
}

// The gate of the Hell branch, where its way up arrives in the Vestibule.
static int _hell_gate_of(int branch)
{
    switch (branch)
    {
    case BRANCH_DIS:
        return DNGN_ENTER_DIS;
    case BRANCH_GEHENNA:
        return DNGN_ENTER_GEHENNA;
    case BRANCH_COCYTUS:
        return DNGN_ENTER_COCYTUS;
    case BRANCH_TARTARUS:
        return DNGN_ENTER_TARTARUS;
    default:
        return -1;
    }
}

static bool _is_hell_branch(int branch)
{
    // A range test that depends on the four Hell branches lying between BRANCH_DIS and
    // BRANCH_TARTARUS in the enumeration.
    return branch >= BRANCH_DIS && branch <= BRANCH_TARTARUS;
}

// The destination of a way up, in the player record.
static void _ascend_destination(int stair)
{
    // Must precede the next test. Leaving a labyrinth entered at depth 8 returns to 8; with the
    // two swapped, the type would already be LEVEL_DUNGEON and the depth would drop to 7.
    if (you.level_type == LEVEL_DUNGEON)
        --you.your_level;
    if (level_is_lab_or_vault(you.level_type))
        you.level_type = LEVEL_DUNGEON;

    // Tested before the Hell branches on purpose: in the reverse order a player leaving Dis would
    // be put into the Vestibule and at once on into the main Dungeon.
    if (player_in_branch(BRANCH_VESTIBULE_OF_HELL))
    {
        you.your_level = you.hell_exit_depth;
        you.branch = BRANCH_MAIN_DUNGEON;
    }

    if (player_in_hell_branch())
    {
        you.branch = BRANCH_VESTIBULE_OF_HELL;
        you.your_level = 27;
    }

    for (int i = 0; i < NUM_BRANCHES; ++i)
        if (branches[i].exit_stairs == stair && you.branch == i)
        {
            you.branch = static_cast<branch_type>(branches[i].parent_branch);
            // For a start depth of -1 the two levels outweigh the step taken above: a depth of 0
            // has become -1 and now ends at 1, so it does not count as an escape from the dungeon.
            if (branches[i].start_depth == -1)
                you.your_level += 2;
            break;
        }
}

// Adds up counters in the player record, whereas _open_rune_lock counts the runes in the pack.
static int _rune_counters()
{
    return you.attribute[ATTR_RUNES_HELD] + you.attribute[ATTR_DEMONIC_RUNES_HELD]
           + you.attribute[ATTR_ABYSSAL_RUNES_HELD];
}

void go_upstairs(int force_stair, int entry_cause)
{
    const int old_level_type = you.level_type;
    const branch_type old_where = you.branch;
    // Not const, because a way up out of a Hell branch later replaces it with the gate of that
    // branch.
    int stair_find = force_stair ? force_stair : static_cast<int>(grd(you.pos()));

    if (stair_find == DNGN_ENTER_SHOP)
    {
        shop_visit->enter_shop();
        return;
    }

    if (grid_stair_direction(stair_find) != CMD_GO_UPSTAIRS)
    {
        if (stair_find == DNGN_STONE_ARCH)
            mpr("There is nothing on the other side of the stone arch.");
        else if (stair_find == DNGN_ABANDONED_SHOP)
            mpr("This shop appears to be closed.");
        else
            mpr("You can't go up here.");
        return;
    }

    if (stair_slides_away(stair_find))
        return;

    // Unlike the stumble on the way down, this costs the turn and leaves the player on the level.
    if (!you.airborne() && you.confused() && old_level_type == LEVEL_DUNGEON
        && !is_hatch_feature(stair_find) && coinflip())
    {
        _confused_stumble(stair_find, "In your confused state, you trip and fall back %s.");
        you.turn_is_over = true;
        return;
    }

    // A failed climb uses up the turn; hatches are exempt from the limit.
    if (you.burden_state == BURDEN_OVERLOADED && !is_hatch_feature(stair_find))
    {
        mpr("You are carrying too much to climb upwards.");
        you.turn_is_over = true;
        return;
    }

    const level_id dest_override = destination_override();
    level_id first_level;
    first_level.branch = BRANCH_MAIN_DUNGEON;
    first_level.depth = 1;
    first_level.level_type = LEVEL_DUNGEON;
    // With a destination override in force the stairs do not lead out of the dungeon, so nothing
    // is asked.
    if (current_level_id() == first_level && !dest_override.is_valid())
    {
        if (!yesno("Are you sure you want to leave the Dungeon?", false, 'n', true, true))
        {
            mpr("Alright, then stay!");
            return;
        }
        if (you.game_direction == GAME_DIRECTION_ASCENDING && !_carries_the_orb()
            && !yes_confirm("You're not carrying the Orb! Leave anyway"))
        {
            mpr("Alright, then stay!");
            return;
        }
    }

    if (level_change_vetoed())
        return;

    clear_trapping_net();
    set_portal_vault_names();
    // Saved before _ascend_destination changes the depth, because the loader is told where the
    // player came from.
    const int old_level = you.your_level;
    const travel_knowledge known = _collect_travel_knowledge();

    reset_targets_on_level_change();

    if (!apply_destination_override(dest_override))
        _ascend_destination(stair_find);

    // Depths count from 0, so the step up from the first level gives -1, which stands for the
    // world outside.
    if (you.your_level < 0)
    {
        mpr("You have escaped!");
        // Death ends the game; nothing of the level change is left to do.
        damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER,
                      _carries_an_orb() ? DEATH_WINNING : DEATH_LEAVING, "", true);
        return;
    }

    if (known.old_id.branch == BRANCH_VESTIBULE_OF_HELL && known.old_id.level_type == LEVEL_DUNGEON
        && !player_in_branch(BRANCH_VESTIBULE_OF_HELL))
    {
        mpr("Thank you for visiting Hell. Please come again soon.");
    }

    // Done before the climb is announced and the level loaded, so that both work with the gate in
    // the Vestibule and not with the stairs left behind.
    if (_is_hell_branch(old_where) && player_in_branch(BRANCH_VESTIBULE_OF_HELL))
        stair_find = _hell_gate_of(old_where);

    if (you.flight_kind() == FL_LEVITATE)
        mpr("You float upwards... And bob straight up to the ceiling!");
    else if (you.flight_kind() == FL_FLY)
        mpr("You fly upwards.");
    else
        announce_climb(stair_find, true, old_level_type);
    announce_hatch_closing(stair_find);

    if (old_where != you.branch && you.level_type == LEVEL_DUNGEON)
        mprf_channel(MSGCH_PLAIN, "Welcome back to %s!", branches[you.branch].long_name);

    level_loader(stair_find, LOAD_ENTER_LEVEL, old_level_type, old_level, old_where);
    record_entry_cause(entry_cause, old_level_type);
    you.turn_is_over = true;
    save_game_state();
    note_level_entry();
    redraw_dungeon_view(true, true);

    // entered_zot is set on the way out as well, so a player who got in without using the lock
    // finds it open afterwards. Fewer than three runes on the counters amuse Xom.
    if (stair_find == DNGN_RETURN_FROM_ZOT
        && (branches[BRANCH_REALM_OF_ZOT].branch_flags & ZOT_EXIT_RUNE_CHECK_FLAG))
    {
        you.entered_zot = true;
        if (_rune_counters() < NUMBER_OF_RUNES_NEEDED)
            raise_xom_interest_msg(255, "Xom snickers loudly.", true);
    }

    _warn_of_warped_space();
    _update_travel_cache_up(known);
    set_autopickup_pending(true);
}
