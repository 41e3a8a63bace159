/*
 * Runs the wizard-mode commands from single keys, shows their help page, reads skills and numbers
 * from a prompt and prints a monster's state as diagnostics. A key enters through
 * wizard_command_dispatch, which hands it to one switch; short commands are done by small
 * functions here, the rest by calls into other modules. The help page feeds back into the same
 * path, since the key that closes it is dispatched as a command. The help tables are plain text
 * beside the switch, so the two must be kept in step by hand. The commands work directly on shared
 * game state such as you, menv and the level grids.
 */
#include "wizard/wizard.h"

#include <cstdlib>
#include <string>

#include "actions/level_change.h"
#include "actions/stairs.h"
#include "actions/target_choice.h"
#include "config/console_input.h"
#include "config/options.h"
#include "dungeon_rules/terrain_change.h"
#include "files/level_files.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "help/help_page.h"
#include "item_rules/acquire.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "levelgen/abyss.h"
#include "magic/player_effects.h"
#include "magic/spells3.h"
#include "menus/column_layout.h"
#include "monster_rules/mon_spells.h"
#include "monsters/enchantments.h"
#include "monsters/ghost_record.h"
#include "monsters/mon-util.h"
#include "monsters/mon_resists.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player_rules/demonic_powers.h"
#include "player_rules/experience.h"
#include "player_rules/skills.h"
#include "religion/god_monsters.h"
#include "religion/xom.h"
#include "religion/xom_acts.h"
#include "wizard/wizard_dungeon.h"
#include "wizard/wizard_fsim.h"
#include "wizard/wizard_item_fields.h"
#include "wizard/wizard_items.h"
#include "wizard/wizard_monsters.h"
#include "wizard/wizard_player.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10654 $");

// Control code of an upper-case letter: 'A' gives 1, 'D' gives 4, 'X' gives 24. A lower-case
// letter would give a wrong code. It is constexpr because the results serve as case labels.
static constexpr int ctrl(char letter) { return letter - 'A' + 1; }

// ---- the commands the dispatcher performs itself

static void new_abyss_area()
{
    if (you.level_type == LEVEL_ABYSS)
        abyss_teleport(true);
    else
        mpr("You can only abyss_teleport() inside the Abyss.");
}

static void gain_gold()
{
    you.gold += 1000;
    if (!options.show_gold_turns)
        mprf_channel(MSGCH_PLAIN, "You now have %d gold.", you.gold);
}

static void show_skill_cost_level()
{
    // The last number is the threshold for the level after the current one: at cost level 4,
    // skill_cost_needed is asked for 5.
    mprf_channel(MSGCH_PLAIN, "Cost level: %d  Skill points: %d  Next cost level: %d",
                 you.skill_cost_level, you.total_skill_points,
                 skill_cost_needed(you.skill_cost_level + 1));
}

static void banish_or_leave_abyss()
{
    // One key works both ways: inside the Abyss it takes the player out through the exit feature,
    // anywhere else it banishes them.
    if (you.level_type == LEVEL_ABYSS)
        go_downstairs(you.your_level, DNGN_EXIT_ABYSS, 0);
    else
        banished(DNGN_ENTER_ABYSS, "wizard command");
}

static void make_xom_act()
{
    // For a follower of Xom the strength of the act is the distance of piety from 100, so piety 30
    // and piety 170 both give 70. The cast keeps the subtraction in signed int before the absolute
    // value is taken.
    if (you.religion == GOD_XOM)
        xom_act(xom_mood_is_kind(-1), std::abs(static_cast<int>(you.piety) - 100), -1);
    else
    {
        // Drawn before the call because C++ leaves the order of evaluating arguments open; with
        // both draws inside the call, the sequence of random numbers could differ between
        // compilers.
        const bool niceness = coinflip();
        xom_act(niceness, random_range(0, 100), -1);
    }
}

static void set_skill_pool()
{
    // The pool is set, not added to, so repeating the command leaves it at 20000.
    you.exp_pool = 20000;
    you.redraw_experience = true;
}

static void gain_experience_level()
{
    // At the last level the points are set all the same; the level change
    // then finds no level to gain.
    you.experience = experience_for_level(you.experience_level + 2) + 1;
    // Must follow the assignment above: only the points are changed here, and raising the level
    // itself is left to this call.
    experience_level_change(false);
}

static void choose_mutation()
{
    if (!wizard_choose_mutation())
        mpr("Failure to give mutation.");
}

// Runs the command of the key; false for a key without one.
static bool run_wizard_key(int key)
{
    // A true result means only that the key has a command, not that the command succeeded:
    // new_abyss_area outside the Abyss prints its own refusal and still counts as run. Upper and
    // lower case are separate commands unless their labels are stacked, as for 'D' and 'd'.
    switch (key)
    {
    case ctrl('A'):
        new_abyss_area();
        break;
    case ctrl('D'):
        wizard_duration_editor();
        break;
    // Three keys share this simulation. Going by their help texts, the first flag asks for the
    // fsim_kit runs ('F') and the second lets the monster fight the player (Ctrl-F); plain 'f'
    // sets neither.
    case ctrl('F'):
        wizard_fight_simulation(false, true);
        break;
    case ctrl('G'):
        save_bones_file(true);
        break;
    // Ctrl-H is code 8 and Ctrl-I below is code 9, the ASCII codes of backspace and tab, so a
    // console that sends those codes for these keys runs the two commands as well.
    case ctrl('H'):
        wizard_choose_hunger();
        break;
    case ctrl('I'):
        wizard_item_generation_stats();
        break;
    case ctrl('X'):
        wizard_change_experience_level();
        break;
    case '"':
        wizard_list_monsters();
        break;
    case '$':
        gain_gold();
        break;
    case '%':
    case 'o':
        wizard_create_object();
        break;
    case '\'':
        wizard_dump_item_lists();
        break;
    case '(':
        wizard_create_feature_by_number();
        break;
    case ')':
        wizard_create_feature_by_name();
        break;
    case '+':
        wizard_turn_into_artefact();
        break;
    case ':':
        wizard_list_branches();
        break;
    case '<':
        wizard_create_stairs(false);
        break;
    case '=':
        show_skill_cost_level();
        break;
    case '>':
        wizard_create_stairs(true);
        break;
    case '@':
        wizard_set_str_int_dex();
        break;
    case 'A':
        wizard_all_skills_to_level();
        break;
    case 'B':
        banish_or_leave_abyss();
        break;
    case 'C':
        wizard_toggle_curse();
        break;
    // The flag is the direction: true goes down a level, and false, under 'U' and 'u', goes up.
    case 'D':
    case 'd':
        wizard_change_level(true);
        break;
    case 'F':
        wizard_fight_simulation(true, false);
        break;
    case 'G':
        wizard_dismiss_monsters(false);
        break;
    case 'H':
        wizard_restore_health(true);
        break;
    case 'I':
        wizard_unidentify_inventory();
        break;
    case 'L':
        wizard_place_map();
        break;
    case 'M':
        wizard_create_monster_by_name();
        break;
    case 'O':
        wizard_time_exploration();
        break;
    case 'P':
        wizard_create_portal();
        break;
    case 'R':
        wizard_spawn_monsters();
        break;
    case 'S':
        wizard_skill_to_level();
        break;
    case 'T':
        wizard_create_trap();
        break;
    case 'U':
    case 'u':
        wizard_change_level(false);
        break;
    case 'X':
        make_xom_act();
        break;
    case 'Z':
        wizard_cast_by_name();
        break;
    case '[':
        grant_demonic_power();
        break;
    case '\\':
        wizard_create_shop();
        break;
    case ']':
        choose_mutation();
        break;
    case '^':
        wizard_raise_piety();
        break;
    case '_':
        wizard_choose_god();
        break;
    case 'a':
        acquirement_menu(OBJ_RANDOM, AQ_WIZMODE, false);
        break;
    case 'b':
        cast_controlled_blink(1000, true, true);
        break;
    case 'c':
        wizard_card_effect();
        break;
    case 'f':
        wizard_fight_simulation(false, false);
        break;
    case 'g':
        wizard_practise_skill();
        break;
    case 'h':
        wizard_restore_health(false);
        break;
    case 'i':
        wizard_identify_inventory();
        break;
    case 'k':
        wizard_shift_labyrinth();
        break;
    // The entrance is made on the player's own cell, so the feature there is replaced; 'p' does
    // the same for Pandemonium.
    case 'l':
        terrain_changed_at(you.pos(), DNGN_ENTER_LABYRINTH, false, false, false);
        break;
    case 'm':
        wizard_create_monster_by_number();
        break;
    case 'p':
        terrain_changed_at(you.pos(), DNGN_ENTER_PANDEMONIUM, false, false, false);
        break;
    case 'r':
        wizard_switch_species();
        break;
    case 's':
        set_skill_pool();
        break;
    case 't':
        wizard_edit_item_fields();
        break;
    case 'v':
        wizard_artefact_value();
        break;
    case 'x':
        gain_experience_level();
        break;
    case 'z':
        wizard_cast_by_number();
        break;
    case '{':
        wizard_map_level();
        break;
    case '|':
        wizard_make_all_artefacts();
        break;
    case '~':
        wizard_goto_level();
        break;
    default:
        return false;
    }
    return true;
}

void wizard_command_dispatch(int key, bool silent_fail)
{
    // Callers must have wizard mode switched on before they dispatch a key; the mode is not turned
    // on here.
    ASSERT(you.wizard);

    // The help page's closing key is a command of its own, and that inner
    // dispatch ends the command.
    if (key == '?')
    {
        // The page is redrawn away before the chosen command runs. The inner call is silent
        // because a key pressed just to close the page need not be a command. Returning afterwards
        // keeps the pending monsters from being processed a second time.
        wizard_command_dispatch(show_wizard_help(true), true);
        return;
    }

    // The command is tried first whatever silent_fail says; the flag holds back only the message.
    // An unknown key still goes on to the placement of queued monsters below.
    if (!run_wizard_key(key) && !silent_fail)
        formatted_mpr(parse_formatted_text("Not a <magenta>Wizard</magenta> Command."));

    // Monsters queued during the command arrive now; the turn-over flag is
    // raised only for their placement, so the world does not move on.
    you.turn_is_over = true;
    process_pending_god_monsters();
    // Cleared rather than restored to its earlier value, so a command that raised the flag itself
    // does not use up a turn either.
    you.turn_is_over = false;
}

// ---- the help page

namespace
{
// One row of a help column. The key is shown to the reader and never compared with input, so it
// may name several keys at once, as "h/H" does.
struct help_entry
{
    const char* key; // empty for a heading; "-" for an empty line
    // Goes into the markup as it stands, unlike the key, so a literal '<' in it would have to be
    // written doubled.
    const char* text;
};
} // namespace

// Left column of the page, in display order. A new command needs a row in one of the two tables as
// well as its case in run_wizard_key; nothing checks that they agree. A longer text here can also
// outgrow the start of the second column.
static const help_entry HELP_COLUMN_ONE[] = {
    {"", "Player stats"},
    {"A", "set all skills to level"},
    {"g", "exercise a skill"},
    {"r", "change character's species"},
    {"s", "gain 20000 skill points"},
    {"S", "set skill to level"},
    {"x", "gain an experience level"},
    {"Ctrl-X", "change experience level"},
    {"$", "get 1000 gold"},
    {"]", "get a mutation"},
    {"[", "get a demonspawn mutation"},
    {"^", "gain piety"},
    {"_", "gain religion"},
    {"@", "set Str Int Dex"},
    {"Ctrl-D", "change enchantments/durations"},
    {"-", ""},
    {"", "Other player related effects"},
    {"c", "card effect"},
    {"Ctrl-G", "save ghost (bones file)"},
    {"h/H", "heal yourself (super-Heal)"},
    {"Ctrl-H", "set hunger state"},
    {"X", "make Xom do something now"},
    {"z/Z", "cast spell by number/name"},
    {"-", ""},
    {"", "Item related commands"},
    {"a", "acquirement"},
    {"C", "(un)curse item"},
    {"i/I", "identify/unidentify inventory"},
    {"o/%", "create an object"},
    {"t", "tweak object properties"},
    {"v", "show gold value of an item"},
    {"|", "create all unrand/fixed artefacts"},
    {"+", "make randart from item"},
    {"'", "list items"},
};

// Right column of the page. '?' is listed here although it has no case in the switch, because the
// dispatcher handles it before the switch is reached.
static const help_entry HELP_COLUMN_TWO[] = {
    {"", "Monster related commands"},
    {"G", "banish all monsters"},
    {"m/M", "create monster by number/name"},
    {"\"", "list monsters"},
    {"-", ""},
    {"", "Create level features"},
    {"l", "make entrance to labyrinth"},
    {"L", "place a vault by name"},
    {"p", "make entrance to pandemonium"},
    {"P", "make a portal"},
    {"T", "make a trap"},
    {"</>", "create up/down staircase"},
    {"(/)", "make feature by number/name"},
    {"\\", "make a shop"},
    {"-", ""},
    {"", "Other level related commands"},
    {"Ctrl-A", "generate new Abyss area"},
    {"b", "controlled blink"},
    {"B", "banish yourself to the Abyss"},
    {"R", "change monster spawn rate"},
    {"k", "shift section of a labyrinth"},
    {"u/d", "shift up/down one level"},
    {"~", "go to a specific level"},
    {":", "find branches in the dungeon"},
    {"{", "magic mapping"},
    {"-", ""},
    {"", "Debugging commands"},
    {"f", "player combat damage stats"},
    {"F", "combat stats with fsim_kit"},
    {"Ctrl-F", "combat stats (monster vs PC)"},
    {"Ctrl-I", "item generation stats"},
    {"O", "measure exploration time"},
    {"-", ""},
    {"?", "list wizard commands"},
};

// Turns a table into marked-up text, one line per row; the array size is deduced, so rows can be
// added without a count. Keys are padded to seven characters first and only then have '<' doubled,
// because the doubled sign shows as one: "</>" takes eight characters in the markup but still
// seven on the screen. Doubling first would shift the text one column left.
template <size_t N> static std::string help_column_text(const help_entry (&entries)[N])
{
    std::string text;
    for (const help_entry& entry : entries)
    {
        const std::string key = entry.key;
        // The marker for an empty line is tested before the heading and key forms, so a command on
        // the '-' key could not be listed under that bare name.
        if (key == "-")
            text += "\n";
        else if (key.empty())
            text += "<yellow>" + std::string(entry.text) + "</yellow>\n";
        else
            text += "<w>" + replace_all(make_stringf("%-7s", entry.key), "<", "<<")
                    + "</w>: " + entry.text + "\n";
    }
    return text;
}

// The second column starts one past the longest entry of the first ("|" and
// its 33 characters fill 42), so no two entries run together.
static constexpr int WIZARD_HELP_SECOND_COLUMN = 44;

std::vector<formatted_text> wizard_help_lines()
{
    // Two columns, the first at the left edge and the second at WIZARD_HELP_SECOND_COLUMN. Each
    // table is added as one block, so both begin at the top of the page.
    ColumnLayout cols(2, WIZARD_HELP_SECOND_COLUMN);
    cols.set_page_size(screen_rows());
    cols.add_column_text(0, help_column_text(HELP_COLUMN_ONE));
    cols.add_column_text(1, help_column_text(HELP_COLUMN_TWO));
    return cols.composed_lines();
}

int show_wizard_help(bool redraw)
{
    // The key that closed the page is kept across the redraw and returned, so that the dispatcher
    // can run it. Without redraw, restoring the screen is left to the caller.
    const int key = show_help_page(wizard_help_lines(), false, true);
    if (redraw)
        redraw_screen();
    return key;
}

// ---- the prompt routines

static const int WIZARD_LINE_SIZE = 80;

// Finds a skill by part of its name, ignoring case. A name that begins with the typed text wins at
// once; failing that, the last name that contains it is taken. With the names "long blades" and
// "short blades" in that order, "long" gives the first and "blades" the second. The result is -1
// for an empty line or no match, so callers must test it before using it as an index.
int wizard_prompt_skill(const std::string& prompt)
{
    mpr(prompt, MSGCH_PROMPT);
    std::string line;
    get_input_line(line, WIZARD_LINE_SIZE);
    // An empty search text would be found at position 0 of any name and so pick the first valid
    // skill; this return prevents that.
    if (line.empty())
        return -1;
    const std::string wanted = lowercase_string(line);
    int candidate = -1;
    for (int skill = 0; skill < NUM_SKILLS; ++skill)
    {
        if (is_invalid_skill(skill))
            continue;
        const std::string name = lowercase_string(skill_label(skill));
        const size_t at = name.find(wanted);
        if (at == 0)
            return skill;
        // Later matches overwrite earlier ones, and the search goes on because a name beginning
        // with the text may still follow.
        if (at != std::string::npos)
            candidate = skill;
    }
    return candidate;
}

// With minus_one_on_bad, text without a number and negative numbers both give -1, so any other
// result is zero or more. Without it, a parsed -5 comes back as -5 and bad text as 0, which the
// caller cannot tell from a typed 0.
int wizard_parse_int(const std::string& text, bool minus_one_on_bad)
{
    int value = 0;
    if (!leading_int(text, value))
        return minus_one_on_bad ? -1 : 0;
    if (minus_one_on_bad && value < 0)
        return -1;
    return value;
}

int wizard_prompt_int(const std::string& prompt, bool minus_one_on_bad)
{
    mpr(prompt, MSGCH_PROMPT);
    std::string line;
    get_input_line(line, WIZARD_LINE_SIZE);
    // An empty line is not treated apart here; it goes through the same rules as other text.
    return wizard_parse_int(line, minus_one_on_bad);
}

// ---- the monster debug dump of the targeting loop

static const char* _attitude_word(int attitude)
{
    // The default keeps the dump usable for a monster whose field holds a value outside the
    // enumeration; the habitat words do the same.
    switch (attitude)
    {
    case ATT_HOSTILE:
        return "hostile";
    case ATT_NEUTRAL:
        return "neutral";
    case ATT_GOOD_NEUTRAL:
        return "good neutral";
    case ATT_FRIENDLY:
        return "friendly";
    default:
        return "unknown alignment";
    }
}

static const char* _habitat_word(int habitat)
{
    switch (habitat)
    {
    case HABITAT_LAND:
        return "land";
    case HABITAT_AMPHIBIOUS_LAND:
        return "land (amphibious)";
    case HABITAT_AMPHIBIOUS_WATER:
        return "water (amphibious)";
    case HABITAT_WATER:
        return "water";
    case HABITAT_LAVA:
        return "lava";
    case HABITAT_ROCK:
        return "rock";
    default:
        return "unknown";
    }
}

// The tests run in order and the first that holds names the behaviour. The dump prints the raw
// number beside the word, so a state that reads "unknown" can still be identified.
static const char* _behaviour_word(const monsters& mon)
{
    if (monster_is_asleep(mon))
        return "sleep";
    if (monster_is_wandering(mon))
        return "wander";
    if (monster_is_seeking(mon))
        return "seek";
    if (monster_is_fleeing(mon))
        return "flee";
    if (monster_is_cornered(mon))
        return "cornered";
    if (monster_is_panicking(mon))
        return "panic";
    if (monster_is_lurking(mon))
        return "lurk";
    return "unknown";
}

static std::string _foe_word(const monsters& mon)
{
    const int foe = mon.foe;
    // The player and "no foe" are special values, not monster slots, so they must be recognised
    // before the index check below.
    if (foe == MHITYOU)
        return "you";
    if (foe == MHITNOT)
        return "none";
    // Any other value that is no monster slot says so rather than reading
    // past the monster array.
    if (monster_index_invalid(foe))
        return "invalid monster index";
    // A valid index may still point at a free slot, which has no monster to name.
    if (menv[foe].type == MONS_NO_MONSTER)
        return "unassigned monster";
    return menv[foe].name(DESC_PLAIN, true);
}

// Asks for a cell; the index of the monster there, or -1 after the cell's
// cloud and item lines when none stands there (or no cell was chosen).
static int _ask_for_monster()
{
    mpr("Which monster?", MSGCH_PROMPT);
    target_choice choice;
    choose_target(choice, RESTRICT_NONE, TARG_ANY, -1, false, false, false, false, nullptr);
    if (!choice.valid)
        return -1;
    // The choice is either a map cell or an offset from the player: with the player at (40, 30), a
    // delta of (2, -1) means the cell (42, 29).
    const coord_def cell = choice.is_target ? choice.target : you.pos() + choice.delta;
    // The cloud, monster and item grids are all indexed with this cell below, so one off the map
    // has to be dropped first.
    if (!map_bounds(cell))
        return -1;
    // Printed before the monster test, so the cloud also shows up for a cell where a monster
    // stands.
    if (cgrid(cell) != NO_CLOUD)
        mprf_channel(MSGCH_DIAGNOSTICS, "cloud type: %d delay: %d",
                     static_cast<int>(env.cloud[cgrid(cell)].type), env.cloud[cgrid(cell)].decay);
    if (mgrd(cell) == NON_MONSTER)
    {
        // The number is the index of the first item in the cell's stack, or NON_ITEM when nothing
        // lies there.
        mprf_channel(MSGCH_DIAGNOSTICS, "item grid = %d", igrd(cell));
        return -1;
    }
    return mgrd(cell);
}

// Prints one monster's state in several diagnostic lines; it only reads the record.
// ASK_FOR_MONSTER lets the user point at the monster instead of the caller naming its index.
void debug_monster_info(int monster_index)
{
    if (monster_index == ASK_FOR_MONSTER)
        monster_index = _ask_for_monster();
    // Applies to the caller's index and the prompt's answer alike, so that the -1 for "no monster
    // chosen" is caught before the array is read.
    if (monster_index_invalid(monster_index))
        return;
    const monsters& mon = menv[monster_index];

    mpr_literal(format_whole("%s (id #%d; type=%d loc=(%d,%d) align=%s)",
                             mon.name(DESC_CAP_THE, true).c_str(), monster_index, mon.type,
                             mon.pos().x, mon.pos().y, _attitude_word(mon.attitude)),
                MSGCH_DIAGNOSTICS);

    // MONS_PROGRAM_BUG stands for "no base monster" here; the base part then prints as two empty
    // strings, which keeps the arguments in step with the format.
    const bool has_base = mon.base_monster != MONS_PROGRAM_BUG;
    // The casts make the arguments match %lu and %lx whatever integer types the fields have. Flags
    // are in hexadecimal with at least four digits, so 0x1a shows as 001a.
    mprf_channel(MSGCH_DIAGNOSTICS,
                 "HD=%d (%lu) HP=%d/%d AC=%d EV=%d MR=%d SP=%d energy=%d%s%s num=%d flags=%04lx",
                 mon.hit_dice, static_cast<unsigned long>(mon.experience), mon.hp, mon.max_hp,
                 mon.ac, mon.ev, monster_magic_resistance(mon), mon.speed, mon.energy,
                 has_base ? " base=" : "",
                 has_base ? monster_type_name(mon.base_monster, DESC_PLAIN).c_str() : "",
                 mon.number, static_cast<unsigned long>(mon.flags));

    const coord_def target = mon.target;
    // Behaviour and foe are given as word and raw number, so a bad value stays visible. The string
    // from _foe_word is a temporary that lives until this statement ends; its c_str() must not be
    // kept in a variable beforehand.
    mpr_literal(format_whole("hab=%s beh=%s(%d) foe=%s(%d) mem=%d target=(%d,%d) god=%s",
                             _habitat_word(mons_type_habitat(mon.type)), _behaviour_word(mon),
                             static_cast<int>(mon.behaviour), _foe_word(mon).c_str(), mon.foe,
                             mon.foe_memory, target.x, target.y, god_display_name(mon.god).c_str()),
                MSGCH_DIAGNOSTICS);

    mprf_channel(MSGCH_DIAGNOSTICS, "resist: fire=%d cold=%d elec=%d pois=%d neg=%d",
                 monster_res_fire(mon), monster_res_cold(mon), monster_res_elec(mon),
                 monster_res_poison(mon), monster_res_negative_energy(mon));

    mprf_channel(MSGCH_DIAGNOSTICS, "ench: %s", describe_enchantments(mon).c_str());

    // Collected first so that a monster without spells prints no line at all. The slot numbers are
    // kept, so gaps show: spells in slots 0 and 3 are listed as 0 and 3.
    std::string spells;
    for (int slot = 0; slot < NUM_MONSTER_SPELL_SLOTS; ++slot)
    {
        const int spell = mon.spells[slot];
        if (spell == SPELL_NO_SPELL)
            continue;
        if (!spells.empty())
            spells += ", ";
        // A number past the last spell is caught before is_valid_spell is asked, and a buggy one
        // is never passed to spell_name_of, since only the chosen side of the conditional is
        // evaluated. The raw number is printed either way.
        const bool buggy = spell >= NUM_SPELLS || !is_valid_spell(spell);
        spells +=
            make_stringf("%d: %s (%d)", slot, buggy ? "buggy spell" : spell_name_of(spell), spell);
    }
    if (!spells.empty())
        mprf_channel(MSGCH_DIAGNOSTICS, "spells: %s", spells.c_str());

    // The type says that such a monster can have a ghost record; the second test makes sure this
    // one does before it is dereferenced.
    if (mons_type_has_ghost_record(mon.type) && mon.ghost)
        mprf_channel(MSGCH_DIAGNOSTICS, "Ghost damage: %d; brand: %d", mon.ghost->damage,
                     mon.ghost->brand);
}
