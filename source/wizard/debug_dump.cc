/*
 * Turns monster records, the player and the run state into text for diagnosis, noting values that
 * cannot be right beside the ordinary ones. The run state dump gives the currently acting monster
 * in full, and the player dump does the same for a monster sharing the player's cell. Both go
 * through debug_dump_monster, which writes to the error stream, whereas the player block goes to
 * the stream it is given. Stored monster, item and spell numbers are treated as suspect and
 * checked before they are used to look anything up.
 */
#include "wizard/debug_dump.h"

#include <cstring>
#include <string>

#include "config/command.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon_move.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_words.h"
#include "player/species_job.h"
#include "world/env.h"
#include "world/feature_names.h"

REVISION("$Rev: 10650 $");

// Monster species flag: the kind casts spells.
constexpr uint32_t SPECIES_FLAG_SPELLCASTER = 0x1;
// Spell flags that mark a spell the player should never know.
constexpr unsigned SPELL_FLAG_MONSTER_ONLY = 0x4000;
constexpr unsigned SPELL_FLAG_TESTING = 0x20000;

static bool _item_index_invalid(int idx) { return idx < 0 || idx >= MAX_ITEMS; }

// Marks a position outside the map, so that (-1, 5) becomes "(-1, 5) <OoB>".
std::string debug_coord_str(const coord_def& pos)
{
    return make_stringf("(%d, %d)%s", pos.x, pos.y, in_bounds(pos) ? "" : " <OoB>");
}

std::string debug_mon_str(const monsters* mon)
{
    // If the index is invalid only that number is printed, and the name and position are not asked
    // for. The pointer itself is not tested and must not be null.
    const int index = mon->monster_index();
    if (monster_index_invalid(index))
        return make_stringf("Invalid monster index %d", index);
    std::string out = "Monster '" + monster_full_name(*mon, DESC_PLAIN) + "' ";
    out += make_stringf("%s [midx = %d]", debug_coord_str(mon->pos()).c_str(), index);
    return out;
}

// "Foe: " of the monster block.
static std::string _foe_text(const monsters& mon, int index)
{
    // The two special values are sorted out before the number is taken as an index, and menv is
    // read only once the index has passed the range check.
    const int foe = mon.foe;
    if (foe == MHITNOT)
        return "none";
    if (foe == MHITYOU)
        return "player";
    if (monster_index_invalid(foe))
        return make_stringf("invalid monster index %d", foe);
    if (foe == index)
        return "self";
    return debug_mon_str(&menv[foe]);
}

// "At target: " of the monster block; `at_target` is set to the index found
// there (MHITYOU for the player, NON_MONSTER for nothing).
static std::string _at_target_text(const monsters& mon, int index, int& at_target)
{
    // This default stays for the returns below that never look at the grid and name neither the
    // player nor the monster itself: a target of (0, 0) or one out of bounds.
    at_target = NON_MONSTER;
    const coord_def target = mon.target;
    if (target.origin())
        return "N/A";
    if (target == you.pos())
    {
        at_target = MHITYOU;
        return "player";
    }
    if (target == mon.pos())
    {
        at_target = index;
        return "self";
    }
    if (!in_bounds(target))
        return "<OoB>";
    const int there = mgrd(target);
    // Set before the checks that follow, so a bad number from the grid also reaches the caller,
    // who has to test it again before using it as an index.
    at_target = there;
    if (there == NON_MONSTER)
        return "nothing";
    // The monster's own cell was dealt with above, so its index turning up here means the grid has
    // it on a cell other than the one in its record. Monster 12 at (20, 20) with target (25, 20)
    // gets this text when the grid holds 12 at (25, 20).
    if (there == index)
        return "improperly linked self";
    if (there == mon.foe)
        return "same as foe";
    if (monster_index_invalid(there))
        return make_stringf("invalid monster index %d", there);
    return debug_mon_str(&menv[there]);
}

static void _dump_monster_inventory(const monsters& mon)
{
    fprintf(stderr, "\nInventory:\n");
    for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
    {
        const int idx = mon.inv[slot];
        if (idx == NON_ITEM)
            continue;
        fprintf(stderr, "    slot #%d: ", slot);
        if (_item_index_invalid(idx))
        {
            fprintf(stderr, "invalid item index %d\n", idx);
            continue;
        }
        const item_record& item = mitm[idx];
        if (!is_valid_item(item))
        {
            fprintf(stderr, "invalid item\n");
            continue;
        }
        fprintf(stderr, "%s", item_name(item, DESC_PLAIN, false, true).c_str());
        // The slot says this monster has the item, and the item's own record is asked as well.
        // When the two sides agree the holder is this very monster, and nothing is added to the
        // line.
        const monsters* holder = item.holding_monster();
        if (!holder)
            fprintf(stderr, " [not held by monster, pos = %s]", debug_coord_str(item.pos).c_str());
        else if (holder != &mon)
            fprintf(stderr, " [held by other monster: %s]", debug_mon_str(holder).c_str());
        fprintf(stderr, "\n");
    }
}

// Prints one monster and, with recurse set, also its foe and the monster at its target, both with
// recurse off. Two monsters that are each other's foe therefore cannot keep the function calling
// itself without end. Nothing at all is printed for a record with an invalid index or class.
void debug_dump_monster(const monsters* mon_ptr, bool recurse)
{
    const monsters& mon = *mon_ptr;
    const int index = mon.monster_index();
    if (monster_index_invalid(index) || invalid_monster_class(mon.type))
        return;

    fprintf(stderr, "<<<<<<<<<\n");
    fprintf(stderr, "Name: %s\n", mon.name(DESC_PLAIN, true).c_str());
    fprintf(stderr, "Base name: %s\n", monster_base_name(mon, DESC_PLAIN, true).c_str());
    fprintf(stderr, "Full name: %s\n\n", monster_full_name(mon, DESC_PLAIN).c_str());

    // The feature is read from the grid at this position, so the position has to be on the map.
    if (in_bounds(mon.pos()))
        fprintf(stderr, "On/in/over feature: %s\n\n",
                plain_feature_name(grd(mon.pos()), TRAP_TYPE_UNKNOWN, false).c_str());

    fprintf(stderr, "Foe: %s\n", _foe_text(mon, index).c_str());

    if (mon.target.origin())
        fprintf(stderr, "Target: none\n");
    else
        fprintf(stderr, "Target: %s\n", debug_coord_str(mon.target).c_str());

    int at_target = NON_MONSTER;
    const std::string at_target_text = _at_target_text(mon, index, at_target);
    fprintf(stderr, "At target: %s\n", at_target_text.c_str());

    if (monster_is_patrolling(mon))
        fprintf(stderr, "Patrolling: %s\n\n", debug_coord_str(mon.patrol_point).c_str());

    if (mon.travel_target != 0)
    {
        fprintf(stderr, "\nTravelling:\n");
        fprintf(stderr, "    travel_target      = %d\n", mon.travel_target);
        fprintf(stderr, "    travel_path.size() = %lu\n",
                static_cast<unsigned long>(mon.travel_path.size()));
        if (!mon.travel_path.empty())
        {
            // The path is stored backwards: the next step is at the end and the final one at the
            // front. With a single step left both lines print the same cell.
            fprintf(stderr, "    next travel step: %s\n",
                    debug_coord_str(mon.travel_path.back()).c_str());
            fprintf(stderr, "    last travel step: %s\n",
                    debug_coord_str(mon.travel_path.front()).c_str());
        }
    }

    _dump_monster_inventory(mon);

    fprintf(stderr, "\n");
    // Spell slots are printed only for species with the flag; for other kinds they are passed over
    // even if filled.
    if (mons_type_flag(mon.type, SPECIES_FLAG_SPELLCASTER))
    {
        fprintf(stderr, "Spells:\n");
        for (int slot = 0; slot < NUM_MONSTER_SPELL_SLOTS; ++slot)
        {
            const int spell = mon.spells[slot];
            if (spell == SPELL_NO_SPELL)
                continue;
            fprintf(stderr, "    slot #%d: ", slot);
            if (is_valid_spell(spell))
                fprintf(stderr, "%s\n", spell_name_of(spell));
            else
                fprintf(stderr, "Invalid spell #%d\n", spell);
        }
        fprintf(stderr, "\n");
    }

    fprintf(stderr, "attitude: %d, behaviour: %d, number: %d, flags: 0x%lx\n",
            static_cast<int>(mon.attitude), static_cast<int>(mon.behaviour), mon.number,
            static_cast<unsigned long>(mon.flags));
    fprintf(stderr, "colour: %d, foe_memory: %d, shield_blocks:%d, experience: %lu\n", mon.colour,
            mon.foe_memory, mon.shield_blocks, static_cast<unsigned long>(mon.experience));
    fprintf(stderr, "god: %s, seen_context: %s\n", god_display_name(mon.god).c_str(),
            mon.seen_context.c_str());
    fprintf(stderr, ">>>>>>>>>\n\n");

    if (!recurse)
        return;

    const int foe = mon.foe;
    // A monster that is its own foe is not dumped a second time. A foe of invalid class is left
    // out together with its heading, because the nested call would print nothing under it.
    if (!monster_index_invalid(foe) && foe != index && !invalid_monster_class(menv[foe].type))
    {
        fprintf(stderr, "Foe:\n");
        debug_dump_monster(&menv[foe], false);
    }
    // The number may come from the grid unchecked, so it gets the same tests before it indexes
    // menv. Comparing it with the foe keeps a monster that is both from being printed twice.
    if (!monster_index_invalid(at_target) && at_target != index && at_target != foe
        && !invalid_monster_class(menv[at_target].type))
    {
        fprintf(stderr, "Target:\n");
        debug_dump_monster(&menv[at_target], false);
    }
}

// ---------------------------------------------------------------------------
// The player block.

// Cuts a name field that lost its terminating null, saying so.
static void _check_name_field(FILE* stream, char* field, const char* complaint)
{
    // Exactly PLAYER_NAME_SIZE bytes may be searched, so the field must point to a buffer of at
    // least that size.
    if (memchr(field, '\0', PLAYER_NAME_SIZE))
        return;
    fprintf(stream, "%s", complaint);
    // This writes into the player record itself: the last byte is given up so that the "%s" prints
    // that follow stop inside the buffer.
    field[PLAYER_NAME_SIZE - 1] = '\0';
}

static void _dump_player_spells(FILE* stream)
{
    fprintf(stream, "Spell bugs:\n");
    for (int slot = 0; slot < MAX_KNOWN_SPELLS; ++slot)
    {
        const int spell = you.spells[slot];
        if (spell == SPELL_NO_SPELL)
            continue;
        if (!is_valid_spell(spell))
        {
            fprintf(stream, "    spell slot #%d: invalid spell #%d\n", slot, spell);
            continue;
        }
        const unsigned flags = spell_flags_of(spell);
        // A spell gets one line at most: one with both flags is listed as monster only, and a
        // missing school is looked for last. A spell that passes all the tests prints nothing.
        if (flags & SPELL_FLAG_MONSTER_ONLY)
            fprintf(stream, "    spell slot #%d: monster only spell %s\n", slot,
                    spell_name_of(spell));
        else if (flags & SPELL_FLAG_TESTING)
            fprintf(stream, "    spell slot #%d: testing spell %s\n", slot, spell_name_of(spell));
        else if (count_bits(static_cast<unsigned long>(spell_schools_of(spell))) == 0)
            fprintf(stream, "    spell slot #%d: school-less spell %s\n", slot,
                    spell_name_of(spell));
    }
    fprintf(stream, "\n");
}

static void _dump_player_counters(FILE* stream)
{
    // Only counters that are not zero are listed, by index number. The headings are printed in any
    // case, so an empty list means that every counter was zero.
    fprintf(stream, "Durations:\n");
    for (int i = 0; i < NUM_DURATIONS; ++i)
        if (you.duration[i] != 0)
            fprintf(stream, "    #%d: %d\n", i, you.duration[i]);
    fprintf(stream, "\n");

    fprintf(stream, "Attributes:\n");
    for (int i = 0; i < NUM_ATTRIBUTES; ++i)
        if (you.attribute[i] != 0)
            fprintf(stream, "    #%d: %lu\n", i, static_cast<unsigned long>(you.attribute[i]));
    fprintf(stream, "\n");

    fprintf(stream, "Mutations:\n");
    for (int i = 0; i < NUM_MUTATIONS; ++i)
        if (you.mutations[i] != 0)
            fprintf(stream, "    #%d: %d\n", i, you.mutations[i]);
    fprintf(stream, "\n");

    // The levels a mutation has from birth and from demonic powers.
    fprintf(stream, "Demon mutations:\n");
    for (int i = 0; i < NUM_MUTATIONS; ++i)
        if (you.innate_levels[i] != 0)
            fprintf(stream, "    #%d: %d\n", i, you.innate_levels[i]);
    fprintf(stream, "\n");
}

static void _dump_player_inventory(FILE* stream)
{
    fprintf(stream, "Inventory bugs:\n");
    for (int i = 0; i < ENDOFPACK; ++i)
    {
        item_record& item = you.inv[i];
        if (item.base_type == OBJ_UNASSIGNED)
        {
            if (item.quantity != 0)
                fprintf(stream, "    slot #%d: unassigned item has quant %d\n", i, item.quantity);
            continue;
        }
        if (item.quantity <= 0)
        {
            // A stack of none has no name of its own.
            const int16_t quantity = item.quantity;
            // Raised to 1 just for the naming call and put back at once, since the report has to
            // show, and leave in the pack, the quantity it found. A stack of -3 is named as a
            // single item and printed with -3.
            item.quantity = 1;
            const std::string name = item_name(item, DESC_PLAIN, false, true);
            item.quantity = quantity;
            fprintf(stream, "    slot #%d: otherwise valid item '%s' has invalid quantity %d\n", i,
                    name.c_str(), quantity);
            continue;
        }
        const std::string name = item_name(item, DESC_PLAIN, false, true);
        // An item in the pack carries its own slot number as its link, so the item in slot 3 must
        // have link 3. The three tests from here on are independent, and one item can give three
        // lines.
        if (item.link != i)
            fprintf(stream, "    slot #%d: item '%s' has invalid link %d\n", i, name.c_str(),
                    item.link);
        // The cast turns a negative slot into a large number, -1 into 65535, so the one comparison
        // accepts just 0 to 127.
        if (static_cast<uint16_t>(item.slot) > 127)
            fprintf(stream, "    slot #%d: item '%s' has invalid slot %d\n", i, name.c_str(),
                    item.slot);
        if (item.pos != ITEM_IN_INVENTORY)
            fprintf(stream, "    slot #%d: item '%s' has invalid pos %s\n", i, name.c_str(),
                    debug_coord_str(item.pos).c_str());
    }
    fprintf(stream, "\n");

    fprintf(stream, "Equipment:\n");
    for (int eq = 0; eq < NUM_EQUIP; ++eq)
    {
        const int8_t slot = you.equip[eq];
        if (slot == -1)
            continue;
        fprintf(stream, "    eq slot #%d, inv slot #%d", eq, slot);
        // Here too the cast moves negative numbers to the upper end: -2 becomes 254 and is caught
        // by the comparison instead of indexing in front of the pack.
        if (static_cast<uint8_t>(slot) >= ENDOFPACK)
            fprintf(stream, " <invalid>\n");
        else
            fprintf(stream, ": %s\n", item_name(you.inv[slot], DESC_PLAIN, false, true).c_str());
    }
    fprintf(stream, "\n");
}

void debug_dump_player(FILE* stream)
{
    // Remembered before both flags are cleared, because the test below still has to know whether
    // the arena was in use.
    const bool arena = yorel_state.arena || yorel_state.arena_suspended;
    yorel_state.arena = false;
    yorel_state.arena_suspended = false;
    // The arena keeps a placeholder player off the map.
    if (arena && !in_bounds(you.pos()) && you.hp > 0 && you.hp_max > 0 && you.stat_str > 0
        && you.stat_int > 0 && you.stat_dex > 0)
    {
        // The placeholder is skipped only while its health and stats are above zero; one with hit
        // points or a stat at 0 or below is printed even in the arena.
        return;
    }

    fprintf(stream, "Player:\n");
    fprintf(stream, "{{{{{{{{{{{\n");

    _check_name_field(stream, you.your_name, "Player name runs past end of your_name buffer.\n");
    _check_name_field(stream, you.class_name, "class_name runs past end of buffer.\n");

    fprintf(stream, "Name:       [%s]\n", you.your_name);
    fprintf(stream, "Species:    %s\n", species_display_name(you.species, 27).c_str());
    // A report from before the character was made must not fail itself.
    const bool job_known = you.job >= 0 && you.job < NUM_JOBS;
    fprintf(stream, "Class:      %s\n\n", job_known ? job_display_name(you.job) : "unknown");
    fprintf(stream, "class_name: %s\n\n", you.class_name);
    fprintf(stream, "HP: %d/%d; base: %d/%d\n", you.hp, you.hp_max, you.hp_rot_offset,
            you.hp_gain_offset);
    fprintf(stream, "MP: %d/%d; base: %d/%d\n", you.mp, you.mp_max, you.mp_drain_offset,
            you.mp_gain_offset);
    fprintf(stream, "Stats: %d (%d) %d (%d) %d (%d)\n", you.stat_str, you.stat_str_max,
            you.stat_int, you.stat_int_max, you.stat_dex, you.stat_dex_max);
    fprintf(stream, "Position: %s, god:%s (%d), turn_is_over: %d, banished: %d\n",
            debug_coord_str(you.pos()).c_str(), god_display_name(you.religion).c_str(),
            static_cast<int>(you.religion), you.turn_is_over ? 1 : 0, you.banished ? 1 : 0);

    if (in_bounds(you.pos()))
        fprintf(stream, "Standing on/in/over feature: %s\n",
                plain_feature_name(grd(you.pos()), TRAP_TYPE_UNKNOWN, false).c_str());
    fprintf(stream, "\n");

    if (you.run_info.mode != 0)
    {
        fprintf(stream, "Runrest:\n");
        fprintf(stream, "    mode: %d\n", you.run_info.mode);
        fprintf(stream, "      mp: %d\n", you.run_info.start_mp);
        fprintf(stream, "      hp: %d\n", you.run_info.start_hp);
        fprintf(stream, "     pos: %s\n\n", debug_coord_str(you.run_info.target).c_str());
    }

    if (!you.delay_queue.empty())
    {
        fprintf(stream, "Delayed (%lu):\n", static_cast<unsigned long>(you.delay_queue.size()));
        for (const delay_queue_entry& delay : you.delay_queue)
        {
            fprintf(stream, "    type:     %d", delay.type);
            // DELAY_NOT_DELAYED counts as invalid too: an entry in the queue must name a real
            // delay, from the value after it up to NUM_DELAYS - 1.
            if (delay.type <= DELAY_NOT_DELAYED || delay.type >= NUM_DELAYS)
                fprintf(stream, " <invalid>");
            fprintf(stream, "\n");
            fprintf(stream, "    duration: %d\n", delay.duration);
            fprintf(stream, "    parm1:    %d\n", delay.parm1);
            fprintf(stream, "    parm2:    %d\n", delay.parm2);
            fprintf(stream, "    started:  %d\n\n", delay.started ? 1 : 0);
        }
        fprintf(stream, "\n");
    }

    _dump_player_spells(stream);
    _dump_player_counters(stream);
    _dump_player_inventory(stream);

    if (in_bounds(you.pos()) && mgrd(you.pos()) != NON_MONSTER)
    {
        const int idx = mgrd(you.pos());
        fprintf(stream, "Standing on same square as: ");
        if (monster_index_invalid(idx))
            fprintf(stream, "invalid monster index %d\n", idx);
        else
        {
            fprintf(stream, "%s:\n", debug_mon_str(&menv[idx]).c_str());
            // The monster block goes to the error stream and not to this one. Flushing keeps the
            // heading ahead of it when the two lead to the same place but buffer apart.
            fflush(stream);
            debug_dump_monster(&menv[idx], true);
            fprintf(stream, "\n");
        }
    }

    fprintf(stream, "}}}}}}}}}}}\n\n");
}

// ---------------------------------------------------------------------------
// The run state, for the crash report.

namespace
{
// Clears the arena flags for the length of a dump, so that names and
// messages produced meanwhile do not trip the arena checks.
class arena_flags_lift
{
public:
    // The old values are copied in the initialiser list, before the body clears them. The object
    // keeps a reference, so the run state must outlive it.
    explicit arena_flags_lift(run_state& s)
        : state(s), arena(s.arena), arena_suspended(s.arena_suspended)
    {
        state.arena = false;
        state.arena_suspended = false;
    }
    ~arena_flags_lift()
    {
        state.arena = arena;
        state.arena_suspended = arena_suspended;
    }

private:
    run_state& state;
    bool arena;
    bool arena_suspended;
};
} // namespace

static void dump_keys(const std::deque<int>& keys)
{
    for (int key : keys)
        fprintf(stderr, "%d, ", key);
    // The same keys again as characters: 65 prints as "A". The cast keeps only the low byte, so
    // 321 prints as "A" as well, and the numbers above tell the two apart.
    fprintf(stderr, "\nAs ASCII keys: ");
    for (int key : keys)
        fprintf(stderr, "%c", static_cast<char>(key));
    fprintf(stderr, "\n\n");
}

void dump_run_state(run_state& state)
{
    fprintf(stderr, "\nGame state:\n\n");
    fprintf(stderr, "mouse_enabled: %d, waiting_for_command: %d, terminal_resized: %d\n",
            state.mouse_enabled, state.waiting_for_command, state.terminal_resized);
    fprintf(stderr, "io_inited: %d, need_save: %d, saving_game: %d, updating_scores: %d:\n",
            state.io_inited, state.need_save, state.saving_game, state.updating_scores);
    fprintf(
        stderr, "seen_hups: %d, map_stat_gen: %d, arena: %d, arena_suspended: %d, unicode_ok: %d\n",
        state.seen_hups, state.map_stat_gen, state.arena, state.arena_suspended, state.unicode_ok);
    fprintf(stderr, "\n");

    // The flags were printed above with their real values; from here to the end of the function
    // they are off, which covers the calls below that name gods and monsters.
    arena_flags_lift lift(state);

    if (!state.startup_errors.empty())
    {
        fprintf(stderr, "Startup errors:\n");
        for (const std::string& err : state.startup_errors)
            fprintf(stderr, "%s\n", err.c_str());
        fprintf(stderr, "\n");
    }

    fprintf(stderr, "prev_cmd = %s\n", command_to_name(state.prev_cmd).c_str());
    if (state.doing_prev_cmd_again)
    {
        fprintf(stderr, "Doing prev_cmd again with keys: ");
        dump_keys(state.prev_cmd_keys);
    }

    fprintf(stderr, "repeat_cmd = %s\n", command_to_name(state.repeat_cmd).c_str());
    if (state.cmd_repeat_count > 0 || state.cmd_repeat_goal > 0)
    {
        fprintf(stderr, "Doing command repetition:\n");
        fprintf(stderr,
                "cmd_repeat_start:%d, cmd_repeat_count: %d, cmd_repeat_goal:%d\n"
                "prev_cmd_repeat_goal: %d\n",
                state.cmd_repeat_start, state.cmd_repeat_count, state.cmd_repeat_goal,
                state.prev_cmd_repeat_goal);
        fprintf(stderr, "Keys being repeated: ");
        dump_keys(state.repeat_cmd_keys);
    }

    fprintf(stderr, "\n");

    // The second test also shows a depth that is not zero while no god is set.
    if (state.god_act.which_god != GOD_NO_GOD || state.god_act.depth != 0)
    {
        fprintf(stderr, "God %s currently acting with depth %d\n\n",
                god_display_name(state.god_act.which_god).c_str(), state.god_act.depth);
    }
    if (!state.god_act_stack.empty())
    {
        fprintf(stderr, "Other gods acting:\n");
        for (const god_act_state& other : state.god_act_stack)
            fprintf(stderr, "God %s with depth %d\n", god_display_name(other.which_god).c_str(),
                    other.depth);
        fprintf(stderr, "\n\n");
    }

    // The first line appears even for a monster with an invalid index, for which
    // debug_dump_monster prints nothing. With recurse on, the actor's foe and target follow its
    // own block.
    if (state.mon_act)
    {
        fprintf(stderr, "%s currently acting:\n\n", debug_mon_str(state.mon_act).c_str());
        debug_dump_monster(state.mon_act, true);
    }
    if (!state.mon_act_stack.empty())
    {
        fprintf(stderr, "Others monsters acting:\n");
        for (const monsters* mon : state.mon_act_stack)
            fprintf(stderr, "    %s\n", debug_mon_str(mon).c_str());
    }
}
