/*
 * Turns one command into a call to the subsystem that carries it out. execute_command tests the
 * eight-way move, run and door ranges first, then a switch covers the rest, calling another module
 * directly or one of the static helpers above it. The helpers check what may forbid the action,
 * such as entrancement, a net, bat form or a veto marker, and only then queue a delay, start
 * travel or open a screen. Runs and rests both pass through start_running_if_safe, so one safety
 * check guards them. The helpers share state through the globals you, options, yorel_state and
 * yorel_view rather than through return values.
 */
#include "game/executor.h"

#include <ctime>
#include <string>

#include "actions/delay.h"
#include "actions/doors.h"
#include "actions/movement.h"
#include "actions/player_rules.h"
#include "actions/safety.h"
#include "actions/stairs.h"
#include "actions/target_choice.h"
#include "combat/ouch.h"
#include "config/command.h"
#include "config/console_input.h"
#include "config/macro.h"
#include "config/options.h"
#include "dungeon_rules/annotations.h"
#include "dungeon_rules/stair_followers.h"
#include "files/savefile.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/coord.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/message_stream.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "frontend/doll_editor.h"
#include "game/command_repeat.h"
#include "help/command_help.h"
#include "help/describe.h"
#include "help/describe_god.h"
#include "help/describe_item_screen.h"
#include "help/equipment_lists.h"
#include "item_rules/autopickup.h"
#include "item_rules/drop.h"
#include "item_rules/evoke.h"
#include "item_rules/fire_command.h"
#include "item_rules/jewellery.h"
#include "item_rules/pickup.h"
#include "item_rules/potion.h"
#include "item_rules/scrolls.h"
#include "item_rules/wands.h"
#include "item_rules/wear.h"
#include "item_rules/wield.h"
#include "items/randart.h"
#include "magic/abl-show.h"
#include "magic/shout_orders.h"
#include "magic/spl-book.h"
#include "magic/spl-cast-command.h"
#include "magic/spl-cast.h"
#include "magic/spl-memorise.h"
#include "menus/chardump.h"
#include "menus/invent.h"
#include "menus/macro_editor.h"
#include "menus/message_replay.h"
#include "menus/mutation_screen.h"
#include "menus/overview.h"
#include "menus/shop_screen.h"
#include "menus/skill_screen.h"
#include "player/food.h"
#include "player/play_time.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_words.h"
#include "player/quiver.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player/stock_messages.h"
#include "player_rules/butcher.h"
#include "player_rules/eating.h"
#include "player_rules/experience.h"
#include "player_rules/player_status.h"
#include "chronicle/notes.h"
#include "religion/prayer.h"
#include "religion/religion.h"
#include "travel/interlevel.h"
#include "travel/running.h"
#include "travel/stash.h"
#include "travel/travel.h"
#include "travel/waypoints.h"
#include "view/directn.h"
#include "view/levelmap.h"
#include "view/view.h"
#include "view/viewport.h"
#include "view/visible_things.h"
#include "wizard/wizard.h"
#include "world/env.h"
#include "world/los.h"
#include "world/mapmark.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10540 $");

// The run mode of a run command and of resting.
static const int RUN_MODE_RUN = 2;
// Both modes are handed to start_running as they are; start_running_if_safe also compares against
// RUN_MODE_RUN, so a rest leaves the tutorial's running advice pending.
static const int RUN_MODE_REST = 100;
// The direction number that means resting in place.
static const int REST_DIRECTION = 8;
// Inventory screen selectors.
static const int INVENTORY_ALL = -1;
static const int INVENTORY_EQUIPPED = -4;
// The character name a dump is written under is cut to this length.
static const size_t DUMP_NAME_LENGTH = 30;
// Mouse event button flags.
static const int MOUSE_LEFT_BUTTON = 1;
static const int MOUSE_RIGHT_BUTTON = 16;

// Both stair commands ask this after the player has confirmed; a fall through a shaft does not ask
// it.
bool stairs_vetoed() { return marker_vetoes_operation("veto_stair"); }

void describe_friendly_pickup(bool now)
{
    // The word carries its own trailing space, so the sentence reads correctly with it ("may now
    // only pick up") and without it ("may only pick up").
    const char* when = now ? "now " : "";
    // The values 0 to 3 are the ones change_friendly_pickup stores for its n, f, p and a keys; a
    // number outside that range is reported on the error channel.
    switch (you.friendly_pickup)
    {
    case 0:
        mpr_printf("Your intelligent allies are %sforbidden to pick up anything at all.", when);
        break;
    case 1:
        mpr_printf("Your intelligent allies may %sonly pick up items dropped by allies.", when);
        break;
    case 2:
        mpr_printf("Your intelligent allies may %sonly pick up items dropped by you and your "
                   "allies.",
                   when);
        break;
    case 3:
        mpr_printf("Your intelligent allies may %spick up anything they need.", when);
        break;
    default:
        mprf_channel(MSGCH_ERROR, "Your allies%s are collecting bugs!", when);
        break;
    }
}

void start_running_if_safe(int direction, int mode)
{
    // The advice counts as taken once the player tries to run, even if the safety check below then
    // refuses the run.
    if (options.tutorial.event_pending[TEV_RUN_ADVICE] && mode == RUN_MODE_RUN)
        options.tutorial.event_pending[TEV_RUN_ADVICE] = false;
    if (check_player_safety(true))
        start_running(direction, mode);
}

// Tests and reports in one call, so callers just return on true. A duration of zero or less means
// the player is free to move.
bool mesmerised_cannot_move()
{
    if (you.duration[DUR_MESMERISED] <= 0)
        return false;
    mpr("You are too entranced to move away.");
    // Without this a repeated command would go on being refused for the rest of its count.
    yorel_state.stop_cmd_repetition();
    return true;
}

// The pack slot of the wielded item, or -1.
static int wielded_slot() { return you.equip[EQ_WEAPON]; }

static bool player_is_burdened() { return you.burden_state != 0; }

// Drops keys typed ahead after an action that failed, since they were probably meant as answers to
// its prompts and would otherwise be read as new commands.
static void flush_on_failure(bool succeeded)
{
    if (!succeeded)
        flush_input_buffer(FLUSH_ON_FAILURE);
}

static void rest_command()
{
    // This check only chooses whether a message is shown and which one. start_running_if_safe
    // checks again, with true, and that second result decides whether the rest begins.
    if (check_player_safety(false))
    {
        // A starving vampire does not heal by resting.
        const bool heals =
            you.hp < you.hp_max
            && !(species_lives_on_blood(you.species) && you.hunger_state == HUNGER_STARVING);
        // Missing magic alone is enough to call it resting, so a starving vampire short of magic
        // still gets this message. With nothing to regain the same run is announced as searching.
        if (heals || you.mp < you.mp_max)
            mpr("You start resting.");
        else
            mpr("You start searching.");
    }
    start_running_if_safe(REST_DIRECTION, RUN_MODE_REST);
}

// The climb takes longer under a load.
static int stair_duration() { return player_is_burdened() ? 2 : 1; }

// The refusals run from the player's condition to the square: entranced, held in a net, then the
// terrain. Entrance to a shop comes after the first two, so a netted player cannot enter one
// either.
static void go_upstairs_command()
{
    ASSERT(!yorel_state.arena && !yorel_state.arena_suspended);
    if (mesmerised_cannot_move())
        return;
    if (you.attribute[ATTR_HELD])
    {
        mpr("You're held in a net!");
        return;
    }

    const int feat = grd(you.pos());
    if (feat == DNGN_ENTER_SHOP)
    {
        // A shop is entered at once, with no delay queued, which is why this branch returns before
        // the stair checks.
        if (you.duration[DUR_BERSERKER])
            stock_message(STOCK_TOO_BERSERK);
        else
            enter_shop();
        return;
    }
    if (grid_stair_direction(feat) != CMD_GO_UPSTAIRS)
    {
        if (feat == DNGN_STONE_ARCH)
            mpr("There is nothing on the other side of the stone arch.");
        else if (feat == DNGN_ABANDONED_SHOP)
            mpr("This shop appears to be closed.");
        else
            mpr("You can't go up here!");
        return;
    }
    // The order matters: the level marker is asked only once the player has agreed, and followers
    // are marked only when both allow the climb, so a refused climb leaves no monster marked to
    // follow.
    if (confirm_stair_use() && !stairs_vetoed())
    {
        mark_followers();
        queue_delay(DELAY_ASCENDING_STAIRS, stair_duration(), 0, 0);
    }
}

// Handles two ways down, stairs and a known shaft. Unlike the way up, the net is looked at only
// after a way down is found, so a netted player on plain floor is told there is no way down.
static void go_downstairs_command()
{
    ASSERT(!yorel_state.arena && !yorel_state.arena_suspended);
    const int feat = grd(you.pos());
    // A shaft still undiscovered does not count, so the command falls through to the ordinary
    // refusal and does not give the trap away.
    const bool shaft =
        trap_kind_on_square(you.pos()) == TRAP_SHAFT && feat != DNGN_UNDISCOVERED_TRAP;

    if (mesmerised_cannot_move())
        return;
    // Only levitation blocks the shaft here; another kind of flight passes this test.
    if (shaft && you.flight_kind() == FL_LEVITATE)
    {
        mpr("You can't fall through a shaft while levitating.");
        return;
    }
    if (grid_stair_direction(feat) == CMD_GO_DOWNSTAIRS || shaft)
    {
        if (you.attribute[ATTR_HELD])
        {
            mpr("You're held in a net!");
            return;
        }
        if (!confirm_stair_use())
            return;
        // A fall takes no turns to prepare, whatever the load, marks no followers and skips the
        // veto marker. Stairs do all three: one turn, or two when burdened, then followers and
        // veto.
        if (shaft)
            queue_delay(DELAY_DESCENDING_STAIRS, 0, you.your_level);
        else if (!stairs_vetoed())
        {
            // Followers have to be marked before the delay is queued, while they still stand
            // around the player on this level. The current level number goes along with the delay.
            mark_followers();
            queue_delay(DELAY_DESCENDING_STAIRS, stair_duration(), you.your_level);
        }
        return;
    }
    if (feat == DNGN_STONE_ARCH)
        mpr("There is nothing on the other side of the stone arch.");
    else
        mpr("You can't go down here!");
}

static void toggle_autopickup()
{
    // The switch that pick-up reads and a threat pauses; a paused pick-up
    // (-1) counts as off.
    const int old = options.autopickup_on;
    // Both -1 and 0 become 1, and 1 becomes 0. Toggling a paused pick-up therefore turns it on at
    // once rather than switching it off.
    options.autopickup_on = old <= 0 ? 1 : 0;
    mpr_printf("Autopickup is now %s.", old > 0 ? "off" : "on");
}

static void change_friendly_pickup()
{
    describe_friendly_pickup(false);
    mpr("Change to (d)efault, (n)othing, (f)riend-dropped, (p)layer, or (a)ll? ", MSGCH_PROMPT);

    int key = getch_with_keymap(KMC_DEFAULT);
    // Capitals are folded to lower case, so 'F' (70) becomes 'f' (102) and the switch needs one
    // label for each choice.
    if (key >= 'A' && key <= 'Z')
        key += 'a' - 'A';
    int setting;
    switch (key)
    {
    case 'd':
        // The default comes from the options and may be any of the settings below, so the closing
        // report shows what it amounted to.
        setting = options.default_friendly_pickup;
        break;
    case 'n':
        setting = 0;
        break;
    case 'f':
        setting = 1;
        break;
    case 'p':
        setting = 2;
        break;
    case 'a':
        setting = 3;
        break;
    // Any other key leaves the setting as it was and skips the second report.
    default:
        stock_message(STOCK_OK_THEN);
        return;
    }
    you.friendly_pickup = setting;
    describe_friendly_pickup(true);
}

// Steps the quiver forward (+1) or backward (-1) from the item that would be fired next. Either
// slot may be -1: no current item, or no candidate to move to.
static void cycle_quiver(int step)
{
    const int current = quiver_next_item(you.quiver, nullptr);
    const int next = cycle_quiver_candidate(current, step);
    if (next != -1)
    {
        // Cycling is recorded through the same call as firing an item, so the quiver takes the new
        // item as its choice. It is made even when the search came back to the current slot.
        you.quiver->on_item_fired(you.inv[next], true);
        if (next == current)
            mpr("No other missiles available. Use F to throw any item.");
    }
    else if (current == -1)
        mpr("No missiles available. Use F to throw any item.");
}

// Each slot is tested for validity before its type is read, because the pack can have empty slots
// and their type means nothing.
static bool carries_wand()
{
    for (int i = 0; i < ENDOFPACK; ++i)
        if (is_valid_item(you.inv[i]) && you.inv[i].base_type == OBJ_WANDS)
            return true;
    return false;
}

// Serves both casting commands. The refusals come in order: bat form first, then the wand
// reminder, then equipment that blocks spells, and only after these is the cast counted and tried.
static void cast_command(command_type cmd)
{
    if (player_in_bat_form())
    {
        stock_message(STOCK_PRESENT_FORM);
        return;
    }
    // The reminder needs the forced cast, the option and a wand in the pack. The option is cleared
    // after showing it, so it appears once, and the cast then goes on.
    if (cmd == CMD_FORCE_CAST_SPELL && options.zap_evoke_reminder && carries_wand())
    {
        std::string text = "If you want to use a wand, you need to press <w>V</w> to evoke it.";
        print_message_lines(text, MSGCH_PLAIN);
        more_prompt();
        options.zap_evoke_reminder = false;
    }
    if (equipment_property_total(RAP_PREVENT_SPELLCASTING, true) != 0)
    {
        mpr("Something interferes with your magic!");
        flush_input_buffer(FLUSH_ON_FAILURE);
        return;
    }
    // Counted before the cast, so a spell the player cancels or fails also adds to the tutorial's
    // count.
    if (options.tutorial.events_left > 0)
        ++options.tutorial.spell_count;
    // The flag is true for CMD_CAST_SPELL and false for the forced form, the only point where the
    // two differ from here on.
    flush_on_failure(cast_spell_command(cmd == CMD_CAST_SPELL));
}

static void look_around()
{
    mpr("Move the cursor around to observe a square (v - describe square, ? - help)", MSGCH_PROMPT);
    target_choice lmove;
    // Look mode: a cell, any monster, no range limit, just looking, with
    // the line of fire; no prompt and the default behaviour.
    choose_target(lmove, RESTRICT_CELL, TARG_ANY, -1, true, true, true, false);
    // Looking doubles as travel: leaving the prompt by picking a square sends the player there,
    // while a cancelled or invalid choice just ends it.
    if (lmove.valid && lmove.is_target && !lmove.cancelled && !yorel_state.arena_suspended)
        start_travel(lmove.target);
}

static void character_dump()
{
    // This is a copy, so the cut shortens only the name given to the dump and leaves the player's
    // own name whole.
    std::string name = you.your_name;
    if (name.size() > DUMP_NAME_LENGTH)
        name.resize(DUMP_NAME_LENGTH);
    if (write_character_dump(name, false, false, nullptr))
        mpr("Char dumped successfully.");
    else
        mpr("Char dump unsuccessful! Sorry about that.");
}

static void level_map_command()
{
    // Cleared before the mapping check, so asking for the map on a level that cannot be mapped
    // also retires the advice.
    options.tutorial.event_pending[TEV_LEVEL_MAP_ADVICE] = false;
    if (!level_allows_mapping())
    {
        mpr("It would help if you knew where you were, first.");
        return;
    }
    std::string text = "Move the cursor to view the level map, or type <w>?</w> for a list of "
                       "commands.";
    print_message_lines(text, MSGCH_PLAIN);
    // (0, 0) stands for no choice. show_level_map may change it, and the test below starts travel
    // only when x is above 0.
    coord_def travel_cell(0, 0);
    show_level_map(travel_cell, true);
    // The screen is restored before travel starts, so the map does not stay on display while the
    // player walks.
    redraw_screen();
    mpr("Returning to the game...");
    if (travel_cell.x > 0)
        start_travel(travel_cell);
}

static void experience_check()
{
    const int level = you.experience_level;
    mpr_printf("You are a level %d %s %s.", level,
               species_display_name(you.species, level, false, false).c_str(), you.class_name);

    if (level >= MAX_EXPERIENCE_LEVEL)
    {
        mpr("I'm sorry, level 27 is as high as you can go.");
        mpr("With the way you've been playing, I'm surprised you got this far.");
    }
    else
    {
        // The target is one point past the threshold. With a threshold of 100 and 90 points
        // earned, the report says 101 are required and 100 - 90 + 1 = 11 points to go.
        const long need = static_cast<long>(experience_for_level(level + 2));
        const long to_go = need - static_cast<long>(you.experience) + 1;
        mpr_printf("Level %d requires %ld experience (%ld point%s to go!)", level + 1, need + 1,
                   to_go, to_go > 1 ? "s" : "");
    }

    // A result of -1 means no play time is known, and the line is then left out, turn count
    // included.
    const long played = kept_play_seconds(you, play_clock_now());
    if (played != -1)
    {
        msg_stream << "Play time: " << make_time_string(played, true) << " (" << you.num_turns
                   << " turns)" << std::endl;
    }
}

// Quitting runs through the damage code as an instant death of its own kind, so the game ends
// along the same path as other deaths.
static void quit_command()
{
    if (yes_confirm("Are you sure you want to quit"))
        damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, DEATH_QUITTING, "", true);
    else
        stock_message(STOCK_OK_THEN);
}

// The wizard keys that may start a repetition.
static bool wizard_key_repeatable(int key)
{
    switch (key)
    {
    case '!':
    case '$':
    case '%':
    case 'H':
    case 'M':
    case 'X':
    case 'Z':
    case '[':
    case ']':
    case '^':
    case 'a':
    case 'c':
    case 'h':
    case 'm':
    case 'o':
    case 'x':
    case 'z':
        return true;
    default:
        return false;
    }
}

static void wizard_command()
{
    // With wizard mode disabled in the options the command does nothing and gives no message.
    if (options.wiz_mode == 0)
        return;

    // The confirmation, the note and the flag happen once per character; later uses go straight to
    // the key prompt. Declining leaves before anything has changed.
    if (!you.wizard)
    {
        mpr("WARNING: ABOUT TO ENTER WIZARD MODE!", MSGCH_WARN);
        mpr("If you continue, your game will not be scored!", MSGCH_WARN);
        if (!yesno("Do you really want to enter wizard mode?", false, 'n'))
            return;
        record_journal_note(make_journal_note(NOTE_MESSAGE, 0, 0, "Entered wizard mode.", ""),
                            false);
        you.wizard = true;
        redraw_screen();
        // Entering the mode cannot be the command being repeated, so the repetition stops here.
        // The mode itself stays on, and the next use reaches the key prompt.
        if (yorel_state.cmd_repeat_start)
        {
            yorel_state.stop_cmd_repetition("Can't repeat entering wizard mode.");
            return;
        }
    }

    mpr("Enter Wizard Command (? - help): ", MSGCH_PROMPT);
    const int key = getch_default();
    // The key is tested only while a repetition is being set up; outside of one, any key goes to
    // the dispatcher.
    if (yorel_state.cmd_repeat_start && !wizard_key_repeatable(key))
    {
        yorel_state.refuse_cmd_repeat("You cannot repeat that wizard command.");
        return;
    }
    wizard_command_dispatch(key, false);
}

static void interlevel_travel()
{
    options.tutorial.travel_tip_pending = false;
    // Ordinary levels use travel between levels. Elsewhere the player can only walk to the
    // remembered target on the same level.
    if (is_ordinary_level())
        start_translevel_travel(true);
    else
    {
        const coord_def dest(you.travel_target_x, you.travel_target_y);
        if (dest == you.pos())
        {
            mpr("You're already here.");
            return;
        }
        // A zero in either coordinate means there is no target. Standing on the target was ruled
        // out just above, so start_travel gets a real and different cell.
        if (dest.x == 0 || dest.y == 0)
        {
            mpr("Sorry, you can't auto-travel out of here.");
            return;
        }
        start_travel(dest);
    }
    // The messages are cleared only if travel really began; after a refusal in the first branch
    // they stay readable.
    if (running_mode() != 0)
        mesclr();
}

// The map cell under a screen cell of the view.
static coord_def view_screen_to_map(const coord_def& screen)
{
    // The middle of the view shows the cell vgrdc. With the view at (1, 1) and 33 by 17 in size
    // the centre is (17, 9), so screen cell (20, 9) maps to vgrdc + (3, 0).
    const coord_def centre =
        yorel_view.view_pos + coord_def(yorel_view.view_size.x / 2, yorel_view.view_size.y / 2);
    return yorel_view.vgrdc + (screen - centre);
}

static void mouse_move()
{
    const coord_def cell = view_screen_to_map(yorel_view.mousep);
    // The pointer can lie outside the view or over a cell beyond the map's edge, so the cell is
    // checked before it is described.
    if (in_bounds(cell))
        describe_cell_briefly(cell, true);
}

static void mouse_click()
{
    // The event is taken from the queue first, so a click that turns out to be outside the view is
    // used up and not handled again.
    const mouse_event event = pop_mouse_event();
    if (event.flags == 0)
        return;
    const coord_def screen(event.x, event.y);
    const coord_def& from = yorel_view.view_pos;
    const coord_def to = from + yorel_view.view_size;
    // The view's top left edge is inside and its far edge outside: starting at 1 with width 33,
    // columns 1 to 33 count and 34 does not.
    if (screen.x < from.x || screen.y < from.y || screen.x >= to.x || screen.y >= to.y)
        return;

    const coord_def cell = view_screen_to_map(screen);
    // The flags are single bits and may be set together; the left button is tested first and wins,
    // giving travel over a description.
    if (event.flags & MOUSE_LEFT_BUTTON)
    {
        if (in_bounds(cell))
            start_travel(cell);
    }
    else if (event.flags & MOUSE_RIGHT_BUTTON)
    {
        if (player_sees_cell(cell))
            describe_cell(cell);
        else
            mpr("You can't see that place.");
    }
}

static void unknown_command()
{
    if (options.tutorial.events_left > 0)
    {
        // The backslash keeps the two question marks and the following < from forming the trigraph
        // for an opening brace; the text itself holds plain question marks.
        std::string text = "Unknown command. (For a list of commands type <w>?\?<lightgrey>.)";
        print_message_lines(text, MSGCH_PLAIN);
    }
    else
        mpr("Unknown command.", MSGCH_EXAMINE_FILTER);
}

static void remove_armour_command()
{
    if (player_in_bat_form())
    {
        mpr("You can't wear or remove anything in your present form.");
        return;
    }
    // The prompt writes the chosen slot here and returns false when there is none to act on, so
    // takeoff_armour never gets the initial -1 from a refused prompt.
    int slot = -1;
    if (prompt_armour_slot("Take off which item?", slot, 'T'))
        takeoff_armour(slot);
}

static void clear_map_command()
{
    if (!level_allows_mapping())
        return;
    mpr("Clearing level map.");
    clear_remembered_map(true, true);
    // Forgetting the map can leave the view on cells no longer known, so it is centred on the
    // player again.
    set_view_centre(yorel_view, you.pos(), false);
}

// With `ask` the player must agree first; without it a notice is printed instead of the question.
// Both then write the save with the same arguments.
static void save_command(bool ask)
{
    if (ask)
    {
        if (!yesno("Save game and exit?", true, 'n', true, true, false))
            return;
    }
    else
        mpr("Saving game... please wait.");
    write_saved_game(true, nullptr);
}

// The offsets of the eight step, run and door commands, in command order:
// left, down, up, right, up-left, down-left, up-right, down-right.
static const coord_def command_offsets[8] = {{-1, 0},  {0, 1},  {0, -1}, {1, 0},
                                             {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
// The run directions of the eight run commands (indexes of
// compass_directions).
static const int run_directions[8] = {6, 4, 0, 2, 7, 5, 1, 3};

// The three ranges return before the switch is reached. Their arithmetic relies on the eight
// commands of each group being consecutive in command_type, in the order of the two tables above;
// reordering them would send the player the wrong way.
void execute_command(command_type cmd)
{
    // Set before any handler runs, so a handler that changes the flag has the last word for this
    // command.
    berserk_penalty_due = true;

    if (cmd >= CMD_MOVE_LEFT && cmd <= CMD_MOVE_DOWN_RIGHT)
    {
        // The third command of the group, for example, has index 2 and takes the offset (0, -1),
        // one step up.
        const coord_def& d = command_offsets[cmd - CMD_MOVE_LEFT];
        move_player(d.x, d.y);
        flush_pending_message();
        return;
    }
    if (cmd >= CMD_RUN_LEFT && cmd <= CMD_RUN_DOWN_RIGHT)
    {
        // Directions count clockwise from up as 0, so the table differs from the offsets: the
        // first command, left, gives 6, and the seventh, up-right, gives 1.
        start_running_if_safe(run_directions[cmd - CMD_RUN_LEFT], RUN_MODE_RUN);
        flush_pending_message();
        return;
    }
    if (cmd >= CMD_OPEN_DOOR_LEFT && cmd <= CMD_OPEN_DOOR_DOWN_RIGHT)
    {
        const coord_def& d = command_offsets[cmd - CMD_OPEN_DOOR_LEFT];
        open_door(d.x, d.y, true);
        flush_pending_message();
        return;
    }

    switch (cmd)
    {
    // Standing still and searching are one action, and the turn is ended here because the search
    // call is not relied on to do it.
    case CMD_MOVE_NOWHERE:
    case CMD_SEARCH:
        search_for_hidden_features();
        you.turn_is_over = true;
        break;
    case CMD_OPEN_DOOR:
        open_door(0, 0, true);
        break;
    case CMD_CLOSE_DOOR:
        close_door(0, 0);
        break;
    case CMD_REST:
        rest_command();
        break;
    case CMD_GO_UPSTAIRS:
        go_upstairs_command();
        break;
    case CMD_GO_DOWNSTAIRS:
        go_downstairs_command();
        break;
    case CMD_TOGGLE_AUTOPICKUP:
        toggle_autopickup();
        break;
    case CMD_TOGGLE_FRIENDLY_PICKUP:
        change_friendly_pickup();
        break;
    case CMD_PICKUP:
        pickup_command();
        break;
    case CMD_DROP:
        drop();
        // Drops are recorded only at tracking levels above 1, while ignoring a stash further down
        // works from level 1.
        if (options.stash_tracking > 1)
            stash_tracker.add_stash(you.pos().x, you.pos().y);
        break;
    case CMD_BUTCHER:
        butcher_corpses(-1);
        break;
    case CMD_INSPECT_FLOOR:
        // Looking at the floor only sets a pending flag; the pick-up check itself happens later.
        set_autopickup_pending(true);
        break;
    case CMD_FULL_VIEW:
        describe_visible_things();
        break;
    case CMD_EXAMINE_OBJECT:
        examine_object();
        break;
    case CMD_EVOKE:
        // Evoking, memorising and abilities report success, and a failure discards the keys typed
        // ahead.
        flush_on_failure(evoke_command(-1));
        break;
    case CMD_EVOKE_WIELDED:
        flush_on_failure(evoke_command(wielded_slot()));
        break;
    case CMD_WIELD_WEAPON:
        // The first argument alone tells choosing a weapon (false) from swapping (true); the rest
        // are the same for both commands.
        wield_command(false, -1, true, false, true);
        break;
    case CMD_WEAPON_SWAP:
        wield_command(true, -1, true, false, true);
        break;
    case CMD_FIRE:
        throw_command(-1);
        break;
    case CMD_QUIVER_ITEM:
        choose_quiver_item();
        break;
    case CMD_THROW_ITEM_NO_QUIVER:
        fire_command();
        break;
    case CMD_WEAR_ARMOUR:
        wear_command(-1);
        break;
    case CMD_REMOVE_ARMOUR:
        remove_armour_command();
        break;
    case CMD_WEAR_JEWELLERY:
        puton_jewellery(-1);
        break;
    case CMD_REMOVE_JEWELLERY:
        remove_jewellery(-1, false);
        break;
    case CMD_CYCLE_QUIVER_FORWARD:
        cycle_quiver(+1);
        break;
    case CMD_CYCLE_QUIVER_BACKWARD:
        cycle_quiver(-1);
        break;
    case CMD_LIST_WEAPONS:
        show_weapon_list();
        break;
    case CMD_LIST_ARMOUR:
        show_armour_list();
        break;
    case CMD_LIST_JEWELLERY:
        show_jewellery_list();
        break;
    case CMD_LIST_EQUIPMENT:
        inventory_screen(INVENTORY_EQUIPPED);
        break;
    case CMD_LIST_GOLD:
        mpr_printf("You have %d gold piece%s.", you.gold, you.gold > 1 ? "s" : "");
        break;
    case CMD_ZAP_WAND:
        zap_wand(-1);
        break;
    case CMD_CAST_SPELL:
    case CMD_FORCE_CAST_SPELL:
        cast_command(cmd);
        break;
    case CMD_MEMORISE_SPELL:
        flush_on_failure(memorise_spell_command(-1));
        break;
    case CMD_USE_ABILITY:
        flush_on_failure(use_ability_command());
        break;
    case CMD_PRAY:
        pray();
        break;
    case CMD_EAT:
        eat_food(-1);
        break;
    case CMD_QUAFF:
        drink_command(-1);
        break;
    case CMD_READ:
        read_scroll(-1);
        break;
    case CMD_LOOK_AROUND:
        look_around();
        break;
    case CMD_SHOUT:
        shout_orders(false);
        break;
    case CMD_CHARACTER_DUMP:
        character_dump();
        break;
    case CMD_DISPLAY_COMMANDS:
        show_help_screen(0, true);
        break;
    case CMD_DISPLAY_INVENTORY:
        inventory_screen(INVENTORY_ALL);
        break;
    case CMD_DISPLAY_KNOWN_OBJECTS:
        check_item_knowledge(false);
        break;
    case CMD_DISPLAY_MUTATIONS:
        show_mutation_screen();
        // These screens cover the game display, so it is drawn again once they close.
        redraw_screen();
        break;
    case CMD_DISPLAY_SKILLS:
        show_skill_screen();
        redraw_screen();
        break;
    case CMD_DISPLAY_MAP:
        level_map_command();
        break;
    case CMD_DISPLAY_OVERMAP:
        display_overview();
        break;
    case CMD_DISPLAY_RELIGION:
        describe_god_screen(you.religion, true);
        redraw_screen();
        break;
    case CMD_DISPLAY_CHARACTER_STATUS:
        show_player_status();
        break;
    case CMD_DISPLAY_SPELLS:
        display_spells_command();
        break;
    case CMD_EXPERIENCE_CHECK:
        experience_check();
        break;
    case CMD_ADJUST_INVENTORY:
        adjust_letters();
        break;
    case CMD_REPLAY_MESSAGES:
        replay_messages();
        redraw_screen();
        break;
    case CMD_REDRAW_SCREEN:
        redraw_screen();
        break;
    case CMD_MACRO_ADD:
        macro_dialog();
        break;
    case CMD_SAVE_GAME:
        save_command(true);
        break;
    case CMD_SAVE_GAME_NOW:
        save_command(false);
        break;
    case CMD_QUIT:
        quit_command();
        break;
    case CMD_WIZARD:
        wizard_command();
        break;
    case CMD_FORGET_STASH:
        if (options.stash_tracking > 0)
            stash_tracker.toggle_ignore(you.pos().x, you.pos().y);
        break;
    case CMD_SEARCH_STASHES:
        options.tutorial.find_items_tip_pending = false;
        stash_search();
        break;
    case CMD_EXPLORE:
        start_explore(options.explore_greedy);
        break;
    case CMD_INTERLEVEL_TRAVEL:
        interlevel_travel();
        break;
    case CMD_FIX_WAYPOINT:
        assign_waypoint(-1, -1);
        break;
    case CMD_CLEAR_MAP:
        clear_map_command();
        break;
    case CMD_INSCRIBE_ITEM:
        inscribe_item();
        break;
    case CMD_MAKE_NOTE:
        make_user_note();
        break;
    case CMD_RESISTS_SCREEN:
        show_character_overview();
        break;
    // There is nothing to do here except reach the flush after the switch, which is what shows the
    // waiting messages.
    case CMD_READ_MESSAGES:
        break;
    case CMD_MOUSE_MOVE:
        mouse_move();
        break;
    case CMD_MOUSE_CLICK:
        mouse_click();
        break;
    case CMD_ANNOTATE_LEVEL:
        annotate_level();
        break;
    case CMD_EDIT_PLAYER_TILE:
        doll_editor();
        break;
    case CMD_PREV_CMD_AGAIN:
        redo_previous_command();
        break;
    case CMD_REPEAT_CMD:
        setup_cmd_repeat();
        break;
    case CMD_MORE_PROMPTS_OFF:
        options.show_more_prompt = false;
        break;
    case CMD_MORE_PROMPTS_ON:
        options.show_more_prompt = true;
        break;
    case CMD_REPEAT_KEYS_END:
        // The repetition flushes the pending message itself when it goes on.
        continue_cmd_repetition();
        // Returns rather than breaks, so the flush below does not run a second time.
        return;
    default:
        unknown_command();
        break;
    }
    flush_pending_message();
}

// The leading :: picks the free function; without it the name would find this member again and
// call itself without end.
void executor_commands::execute_command(command_type cmd) { ::execute_command(cmd); }
