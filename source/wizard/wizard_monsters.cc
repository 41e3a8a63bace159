/*
 * Places monsters by number or name, spawns them in batches, dismisses them and lists them with
 * their experience value. The commands share the level's monster array menv, where unused and dead
 * slots stay in place and are skipped by asking alive(). A typed name is first read as a full
 * monster specification and then as a looser name, and a ghost gets its species and job only after
 * it has been placed. Dismissal marks what a monster carries before removing it, unless the wizard
 * asked to keep the items. The name prompt here also serves the corpse maker of the item commands.
 */
#include "wizard/wizard_monsters.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "actions/interrupts.h"
#include "config/console_input.h"
#include "config/macro.h"
#include "config/textpattern.h"
#include "files/ghost.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/randart.h"
#include "levelgen/map_monsters.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_place.h"
#include "levelgen/mon_spawn.h"
#include "levelgen/mons_spec.h"
#include "monster_rules/mon_death.h"
#include "monster_rules/mon_names.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_words.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player/stock_messages.h"
#include "wizard/wizard.h"
#include "world/env.h"

REVISION("$Rev: 10654 $");

static const int LAST_SPECIES_NUMBER = NUM_MONSTERS - 1;
static const int HISTORY_LINES = 10;
static const int NAME_LINE_SIZE = 100;
static const int LINE_SIZE = 80;
static const int NUMBER_LINE_SIZE = 256;
// Spawning stops short of filling the monster array.
static const int SPAWN_LIMIT = 300;
// The rate at which the wandering-monster generator's 5-in-rate is certain.
static const int CERTAIN_SPAWN_RATE = 5;
// Item flags that give an item a story of its own, so it is never marked.
static const uint32_t CLAIMED_ITEM_FLAGS = 0x4000 | 0x8000 | 0x10000000 | 0x20000000;

static void okay_then() { stock_message(STOCK_OK_THEN); }

// True means the line was read, even if it is empty, so callers for whom an empty line is a cancel
// test that themselves.
static bool read_history_line(input_history& history, std::string& line, int size)
{
    return read_line_with_prompt(line, size, screen_columns(), &history) == 0;
}

// These codes have no species row of their own, yet they are valid requests and are passed on to
// create_monster_near as they are.
static bool is_request_code(int n)
{
    return n == RANDOM_MONSTER || n == RANDOM_DRACONIAN || n == RANDOM_BASE_DRACONIAN
           || n == RANDOM_NONBASE_DRACONIAN || n == WANDERING_MONSTER;
}

// ---- creation

void wizard_create_monster_by_number()
{
    const int n = wizard_prompt_int("Create which monster by number? ", true);
    // A number inside the species range names no monster when its row is
    // missing: the look-up then gives the program bug's row, and placing it
    // would make a monster without a species.
    const monster_species_def* row =
        n >= 0 && n <= LAST_SPECIES_NUMBER ? species_row(n) : nullptr;
    // The row must carry the number that was asked for, since a gap in the table yields some other
    // row and not a null pointer.
    const bool species = row && row->type == n;
    if (!species && !is_request_code(n))
    {
        okay_then();
        return;
    }
    placement_request request;
    request.type = n;
    request.base_type = MONS_PROGRAM_BUG;
    request.behaviour = 0;
    request.pos = you.pos();
    request.foe = MHITNOT;
    request.power = you.your_level;
    request.proximity = 0;
    request.level_type = you.level_type;
    create_monster_near(request, true);
}

// The ghost just placed: the one at the cell, else the first live ghost.
static monsters* placed_ghost(const coord_def& cell)
{
    const int at = mgrd[cell.x][cell.y];
    // The cell is tried first because it is where the ghost was asked for; the search in slot
    // order is the fallback.
    if (at != NON_MONSTER && menv[at].type == MONS_PLAYER_GHOST)
        return &menv[at];
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].type == MONS_PLAYER_GHOST && menv[i].alive())
            return &menv[i];
    return nullptr;
}

// Tries the line as a species code, then as an exact display name, and settles for Human, so a
// mistyped answer does not stop the ghost from being made.
static int ghost_species(const std::string& line)
{
    const int by_code = species_by_code(line);
    if (by_code != -1)
        return by_code;
    for (int sp = 0; sp < NUM_SPECIES; ++sp)
        if (!line.empty() && species_display_name(sp) == line)
            return sp;
    mprf_channel(MSGCH_PLAIN, "No such species, making it Human.");
    return SP_HUMAN;
}

// Works like the species question, code before name. The fallback job number 0 is the one the
// message calls a Fighter.
static int ghost_job(const std::string& line)
{
    int job = job_by_code(line);
    if (job == -1 && !line.empty())
        job = job_by_name(line);
    if (job != -1)
        return job;
    mprf_channel(MSGCH_PLAIN, "No such job, making it a Fighter.");
    return 0;
}

static void make_wizard_ghost(const coord_def& cell)
{
    monsters* mon = placed_ghost(cell);
    // Without a ghost there is nothing to attach a record to, so the questions are skipped and the
    // message waits for a key.
    if (!mon)
    {
        mprf_channel(MSGCH_PLAIN, "Couldn't find player ghost, probably going to crash.");
        more_prompt();
        return;
    }
    ghost_record ghost;
    ghost.name = "John Doe";
    // The name and the level are fixed; only species and job are asked for.
    ghost.experience_level = 7;
    std::string line;
    mpr("Make player ghost which species? (case-sensitive) ", MSGCH_PROMPT);
    get_input_line(line, LINE_SIZE);
    ghost.species = ghost_species(line);
    mpr("Make player ghost which job? ", MSGCH_PROMPT);
    get_input_line(line, LINE_SIZE);
    ghost.job = ghost_job(line);
    // The record goes to the monster and to ghost_records alike, so both answers have to be in it
    // before either line runs.
    monster_set_ghost(*mon, ghost);
    ghost_records.push_back(ghost);
}

void wizard_create_monster_by_name()
{
    static input_history history(HISTORY_LINES);
    mpr("Which monster by name? ", MSGCH_PROMPT);
    std::string line;
    if (!read_history_line(history, line, NAME_LINE_SIZE) || line.empty())
    {
        okay_then();
        return;
    }
    mons_list list;
    // The first reading accepts whatever the map monster lists understand, which is more than a
    // plain name.
    std::string error = list.add_mons(line);
    // Lines of one or two characters get no second reading and keep the error of the first.
    if (!error.empty() && line.size() > 2)
    {
        std::string wanted = line;
        const int type = monster_type_by_name(wanted, false);
        // A lookup that finds nothing keeps the first reading's error: a
        // program-bug monster is nobody's wish.
        if (type != MONS_PROGRAM_BUG && type != -1)
        {
            // Clears what the failed reading may have left, because the command later takes entry
            // 0 of the list. The found type is then added under its full name.
            list.clear();
            error = list.add_mons(monster_type_name(type, DESC_PLAIN));
        }
    }
    if (!error.empty())
    {
        mprf_channel(MSGCH_PLAIN, "%s", error.c_str());
        return;
    }
    const mons_spec spec = list.get_monster(0);
    if (spec.mid == -1)
    {
        mprf_channel(MSGCH_DIAGNOSTICS, "Such a monster couldn't be found.");
        return;
    }
    // A zombified class says nothing about where its body can stand, so the place is chosen for
    // the monster it was made from.
    const int habitat_type = mons_class_is_zombified(spec.mid) ? spec.monbase : spec.mid;
    coord_def cell = find_spot_for_type_near(habitat_type, you.pos());
    // When no spot suits the monster's own type, a second search is made with the program bug's
    // type before giving up.
    if (!in_bounds(cell))
        cell = find_spot_for_type_near(MONS_PROGRAM_BUG, you.pos());
    if (!in_bounds(cell))
    {
        mprf_channel(MSGCH_DIAGNOSTICS, "Found no space to place monster.");
        return;
    }
    // The range test protects the array index, since mid can also be a code outside the table.
    // Clearing the mark lets a unique that was already placed in this game be made again.
    if (spec.mid >= 0 && spec.mid < NUM_MONSTER_TYPES && mons_type_unique(spec.mid))
        you.uniques_placed[spec.mid] = false;
    if (create_monster_from_spec(spec, you.your_level, cell, true, false, false) == -1)
    {
        mprf_channel(MSGCH_DIAGNOSTICS, "Unable to place monster.");
        return;
    }
    // A ghost is not complete once placed; its record comes from the questions asked here.
    if (spec.mid == MONS_PLAYER_GHOST)
        make_wizard_ghost(cell);
}

// Gives -1 for a cancelled or empty line, and otherwise whatever the lookup returns, so callers
// also have to expect MONS_PROGRAM_BUG. Its history is separate from that of the creation command.
int prompt_monster_type_by_name()
{
    static input_history history(HISTORY_LINES);
    mpr("Which monster by name? ", MSGCH_PROMPT);
    std::string line;
    if (!read_history_line(history, line, LINE_SIZE) || line.empty())
        return -1;
    return monster_type_by_name(line, false);
}

// ---- the spawn rate

static int live_monster_count()
{
    int count = 0;
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].alive())
            ++count;
    return count;
}

void wizard_spawn_monsters()
{
    mpr("(c)hange spawn rate or (s)pawn monsters? ", MSGCH_PROMPT);
    const int key = std::tolower(getch_default());
    std::string line;
    if (key == 'c')
    {
        mprf_channel(MSGCH_PROMPT,
                     "Set monster spawn rate to what? (now %d, lower value = higher rate) ",
                     env.spawn_rate);
        // Text that does not start with a number also reads as 0, so a cancel, an empty line, a
        // word and a typed 0 all keep the present rate.
        const int rate = read_line_with_prompt(line, NUMBER_LINE_SIZE, screen_columns()) == 0
                             ? std::atoi(line.c_str())
                             : 0;
        if (rate == 0)
            okay_then();
        else
            env.spawn_rate = rate;
        return;
    }
    if (key != 's')
    {
        okay_then();
        return;
    }
    // With 280 live monsters there is room for 20, and a request for 50 is then cut to 20.
    const int max = SPAWN_LIMIT - live_monster_count();
    if (max < 1)
    {
        mpr("Level already filled with monsters, get rid of some of them first.",
            MSGCH_PROMPT);
        return;
    }
    mprf_channel(MSGCH_PROMPT, "Spawn how many random monsters (max %d)? ", max);
    if (read_line_with_prompt(line, NUMBER_LINE_SIZE, screen_columns()) != 0)
    {
        okay_then();
        return;
    }
    const int n = std::min(std::atoi(line.c_str()), max);
    if (n <= 0)
    {
        okay_then();
        return;
    }
    // The level's own rate is put aside and restored after the loop; otherwise the level would go
    // on spawning at the forced rate.
    const int rate = env.spawn_rate;
    for (int i = 0; i < n; ++i)
    {
        // Set anew in each round, so that a change made to the rate during one spawn cannot weaken
        // the next.
        env.spawn_rate = CERTAIN_SPAWN_RATE;
        spawn_random_monsters();
    }
    env.spawn_rate = rate;
}

// ---- dismissal

void mark_monster_items_summoned(monsters& mon)
{
    for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
    {
        const int index = mon.inv[slot];
        if (index == NON_ITEM)
            continue;
        item_record& item = mitm[index];
        if (!is_valid_item(item))
            continue;
        // A single sign of an earlier history is enough to spare an item, so a sword the player
        // had inscribed is not marked just because a monster was carrying it.
        const bool has_origin = item.orig_place != 0 || item.orig_monnum != 0;
        if (has_origin || !item.inscription.empty() || is_unrandom_artefact(item)
            || is_fixed_artefact(item) || (item.flags & CLAIMED_ITEM_FLAGS))
            continue;
        item.flags |= ISFLAG_SUMMONED;
    }
}

static void dismiss_monster(monsters& mon, bool keep_items)
{
    // The marks must be in place before the next call, which takes the monster away.
    if (!keep_items)
        mark_monster_items_summoned(mon);
    monster_death(mon, KILL_REMOVED, NON_MONSTER, false, true);
}

static std::string trimmed(const std::string& text)
{
    const char* blanks = " \t\n\r";
    const size_t first = text.find_first_not_of(blanks);
    // Text made only of blanks becomes empty, which the dismissal below reads as a wish for every
    // monster.
    if (first == std::string::npos)
        return "";
    // For "  orc " the first letter is at 2 and the last at 4, so three characters are kept.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

void wizard_dismiss_monsters(bool all)
{
    static input_history history(HISTORY_LINES);
    std::string text;
    if (!all)
    {
        mpr("Regex of monsters to dismiss (ENTER for all): ", MSGCH_PROMPT);
        if (!read_history_line(history, text, LINE_SIZE))
        {
            okay_then();
            return;
        }
    }
    // The word may stand anywhere in the line: "keepitem orc" dismisses what matches "orc" and
    // leaves the items unmarked. By itself it leaves an empty pattern, so all monsters go and
    // their items are kept.
    bool keep_items = false;
    const std::string keep_word = "keepitem";
    if (text.find(keep_word) != std::string::npos)
    {
        for (size_t at; (at = text.find(keep_word)) != std::string::npos;)
            text.erase(at, keep_word.size());
        text = trimmed(text);
        keep_items = true;
    }
    if (!text.empty() && !all)
    {
        // A pattern that does not compile, or runs into the matcher's
        // limit, matches nothing.
        const basic_text_pattern pattern(text, false);
        for (int i = 0; i < MAX_MONSTERS; ++i)
        {
            monsters& mon = menv[i];
            if (mon.alive() && pattern.matches(mon.name(DESC_PLAIN, true)))
                dismiss_monster(mon, keep_items);
        }
        return;
    }
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].alive())
            dismiss_monster(menv[i], keep_items);
    // Reached only after dismissing everything, as the pattern branch has returned by then.
    pause_autopickup(false);
}

// ---- the list

static bool monster_list_order(int a, int b)
{
    // Orders by glyph, then type, then name, which brings monsters of the same name together; the
    // run counting in wizard_list_monsters depends on that.
    const monsters& ma = menv[a];
    const monsters& mb = menv[b];
    if (ma.type == mb.type)
    {
        if (!ma.alive() || !mb.alive())
            return false;
        return ma.name(DESC_PLAIN, true) < mb.name(DESC_PLAIN, true);
    }
    // Free slots have no glyph; they sort first and are skipped.
    const auto glyph = [](int type) { return type < 0 ? 0u : unsigned(monster_glyph(type)); };
    const unsigned glyph_a = glyph(ma.type);
    const unsigned glyph_b = glyph(mb.type);
    if (glyph_a != glyph_b)
        return glyph_a < glyph_b;
    return ma.type < mb.type;
}

void wizard_list_monsters()
{
    // Only the live slots are sorted: a dead slot compares as equal to
    // every slot of its type, which would leave the ordering without the
    // consistency a sort relies on; the list skips dead slots anyway.
    std::vector<int> order;
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].alive())
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), monster_list_order);

    std::vector<std::string> groups;
    std::string previous;
    int run = 0;
    int count = 0;
    int total = 0;
    int adjusted = 0;
    // Turns the finished run into one entry, a bare name for one monster and a number with the
    // plural for more. A run of 0 adds nothing, so calling it before the first monster does no
    // harm.
    const auto close_group = [&]() {
        if (run == 1)
            groups.push_back(previous);
        else if (run > 1)
            groups.push_back(std::to_string(run) + " " + pluralise(previous));
    };
    for (const int i : order)
    {
        const monsters& mon = menv[i];
        if (!mon.alive())
            continue;
        const std::string name = mon.name(DESC_PLAIN, true);
        // Only neighbours are compared, which is enough because the list is sorted.
        if (run > 0 && name == previous)
            ++run;
        else
        {
            close_group();
            previous = name;
            run = 1;
        }
        ++count;
        const int value = monster_exp_value(mon);
        total += value;
        // Such monsters count in the total but not in the adjusted sum: those born friendly, those
        // that give no reward and those under ENCH_ABJ.
        if ((mon.flags & (MF_BORN_FRIENDLY | MF_NO_REWARD))
            || has_enchantment(mon, ENCH_ABJ))
            continue;
        // A pacified monster counts half, rounded down. With an ordinary one worth 30, a pacified
        // one worth 25 and an abjurable one worth 10, the total is 65 and the adjusted sum 30 + 12
        // = 42.
        adjusted += (mon.flags & MF_PACIFIED) ? value / 2 : value;
    }
    // The last run has no different name after it to end it, so it is closed here.
    close_group();
    // The list's closing full stop stands alone when nobody is there.
    if (groups.empty())
        mpr("Monsters: .");
    else
        mpr_comma_list("Monsters: ", groups);
    // The adjusted figure is shown only when it differs, so an empty level prints the short form
    // with zeros.
    if (total == adjusted)
        mprf_channel(MSGCH_PLAIN, "%d monsters, %d total exp value", count, total);
    else
        mprf_channel(MSGCH_PLAIN, "%d monsters, %d total exp value (%d adjusted)", count, total,
                     adjusted);
}
