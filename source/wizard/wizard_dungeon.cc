/*
 * Carries out the wizard commands that alter or examine the level under the player, working on the
 * shared state in you, grd, env, branches and menv. Most commands follow one path: check what the
 * level allows, read a line at a prompt, resolve the text to a feature, kind or map, and only then
 * change the player's cell. Making a staircase and changing level both rest on level_exit_feature,
 * so they agree on which exit a level has. Cancelled or unusable input generally ends a command
 * with a message.
 */
#include "wizard/wizard_dungeon.h"

#include <algorithm>
#include <string>
#include <vector>

#include "actions/delay.h"
#include "actions/level_change.h"
#include "actions/stairs.h"
#include "config/console_input.h"
#include "config/options.h"
#include "dungeon_rules/magic_mapping.h"
#include "dungeon_rules/nets.h"
#include "dungeon_rules/terrain_change.h"
#include "files/savefile.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "frontend/tileflavour.h"
#include "items/items.h"
#include "levelgen/dgn_population.h"
#include "levelgen/dgn_shops.h"
#include "levelgen/dungeon.h"
#include "levelgen/luadgn_level.h"
#include "levelgen/map_choice.h"
#include "levelgen/map_list.h"
#include "levelgen/map_on_level.h"
#include "levelgen/mapdef.h"
#include "levelgen/maps.h"
#include "levelgen/mon_pathfind.h"
#include "magic/labyrinth_shift.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/place_stats.h"
#include "player/player.h"
#include "player/player_rates.h"
#include "player/stock_messages.h"
#include "player_rules/player_move.h"
#include "travel/travel.h"
#include "travel/travel_prompts.h"
#include "view/levelmap.h"
#include "wizard/wizard.h"
#include "wizard/wizard_monsters.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/level_id.h"
#include "world/mapmark.h"
#include "world/place.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10654 $");

// The shared reply of the commands here when the user backs out of a prompt or gives an answer
// that cannot be used.
static void okay_then() { stock_message(8); }

// A line typed at a prompt; false when it was left with Escape.
static bool read_wizard_line(std::string& line, int size, input_history* history = nullptr)
{
    // Any result but 0 counts as leaving the prompt. An empty line is still a successful read, so
    // callers that need text test for it themselves.
    return read_line_with_prompt(line, size, screen_columns(), history) == 0;
}

// Goes through terrain_changed_at instead of writing grd directly, as wizard_time_exploration does
// for its bulk changes. The cast does not check the number, so callers must pass one that names a
// feature.
static void change_player_cell(int feat)
{
    terrain_changed_at(you.pos(), static_cast<dungeon_feature_type>(feat), false, false, false);
}

// ---- stairs and level changes

int level_exit_feature(bool down)
{
    // Only an ordinary dungeon level leaves this switch by break and goes on to the depth
    // arithmetic. The other level types have no depth within a branch to count with, so their
    // exits are fixed here.
    switch (you.level_type)
    {
    case LEVEL_DUNGEON:
        break;
    case LEVEL_ABYSS:
        return DNGN_EXIT_ABYSS;
    case LEVEL_PANDEMONIUM:
        return down ? DNGN_TRANSIT_PANDEMONIUM : DNGN_EXIT_PANDEMONIUM;
    case LEVEL_PORTAL_VAULT:
        return DNGN_EXIT_PORTAL_VAULT;
    case LEVEL_LABYRINTH:
        if (!down)
            return DNGN_ESCAPE_HATCH_UP;
        mpr("Can't go down in the Labyrinth.");
        return 0;
    default:
        mpr("Unknown level type.");
        return 0;
    }

    // Depth counts from 1 within the branch. On depth 3, down gives target 4 and up gives 2; on
    // depth 1, up gives 0, which means leaving the branch altogether.
    const int depth = subdungeon_depth(you.branch, you.your_level);
    const int target = down ? depth + 1 : depth - 1;

    // Rejects only steps past the last level: in a branch of depth 5, going down from 5 gives
    // target 6 and is refused, while going down from 4 gives 5 and passes.
    if (target > branches[you.branch].depth)
    {
        mpr("Can't go down from the bottom of a branch.");
        return 0;
    }
    if (target == 0)
    {
        // The vestibule and the main dungeon are settled before the table lookup, because their
        // ways out are fixed features and do not come from exit_stairs.
        if (you.branch == BRANCH_VESTIBULE_OF_HELL)
            return DNGN_EXIT_HELL;
        if (you.branch == BRANCH_MAIN_DUNGEON)
            return DNGN_STONE_STAIRS_UP_I;
        const int exit = branches[you.branch].exit_stairs;
        // The table entry is used only when it really is a branch's upward stair, so a branch
        // without one ends in a message instead of a wrong feature in the grid.
        if (is_branch_stair_up_feature(exit))
            return exit;
        mpr("This branch has no exit stairs defined.");
        return 0;
    }
    if (target < 0)
    {
        mpr("Bug in determining level exit.");
        return 0;
    }
    // Inside a branch, down is a stone staircase but up is an escape hatch; the stone stairs up
    // are returned only for the top of the main dungeon.
    return down ? DNGN_STONE_STAIRS_DOWN_I : DNGN_ESCAPE_HATCH_UP;
}

void wizard_create_stairs(bool down)
{
    // A 0 needs no message here, since level_exit_feature has already said why there is no exit.
    // The cell then stays as it was.
    const int feat = level_exit_feature(down);
    if (feat != 0)
        change_player_cell(feat);
}

bool wizard_take_vault_stairs(bool down)
{
    // The caller must have checked the level type. wizard_change_level does so in the same
    // condition, ahead of the call.
    ASSERT(you.level_type == LEVEL_PORTAL_VAULT);
    const command_type wanted = down ? CMD_GO_DOWNSTAIRS : CMD_GO_UPSTAIRS;
    // Searches row by row from the top and leaves out the outermost ring of cells. With several
    // fitting stairs the topmost is taken, and within a row the leftmost.
    for (int y = 1; y < GYM - 1; ++y)
        for (int x = 1; x < GXM - 1; ++x)
        {
            if (grid_stair_direction(grd[x][y]) != wanted)
                continue;
            // The net is dealt with while the player still stands in the old cell. The position
            // must then be set before the stairs are taken, because the calls below pass 0 instead
            // of a feature and so rely on the stair under the player.
            clear_trapping_net();
            you.position = coord_def(x, y);
            if (down)
                go_downstairs(you.your_level, 0, 0);
            else
                go_upstairs(0, 0);
            return true;
        }
    return false;
}

void wizard_change_level(bool down)
{
    // The vault's own stairs come first. When it has none in the asked direction, control falls
    // through and level_exit_feature supplies the vault's exit feature instead.
    if (you.level_type == LEVEL_PORTAL_VAULT && wizard_take_vault_stairs(down))
        return;

    const int feat = level_exit_feature(down);
    if (feat == 0)
        return;

    // The feature's own direction wins; one without a direction follows
    // the asked one.
    const command_type dir = grid_stair_direction(feat);
    // Up is chosen for a feature that leads up, or for one without a direction when up was asked.
    // So a downward feature goes down even if up was asked, and a directionless one with down
    // asked goes down too.
    if (dir == CMD_GO_UPSTAIRS || (!down && dir != CMD_GO_DOWNSTAIRS))
        go_upstairs(feat, 0);
    else
        go_downstairs(you.your_level, feat, 0);
}

void wizard_goto_level()
{
    const travel_target chosen = prompt_travel_depth(10);
    const int branch = chosen.pos.id.branch;
    const int depth = chosen.pos.id.depth;
    // This one range test covers bad answers and any that name no level: the branch must index the
    // table and the depth lie between 1 and the branch's own depth. For a branch of depth 5, both
    // 0 and 6 are turned down, before anything in you has changed.
    if (branch < 0 || branch >= NUM_BRANCHES || depth < 1 || depth > branches[branch].depth)
    {
        okay_then();
        return;
    }

    // The prompt's depth counts within the branch, while your_level counts over the whole dungeon,
    // so it is converted before the two are compared.
    const int new_depth = branch_absolute_depth(branch, depth);
    const int old_depth = you.your_level;
    // The stair tells the loader how the player arrives. Going from absolute level 4 to 9 arrives
    // as if by stairs down, from 9 to 4 as if by stairs up; an equal depth, as in a neighbouring
    // branch, also counts as up.
    int stair = old_depth < new_depth ? DNGN_STONE_STAIRS_DOWN_I : DNGN_STONE_STAIRS_UP_I;
    // Going down into the first level of a branch arrives by its entrance.
    if (old_depth < new_depth && depth == 1 && branch != BRANCH_MAIN_DUNGEON)
        stair = branches[branch].entry_stairs;

    // The old place must be kept before you is overwritten below, because level_loader is told
    // both where the player is now, through you, and where they came from, through these values.
    const int old_level_type = you.level_type;
    const int old_branch = you.branch;
    you.your_level = new_depth;
    you.branch = static_cast<branch_type>(branch);
    you.level_type = LEVEL_DUNGEON;
    // A character that began in the Abyss reaches the dungeon here, at the
    // level asked for: left at 0, the direction would make the arrival take
    // it for the first level of the Dungeon in whatever branch was asked.
    if (you.game_direction == 0)
        you.game_direction = 1;

    const bool new_level =
        level_loader(stair, LOAD_ENTER_LEVEL, old_level_type, old_depth, old_branch);
    init_level_vezaz(new_level);

    // Saving, noting the entry and redrawing all concern the new level, so they wait until it has
    // been loaded and initialised.
    save_game_state();
    note_level_entry();
    redraw_dungeon_view(true, true);
    reset_trackers_for_new_level(true);
}

// ---- the branch list, mapping and the labyrinth

void wizard_list_branches()
{
    for (int i = 0; i < NUM_BRANCHES; ++i)
    {
        const branch_info& branch = branches[i];
        // A start depth of -1 marks a branch that has no place in this game. Skipping it also
        // keeps the line below from printing -1 as a level number.
        if (branch.start_depth == -1)
        {
            // Only the two branches of which a game holds one can be missing.
            if (i == BRANCH_SWAMP || i == BRANCH_SHOALS)
                mprf_channel(MSGCH_DIAGNOSTICS, "Branch %d (%s) was not generated this game", i,
                             branch.long_name);
            continue;
        }
        mprf_channel(MSGCH_DIAGNOSTICS, "Branch %d (%s) is on level %d of %s", i, branch.long_name,
                     branch.start_depth, branches[branch.parent_branch].abbreviation);
    }
}

void wizard_map_level()
{
    // The ban can come from the level or from its branch, and either is enough to ask. After a yes
    // both sets of flags are lifted, since clearing just one could leave the other in force. A no
    // changes nothing.
    if ((env.level_flags & BFLAG_NOT_MAPPABLE) || (get_branch_flags() & BFLAG_NOT_MAPPABLE))
    {
        if (!yesno("Force level to be mappable?", true, 'n', true, true))
        {
            okay_then();
            return;
        }
        unset_level_flags(BFLAG_NOT_MAPPABLE | BFLAG_NO_MAGIC_MAP, false);
        unset_branch_flags(BFLAG_NOT_MAPPABLE | BFLAG_NO_MAGIC_MAP, false);
    }
    magic_mapping(1000, 100, true, true);
}

void wizard_shift_labyrinth()
{
    if (you.level_type == LEVEL_LABYRINTH)
        shift_labyrinth(true);
    else
        mpr("This only makes sense in a labyrinth!");
}

// ---- portals and the exploration timer

void wizard_create_portal()
{
    mpr("Destination for portal (defaults to 'bazaar')? ", MSGCH_PROMPT);
    std::string line;
    if (!read_wizard_line(line, 256))
    {
        okay_then();
        return;
    }
    // Trimming comes before the replacement, or blanks at the ends would turn into underscores. A
    // line of " ice cave " becomes "ice_cave", and a line of blanks ends up empty and takes the
    // default.
    std::string dest = trimmed_string(line);
    std::replace(dest.begin(), dest.end(), ' ', '_');
    if (dest.empty())
        dest = "bazaar";

    // The text may be a map's name or a tag; the name is tried first. Checking here, before the
    // marker and the feature are made, means that a mistyped destination leaves the level
    // untouched.
    if (!find_map_by_name(dest) && !random_map_for_tag(dest, false))
    {
        mprf_channel(MSGCH_PLAIN, "No map named '%s' or tagged '%s'.", dest.c_str(), dest.c_str());
        return;
    }
    // The portal feature itself holds no destination, so the marker on the same cell carries it.
    // The marker is handed to env.markers and must not be deleted here.
    map_wiz_props_marker* marker = new map_wiz_props_marker(you.pos());
    marker->set_property("dst", dest);
    marker->set_property("desc", "wizard portal, dest = " + dest);
    env.markers.add_marker(marker);
    change_player_cell(DNGN_ENTER_PORTAL_VAULT);
}

namespace
{
// Keeps the exploration stop option off for the measurement and gives it
// back however the command is left.
struct explore_stop_guard
{
    // The option is saved in the initialiser, before the body clears it. Copying is disabled
    // because a second guard would write the saved value back a second time.
    explore_stop_guard() : saved(options.explore_stop) { options.explore_stop = 0; }
    ~explore_stop_guard() { options.explore_stop = saved; }
    explore_stop_guard(const explore_stop_guard&) = delete;
    explore_stop_guard& operator=(const explore_stop_guard&) = delete;
    int saved;
};
} // namespace

// More turns than exploring any level can take; a queue that runs longer
// is stuck, and the measurement stops there.
static const int MAX_EXPLORE_TURNS = 100000;

// Recomputes the total from its five parts instead of adding to it, so calling it again on the
// same statistics does not count any time twice.
static void sum_elapsed_total(place_statistics& stats)
{
    stats.elapsed_total = stats.elapsed_explore + stats.elapsed_travel + stats.elapsed_interlevel
                          + stats.elapsed_resting + stats.elapsed_other;
}

void wizard_time_exploration()
{
    // Monsters, traps and shut doors are removed first so that none of them interrupts or slows
    // the exploration. The changes are made to the real level and are not undone.
    wizard_dismiss_monsters(true);

    // The trap pass leaves out the border ring, while the door pass below covers the whole grid.
    for (int y = 1; y < GYM - 1; ++y)
        for (int x = 1; x < GXM - 1; ++x)
            if (is_trap_feature(grd[x][y], true))
                grd[x][y] = DNGN_FLOOR;
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
            if (grid_is_shut_door(grd[x][y]))
                grd[x][y] = DNGN_FLOOR;

    // What the player already knows of the map has to go, or exploring would skip those parts and
    // the count would come out too low.
    forget_level_map(100, false);
    const coord_def start_pos = you.pos();
    redraw_dungeon_view(true, true);
    // This only queues the exploration as a delay; the loop below does the walking, one turn at a
    // time.
    start_explore(false);

    int turns = 0;
    {
        // The inner block bounds the guard's life, so the stop option has its old value again
        // before the player is moved back and the result is printed.
        explore_stop_guard guard;
        const int start = you.num_turns;
        // Ends when the exploration has used up its delay, or at the turn limit. The turns are
        // measured from start, so a long game played beforehand does not eat into the limit.
        while (delay_queue_nonempty() && you.num_turns - start < MAX_EXPLORE_TURNS)
        {
            // Each turn starts at the player's own speed, as the main loop's
            // does: a move scales the time taken by the movement speed, and
            // without this a slow walker's time would compound turn on turn.
            you.turn_is_over = false;
            you.time_taken = player_speed_factor();
            run_delay_turn();
            // The main loop is not running here, so the turn counter must be advanced by hand.
            // Without this the limit would never be reached and the result would be 0.
            ++you.num_turns;
        }
        // A queue still filled at this point means that the limit was hit. The delay is aborted so
        // that the exploration does not carry on after the command.
        if (delay_queue_nonempty())
            abort_current_delay(true);
        turns = you.num_turns - start;

        // The turns just run may have added to the separate times, so the totals are brought back
        // in step for both this place and the whole game.
        sum_elapsed_total(current_place_statistics());
        sum_elapsed_total(you.global_statistics);
    }

    // The player goes back to where the command was given, but num_turns keeps the turns that were
    // spent.
    you.move_to_pos(start_pos);
    mprf_channel(MSGCH_PLAIN, "Explore took %d turns.", turns);
}

// ---- shops, features and traps

// The kind of shop or trap typed at the prompt, lower-cased (a line of up
// to 80 characters; replayed when the command is repeated).
static std::string ask_kind(const char* prompt)
{
    // Callers take an empty result as a silent cancel, and must compare the text with lower-case
    // names.
    mpr(prompt, MSGCH_PROMPT);
    std::string line;
    get_input_line(line, 81);
    return lowercase_string(line);
}

void wizard_create_shop()
{
    // Floor and a free slot are both checked before the prompt, so the user is not asked for a
    // kind that could not be placed anyway.
    if (grd(you.pos()) != DNGN_FLOOR)
    {
        mpr("There is not enough floor space here for a new shop.");
        return;
    }
    bool free_slot = false;
    for (int i = 0; i < MAX_SHOPS; ++i)
        if (env.shop[i].type == SHOP_UNASSIGNED)
            free_slot = true;
    if (!free_slot)
    {
        mpr("There are too many shops on this level.");
        return;
    }

    const std::string line = ask_kind("What kind of shop? ");
    if (line.empty())
        return;
    // An asterisk anywhere in the line is an option, not part of the name. "book*" looks up "book"
    // and passes true as build_shop's last argument; the untouched line is kept for that test and
    // for the error message.
    std::string name = line;
    name.erase(std::remove(name.begin(), name.end(), '*'), name.end());
    const int kind = shop_type_from_name(name);
    if (kind == -1 || kind == SHOP_UNASSIGNED)
    {
        mprf_channel(MSGCH_PLAIN, "Bad shop type: \"%s\"", line.c_str());
        return;
    }

    build_shop(you.your_level, you.pos(), kind, line.find('*') != std::string::npos);
    link_items();
    mpr("Done.");
}

// The cell becomes the feature, with no special tile variant of its own.
static void set_player_cell_feature(int feat)
{
    change_player_cell(feat);
    env.tile_flavours(you.pos()).special = 0;
}

void wizard_create_feature_by_number()
{
    mpr("Create which feature (by number)? ", MSGCH_PROMPT);
    std::string line;
    if (!read_wizard_line(line, 256))
    {
        okay_then();
        return;
    }
    // atoi yields 0 for text without a leading number, so such a line is refused by the same test
    // as a typed 0. "12abc" counts as 12.
    const int feat = std::atoi(line.c_str());
    // Only numbers that name a feature may go into the grid.
    if (feat == 0 || !*feature_key_name(feat))
    {
        okay_then();
        return;
    }
    // A shop needs a slot in env.shop and a kind besides its entrance, so this feature is passed
    // on to the command that sets up all of them.
    if (feat == DNGN_ENTER_SHOP)
    {
        wizard_create_shop();
        return;
    }
    set_player_cell_feature(feat);
}

void wizard_create_feature_by_name()
{
    mpr("Create which feature (by name)? ", MSGCH_PROMPT);
    std::string line;
    // An empty line must be stopped here, because every name contains the empty text and the
    // partial search below would match them all.
    if (!read_wizard_line(line, 256) || line.empty())
    {
        okay_then();
        return;
    }
    // Brings the typed text into the form of the key names, lower case with underscores: "Stone
    // Arch" is looked up as "stone_arch".
    std::string name = lowercase_string(line);
    std::replace(name.begin(), name.end(), ' ', '_');

    // An exact key wins even when it is also part of longer names. Only after that fails is the
    // text searched for inside the names, and then a single match is needed.
    int feat = feature_by_key_name(name);
    if (feat == 0)
    {
        const std::vector<std::string> matches = feature_names_containing(name);
        if (matches.empty())
        {
            mprf_channel(MSGCH_DIAGNOSTICS, "No features matching '%s'", name.c_str());
            return;
        }
        if (matches.size() > 1)
        {
            mpr_comma_list("No exact match for feature '" + name + "', possible matches are: ",
                           matches, " and ", ", ", MSGCH_DIAGNOSTICS);
            return;
        }
        // The full name replaces the typed part, so that the message below reports the feature
        // really set.
        name = matches[0];
        feat = feature_by_key_name(name);
    }
    if (feat == DNGN_ENTER_SHOP)
    {
        wizard_create_shop();
        return;
    }
    mprf_channel(MSGCH_DIAGNOSTICS, "Setting (%d,%d) to %s (%d)", you.pos().x, you.pos().y,
                 name.c_str(), feat);
    set_player_cell_feature(feat);
}

void wizard_create_trap()
{
    // As with shops, the limit and the floor are checked before the question. One slot with
    // TRAP_NONE is enough.
    bool free_slot = false;
    for (int i = 0; i < MAX_TRAPS; ++i)
        if (env.trap[i].type == TRAP_NONE)
            free_slot = true;
    if (!free_slot)
    {
        mpr("Sorry, this level can't take any more traps.");
        return;
    }
    if (grd(you.pos()) != DNGN_FLOOR)
    {
        mpr("You need to be on a floor square to make a trap.");
        return;
    }

    const std::string line = ask_kind("What kind of trap? ");
    if (line.empty())
        return;

    // A line holding a kind's name takes it; names holding the line are
    // only candidates.
    int kind = -1;
    std::vector<int> candidates;
    // Kinds are tried in the order of their numbers. If one is named "dart", a line of "dart trap"
    // contains that name and settles the kind at once, while "da" only adds it to the candidates;
    // a later kind whose full name is in the line still beats them.
    for (int t = TRAP_DART; t <= TRAP_SHAFT; ++t)
    {
        const std::string trap_name = trap_type_name(t);
        if (line.find(trap_name) != std::string::npos)
        {
            kind = t;
            break;
        }
        if (trap_name.find(line) != std::string::npos)
            candidates.push_back(t);
    }
    if (kind == -1)
    {
        if (candidates.empty())
        {
            mprf_channel(MSGCH_PLAIN, "I know no traps named \"%s\"", line.c_str());
            return;
        }
        if (candidates.size() > 1)
        {
            std::vector<std::string> names;
            for (int t : candidates)
                names.push_back(trap_type_name(t));
            mpr_comma_list("No exact match for trap '" + line + "', possible matches are: ", names,
                           ", and ", ", ", MSGCH_PLAIN);
            return;
        }
        // Exactly one candidate is left at this point, since none and several have both returned
        // above.
        kind = candidates[0];
    }

    place_trap_at(you.pos(), kind);
    mprf_channel(MSGCH_PLAIN, "Created a %s trap, marked it undiscovered", trap_type_name(kind));
    // This is only a remark: the shaft has already been placed and stays.
    if (kind == TRAP_SHAFT && !shaft_allowed_here(current_level_id()))
        mpr("NOTE: Shaft traps aren't valid on this level.");
}

// ---- level maps

void wizard_place_map()
{
    // Static, so that the names typed earlier can be recalled the next time the command is used.
    static input_history map_names(10);

    mesclr();
    mpr("Enter map name: ", MSGCH_PROMPT);
    std::string line;
    if (!read_wizard_line(line, 101, &map_names))
    {
        okay_then();
        return;
    }
    std::string name = trimmed_string(line);
    if (name.empty())
    {
        okay_then();
        return;
    }
    // Takes the asterisk out of the name before any lookup. What it asks for is used further down,
    // once the map's orientation is known.
    const bool at_player = strip_bool_tag(name, "*");

    // Runs before the name is looked up, so the record of placed maps is cleared even when no map
    // is found or the question is answered with no.
    clear_placed_maps();

    // Typed names are only looked up among the loaded maps.
    const map_def* map = find_map_by_name(name);
    if (!map)
    {
        const std::vector<std::string> matches = find_map_matches(name);
        if (matches.empty())
        {
            mprf_channel(MSGCH_PLAIN, "Can't find map named '%s'.", name.c_str());
            return;
        }
        if (matches.size() > 1)
        {
            mpr_comma_list("No exact matches for '" + name + "', possible matches are: ", matches,
                           ", and ", ", ", MSGCH_PLAIN);
            return;
        }
        // A partial match is never placed unasked, even when it is the only one; Enter accepts it.
        const std::string question = "Only match is '" + matches[0] + "', use that?";
        if (!yesno(question.c_str(), true, 'y'))
            return;
        map = find_map_by_name(matches[0]);
        if (!map)
            return;
    }

    // (-1, -1) stands for no fixed position. The player's cell replaces it only for a floating map
    // or one with orientation -1; for any other the asterisk has no effect.
    coord_def pos(-1, -1);
    if ((map->orient == MAP_FLOAT || map->orient == -1) && at_player)
        pos = you.pos();

    if (place_map_on_level(map, true, false, pos))
        mprf_channel(MSGCH_PLAIN, "Successfully placed %s.", map->name.c_str());
    else
        mprf_channel(MSGCH_PLAIN, "Failed to place %s.", map->name.c_str());
}

// ---- the monster path test of the targeting loop

static void print_cells(const std::vector<coord_def>& cells)
{
    std::string text;
    for (const coord_def& c : cells)
        text += make_stringf("(%d, %d)  ", c.x, c.y);
    mpr(text);
}

void wizard_path_test(int monster_index)
{
    // The index comes from the targeting and may stand for no monster, so it is tested before menv
    // is read.
    if (monster_index == NON_MONSTER || monster_index_invalid(monster_index))
        return;
    const monsters& mon = menv[monster_index];

    mpr("Choose a destination!");
    // An x of 0 serves as the sign that no cell was picked, so dest must start at 0 for the test
    // after the map is closed to work.
    coord_def dest(0, 0);
    show_level_map(dest, true);
    redraw_screen();
    if (dest.x == 0)
    {
        okay_then();
        return;
    }
    mprf_channel(MSGCH_PLAIN, "Attempting to calculate a path from (%d, %d) to (%d, %d)...",
                 mon.pos().x, mon.pos().y, dest.x, dest.y);

    monster_pathfind search;
    // The path and the way-points are read from the search object, so they may be asked for only
    // after a successful search.
    if (!search.search_to(&mon, dest.x, dest.y, true, false, false))
        return;

    const std::vector<coord_def> path = search.trace_path();
    mpr("Here's the shortest path: ");
    print_cells(path);
    mprf_channel(MSGCH_PLAIN, "-> path length: %d", static_cast<int>(path.size()));
    mpr("\n");

    const std::vector<coord_def> waypoints = search.path_waypoints();
    mpr("\n");
    mpr("And here are the needed waypoints: ");
    print_cells(waypoints);
    mprf_channel(MSGCH_PLAIN, "-> #waypoints: %d", static_cast<int>(waypoints.size()));
}
