/*
 * Changes whom a monster serves: it claims monsters for a god, converts orcs and holy beings,
 * binds souls, and turns or removes followers when a god's favour is lost. A claim is the
 * monster's god field together with MF_GOD_GIFT, both set by mark_god_gift. The mass changes walk
 * menv for the current level and report whether anything happened. Those reaching further go
 * through on_every_level, whose callbacks take no arguments and so read the religion or the acting
 * god from shared state. The last functions finish god-sent monsters after placement and help with
 * blessings.
 */
#include "religion/followers.h"

#include <algorithm>
#include <string>

#include "files/enter_level.h"
#include "files/savefile.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/items.h"
#include "levelgen/mon_create.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_corpse.h"
#include "monster_rules/mon_death.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_names.h"
#include "monster_rules/mon_pickup.h"
#include "monster_rules/monsters_in_view.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_body_words.h"
#include "monsters/mon_placeholders.h"
#include "monsters/mon_shape.h"
#include "monsters/mon_state.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/skills2.h"
#include "chronicle/notes.h"
#include "religion/piety.h"
#include "textdb/database.h"
#include "world/env.h"
#include "world/level_id.h"

REVISION("$Rev: 10416 $");

// --- Who follows whom -------------------------------------------------------

bool mons_soul_is_ripe(const monsters& mon)
{
    return mon.alive() && has_enchantment(mon, ENCH_SOUL_RIPE);
}

bool is_deroverided_undead_slave(const monsters& mon)
{
    return is_undead_follower(mon) && is_gift_of_god(mon, GOD_DEROVERIDED);
}

// Without a named god the acting one is used, and with neither nothing happens. A god named while
// another is acting breaks the assertion.
void mark_god_gift(monsters& monster, god_type god)
{
    monsters* const mon = &monster;
    const god_type acting_god = yorel_state.is_god_acting() ? yorel_state.acting_god() : GOD_NO_GOD;
    if (god == GOD_NO_GOD && acting_god == GOD_NO_GOD)
        return;

    if (god != GOD_NO_GOD)
        ASSERT(acting_god == GOD_NO_GOD || god == acting_god);
    else
        god = acting_god;

    // A monster that changes masters must have its old god cleared first, as convert_orc_to_beogh
    // and enslave_soul do.
    ASSERT(mon->god == GOD_NO_GOD || mon->god == god);
    mon->god = god;

    // A second marking by the same god is reported but otherwise harmless.
    if (mon->flags & MF_GOD_GIFT)
    {
        mpr_literal(format_whole("Monster '%s' is already a gift of god '%s'",
                                 monster_name(*mon, DESC_PLAIN, true).c_str(),
                                 god_display_name(god).c_str()),
                    MSGCH_DIAGNOSTICS);
    }
    mon->flags |= MF_GOD_GIFT;
}

// --- Conversions --------------------------------------------------------------

// A line of the speech database about the monster on the channel; nothing
// when the entry is missing.
static void speak_about(const monsters& mon, const std::string& key, int channel)
{
    const std::string text = lookup_speech_string(key);
    // The filled line names the monster and the player: shown as written.
    if (!text.empty())
        mpr_literal(placeholder_substitution(text, mon, -1), channel);
}

static void converted_orc_speech(const std::string& kind, const monsters& orc, int channel)
{
    speak_about(orc, "beogh_converted_orc_" + kind, channel);
}

// The alert event: from the player for a monster that turns against it,
// from nobody for one that drops its old target.
static void alert(monsters& mon, bool from_player)
{
    if (from_player)
        monster_event(mon, MEV_ALERT, MHITYOU, you.pos(), false);
    else
        monster_event(mon, MEV_ALERT, MHITNOT, coord_def(), false);
}

// Speaks first and changes the orc afterwards, so the lines are filled in from the orc as it was
// before the conversion.
void convert_orc_to_beogh(monsters& convert, bool emergency, bool by_follower)
{
    monsters* const orc = &convert;
    ASSERT(mons_species(orc->type) == MONS_ORC);

    if (you.can_see(orc))
    {
        // An orc at 0 hit points gets the battle lines even when the caller did not call it an
        // emergency.
        if (!emergency && orc->alive())
        {
            converted_orc_speech("reaction_sight", *orc, MSGCH_FRIEND_ENCHANT);
            if (!one_chance_in(3))
                converted_orc_speech("speech_sight", *orc, MSGCH_TALK);
        }
        else if (by_follower)
        {
            converted_orc_speech("reaction_battle_follower", *orc, MSGCH_FRIEND_ENCHANT);
            converted_orc_speech("speech_battle_follower", *orc, MSGCH_TALK);
        }
        else
        {
            converted_orc_speech("reaction_battle", *orc, MSGCH_FRIEND_ENCHANT);
            converted_orc_speech("speech_battle", *orc, MSGCH_TALK);
        }
    }

    // Conduct judgements read this flag later, as the mark of a monster that was made a friend.
    orc->flags |= MF_BORN_FRIENDLY;
    // Cleared so that mark_god_gift accepts an orc that served another god.
    orc->god = GOD_NO_GOD;
    orc->attitude = ATT_FRIENDLY;
    mark_god_gift(*orc, GOD_BEOGH);

    if (!orc->patrol_point.origin())
        orc->patrol_point = coord_def(0, 0);

    // An emergency convert at 0 hit points stays on its feet.
    if (!orc->alive())
        orc->hp = std::min(random_range(1, 4), orc->max_hp);

    // Called once the new attitude is in place, with no foe, so the orc drops its former target.
    alert(*orc, false);
}

// Runs the per-level callback on every level, the current one first. With
// no other level stored there is nothing to load, so the current level is
// not written out and read back for nothing.
static bool on_every_level(bool (*callback)())
{
    const level_id here = current_level_id();
    // The list may contain the current level itself, which does not count as another one.
    const bool others = std::any_of(existing_levels.begin(), existing_levels.end(),
                                    [&](const level_id& id) { return id != here; });
    return others ? run_on_every_level(callback) : callback();
}

// The weapons, armour and missiles lying on the cell go to the monster, as
// an undead raised from a corpse takes up what the corpse wore.
static void take_up_equipment_at(monsters& mon, const coord_def& where)
{
    for (int i = igrd(where); i != NON_ITEM;)
    {
        // Read before the pickup, which may take the item out of this pile and change its link.
        const int next = mitm[i].link;
        const int cls = mitm[i].base_type;
        if (cls == OBJ_WEAPONS || cls == OBJ_ARMOUR || cls == OBJ_MISSILES)
            monster_pickup_item(mon, mitm[i], 0, true);
        i = next;
    }
}

// The order matters throughout: what is needed of the living monster is read or dropped before its
// type and species data change, and the new allegiance is set at the end. An unrestricted call
// neither frees earlier souls nor risks a twisted one.
void enslave_soul(monsters& mon, bool hostile, bool quiet, bool unrestricted)
{
    // Has to run before this monster is flagged as a bound soul, or the new soul would be freed
    // along with the old ones.
    if (!unrestricted)
        on_every_level(free_bound_souls);

    // Worded now, while the monster still has its own name and type.
    const std::string whose = you.can_see(&mon)
                                  ? possessive_form(monster_name(mon, DESC_CAP_THE))
                                  : mons_pronoun(mon.type, PRONOUN_CAP_POSSESSIVE, false);

    // The chance to stay intact is skill * 20 / 9 + 20 percent: 20 at skill 0, 40 at skill 9 and
    // 80 at skill 27.
    const bool twisted =
        !unrestricted && !x_in_y_chance(you.skills[SK_INVOCATIONS] * 20 / 9 + 20, 100);

    monster_release_net(mon);
    const int old_type = mon.type;
    // Asked before the type changes, since a unique is known by its type.
    const bool keeps_name = mons_type_unique(old_type) || mons_is_named(mon);
    const std::string old_name = monster_name(mon, DESC_PLAIN, true);

    int corpse = -1;
    if (twisted)
    {
        mon.type = mons_type_zombie_size(old_type) == ZOMBIE_SIZE_LARGE ? MONS_LARGE_ABOMINATION
                                                                        : MONS_SMALL_ABOMINATION;
        mon.base_monster = MONS_PROGRAM_BUG;
    }
    else
        corpse = monster_leave_corpse(mon, true, true);

    // The belongings land on the monster's cell, where an intact soul with a corpse takes the
    // equipment up again below. A twisted one leaves them lying.
    drop_monster_inventory(mon, false);
    // Works from the type set at this point: the abomination for a twisted soul, still the
    // original creature for an intact one.
    fill_monster_from_species(mon);
    delete_enchantment(mon, ENCH_SOUL_RIPE, true, false);
    mon.colour = ETC_UNHOLY;
    mon.flags |= MF_BOUND_SOUL | MF_BORN_FRIENDLY;
    if (twisted)
        mon.flags |= MF_FAKE_UNDEAD;
    else if (corpse != -1)
    {
        mon.type = MONS_SPECTRAL_THING;
        mon.base_monster = old_type;
        take_up_equipment_at(mon, mon.pos());
        // The corpse has served its purpose, and leaving it would give both a body and its
        // spectre.
        destroy_item(corpse);
    }

    // A unique's name would vanish with its type, so it is written into the record; a name already
    // given is left alone.
    if (keeps_name && mon.given_name.empty())
        mon.given_name = old_name;

    // The soul has a new master, whatever god it served.
    mon.god = GOD_NO_GOD;
    // With the old flag cleared, mark_god_gift does not report the soul as a gift already.
    mon.flags &= ~MF_GOD_GIFT;
    mark_god_gift(mon, GOD_DEROVERIDED);
    mon.attitude = hostile ? ATT_HOSTILE : ATT_FRIENDLY;
    alert(mon, hostile);

    if (!quiet)
    {
        mpr_literal(whose + " soul " + (twisted ? "becomes twisted" : "remains intact") + ", and "
                    + (hostile ? "fights you" : "is now yours") + ".");
    }
}

static void holy_being_speech(bool neutral, const std::string& kind, const monsters& mon,
                              int channel)
{
    // The key is built from parts: for a refusal, kind "speech" gives
    // "good_god_nonneutral_holy_being_speech".
    speak_about(mon,
                std::string("good_god_") + (neutral ? "" : "non") + "neutral_holy_being_" + kind,
                channel);
}

static void holy_being_speaks(bool neutral, const monsters& mon)
{
    if (!you.can_see(&mon))
        return;
    holy_being_speech(neutral, "reaction", mon, MSGCH_FRIEND_ENCHANT);
    if (!one_chance_in(3))
        holy_being_speech(neutral, "speech", mon, MSGCH_TALK);
}

void make_holy_monster_good_neutral(monsters& holy)
{
    ASSERT(mons_is_holy(holy));
    holy_being_speaks(true, holy);
    // Set directly, without the gift flag: the being is at peace with the player but is not a
    // gift. holy_beings_reconsider_here later goes by this god when the player leaves the good
    // gods.
    holy.god = GOD_SHINING_ONE;
    holy.attitude = ATT_GOOD_NEUTRAL;
    // This makes killing the being later an offence to a good god, through the victim's flags in
    // conduct.cc.
    holy.flags |= MF_NO_REWARD;
    alert(holy, false);
}

// Only words: attitude, god and flags stay as they were.
void holy_being_refuses_neutrality(monsters& holy)
{
    ASSERT(mons_is_holy(holy));
    holy_being_speaks(false, holy);
}

// --- Mass changes of attitude ----------------------------------------------------

// The monster turns on the player: hostile, its charm broken, alerted.
static void turn_hostile(monsters& mon)
{
    mon.attitude = ATT_HOSTILE;
    delete_enchantment(mon, ENCH_CHARM, true);
    alert(mon, true);
}

// Every live monster of the level passing the test turns hostile.
static bool turn_hostile_where(bool (*test)(const monsters&))
{
    bool any = false;
    // menv also holds empty slots, so the type is tested before anything else is asked of the
    // monster.
    for (monsters& mon : menv)
        if (mon.type != MONS_NO_MONSTER && mon.alive() && test(mon))
        {
            turn_hostile(mon);
            any = true;
        }
    return any;
}

static bool holy_beings_reconsider_here()
{
    bool any = false;
    for (monsters& mon : menv)
    {
        if (mon.type == MONS_NO_MONSTER || !mon.alive() || !mons_is_holy(mon))
            continue;
        // The player's present religion picks the direction. Under a good god, hostile beings
        // merely regain their chance to be won over; under any other, or none, peaceful beings of
        // the good gods turn on the player.
        if (god_is_good(you.religion))
        {
            // A hostile one may judge the player again.
            if (!monster_is_peaceful(mon) && (mon.flags & MF_ATT_CHANGE_ATTEMPT))
            {
                mon.flags &= ~MF_ATT_CHANGE_ATTEMPT;
                any = true;
            }
        }
        else if (monster_is_peaceful(mon) && god_is_good(mon.god))
        {
            turn_hostile(mon);
            any = true;
        }
    }
    return any;
}

bool holy_beings_reconsider() { return on_every_level(holy_beings_reconsider_here); }

bool evil_allies_forsake()
{
    // Returns false and changes nothing under other gods. Only the current level is searched.
    if (!god_is_good(you.religion))
        return false;
    // The lambda captures nothing, as it must convert to the plain function pointer that
    // turn_hostile_where takes.
    return turn_hostile_where([](const monsters& mon)
                              { return monster_is_evil(mon) && monster_is_peaceful(mon); });
}

bool chaotic_allies_forsake()
{
    if (you.religion != GOD_ZIN)
        return false;
    return turn_hostile_where([](const monsters& mon)
                              { return monster_is_chaotic(mon) && monster_is_peaceful(mon); });
}

bool magic_allies_forsake()
{
    if (you.religion != GOD_VEZU)
        return false;
    return turn_hostile_where([](const monsters& mon)
                              { return monster_is_spellcaster(mon) && monster_is_peaceful(mon); });
}

static god_type acting_god_now()
{
    return yorel_state.is_god_acting() ? yorel_state.acting_god() : GOD_NO_GOD;
}

// A follower of the acting god; the acting god must be known to the
// per-level callbacks, which take no arguments.
static bool is_acting_gods_follower(const monsters& mon)
{
    // Callers must therefore run inside a god action, or there is no god whose followers could be
    // picked.
    return mon.type != MONS_NO_MONSTER && is_god_follower(mon)
           && is_gift_of_god(mon, acting_god_now());
}

static bool summoned_followers_leave(bool messages)
{
    bool any = false;
    for (monsters& mon : menv)
    {
        if (!is_acting_gods_follower(mon) || !has_enchantment(mon, ENCH_ABJ))
            continue;
        const bool shown = messages && monster_message(mon, " abandons you!");
        // With messages on, a departure counts only if the player was shown it; in a quiet pass
        // each one counts.
        any = any || !messages || shown;
        // Must follow the message, which needs the monster still in its slot.
        monster_death(mon, KILL_REMOVED, NON_MONSTER, true, false);
    }
    return any;
}

static bool summoned_followers_leave_quietly() { return summoned_followers_leave(false); }

bool summoned_followers_abandon(bool only_here)
{
    // The current level goes first so that its departures can be announced. The quiet pass visits
    // it again but finds these followers already gone.
    bool any = summoned_followers_leave(true);
    if (!only_here && on_every_level(summoned_followers_leave_quietly))
        any = true;
    return any;
}

bool holy_gifts_become_indifferent(bool messages)
{
    bool any = false;
    for (monsters& mon : menv)
    {
        if (!is_acting_gods_follower(mon) || has_enchantment(mon, ENCH_CHARM) || !mons_is_holy(mon))
            continue;
        // Only the attitude changes; the god's claim on the monster stays.
        mon.attitude = ATT_GOOD_NEUTRAL;
        if (messages)
            monster_message(mon, " becomes indifferent.");
        // Counts even when no message was seen, unlike the departures and betrayals around it.
        any = true;
    }
    return any;
}

bool holy_gifts_become_indifferent_quietly() { return holy_gifts_become_indifferent(false); }

bool gifts_turn_against_you(bool messages)
{
    bool any = false;
    for (monsters& mon : menv)
    {
        if (!is_acting_gods_follower(mon))
            continue;
        // The change happens whether or not the player sees it; only the result depends on the
        // message.
        turn_hostile(mon);
        const bool shown = messages && monster_message(mon, " turns against you!");
        any = any || !messages || shown;
    }
    return any;
}

static bool gifts_turn_against_you_quietly() { return gifts_turn_against_you(false); }

bool gifts_turn_against_you_everywhere(bool only_here)
{
    bool any = gifts_turn_against_you(true);
    if (!only_here && on_every_level(gifts_turn_against_you_quietly))
        any = true;
    return any;
}

// Takes no argument and returns bool so that enslave_soul can hand it to on_every_level.
bool free_bound_souls()
{
    bool any = false;
    for (monsters& mon : menv)
    {
        if (mon.type == MONS_NO_MONSTER || !mon.alive() || !monster_is_bound_soul(mon))
            continue;
        monster_message(mon, " is freed.");
        monster_death(mon, KILL_REMOVED, NON_MONSTER, true, false);
        any = true;
    }
    return any;
}

bool beogh_gifts_turn_hostile()
{
    bool any = false;
    // Beogh is named outright, so unlike the functions relying on is_acting_gods_follower this
    // works with no god acting.
    for (monsters& mon : menv)
        if (mon.type != MONS_NO_MONSTER && is_gift_of_god(mon, GOD_BEOGH))
        {
            mon.attitude = ATT_HOSTILE;
            alert(mon, true);
            any = true;
        }
    return any;
}

bool deroverided_reclaim_souls()
{
    bool any = false;
    for (monsters& mon : menv)
    {
        if (mon.type == MONS_NO_MONSTER)
            continue;
        if (mons_soul_is_ripe(mon))
        {
            // Unrestricted, because a restricted call would first free all bound souls, including
            // those reclaimed earlier in this loop. It also rules out a twisted soul.
            enslave_soul(mon, true, true, true);
            any = true;
        }
        else if (is_deroverided_undead_slave(mon))
        {
            mon.attitude = ATT_HOSTILE;
            alert(mon, true);
            any = true;
        }
    }
    return any;
}

// --- God-sent monsters ----------------------------------------------------------

void beogh_orc_placed(const placement_request& mg, int& monster_index, int)
{
    ASSERT(mg.god == GOD_BEOGH);
    // An index of -1 asks for the orc to be created here, and the new index goes back to the
    // caller through the reference. It stays -1 if there was no room.
    if (monster_index == -1)
        monster_index = create_monster_near(mg, false);
    if (monster_index == -1)
        return;

    monsters& orc = menv[monster_index];
    // Marks the orc's chance to change its attitude as already used.
    orc.flags |= MF_ATT_CHANGE_ATTEMPT;
    if ((orc.type == MONS_ORC_PRIEST || orc.type == MONS_ORC_WARRIOR || orc.type == MONS_ORC_KNIGHT)
        && one_chance_in(5))
    {
        give_monster_random_name(orc, true);
    }
}

void deroverided_servant_placed(const placement_request&, int&, int placed_so_far)
{
    // If nothing was placed, there is no prompt, no longer wait for the next gift and no journal
    // note.
    if (placed_so_far <= 0)
        return;
    more_prompt();
    add_gift_timeout(random2avg(7, 2) + 4);
    // However many servants came, they count as one gift.
    ++you.num_gifts[you.religion];
    record_journal_note(make_journal_note(NOTE_GOD_GIFT, you.religion, 0, "", ""));
}

// --- Aids of the blessing of followers ----------------------------------------------

bool heal_follower(monsters& mon)
{
    const int quarter = mon.max_hp / 4;
    // With max_hp 40 the quarter is 10 and the amount is random2(12) + 11. The last + 1 keeps it
    // above 0 even when max_hp is under 4. If the healing does nothing, the chance of a name is
    // skipped too.
    if (!monster_heal(mon, random2(quarter + 2) + quarter + 1, false))
        return false;
    // Tougher followers are named more often: 41 in 100 at max_hp 40, and certain from 99 up.
    if (x_in_y_chance(mon.max_hp + 1, 100))
        give_monster_random_name(mon, true);
    return true;
}

bool extend_enchantment(monsters& mon, const monster_enchantment& ench, int extra)
{
    // Capped at 32767: a duration of 32760 with 10 extra ends at 32767. One already at the cap, or
    // an extra of 0 or less, is not lengthened and returns false.
    const int longer = std::min(32767, ench.duration + extra);
    if (longer <= ench.duration)
        return false;
    // Works on a copy, as the entry passed in is read-only; update_enchantment then hands the
    // longer one to the monster.
    monster_enchantment lengthened = ench;
    lengthened.duration = longer;
    update_enchantment(mon, lengthened);
    return true;
}
