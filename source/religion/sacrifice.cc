/*
 * Lets the player give things up to a god: money to Zin, floor items to the gods that take
 * sacrifices, spellbooks burned for Vezu and weapons destroyed for Vediredi. The three entry
 * points act on the player's current religion and bracket their work between entering and leaving
 * the god action in yorel_state, so an early return in between must leave it too. The floor walks
 * follow the linked item list of a cell and must read an item's link before destroying it.
 * Inscribed items are confirmed first, messages are printed while the item still exists, and the
 * stash tracker is updated once something is gone.
 */
#include "religion/sacrifice.h"
#include "foundation/string_utils.h"
#include "item_rules/item_leaving.h"
#include "items/item_choice.h"
#include "items/spellbooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/item_value.h"
#include "items/decks.h"
#include "items/god_items.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "chronicle/notes.h"
#include "religion/god_gifts.h"
#include "religion/god_texts.h"
#include "religion/offering.h"
#include "religion/piety.h"
#include "religion/religion.h"
#include "travel/stash.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"

REVISION("$Rev: 10471 $");

// The names of Rovirav Ezidi's decks, in the order of their weights.
static const char* const rovirav_deck_names[NUM_ROVIRAV_DECKS] = {
    "Escape", "Destruction", "Dungeons", "Summoning", "Wonder"};

bool is_orb_or_rune(const item_record& item)
{
    return item.base_type == OBJ_ORBS || item_is_rune(item);
}

// For corpses, plus holds the monster type, which is how Beogh's case tells orcs from the rest.
// offer_items returns after Zin's donation, so its floor walk does not come here for Zin.
bool god_likes_item(int god, const item_record& item)
{
    switch (god)
    {
    case GOD_ZIN:
        return item.base_type == OBJ_GOLD;
    case GOD_SHINING_ONE:
        return is_evil_item(item);
    case GOD_ROVIRAV_EZIDI:
        return !is_deck(item);
    case GOD_BEOGH:
        return item.base_type == OBJ_CORPSES && mons_type_is_orc(item.plus);
    default:
        return false;
    }
}

// --- Zin's donations -----------------------------------------------------------------------

static void donate_to_zin()
{
    // With at least 1 gold, gold / 2 + 1 cannot exceed what the player has: 1 gives 1, 2 gives 2,
    // 3 gives 2. Without this test an empty purse would donate 1 and go negative.
    if (you.gold == 0)
    {
        mpr("You don't have anything to sacrifice.");
        return;
    }
    if (!yesno("Do you wish to donate half of your money?", true, 'n'))
        return;

    // The logarithm is truncated before it multiplies: 2 gold are worth
    // nothing, 501 are worth 15.
    const int donation = you.gold / 2 + 1;
    const int value = donation * static_cast<int>(std::log(static_cast<double>(donation))) / 200;

    record_journal_note(make_journal_note(NOTE_DONATE_GOLD, donation, 0, "", ""));
    you.attribute[ATTR_DONATIONS] += donation;
    you.gold -= donation;

    // The gold has already been taken and noted here, so a small gift is lost without any gain.
    // The least donation that counts is 55 (55 * 4 / 200 = 1), which takes a purse of 108; 54
    // yields 54 * 3 / 200 = 0.
    if (value < 1)
    {
        god_message(" finds your generosity lacking.", GOD_ZIN);
        return;
    }
    int& pool = you.duration[DUR_PIETY_POOL];
    // The donation goes into the pool, capped at 30000, and not through gain_piety; hence the
    // messages below speak of what will happen soon.
    pool = std::min(pool + value, 30000);
    // Serves only to choose the message. A pool of 350 with piety 100 is cut to 400; under a
    // penance of 30, a pool of 20 with piety 5 makes 25, so the burden is merely lighter.
    const int estimate = std::min(pool + you.piety, 400);
    if (you.penance[GOD_ZIN])
    {
        mpr(estimate < you.penance[GOD_ZIN]
                ? "You feel that your burden of sins will soon be lighter."
                : "You feel that you will soon be absolved of all your sins.");
        return;
    }
    mpr("You feel that " + god_display_name(GOD_ZIN) + " will soon be " + piety_mood(estimate)
        + (value >= 30 && you.piety <= 170 ? "!" : "."));
}

// --- Items sacrificed ----------------------------------------------------------------------

// Rovirav Ezidi records what each unit was worth by item class; flesh and
// blood count as corpses, a corpse by its weight.
static void add_rovirav_sacrifice_value(const item_record& item, int value)
{
    // Chunks and blood potions must be tested before the general case, or their value would be
    // added under their own item class.
    if ((item.base_type == OBJ_FOOD && item.sub_type == FOOD_CHUNK) || is_blood_potion(item))
        you.sacrificed_by_class[OBJ_CORPSES] += value;
    else if (item.base_type == OBJ_CORPSES)
        you.sacrificed_by_class[OBJ_CORPSES] += item_mass(item);
    else
        you.sacrificed_by_class[item.base_type] += value;
}

// The chance in 20 that an orc's remains please Beogh, by who left them.
static int beogh_corpse_chance(const item_record& corpse)
{
    // orig_monnum is stored one higher than the monster type, so a 0 becomes -1 here and ends at
    // the ordinary chance of 4.
    const int left_by = corpse.orig_monnum - 1;
    int chance = left_by == MONS_VUROV_IDUV        ? 16
                 : left_by == MONS_ORC_HIGH_PRIEST ? 12
                 : left_by == MONS_ORC_PRIEST      ? 8
                                                   : 4;
    // The two deductions exclude each other, rot being tested first. A fresh corpse of an orc
    // priest has 8 in 20, a rotten one 7, an unrotten skeleton 6; the lowest possible result is 2,
    // so the chance stays positive.
    if (food_is_rotten(corpse))
        chance -= 1;
    else if (corpse.sub_type == CORPSE_SKELETON)
        chance -= 2;
    return chance;
}

// One unit of the offered stack; the piety it gave (0, 1 or 2).
static int sacrifice_unit(god_type god, const item_record& item, int value)
{
    switch (god)
    {
    case GOD_ROVIRAV_EZIDI:
    {
        int& countdown = you.attribute[ATTR_GIFT_COUNTDOWN];
        // The countdown to the next gift is rolled for each unit, pleasing or not, and stops at 0.
        if (countdown && x_in_y_chance(value, 800))
            --countdown;
        // Higher piety makes both rolls harder. At piety 100 a corpse pleases one time in 4,
        // whatever its value, and another item worth 40 has 21 chances in 80. The + 1 leaves even
        // a worthless item a chance.
        const bool pleased = item.base_type == OBJ_CORPSES
                                 ? one_chance_in(you.piety / 50 + 2)
                                 : x_in_y_chance(value / 2 + 1, you.piety / 2 + 30);
        int gain = 0;
        if (pleased)
        {
            gain = is_artefact(item) ? 2 : 1;
            gain_piety(gain);
        }
        // Recorded even when the unit gave no piety.
        add_rovirav_sacrifice_value(item, value);
        return gain;
    }
    case GOD_BEOGH:
        if (x_in_y_chance(beogh_corpse_chance(item), 20))
        {
            gain_piety(1);
            return 1;
        }
        return 0;
    case GOD_SHINING_ONE:
        gain_piety(1);
        return 1;
    default:
        return 0;
    }
}

// The items of the player's square that the god takes; how many were
// offered and how many the god did not want.
static void sacrifice_floor_items(god_type god, int& offered, int& refused)
{
    for (int index = igrd(you.pos()); index != NON_ITEM;)
    {
        item_record& item = mitm[index];
        // The item may be gone before the walk goes on.
        const int next = item.link;
        const int here = index;
        index = next;

        // Skipped without counting as refused, so a lone net draws no complaint from the god.
        if (is_stationary_net(item))
            continue;
        if (!god_likes_item(god, item))
        {
            ++refused;
            continue;
        }
        // An item the player holds back here, or at the prompt below, counts as neither offered
        // nor refused.
        if (!confirm_inscribed_action(item, 'D'))
        {
            mpr("Won't sacrifice {!D} inscribed item.");
            continue;
        }
        if ((is_orb_or_rune(item) || item.inscription.find("=p") != std::string::npos)
            && !yesno(("Really sacrifice " + item_name(item, DESC_NOCAP_A) + "?").c_str(), true,
                      'n'))
        {
            continue;
        }

        // Piety is rolled per unit, so the price is divided by the quantity and rounded down: a
        // price of 100 for 3 units gives 33. The max prevents a division by zero.
        const int value = shop_price_of(item, true) / std::max<int>(item.quantity, 1);
        int units_gained = 0;
        int first_gain = 0;
        for (int unit = 0; unit < item.quantity; ++unit)
        {
            const int gain = sacrifice_unit(god, item, value);
            if (gain > 0 && units_gained++ == 0)
                first_gain = gain;
        }
        // Sets the tone of the message for the whole stack: no pleasing unit gives 0, exactly one
        // gives its own gain, several give 2. Five units of which two gained 1 each therefore
        // count as 2.
        const int pleasure = units_gained == 0 ? 0 : units_gained == 1 ? first_gain : 2;
        // The message and the bookkeeping need the item's data, so both come before its slot is
        // released.
        offering_message(god, item, pleasure);
        item_was_destroyed(item, NON_MONSTER);
        destroy_item(here);
        ++offered;
    }
}

void offer_items()
{
    const god_type god = you.religion;
    if (god == GOD_NO_GOD)
        return;
    if (!god_accepts_sacrifices(god))
    {
        // A god who takes no sacrifices speaks up only when something lies on the square.
        if (igrd(you.pos()) != NON_ITEM)
            god_message(" doesn't care about such mundane gifts.", god);
        return;
    }

    yorel_state.enter_god_action(god);
    if (god == GOD_ZIN)
    {
        donate_to_zin();
        yorel_state.leave_god_action(god);
        return;
    }

    // Taken before the floor walk, so that a change of the favoured deck caused by this offering
    // can be seen afterwards.
    const int favoured_before = favoured_rovirav_deck();
    int offered = 0, refused = 0;
    sacrifice_floor_items(god, offered, refused);
    if (offered > 0)
        stash_tracker.update_stash(-1, -1);

    if (god == GOD_ROVIRAV_EZIDI && offered > 0)
    {
        const int which = favoured_rovirav_deck();
        // A new favourite is always announced; an unchanged one shows its symbol only one time in
        // 50.
        if (which != favoured_before || one_chance_in(50))
        {
            ASSERT(which >= 0 && which < 5);
            mprf_channel(MSGCH_GOD, "A symbol of %s coalesces before you, then vanishes.",
                         rovirav_deck_names[which]);
        }
    }
    else if (offered == 0 && refused > 0)
    {
        // Reached only when nothing was taken and something was unwanted. For Rovirav Ezidi the
        // unwanted things can only be decks, which is why that message speaks of them.
        if (god == GOD_SHINING_ONE)
            god_message(" only cares about evil items!", god);
        else if (god == GOD_BEOGH)
            god_message(" only cares about orcish remains!", god);
        else if (god == GOD_ROVIRAV_EZIDI)
            god_message(" expects you to use your decks, not offer them!", god);
    }
    yorel_state.leave_god_action(god);
}

// --- The destruction powers ----------------------------------------------------------------

// The books that burn: every spellbook but the manuals and the tome of
// Destruction.
static bool is_burnable_book(const item_record& item)
{
    return item.base_type == OBJ_BOOKS && item.sub_type != BOOK_MANUAL
           && item.sub_type != BOOK_DESTRUCTION;
}

// Burns the books of one cell; adds their piety and answers how many burned.
static int burn_books_at(const coord_def& where, int& piety_gain)
{
    int burned = 0;
    int rarity = 0;
    for (int index = igrd(where); index != NON_ITEM;)
    {
        item_record& item = mitm[index];
        const int here = index;
        index = item.link;
        if (!is_burnable_book(item))
            continue;
        if (!confirm_inscribed_action(item, 'D'))
        {
            mpr("Won't ignite {!D} inscribed book.");
            continue;
        }
        // Rarity is summed over the cell and sets the strength of the fire, while piety_gain is
        // the caller's running total over all cells.
        rarity += book_rarity(item.sub_type);
        // A book never identified pleases Vezu more.
        piety_gain += type_is_identified(item) ? 1 : 2;
        ++burned;
        destroy_item(here);
    }
    if (burned == 0)
        return 0;
    stash_tracker.update_stash(where.x, where.y);

    const int slot = env.cgrid(where);
    if (slot == NO_CLOUD)
    {
        // Three books with a summed rarity of 20 burn for random2(10) + 7, never more than 23. The
        // fire is the player's, as is an existing one that is fed below.
        place_cloud_by_whose(CLOUD_FIRE, where, std::min(random2(rarity / 2) + 4 + burned, 23),
                             KC_YOU);
        const bool one = burned == 1;
        mprf_channel(MSGCH_GOD, "The book%s burst%s into flames.", one ? "" : "s", one ? "s" : "");
    }
    else
    {
        mpr("The fire roars with new energy!");
        cloud_record& cloud = env.cloud[slot];
        // An existing cloud is fed instead of replaced; the caller has already skipped cells whose
        // cloud is not fire. The same three books add 5 * (random2(10) + 3), and this sum has no
        // cap here.
        cloud.decay += 5 * (random2(rarity / 2) + burned);
        cloud.set_whose(KC_YOU);
    }
    return burned;
}

bool burn_spellbooks()
{
    if (you.religion != GOD_VEZU)
        return false;
    yorel_state.enter_god_action(GOD_VEZU);

    // Checked before anything burns: one burnable book underfoot calls off the whole act,
    // including books further away.
    for (int index = igrd(you.pos()); index != NON_ITEM; index = mitm[index].link)
        if (is_burnable_book(mitm[index]))
        {
            mpr("Burning your own feet might not be such a smart idea!");
            yorel_state.leave_god_action(GOD_VEZU);
            return false;
        }

    int piety_gain = 0;
    for (radius_iterator ri(you.pos(), 8, true, true, true); ri; ++ri)
    {
        const coord_def where = *ri;
        if (grid_is_solid(grd(where)))
            continue;
        // Books under any cloud other than fire are left alone.
        const int slot = env.cgrid(where);
        if (slot != NO_CLOUD && env.cloud[slot].type != CLOUD_FIRE)
            continue;
        burn_books_at(where, piety_gain);
    }

    // Each burned book adds at least 1, so a positive gain means that something burned.
    const bool burned = piety_gain > 0;
    if (!burned)
        mpr("You cannot see a spellbook to ignite!");
    else
    {
        god_message(" is delighted!", GOD_VEZU);
        gain_piety(piety_gain);
    }
    yorel_state.leave_god_action(GOD_VEZU);
    return burned;
}

// Vediredi's pleasure in one destroyed weapon or missile.
static bool vediredi_pleased(const item_record& item, int value, bool evil)
{
    // Evil items please without a roll. The rest get two price rolls, first against 250, then an
    // easier one against 100 (10 for missiles) that also needs one chance in piety / 50 + 1:
    // certain below piety 50, one in 4 at 150.
    if (evil)
        return true;
    if (const int pleasure = random2(value); pleasure >= random2(250))
        return true;
    const bool missile = item.base_type == OBJ_MISSILES;
    const int worth = random2(value);
    if (worth >= random2(missile ? 10 : 100) && one_chance_in(you.piety / 50 + 1))
        return true;
    // Weapons that failed both rolls still please while piety is under the first threshold or
    // penance is owed; missiles never get this.
    return !missile && (you.piety < piety_threshold(0) || you.penance[GOD_VEDIREDI]);
}

bool destroy_weapons_offering()
{
    if (you.religion != GOD_VEDIREDI)
        return false;
    yorel_state.enter_god_action(GOD_VEDIREDI);

    bool destroyed = false;
    for (int index = igrd(you.pos()); index != NON_ITEM;)
    {
        item_record& item = mitm[index];
        const int here = index;
        index = item.link;
        if ((item.base_type != OBJ_WEAPONS && item.base_type != OBJ_MISSILES)
            || is_stationary_net(item))
        {
            continue;
        }
        if (!confirm_inscribed_action(item, 'D'))
        {
            mpr("Won't destroy {!D} inscribed item.");
            continue;
        }

        // Price of a single unit, although the stack is judged by one call and brings at most 1
        // piety: twenty arrows earn no more than one.
        const int value = shop_price_of(item, false) / std::max<int>(item.quantity, 1);
        const bool evil = is_evil_item(item);
        const bool pleased = vediredi_pleased(item, value, evil);
        // A holy wrath weapon is announced as reclaimed by the Shining One in place of the usual
        // message, yet a pleased Vediredi still grants the piety below.
        if (item.base_type == OBJ_WEAPONS && weapon_brand_of(item) == SPWPN_HOLY_WRATH)
        {
            god_message(std::string(" ") + (pleased ? "gladly " : "") + "reclaims "
                            + item_name(item, DESC_NOCAP_THE) + ".",
                        GOD_SHINING_ONE);
        }
        else
        {
            offering_message(GOD_VEDIREDI, item, pleased ? 1 : 0);
            if (evil)
            {
                const bool one = item.quantity == 1;
                god_message(std::string(" welcomes the destruction of ") + (one ? "this" : "these")
                                + " evil weapon" + (one ? "" : "s") + ".",
                            GOD_VEDIREDI);
            }
        }
        if (pleased)
            gain_piety(1);
        destroy_item(here);
        // Set for displeasing items as well, so the result tells whether anything was destroyed,
        // not whether piety was gained.
        destroyed = true;
    }

    if (destroyed)
        stash_tracker.update_stash(-1, -1);
    else
        mpr("There are no weapons here to destroy!");
    yorel_state.leave_god_action(GOD_VEDIREDI);
    return destroyed;
}
