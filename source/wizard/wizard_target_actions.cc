// The wizard's actions on the monster under the targeting cursor: shouting
// and talking, polymorph, making it summoned, a god's blessing, moving or
// swapping it, miscasts on it (or on the player) and handing it an item.
#include "wizard/wizard_target_actions.h"

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "actions/target_choice.h"
#include "config/command.h"
#include "config/console_input.h"
#include "config/macro.h"
#include "dungeon_rules/noise.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "item_rules/pack_quantity.h"
#include "item_rules/pickup.h"
#include "items/item_choice.h"
#include "items/item_record.h"
#include "items/item_slots.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "magic/spl-miscast.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_inventory.h"
#include "monster_rules/mon_pickup.h"
#include "monster_rules/mon_polymorph.h"
#include "monster_rules/mon_speech.h"
#include "monsters/mon-util.h"
#include "monsters/mon_equip.h"
#include "monsters/mon_move.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/stock_messages.h"
#include "player_rules/player_move.h"
#include "religion/religion.h"
#include "wizard/wizard.h"
#include "wizard/wizard_monsters.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10654 $");

// The shared reply to a cancelled or unusable answer. The callers return straight after it, so
// nothing may have been changed by the time it is given.
static void okay_then() { stock_message(8); }

// Folds the key to lower case, so callers compare with lower-case letters and Shift or Caps Lock
// makes no difference.
static int read_lower_key() { return std::tolower(getch_with_keymap(KMC_DEFAULT)); }

// ---- shouting and talking

void wizard_make_monster_shout(monsters& mon)
{
    mpr("Make the monster (S)hout or (T)alk? ", MSGCH_PROMPT);
    const int key = read_lower_key();
    if (key != 's' && key != 't')
    {
        okay_then();
        return;
    }
    // Zero and negative counts are treated as a cancel, so the loops below run at least once.
    const int count = wizard_prompt_int("How many times? ", false);
    if (count <= 0)
    {
        okay_then();
        return;
    }

    // Both silences are read once, before the loops, and serve the warnings alone. They block
    // nothing: the shouts or speech are still attempted the full number of times.
    const bool you_silenced = square_silenced(you.pos());
    const bool mon_silenced = square_silenced(mon.pos());
    if (key == 's')
    {
        // The player's silence is tested first, so when both are silenced this warning stands for
        // the two of them.
        if (you_silenced)
            mpr("You are silenced and likely won't hear any shouts.");
        else if (mon_silenced)
            mpr("The monster is silenced and likely won't give any shouts.");
        for (int i = 0; i < count; ++i)
            force_monster_shout(mon);
    }
    else
    {
        // Separate from the silence warnings below, so an invisible monster in a silenced cell
        // gets two messages.
        if (mon.invisible())
            mpr("The monster is invisible and likely won't speak.");
        // Covers the three silenced combinations in turn. When neither side is silenced no warning
        // is given.
        if (you_silenced && !mon_silenced)
            mpr("You are silenced but the monster isn't; you will probably hear/see nothing.");
        else if (mon_silenced && !you_silenced)
            mpr("The monster is silenced and likely won't say anything.");
        else if (you_silenced && mon_silenced)
            mpr("Both you and the monster are silenced, so you likely won't hear anything.");
        for (int i = 0; i < count; ++i)
            monster_say(mon);
    }
    mpr("== Done ==");
}

// ---- polymorph

void wizard_polymorph_monster(monsters& mon)
{
    // Kept before the polymorph, which changes mon.type. It serves the checks up front and,
    // afterwards, tells whether anything happened.
    const int old_type = mon.type;
    const int new_type = prompt_monster_type_by_name();
    if (new_type == -1)
    {
        okay_then();
        return;
    }
    // MONS_PROGRAM_BUG is tested by itself besides the class check, so the placeholder type can't
    // be picked by name.
    if (invalid_monster_class(new_type) || new_type == MONS_PROGRAM_BUG)
    {
        mpr("Invalid monster type.", MSGCH_PROMPT);
        return;
    }
    if (new_type == old_type)
    {
        mpr("Old type and new type are the same, not polymorphing.");
        return;
    }
    // Stricter than the test above: two different types that share a species are refused as well.
    if (mons_species(new_type) == mons_species(old_type))
    {
        mpr("Target species must be different from current species.");
        return;
    }

    // The result isn't taken from the call. The code below works it out from the monster itself:
    // whether it still lives, then which type it now has.
    polymorph_monster(mon, new_type, PPT_SAME, true);

    // Returns before the redraw, so a monster that did not survive is neither drawn nor compared
    // by type.
    if (!mon.alive())
    {
        mpr("Polymorph killed monster?", MSGCH_ERROR);
        return;
    }
    view_update_monster_move(mon, mon.pos());
    // There are three outcomes: the old type means nothing happened, a third type means the change
    // went elsewhere, and the requested type passes without a message.
    if (mon.type == old_type)
        mpr("Polymorph failed.");
    else if (mon.type != new_type)
        mpr("Monster turned into something other than the desired type.");
}

// ---- making a monster summoned

namespace
{
// One row of the summon menu: the key that picks it and the number handed to
// mark_monster_summoned() as the kind of summoning.
struct summon_choice
{
    // Must be lower case, because the typed key is lowered before it is compared.
    int key;
    int code;
};
} // namespace

// The summon kinds by their menu keys; 's' (a spell) is asked separately.
static const summon_choice SUMMON_CHOICES[] = {
    {'a', -10000}, // clone
    {'b', -9999},  // animated
    {'c', -9998},  // chaos
    {'d', -9997},  // miscast
    {'e', -9996},  // zot
    {'f', -9995},  // wrath
    {'g', -9994},  // aid
    {'m', 0},      // misc
};

// Asks for a longevity and a kind, and marks the monster only after both answers are accepted, so
// a cancel at either prompt leaves it as it was.
void wizard_make_monster_summoned(monsters& mon)
{
    // Starts at 0 so the test below can rely on it. A monster is refused either when is_summoned()
    // says so or when a nonzero kind is reported for it, even if the call itself returns false.
    int summon_kind = 0;
    if (mon.is_summoned(nullptr, &summon_kind) || summon_kind != 0)
    {
        mpr("Monster is already summoned.", MSGCH_PROMPT);
        return;
    }
    // Both ends are allowed: 1 and 6 pass, 0 and 7 cancel.
    const int longevity = wizard_prompt_int("What summon longevity (1 to 6)? ", true);
    if (longevity < 1 || longevity > 6)
    {
        okay_then();
        return;
    }

    mpr("[a] clone [b] animated [c] chaos [d] miscast [e] zot", MSGCH_PROMPT);
    mpr("[f] wrath [g] aid                [m] misc    [s] spell", MSGCH_PROMPT);
    mpr("Which summon type? ", MSGCH_PROMPT);
    const int key = std::tolower(getch_default());

    // The code for 'm' is 0, the same as this starting value, so the number can't show whether a
    // key was recognised. The separate flag does: 'm' gives 0 and true, an unlisted key 0 and
    // false.
    int summon_type = 0;
    bool known = false;
    for (const summon_choice& choice : SUMMON_CHOICES)
        if (choice.key == key)
        {
            summon_type = choice.code;
            known = true;
        }
    // 's' has no row in the table, so the loop above left the flag false. The flag is set here
    // once a spell has been found, and the spell's number becomes the summon type.
    if (key == 's')
    {
        mpr("Cast which spell by name? ", MSGCH_PROMPT);
        std::string line;
        get_input_line(line, 81);
        if (line.empty())
        {
            okay_then();
            return;
        }
        summon_type = spell_by_name(line, true);
        if (summon_type == SPELL_NO_SPELL)
        {
            mpr("No such spell.", MSGCH_PROMPT);
            return;
        }
        known = true;
    }
    if (!known)
    {
        okay_then();
        return;
    }

    mark_monster_summoned(mon, longevity, true, summon_type);
    mpr("Monster is now summoned.");
}

// ---- blessings

static bool blessing_candidate_alive(const monsters& mon) { return mon.alive(); }

// Asks which god should bless the monster and passes the request on to the religion code, which
// may refuse. Any key other than the three offered cancels.
void wizard_apply_monster_blessing(monsters& mon)
{
    mpr("Apply blessing of (B)eogh, The (S)hining One, or (R)andomly? ", MSGCH_PROMPT);
    const int key = read_lower_key();
    if (key != 'b' && key != 's' && key != 'r')
    {
        okay_then();
        return;
    }
    // Settles 'b' and 's'. For 'r' the value is provisional and the coin flip below replaces it.
    int god = key == 'b' ? GOD_BEOGH : GOD_SHINING_ONE;
    if (key == 'r')
        god = coinflip() ? GOD_BEOGH : GOD_SHINING_ONE;

    // The god that was picked is named in the refusal, which after 'r' is how the player learns
    // which one the coin chose.
    if (!bless_follower(&mon, god, blessing_candidate_alive, true))
        mprf_channel(MSGCH_PLAIN, "%s won't bless this monster for you!",
                     god_display_name(god, false).c_str());
}

// ---- moving and swapping

// Set while a move runs: the move opens the targeting loop, whose move key
// would start a second one.
static bool move_in_progress = false;

namespace
{
// Holds the flag for as long as a move runs. Its destructor clears the flag on each way out of
// wizard_move_monster(), including the early returns. It can't be copied, since the first copy
// destroyed would clear the flag while the move was still running.
struct move_guard
{
    move_guard() { move_in_progress = true; }
    ~move_guard() { move_in_progress = false; }
    move_guard(const move_guard&) = delete;
    move_guard& operator=(const move_guard&) = delete;
};
} // namespace

// The empty-cell half of wizard_move_monster(): puts the player on the cell. The caller has
// already checked that the cell is in bounds, holds no monster and isn't the player's own.
static void move_player_there(const coord_def& cell)
{
    if (yorel_state.arena_suspended)
    {
        mpr("You can't move yourself into the arena.");
        more_prompt();
        return;
    }
    // A feature the player can't pass is replaced by floor before the move, so the player doesn't
    // end up inside it. The old feature is not kept and moving away does not bring it back.
    if (!you.can_pass_through_feat(grd(cell)))
        grd(cell) = DNGN_FLOOR;
    move_player_to_square(cell, false, true, true, false);
}

// Moves what stands on the cell. With no monster there the player comes to it. Otherwise a
// destination is asked for, every check is made, and only then are the monsters and the grid
// changed, so a refusal leaves both as they were.
void wizard_move_monster(const coord_def& where)
{
    // A copy: the cell may be given as the monster's own position, which
    // the move changes.
    const coord_def cell = where;
    // Done before the checks, so even a move that is refused or cancelled ends a running redo or
    // repetition.
    yorel_state.stop_cmd_redo();
    yorel_state.stop_cmd_repetition();

    // Must come before the guard is made. Were the guard built first, a refused inner move would
    // clear the flag on leaving while the outer move was still in its targeting loop.
    if (move_in_progress)
    {
        mpr("Already doing a move command.");
        return;
    }
    move_guard guard;

    // The monster grid is read by this cell next, so the bounds are checked first.
    if (!in_bounds(cell))
        return;
    const int index = mgrd(cell);
    if (index == NON_MONSTER)
    {
        // The player isn't in the monster grid, so their own cell also looks empty here. Moving
        // the player onto it would be pointless and is skipped.
        if (cell != you.pos())
            move_player_there(cell);
        return;
    }

    target_choice choice;
    choose_target(choice, RESTRICT_NONE, TARG_ANY, -1, false, false, false, false,
                  "Move monster to where?");
    if (!choice.valid)
        return;
    // The choice holds either a cell or an offset from the starting cell. With the monster at
    // (10,12), an offset of (1,-1) gives (11,11).
    const coord_def dest = choice.is_target ? choice.target : cell + choice.delta;
    if (!in_bounds(dest) || dest == cell)
        return;

    monsters& mon = menv[index];
    // A monster may not be put on the player, nor where it cannot live.
    if (dest == you.pos())
    {
        mpr("You are standing there; move yourself instead.");
        return;
    }
    // Read before the grid is changed, as it is needed for the swap. NON_MONSTER is a usable value
    // too: written to the old cell later, it marks that cell empty.
    const int other = mgrd(dest);
    if (!monster_habitable_grid(mon, grd(dest)))
    {
        mpr("The monster can't live there.");
        return;
    }
    // A swap must suit both sides, so the monster being displaced is checked against the terrain
    // of the cell it would be sent to.
    if (other != NON_MONSTER && !monster_habitable_grid(menv[other], grd(cell)))
    {
        mpr("The other monster can't live there.");
        return;
    }

    // Both monsters stand in their new cells, and the grid names them
    // there, before anything is redrawn: a redraw checks the grid.
    mon.move_to_pos(dest);
    // The two entries are exchanged. If monster 7 moves onto monster 3, the destination now names
    // 7 and the old cell 3. If the destination was empty, the old cell gets NON_MONSTER.
    mgrd(dest) = static_cast<uint16_t>(index);
    mgrd(cell) = static_cast<uint16_t>(other);
    if (other != NON_MONSTER)
        menv[other].move_to_pos(cell);
    // Redraws the cell left and the cell reached.
    view_update_monster_move(mon, cell);
}

// ---- miscasts

void wizard_refresh_view_and_status()
{
    redraw_dungeon_view(true, true);
    // Marks the status bits for redrawing before the panel is drawn on the next line, so this has
    // to stay ahead of that call.
    you.redraw_status_bits = 0x7F7F03;
    redraw_status_panel();
}

// A school a miscast can be of: one school bit, below Holy, or Random.
static bool miscast_school(int school)
{
    // A number with a single bit set shares no bit with the number below it: 8 & 7 is 0 and
    // passes, 12 & 11 is 8 and fails. Zero would also pass that test, so it is ruled out first.
    if (school == 0 || (school & (school - 1)) != 0)
        return false;
    return school < SPTYP_HOLY || school == SPTYP_RANDOM;
}

// The cause given for miscasts chosen by school. Miscasts chosen by spell pass an empty text
// instead.
static const char* const WIZARD_MISCAST_CAUSE = "wizard testing miscast";

// Takes three answers, a spell or school, its strength and a number of repetitions, then builds
// one miscast object and repeats it. Nothing happens to the target until all three answers are
// accepted.
void wizard_miscast(int monster_index)
{
    // Static, so earlier answers can be recalled the next time the command is used. Names and
    // numbers have separate histories, so neither prompt offers the other's lines.
    static input_history name_history(10);
    static input_history number_history(10);

    yorel_state.stop_cmd_repetition();

    // Stays null for an invalid index, which the test below reports in the same words as a dead
    // target. The player's case is tested before the index is used to look up a monster.
    actor* target = nullptr;
    if (monster_index == NON_MONSTER)
        target = &you;
    else if (!monster_index_invalid(monster_index))
        target = &menv[monster_index];
    if (!target || !target->alive())
    {
        mpr("Can't make already dead target miscast.");
        return;
    }

    mpr("Miscast which school or spell, by name? ", MSGCH_PROMPT);
    std::string line;
    if (read_line_with_prompt(line, 101, screen_columns(), &name_history) != 0 || line.empty())
    {
        okay_then();
        return;
    }

    // The same text is looked up both as a spell and as a school. The checks that follow reduce
    // the two results to exactly one, or stop with a message.
    spell_type spell = spell_by_name(line, true);
    int school = school_by_name(line);
    // The school bit without a school is no school at all.
    if (school != 0 && school != SPTYP_HOLY && !miscast_school(school))
        school = 0;
    // A school typed by its full short or long name, in any case, wins over a spell that also
    // matched. Without this, the name of a school that also matches a spell would be reported as
    // ambiguous and could never be chosen.
    const std::string wanted = lowercase_string(line);
    if (school != 0
        && (wanted == lowercase_string(school_short_name(school))
            || wanted == lowercase_string(school_long_name(school))))
    {
        spell = SPELL_NO_SPELL;
    }

    if (spell == SPELL_NO_SPELL && school == 0)
    {
        mpr("No matching spell or spell school.");
        return;
    }
    // Both are still set only when the text found a spell and a school without being the school's
    // exact name.
    if (spell != SPELL_NO_SPELL && school != 0)
    {
        mprf_channel(MSGCH_PLAIN, "Ambiguous: can be spell '%s' or school '%s'.",
                     spell_name_of(spell), school_short_name(school));
        return;
    }
    const bool is_spell = spell != SPELL_NO_SPELL;
    // A spell belonging to no school gives the miscast no school to draw on, so it is refused
    // before the strength is asked for.
    if (is_spell && spell_schools_of(spell) == 0)
    {
        mprf_channel(MSGCH_PLAIN, "Spell '%s' has no disciplines.", spell_name_of(spell));
        return;
    }
    // Holy was let through the school check above so that it gets this message rather than "No
    // matching". A spell of several schools is refused if just one of them is Holy.
    if (school == SPTYP_HOLY || (is_spell && (spell_schools_of(spell) & SPTYP_HOLY)))
    {
        mpr("Can't miscast holy spells.");
        return;
    }

    if (is_spell)
        mprf_channel(MSGCH_PLAIN, "Miscasting spell %s.", spell_name_of(spell));
    else
        mprf_channel(MSGCH_PLAIN, "Miscasting school %s.", school_long_name(school));

    mpr(is_spell ? "Enter spell_power,spell_failure: "
                 : "Enter miscast_level or spell_power,spell_failure: ",
        MSGCH_PROMPT);
    // The buffer is shared by both prompts and still holds the name typed at the first one.
    line.clear();
    if (read_line_with_prompt(line, 101, screen_columns(), &number_history) != 0 || line.empty())
    {
        okay_then();
        return;
    }

    // -1 means that power and failure were given instead of a fixed level. The value later picks
    // the constructor and decides whether the screen is refreshed, so it must stay distinct from
    // the real levels 0 to 3.
    int level = -1;
    int power = 0;
    int failure = 0;
    // The comma decides how the answer is read: "40,20" is power 40 and failure 20, while "2" is
    // level 2.
    if (line.find(',') != std::string::npos)
    {
        const std::vector<std::string> parts = split_string(",", line);
        // A missing or non-numeric part becomes 0, which the test below rejects. So "40," and
        // "40,x" both cancel, and anything after a second comma is ignored.
        power = parts.size() > 0 ? std::atoi(parts[0].c_str()) : 0;
        failure = parts.size() > 1 ? std::atoi(parts[1].c_str()) : 0;
        if (power < 1 || failure < 1)
        {
            okay_then();
            return;
        }
    }
    else
    {
        if (is_spell)
        {
            mpr("Can only enter fixed miscast level for schools, not spells.");
            return;
        }
        // Text that isn't a number is read as 0 and therefore counts as level 0, not as a cancel.
        level = std::atoi(line.c_str());
        if (level < 0)
        {
            okay_then();
            return;
        }
        if (level > 3)
        {
            mpr("Miscast level can be at most 3.");
            return;
        }
    }

    const int repetitions = wizard_prompt_int("Number of repetitions? ", true);
    if (repetitions < 1)
    {
        okay_then();
        return;
    }

    // A level-0 miscast on a monster never says that nothing happened.
    const int no_effect_rule = target != &you && level == 0 ? NO_EFFECT_NEVER : NO_EFFECT_DEFAULT;
    // One of three constructors is used: spell with power and failure, school with power and
    // failure, or school with a fixed level. A spell never reaches the last, since a level was
    // refused for spells above.
    std::unique_ptr<spell_miscast> miscast;
    if (is_spell)
        miscast.reset(new spell_miscast(target, monster_index, spell, power, failure, "",
                                        no_effect_rule, 0, "", true));
    else if (level == -1)
        miscast.reset(new spell_miscast(target, monster_index, school, power, failure,
                                        WIZARD_MISCAST_CAUSE, no_effect_rule, 0, "", true));
    else
        miscast.reset(new spell_miscast(target, monster_index, school, level, WIZARD_MISCAST_CAUSE,
                                        no_effect_rule, 0, "", true));

    // The count starts at 1 because building the object above counts as the first miscast. For 3
    // repetitions do_miscast() runs twice here, and for 1 not at all. The exit tests sit mid-loop
    // so that the screen is also refreshed after the final miscast.
    for (int done = 1;; ++done)
    {
        // Level 0 skips the refresh. A power and failure pair has level -1 and does get it.
        if (level != 0)
            wizard_refresh_view_and_status();
        // The target may have died from the miscast just done, so this is checked before another
        // one is started.
        if (!target->alive() || done >= repetitions)
            break;
        // Lets the tester stop a long run. The key is read as well as noticed, so it isn't left
        // over to be taken as the next command.
        if (key_waiting())
        {
            mpr("Key pressed, interrupting miscast testing.");
            getch_default();
            break;
        }
        miscast->do_miscast();
    }
}

// ---- handing a monster an item

// The monster slot a weapon goes into, by the pack item's inscription, a
// monster's second hand and what the monster already holds.
static int weapon_slot_for(const monsters& mon, const item_record& item)
{
    // The inscription is obeyed before anything else is looked at, even if the slot it names is
    // already filled.
    const std::string& inscription = item.inscription;
    // These are plain, case-sensitive searches within the text, with the primary words tried
    // first: an item inscribed "first or second" goes to the primary slot.
    if (inscription.find("first") != std::string::npos
        || inscription.find("primary") != std::string::npos)
    {
        mpr("Putting weapon into primary slot by inscription");
        return MSLOT_WEAPON;
    }
    if (inscription.find("second") != std::string::npos
        || inscription.find("alt") != std::string::npos)
    {
        mpr("Putting weapon into alt slot by inscription");
        return MSLOT_ALT_WEAPON;
    }

    const bool primary_empty = mon.inv[MSLOT_WEAPON] == NON_ITEM;
    const bool alt_empty = mon.inv[MSLOT_ALT_WEAPON] == NON_ITEM;
    // A dual wielder fills an empty hand before similar weapons are considered. Otherwise a second
    // sword would replace the first instead of joining it.
    if (monster_is_dual_wielder(mon))
    {
        if (primary_empty)
        {
            mpr("Dual wielding monster, putting into empty primary slot");
            return MSLOT_WEAPON;
        }
        if (alt_empty)
        {
            mpr("Dual wielding monster, putting into empty alt slot");
            return MSLOT_ALT_WEAPON;
        }
    }

    // Weapons count as similar when both are launchers or both are not. A bow given to a monster
    // with a sword in the primary slot and a bow in the alternate one therefore replaces the bow
    // and leaves the sword.
    const bool launcher = is_range_weapon(item);
    const auto similar = [&](int slot)
    {
        const int held = mon.inv[slot];
        return held != NON_ITEM && mitm[held].base_type == OBJ_WEAPONS
               && is_range_weapon(mitm[held]) == launcher;
    };
    if (similar(MSLOT_WEAPON))
    {
        mpr("Replacing primary slot with similar weapon");
        return MSLOT_WEAPON;
    }
    if (similar(MSLOT_ALT_WEAPON))
    {
        mpr("Replacing alt slot with similar weapon");
        return MSLOT_ALT_WEAPON;
    }
    // Reached when neither slot holds a similar weapon, so an empty slot is used before anything
    // is replaced.
    if (primary_empty)
    {
        mpr("Putting weapon into empty primary slot");
        return MSLOT_WEAPON;
    }
    if (alt_empty)
    {
        mpr("Putting weapon into empty alt slot");
        return MSLOT_ALT_WEAPON;
    }
    // Both slots hold something dissimilar, so the primary one gives way. The caller then takes
    // that item off the monster and returns it to the player.
    mpr("Defaulting to primary slot");
    return MSLOT_WEAPON;
}

// No slot: the item (a corpse, or armour worn elsewhere) is only offered.
static const int NO_MONSTER_SLOT = 10;

// The monster slot of the item's class; -1, after saying why, for an item
// the monster cannot be given.
static int monster_slot_for(const monsters& mon, const item_record& item)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        return weapon_slot_for(mon, item);
    case OBJ_MISSILES:
    case OBJ_WANDS:
    case OBJ_SCROLLS:
    case OBJ_POTIONS:
    case OBJ_MISCELLANY:
        // These classes share one rule, which doesn't depend on what the monster already holds;
        // weapons do, and so have their own function above.
        return item_monster_slot(item);
    case OBJ_ARMOUR:
    {
        const int eq = get_armour_slot(item);
        // An armour without a slot of its own, shown by a negative number, is treated as body
        // armour.
        if (eq == EQ_BODY_ARMOUR || eq < 0)
            return MSLOT_ARMOUR;
        if (eq == EQ_SHIELD)
            return MSLOT_SHIELD;
        return NO_MONSTER_SLOT;
    }
    case OBJ_CORPSES:
        // A corpse has no slot to fill: a monster that eats corpses is offered it from the floor,
        // and others are refused here.
        if (monster_is_corpse_eater(mon))
            return NO_MONSTER_SLOT;
        mpr("That type of monster doesn't eat corpses.");
        return -1;
    default:
        mpr("You can't give that type of item to a monster.");
        return -1;
    }
}

// Hands over a whole pack item. The slot it would fill is emptied first, a copy of the item is
// offered through the ordinary pickup code, and the pack is reduced only if the monster takes it.
// If it refuses, the slot is restored and the copy is destroyed.
void wizard_give_monster_item(monsters& mon)
{
    const int use = monster_item_use(mon);
    // The kinds of item use are ordered, so anything below starting gear means the monster uses no
    // items at all.
    if (use < ITEM_USE_STARTING_GEAR)
    {
        mpr("That type of monster can't use any items.");
        return;
    }

    const int pack_slot = choose_inventory_item("Give which item to monster?", 0, SELECT_ANY);
    if (pack_slot < 0)
        return;
    // The equipment table holds pack slots, so the chosen slot is looked for in each of its
    // entries.
    for (int eq = 0; eq < NUM_EQUIP; ++eq)
        if (you.equip[eq] == pack_slot)
        {
            mpr("Can't give equipped items to a monster.");
            return;
        }

    item_record& pack_item = you.inv[pack_slot];
    const bool corpse = pack_item.base_type == OBJ_CORPSES;
    const int slot = monster_slot_for(mon, pack_item);
    if (slot < 0)
        return;
    // Such monsters are held to the slots up to MSLOT_ARMOUR. Uniques and corpses are exempt: a
    // corpse is eaten rather than kept in a slot.
    if (use == ITEM_USE_STARTING_GEAR && !corpse && !mons_type_unique(mon.type)
        && slot > MSLOT_ARMOUR)
    {
        mpr("That type of monster can only use weapons and armour.");
        return;
    }

    // The record for the copy is found before the monster's own gear is touched, so a level with
    // no room for another item leaves everything unchanged.
    const int index = get_item_slot(10);
    if (index == NON_ITEM)
    {
        mpr("Too many items on level, bailing.");
        return;
    }

    // What the slot holds now, unless it stacks with the gift.
    int old_index = NON_ITEM;
    bool old_unequipped = false;
    // NO_MONSTER_SLOT is not a position in the monster's inventory and must be ruled out before it
    // is used as one. An item that stacks with the gift stays where it is so that the two can
    // merge.
    if (!corpse && slot != NO_MONSTER_SLOT && mon.inv[slot] != NON_ITEM
        && !items_stack(mitm[mon.inv[slot]], pack_item, false))
    {
        old_index = mon.inv[slot];
        // A weapon in the alternate slot is treated as worn only by a dual wielder; for others
        // there is nothing to unequip. What was done is remembered so that a refusal can undo
        // exactly that.
        if (slot != MSLOT_ALT_WEAPON || monster_is_dual_wielder(mon))
        {
            monster_unequip_item(mon, mitm[old_index], slot, 1, true);
            old_unequipped = true;
        }
        // Emptied in both cases, so the pickup below finds the slot free. old_index is now what
        // ties the old item to this hand-over.
        mon.inv[slot] = NON_ITEM;
    }

    // Copies the whole record, quantity included. The pack keeps its own until the monster
    // accepts, so a refusal costs the player nothing.
    mitm[index] = pack_item;
    item_record& gift = mitm[index];
    int gift_index = index;
    // A corpse is laid in the monster's cell before it is offered; other gifts go to the pickup
    // code without being placed on the floor here.
    if (corpse)
        copy_item_to_cell(gift_index, mon.pos());

    // The gift may merge into a stack of the monster's, giving up its own
    // record, so its flags are read first.
    const bool gift_summoned = gift.flags & ISFLAG_SUMMONED;
    // A hand-over costs the monster no energy.
    const int energy = mon.energy;
    const bool taken = monster_pickup_item(mon, mitm[gift_index], 0, true);
    // Put back whether or not the item was taken.
    mon.energy = energy;

    if (taken)
    {
        // The full quantity leaves the pack: a stack of 12 is given as 12, not one at a time.
        reduce_inventory_quantity(pack_slot, pack_item.quantity);
        // At most one of the two warnings appears. The second is for a summoned gift handed to a
        // monster that isn't summoned itself.
        if ((mon.flags & MF_HARD_RESET) && !gift_summoned)
            mpr("WARNING: Monster has MF_HARD_RESET and all its items will disappear when it "
                "does.",
                MSGCH_WARN);
        else if (gift_summoned && !mon.is_summoned(nullptr, nullptr))
            mpr("WARNING: Item is summoned and will disappear when the monster does.", MSGCH_WARN);

        // Set when the gift displaced something it couldn't stack with. That item now belongs to
        // no slot, so it is passed to the player.
        if (old_index != NON_ITEM)
        {
            item_record& old_item = mitm[old_index];
            mpr("Fetching monster's old item.");
            if (old_item.flags & ISFLAG_SUMMONED)
                mpr("WARNING: Item is summoned and shouldn't really be anywhere but in the "
                    "inventory of a summoned monster.",
                    MSGCH_WARN);
            // Clears the position and the link to a next item, so the record carries nothing over
            // from where it was before it enters the pack.
            old_item.pos.reset();
            old_item.link = NON_ITEM;
            move_item_to_player(old_index, old_item.quantity, false);
        }
        return;
    }

    mpr("Monster wouldn't take item.");
    if (old_index != NON_ITEM)
    {
        // Undoes the steps above in reverse: the item returns to its slot first and is then
        // equipped, if it had been unequipped.
        mon.inv[slot] = static_cast<short>(old_index);
        if (old_unequipped)
            monster_equip_item(mon, mitm[old_index], slot, 1);
    }
    // Taken off the floor list before it is cleared, because a refused corpse still lies in the
    // monster's cell and clearing wipes the link the list needs.
    unlink_item(gift_index);
    mitm[gift_index].clear();
}

// The wizard's attitude step: hostile, friendly, good neutral, neutral and
// back to hostile.
static void _wizard_cycle_attitude(monsters& mon)
{
    // False for a friendly monster while the arena is suspended, so that one skips the good
    // neutral step and drops to the last branch, which makes it hostile.
    const bool friendly = mon.attitude == ATT_FRIENDLY && !yorel_state.arena_suspended;
    if (mon.attitude == ATT_HOSTILE)
    {
        mon.attitude = ATT_FRIENDLY;
        mon.flags |= MF_BORN_FRIENDLY;
    }
    else if (friendly)
    {
        // A monster leaving the friendly state loses the born-friendly mark and gains
        // MF_NO_REWARD. That flag stays through both neutral steps and is removed when the monster
        // turns hostile again.
        mon.attitude = ATT_GOOD_NEUTRAL;
        mon.flags &= ~MF_BORN_FRIENDLY;
        mon.flags |= MF_NO_REWARD;
    }
    else if (mon.attitude == ATT_GOOD_NEUTRAL)
        mon.attitude = ATT_NEUTRAL;
    else if (mon.attitude == ATT_NEUTRAL || mon.attitude == ATT_FRIENDLY)
    {
        // Neutral, or friendly while the arena counts friends as neutral;
        // any other attitude is left alone.
        mon.attitude = ATT_HOSTILE;
        mon.flags &= ~MF_NO_REWARD;
    }
    redraw_dungeon_view(true, false);
}

// The targeting loop's wizard command on the cell; true when the targeting
// ends (the monster or the player moved).
bool wizard_target_commands::carry_out(int command, const coord_def& target)
{
    bool ends = false;
    // Null when no monster is found on the cell. The commands that need one then do nothing, and
    // the targeting goes on.
    monsters* mon = monster_at(target);
    switch (command)
    {
    case CMD_TARGET_WIZARD_MAKE_FRIENDLY:
        if (mon)
            _wizard_cycle_attitude(*mon);
        break;
    case CMD_TARGET_WIZARD_BLESS_MONSTER:
        if (mon)
            wizard_apply_monster_blessing(*mon);
        break;
    case CMD_TARGET_WIZARD_MAKE_SHOUT:
        if (mon)
            wizard_make_monster_shout(*mon);
        break;
    case CMD_TARGET_WIZARD_GIVE_ITEM:
        if (mon)
            wizard_give_monster_item(*mon);
        break;
    case CMD_TARGET_WIZARD_MAKE_SUMMONED:
        if (mon)
            wizard_make_monster_summoned(*mon);
        break;
    case CMD_TARGET_WIZARD_POLYMORPH:
        if (mon)
            wizard_polymorph_monster(*mon);
        break;
    case CMD_TARGET_WIZARD_MOVE:
        wizard_move_monster(target);
        // Set whatever the outcome, so the targeting ends even when the move was refused or
        // cancelled.
        ends = true;
        break;
    case CMD_TARGET_WIZARD_PATHFIND:
        if (mon)
            wizard_path_test(mon->monster_index());
        break;
    case CMD_TARGET_WIZARD_MISCAST:
        // The player's cell is tested first, and NON_MONSTER stands for the player in that call.
        // An empty cell does nothing.
        if (target == you.pos())
            wizard_miscast(NON_MONSTER);
        else if (mon)
            wizard_miscast(mon->monster_index());
        break;
    case CMD_TARGET_WIZARD_DEBUG_MONSTER:
        // Goes by the index in the monster grid instead of the pointer found above.
        if (mgrd(target) != NON_MONSTER)
            debug_monster_info(mgrd(target));
        break;
    default:
        // The level gain does nothing here.
        break;
    }
    return ends;
}
