/*
 * Keeps the nutrition counter and the hunger state derived from it in step. add_nutrition and
 * spend_nutrition change the counter and then call update_hunger_state, which clamps it, works out
 * the state and sets off the reactions; set_hunger turns a target value into one of those two
 * calls. At most one kind of message follows a change: the new state's own, or the size of the
 * change when the state stayed the same. The state is stored before the reactions run, so whatever
 * they call sees the new one.
 */
#include "player_rules/hunger_changes.h"

#include <algorithm>

#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "player/activity_interrupts.h"
#include "player/food.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/species_job.h"
#include "player/transform.h"
#include "religion/xom.h"

REVISION("$Rev: 10357 $");

// Bit of you.redraw_status_bits for the hunger light.
constexpr int STATUS_BIT_HUNGER = 1;

static bool is_vampire_player() { return species_lives_on_blood(you.species); }

// How much food the pack holds for a starving player, roughly in meals.
static int labyrinth_food_score()
{
    // The diet is read once and applied to each slot. A slot must first pass can_ingest and must
    // not be poisonous, mutagenic or rot-inducing.
    const bool vampire = is_vampire_player();
    const bool carnivore = player_mutation_degree(MUT_CARNIVOROUS) > 0;
    const bool herbivore = player_mutation_degree(MUT_HERBIVOROUS) > 0;
    const bool saprovore = player_mutation_degree(MUT_SAPROVOROUS) > 0;
    int score = 0;
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        const item_record& item = you.inv[slot];
        if (!is_valid_item(item) || !can_ingest(item.base_type, item.sub_type, true, true, false))
            continue;
        if (food_is_rotten(item) && !saprovore)
            continue;
        if (food_is_poisonous(item) || food_is_mutagenic(item) || food_is_rot_inducing(item))
            continue;
        if (vampire)
        {
            // For a vampire a slot counts as a flat 3, whatever its quantity.
            score += 3;
            continue;
        }
        if (item.base_type != OBJ_FOOD)
            continue;
        switch (item.sub_type)
        {
        // Rations weigh 3 each, chunks 2, and other food 1 if it is preferred. A ration and a
        // chunk make 5, which still amuses the chaos god; two rations make 6 and do not.
        case FOOD_MEAT_RATION:
            if (!herbivore)
                score += 3 * item.quantity;
            break;
        case FOOD_BREAD_RATION:
            if (!carnivore)
                score += 3 * item.quantity;
            break;
        case FOOD_CHUNK:
            if (!herbivore)
                score += 2 * item.quantity;
            break;
        default:
            if (food_is_preferred(item))
                score += item.quantity;
            break;
        }
    }
    return score;
}

// A vampire's blood decides which forms and how much rage it can keep up.
static void vampire_blood_limits(int new_state)
{
    // Too much blood works against bat form and too little against rage and the other forms, so
    // the two halves exclude each other and this one returns early.
    if (new_state > HUNGER_SATIATED)
    {
        // The duration is cut only when it is longer than 5, so the change cannot lengthen a form
        // about to end, nor repeat the warning for it.
        if (player_in_bat_form() && you.duration[DUR_TRANSFORMATION] > 5)
        {
            redraw_status_panel();
            mpr("Your blood-filled body can't sustain your transformation much longer.",
                MSGCH_WARN);
            you.duration[DUR_TRANSFORMATION] = 5;
        }
        else if (new_state == HUNGER_ENGORGED && current_delay_type() == DELAY_VAMPIRE_FEED)
        {
            redraw_status_panel();
            mpr("You can't stomach any more blood right now.");
        }
        return;
    }
    if (you.duration[DUR_BERSERKER] > 1)
    {
        mpr("Your blood-deprived body can't sustain your rage any longer.", MSGCH_DURATION);
        // Rage and forms are cut to a short remainder rather than ended here, so they run out
        // through the normal countdown.
        you.duration[DUR_BERSERKER] = 1;
    }
    const int form = you.attribute[ATTR_CURRENT_FORM];
    // Bat form is exempt: it is the form that thin blood can sustain.
    if (form != TRAN_NONE && form != TRAN_BAT && you.duration[DUR_TRANSFORMATION] > 2)
    {
        mpr("Your blood-deprived body can't sustain your transformation much longer.",
            MSGCH_DURATION);
        you.duration[DUR_TRANSFORMATION] = 2;
    }
}

static void hunger_state_message(int state, bool less_hungry)
{
    const bool vampire = is_vampire_player();
    std::string text;
    switch (state)
    {
    case HUNGER_STARVING:
        text = vampire ? "feel devoid of blood!" : "are starving!";
        break;
    case HUNGER_NEAR_STARVING:
        text = vampire ? "feel almost devoid of blood!" : "are near starving!";
        break;
    case HUNGER_VERY_HUNGRY:
    case HUNGER_HUNGRY:
        text = std::string("are feeling ") + (state == HUNGER_VERY_HUNGRY ? "very " : "")
               + hunger_word() + ".";
        break;
    // Satiated and fuller states have no line and no hint. update_hunger_state still returns true
    // for them, so rising from hungry to satiated prints nothing from its callers either.
    default:
        return;
    }
    // The channel parameter tells whether the state was reached by eating (1) or by growing
    // hungrier (0); the text is the same for both.
    mprf_channel_param(MSGCH_FOOD, less_hungry ? 1 : 0, "You %s", text.c_str());

    if (state == HUNGER_STARVING)
    {
        // Starving in a labyrinth with next to nothing to eat amuses the
        // chaos god.
        if (you.level_type == LEVEL_LABYRINTH && labyrinth_food_score() <= 5)
            raise_xom_interest(64, 0, false);
        tutorial_hint(TEV_STARVING);
        you.maybe_wake_up(500);
    }
    else
        tutorial_hint(TEV_HUNGRY);
}

bool update_hunger_state(bool suppress_message)
{
    // The clamp comes before the state is worked out and is kept even when the state does not
    // change.
    you.nutrition = std::max(you.nutrition, nutrition_floor());
    you.nutrition = std::min(you.nutrition, nutrition_ceiling());

    const int old_state = you.hunger_state;
    const int new_state = hunger_state_for(you.nutrition);
    if (new_state == old_state)
        return false;

    // States are ordered from starving up to engorged, so a larger value means better fed.
    const bool less_hungry = new_state > old_state;
    you.hunger_state = static_cast<uint8_t>(new_state);
    you.redraw_status_bits |= STATUS_BIT_HUNGER;

    // This also fires on the way up, for instance from starving to very hungry, because only the
    // new state is tested.
    if (new_state < HUNGER_SATIATED)
        offer_activity_interrupt(AI_HUNGRY);

    // The limits apply even with suppress_message, which silences the state's message alone.
    if (you.is_undead == US_SEMI_UNDEAD)
        vampire_blood_limits(new_state);

    if (!suppress_message)
        hunger_state_message(new_state, less_hungry);
    return true;
}

void nutrition_change_message(int amount)
{
    if (amount == 0)
        return;
    const int size = std::abs(amount);
    // The bounds are inclusive: 100 is slight, 101 somewhat, 350 still somewhat, 801 a lot.
    const char* size_word = size <= 100   ? "slightly "
                            : size <= 350 ? "somewhat "
                            : size <= 800 ? "quite a bit "
                                          : "a lot ";
    const bool low = you.hunger_state <= HUNGER_SATIATED;
    // Up to satiated the wording is about hunger, above it about fullness, so the direction flips.
    // Gaining 50 while hungry gives "slightly less", and gaining 50 while full gives "slightly
    // more".
    const char* direction = (amount > 0) == low ? "less " : "more ";
    mprf_channel(MSGCH_PLAIN, "You feel %s%s%s.", size_word, direction, hunger_word().c_str());
}

void add_nutrition(int amount, bool suppress_message)
{
    if (you.is_undead == US_FULLY_UNDEAD)
        return;
    you.nutrition = std::min(you.nutrition + amount, NUTRITION_GAIN_CAP);
    // The state's own message is always given.
    if (!update_hunger_state(false) && !suppress_message)
        nutrition_change_message(amount);
}

void spend_nutrition(int amount, bool suppress_message, bool blood_scaled)
{
    if (you.is_undead == US_FULLY_UNDEAD)
        return;
    // Thin blood costs a vampire's powers less, and nothing when nearly dry.
    if (blood_scaled && you.is_undead == US_SEMI_UNDEAD)
    {
        // Below very hungry the cost is waived; at very hungry and hungry it is halved, rounding
        // down, so 5 becomes 2 and 1 becomes nothing.
        if (you.hunger_state < HUNGER_VERY_HUNGRY)
            amount = 0;
        else if (you.hunger_state <= HUNGER_HUNGRY)
            amount /= 2;
    }
    // With messages on, a zero cost has nothing to do or tell. With them suppressed it goes on, to
    // recompute the state.
    if (amount == 0 && !suppress_message)
        return;
    you.nutrition = std::max(you.nutrition - amount, 0);
    if (!update_hunger_state(false) && !suppress_message)
        nutrition_change_message(-amount);
}

void set_hunger(int value, bool suppress_message)
{
    // Both operations below refuse the fully undead as well; this test just ends the work early.
    if (you.is_undead == US_FULLY_UNDEAD)
        return;
    // A difference of zero does nothing at all, not even recompute the state. A loss is passed on
    // without blood scaling, so a vampire's counter moves by the full difference.
    const int difference = value - you.nutrition;
    if (difference < 0)
        spend_nutrition(-difference, suppress_message);
    else if (difference > 0)
        add_nutrition(difference, suppress_message);
}
