/*
 * Answers questions about hunger and food from the shared player record: its nutrition, species,
 * undead state, mutations and god. hunger_state_for turns the counter into a state, can_ingest
 * judges a kind of thing by its type numbers, and the food_is_ functions judge one particular
 * item, the broader ones building on the narrower. These are mostly plain queries, but
 * gourmand_amulet_applies may identify the worn amulet, and can_ingest may therefore do so too.
 */
#include "player/food.h"

#include <algorithm>
#include <iterator>

#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "monsters/mon-util.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_resists.h"
#include "player/species_job.h"

REVISION("$Rev: 10357 $");

// ---------------------------------------------------------------------------
// The counter and the hunger state.

hunger_state_type hunger_state_for(int nutrition)
{
    // Tested in ascending order, so each test needs just its upper bound. The first four bounds
    // are inclusive and the later ones exclusive: 2600 is still hungry, 6999 still satiated, 7000
    // already full.
    if (nutrition <= 1000)
        return HUNGER_STARVING;
    if (nutrition <= 1533)
        return HUNGER_NEAR_STARVING;
    if (nutrition <= 2066)
        return HUNGER_VERY_HUNGRY;
    if (nutrition <= 2600)
        return HUNGER_HUNGRY;
    if (nutrition < 7000)
        return HUNGER_SATIATED;
    if (nutrition < 9000)
        return HUNGER_FULL;
    if (nutrition < 11000)
        return HUNGER_VERY_FULL;
    return HUNGER_ENGORGED;
}

// The undead state decides before the species.
int nutrition_floor()
{
    // Equal to the ceiling, so the limits leave a fully undead player one value, 6000, which
    // counts as satiated.
    if (you.is_undead == US_FULLY_UNDEAD)
        return 6000;
    if (species_lives_on_blood(you.species))
        return 701;
    return 0;
}

int nutrition_ceiling()
{
    if (you.is_undead == US_FULLY_UNDEAD)
        return 6000;
    // The last satiated value: a ghoul held to this ceiling does not reach HUNGER_FULL at 7000.
    if (you.species == SP_GHOUL)
        return 6999;
    return 40000;
}

std::string hunger_word()
{
    // Reads the stored state, whereas hunger_level_name works from the counter, so the two agree
    // only while the stored state is up to date.
    if (you.hunger_state > HUNGER_SATIATED)
        return "full";
    return species_lives_on_blood(you.species) ? "thirsty" : "hungry";
}

// ---------------------------------------------------------------------------
// Diet and what may be eaten.

int food_diet_class(int food_sub_type)
{
    switch (food_sub_type)
    {
    case FOOD_MEAT_RATION:
    case FOOD_BEEF_JERKY:
    case FOOD_SAUSAGE:
    case FOOD_CHUNK:
        return -1;
    case FOOD_HONEYCOMB:
    case FOOD_ROYAL_JELLY:
        return 0;
    default:
        break;
    }
    // Every valid kind not listed above is vegetable, so a new meat or neutral food needs its own
    // case. Numbers outside the range are reported and then treated as neutral.
    if (food_sub_type >= 0 && food_sub_type < NUM_FOODS)
        return 1;
    if (food_sub_type == NUM_FOODS)
        mpr("Bad food type", MSGCH_ERROR);
    else
        mprf_channel(MSGCH_ERROR, "Couldn't handle food type: %d", food_sub_type);
    return 0;
}

bool accepts_rotten_meat(bool verbose)
{
    if (player_mutation_degree(MUT_SAPROVOROUS) > 0)
        return true;
    if (verbose)
        mpr("You refuse to eat that rotten meat.");
    return false;
}

bool gourmand_amulet_applies(bool require_identified)
{
    if (!player_wearing_amulet(AMU_THE_GOURMAND, !require_identified))
        return false;
    // The gourmand mutation gives the amulet's effect with no amulet worn:
    // then there is nothing to identify.
    if (player_has_intrinsic_amulet_effect(AMU_THE_GOURMAND) && you.equip[EQ_AMULET] == -1)
        return true;
    const int amulet = you.equip[EQ_AMULET];
    // The mutation without an amulet has returned above, so the effect must come from a worn item;
    // -1 would be an invalid inventory index.
    ASSERT(amulet != -1);
    item_record& item = you.inv[amulet];
    if (!type_is_identified(item))
    {
        // Both marks are set before item_name builds the message, so that it can name the amulet
        // as identified. They also keep later calls from repeating it.
        set_item_ident_flags(item, ISFLAG_TYPE_KNOWN);
        set_type_id_state(OBJ_JEWELLERY, AMU_THE_GOURMAND, IDSTATE_KNOWN);
        mpr_literal(item_name(item, DESC_INVENTORY_EQUIP));
    }
    return true;
}

// Returns nothing itself: callers write `return refuse(...), false`, where the comma operator
// gives the message first and then yields false.
static void refuse(bool quiet, const char* why)
{
    if (!quiet)
        mpr(why);
}

bool can_ingest(int base_type, int sub_type, bool quiet, bool reqid, bool check_hunger)
{
    if (you.is_undead == US_FULLY_UNDEAD)
        return refuse(quiet, "You can't eat."), false;
    // Comes before the diet tests, so at 11000 or more this is the reason given even for food the
    // diet forbids.
    if (check_hunger && you.nutrition >= NUTRITION_TOO_FULL)
        return refuse(quiet, "You're too full to eat anything."), false;

    // Blood drinkers are decided entirely in this block; the diet mutations and the chunk hunger
    // test below do not affect them.
    if (species_lives_on_blood(you.species))
    {
        if ((base_type == OBJ_CORPSES && sub_type == CORPSE_BODY)
            || (base_type == OBJ_POTIONS
                && (sub_type == POT_BLOOD || sub_type == POT_COAGULATED_BLOOD)))
            return true;
        return refuse(quiet, "Blech - you need blood!"), false;
    }

    // Only the third degree of either mutation forbids food here; degrees 1 and 2 refuse nothing.
    const bool carnivore3 = player_mutation_degree(MUT_CARNIVOROUS) == 3;
    const bool herbivore3 = player_mutation_degree(MUT_HERBIVOROUS) == 3;
    const bool hungry_enough =
        !check_hunger || you.hunger_state <= HUNGER_HUNGRY || player_likes_chunks(true);

    switch (base_type)
    {
    case OBJ_FOOD:
        switch (food_diet_class(sub_type))
        {
        case 1:
            if (carnivore3)
                return refuse(quiet, "Sorry, you're a carnivore."), false;
            return true;
        case 0:
            return true;
        default:
            if (herbivore3)
                return refuse(quiet, "Blech - you need greens!"), false;
            // Hunger matters for chunks alone among meats. The amulet is asked last because asking
            // can identify it: a player who is hungry enough eats without revealing it.
            if (sub_type != FOOD_CHUNK || hungry_enough || gourmand_amulet_applies(reqid))
                return true;
            return refuse(quiet, "You aren't quite hungry enough to eat that!"), false;
        }
    case OBJ_POTIONS:
        // An unidentified potion is let through, since a refusal would give away what it is.
        if (get_type_id_state(OBJ_POTIONS, sub_type) != IDSTATE_KNOWN)
            return true;
        if (sub_type == POT_PORRIDGE && carnivore3)
            return refuse(quiet, "Sorry, you're a carnivore."), false;
        if ((sub_type == POT_BLOOD || sub_type == POT_COAGULATED_BLOOD) && herbivore3)
            return refuse(quiet, "Urks, you're a herbivore!"), false;
        return true;
    // Corpses end here too: a player who does not live on blood cannot eat one whole.
    default:
        return false;
    }
}

bool player_can_consume_corpses()
{
    // The first call answers for flesh eaters, the second for blood drinkers. With check_hunger
    // false the chunk test passes before the amulet is consulted, so this query identifies
    // nothing.
    return can_ingest(OBJ_FOOD, FOOD_CHUNK, true, false, false)
           || can_ingest(OBJ_CORPSES, CORPSE_BODY, true, false, false);
}

// ---------------------------------------------------------------------------
// Food judgements.

// What eating the flesh of the item's monster type does; flesh of a type
// without a species row counts as clean. Only corpses and chunks carry a
// monster type: other food keeps 0 in that field, which is not a species.
static int flesh_effect(const item_record& item)
{
    if (!species_row(item.plus))
        return CHUNK_CLEAN;
    return mons_type_corpse_kind(item.plus);
}

static bool is_flesh(const item_record& item)
{
    return item.base_type == OBJ_CORPSES
           || (item.base_type == OBJ_FOOD && item.sub_type == FOOD_CHUNK);
}

bool food_is_poisonous(const item_record& item)
{
    return is_flesh(item) && player_res_poison(false) == 0 && flesh_effect(item) == CHUNK_POISONOUS;
}

// Ghouls are exempt from these effects. Poison does not go through here, so a ghoul without
// resistance still finds poisonous flesh poisonous.
static bool non_ghoul_effect(const item_record& item, int effect)
{
    return is_flesh(item) && you.species != SP_GHOUL && flesh_effect(item) == effect;
}

bool food_is_contaminated(const item_record& item)
{
    return non_ghoul_effect(item, CHUNK_CONTAMINATED);
}

bool food_is_rot_inducing(const item_record& item)
{
    return non_ghoul_effect(item, CHUNK_ROT_INDUCING);
}

bool food_is_mutagenic(const item_record& item) { return non_ghoul_effect(item, CHUNK_MUTAGENIC); }

bool food_is_evil_eating(const item_record& item)
{
    if (!is_flesh(item))
        return false;
    if (god_hates_cannibalism(you.religion) && monster_is_player_kind(item.plus, false))
        return true;
    // The species row is checked first because the item's number may name no species to look up.
    return you.religion == GOD_ZIN && species_row(item.plus)
           && mons_type_intelligence(item.plus) > 2;
}

bool food_is_dangerous(const item_record& item)
{
    // Contaminated flesh is deliberately not among the dangers.
    return food_is_poisonous(item) || food_is_mutagenic(item) || food_is_evil_eating(item)
           || food_is_rot_inducing(item);
}

bool food_is_preferred(const item_record& item)
{
    if (you.is_undead == US_FULLY_UNDEAD)
        return false;
    if (species_lives_on_blood(you.species))
        return is_blood_potion(item);
    // Any degree of the carnivorous mutation ends the preference, although can_ingest refuses
    // known porridge only at degree 3.
    if (item.base_type == OBJ_POTIONS && item.sub_type == POT_PORRIDGE && type_is_identified(item))
        return player_mutation_degree(MUT_CARNIVOROUS) == 0;
    if (item.base_type != OBJ_FOOD)
        return false;
    // Stands before the ghoul test, so rotten flesh that would poison a ghoul is not preferred.
    if (food_is_poisonous(item))
        return false;
    // Neutral food is preferred whatever the diet mutations say, so it is settled before them.
    if (item.sub_type == FOOD_HONEYCOMB || item.sub_type == FOOD_ROYAL_JELLY)
        return true;
    if (you.species == SP_GHOUL && food_is_rotten(item))
        return true;
    if (player_mutation_degree(MUT_CARNIVOROUS) == 3)
        return food_is_meat(item);
    if (player_mutation_degree(MUT_HERBIVOROUS) == 3)
        return food_is_veg(item);
    return false;
}

bool food_is_inedible(const item_record& item)
{
    if (you.is_undead == US_FULLY_UNDEAD)
        return true;
    // Rot has to be judged here: can_ingest sees type numbers, not the item, and cannot tell a
    // fresh chunk from a rotten one.
    if (is_flesh(item) && food_is_rotten(item) && player_mutation_degree(MUT_SAPROVOROUS) == 0)
        return true;
    if (item.base_type == OBJ_FOOD && !can_ingest(OBJ_FOOD, item.sub_type, true, true, false))
        return true;
    if (item.base_type == OBJ_CORPSES && item.sub_type == CORPSE_SKELETON)
        return true;
    // can_ingest accepts any corpse body for a blood drinker; this rules out those whose species
    // is unknown or has no blood.
    if (species_lives_on_blood(you.species) && item.base_type == OBJ_CORPSES
        && (!species_row(item.plus) || !mons_type_has_blood(item.plus)))
        return true;
    return false;
}

bool cannot_eat_now(const item_record& food) { return food_is_inedible(food); }

std::string hunger_level_name()
{
    static const char* const living[] = {"starving",  "near starving",     "very hungry",
                                         "hungry",    "not hungry",        "full",
                                         "very full", "completely stuffed"};
    static const char* const vampire[] = {"bloodless", "near bloodless", "very thirsty",
                                          "thirsty",   "not thirsty",    "full",
                                          "very full", "almost alive"};
    // HUNGER_ENGORGED is the last state, 7, so each table needs eight words. The checks catch a
    // missing word but not two swapped ones.
    static_assert(std::size(living) == HUNGER_ENGORGED + 1, "one word per hunger state");
    static_assert(std::size(vampire) == std::size(living), "one word per hunger state");
    // The word follows the nutrition itself, not the state last shown.
    const int state = hunger_state_for(you.nutrition);
    return species_lives_on_blood(you.species) ? vampire[state] : living[state];
}
