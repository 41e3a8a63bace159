/*
 * Moves piety, penance and the gift timeout inside their ranges and announces whatever hangs on
 * crossing a threshold. A gain meets penance first, then the gift timeout, then a roll that may
 * turn it into a chance of a gift; what survives reaches piety. Gains and losses share a one-point
 * bank, so a single lost point need not show. Penance rising from zero withdraws the god's
 * favours, and penance paid off restores some effects. The new values are stored before the
 * messages and checks that read them.
 */
#include "religion/piety.h"
#include "player/gods.h"
#include "religion/conduct.h"
#include "religion/followers.h"
#include "religion/god_gifts.h"
#include "religion/god_texts.h"
#include "religion/religion.h"

#include <algorithm>

#include "dungeon_rules/terrain_change.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "magic/player_effects.h"
#include "magic/spl-wards.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/species_type.h"
#include "chronicle/notes.h"
#include "religion/god_monsters.h"
#include "religion/prayer.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10470 $");

// Piety and penance are bytes of at most this.
static constexpr int MAX_PIETY = 200;
static constexpr int MAX_PENANCE = 200;
// Above this piety the one-time blessings are ready.
static constexpr int BLESSING_PIETY = 160;
static constexpr int NUM_POWERS = 5;

// The per-god arrays of the player record have one slot per possible god.
static void check_god_index(int god) { ASSERT(god >= 0 && god < MAX_NUM_GODS); }

static void speak_power(int god, int power_index, bool gained)
{
    const std::string sentence = god_power_sentence(god, power_index, gained);
    // No sentence for this slot means neither speech nor tutorial hint, though gain_piety has
    // already written its journal note.
    if (sentence.empty())
        return;
    god_speaks(static_cast<god_type>(god), sentence);
    if (gained)
        tutorial_hint(TEV_DIVINE_ABILITY);
}

// A high piety may turn the gain into a chance of a gift instead.
static bool gain_becomes_gift_chance()
{
    if (you.religion == GOD_ZOR_UZOD)
        return you.piety > 199 || (you.piety > 150 && one_chance_in(5));
    // From 151 to 199 both draws apply, 1/3 + 2/3 * 1/3 = 5/9; from 101 to 150 only the second,
    // 1/3. At 200 the answer is always yes, so no gain is added to full piety.
    return you.piety > 199 || (you.piety > 150 && one_chance_in(3))
           || (you.piety > 100 && one_chance_in(3));
}

void gain_piety(int amount)
{
    // A god that does not judge takes no gain at all, so penance and the gift timeout stay as they
    // are too.
    if (amount < 1 || !god_judges(you.religion))
        return;
    const god_type god = you.religion;
    check_god_index(god);

    if (you.penance[god])
    {
        // Penance swallows the whole gain, surplus included: 5 points against a penance of 2 clear
        // it, and the other 3 do not become piety.
        reduce_current_penance(amount);
        return;
    }

    if (you.gift_timeout)
    {
        // The timeout falls by the full amount, yet one gain in four still passes on undiminished,
        // so the same points can count twice.
        you.gift_timeout = static_cast<uint8_t>(std::max(0, you.gift_timeout - amount));
        if (!one_chance_in(4))
            return;
    }

    if (gain_becomes_gift_chance())
    {
        consider_god_gift(false);
        return;
    }

    // The held-back point of the last loss is repaid first.
    const int old_piety = you.piety;
    const int old_bank = you.piety_bank;
    // With piety 50, a bank of 1 and a gain of 3, the bank drops to 0 and piety rises by 3 - 1 to
    // 52.
    const int new_bank = std::max(0, old_bank - amount);
    you.piety_bank = static_cast<uint8_t>(new_bank);
    you.piety =
        static_cast<uint8_t>(std::min(MAX_PIETY, old_piety + amount - (old_bank - new_bank)));

    for (int i = 0; i < NUM_POWERS; ++i)
    {
        // A threshold counts when it lies above the old piety and at or below the new one, so one
        // large gain announces each power it passes, and none is announced again while piety stays
        // above it.
        if (you.piety >= piety_threshold(i) && piety_threshold(i) > old_piety)
        {
            record_journal_note(make_journal_note(NOTE_GOD_POWER, god, i, "", ""));
            speak_power(god, i, true);
            if (god == GOD_SHINING_ONE && i == 0)
                mpr("A divine halo surrounds you!");
            if (god_is_good(god))
                holy_beings_reconsider();
        }
    }

    // Beogh's favour changes the armour of orcish gear.
    if (god == GOD_BEOGH)
        you.redraw_armour_class = true;

    // This only tells the player; the weapon blessing itself is given in prayer, under the same
    // test of piety above 160 and no gift yet.
    if (old_piety <= BLESSING_PIETY && you.piety > BLESSING_PIETY && !you.num_gifts[god])
    {
        switch (god)
        {
        case GOD_ZIN:
            god_message(" will now cure all your mutations... once.", god);
            break;
        case GOD_SHINING_ONE:
        case GOD_LUGONU:
            god_message(" will now bless your weapon at an altar... once.", god);
            break;
        default:
            break;
        }
        if (god_is_good(god))
            holy_beings_reconsider();
    }

    consider_god_gift(false);
}

// Without Beogh's water walking, the player in deep water falls in; there is
// no cell the player came from, so the player may scramble out anywhere near.
static void check_water_walking()
{
    if (player_in_deep_water() && !beogh_grants_water_walking())
        fall_into_feature(you.pos(), true, grd(you.pos()));
}

void lose_piety(int amount)
{
    if (amount < 1)
        return;
    const god_type god = you.religion;
    check_god_index(god);

    const int old_piety = you.piety;
    const int old_bank = you.piety_bank;
    // The bank holds one point at most. From piety 50 and an empty bank, losing 1 fills the bank
    // and leaves 50; losing 1 more gives 49. Losing 3 at once from the empty bank gives 48.
    const int new_bank = std::min(1, old_bank + amount);
    you.piety_bank = static_cast<uint8_t>(new_bank);
    you.piety = static_cast<uint8_t>(std::max(0, old_piety - (amount - (new_bank - old_bank))));

    // During penance piety still falls, but no lost blessing or power is announced.
    if (!player_has_penance() && you.piety != old_piety)
    {
        if (old_piety > BLESSING_PIETY && you.piety <= BLESSING_PIETY && !you.num_gifts[god])
        {
            switch (god)
            {
            case GOD_ZIN:
                god_message(" is no longer ready to cure all your mutations.", god);
                break;
            case GOD_SHINING_ONE:
            case GOD_LUGONU:
                god_message(" is no longer ready to bless your weapon.", god);
                break;
            default:
                break;
            }
        }

        for (int i = 0; i < NUM_POWERS; ++i)
        {
            if (old_piety >= piety_threshold(i) && piety_threshold(i) > you.piety)
            {
                speak_power(god, i, false);
                // Each lost power may have been the one that kept the player above water, so the
                // footing is tested after the new piety is stored.
                check_water_walking();
            }
        }
    }

    // Some gods answer prayer only above a piety threshold, so a loss can leave a running prayer
    // without effect; it is ended at once.
    if (you.duration[DUR_PRAYER] && !prayer_has_effect(you.religion))
        end_prayer();

    if (you.piety > 0 && you.piety < 6)
        tutorial_hint(TEV_PIETY_LOW);

    if (god == GOD_BEOGH)
        you.redraw_armour_class = true;
}

// The god's favours that end when the god turns against the player.
static void withdraw_favours(god_type god)
{
    switch (god)
    {
    case GOD_ZIN:
        if (you.duration[DUR_DIVINE_STAMINA])
            end_divine_stamina();
        break;
    case GOD_SHINING_ONE:
        if (you.in_halo())
            mpr("Your divine halo fades away.");
        if (you.duration[DUR_DIVINE_SHIELD])
            end_divine_shield();
        summoned_followers_abandon(true);
        break;
    case GOD_VEZU:
        if (you.attribute[ATTR_DIVINE_REGENERATION])
            end_regeneration(true);
        summoned_followers_abandon(true);
        break;
    case GOD_VEDIREDI:
        if (you.duration[DUR_DIVINE_VIGOUR])
            end_divine_vigour();
        break;
    case GOD_BEOGH:
        you.redraw_armour_class = true;
        break;
    default:
        break;
    }
}

void increase_penance(god_type god, int amount)
{
    check_god_index(god);
    // Only the step up from zero notes the penance and withdraws favours; later offences just add
    // to the debt. Penance is still 0 while withdraw_favours runs.
    if (you.penance[god] == 0 && amount > 0)
    {
        yorel_state.enter_god_action(god, true);
        record_journal_note(make_journal_note(NOTE_PENANCE, god, 0, "", ""));
        withdraw_favours(god);
        yorel_state.leave_god_action(god);
    }

    // The sum is clamped as an int before it is narrowed to a byte, so 195 + 10 becomes 200 and
    // does not wrap.
    you.penance[god] =
        static_cast<unsigned char>(std::clamp(you.penance[god] + amount, 0, MAX_PENANCE));

    if (god == GOD_BEOGH)
        check_water_walking();
}

void reduce_penance(god_type god, int amount)
{
    check_god_index(god);
    if (you.penance[god] == 0)
        return;
    // A partial payment is silent. A negative amount counts as zero here, so it can never raise
    // the penance.
    if (amount < you.penance[god])
    {
        you.penance[god] = static_cast<unsigned char>(you.penance[god] - std::max(0, amount));
        return;
    }

    god_message(" seems mollified.", god);
    record_journal_note(make_journal_note(NOTE_FORGIVEN, god, 0, "", ""));
    you.penance[god] = 0;

    if (god == GOD_SHINING_ONE && you.religion == god && you.piety >= piety_threshold(0))
        mpr("Your divine halo returns!");
    if (god == GOD_BEOGH && you.religion == god)
        you.redraw_armour_class = true;
    // This asks about the player's own god, not the forgiving one: holy beings look again at a
    // good god's follower whichever god was paid off.
    if (god_is_good(you.religion))
        holy_beings_reconsider();
}

void reduce_current_penance(int amount) { reduce_penance(you.religion, amount); }

void add_gift_timeout(int amount)
{
    you.gift_timeout = static_cast<uint8_t>(std::clamp(you.gift_timeout + amount, 0, 200));
}

bool needs_free_piety() { return you.piety < 150 || you.gift_timeout || player_has_penance(); }

bool player_in_deep_water()
{
    // The bounds test comes before the grid lookup, so a player who is off the level is never used
    // as an index.
    return !player_airborne() && you.species != SP_MERFOLK && in_bounds(you.pos())
           && grd(you.pos()) == DNGN_DEEP_WATER;
}

void religion_turn_end()
{
    // The waiting monsters are placed before the god-action state is cleared; a command that took
    // no turn does not place them.
    if (you.turn_is_over)
        process_pending_god_monsters();
    reset_attack_conduct_flags();
    yorel_state.clear_god_acting();
}
