/*
 * Fills in a new item's record for each class handled here, starting with its kind and going on to
 * the pluses, special value and quantity that depend on it. A `force_type` of OBJ_RANDOM asks for
 * a draw, while another value is stored as given and skips the rarity and god filters. Draws come
 * from weighted tables or from plain rolls, with unwanted results drawn again a bounded number of
 * times. The kind goes into the item before helpers that take the whole item run, such as the
 * blood timers, rod charges and deck setup. Jewellery and books may turn into artefacts on the
 * way, and jewellery can then return early.
 */
#include "item_rules/makeitem_other.h"

#include <algorithm>
#include <iterator>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/makeitem.h"
#include "items/blood_potions.h"
#include "items/decks.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart_roll.h"
#include "items/randart_unrand.h"
#include "items/spellbooks.h"
#include "magic/spl-book.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/branch.h"

REVISION("$Rev: 10480 $");

namespace
{
struct weighted_kind
{
    // Relative to the other rows of the same table; the sum need not be a round number.
    int weight;
    int kind;
};

// Subtracts row weights from one roll until the rest falls inside a row. With weights 250, 300 and
// 100, a roll of 260 misses the first row, becomes 10 and lands in the second.
template <size_t N> int pick_weighted(const weighted_kind (&table)[N])
{
    int total = 0;
    for (const weighted_kind& row : table)
        total += row.weight;
    int roll = random2(total);
    for (const weighted_kind& row : table)
    {
        if (roll < row.weight)
            return row.kind;
        roll -= row.weight;
    }
    // Reached only if the roll was not below the sum of the weights; it makes sure a valid kind
    // comes back.
    return table[N - 1].kind;
}

// Redraws that only a long run of bad luck repeats stop after this many; the
// last draw then stands.
constexpr int MAX_REDRAWS = 1000;
} // namespace

// The random draws of scrolls, jewellery and potions ask this to decide on a redraw. Rings and
// amulets share one run of sub-types, so a single case covers both.
bool is_xom_unwanted_gift(int base_type, int sub_type)
{
    switch (base_type)
    {
    case OBJ_SCROLLS:
        return sub_type == SCR_IDENTIFY || sub_type == SCR_REMOVE_CURSE
               || sub_type == SCR_DETECT_CURSE || sub_type == SCR_MAGIC_MAPPING;
    case OBJ_JEWELLERY:
        return sub_type == RING_TELEPORT_CONTROL || sub_type == AMU_RESIST_MUTATION;
    case OBJ_POTIONS:
        return sub_type == POT_CURE_MUTATION;
    default:
        return false;
    }
}

static bool xom_gift(int gift_god) { return gift_god == GOD_XOM; }

// --- Wands ------------------------------------------------------------------

void generate_wand(item_record& item, int force_type)
{
    // The redraw below is itself not tested, so a favoured wand can still come up on the second
    // draw. Fireball and teleportation are redrawn half the time, the other three every time.
    int type = force_type;
    if (force_type == OBJ_RANDOM)
    {
        type = random2(NUM_WANDS);
        // The wands a player likes best are made rarer by one redraw.
        if (type == WAND_INVISIBILITY || type == WAND_HASTING || type == WAND_HEALING
            || ((type == WAND_FIREBALL || type == WAND_TELEPORTATION) && coinflip()))
            type = random2(NUM_WANDS);
    }
    item.sub_type = static_cast<uint8_t>(type);

    // Bound of the averaged roll for `plus`: the strong wands get half the usual bound and the
    // simple attack wands nearly twice. It is chosen by the final kind, so forced wands follow it
    // too.
    int n = 16;
    switch (type)
    {
    case WAND_HASTING:
    case WAND_HEALING:
    case WAND_INVISIBILITY:
        n = 8;
        break;
    case WAND_FLAME:
    case WAND_FROST:
    case WAND_MAGIC_DARTS:
    case WAND_RANDOM_EFFECTS:
        n = 28;
        break;
    default:
        break;
    }
    // The average can be zero, so the floor of 1 keeps a new wand from starting empty.
    item.plus = static_cast<int16_t>(std::max(1, random2avg(n, 3)));
    item.plus2 = 0;
}

// --- Food -------------------------------------------------------------------

// A monster type that leaves a corpse, for a chunk of its flesh.
static int random_chunk_species()
{
    // Several monster numbers may map to one species, which makes that species likelier. The loop
    // is bounded, and a rat stands in if no draw fits.
    for (int tries = 0; tries < 1000; ++tries)
    {
        // Numbers without a row of their own read the program bug: no corpse.
        const int type = mons_species(random2(NUM_MONSTERS));
        // The row is tested first, so the weight is asked only for a type that has one.
        if (species_row(type) && mons_type_weight(type) > 0)
            return type;
    }
    return MONS_RAT;
}

void generate_food(item_record& item, int force_type)
{
    // The weights add up to 1000, so 10 is one percent. Chunks are not listed and come only from a
    // forced kind.
    static const weighted_kind table[] = {
        {250, FOOD_MEAT_RATION}, {300, FOOD_BREAD_RATION}, {100, FOOD_PEAR},
        {100, FOOD_APPLE},       {100, FOOD_CHOKO},        {10, FOOD_CHEESE},
        {10, FOOD_PIZZA},        {10, FOOD_SNOZZCUMBER},   {10, FOOD_APRICOT},
        {10, FOOD_ORANGE},       {10, FOOD_BANANA},        {10, FOOD_STRAWBERRY},
        {10, FOOD_RAMBUTAN},     {10, FOOD_LEMON},         {10, FOOD_GRAPE},
        {10, FOOD_SULTANA},      {10, FOOD_LYCHEE},        {10, FOOD_BEEF_JERKY},
        {10, FOOD_SAUSAGE},      {5, FOOD_HONEYCOMB},      {5, FOOD_ROYAL_JELLY},
    };
    item.sub_type =
        static_cast<uint8_t>(force_type != OBJ_RANDOM ? force_type : pick_weighted(table));

    if (item.sub_type == FOOD_CHUNK)
    {
        // For a chunk, `plus` holds the species of the flesh and `special` a value from 100 to 200
        // in steps of ten.
        item.plus = static_cast<int16_t>(random_chunk_species());
        item.special = 100 + 10 * random2(11);
    }

    item.quantity = 1;
    if (item.sub_type != FOOD_MEAT_RATION && item.sub_type != FOOD_BREAD_RATION)
    {
        // This can add nothing, since the roll gives 0 to 2. The small fruits below get at least
        // three more on top, while the two rations stay single.
        if (one_chance_in(80))
            item.quantity += static_cast<int16_t>(random2(3));
        if (item.sub_type == FOOD_STRAWBERRY || item.sub_type == FOOD_GRAPE
            || item.sub_type == FOOD_SULTANA)
            item.quantity += static_cast<int16_t>(3 + random2avg(15, 2));
    }
}

// --- Scrolls ----------------------------------------------------------------

// One draw of a random scroll; `d` is the depth roll the level-dependent
// entries compare against.
static int random_scroll_type(int item_level, int d)
{
    // Must not be made static: several rows depend on the arguments, and a static table would keep
    // the choices of the first call. The weights add up to 10000. With `item_level` and `d` both
    // at 3 or less, teleportation gathers 802 + 321 + 3 * 160 = 1603, about 16 percent.
    const weighted_kind table[] = {
        {1797, SCR_IDENTIFY},
        {1305, SCR_REMOVE_CURSE},
        {802, SCR_TELEPORTATION},
        {642, SCR_DETECT_CURSE},
        {321, SCR_FEAR},
        {321, SCR_NOISE},
        {321, SCR_MAGIC_MAPPING},
        {321, SCR_FOG},
        {321, SCR_RANDOM_USELESSNESS},
        {321, SCR_CURSE_WEAPON},
        {321, SCR_CURSE_ARMOUR},
        {321, SCR_RECHARGING},
        {321, SCR_BLINKING},
        {161, SCR_PAPER},
        {321, SCR_ENCHANT_ARMOUR},
        {321, SCR_ENCHANT_WEAPON_I},
        {321, SCR_ENCHANT_WEAPON_II},
        // The rarer scrolls stand in for common ones until deep enough.
        {321, item_level > 3 ? SCR_IMMOLATION : SCR_TELEPORTATION},
        {160, d > 3 ? SCR_ACQUIREMENT : SCR_TELEPORTATION},
        {160, d > 3 ? SCR_ENCHANT_WEAPON_III : SCR_TELEPORTATION},
        {160, d > 3 ? SCR_SUMMONING : SCR_DETECT_CURSE},
        {160, d > 3 ? SCR_VULNERABILITY : SCR_PAPER},
        {160, d > 6 ? SCR_VORPALISE_WEAPON : SCR_TELEPORTATION},
        {160, d > 6 ? SCR_TORMENT : SCR_DETECT_CURSE},
        {160, d > 6 ? SCR_HOLY_WORD : SCR_DETECT_CURSE},
    };
    return pick_weighted(table);
}

void generate_scroll(item_record& item, int force_type, int item_level, int gift_god)
{
    int type = force_type;
    if (force_type == OBJ_RANDOM)
    {
        // Rolled once and shared by the redraws, so a rejected scroll does not get a new depth. At
        // level 9 `d` runs from 0 to 9: six values in ten pass `d > 3` and three in ten pass `d >
        // 6`.
        const int d = random2(item_level + 1);
        type = random_scroll_type(item_level, d);
        for (int tries = 0;
             xom_gift(gift_god) && is_xom_unwanted_gift(OBJ_SCROLLS, type) && tries < MAX_REDRAWS;
             ++tries)
            type = random_scroll_type(item_level, d);
    }
    item.sub_type = static_cast<uint8_t>(type);

    // The strongest scrolls come singly even when the kind was forced. Others are a pair or a
    // triple once in 24.
    switch (type)
    {
    case SCR_VORPALISE_WEAPON:
    case SCR_ENCHANT_WEAPON_III:
    case SCR_ACQUIREMENT:
    case SCR_TORMENT:
    case SCR_HOLY_WORD:
        item.quantity = 1;
        break;
    default:
        item.quantity = one_chance_in(24) ? (coinflip() ? 2 : 3) : 1;
        break;
    }
    item.plus = 0;
}

// --- Jewellery --------------------------------------------------------------

int get_random_ring_type()
{
    // Relies on the rings being numbered from 0 to LAST_RING without gaps. The four sought-after
    // rings stand one time in three; otherwise the second draw stands, whatever it is.
    int r = random2(LAST_RING + 1);
    if ((r == RING_INVISIBILITY || r == RING_REGENERATION || r == RING_TELEPORT_CONTROL
         || r == RING_SLAYING)
        && !one_chance_in(3))
        r = random2(LAST_RING + 1);
    return r;
}

// Uniform over the amulet numbers with both ends included, hence the + 1.
int get_random_amulet_type() { return AMU_FIRST_AMULET + random2(LAST_AMULET - AMU_FIRST_AMULET + 1); }

// Decides which rings roll a `plus`; other jewellery gets 0. Slaying also rolls `plus2` in
// generate_jewellery.
static bool ring_has_plus(int type)
{
    switch (type)
    {
    case RING_PROTECTION:
    case RING_STRENGTH:
    case RING_SLAYING:
    case RING_EVASION:
    case RING_DEXTERITY:
    case RING_INTELLIGENCE:
        return true;
    default:
        return false;
    }
}

static int random_jewellery_type()
{
    return one_chance_in(4) ? get_random_amulet_type() : get_random_ring_type();
}

// Tries a fixed artefact, then picks the kind, rolls the pluses, tries a random artefact and last
// rolls for a curse. The order matters: both artefact exits skip what follows them.
void generate_jewellery(item_record& item, bool allow_artefacts, int force_type, int item_level,
                        int gift_god)
{
    // Rare even when deep enough: at level 3 the last roll is 110 in 2000, and one in 20 of that
    // leaves about 0.3 percent.
    if (allow_artefacts && item_level > 2 && you.level_type != LEVEL_ABYSS
        && you.level_type != LEVEL_PANDEMONIUM && one_chance_in(20)
        && x_in_y_chance(3 * item_level + 101, 2000))
    {
        // A row of -1 means no artefact was found. In that case, or if making it fails, generation
        // goes on with ordinary jewellery.
        const int row = find_unused_unrandart(OBJ_JEWELLERY, force_type);
        if (row != -1 && make_item_from_unrandart_table(item, row))
            return;
    }

    int type = force_type;
    if (force_type == OBJ_RANDOM)
    {
        // A redraw starts over from the choice between ring and amulet, so a rejected ring may be
        // replaced by an amulet.
        type = random_jewellery_type();
        for (int tries = 0;
             xom_gift(gift_god) && is_xom_unwanted_gift(OBJ_JEWELLERY, type) && tries < MAX_REDRAWS;
             ++tries)
            type = random_jewellery_type();
    }
    item.sub_type = static_cast<uint8_t>(type);

    item.plus2 = 0;
    if (ring_has_plus(type))
    {
        // The result is never zero. One ring in five is bad: -2 or -3, then one time in three
        // lowered by 0 to 3 more, so -6 at worst. The rest start from +1.
        int plus;
        if (one_chance_in(5))
        {
            plus = coinflip() ? -2 : -3;
            if (one_chance_in(3))
                plus -= random2(4);
        }
        else
            plus = 1 + (one_chance_in(3) ? random2(3) : random2avg(6, 2));
        item.plus = static_cast<int16_t>(plus);
    }
    else
        item.plus = 0;
    // Must precede the slaying step, which reads the curse to choose the sign of `plus2`.
    if (item.plus < 0)
        set_item_cursed(item);

    if (type == RING_SLAYING)
    {
        // A cursed ring still gets a positive `plus2` one time in 20; otherwise it gets a negative
        // one.
        if (!item_cursed(item) || one_chance_in(20))
        {
            item.plus2 =
                static_cast<int16_t>(1 + (one_chance_in(3) ? random2(3) : random2avg(6, 2)));
            // 36 percent of the rings with a positive `plus2` come here. The ring may be one
            // cursed above for its negative `plus`, so the curse is lifted along with that `plus`.
            // A ring of -3 and +4 becomes 0 and +6.
            if (x_in_y_chance(9, 25))
            {
                // A ring of pure damage: no to-hit, a little more damage.
                do_uncurse_item(item);
                item.plus = 0;
                item.plus2 += 2;
            }
        }
        else
            item.plus2 = static_cast<int16_t>(-1 - random2avg(6, 2));
    }

    // The return leaves out the curse roll below, so even an artefact of hunger or teleportation
    // is not cursed by it. At level 3 the chance is 110 in 4000.
    if (allow_artefacts && item_level > 2 && x_in_y_chance(3 * item_level + 101, 4000))
    {
        make_item_artefact_with(item, fill_artefact_properties);
        return;
    }

    if (type == RING_HUNGER || type == RING_TELEPORTATION || one_chance_in(50))
        set_item_cursed(item);
}

// --- Potions ----------------------------------------------------------------

static int random_potion_type()
{
    // The weights add up to 10566, not 10000, so a share is the weight over that sum: healing is
    // 2815 of 10566, about 27 percent.
    static const weighted_kind table[] = {
        {1407, POT_HEAL_WOUNDS},
        {2815, POT_HEALING},
        {222, POT_CURE_MUTATION},
        {612, POT_SPEED},
        {612, POT_MIGHT},
        {136, POT_BERSERK_RAGE},
        {340, POT_INVISIBILITY},
        {340, POT_LEVITATION},
        {340, POT_RESISTANCE},
        {70, POT_PORRIDGE},
        {111, POT_BLOOD},
        {38, POT_GAIN_STRENGTH},
        {38, POT_GAIN_DEXTERITY},
        {38, POT_GAIN_INTELLIGENCE},
        {13, POT_EXPERIENCE},
        {140, POT_MAGIC},
        {900, POT_RESTORE_ABILITIES},
        {648, POT_POISON},
        {162, POT_STRONG_POISON},
        {324, POT_MUTATION},
        {324, POT_SLOWING},
        {324, POT_PARALYSIS},
        {324, POT_CONFUSION},
        {278, POT_DEGENERATION},
        {10, POT_DECAY},
    };
    return pick_weighted(table);
}

// Plain poison needs a level of at least 1 and strong poison at least 11.
static bool potion_unwanted(int type, int item_level, int gift_god)
{
    return (type == POT_POISON && item_level <= 0)
           || (type == POT_STRONG_POISON && item_level <= 10)
           || (xom_gift(gift_god) && is_xom_unwanted_gift(OBJ_POTIONS, type));
}

void generate_potion(item_record& item, int force_type, int item_level, int gift_god)
{
    // Two independent extras give one to three potions; three come up once in 450.
    item.quantity = 1;
    if (one_chance_in(18))
        ++item.quantity;
    if (one_chance_in(25))
        ++item.quantity;

    int type = force_type;
    if (force_type == OBJ_RANDOM)
    {
        type = random_potion_type();
        for (int tries = 0; potion_unwanted(type, item_level, gift_god) && tries < MAX_REDRAWS;
             ++tries)
            type = random_potion_type();
        // Here the last draw does not stand when the redraws run out: healing passes each test of
        // potion_unwanted.
        if (potion_unwanted(type, item_level, gift_god))
            type = POT_HEALING;

        // Undoes the extras for the valuable kinds, but only after a random draw; a forced kind
        // keeps the quantity rolled above.
        switch (type)
        {
        case POT_GAIN_STRENGTH:
        case POT_GAIN_DEXTERITY:
        case POT_GAIN_INTELLIGENCE:
        case POT_EXPERIENCE:
        case POT_MAGIC:
        case POT_RESTORE_ABILITIES:
            item.quantity = 1;
            break;
        default:
            break;
        }
    }
    item.sub_type = static_cast<uint8_t>(type);

    // Comes last, when both kind and quantity are settled.
    if (is_blood_potion(item))
        init_blood_potion_timers(item, -1);
}

// --- Books ------------------------------------------------------------------

static int random_book_type(int item_level)
{
    int type = 0;
    for (int tries = 0; tries < 10 * MAX_REDRAWS; ++tries)
    {
        // A tenth of the draws are then replaced by one of two books, which go through the same
        // rarity test.
        type = random2(42);
        if (one_chance_in(10))
            type = coinflip() ? BOOK_WIZARDRY : BOOK_POWER;
        // Rare books are drawn again, the more often the shallower.
        if (one_chance_in(100) || !x_in_y_chance(book_rarity(type) - 1, item_level + 1))
            break;
    }
    // These two replace the drawn book after the loop, so rarity does not touch them. The manual
    // is rolled second and can replace Destruction. At level 11 the chances are 32 in 7000 and 32
    // in 4000.
    if (item_level > 10 && x_in_y_chance(item_level + 21, 7000))
        type = BOOK_DESTRUCTION;
    if (item_level > 6 && x_in_y_chance(item_level + 21, 4000))
        type = BOOK_MANUAL;
    return type;
}

// Tries to turn a book into a random artefact book; on failure the book
// stays the fixed book it was drawn as.
static void try_random_book(item_record& item, int item_level)
{
    // Kept because `sub_type` is overwritten before the making is tried and has to be put back if
    // it fails.
    const int drawn = item.sub_type;
    item.sub_type =
        static_cast<uint8_t>(choose_weighted(58, BOOK_RANDART_THEME, 2, BOOK_RANDART_LEVEL, 0));
    bool made;
    if (item.sub_type == BOOK_RANDART_THEME)
        made = make_theme_randart_book(item, 0, 0, 5 + coinflip(), 20, 0, "");
    else
    {
        // The top level is a third of the item level, held between 1 and 9: level 12 allows up to
        // 4, level 27 and deeper up to 9.
        const int level = random_range(1, std::min(9, std::max(1, item_level / 3)));
        made = make_level_randart_book(item, level, level / 3 + 5, "");
    }
    if (!made)
        item.sub_type = static_cast<uint8_t>(drawn);
}

void generate_book(item_record& item, bool allow_artefacts, int force_type, int item_level)
{
    // Gives 0 to 4, and one time in ten a multiple of ten up to 70 on top, for example 3 + 40 =
    // 43.
    item.special = random2(5);
    if (one_chance_in(10))
        item.special += 10 * random2(8);

    item.sub_type =
        static_cast<uint8_t>(force_type != OBJ_RANDOM ? force_type : random_book_type(item_level));

    if (item.sub_type == BOOK_MANUAL)
    {
        // One manual in four takes a skill from 25 to 39, the rest one from 0 to 18. The numbers
        // 20 to 24 never come up, and 19 arises only through the swap below.
        int skill = one_chance_in(4) ? 25 + random2(15) : random2(19);
        // Skill 3 is no longer trained from books; Unarmed Combat takes its
        // place.
        if (skill == 3)
            skill = 19;
        item.plus = static_cast<int16_t>(skill);
        item.plus2 = static_cast<int16_t>(3 + random2(15));
    }

    // A forced book stays the fixed book asked for, and manuals keep the skill and `plus2` just
    // stored.
    if (item.sub_type != BOOK_MANUAL && item.sub_type != BOOK_DESTRUCTION && allow_artefacts
        && item_level > 2 && force_type == OBJ_RANDOM && x_in_y_chance(3 * item_level + 101, 4000))
        try_random_book(item, item_level);
}

// --- Staves and rods --------------------------------------------------------

void init_rod_charges(item_record& item, int charges)
{
    if (!item_is_rod(item))
        return;
    int max_charge;
    // A caller's count is in whole charges, so 7 is stored as 700. By kind, striking gets 600 to
    // 900 and the others 900 to 1400, in steps of 100.
    if (charges != -1)
        max_charge = 100 * charges;
    else if (item.sub_type == ROD_STRIKING)
        max_charge = 100 * random_range(6, 9);
    else
        max_charge = 100 * random_range(9, 14);
    item.plus2 = static_cast<int16_t>(max_charge);
    // A rod starts full.
    item.plus = item.plus2;
}

void generate_staff(item_record& item, int force_type)
{
    int type = force_type;
    if (force_type == OBJ_RANDOM)
    {
        // Staves are numbered below STAFF_FIRST_ROD and the eleven rods drawn here start at it.
        // One draw in ten becomes a rod.
        type = random2(STAFF_FIRST_ROD);
        if (one_chance_in(10))
            type = STAFF_FIRST_ROD + random2(11);
        if ((type == STAFF_ENERGY || type == STAFF_CHANNELING) && one_chance_in(4))
            type = coinflip() ? STAFF_WIZARDRY : STAFF_POWER;
    }
    item.sub_type = static_cast<uint8_t>(type);
    // Needs `sub_type` already stored, as it tells rods from staves and picks the range. A staff
    // passes through unchanged.
    init_rod_charges(item, -1);
}

// --- Orbs, miscellany and gold ----------------------------------------------

void generate_orb(item_record& item, int force_type)
{
    // There is one orb; a random one is that.
    item.sub_type = static_cast<uint8_t>(force_type != OBJ_RANDOM ? force_type : 0);
}

// The answer for the old decks is itself a roll, so ask once per draw: a second call for the same
// kind may differ. The first three kinds are refused outright and come only when forced.
static bool misc_draw_refused(int type)
{
    switch (type)
    {
    case MISC_RUNE_OF_ZOT:
    case MISC_HORN_OF_GERYON:
    case MISC_DECK_OF_PUNISHMENT:
        return true;
    case MISC_DECK_OF_ESCAPE:
    case MISC_DECK_OF_DESTRUCTION:
    case MISC_DECK_OF_DUNGEONS:
    case MISC_DECK_OF_SUMMONING:
    case MISC_DECK_OF_WONDERS:
        // The old decks are kept rare.
        return !one_chance_in(5);
    default:
        return false;
    }
}

void generate_misc(item_record& item, int force_type, int rune_kind)
{
    int type = force_type;
    if (force_type == OBJ_RANDOM)
    {
        // Stands only if each of the bounded draws below is refused.
        type = MISC_CRYSTAL_BALL_OF_SEEING;
        for (int tries = 0; tries < MAX_REDRAWS; ++tries)
        {
            const int t = random2(MISC_RUNE_OF_ZOT + 1);
            if (!misc_draw_refused(t))
            {
                type = t;
                break;
            }
        }
        // Nineteen in twenty caskets are swapped for the box.
        if (type == MISC_EMPTY_EBONY_CASKET && !one_chance_in(20))
            type = MISC_BOX_OF_BEASTS;
    }
    item.sub_type = static_cast<uint8_t>(type);

    if (is_deck(item))
    {
        // The deck gets 4 to 13 in `plus` and its rarity (8, 20 or 72 percent) before init_deck is
        // called on the item.
        item.plus = static_cast<int16_t>(4 + random2(10));
        item.special = choose_weighted(8, DECK_RARITY_LEGENDARY, 20, DECK_RARITY_RARE, 72,
                                       DECK_RARITY_COMMON, 0);
        init_deck(item);
    }
    else if (type == MISC_RUNE_OF_ZOT)
        item.plus = static_cast<int16_t>(rune_kind);
}

void generate_gold(item_record& item, int item_level)
{
    // Each roll on a line of its own: the draws keep their order.
    int amount;
    if (item_level == ITEM_LEVEL_GOOD)
    {
        amount = 150 + random2(150);
        // Each roll bounds the next, which pulls the result down: it averages about 250 though it
        // can come close to 2000.
        amount += random2(random2(random2(2000)));
    }
    else
    {
        amount = 1 + random2avg(19, 2);
        // Depth adds 0 up to one less than the level, so at level 10 it adds 0 to 9.
        amount += random2(item_level);
    }
    item.quantity = static_cast<int16_t>(amount);
}
