// Item prefix words and the item judgements behind them.
#include "items/item_prefix.h"
#include "items/item_choice.h"

#include <vector>

#include "config/options.h"
#include "foundation/version.h"
#include "items/god_items.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "player/food.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_resists.h"
#include "player/species_job.h"

REVISION("$Rev: 10470 $");

// Compared with the current form attribute in the rule for chunks in is_useless_item.
static constexpr int LICH_FORM = 6;

static bool is_mummy() { return you.species == SP_MUMMY; }

static bool is_vampire() { return species_lives_on_blood(you.species); }

static bool is_living() { return you.is_undead == US_LIVING; }

// Tells three levels apart: "unidentified" when the kind is unknown, "known" when the kind is
// known but this item's own numbers may not be, and "identified" otherwise. The item's own flag is
// tested first and settles the matter.
static const char* identification_word(const item_record& item)
{
    if (item.flags & ISFLAG_TYPE_KNOWN)
        return "identified";
    if (item_type_ident_state(item) != IDSTATE_KNOWN)
        return "unidentified";
    // The kind is known, but a wand's charges or a ring's numbers may not be.
    if (item.base_type == OBJ_WANDS)
        return "known";
    // Amulets skip this test. A ring of a known kind with plus 4 is "known", while one with both
    // numbers 0 has nothing left to learn and is "identified".
    if (item.base_type == OBJ_JEWELLERY && !jewellery_is_amulet(item))
        return item.plus == 0 && item.plus2 == 0 ? "identified" : "known";
    return "identified";
}

// Gives one word at most: food that is both poisonous and mutagenic is called "poisonous". Returns
// null when no harm applies, which the caller must test for.
static const char* food_harm_word(const item_record& item)
{
    if (food_is_poisonous(item))
        return "poisonous";
    if (food_is_mutagenic(item))
        return "mutagenic";
    if (food_is_contaminated(item))
        return "contaminated";
    if (food_is_rot_inducing(item))
        return "rot-inducing";
    return nullptr;
}

// Expects a ring or amulet whose kind is identified; is_useless_item checks that first. With
// `temp` set, passing states such as a vampire's present hunger count too; without it, the answer
// leans on what lasts.
static bool useless_jewellery(const item_record& item, bool temp)
{
    switch (item.sub_type)
    {
    case RING_REGENERATION:
        return player_mutation_degree(MUT_SLOW_HEALING) == 3
               || (temp && is_vampire() && you.hunger_state == HUNGER_STARVING);
    case RING_POISON_RESISTANCE:
        // Resistance makes the ring redundant, except for a vampire when `temp` is false.
        return player_res_poison(0, temp, false) != 0 && !(is_vampire() && !temp);
    case RING_SEE_INVISIBLE:
        return player_mutation_degree(MUT_ACUTE_VISION) > 0;
    case RING_HUNGER:
    case RING_SUSTENANCE:
        return is_mummy() || (temp && is_vampire() && you.hunger_state == HUNGER_STARVING);
    case RING_WIZARDRY:
        return you.religion == GOD_VEZU;
    case RING_LIFE_PROTECTION:
        return player_res_negative_energy(0, temp, false) == 3;
    case RING_TELEPORT_CONTROL:
        return player_teleport_control(true, temp, false);
    case AMU_RAGE:
        return (!is_living() && !temp)
               || (temp && is_vampire() && you.hunger_state <= HUNGER_SATIATED)
               || you.religion == GOD_VEZU;
    case AMU_THE_GOURMAND:
        return player_likes_chunks(true) || player_mutation_degree(MUT_HERBIVOROUS) == 3
               || is_mummy();
    case AMU_CONTROLLED_FLIGHT:
        return species_in_genus(0, SP_UNKNOWN) || player_controlled_flight();
    default:
        return false;
    }
}

static bool useless_potion(const item_record& item, bool temp)
{
    // This comes first because Evaporate gives a use to any potion, even a harmful or unknown one.
    if (spell_is_memorised(SPELL_EVAPORATE))
        return false;
    // Tested before identification, so for a mummy without Evaporate even unknown potions are
    // useless.
    if (is_mummy())
        return true;
    if (!type_is_identified(item))
        return false;
    // A bad potion is also a useless one, so it gets both words in the prefix.
    if (is_bad_item(item, temp))
        return true;
    switch (item.sub_type)
    {
    case POT_GAIN_STRENGTH:
    case POT_GAIN_DEXTERITY:
    case POT_GAIN_INTELLIGENCE:
    case POT_BERSERK_RAGE:
    case POT_CURE_MUTATION:
        return you.species == SP_GHOUL
               || (temp && is_vampire() && you.hunger_state <= HUNGER_HUNGRY);
    case POT_LEVITATION:
        return player_has_permanent_levitation() || player_controlled_flight();
    case POT_POISON:
    case POT_STRONG_POISON:
        // Reached only when is_bad_item has said no, which for poison covers the case of no
        // resistance.
        return player_res_poison(0, true, true) != 0;
    case POT_PORRIDGE:
    case POT_WATER:
    case POT_BLOOD:
    case POT_COAGULATED_BLOOD:
        return !can_ingest(OBJ_POTIONS, item.sub_type, true, true, false);
    default:
        return false;
    }
}

// An unidentified item is never reported, so the prefix does not give away what it is. The good,
// dangerous and bad judgements start with the same test, though is_dangerous_item still answers
// for crystal balls.
bool is_emergency_item(const item_record& item)
{
    if (!type_is_identified(item))
        return false;
    switch (item.base_type)
    {
    case OBJ_WANDS:
        return item.sub_type == WAND_HASTING || item.sub_type == WAND_HEALING
               || item.sub_type == WAND_TELEPORTATION;
    case OBJ_SCROLLS:
        return item.sub_type == SCR_TELEPORTATION || item.sub_type == SCR_FEAR
               || item.sub_type == SCR_BLINKING;
    case OBJ_POTIONS:
        if (is_mummy())
            return false;
        return item.sub_type == POT_HEALING || item.sub_type == POT_HEAL_WOUNDS
               || item.sub_type == POT_SPEED || item.sub_type == POT_RESISTANCE;
    default:
        return false;
    }
}

bool is_good_item(const item_record& item)
{
    if (!type_is_identified(item))
        return false;
    // Emergency items are good items as well, so a known scroll of blinking gets both words.
    if (is_emergency_item(item))
        return true;
    switch (item.base_type)
    {
    case OBJ_SCROLLS:
        return item.sub_type == SCR_ACQUIREMENT;
    case OBJ_POTIONS:
        switch (item.sub_type)
        {
        case POT_MIGHT:
        case POT_GAIN_STRENGTH:
        case POT_GAIN_DEXTERITY:
        case POT_GAIN_INTELLIGENCE:
        case POT_EXPERIENCE:
        case POT_MAGIC:
        case POT_RESTORE_ABILITIES:
        case POT_BERSERK_RAGE:
        case POT_CURE_MUTATION:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

bool is_dangerous_item(const item_record& item, bool temp)
{
    // Unknown crystal balls may be the one that fixes the player in place.
    if (!type_is_identified(item))
    {
        return item.base_type == OBJ_MISCELLANY
               && (item.sub_type == MISC_CRYSTAL_BALL_OF_SEEING
                   || item.sub_type == MISC_CRYSTAL_BALL_OF_ENERGY
                   || item.sub_type == MISC_CRYSTAL_BALL_OF_FIXATION);
    }
    switch (item.base_type)
    {
    case OBJ_SCROLLS:
        // The counterpart of the torment case in is_useless_item: with `temp` set, resistance 0
        // makes the scroll dangerous and resistance 1 makes it useless. For a vampire with `temp`
        // false both answers are true.
        if (item.sub_type == SCR_TORMENT)
            return player_mutation_degree(MUT_TORMENT_RESISTANCE) == 0 || (!temp && is_vampire());
        return item.sub_type == SCR_IMMOLATION;
    case OBJ_POTIONS:
        if (item.sub_type != POT_MUTATION)
            return false;
        return is_living() || (temp && is_vampire() && you.hunger_state > HUNGER_HUNGRY);
    case OBJ_BOOKS:
        return item.sub_type == BOOK_DESTRUCTION;
    default:
        return false;
    }
}

bool is_bad_item(const item_record& item, bool temp)
{
    if (!type_is_identified(item))
        return false;
    switch (item.base_type)
    {
    case OBJ_SCROLLS:
        // Under a good god the scroll is bad only while `temp` is set, since the player's religion
        // can change.
        if (item.sub_type == SCR_SUMMONING)
            return temp && god_is_good(you.religion);
        return item.sub_type == SCR_CURSE_WEAPON || item.sub_type == SCR_CURSE_ARMOUR;
    case OBJ_JEWELLERY:
        return (item.sub_type == RING_HUNGER && is_living()) || item.sub_type == AMU_INACCURACY;
    case OBJ_POTIONS:
        // A mummy's potions are left to useless_potion, which calls them useless and not bad.
        if (is_mummy())
            return false;
        switch (item.sub_type)
        {
        case POT_SLOWING:
        case POT_PARALYSIS:
        case POT_CONFUSION:
        case POT_DEGENERATION:
        case POT_DECAY:
            return true;
        case POT_POISON:
        case POT_STRONG_POISON:
            // Only a drinker without poison resistance is harmed. A vampire counts as unprotected
            // when `temp` is false, whatever the resistance now.
            return player_res_poison(0, true, true) == 0 || (!temp && is_vampire());
        case POT_MUTATION:
            return !is_living() && (temp || !is_vampire() || you.hunger_state <= HUNGER_HUNGRY);
        default:
            return false;
        }
    case OBJ_MISCELLANY:
        return item.sub_type == MISC_CRYSTAL_BALL_OF_FIXATION;
    default:
        return false;
    }
}

// Each class decides for itself whether identification matters. Weapon size, armour fit, wands,
// food, staves and corpses are judged without it, while brands, scrolls and jewellery need a known
// type.
bool is_useless_item(const item_record& item, bool temp)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
    {
        const int size = player_body_size(0, false);
        // The size test comes before the identification test, so a weapon too big for a small
        // player is marked even while its brand is unknown.
        if (size <= 2 && !weapon_wieldable_at_size(item, size))
            return true;
        if (!type_is_identified(item))
            return false;
        const int brand = weapon_brand_of(item);
        if (brand == SPWPN_HOLY_WRATH && !is_living())
            return true;
        // Pain counts as useless only with `temp`, as Necromancy may still be learned. An artefact
        // is spared because it may have other properties.
        return brand == SPWPN_PAIN && temp && you.skills[SK_NECROMANCY] == 0 && !is_artefact(item);
    }
    case OBJ_ARMOUR:
        return !can_wear_armour(item, false, true);
    case OBJ_WANDS:
        // Only -1 in plus2 marks the wand; 0 or any other value leaves it unmarked.
        return item.plus2 == -1;
    case OBJ_FOOD:
        if (!food_is_inedible(item))
            return false;
        // Chunks still serve the blood and simulacrum spells, and a lich.
        if (item.sub_type == FOOD_CHUNK
            && (spell_is_memorised(SPELL_SUBLIMATION_OF_BLOOD)
                || spell_is_memorised(SPELL_SIMULACRUM)
                || (!temp && you.attribute[ATTR_CURRENT_FORM] == LICH_FORM)))
        {
            return false;
        }
        return true;
    case OBJ_SCROLLS:
        if (!type_is_identified(item))
            return false;
        if (is_bad_item(item, temp))
            return true;
        switch (item.sub_type)
        {
        case SCR_NOISE:
        case SCR_RANDOM_USELESSNESS:
        case SCR_PAPER:
            return true;
        case SCR_TORMENT:
            return player_mutation_degree(MUT_TORMENT_RESISTANCE) > 0 || (!temp && is_vampire());
        default:
            return false;
        }
    case OBJ_JEWELLERY:
        // Artefacts are never called useless here, whatever their base kind.
        if (!type_is_identified(item) || is_artefact(item))
            return false;
        return is_bad_item(item, temp) || useless_jewellery(item, temp);
    case OBJ_POTIONS:
        return useless_potion(item, temp);
    case OBJ_STAVES:
        return !item_is_rod(item) && you.religion == GOD_VEZU;
    case OBJ_CORPSES:
        // Other corpses are never useless by this rule. A skeleton is spared if the player has a
        // listed spell, the mutation, or enough piety with the one god named.
        if (item.sub_type != CORPSE_SKELETON)
            return false;
        return !(spell_is_memorised(SPELL_BONE_SHARDS) || spell_is_memorised(SPELL_ANIMATE_DEAD)
                 || spell_is_memorised(SPELL_ANIMATE_SKELETON)
                 || player_mutation_degree(MUT_RAISE_DEAD) > 0
                 || (you.religion == GOD_DEROVERIDED && you.piety >= piety_threshold(0)));
    default:
        return false;
    }
}

// Collects the words in a fixed order and joins them with single spaces, the item class last. A
// scroll of blinking with its type flag set gives "identified emergency_item good_item" if no god
// objects; with `skip_id` the first word is left out. The judgements are independent, so several
// may apply at once.
std::string item_colour_prefix_words(const item_record& item, bool temp, bool skip_id)
{
    // The vector keeps bare pointers, which is sound because every word pushed is a string
    // literal. Text built at run time must be held elsewhere, as class_word is.
    std::vector<const char*> words;
    if (!skip_id)
        words.push_back(identification_word(item));

    if (good_god_hates_evil_item(item) || god_dislikes_item(item))
        words.push_back("evil_item");
    if (is_emergency_item(item))
        words.push_back("emergency_item");
    if (is_good_item(item))
        words.push_back("good_item");
    if (is_dangerous_item(item, temp))
        words.push_back("dangerous_item");
    if (is_bad_item(item, temp))
        words.push_back("bad_item");
    if (is_useless_item(item, temp))
        words.push_back("useless_item");

    switch (item.base_type)
    {
    case OBJ_WEAPONS:
    case OBJ_ARMOUR:
    case OBJ_JEWELLERY:
        if (item_is_equipped(item, true))
            words.push_back("equipped");
        if (is_artefact(item))
            words.push_back("artefact");
        break;
    case OBJ_MISSILES:
        if (item_is_equipped(item, true))
            words.push_back("equipped");
        break;
    case OBJ_POTIONS:
        // The type must be identified, or the word would reveal an unknown potion as blood.
        if (god_is_good(you.religion) && type_is_identified(item) && is_blood_potion(item))
            words.push_back("evil_eating");
        if (food_is_preferred(item))
            words.push_back("preferred");
        break;
    case OBJ_CORPSES:
    case OBJ_FOOD:
        // A skeleton is nothing to eat, and nothing more is said of it.
        if (item.base_type == OBJ_CORPSES && item.sub_type == CORPSE_SKELETON)
        {
            // The break skips the food tests below, so a skeleton gets neither a preference nor a
            // harm word.
            words.push_back("inedible");
            break;
        }
        if (food_is_evil_eating(item))
            words.push_back("evil_eating");
        // "inedible" and "preferred" exclude each other, with "inedible" winning; "evil_eating"
        // can stand beside either.
        if (food_is_inedible(item))
            words.push_back("inedible");
        else if (food_is_preferred(item))
            words.push_back("preferred");
        // `skip_id` drops the harm word along with the identification and class words, so filter
        // text never contains "poisonous" or the like.
        if (!skip_id)
        {
            if (const char* harm = food_harm_word(item))
                words.push_back(harm);
        }
        break;
    default:
        break;
    }

    std::string class_word;
    if (!skip_id && options.menu_colour_prefix_class)
        class_word = item_class_name(item.base_type, true);

    std::string text;
    for (const char* w : words)
    {
        if (!text.empty())
            text += ' ';
        text += w;
    }
    // The space is added only after earlier words, so a class word standing alone has no leading
    // blank.
    if (!class_word.empty())
    {
        if (!text.empty())
            text += ' ';
        text += class_word;
    }
    return text;
}

// Leaves out the identification, food harm and class words; the menu variant below asks for them.
std::string item_prefix_for_filter(const item_record& item, bool temp)
{
    return item_colour_prefix_words(item, temp, true);
}

std::string item_prefix_for_menu(const item_record& item, bool temp)
{
    return item_colour_prefix_words(item, temp, false);
}
