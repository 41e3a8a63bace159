/*
 * Decides when the player's god rewards a worshipper and carries the reward out. consider_god_gift
 * is the gate: for gods other than Zin it needs no penance and a gift timeout of zero, then hands
 * over to one branch by the kind of gift, and each branch makes its own piety rolls. An item gift
 * that comes off raises the timeout, which shuts the gate again, and adds to you.num_gifts and the
 * journal. Friendly undead are only queued here, so a callback records that gift later. The weapon
 * blessing and the mutation cure stand outside the gate: they count as gifts but leave the timeout
 * alone.
 */
#include "religion/god_gifts.h"
#include "magic/holy_word_torment.h"
#include "player/burden.h"
#include "player/gods.h"
#include "religion/religion.h"

#include <algorithm>
#include <array>
#include <string>

#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/acquire.h"
#include "item_rules/artefact_making.h"
#include "item_rules/enchant.h"
#include "item_rules/makeitem.h"
#include "items/decks.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_place.h"
#include "monsters/monster_type.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/skills2.h"
#include "player/stock_messages.h"
#include "player_rules/hunger_changes.h"
#include "player_rules/mutate.h"
#include "chronicle/notes.h"
#include "religion/followers.h"
#include "religion/god_monsters.h"
#include "religion/piety.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"

REVISION("$Rev: 10416 $");

// Book types the gods give.
static constexpr int BOOK_CONJURATIONS_I = 3;
static constexpr int BOOK_CONJURATIONS_II = 4;
static constexpr int BOOK_SUMMONINGS = 7;
static constexpr int BOOK_DEATH = 15;
static constexpr int BOOK_NECROMANCY = 22;
static constexpr int BOOK_CALLINGS = 23;
static constexpr int BOOK_UNLIFE = 30;
static constexpr int NO_BOOK = -1;

static constexpr const char* GIFT_INSCRIPTION = "god gift";

// Tested before an item gift is made, since such gifts are put on the player's own square.
static bool standing_in_deep_liquid() { return is_deep_liquid_feature(grd(you.pos())); }

static void note_gift(god_type god)
{
    record_journal_note(make_journal_note(NOTE_GOD_GIFT, god, 0, "", ""));
}

// The steps that close every gift of the player's god.
static void record_gift(int timeout)
{
    // The god is read from the player, so this suits only gifts of the god now worshipped. The
    // timeout comes on top of what is already running, which lets a caller add a share of its own,
    // as the armour and Viruvor's books do.
    const god_type god = you.religion;
    god_message(" grants you a gift!", god);
    more_prompt();
    add_gift_timeout(timeout);
    ++you.num_gifts[god];
    note_gift(god);
}

// A made item put at the player's feet and inscribed; false when nothing
// lies there afterwards.
static bool place_gift_item(int index)
{
    // NON_ITEM must be ruled out before the index reaches mitm, and the item is looked at again
    // after the move because the move alone does not prove that it still exists.
    if (index == NON_ITEM || !copy_item_to_cell(index, you.pos()) || !is_valid_item(mitm[index]))
        return false;
    mitm[index].inscription = GIFT_INSCRIPTION;
    return true;
}

// An acquirement for the god; what it made is inscribed like every gift.
// True when the acquirement took place.
static bool acquire_gift(item_class_type wanted, god_type god, bool quiet)
{
    int index = NON_ITEM;
    if (!acquirement_menu(wanted, god, quiet, &index))
        return false;
    // An acquirement can succeed without leaving a valid item behind; the result is then still
    // true and the caller records the gift.
    if (index != NON_ITEM && is_valid_item(mitm[index]))
        mitm[index].inscription = GIFT_INSCRIPTION;
    return true;
}

// --- Zin's food at prayer ---------------------------------------------------------

static void zin_feeds_the_starving()
{
    if (!zin_sustains(true))
        return;
    god_speaks(GOD_ZIN, "Your stomach feels content.");
    set_hunger(6000, false);
    // The price is at least 5 piety, or at least 10 while a gift timeout is running. It must be
    // worked out before the next line, which starts or lengthens that very timeout.
    lose_piety(random2avg(10, 2) + (you.gift_timeout ? 10 : 5));
    add_gift_timeout(30 + random2avg(10, 2));
}

// --- Books ----------------------------------------------------------------------------

static bool had_book(int book) { return you.books_seen[book]; }

// The order of the list is the order of giving: the earliest book not yet seen wins, and NO_BOOK
// means that all of them were seen.
static int first_book_not_had(std::initializer_list<int> books)
{
    for (int book : books)
        if (!had_book(book))
            return book;
    return NO_BOOK;
}

// Picks a conjuration book first, then lets a summoning book replace it when Summonings is the
// higher skill or no conjuration book is left. If the summoning books are all seen too, the
// conjuration choice stands, so NO_BOOK comes back only when both lists are used up.
static int viruvor_book()
{
    int book = NO_BOOK;
    if (!had_book(BOOK_CONJURATIONS_I))
        book = pick_conjuration_book();
    else if (!had_book(BOOK_POWER))
        book = BOOK_POWER;
    else if (!had_book(BOOK_ANNIHILATIONS))
        book = BOOK_ANNIHILATIONS;

    if (you.skills[SK_SUMMONINGS] > you.skills[SK_CONJURATIONS] || book == NO_BOOK)
    {
        const int summoning = first_book_not_had({BOOK_CALLINGS, BOOK_SUMMONINGS, BOOK_DEMONOLOGY});
        if (summoning != NO_BOOK)
            book = summoning;
    }
    return book;
}

static void book_gift(god_type god)
{
    // Both tests must pass: at piety 161 the roll is 0 to 160 and 60 of those 161 results exceed
    // 100, while at 160 or less no book comes at all.
    if (you.piety <= 160 || random2(you.piety) <= 100)
        return;

    int book = NO_BOOK;
    if (god == GOD_DOVEZIZEZAVIR)
        book = first_book_not_had({BOOK_NECROMANCY, BOOK_DEATH, BOOK_UNLIFE, BOOK_NECRONOMICON});
    else if (god == GOD_VIRUVOR)
        book = viruvor_book();
    // Zor Uzod passes without a chosen book because the acquirement below makes the choice.
    if (god != GOD_ZOR_UZOD && book == NO_BOOK)
        return;
    if (standing_in_deep_liquid())
        return;

    bool given = false;
    if (god == GOD_ZOR_UZOD)
        given = acquire_gift(OBJ_BOOKS, god, true);
    else
        given =
            place_gift_item(create_item(1, OBJ_BOOKS, book, true, 1, ITEM_RACE_RANDOM, 0, 0, god));
    if (!given)
        return;

    record_gift(40 + random2avg(19, 2));
    // Viruvor's books cost a further 10 to 19 on top of the timeout from record_gift.
    if (god == GOD_VIRUVOR)
        add_gift_timeout(10 + random2(10));
}

// --- Arms ---------------------------------------------------------------------------------

// The first launcher of the pack trained by the skill; null when none.
static const item_record* launcher_for(int skill)
{
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        const item_record& item = you.inv[slot];
        if (is_valid_item(item) && is_range_weapon(item) && weapon_skill(item) == skill)
            return &item;
    }
    return nullptr;
}

// The missiles of the pack that the launcher fires (darts without one).
static int fitting_missiles(const item_record* launcher)
{
    // Callers reach this without a launcher only when the skill is darts, so counting darts is
    // then the right measure.
    const int ammo = launcher ? weapon_ammo_type(*launcher) : MI_DART;
    int count = 0;
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        const item_record& item = you.inv[slot];
        if (!is_valid_item(item) || item.base_type != OBJ_MISSILES)
            continue;
        // Sling bullets are a separate missile type, so a launcher that takes stones has to count
        // them as well.
        if (item.sub_type == ammo || (ammo == MI_STONE && item.sub_type == MI_SLING_BULLET))
            count += item.quantity;
    }
    return count;
}

// Tries weapons or armour first and missiles only if that first gate fails. Once the gate is
// passed the function returns even when the acquirement gave nothing, so one call never tries
// both.
static void arms_gift(god_type god)
{
    // At piety 150 the roll is 0 to 149 and 29 results exceed 120; with the one in four that makes
    // about 5 percent.
    if (you.piety > 130 && random2(you.piety) > 120 && !standing_in_deep_liquid()
        && one_chance_in(4))
    {
        bool given = false;
        // Vezu's gift here is always a weapon; for the other gods a coin decides between weapon
        // and armour.
        if (god == GOD_VEZU || coinflip())
            given = acquire_gift(OBJ_WEAPONS, god, false);
        else
        {
            given = acquire_gift(OBJ_ARMOUR, god, false);
            // Armour holds the god back whether or not it came.
            add_gift_timeout(20 + random2avg(15, 2));
        }
        if (given)
            record_gift(30 + random2avg(19, 2));
        return;
    }

    const int skill = highest_skill(SK_SLINGS, SK_THROWING, -1);
    const item_record* launcher = launcher_for(skill);
    // Missiles go to a player with at least 8 in the best missile skill who carries a matching
    // launcher, or needs none for darts. The stock limit is rolled from 20 to 54: fewer than 20
    // fitting missiles never stop the gift, 54 or more always do.
    if (you.piety > 80 && random2(you.piety) > 70 && !standing_in_deep_liquid() && one_chance_in(8)
        && you.skills[skill] >= 8 && (launcher || skill == SK_DARTS)
        && fitting_missiles(launcher) < 20 + random2(35))
    {
        if (acquire_gift(OBJ_MISSILES, god, false))
            record_gift(4 + roll_dice(2, 4));
    }
}

// --- Undead servants ----------------------------------------------------------------------

static void undead_servant_gift()
{
    // Passing this roll means piety is above the threshold, so the power below is at least 1 * 20
    // / 9 = 2 and the servant roll has a range to draw from. At 9 above the threshold the power is
    // 20, at 45 above it is 100.
    if (random2(you.piety) < piety_threshold(2) || !one_chance_in(4))
        return;
    deroverided_undead_servants((you.piety - piety_threshold(2)) * 20 / 9, false);
    queue_delayed_monster_message(" grants you @an@ undead servant@s@!", "",
                                  deroverided_servant_placed);
}

// Rows must rise by last_roll and end at 99, as the search takes the first row that reaches the
// roll. A row's chance is the gap to the row before: the wight covers 15 to 29, 15 rolls.
struct servant_row
{
    int last_roll; // the row holds rolls up to this
    int type;
};

// Rolls 0..99; the flying skulls come in numbers.
static const servant_row servant_table[] = {
    {14, MONS_WRAITH},          {29, MONS_WIGHT},
    {39, MONS_FLYING_SKULL},    {48, MONS_SPECTRAL_WARRIOR},
    {56, MONS_ROTTING_HULK},    {63, MONS_SKELETAL_WARRIOR},
    {69, MONS_FREEZING_WRAITH}, {75, MONS_FLAMING_CORPSE},
    {80, MONS_GHOUL},           {85, MONS_MUMMY},
    {89, MONS_VAMPIRE},         {93, MONS_HUNGRY_GHOST},
    {96, MONS_FLAYED_GHOST},    {98, MONS_SKELETAL_DRAGON},
    {99, MONS_DEATH_COB},
};

int deroverided_undead_servants(int power, bool hostile)
{
    // Power caps the roll, so weak calls reach only the top of the table: power 20 rolls 0 to 19,
    // a wraith or a wight. Power above 100 adds nothing.
    const int roll = random2(std::min(power, 100));
    int type = MONS_DEATH_COB;
    for (const servant_row& row : servant_table)
        if (roll <= row.last_roll)
        {
            type = row.type;
            break;
        }
    const int number = type == MONS_FLYING_SKULL ? 2 + random2(4) : 1;

    placement_request request;
    request.type = type;
    request.base_type = MONS_PROGRAM_BUG;
    request.behaviour = hostile ? BEH_HOSTILE : BEH_FRIENDLY;
    request.pos = you.pos();
    request.foe = MHITYOU;
    request.god = GOD_DEROVERIDED;
    request.power = you.your_level;
    request.level_type = you.level_type;

    // The queued servants are announced by the message that undead_servant_gift queues after this
    // call.
    if (!hostile)
    {
        for (int i = 0; i < number; ++i)
            queue_delayed_monster(request);
        return 0;
    }
    int created = 0;
    for (int i = 0; i < number; ++i)
        created += create_monster_near(request, true) != -1;
    return created;
}

// --- Rovirav Ezidi's decks ------------------------------------------------------------------

// The item classes whose sacrifices count towards each deck, in the order
// of the decks (escape, destruction, dungeons, summonings, wonders).
struct deck_source
{
    int deck;
    std::initializer_list<int> classes;
};

// Code elsewhere uses positions in this table, not deck types: deck_weight switches on them and
// favoured_rovirav_deck returns one. No class stands in two rows, so lowering one deck's classes
// leaves the other weights alone.
static const deck_source deck_sources[] = {
    {MISC_DECK_OF_ESCAPE, {OBJ_ARMOUR}},
    {MISC_DECK_OF_DESTRUCTION, {OBJ_WEAPONS, OBJ_STAVES, OBJ_MISSILES}},
    {MISC_DECK_OF_DUNGEONS, {OBJ_MISCELLANY, OBJ_JEWELLERY, OBJ_BOOKS, OBJ_GOLD}},
    {MISC_DECK_OF_SUMMONING, {OBJ_CORPSES}},
    {MISC_DECK_OF_WONDERS, {OBJ_POTIONS, OBJ_SCROLLS, OBJ_WANDS, OBJ_FOOD}},
};

static int deck_weight(size_t index)
{
    int weight = 0;
    for (int cls : deck_sources[index].classes)
        weight += you.sacrificed_by_class[cls];
    // The extra 1 for escape and destruction keeps the total above zero, so a player without
    // sacrifices has weights 1, 1, 0, 0, 0 and can still be given a deck. Corpses count half,
    // rounded down.
    switch (index)
    {
    case 0:
    case 1:
        return weight + 1;
    case 3:
        return weight / 2;
    default:
        return weight;
    }
}

std::array<int, NUM_ROVIRAV_DECKS> rovirav_deck_weights()
{
    static_assert(std::size(deck_sources) == NUM_ROVIRAV_DECKS, "one source row per deck");
    std::array<int, NUM_ROVIRAV_DECKS> weights{};
    for (size_t i = 0; i < weights.size(); ++i)
        weights[i] = deck_weight(i);
    return weights;
}

// This is only the likeliest deck; the gift itself is drawn at random by the same weights.
int favoured_rovirav_deck()
{
    const std::array<int, NUM_ROVIRAV_DECKS> weights = rovirav_deck_weights();
    // The first of equal weights wins.
    return static_cast<int>(std::max_element(weights.begin(), weights.end()) - weights.begin());
}

void rovirav_deck_gift()
{
    if (standing_in_deep_liquid())
        return;
    const bool first = you.num_gifts[GOD_ROVIRAV_EZIDI] == 0;
    // The first deck is certain once piety + 1 reaches the first threshold. Later ones need the
    // countdown at zero and two rolls: at piety 99, one in three times 100 in 200, or one in six.
    if (first ? !x_in_y_chance(you.piety + 1, piety_threshold(1))
              : !(one_chance_in(3) && x_in_y_chance(you.piety + 1, 200)
                  && you.attribute[ATTR_GIFT_COUNTDOWN] == 0))
    {
        return;
    }

    const std::array<int, NUM_ROVIRAV_DECKS> weights = rovirav_deck_weights();
    const int chosen = choose_random_weighted(weights.begin(), weights.end());
    // Takes about a fifth off the counts that led to this deck, so the next choice leans
    // elsewhere. Dividing first rounds down to a multiple of 4: 100 becomes 80, 9 becomes 4, and
    // anything below 5 becomes 0.
    for (int cls : deck_sources[chosen].classes)
        you.sacrificed_by_class[cls] = you.sacrificed_by_class[cls] / 5 * 4;

    const int index = create_item(1, OBJ_MISCELLANY, deck_sources[chosen].deck, true, 1,
                                  ITEM_RACE_RANDOM, 0, 0, GOD_ROVIRAV_EZIDI);
    if (index == NON_ITEM)
        return;

    const int piety = you.piety;
    // Piety moves the weight from common to the better decks: 95, 5 and 0 at piety 0, but 5, 60
    // and 35 at piety 200. Rounding can leave the sum just under 100, which is harmless for
    // weights.
    const int rarity =
        choose_weighted(95 - piety * 90 / 200, DECK_RARITY_COMMON, 5 + piety * 55 / 200,
                        DECK_RARITY_RARE, piety * 35 / 200, DECK_RARITY_LEGENDARY, 0);
    item_record& deck = mitm[index];
    deck.special = rarity;
    deck.colour = static_cast<uint8_t>(deck_rarity_colour(rarity));
    deck.inscription = GIFT_INSCRIPTION;
    int placed = index;
    copy_item_to_cell(placed, you.pos());

    god_message(" grants you a gift!", GOD_ROVIRAV_EZIDI);
    more_prompt();
    stock_message(STOCK_SOMETHING_APPEARS);
    // The countdown is checked in this function, while the gift timeout is checked by
    // consider_god_gift; a deck sets both.
    you.attribute[ATTR_GIFT_COUNTDOWN] = 10;
    add_gift_timeout(5 + random2avg(9, 2));
    ++you.num_gifts[GOD_ROVIRAV_EZIDI];
    note_gift(GOD_ROVIRAV_EZIDI);
}

// --- The gift after a piety gain --------------------------------------------------------

void consider_god_gift(bool prayer)
{
    ASSERT(you.religion != GOD_NO_GOD);
    const god_type god = you.religion;
    // After a piety gain any god but Zin; at prayer Zin alone.
    if ((god == GOD_ZIN) != prayer)
        return;

    // The helpers may return early at many points, but this function does not between here and the
    // matching leave call, so the two stay paired.
    yorel_state.enter_god_action(god);
    if (god == GOD_ZIN)
        zin_feeds_the_starving();
    else if (!you.penance[god] && you.gift_timeout == 0)
    {
        if (god_gives_books(god))
            book_gift(god);
        else if (god_gives_arms(god))
            arms_gift(god);
        else if (god_gives_servants(god))
            undead_servant_gift();
        else if (god_gives_decks(god))
            rovirav_deck_gift();
    }
    yorel_state.leave_god_action(god);
}

// --- One-time blessings ----------------------------------------------------------------------

// The blessed weapon becomes an artefact: a long blade, or a weapon still
// demonic after its blessing.
bool blessing_makes_artefact(const item_record& weapon)
{
    return weapon_skill(weapon) == SK_LONG_BLADES || is_demonic_weapon(weapon);
}

bool bless_weapon(god_type god, int brand, int colour)
{
    item_record* const found = you.weapon(0);
    ASSERT(found);
    item_record& weapon = *found;
    // Refusals come before the question and before any change, so a false result leaves the weapon
    // as it was.
    if (is_artefact(weapon) || is_range_weapon(weapon))
        return false;
    if (!yesno("Do you wish to have your weapon blessed?", true, 'n'))
        return false;

    // A temporary brand is ended before the permanent one is set, so its timer does not run on
    // against the new brand.
    you.duration[DUR_WEAPON_BRAND] = 0;
    set_equip_desc(weapon, GLOWING_APPEARANCE);
    set_item_ego_type(weapon, OBJ_WEAPONS, brand);
    weapon.colour = static_cast<uint8_t>(colour);

    const bool was_cursed = item_cursed(weapon);
    // To-hit and damage each get one sure attempt and a second on a coin flip.
    enchant_weapon_effect(ENCHANT_TO_HIT, true, weapon);
    if (coinflip())
        enchant_weapon_effect(ENCHANT_TO_HIT, true, weapon);
    enchant_weapon_effect(ENCHANT_TO_DAM, true, weapon);
    if (coinflip())
        enchant_weapon_effect(ENCHANT_TO_DAM, true, weapon);
    if (was_cursed)
        do_uncurse_item(weapon);

    if (god == GOD_SHINING_ONE)
    {
        // The kind is changed before the artefact test, which must judge the blessed weapon and
        // not the one the player brought.
        bless_weapon_kind(weapon, true);
        if (blessing_makes_artefact(weapon))
        {
            origin_set_gift(weapon, GOD_SHINING_ONE);
            make_item_artefact(weapon);
        }
        update_burden_state();
    }

    you.redraw_weapon = true;
    ++you.num_gifts[god];
    note_gift(you.religion);

    // The tint is meant for this single redraw and is cleared at once, so later redraws are plain.
    you.flash_colour = static_cast<uint8_t>(colour);
    redraw_dungeon_view(true, false);
    you.flash_colour = 0;
    mpr("Your weapon shines brightly!", MSGCH_GOD);
    god_message(" booms: Use this gift wisely!", you.religion);

    if (god == GOD_SHINING_ONE)
    {
        holy_word_area(100, -5, you.pos(), true, nullptr);
        for (radius_iterator ri(you.pos(), 3); ri; ++ri)
            if (cell_is_bloody(*ri))
                env.remembered_map(*ri).flags &= ~MAP_BLOODY_FLAG;
    }
    return true;
}

bool cure_all_mutations()
{
    // Checked first so that a player without mutations is not charged with a gift or a journal
    // note.
    if (count_mutations(false, false) == 0)
    {
        mpr("You have no mutations to be cured!");
        return false;
    }
    ++you.num_gifts[GOD_ZIN];
    note_gift(you.religion);
    god_message(" draws all chaos from your body!", you.religion);
    remove_all_mutations();
    return true;
}
