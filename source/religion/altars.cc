/*
 * Moves the player between gods. The altar visit checks whether the god will have the player, asks
 * twice, has any old religion abandoned, and only then installs the new god with its piety,
 * penance and allies. Abandoning clears the player's religious state first and then lets the old
 * god react, so the old values that later steps need are saved beforehand. Both halves work on the
 * global `you`, and a god's deeds are bracketed by entering and leaving a god action on
 * `yorel_state`.
 */
#include "religion/altars.h"

#include <algorithm>
#include <string>

#include "actions/info_pages.h"
#include "config/options.h"
#include "dungeon_rules/terrain_change.h"
#include "files/enter_level.h"
#include "files/savefile.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/deck_commands.h"
#include "magic/abl-show.h"
#include "magic/player_effects.h"
#include "magic/sanctuary.h"
#include "magic/spells3.h"
#include "magic/spl-miscast.h"
#include "magic/spl-wards.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "chronicle/notes.h"
#include "religion/followers.h"
#include "religion/piety.h"
#include "religion/religion.h"
#include "religion/retribution.h"
#include "religion/xom_acts.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10471 $");

std::string desertion_reason(god_type old_god, god_type new_god)
{
    // The result is appended straight after a word, hence the leading space. Chaos is tested
    // before evil, so Zin left for a god that is both gives " for chaos".
    if (!god_hates_your_god(old_god, new_god) || !god_is_good(old_god))
        return "";
    if (old_god == GOD_ZIN && is_chaotic_god(new_god))
        return " for chaos";
    if (god_is_evil(new_god))
        return " for evil";
    return "";
}

static void redraw_title() { redraw_title_line(you.your_name, title_of_player()); }

// The wrathful miscast of a deserted god, on the player.
static void desertion_miscast(god_type god, int school, int power, int failure,
                              const std::string& cause)
{
    spell_miscast(&you, -god, school, power, failure, cause, 0, 0, "", true);
}

// The Shining One's gifts that follow the player turn against the player
// here and on every level; Zin and Vediredi hand them over when left for a
// god that is not good.
static void shining_one_gifts_turn()
{
    // This runs inside the bracket that abandon_religion holds for the old god, so the Shining
    // One's action must be left again before that one ends.
    yorel_state.enter_god_action(GOD_SHINING_ONE, true);
    gifts_turn_against_you_everywhere(false);
    yorel_state.leave_god_action(GOD_SHINING_ONE);
}

// What the old god does when the player leaves it; the old god acts, piety
// is already gone.
static void desertion_effects(god_type old_god, god_type new_god, bool was_in_halo)
{
    // `you.religion` is already GOD_NO_GOD here, so every case must go by `old_god`, and the halo
    // is known only through `was_in_halo`.
    const bool to_good = god_is_good(new_god);
    switch (old_god)
    {
    case GOD_ZIN:
        if (you.duration[DUR_DIVINE_STAMINA])
            end_divine_stamina();
        if (env.sanctuary_time)
            end_sanctuary(false);
        if (!to_good)
        {
            // Zin and Vediredi add penance only when the new god is not good; moving between good
            // gods costs none with them.
            increase_penance(GOD_ZIN, 25);
            shining_one_gifts_turn();
        }
        break;
    case GOD_SHINING_ONE:
        if (was_in_halo)
            mpr("Your divine halo fades away.");
        if (you.duration[DUR_DIVINE_SHIELD])
            end_divine_shield();
        // A good new god leaves the holy gifts indifferent and adds no penance; with another one
        // they turn on the player and 50 penance is added.
        if (to_good)
        {
            holy_gifts_become_indifferent(true);
            run_on_every_level(holy_gifts_become_indifferent_quietly);
        }
        else
        {
            increase_penance(GOD_SHINING_ONE, 50);
            gifts_turn_against_you_everywhere(false);
        }
        break;
    case GOD_DOVEZIZEZAVIR:
        // The power grows with the character: level 12 gives 17 here and for Deroverided, and 20
        // for Viruvor and Makhleb.
        desertion_miscast(old_god, SPTYP_NECROMANCY, you.experience_level + 5, random2avg(88, 3),
                          "the malice of Dovezizezavir");
        increase_penance(old_god, 30);
        break;
    case GOD_DEROVERIDED:
        deroverided_reclaim_slaves();
        desertion_miscast(old_god, SPTYP_NECROMANCY, you.experience_level + 5, random2avg(88, 3),
                          "the anger of Deroverided");
        increase_penance(old_god, 30);
        break;
    case GOD_XOM:
        xom_act(false, 200, -1);
        increase_penance(old_god, 50);
        break;
    case GOD_VIRUVOR:
    case GOD_MAKHLEB:
    {
        const int school = coinflip() ? SPTYP_CONJURATION : SPTYP_SUMMONING;
        desertion_miscast(old_god, school, you.experience_level + 8, random2avg(98, 3),
                          old_god == GOD_VIRUVOR ? "the wrath of Viruvor" : "the fury of Makhleb");
    }
        // The braces above end the scope of `school`, since C++ does not let the later case labels
        // jump past its initialisation. This line still belongs to the same case.
        increase_penance(old_god, 25);
        break;
    case GOD_ZOR_UZOD:
        increase_penance(old_god, 50);
        break;
    case GOD_VEZU:
        if (you.attribute[ATTR_DIVINE_REGENERATION])
            end_regeneration(true);
        gifts_turn_against_you_everywhere(false);
        increase_penance(old_god, 50);
        divine_retribution(old_god);
        break;
    case GOD_ROVIRAV_EZIDI:
        rovirav_unmark_all_decks();
        increase_penance(old_god, 150);
        break;
    case GOD_VEDIREDI:
        if (you.duration[DUR_DIVINE_VIGOUR])
            end_divine_vigour();
        if (!to_good)
        {
            increase_penance(old_god, 30);
            shining_one_gifts_turn();
        }
        break;
    case GOD_LUGONU:
        // Only a player on an ordinary dungeon level is banished; elsewhere the penance is the
        // whole punishment.
        if (you.level_type == LEVEL_DUNGEON)
        {
            god_message(" casts you into the Abyss!", old_god);
            banished(DNGN_ENTER_ABYSS, "Lugonu's wrath");
        }
        increase_penance(old_god, 50);
        break;
    case GOD_BEOGH:
        beogh_followers_desert();
        // The player may be standing in water that only Beogh's favour made passable, so the
        // footing is tested again now that the religion is gone.
        if (player_in_deep_water() && !beogh_grants_water_walking())
            fall_into_feature(you.pos(), true, DNGN_DEEP_WATER);
        increase_penance(old_god, 50);
        divine_retribution(old_god);
        break;
    default: // Zadaviz and any other
        increase_penance(old_god, 25);
        break;
    }
}

// Needs a current god that differs from `new_god`. The new god only shapes the reactions: on
// return the player has no religion, and a caller that converts must set it.
void abandon_religion(god_type new_god)
{
    const god_type old_god = you.religion;
    ASSERT(old_god != new_god);
    ASSERT(old_god != GOD_NO_GOD);
    // Halo and piety are read while the old religion still stands; the reset below would make both
    // answers useless to the desertion effects and the hint.
    const bool was_in_halo = inside_halo(you.pos());
    const int old_piety = you.piety;

    yorel_state.enter_god_action(old_god, true);
    record_journal_note(make_journal_note(NOTE_LEAVE_GOD, old_god, 0, "", ""));
    // Piety and prayer go first, so that the god's reaction sees none.
    you.piety = 0;
    you.duration[DUR_PRAYER] = 0;
    you.duration[DUR_PIETY_POOL] = 0;
    you.religion = GOD_NO_GOD;
    you.piety_bank = 0;
    redraw_title();

    mpr("You have lost your religion!");
    more_prompt();
    if (god_hates_your_god(old_god, new_god))
        god_message(" does not appreciate desertion" + desertion_reason(old_god, new_god) + "!",
                    old_god);

    desertion_effects(old_god, new_god, was_in_halo);

    // The holy beings are asked only when the new god is not good, and the message appears only
    // when the call reports a change.
    if (!god_is_good(new_god) && holy_beings_reconsider())
        mpr("The divine host forsakes you.", MSGCH_MONSTER_ENCHANT);

    // The hint names the god just left.
    options.tutorial.god_left = old_god;
    // The coordinate is a carrier for two numbers, the new god and the piety before the reset, not
    // a place on the map.
    tutorial_hint(TEV_GOD_LEFT, coord_def(new_god, old_piety));
    yorel_state.leave_god_action(old_god);
}

// The allies that a new god will not suffer leave the player, on every level.
static void allies_forsake(god_type god)
{
    // In each test the god is checked first, so the levels are walked only when that god objects.
    // The tests do not exclude each other: Zin can set off both the first and the second walk.
    if (god_is_good(god) && run_on_every_level(evil_allies_forsake))
        mpr("Your evil allies forsake you.", MSGCH_MONSTER_ENCHANT);
    if (god == GOD_ZIN && run_on_every_level(chaotic_allies_forsake))
        mpr("Your chaotic allies forsake you.", MSGCH_MONSTER_ENCHANT);
    if (god == GOD_VEZU && run_on_every_level(magic_allies_forsake))
        mpr("Your magic-using allies forsake you.", MSGCH_MONSTER_ENCHANT);
}

void offer_to_join_god(god_type god)
{
    ASSERT(god > GOD_NO_GOD && god < NUM_GODS);
    // The turn counts as spent from the start; the paths that cost nothing, an unacceptable
    // worshipper and a declined question, take it back before returning.
    you.turn_is_over = true;
    mprf_channel(MSGCH_PLAIN, "You %s the altar of %s.",
                 you.species == SP_NAGA ? "coil in front of" : "kneel at",
                 god_display_name(god).c_str());
    more_prompt();

    if (!player_can_worship(god))
    {
        you.turn_is_over = false;
        god_message(" does not accept worship from those such as you!", god);
        return;
    }
    // Penance with Lugonu ends the visit before any question is asked. The turn stays spent, and
    // the player keeps the present religion.
    if (god == GOD_LUGONU && you.penance[GOD_LUGONU])
    {
        god_message(" is most displeased with you!", god);
        yorel_state.enter_god_action(GOD_LUGONU, true);
        lugonu_wrath();
        yorel_state.leave_god_action(GOD_LUGONU);
        return;
    }

    info_pages->god_overview(god);
    const std::string question = std::string("Do you wish to ")
                                 + (you.times_worshipped[god] ? "re" : "") + "join this religion?";
    // Both questions default to no, and the second is asked only after a yes to the first. Nothing
    // about the religion has changed up to here, so declining needs no undoing.
    if (!yesno(question.c_str(), true, 'n') || !yesno("Are you sure?", true, 'n'))
    {
        you.turn_is_over = false;
        redraw_screen();
        return;
    }
    redraw_screen();

    // Both values must be taken before abandon_religion, which zeroes the piety and clears the
    // religion they are read from.
    const int old_piety = you.piety;
    const bool good_to_good = god_is_good(god) && god_is_good(you.religion);
    if (you.religion != GOD_NO_GOD)
        abandon_religion(god);

    you.religion = god;
    if (god == GOD_XOM)
    {
        // Xom's piety is his mood, his gift timeout his interest.
        you.piety = 100;
        // Two rolls of 0 to 39 are added, giving 0 to 78 with the middle values likeliest, which
        // fits the 8-bit timeout.
        const int first = random2(40);
        you.gift_timeout = static_cast<uint8_t>(first + random2(40));
    }
    else
    {
        you.piety = 15;
        you.piety_bank = 0;
        you.gift_timeout = 0;
    }
    set_god_ability_slots();

    god_message(std::string(" welcomes you") + (you.times_worshipped[god] ? " back" : "") + "!",
                god);
    more_prompt();
    allies_forsake(god);
    if (god == GOD_VEDIREDI)
        god_speaks(god, "You can now call upon Vediredi to destroy weapons lying on the ground.");
    else if (god == GOD_VEZU)
        god_speaks(god, "You can now call upon Vezu to burn spellbooks in your surroundings.");

    // The count rises only after the question and the welcome have used it, so a first conversion
    // reads "join" and has no "back". It stops at 100.
    if (you.times_worshipped[god] < 100)
        ++you.times_worshipped[god];
    record_journal_note(make_journal_note(NOTE_WORSHIP, god, 0, "", ""));
    you.penance[god] = 0;

    // With good gods on both sides, piety above 15 carries over up to a limit: 40 asks for a gain
    // of 25, 60 for 30 instead of 45, and 15 or less for none.
    if (god_is_good(god))
    {
        // A good god honours some of the piety won with another good god.
        if (good_to_good && old_piety > 15)
            gain_piety(std::min(old_piety - 15, 30));
    }
    else if (god_is_evil(god) && you.penance[GOD_SHINING_ONE])
    {
        // A player who has just left the Shining One for an evil god gets this on top of the 50
        // from the desertion.
        increase_penance(GOD_SHINING_ONE, 30);
        god_speaks(GOD_SHINING_ONE, "\"You will pay for your evil ways, mortal!\"");
    }
    // The counter has just been raised, so 1 means the first conversion to Lugonu; returning
    // worshippers get no such gain.
    if (god == GOD_LUGONU && you.times_worshipped[god] == 1)
        gain_piety(20);

    redraw_title();
    tutorial_hint(TEV_GOD_JOINED);
}
