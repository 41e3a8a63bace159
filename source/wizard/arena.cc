/*
 * Runs fights between two monster factions and keeps the score, on screen and in a results file.
 * run_arena opens the results, run_contest repeats setup_round and run_round, and the final score
 * is written before the file is closed. The arena_answers methods supply the arena's decisions on
 * placement, deaths and item shortage; placed_monster and monster_died maintain the alive counts
 * and won flags that run_round depends on. Those counts, the turn counter and the drop stamps are
 * shared state that must be reset before a round's monsters are placed. Set-up errors are thrown
 * as std::string and end the program.
 */
#include "wizard/arena.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "world/display_refresh.h"
#include "foundation/message_literal.h"
#include "foundation/text_console.h"

#include "config/command.h"
#include "config/command_line.h"
#include "config/macro.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/message_history.h"
#include "foundation/safe_file.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/version_texts.h"
#include "frontend/tileflavour.h"
#include "game/executor.h"
#include "game/world_turn.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "items/randname.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/dungeon.h"
#include "levelgen/level_connectivity.h"
#include "levelgen/map_choice.h"
#include "levelgen/map_list.h"
#include "levelgen/map_monsters.h"
#include "levelgen/map_on_level.h"
#include "levelgen/mon_pick.h"
#include "levelgen/mon_place.h"
#include "magic/spl-miscast.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_names.h"
#include "monster_rules/mon_teleport.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_shape.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "view/viewport.h"
#include "wizard/arena_spec.h"
#include "world/env.h"
#include "world/level_id.h"
#include "world/terrain.h"
#include "world/tile_flavour.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

REVISION("$Rev: 10492 $");

namespace arena
{
// Reset to 0 for each level and raised before the world moves, so things stamped during a fight
// carry 1 or more.
int turn_count = 0;
// Indexed by item slot. 0 means no known drop turn, which is also what items handed out during
// set-up get, since turn_count is then still 0.
int item_drop_turn[500] = {};
// Monster slots of the spawners on each side, used by balance_spawners and emptied when a new
// level is built.
std::vector<int> spawners_a;
std::vector<int> spawners_b;
std::vector<int> unique_types;
// Starts at -1 so that the first step of the cycle lands on type 0. It is not reset between
// rounds, so the cycle carries on where it stopped.
int cycle_position = -1;

// Blanks spell slots in place rather than closing the gaps, so the remaining spells keep their
// positions.
void strip_monster_spells(monsters& mon, bool strip_summoning, bool strip_animate)
{
    for (int& spell : mon.spells)
    {
        if (strip_summoning && (spell_schools_of(spell) & SPTYP_SUMMONING))
            spell = 0;
        else if (strip_animate && spell == SPELL_ANIMATE_DEAD)
            spell = 0;
    }
}

namespace
{
// Just the low byte of the glyph is looked up, so the index stays within 0 to 255.
bool glyph_banned(int type) { return banned_glyphs[monster_glyph(type) & 0xFF]; }

bool missile_to_cull(const item_record& item)
{
    return item.base_type == OBJ_MISSILES && item.sub_type != MI_JAVELIN
           && item.sub_type != MI_THROWING_NET;
}

// Destroys one item and does the book-keeping for cull_items: the stamp is cleared so the slot's
// next item does not inherit an old turn, and `first` keeps the first slot freed.
void cull(int index, int& count, int& first)
{
    destroy_item(index, true);
    item_drop_turn[index] = 0;
    if (first == NON_ITEM)
        first = index;
    ++count;
}
} // namespace
} // namespace arena

namespace arena
{
// Wins of the second faction are not stored but derived: 10 rounds, 6 wins for A and 1 tie leave 3
// for B. Each finished round must therefore raise rounds_played, and at most one of the other two
// counters.
int rounds_played = 0;
int faction_a_wins = 0;
int ties = 0;
bool contest_cancelled = false;
// arena.result, made fresh (never written through a link planted at the
// name) and put in place at once, since it is read while the contest runs.
static std::unique_ptr<SafeFileWriter> results_writer;
// Borrowed from results_writer, so the two are reset together. Null means no results are being
// written, and the writing functions test for that.
static FILE* results_file = nullptr;

coord_def start_a, start_b;

void build_arena_level()
{
    turn_count = 0;
    spawners_a.clear();
    spawners_b.clear();
    for (int& t : item_drop_turn)
        t = 0;

    // An arena place in the main dungeon kind with no branch, or with depth -1, names no real
    // level, and the player's current place is left as it is.
    if (!(arena_place.level_type == LEVEL_DUNGEON
          && (arena_place.branch == NUM_BRANCHES || arena_place.depth == -1)))
    {
        you.level_type = static_cast<level_kind_type>(arena_place.level_type);
        you.branch = static_cast<branch_type>(arena_place.branch);
        you.your_level = absolute_depth(arena_place);
    }

    reset_level_state();
    grd.init(DNGN_ROCK_WALL);

    // The arena map may be placed again in every round.
    const std::set<std::string> used_names = you.used_unique_map_names;
    const std::set<std::string> used_tags = you.used_unique_map_tags;
    const bool was_generating = generating_level;
    generating_level = true;
    std::string error;
    const map_def* map = random_map_for_tag("arena_" + arena_map_name, false);
    if (!map)
        error = "No arena maps named \"" + arena_map_name + "\"";
    else
    {
        set_level_wall_floor();
        clear_tile_flavour();
        if (!place_map_on_level(map, true, true, coord_def(-1, -1)))
            error = "Failed to create arena named \"" + arena_map_name + "\"";
    }
    // The flag and both name sets are restored before the throw below, so a failed build leaves
    // them as they were.
    generating_level = was_generating;
    you.used_unique_map_names = used_names;
    you.used_unique_map_tags = used_tags;
    if (!error.empty())
        throw error;

    link_items();
    // 0 counts as no colour chosen by the map and gets a fallback.
    if (env.rock_colour == 0)
        env.rock_colour = 3;
    if (env.floor_colour == 0)
        env.floor_colour = 7;
    init_level_vezaz(true);
}

void list_monster_equipment(int index);

void place_faction_at(arena_faction& faction, const coord_def& pos)
{
    for (int i = 0; i < faction.member_specs.size(); ++i)
    {
        // A copy, so setting the attitude does not alter the faction's own list.
        mons_spec spec = faction.member_specs.get_monster(i);
        if (faction.friendly)
            spec.attitude = ATT_FRIENDLY;
        for (int q = 0; q < spec.quantity; ++q)
        {
            // With 5 wanted and the third refused, q is 2 and the message says that 2 of the 5
            // fit. A refusal at q 0 ends the program instead.
            const int index =
                create_monster_from_spec(spec, you.your_level, pos, false, true, false);
            // A member that never fits (one the arena's rules refuse, or no
            // room at all) is a set-up error; when the room runs out part-way
            // the side fights with those placed, and the player is told.
            if (index == -1 && q == 0)
            {
                const char* feat = feature_key_name(grd(pos));
                end_program(1, false, "Failed to create monster at (%d,%d) grd: %s", pos.x,
                            pos.y, feat);
            }
            if (index == -1)
            {
                mpr_printf("Only %d of the %d monsters asked for at (%d,%d) fit in the arena.", q,
                           spec.quantity, pos.x, pos.y);
                break;
            }
            list_monster_equipment(index);
        }
    }
}

void prepare_arena_monsters()
{
    for (monsters& mon : menv)
    {
        if (!mon.alive())
            continue;
        if (!allow_summons || !allow_animate)
            strip_monster_spells(mon, !allow_summons, !allow_animate);
        // Each side is sent towards the other's starting point, so the factions meet even when
        // they begin out of sight. This needs both start positions to be set already.
        mon.target = monster_has_friendly_attitude(mon) ? start_b : start_a;
    }
}

void place_factions()
{
    // Must come before any placing: placed_monster raises these counts as each monster arrives,
    // and clears the won flags of the opposite side.
    faction_a.alive_count = faction_b.alive_count = 0;
    faction_a.won = faction_b.won = false;

    // The destructor puts the record of placed uniques back on leaving the function, by a throw as
    // well, so uniques used in one round can appear again in the next.
    struct unique_record_keeper
    {
        FixedVector<bool, NUM_MONSTER_TYPES> kept = you.uniques_placed;
        ~unique_record_keeper() { you.uniques_placed = kept; }
    } keeper;

    start_a = find_feature_marker(DNGN_STONE_STAIRS_UP_I);
    start_b = find_feature_marker(DNGN_STONE_STAIRS_DOWN_I);
    // A marker that was not found comes back out of bounds. The hatch is checked here too because
    // setup_arena_viewer moves the player onto it later.
    if (!in_bounds(start_a) || !in_bounds(start_b)
        || !in_bounds(find_feature_marker(DNGN_ESCAPE_HATCH_UP)))
        throw "Arena map \"" + arena_map_name + "\" lacks a start marker";

    // The order alternates: the first round (0 played) places B first, the second places A first,
    // so neither side has the first pick of room in every round.
    if (rounds_played % 2 == 1)
    {
        place_faction_at(faction_a, start_a);
        place_faction_at(faction_b, start_b);
    }
    else
    {
        place_faction_at(faction_b, start_b);
        place_faction_at(faction_a, start_a);
    }
    prepare_arena_monsters();
}

void setup_arena_viewer()
{
    you.job = JOB_FIGHTER;
    you.species = SP_HUMAN;
    you.experience_level = 27;
    you.mutations[MUT_ACUTE_VISION] = 3;
    // The arena flag is down just for the move and has to be up again before the fight, as
    // run_round asserts.
    yorel_state.arena = false;
    you.move_to_pos(find_feature_marker(DNGN_ESCAPE_HATCH_UP));
    yorel_state.arena = true;
    snprintf(you.your_name, sizeof(you.your_name), "%s", "Arena");
    you.hp = you.hp_max = 99;
    // Later calls of lay_out_text_screen read this option, so the status panel then loses its
    // extra row.
    options.show_gold_turns = false;
    draw_arena_header(false);
}

// The order matters: the level must exist before its start markers can be found, and the viewer is
// placed after place_factions has checked the hatch marker. Errors leave as std::string for
// run_contest to catch.
void setup_round()
{
    parse_arena_spec();
    build_arena_level();
    place_factions();
    setup_arena_viewer();
}

// Kept across calls and rounds as the place in the message history from which the next dump reads.
static int message_dump_position = 0;

const char* channel_prefix(int channel)
{
    switch (channel)
    {
    case MSGCH_WARN:
        return "WARN: ";
    case MSGCH_SOUND:
        return "SOUND: ";
    case MSGCH_TALK:
    case MSGCH_TALK_VISUAL:
        return "TALK: ";
    case MSGCH_DIAGNOSTICS:
        return "DIAG: ";
    case MSGCH_ERROR:
        return "ERROR: ";
    default:
        return "";
    }
}

void dump_messages_to_results()
{
    if (!options.arena_dump_msgs || !results_file)
        return;
    // A message still being put together is pushed into the history first, otherwise this dump
    // would miss it.
    flush_pending_message();
    std::vector<int> channels;
    const std::vector<std::string> texts =
        get_recent_messages(message_dump_position, !options.arena_dump_msgs_all, &channels);
    for (size_t i = 0; i < texts.size(); ++i)
        fprintf(results_file, "%s%s\n", channel_prefix(channels[i]), texts[i].c_str());
}

void list_monster_equipment(int index)
{
    if (!options.arena_list_eq || !results_file)
        return;
    const monsters& mon = menv[index];
    // Looks for an item first, so that a monster carrying nothing gets no heading in the results.
    bool any = false;
    for (const short item : mon.inv)
        any = any || item != NON_ITEM;
    if (!any)
        return;
    fprintf(results_file, "%s:\n", monster_name(mon, DESC_PLAIN, true).c_str());
    for (const short item : mon.inv)
        if (item != NON_ITEM)
            fprintf(results_file, "        %s\n", item_name(mitm[item], DESC_PLAIN).c_str());
}

// Ends the results with an error line. When the file was never opened, as when the first parse
// fails, nothing is written and the resets do no harm.
void write_results_error(const std::string& text)
{
    if (results_file)
    {
        fprintf(results_file, "err: %s\n", text.c_str());
        results_writer->commit();
    }
    results_writer.reset();
    results_file = nullptr;
}

void write_final_score()
{
    if (!results_file)
        return;
    if (options.arena_dump_msgs || options.arena_list_eq)
        fputs("========================================\n", results_file);
    // Written as A wins, B wins and, if there were any, ties: 10 rounds with 6 wins for A and 1
    // tie give 6-3-1.
    fprintf(results_file, "%d-%d", faction_a_wins, rounds_played - faction_a_wins - ties);
    if (ties > 0)
        fprintf(results_file, "-%d", ties);
    fputs("\n", results_file);
}

void close_results_file()
{
    if (results_file)
        results_writer->commit();
    // Destroying the writer ends the life of the file it lent out, so the pointer is cleared along
    // with it.
    results_writer.reset();
    results_file = nullptr;
}

// A negative number means that no score is put in front. Text longer than the width is cut;
// shorter text is padded on the left alone: "vs" in 42 columns is printed to a field of 2 + 20 =
// 22.
void print_centred(int width, const std::string& text, int number)
{
    std::string shown = number >= 0 ? "(" + std::to_string(number) + ") " + text : text;
    width = std::max(width, 0);
    if (static_cast<int>(shown.size()) > width)
        shown.resize(width);
    const int length = static_cast<int>(shown.size());
    text_printf("%*s", length + (width - length) / 2, shown.c_str());
}

void draw_arena_header(bool finished)
{
    const int width = yorel_view.hud_size.x;
    const int b_wins = rounds_played - faction_a_wins - ties;
    // With no set number of rounds the scores are left off, which print_centred does on -1.
    const bool scored = rounds_total != 0;
    // Each line clears what a longer text of an earlier round left behind.
    const auto line = [&](int row, int colour, const std::string& text, int number)
    {
        goto_region_xy(1, row, TEXT_REGION_STAT);
        set_text_colour(colour);
        print_centred(width, text, number);
        clear_to_line_end();
    };
    line(1, WHITE, ARENA_HEADER_TEXT, -1);
    line(3, YELLOW, faction_a.description, scored ? faction_a_wins : -1);
    line(4, LIGHTGREY, "vs", -1);
    line(5, YELLOW, faction_b.description, scored ? b_wins : -1);
    if (rounds_total > 1 && rounds_played < rounds_total)
    {
        // While a round runs it is not yet in rounds_played, hence the 1 added: with 2 played, the
        // third is shown as 3. After it finishes the count has already gone up. Once the last
        // round is done the row is cleared instead.
        const std::string round = "Round " + std::to_string(rounds_played + (finished ? 0 : 1))
                                  + " of " + std::to_string(rounds_total);
        line(6, BROWN, round, -1);
    }
    else
    {
        goto_region_xy(1, 6, TEXT_REGION_STAT);
        clear_to_line_end();
    }
    set_text_colour(LIGHTGREY);
}

void arena_more()
{
    // The ordinary prompt only pauses while the arena runs.
    yorel_state.arena = false;
    more_prompt();
    yorel_state.arena = true;
}

// The list grows upwards, its bottom edge staying put. Calls add up, so it is done once per
// contest and not per round.
void enlarge_monster_list_area(int rows)
{
    yorel_view.mlist_pos.y -= rows;
    yorel_view.mlist_size.y += rows;
}

void cast_arena_miscasts()
{
    if (!miscasts)
        return;
    // Walks by slot and tests each monster as it comes, since an earlier miscast in the same pass
    // may have killed it.
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        monsters& mon = menv[i];
        if (!mon.alive() || mon.type == MONS_TEST_SPAWNER)
            continue;
        // Made, the miscast has taken effect.
        const spell_miscast miscast(&mon, i, SPTYP_RANDOM, random_range(1, 3), "arena miscast",
                                    NO_EFFECT_NEVER, 0, "", true);
    }
}

// Counts the monsters afresh and corrects the running counts when they have drifted, reporting the
// difference. The actual monster list is the authority; a monster with any other attitude belongs
// to neither side.
void recount_factions()
{
    if (faction_a.alive_count < 0)
    {
        mpr("Book-keeping says faction_a has negative active members.", MSGCH_ERROR);
        arena_more();
    }
    if (faction_b.alive_count < 0)
    {
        mpr("Book-keeping says faction_b has negative active members.", MSGCH_ERROR);
        arena_more();
    }
    int a = 0, b = 0;
    for (const monsters& mon : menv)
    {
        if (!mon.alive())
            continue;
        a += mon.attitude == ATT_FRIENDLY;
        b += mon.attitude == ATT_HOSTILE;
    }
    const bool changed = a != faction_a.alive_count || b != faction_b.alive_count;
    faction_a.alive_count = a;
    faction_b.alive_count = b;
    if (!changed)
        return;
    mpr("Book-keeping error in faction member count.", MSGCH_ERROR);
    arena_more();
    // True when exactly one side still stands. With both or neither standing the won flags are
    // left as they were.
    if ((a > 0) != (b > 0))
    {
        faction_a.won = a > 0;
        faction_b.won = b > 0;
    }
}

// The running counts are believed only while both are positive. Before a round is allowed to end
// they are checked by a recount, which may find survivors and let the fight go on.
bool both_factions_alive()
{
    if (faction_a.alive_count > 0 && faction_b.alive_count > 0)
    {
        if (faction_a.won || faction_b.won)
        {
            mpr("Both factions alive but one declared the winner.", MSGCH_ERROR);
            arena_more();
            // A side can be declared winner and the other then gain new monsters; the flags are
            // dropped so that they do not decide the round later.
            faction_a.won = faction_b.won = false;
        }
        return true;
    }
    recount_factions();
    return faction_a.alive_count > 0 && faction_b.alive_count > 0;
}

// Scales the spawners' energy by the ratio of the two sides, so the outnumbered side spawns
// faster. With 4 alive in A, 2 in B and energy 20, A's spawners get 20 * 2 / 4 = 10 and B's 20 * 4
// / 2 = 40. Multiplying before dividing keeps the integer result from collapsing to 0.
void balance_spawners()
{
    if (spawners_a.empty() || spawners_b.empty())
        return;
    // A side wiped out this turn has nothing to balance against.
    if (faction_a.alive_count <= 0 || faction_b.alive_count <= 0)
        return;
    for (const int i : spawners_a)
        menv[i].energy = menv[i].energy * faction_b.alive_count
                                  / faction_a.alive_count;
    for (const int i : spawners_b)
        menv[i].energy = menv[i].energy * faction_a.alive_count
                                  / faction_b.alive_count;
}

void handle_arena_key(int key)
{
    // 27 is Escape and 7 is Ctrl-G. Cancelling just sets the flag; run_round sees it and stops.
    if (key == 27 || key == 'q' || key == 'Q' || key == 7)
    {
        contest_cancelled = true;
        mpr("Canceled contest at user request");
    }
    else
    {
        const command_type cmd = key_to_command(key, KMC_DEFAULT);
        // Just these three commands may run during a fight; other keys are ignored, so they cannot
        // act through the player.
        if (cmd != CMD_LOOK_AROUND && cmd != CMD_REPLAY_MESSAGES && cmd != CMD_SUSPEND_GAME)
            return;
        // Brings the results up to date on disk before a command that may stop the program for a
        // while.
        if (results_file)
            fflush(results_file);
        const bool cursor_was = cursor_enabled();
        set_cursor_enabled(true);
        // For the command the game behaves as if outside the arena, with the player on the hatch
        // marker. Everything changed here is put back before returning, and run_round asserts both
        // flags right after the call.
        yorel_state.arena = false;
        yorel_state.arena_suspended = true;
        const coord_def kept = you.pos();
        you.move_to_pos(find_feature_marker(DNGN_ESCAPE_HATCH_UP));
        execute_command(cmd);
        // A command's screen may have cleared the status area.
        draw_arena_header(false);
        you.move_to_pos(kept);
        yorel_state.arena_suspended = false;
        yorel_state.arena = true;
        set_cursor_enabled(cursor_was);
    }
}

// Fights until one side is gone, then settles the result and adds it to the score. It expects
// setup_round to have run. A cancelled round returns early, before rounds_played goes up, and so
// is not scored.
void run_round()
{
    redraw_dungeon_view(true, true);
    mesclr(true);
    const bool cursor_was = cursor_enabled();
    set_cursor_enabled(false);
    while (both_factions_alive())
    {
        if (key_waiting())
        {
            handle_arena_key(getch_default());
            ASSERT(yorel_state.arena && !yorel_state.arena_suspended);
            if (contest_cancelled)
            {
                set_cursor_enabled(cursor_was);
                return;
            }
        }
        mprf_channel(MSGCH_PLAIN, "---- Turn #%d ----", turn_count);
        // The test uses the value before the increment, so a recount happens on turns 0, 100, 200
        // and so on.
        if (turn_count++ % 100 == 0)
            recount_factions();
        redraw_dungeon_view(true, true);
        // The position is saved and y set to -1, which takes the player off the map while the
        // monsters act; it is put back at the end of the turn. The field is written directly and
        // not through move_to_pos.
        const coord_def kept = you.pos();
        // The clock and the nutrition are set again on each turn, so a long contest does not wear
        // the viewer down.
        you.time_taken = 10;
        you.nutrition = 10999;
        you.position.y = -1;
        world_turn();
        cast_arena_miscasts();
        // Runs after the world turn and the miscasts, when the alive counts include this turn's
        // deaths.
        balance_spawners();
        delay_ms(options.arena_delay);
        mesclr(false);
        dump_messages_to_results();
        ASSERT(you.pet_target == MHITNOT);
        you.position = kept;
    }

    redraw_dungeon_view(true, true);
    set_cursor_enabled(cursor_was);
    mesclr(false);
    ++rounds_played;
    // Turns the won flags into the score. Where the flags contradict each other or name nobody,
    // the alive counts decide and the flags are corrected, because the closing message reads them.
    // A win for B needs no counter of its own.
    if (faction_a.won && !faction_b.won)
        ++faction_a_wins;
    else if (faction_a.won && faction_b.won)
    {
        faction_a.won = faction_b.won = false;
        mpr("*BOTH* factions won?!", MSGCH_ERROR);
        if (faction_a.alive_count > 0)
        {
            mpr("Faction_a real winner.", MSGCH_ERROR);
            ++faction_a_wins;
            faction_a.won = true;
        }
        else if (faction_b.alive_count > 0)
        {
            mpr("Faction_b real winner.", MSGCH_ERROR);
            faction_b.won = true;
        }
        else
        {
            mpr("Both sides dead.", MSGCH_ERROR);
            ++ties;
        }
        arena_more();
    }
    else if (!faction_a.won && !faction_b.won)
    {
        if (faction_a.alive_count > 0)
        {
            mpr("Tie declared, but faction_a won.", MSGCH_ERROR);
            arena_more();
            ++faction_a_wins;
            faction_a.won = true;
        }
        else if (faction_b.alive_count > 0)
        {
            mpr("Tie declared, but faction_b won.", MSGCH_ERROR);
            arena_more();
            faction_b.won = true;
        }
        else
            ++ties;
    }
    // Drawn after the counters have changed, and marked finished so that the round number is not
    // raised by one too many.
    draw_arena_header(true);
    std::string text = faction_a.won ? "Winner: " + faction_a.description + "!"
                       : faction_b.won ? "Winner: " + faction_b.description + "!"
                                       : std::string("Tie");
    if (options.arena_dump_msgs || options.arena_list_eq)
        text = "---------- " + text + " ----------";
    mpr(text);
    dump_messages_to_results();
}

// Plays at least one round, even when rounds_total is 0, because the test stands at the end of the
// loop. The connectivity data is sized once, before the first level is built.
void run_contest()
{
    resize_level_connectivity();
    do
    {
        try
        {
            setup_round();
        }
        catch (const std::string& error)
        {
            write_results_error(error);
            end_program(0, false, "%s", error.c_str());
        }
        run_round();
        // Pauses between rounds; the last round gets its pause after the final score message
        // instead.
        if (rounds_played < rounds_total)
            delay_ms(5 * options.arena_delay);
    } while (!contest_cancelled && rounds_played < rounds_total);

    const int b_wins = rounds_played - faction_a_wins - ties;
    if (rounds_total > 0)
        mprf_channel(MSGCH_PLAIN, "Final score: %s (%d); %s (%d) [%d ties]",
                     faction_a.description.c_str(), faction_a_wins,
                     faction_b.description.c_str(), b_wins, ties);
    delay_ms(5 * options.arena_delay);
    write_final_score();
}

void open_results_file()
{
    try
    {
        // Parsed once here ahead of the rounds, since the list of uniques below depends on the
        // arena's rule switches.
        parse_arena_spec();
    }
    catch (const std::string& error)
    {
        write_results_error(error);
        end_program(0, false, "%s", error.c_str());
    }
    if (results_file)
        end_program(0, false, "Results file already open");
    results_writer = std::make_unique<SafeFileWriter>("arena.result");
    // When the file cannot be put in place the pointer stays null and the contest runs without
    // results.
    results_file = results_writer->publish() ? results_writer->file() : nullptr;
    if (results_file)
    {
        fprintf(results_file, "%s\n", system_environment.arena_teams.c_str());
        if (options.arena_dump_msgs || options.arena_list_eq)
            fputs("========================================\n", results_file);
    }
    enlarge_monster_list_area(5);
    // The uniques random_monster may draw from: those that the arena's rules do not refuse.
    unique_types.clear();
    for (int type = 0; type < NUM_MONSTER_TYPES; ++type)
        if (type != 400 && mons_type_unique(type) && !arena_refuses_type(type))
            unique_types.push_back(type);
}
} // namespace arena

void run_arena()
{
    using namespace arena;
    ASSERT(!yorel_state.arena_suspended);
    // Wizard mode is on for the whole contest, and the earlier setting is put back afterwards.
    const bool was_wizard = you.wizard;
    you.wizard = true;
    open_results_file();
    run_contest();
    close_results_file();
    you.wizard = was_wizard;
}

// Frees floor items when slots run short, aiming at half of those lying about, and returns the
// first slot freed, or NON_ITEM if none was. Nine items give a target of 4. Items with a known
// drop turn go oldest first; unstamped ones are spared at first unless they are common missiles.
int arena_answers::cull_items()
{
    using namespace arena;
    std::vector<int> lying;
    // An item counts only when its position is on the map.
    for (int i = 0; i < MAX_ITEMS; ++i)
        if (is_valid_item(mitm[i]) && in_bounds(mitm[i].pos))
            lying.push_back(i);
    // Unstamped items carry 0 and so come first. The stable sort leaves equal stamps in slot
    // order.
    std::stable_sort(lying.begin(), lying.end(),
                     [](int a, int b) { return item_drop_turn[a] < item_drop_turn[b]; });
    const int target = static_cast<int>(lying.size()) / 2;

    int count = 0, first = NON_ITEM;
    bool reached = false;
    std::vector<int> spare;
    for (const int i : lying)
    {
        if (item_drop_turn[i] != 0)
            cull(i, count, first);
        else
        {
            // Stamped now, so an item spared this time counts as dated in the next cull and loses
            // its protection.
            item_drop_turn[i] = turn_count;
            if (!missile_to_cull(mitm[i]))
            {
                spare.push_back(i);
                continue;
            }
            cull(i, count, first);
        }
        if (count >= target)
        {
            reached = true;
            break;
        }
    }

    if (reached)
        mprf_channel(MSGCH_DIAGNOSTICS, "On turn #%d culled %d items dropped by monsters, done.",
                     turn_count, count);
    else
    {
        mprf_channel(MSGCH_DIAGNOSTICS,
                     "On turn #%d culled %d items dropped by monsters, culling some more.",
                     turn_count, count);
        // The spared items are used up only as far as the target still needs, in the order they
        // were met.
        int from_spare = 0;
        for (size_t s = 0; s < spare.size() && count < target; ++s, ++from_spare)
            cull(spare[s], count, first);
        if (count >= target)
            mprf_channel(MSGCH_DIAGNOSTICS, "Culled %d (probably) ammo items, done.", from_spare);
        else
            mprf_channel(MSGCH_DIAGNOSTICS, "Culled %d items total, short of target %d.", count,
                         target);
    }
    return first;
}

bool arena_refuses_type(int type)
{
    using namespace arena;
    // Each test is a separate rule of the arena, and one is enough to refuse the type.
    if (!allow_immobile && mons_type_is_stationary(type))
        return true;
    if (!allow_zero_xp && mons_type_flag(type, MSF_INERT))
        return true;
    return glyph_banned(type);
}

int arena_answers::random_monster(const level_id& place)
{
    using namespace arena;
    if (random_uniques)
    {
        // With no unique left to the arena's rules, the normal choice runs.
        if (unique_types.empty())
            return RANDOM_MONSTER;
        const int type = unique_types[random2(static_cast<int>(unique_types.size()))];
        // The unique is marked as not placed, so it can be drawn again even if it has already
        // appeared.
        you.uniques_placed[type] = false;
        return type;
    }
    if (!cycle_random)
        return RANDOM_MONSTER;
    // Steps through the types in order, going from the last back to 0, and returns the first that
    // suits both place and rules. NUM_MONSTER_TYPES + 1 tries cover the full circle, so failing
    // here means that no type fits.
    for (int tries = 0; tries < NUM_MONSTER_TYPES + 1; ++tries)
    {
        cycle_position = cycle_position >= NUM_MONSTER_TYPES - 1 ? 0 : cycle_position + 1;
        if (mons_rarity_for_place(cycle_position, place) != 0
            && !arena_refuses_type(cycle_position))
            return cycle_position;
    }
    const std::string name = level_text(arena_place, false, true);
    end_program(1, false, "No random monsters for place '%s'", name.c_str());
}

bool arena_answers::veto_place_monster(const placement_request& request, bool first_band_member,
                                       const coord_def&)
{
    using namespace arena;
    // Summoned monsters are held back once their side is over the limit. The test is strict: with
    // a throttle of 20, a side with 20 alive may still gain one, and at 21 it is refused.
    if (request.abj > 0)
    {
        if (request.behaviour == BEH_FRIENDLY && faction_a.alive_count > summon_throttle)
            return true;
        if (request.behaviour == BEH_HOSTILE && faction_b.alive_count > summon_throttle)
            return true;
    }
    if (!allow_bands && !first_band_member)
        return true;
    // The range is checked first because a request may carry a special value instead of a real
    // type, for which no glyph can be looked up.
    return request.type >= 0 && request.type < NUM_MONSTER_TYPES && glyph_banned(request.type);
}

void arena_answers::placed_monster(monsters& mon)
{
    using namespace arena;
    if (mon.attitude == ATT_FRIENDLY)
    {
        ++faction_a.alive_count;
        // A new arrival takes back the other side's win, so reinforcements after a wipe-out reopen
        // the round.
        faction_b.won = false;
    }
    else if (mon.attitude == ATT_HOSTILE)
    {
        ++faction_b.alive_count;
        faction_a.won = false;
    }
    if (mon.type == MONS_TEST_SPAWNER)
    {
        if (mon.attitude == ATT_FRIENDLY)
            spawners_a.push_back(mon.monster_index());
        else if (mon.attitude == ATT_HOSTILE)
            spawners_b.push_back(mon.monster_index());
    }
    mpr_literal(monster_full_name(mon, DESC_CAP_A) + " enters the arena!");

    for (const short index : mon.inv)
    {
        if (index == NON_ITEM)
            continue;
        item_record& item = mitm[index];
        item.flags |= ISFLAG_IDENT_MASK;
        if (item.base_type == OBJ_WANDS || item.base_type == OBJ_POTIONS)
            item.colour = static_cast<uint8_t>(random_plain_colour());
        // Dates the equipment from arrival; monster_died dates it again when it is dropped.
        item_drop_turn[index] = turn_count;
    }

    if (random_names && !mons_is_named(mon))
        mon.given_name = make_random_name(random_u32(), false);

    if (mon.is_summoned(nullptr, nullptr))
    {
        // Makes the summons permanent: without the enchantment it does not time out, and without
        // the summoned flag its items are stamped on death like ordinary ones.
        if (real_summons)
        {
            delete_enchantment(mon, ENCH_ABJ, true, false);
            for (const short index : mon.inv)
                if (index != NON_ITEM)
                    mitm[index].flags &= ~static_cast<uint32_t>(ISFLAG_SUMMONED);
        }
        if (move_summons)
            teleport_monster(mon, true);
        // Applies to summoned monsters alone, so spells may be stripped here even when the
        // starting members keep theirs.
        if (!allow_chain_summons || !allow_animate)
            strip_monster_spells(mon, !allow_chain_summons, !allow_animate);
    }
}

void arena_answers::monster_died(const monsters& mon, int killer, int, bool, int corpse)
{
    using namespace arena;
    if (mon.attitude == ATT_FRIENDLY)
        --faction_a.alive_count;
    else if (mon.attitude == ATT_HOSTILE)
        --faction_b.alive_count;

    // Read after the decrement above, so the counts no longer include the dead monster.
    const int a = faction_a.alive_count, b = faction_b.alive_count;
    const bool by_monster = killer == KILL_MONSTER || killer == KILL_MONSTER_MISSILE;
    // The flag stays set if the winner's last monster dies later in the same turn, so the side
    // that was wiped out first loses and the round is no tie.
    if (a > 0 && b <= 0)
        faction_a.won = true;
    else if (a <= 0 && b > 0)
        faction_b.won = true;
    else if (a <= 0 && b <= 0)
    {
        // The removal mark: taken away without dying.
        if ((mon.flags & MF_HARD_RESET) && !by_monster)
            end_program(1, false, "Last arena monster was dismissed.");
        // An exploder that went last, killed by a monster, wins for its own side. In other cases
        // where both sides are gone no flag is added here, and run_round counts a tie if none was
        // set before.
        if (monster_is_exploder(mon) && by_monster)
        {
            if (mon.attitude == ATT_FRIENDLY)
                faction_a.won = true;
            else if (mon.attitude == ATT_HOSTILE)
                faction_b.won = true;
        }
    }

    if (corpse != -1 && corpse != NON_ITEM)
        item_drop_turn[corpse] = turn_count;
    // A monster taken away rather than killed leaves its items unstamped; the corpse stamp and the
    // counts above are still done.
    if (mon.flags & MF_HARD_RESET)
        return;
    for (const short index : mon.inv)
        if (index != NON_ITEM && !(mitm[index].flags & ISFLAG_SUMMONED))
            item_drop_turn[index] = turn_count;
}

bool arena_answers::veto_random_monster(int type) { return arena_refuses_type(type); }

void arena_answers::view_bounds(coord_def& top_left, coord_def& bottom_right)
{
    top_left = view_map_top_left();
    bottom_right = view_map_bottom_right();
}
