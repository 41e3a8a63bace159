/*
 * Turns a wish for a class of item into one finished item on the player's square. The sub type is
 * drawn first, weighted by skills, species, mutations and what the pack holds. The item is then
 * created and tested, and a refused one is destroyed and drawn again, for a limited number of
 * tries. An item that passes is fitted to the player and the giver: a book gets its final kind,
 * jewellery and weapons are adjusted. The player's record and the item array are global, so the
 * steps share them without passing them along.
 */
#include "item_rules/acquire.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/artefact_making.h"
#include "item_rules/makeitem.h"
#include "item_rules/makeitem_other.h"
#include "item_rules/wield.h"
#include "items/artefact_names.h"
#include "items/blood_potions.h"
#include "items/identify.h"
#include "items/item_origin.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/itemprop_tables.h"
#include "items/items.h"
#include "items/randart.h"
#include "items/randart_roll.h"
#include "magic/spl-book.h"
#include "player/gods.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "religion/religion.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10533 $");

// The counters of carried sub types run to this.
constexpr int MAX_HAS_VALUE = 100;
// The wish for body armour, outside the armour kinds.
constexpr int WANT_BODY_ARMOUR = NUM_ARMOURS;
// The last fixed book the dungeon makes; 42..44 are the books of great power.
constexpr int MAX_NORMAL_BOOK = 41;
// The fixed artefacts Vezu will not give.
constexpr int FIXED_ART_WRATH_OF_VEZU = 182;
constexpr int FIXED_ART_STAFF_OF_VEDAV_MU = 191;
// How often the item is made before acquirement gives up.
constexpr int ACQUIREMENT_ATTEMPTS = 40;
// How often a book acquirement starts again when no skill can have a manual.
constexpr int MANUAL_RESTARTS = 20;

static const char* const VOID_SMILES = "The demon of the infinite void smiles upon you.";

// Searches the pack alone, where a slot may be empty, so validity is tested before the class and
// sub type are read. The item need only be carried, not wielded: that is enough for missile_choice
// to offer bolts or needles.
bool player_has_item_kind(item_class_type base_type, int sub_type)
{
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        const item_record& item = you.inv[slot];
        if (is_valid_item(item) && item.base_type == base_type && item.sub_type == sub_type)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The sub type by class.

static int weapon_choice()
{
    // Both loops draw in a single pass: each candidate replaces the one held with a chance of its
    // weight out of the total so far, which gives every candidate its fair share at the end. With
    // weights 5, 1 and 1 the first survives with 5/6 times 6/7, that is 5/7.
    int skill = SK_FIGHTING;
    int total = 0;
    for (int sk = SK_SHORT_BLADES; sk <= SK_DARTS; ++sk)
    {
        if (is_invalid_skill(sk))
            continue;
        // The added 1 keeps untrained skills in the draw, so a character without weapon skills
        // still gets a choice. A skill of 4 weighs 5, five times as much as an untrained one.
        const int weight = you.skills[sk] + 1;
        total += weight;
        if (x_in_y_chance(weight, total))
            skill = sk;
    }

    // Stays OBJ_RANDOM when no weapon of the drawn skill has a weight, which leaves the kind to
    // the item generator.
    int result = OBJ_RANDOM;
    // The sum starts again, or the skill weights would be counted against the weapons and the
    // first of them could fail to be taken.
    total = 0;
    for (int type = 0; type < NUM_WEAPONS; ++type)
    {
        const weapon_def& row = weapon_row(type);
        if (row.acquire_weight == 0 || row.skill != skill)
            continue;
        total += row.acquire_weight;
        if (x_in_y_chance(row.acquire_weight, total))
            result = type;
    }
    return result;
}

static int missile_choice()
{
    // The same single-pass draw as for weapons, but without the added 1: untrained skills are
    // skipped, and a character with none of them trained keeps this starting value and ends at the
    // default case, with darts.
    int skill = SK_THROWING;
    int total = 0;
    for (int sk = SK_SLINGS; sk <= SK_DARTS; ++sk)
    {
        const int level = you.skills[sk];
        if (level == 0)
            continue;
        total += level;
        if (x_in_y_chance(level, total))
            skill = sk;
    }
    switch (skill)
    {
    case SK_SLINGS:
        return MI_STONE;
    case SK_BOWS:
        return MI_ARROW;
    case SK_CROSSBOWS:
        // Bolts are no use without a crossbow, so skill alone does not earn them; the others get
        // darts.
        return player_has_item_kind(OBJ_WEAPONS, WPN_CROSSBOW) ? MI_BOLT : MI_DART;
    case SK_DARTS:
        // The coin is flipped only when a blowgun is carried, so its owner gets needles half of
        // the time and everyone else gets darts.
        return player_has_item_kind(OBJ_WEAPONS, WPN_BLOWGUN) && coinflip() ? MI_NEEDLE : MI_DART;
    default:
        return MI_DART;
    }
}

// Covers both species and mutations, because feet can be lost during play. armour_choice asks this
// after the bardings are settled, so a naga's boots have become a barding by then.
static bool player_cannot_wear_boots()
{
    return you.species == SP_NAGA || species_is_draconian(you.species)
           || player_mutation_degree(MUT_HOOVES) || player_mutation_degree(MUT_TALONS);
}

static int armour_choice()
{
    // Half of all wishes are for body armour; the other half is shared by the five listed pieces.
    // WANT_BODY_ARMOUR is no real armour kind and has to be replaced before the function returns.
    int result = coinflip()
                     ? WANT_BODY_ARMOUR
                     : choose_among(ARM_SHIELD, ARM_CLOAK, ARM_HELMET, ARM_GLOVES, ARM_BOOTS, -1);

    const bool barding = result == ARM_CENTAUR_BARDING || result == ARM_NAGA_BARDING;
    if (you.species == SP_NAGA)
    {
        if (result == ARM_BOOTS || result == ARM_CENTAUR_BARDING)
            result = ARM_NAGA_BARDING;
    }
    else if (species_wears_robes_only(you.species))
    {
        // These species have no use for gloves or boots and take a robe in their place. A wish for
        // body armour becomes a robe too, so the draw among the heavier armours further down is
        // never reached for them.
        if (result == ARM_GLOVES || result == ARM_BOOTS || barding)
            result = ARM_ROBE;
        else if (result == ARM_SHIELD)
        {
            // A spriggan gets the smallest shield; for the others a coin decides between the plain
            // and the large one.
            if (you.species == SP_SPRIGGAN)
                result = ARM_BUCKLER;
            else if (coinflip())
                result = ARM_LARGE_SHIELD;
        }
        else if (result == WANT_BODY_ARMOUR)
            result = ARM_ROBE;
    }
    else if (you.species == SP_CENTAUR)
    {
        if (result == ARM_BOOTS || result == ARM_NAGA_BARDING)
            result = ARM_CENTAUR_BARDING;
    }
    else if (barding)
        result = ARM_BOOTS;

    // The slots closed by mutation or claws fall back to body armour. This has to happen before
    // the flags below are taken, as they are what turns the placeholder into a real kind.
    if (result == ARM_BOOTS && player_cannot_wear_boots())
        result = WANT_BODY_ARMOUR;
    if (result == ARM_GLOVES && player_claws_level(you, true) > 2)
        result = WANT_BODY_ARMOUR;
    if (result == ARM_HELMET
        && (!player_can_wear_armour_kind(EQ_HELMET, false) || player_mutation_degree(MUT_HORNS)))
    {
        result = coinflip() ? ARM_CAP : ARM_WIZARD_HAT;
    }

    // The flags remember the wish, not the current result. An animal skin drawn in place of a robe
    // or body armour therefore still has its chance of a dragon or troll armour below, while a
    // shield or cloak has none.
    const bool robe = result == ARM_ROBE;
    const bool body = result == WANT_BODY_ARMOUR;
    if (robe && !coinflip())
        result = ARM_ANIMAL_SKIN;
    else if (body)
    {
        // Picks evenly among the first eight armour kinds. Later rolls overwrite earlier ones, so
        // with armour skill of 10 or more crystal plate is rolled at 1 in 10 but survives the next
        // two rolls in only about 8.6% of the cases.
        result = random2(8);
        if (one_chance_in(10) && you.skills[SK_ARMOUR] > 9)
            result = ARM_CRYSTAL_PLATE_MAIL;
        if (one_chance_in(10))
            result = ARM_ANIMAL_SKIN;
    }
    if ((robe || body) && one_chance_in(20))
    {
        // The weights add up to 100, so each can be read as a percentage: troll leather 20, gold
        // dragon 5. The closing 0 ends the list.
        result = choose_weighted(20, ARM_TROLL_LEATHER_ARMOUR, 20, ARM_STEAM_DRAGON_ARMOUR, 15,
                                 ARM_MOTTLED_DRAGON_ARMOUR, 15, ARM_SWAMP_DRAGON_ARMOUR, 10,
                                 ARM_DRAGON_ARMOUR, 10, ARM_ICE_DRAGON_ARMOUR, 5,
                                 ARM_STORM_DRAGON_ARMOUR, 5, ARM_GOLD_DRAGON_ARMOUR, 0);
    }
    return result;
}

// Ghouls and blood drinkers have their own diets and ignore what is carried. For everybody else
// the count of rations decides whether more of them are worth giving.
void acquirement_food_choice(int& type, int& quantity, const int* already_has)
{
    if (you.species == SP_GHOUL)
        type = one_chance_in(10) ? FOOD_ROYAL_JELLY : FOOD_CHUNK;
    else if (species_lives_on_blood(you.species))
    {
        // Blood; the menu turns the class into potions.
        type = POT_BLOOD;
        // Gives 2 to 5 potions and leaves at once, since the food quantities below would overwrite
        // this number.
        quantity = 2 + random2(4);
        return;
    }
    else
    {
        type = player_mutation_degree(MUT_HERBIVOROUS) ? FOOD_BREAD_RATION : FOOD_MEAT_RATION;
        // Two or more rations in the pack, of either sort, rule out another ration; otherwise it
        // is an even chance. The replacement is a royal jelly four times out of five.
        if (already_has[FOOD_MEAT_RATION] + already_has[FOOD_BREAD_RATION] >= 2 || coinflip())
            type = one_chance_in(5) ? FOOD_HONEYCOMB : FOOD_ROYAL_JELLY;
    }
    // Starts from 3 to 7 pieces; honeycombs and chunks get an averaged draw on top, so their
    // stacks tend to be larger.
    quantity = 3 + random2(5);
    if (type == FOOD_HONEYCOMB || type == FOOD_CHUNK)
        quantity += random2avg(10, 2);
}

static int jewellery_choice()
{
    // Tries up to ten times for a kind the player has not identified, with amulets a third of the
    // draws. When all ten are known, the last one drawn stands, so the loop ends even for a player
    // who knows everything.
    int result = 0;
    for (int draw = 0; draw < 10; ++draw)
    {
        result = one_chance_in(3) ? get_random_amulet_type() : get_random_ring_type();
        if (get_type_id_state(OBJ_JEWELLERY, result) == IDSTATE_UNKNOWN)
            break;
    }
    return result;
}

// Keeps the staff of the school if none is carried.
static int staff_unless_had(int staff, int otherwise, const int* already_has)
{
    return already_has[staff] == 0 ? staff : otherwise;
}

static int staff_choice(const int* already_has)
{
    // A plain even roll among the first 13 staves, used as the fallback wherever the choices below
    // do not settle on something better.
    int result = random2(13);
    if (result == STAFF_FIRE || result == STAFF_COLD)
    {
        // Fire against cold, and air against earth below, follow the better skill of the pair.
        // With equal skills neither test holds and the roll stands.
        if (you.skills[SK_FIRE_MAGIC] > you.skills[SK_ICE_MAGIC])
            result = STAFF_FIRE;
        else if (you.skills[SK_FIRE_MAGIC] < you.skills[SK_ICE_MAGIC])
            result = STAFF_COLD;
    }
    else if (result == STAFF_AIR || result == STAFF_EARTH)
    {
        if (you.skills[SK_AIR_MAGIC] > you.skills[SK_EARTH_MAGIC])
            result = STAFF_AIR;
        else if (you.skills[SK_AIR_MAGIC] < you.skills[SK_EARTH_MAGIC])
            result = STAFF_EARTH;
    }

    // The staff of the strongest school wins over the roll, unless one is carried already. The
    // roll may itself name a carried staff, which the caller then sorts out by drawing again.
    switch (highest_skill(SK_SPELLCASTING, SK_EVOCATIONS, -1))
    {
    case SK_CONJURATIONS:
        result = staff_unless_had(STAFF_CONJURATION, result, already_has);
        break;
    case SK_ENCHANTMENTS:
        result = staff_unless_had(STAFF_ENCHANTMENT, result, already_has);
        break;
    case SK_SUMMONINGS:
        result = staff_unless_had(STAFF_SUMMONING, result, already_has);
        break;
    case SK_NECROMANCY:
        result = staff_unless_had(STAFF_DEATH, result, already_has);
        break;
    case SK_FIRE_MAGIC:
        result = staff_unless_had(STAFF_FIRE, result, already_has);
        break;
    case SK_ICE_MAGIC:
        result = staff_unless_had(STAFF_COLD, result, already_has);
        break;
    case SK_AIR_MAGIC:
        result = staff_unless_had(STAFF_AIR, result, already_has);
        break;
    case SK_EARTH_MAGIC:
        result = staff_unless_had(STAFF_EARTH, result, already_has);
        break;
    case SK_POISON_MAGIC:
        result = staff_unless_had(STAFF_POISON, result, already_has);
        break;
    case SK_EVOCATIONS:
        // Three times out of four an evoker gets one of eleven rods; otherwise the rolled staff
        // stays.
        if (!one_chance_in(4))
            result = STAFF_FIRST_ROD + random2(11);
        break;
    default:
        // Reached when no single school leads. Four of the five outcomes name a general staff and
        // the fifth keeps the roll.
        switch (random2(5))
        {
        case 0:
            result = STAFF_WIZARDRY;
            break;
        case 1:
            result = STAFF_POWER;
            break;
        case 2:
            result = STAFF_ENERGY;
            break;
        case 3:
            result = STAFF_CHANNELING;
            break;
        default:
            break;
        }
        break;
    }

    int magic = 0;
    for (int sk = SK_SPELLCASTING; sk <= SK_POISON_MAGIC; ++sk)
        magic += you.skills[sk];
    // Characters with next to no magic mostly get a rod instead of a staff. With a skill sum of 1
    // and a staff in hand the chance is 1/20 plus 19/20 times 3/4, about 76%; a trained caster has
    // only the 1 in 20. Half of these rods are rods of striking.
    if (one_chance_in(20) || (magic < 2 && result < STAFF_FIRST_ROD && !one_chance_in(4)))
        result = coinflip() ? ROD_STRIKING : STAFF_FIRST_ROD + random2(11);
    return result;
}

static int miscellany_choice()
{
    // Draws again until the kind is none of the five excluded ones, which keeps the remaining
    // kinds equally likely.
    int result;
    do
        result = random2(22);
    while (result == MISC_HORN_OF_GERYON || result == MISC_RUNE_OF_ZOT
           || result == MISC_EMPTY_EBONY_CASKET || result == MISC_CRYSTAL_BALL_OF_FIXATION
           || result == MISC_DECK_OF_PUNISHMENT);
    return result;
}

int acquirement_item_choice(item_class_type class_wanted, int& quantity)
{
    ASSERT(class_wanted != OBJ_RANDOM);
    // Counts pieces, not slots, so a stack of three rations counts 3. The array is indexed by sub
    // type, hence the check on the range before it is written.
    int already_has[MAX_HAS_VALUE] = {};
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        const item_record& item = you.inv[slot];
        if (!is_valid_item(item) || item.base_type != class_wanted)
            continue;
        ASSERT(item.sub_type < MAX_HAS_VALUE);
        already_has[item.sub_type] += item.quantity;
    }

    int type_wanted = OBJ_RANDOM;
    // Only these classes are drawn again when the kind is already in the pack. Their choosers
    // always return a real sub type, which the index into the counts depends on.
    const bool repeats = class_wanted == OBJ_JEWELLERY || class_wanted == OBJ_STAVES
                         || class_wanted == OBJ_MISCELLANY;
    while (true)
    {
        switch (class_wanted)
        {
        case OBJ_WEAPONS:
            type_wanted = weapon_choice();
            break;
        case OBJ_MISSILES:
            type_wanted = missile_choice();
            break;
        case OBJ_ARMOUR:
            type_wanted = armour_choice();
            break;
        case OBJ_FOOD:
            acquirement_food_choice(type_wanted, quantity, already_has);
            break;
        case OBJ_JEWELLERY:
            type_wanted = jewellery_choice();
            break;
        case OBJ_STAVES:
            type_wanted = staff_choice(already_has);
            break;
        case OBJ_MISCELLANY:
            type_wanted = miscellany_choice();
            break;
        // Books, gold and the rest have no chooser here and keep OBJ_RANDOM.
        default:
            break;
        }
        if (!repeats)
            break;
        // What is carried already is chosen again only now and then.
        ASSERT(type_wanted < MAX_HAS_VALUE);
        // The 1 in 200 chance also guarantees an end: a player who carries every kind the chooser
        // can return would otherwise be stuck in the loop.
        if (one_chance_in(200) || already_has[type_wanted] == 0)
            break;
    }
    return type_wanted;
}

// ---------------------------------------------------------------------------
// Books.

static int book_level_for(int agent)
{
    // Grows by one level for three of skill: 0 gives 1, 10 gives 4 and 27 gives 9. The lower bound
    // matters at skill 0, where the division gives 0.
    int level = std::max(1, (you.skills[SK_SPELLCASTING] + 2) / 3);
    if (agent == GOD_XOM)
        return random_range(1, 9);
    // One bit for each book level the player has had: bit 4 set means a level 4 book has been
    // handed out.
    const int had = you.attribute[ATTR_RANDOM_BOOK_LEVELS];
    if (had & (1 << level))
    {
        std::vector<int> lacking;
        // A level already had is replaced by an even pick among those lacking, limited by
        // experience level as well as by 9. The answer is -1 when none is left, and
        // random_book_kind then gives the level book no weight.
        for (int lvl = 1; lvl <= std::min(9, you.experience_level); ++lvl)
            if (!(had & (1 << lvl)))
                lacking.push_back(lvl);
        level = lacking.empty() ? -1 : lacking[random2(static_cast<int>(lacking.size()))];
    }
    return level;
}

// The kinds of book an acquirement may give.
enum book_kind
{
    BOOK_KIND_THEME,
    BOOK_KIND_FIXED,
    BOOK_KIND_LEVEL,
    BOOK_KIND_MANUAL
};

static book_kind random_book_kind(int agent, int level)
{
    // Out of a total of 71 the usual shares are 30 theme, 40 fixed and 1 level; for this god it is
    // 30, 10 and 1 out of 41. Manuals are not in this draw, as acquire_book decides on them
    // beforehand.
    const int fixed = agent == GOD_ZOR_UZOD ? 10 : 40;
    return static_cast<book_kind>(choose_weighted(30, BOOK_KIND_THEME, fixed, BOOK_KIND_FIXED,
                                                  level == -1 ? 0 : 1, BOOK_KIND_LEVEL, 0));
}

// Serves as a choice of its own and as the way out when every fixed book has weight 0.
static bool make_acquired_theme_book(item_record& book, const std::string& owner)
{
    book.sub_type = BOOK_RANDART_THEME;
    return make_theme_randart_book(book, 0, 0, 5 + coinflip(), 20, SPELL_NO_SPELL, owner);
}

// The weight of a fixed book: the use its unseen spells would be.
static int fixed_book_weight(int booktype)
{
    ASSERT(booktype >= 0 && booktype <= MAX_NORMAL_BOOK);
    int weight = 0;
    for (int slot = 0; slot < SPELLBOOK_SIZE; ++slot)
    {
        const int spell = book_spell_at(booktype, slot);
        // Spells the player has seen add nothing, so a book full of them ends at weight 0 and
        // cannot be drawn.
        if (spell == SPELL_NO_SPELL || you.spells_seen[spell])
            continue;
        const int schools = spell_schools_of(spell);
        int skill = 0, count = 0;
        for (int bit = 0; bit <= SPTYP_LAST_EXPONENT; ++bit)
        {
            const int sk = spell_type_to_skill(1 << bit);
            // A spell type may have no skill, shown by a negative value, which must not be used as
            // an index.
            if ((schools & (1 << bit)) && sk >= 0)
            {
                skill += you.skills[sk];
                ++count;
            }
        }
        ASSERT(count > 0);
        // Twice the average school skill plus 5, less the spell level. A level 3 spell of two
        // schools with skills 4 and 2 adds 12 / 2 + 5 - 3 = 8. A level 9 spell at skill 0 would
        // give -4 and is held at 0, so it cannot drag down the book's other spells.
        weight += std::max(0, 2 * skill / count + 5 - spell_level_of(spell));
    }
    return weight;
}

// The weights of the skills for a manual; false when they are all 0.
static bool manual_weights(bool chosen_over_magic, int (&weights)[NUM_SKILLS])
{
    int total = 0;
    for (int sk = 0; sk < NUM_SKILLS; ++sk)
    {
        weights[sk] = 0;
        if (is_invalid_skill(sk))
            continue;
        const int level = you.skills[sk];
        // Rises from 3 at skill 0 to 14 at skill 11, then falls from 13 at skill 12 to 0 at 25.
        // Manuals thus favour skills in the middle of their training.
        weights[sk] = level < 12 ? level + 3 : std::max(0, 25 - level);
        // Skills other than magic count double unless the player has magic that already lost the
        // draw against them in acquire_book.
        if (!chosen_over_magic && (sk < SK_SPELLCASTING || sk > SK_POISON_MAGIC))
            weights[sk] *= 2;
        total += weights[sk];
    }
    return total > 0;
}

bool acquire_book(item_record& book, int agent)
{
    ASSERT(!is_random_artefact(book));

    // Each pass decides everything anew, kind included. Only a manual without a usable skill leads
    // to another pass.
    for (int restart = 0;; ++restart)
    {
        const int level = book_level_for(agent);

        book_kind kind;
        bool chosen_over_magic = false;
        if (agent == GOD_XOM || agent == GOD_ZOR_UZOD)
            kind = random_book_kind(agent, level);
        else
        {
            int magic = 0, other = 0;
            for (int sk = 0; sk < NUM_SKILLS; ++sk)
            {
                if (is_invalid_skill(sk))
                    continue;
                int points = you.skills[sk];
                // One level of Spellcasting is left out, so a character with just that level
                // counts as having no magic.
                if (sk == SK_SPELLCASTING && points > 0)
                    --points;
                if (sk >= SK_SPELLCASTING && sk <= SK_POISON_MAGIC)
                    magic += points;
                else
                    other += points;
            }
            // Magic counts double against a manual: 20 other points and 10 magic points give 20
            // out of 40, an even chance. With other skills and no magic it is always a manual.
            if (x_in_y_chance(other, other + 2 * magic))
            {
                kind = BOOK_KIND_MANUAL;
                chosen_over_magic = magic >= 1;
            }
            else
                kind = random_book_kind(agent, level);
        }

        std::string owner;
        // Now and then the book is to carry the player's name: 1 in 12 from the scroll, 1 in 6
        // from the card. Only the theme and level books make use of it.
        if ((agent == AQ_SCROLL && one_chance_in(12))
            || (agent == AQ_CARD_GENIE && one_chance_in(6)))
            owner = you.your_name;

        switch (kind)
        {
        case BOOK_KIND_THEME:
            return make_acquired_theme_book(book, owner);
        case BOOK_KIND_LEVEL:
            book.sub_type = BOOK_RANDART_LEVEL;
            // The level is a real one here, since -1 has no weight in the draw. The third argument
            // runs from 5 for level 1 to 8 for level 9.
            return make_level_randart_book(book, level, level / 3 + 5, owner);
        case BOOK_KIND_MANUAL:
        {
            // A book created with this sub type is kept as it is; going on would overwrite it with
            // a manual.
            if (book.sub_type == BOOK_DESTRUCTION)
                return true;
            int weights[NUM_SKILLS];
            if (!manual_weights(chosen_over_magic, weights))
            {
                // Every skill is past use; after a few tries a book of
                // spells is made instead.
                if (restart + 1 < MANUAL_RESTARTS)
                    continue;
                int fixed_weights[MAX_NORMAL_BOOK + 1];
                for (int b = 0; b <= MAX_NORMAL_BOOK; ++b)
                    fixed_weights[b] = fixed_book_weight(b);
                // With all 42 weights at 0 there is nothing for a weighted choice to pick, so this
                // must be ruled out first.
                if (std::count(fixed_weights, fixed_weights + MAX_NORMAL_BOOK + 1, 0)
                    == MAX_NORMAL_BOOK + 1)
                {
                    return make_acquired_theme_book(book, owner);
                }
                book.sub_type = static_cast<uint8_t>(
                    choose_random_weighted(fixed_weights, fixed_weights + MAX_NORMAL_BOOK + 1));
                return true;
            }
            book.sub_type = BOOK_MANUAL;
            // For a manual, plus holds the skill it teaches and plus2 a number from 3 to 17.
            book.plus = static_cast<int16_t>(choose_random_weighted(weights, weights + NUM_SKILLS));
            book.plus2 = static_cast<int16_t>(3 + random2(15));
            return true;
        }
        case BOOK_KIND_FIXED:
        {
            int weights[MAX_NORMAL_BOOK + 1];
            int total = 0;
            for (int b = 0; b <= MAX_NORMAL_BOOK; ++b)
            {
                weights[b] = fixed_book_weight(b);
                total += weights[b];
            }
            // No fixed book holds an unseen spell of any use.
            if (total == 0)
                return make_acquired_theme_book(book, owner);
            book.sub_type = static_cast<uint8_t>(
                choose_random_weighted(weights, weights + MAX_NORMAL_BOOK + 1));
            return true;
        }
        }
        return false;
    }
}

// ---------------------------------------------------------------------------
// The menu.

static item_class_type class_for_key(int key)
{
    // Every unlisted key gives OBJ_RANDOM, which ask_for_class takes as no answer.
    switch (key)
    {
    case 'a':
        return OBJ_WEAPONS;
    case 'b':
        return OBJ_ARMOUR;
    case 'c':
        return OBJ_JEWELLERY;
    case 'd':
        return OBJ_BOOKS;
    case 'e':
        return OBJ_STAVES;
    case 'f':
        return OBJ_FOOD;
    case 'g':
        return OBJ_MISCELLANY;
    case 'h':
        return OBJ_GOLD;
    default:
        return OBJ_RANDOM;
    }
}

// The class from the player, or OBJ_RANDOM when the wizard cancels.
static item_class_type ask_for_class(int agent)
{
    while (true)
    {
        mesclr();
        mpr("[a] Weapon  [b] Armour  [c] Jewellery      [d] Book");
        mpr("[e] Staff   [f] Food    [g] Miscellaneous  [h] Gold");
        mpr("What kind of item would you like to acquire? ", MSGCH_PROMPT);
        const int key = prompt_getch();
        // std::tolower is defined only for values of an unsigned char and EOF, so special keys
        // outside that range are passed on unchanged.
        const item_class_type wanted =
            class_for_key(key >= 0 && key < 256 ? std::tolower(key) : key);
        if (wanted != OBJ_RANDOM)
            return wanted;
        // Only the wizard can leave by a wrong key; for any other agent the menu is shown again
        // until a class is chosen.
        if (agent == AQ_WIZMODE)
        {
            mpr("Okay, then.", MSGCH_PROMPT);
            return OBJ_RANDOM;
        }
    }
}

// The item may not be kept; `never_created` says whether it is destroyed as
// never made (so that an artefact can come again).
static bool acquired_item_refused(const item_record& item, int agent, bool& never_created)
{
    // The flag is set before each group of tests and holds for the refusals in that group: true
    // for items unfit for this player or giver, false for the two cases further down.
    never_created = true;
    if (item.base_type == OBJ_WEAPONS && !can_wield(&item, false, false))
        return true;
    if (item.base_type == OBJ_ARMOUR && !can_wear_armour(item, false, true))
        return true;
    // Blessed weapons come from this one god and are refused from all other givers.
    if (agent != GOD_SHINING_ONE && is_blessed_weapon(item))
        return true;
    if (agent == GOD_VEZU && item.base_type == OBJ_WEAPONS
        && (weapon_brand_of(item) == SPWPN_PAIN
            || (is_fixed_artefact(item)
                && (item.special == FIXED_ART_WRATH_OF_VEZU
                    || item.special == FIXED_ART_STAFF_OF_VEDAV_MU))))
    {
        return true;
    }

    never_created = false;
    // A gift of arms must not take a stat to 0 or below: a penalty of 5 is refused at a stat of 5
    // and accepted at 6.
    if (god_gives_arms(agent) && is_random_artefact(item)
        && (-artefact_property(item, RAP_STRENGTH) >= you.stat_str
            || -artefact_property(item, RAP_INTELLIGENCE) >= you.stat_int
            || -artefact_property(item, RAP_DEXTERITY) >= you.stat_dex))
    {
        return true;
    }
    if (agent == GOD_ZOR_UZOD && item.base_type == OBJ_BOOKS && item.sub_type >= BOOK_ANNIHILATIONS
        && item.sub_type <= BOOK_NECRONOMICON)
    {
        return true;
    }
    return false;
}

// Makes the random artefact anew until its brand is not holy wrath; after
// many tries the brand is simply replaced.
static void reroll_unholy_artefact(item_record& item)
{
    for (int attempt = 0; attempt < 100 && weapon_brand_of(item) == SPWPN_HOLY_WRATH; ++attempt)
    {
        // The old properties, name and appearance have to go along with the flag, so that the next
        // attempt starts from an ordinary weapon.
        item.props.erase(RANDART_PROPS_KEY);
        item.props.erase(KNOWN_PROPS_KEY);
        item.props.erase(RANDART_NAME_KEY);
        item.props.erase(RANDART_APPEAR_KEY);
        item.flags &= ~ISFLAG_RANDOM_ARTEFACT;
        if (!make_item_artefact(item))
            break;
    }
    // Without the artefact flag, as after a failed attempt, the brand is set as on an ordinary
    // weapon. An artefact that is still holy after the last try keeps everything else and has just
    // this property replaced.
    if (!is_random_artefact(item))
        set_item_ego_type(item, OBJ_WEAPONS, SPWPN_VORPAL);
    else if (weapon_brand_of(item) == SPWPN_HOLY_WRATH)
        artefact_set_property(item, RAP_BRAND, SPWPN_VORPAL);
}

static void adapt_weapon(item_record& item, int agent)
{
    // Fixed and unrandom artefacts have set properties and are given as they are.
    if (is_fixed_artefact(item) || is_unrandom_artefact(item))
        return;

    const int species = you.species;
    if (species_is_unholy(species) && weapon_brand_of(item) == SPWPN_HOLY_WRATH)
    {
        if (is_random_artefact(item))
            reroll_unholy_artefact(item);
        else
            set_item_ego_type(item, OBJ_WEAPONS, SPWPN_VORPAL);
    }

    // Small species get a lighter weapon, in most cases from the same family, in place of one too
    // big for them.
    if (species == SP_HALFLING || species == SP_KOBOLD || species == SP_SPRIGGAN)
    {
        switch (item.sub_type)
        {
        case WPN_DIRE_FLAIL:
        case WPN_GREAT_MACE:
            item.sub_type = coinflip() ? WPN_MACE : WPN_FLAIL;
            break;
        case WPN_GREAT_SWORD:
        case WPN_TRIPLE_SWORD:
            item.sub_type = coinflip() ? WPN_FALCHION : WPN_LONG_SWORD;
            break;
        case WPN_BATTLEAXE:
        case WPN_EXECUTIONERS_AXE:
            item.sub_type = coinflip() ? WPN_HAND_AXE : WPN_WAR_AXE;
            break;
        case WPN_HALBERD:
        case WPN_GLAIVE:
        case WPN_BARDICHE:
        case WPN_SCYTHE:
            item.sub_type = coinflip() ? WPN_SPEAR : WPN_TRIDENT;
            break;
        case WPN_LONGBOW:
            item.sub_type = WPN_BOW;
            break;
        default:
            break;
        }
    }

    const int c = random2(4);
    // Moves up to 3 points from plus to plus2; Zadaviz does the reverse. An ordinary weapon is
    // held at 0: with plus 1, plus2 2 and a draw of 3 it ends at 0 and 5. Artefacts may go below
    // 0.
    if (agent == GOD_VEZU)
    {
        item.plus -= c;
        item.plus2 += c;
        if (!is_artefact(item))
            item.plus = std::max<int16_t>(item.plus, 0);
    }
    else if (agent == GOD_ZADAVIZ)
    {
        item.plus += c;
        item.plus2 -= c;
        if (!is_artefact(item))
            item.plus2 = std::max<int16_t>(item.plus2, 0);
    }
}

static void adapt_jewellery(item_record& item)
{
    switch (item.sub_type)
    {
    case RING_SLAYING:
        // Turns a penalty into the same bonus and lifts 0 to 1: -4 becomes 4. Slaying has two such
        // numbers, the rings below one.
        item.plus2 = static_cast<int16_t>(std::max(1, std::abs(item.plus2)));
        item.plus = static_cast<int16_t>(std::max(1, std::abs(item.plus)));
        break;
    case RING_PROTECTION:
    case RING_STRENGTH:
    case RING_EVASION:
    case RING_DEXTERITY:
    case RING_INTELLIGENCE:
        item.plus = static_cast<int16_t>(std::max(1, std::abs(item.plus)));
        break;
    case RING_HUNGER:
    case AMU_INACCURACY:
        // A harmful kind gets something to make up for it: eight times out of nine an attempt is
        // made to turn it into an artefact.
        if (!one_chance_in(9))
            make_item_artefact(item);
        break;
    default:
        break;
    }
}

bool acquirement_menu(item_class_type class_wanted, int agent, bool quiet, int* item_index)
{
    ASSERT(!yorel_state.arena);
    // Set before anything can fail, so each early return leaves NON_ITEM for the caller.
    if (item_index)
        *item_index = NON_ITEM;

    if (class_wanted == OBJ_RANDOM)
    {
        // A quiet caller must name the class, as the menu cannot be shown without messages.
        ASSERT(!quiet);
        class_wanted = ask_for_class(agent);
        if (class_wanted == OBJ_RANDOM)
            return false;
    }

    const int feat = grd(you.pos());
    // Nothing is created here, yet the answer is true: the acquirement counts as used up, and the
    // index stays NON_ITEM.
    if (is_deep_liquid_feature(feat))
    {
        if (!quiet && !square_silenced(you.pos()))
            mpr(item_fall_sound(feat), MSGCH_SOUND);
        if (agent == GOD_XOM)
            god_message(" snickers.", GOD_XOM);
        else if (agent > GOD_NO_GOD && agent < NUM_GODS)
            mprf_channel(MSGCH_ERROR,
                         "%s gave a god gift while you were on terrain which destroys items.",
                         god_display_name(agent).c_str());
        return true;
    }

    int quantity = 1;
    int thing_created = NON_ITEM;
    for (int attempt = 0; attempt < ACQUIREMENT_ATTEMPTS; ++attempt)
    {
        int type_wanted = acquirement_item_choice(class_wanted, quantity);
        if (class_wanted == OBJ_FOOD && species_lives_on_blood(you.species))
            class_wanted = OBJ_POTIONS;

        thing_created = create_item(class_wanted != OBJ_BOOKS, class_wanted, type_wanted, true,
                                    ITEM_LEVEL_GOOD, ITEM_RACE_RANDOM, 0, 0, agent);
        if (thing_created == NON_ITEM)
            continue;

        bool never_created = false;
        if (acquired_item_refused(mitm[thing_created], agent, never_created))
        {
            destroy_item(thing_created, never_created);
            // Reset so that a refusal on the last try is seen as a failure after the loop, not as
            // an item that has been destroyed.
            thing_created = NON_ITEM;
            continue;
        }
        break;
    }

    if (thing_created == NON_ITEM)
    {
        if (!quiet)
            mpr(VOID_SMILES);
        return false;
    }

    item_record& thing = mitm[thing_created];
    if (thing.base_type == OBJ_GOLD)
        thing.quantity += 150;
    else if (quantity > 1)
        thing.quantity = static_cast<int16_t>(quantity);
    // Comes after the quantity is set, so the timers are made for the final stack.
    if (thing.base_type == OBJ_POTIONS && thing.sub_type == POT_BLOOD)
        init_blood_potion_timers(thing, -1);
    do_uncurse_item(thing);

    switch (thing.base_type)
    {
    case OBJ_BOOKS:
        if (!acquire_book(thing, agent))
        {
            if (!quiet)
                mpr(VOID_SMILES);
            // The index has not been handed out yet, so the caller never sees the discarded book.
            destroy_item(thing_created, true);
            return false;
        }
        mark_had_book(thing);
        break;
    case OBJ_JEWELLERY:
        adapt_jewellery(thing);
        break;
    case OBJ_WEAPONS:
        adapt_weapon(thing, agent);
        break;
    default:
        break;
    }

    // Only gifts from the god the player worships are marked; a gift from another god stays plain.
    if (agent > GOD_NO_GOD && agent < NUM_GODS && agent == you.religion)
    {
        thing.inscription = "god gift";
        if (is_random_artefact(thing) && !is_unrandom_artefact(thing)
            && thing.base_type != OBJ_BOOKS)
        {
            // Stores the name as text once the weapon and jewellery changes are done.
            thing.props[RANDART_NAME_KEY] = artefact_name(thing, false);
        }
    }

    copy_item_to_cell(thing_created, you.pos());
    if (!quiet)
    {
        // Nagas and hooved characters have no feet to speak of.
        const bool before = you.species == SP_NAGA || player_mutation_degree(MUT_HOOVES);
        mprf_channel(MSGCH_PLAIN, "Something appears %s!", before ? "before you" : "at your feet");
    }
    if (item_index)
        *item_index = thing_created;
    return true;
}
