/*
 * Feeds the player one unit of food from the pack or the floor. eat_food turns away a player who
 * cannot eat or is too full, then offers chunks, then floor food, and last falls back on the pack
 * prompt; the two item eaters split an item into whole corpse, chunk or other food. Other food
 * draws its nutrition and meal length from one table, with the nutrition adjusted by two mutations
 * and given at once while the eating action is queued. The closing messages work later from the
 * two numbers stored with that action. An item is read through a reference into the pack or the
 * level's item list, so its quantity goes down last.
 */
#include "player_rules/eating.h"
#include "items/item_choice.h"
#include "player/burden.h"
#include "player/species_job.h"
#include "player/stock_messages.h"

#include <cstdint>

#include "actions/delay.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/pack_quantity.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "magic/spells1.h"
#include "monsters/mon-util.h"
#include "monsters/species.h"
#include "player/food.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player_rules/chunk_effects.h"
#include "player_rules/food_prompts.h"
#include "player_rules/hunger_changes.h"
#include "player_rules/vampire_feed.h"
#include "world/env.h"

REVISION("$Rev: 10357 $");

namespace
{
// How eating one food that is not a chunk feeds the player. These are the
// eating values; the item property table keeps its own for other uses.
struct meal_row
{
    int food;
    // The value before the mutation adjustments; non_chunk_food_nutrition adds those.
    int nutrition;
    int carnivore_adjust; // times the carnivorous level
    // Where a row adjusts at all, this has the opposite sign to carnivore_adjust: what one diet
    // gains from, the other loses by.
    int herbivore_adjust; // times the herbivorous level
    int turns;
};
} // namespace

// meal_of finds a row by its food field, so the order of rows carries no meaning.
static const meal_row meal_rows[] = {
    // food, nutrition, carnivore, herbivore, turns
    {FOOD_MEAT_RATION, 5000, 500, -1500, 3},
    {FOOD_BREAD_RATION, 4400, -1000, 500, 3},
    {FOOD_PEAR, 700, -200, 200, 1},
    {FOOD_APPLE, 700, -200, 200, 1},
    {FOOD_APRICOT, 700, -200, 200, 1},
    {FOOD_CHOKO, 600, -200, 200, 1},
    {FOOD_RAMBUTAN, 600, -200, 200, 1},
    {FOOD_LYCHEE, 600, -200, 200, 1},
    {FOOD_SNOZZCUMBER, 1500, -200, 200, 1},
    {FOOD_ORANGE, 1000, -300, 300, 1},
    {FOOD_BANANA, 1000, -300, 300, 1},
    {FOOD_LEMON, 1000, -300, 300, 1},
    {FOOD_STRAWBERRY, 200, -50, 50, 1},
    {FOOD_GRAPE, 100, -20, 20, 1},
    {FOOD_SULTANA, 70, -20, 20, 1},
    {FOOD_HONEYCOMB, 2000, 0, 0, 1},
    {FOOD_ROYAL_JELLY, 5000, 0, 0, 1},
    {FOOD_PIZZA, 1500, 0, 0, 1},
    {FOOD_CHEESE, 1200, 0, 0, 1},
    {FOOD_BEEF_JERKY, 1500, 200, -200, 1},
    {FOOD_SAUSAGE, 1200, 200, -200, 1},
};
// The count leaves one kind out because a chunk has no row: its nutrition reaches eat_chunk by
// another path. If NUM_FOODS grows without a new row here, the build stops.
static_assert(sizeof(meal_rows) / sizeof(meal_rows[0]) == NUM_FOODS - 1,
              "one row per food but the chunk");

// A linear search over the table. It gives nullptr for a chunk and for a number that is no food
// kind, so a caller must test the result before reading it.
static const meal_row* meal_of(int food)
{
    for (const meal_row& row : meal_rows)
        if (row.food == food)
            return &row;
    return nullptr;
}

int non_chunk_food_turns(int food_sub_type)
{
    const meal_row* row = meal_of(food_sub_type);
    return row ? row->turns : 0;
}

// Each adjustment is multiplied by the mutation's level and added to the base. A meat ration gives
// 5000 with neither mutation, 5000 + 2 * 500 = 6000 at carnivorous level 2, and 5000 - 2 * 1500 =
// 2000 at herbivorous level 2. With both mutations both terms apply. The sum has no lower limit: a
// choko at carnivorous level 3 comes to 600 - 600 = 0.
int non_chunk_food_nutrition(int food_sub_type)
{
    const meal_row* row = meal_of(food_sub_type);
    if (!row)
        return 0;
    int value = row->nutrition;
    const int carnivore = player_mutation_degree(MUT_CARNIVOROUS);
    const int herbivore = player_mutation_degree(MUT_HERBIVOROUS);
    if (row->carnivore_adjust != 0 && carnivore > 0)
        value += carnivore * row->carnivore_adjust;
    if (row->herbivore_adjust != 0 && herbivore > 0)
        value += herbivore * row->herbivore_adjust;
    return value;
}

void eat_non_chunk_food(int base_type, int food_sub_type)
{
    // Keeps out other item classes and numbers outside the food kinds. A chunk is stopped at the
    // latest by the nutrition check below, since without a table row its value is 0.
    if (base_type != OBJ_FOOD || food_sub_type < 0 || food_sub_type > FOOD_SAUSAGE)
        return;
    const int nutrition = non_chunk_food_nutrition(food_sub_type);
    if (nutrition <= 0)
        return;
    // The last two arguments are what finish_eating_messages gets back: 0 says that this was no
    // chunk, and the food kind then picks the taste message.
    queue_delay(DELAY_EAT, non_chunk_food_turns(food_sub_type), 0, food_sub_type);
    add_nutrition(nutrition, true);
}

// ---------------------------------------------------------------------------
// The closing messages.

void chunk_satiation_message(int nutrition)
{
    // Integer division puts the limits at whole hundreds and fifties: 149 gives 14 and counts as
    // extremely unsatisfying, 150 to 349 as not very filling, and from 350 up nothing is said.
    const int tenths = nutrition / 10;
    if (tenths < 15)
        mpr("That was extremely unsatisfying.");
    else if (tenths < 35)
        mpr("That was not very filling.");
}

static void pizza_message(bool carnivore, bool herbivore)
{
    // With the option set, its text is used two times in three and the built-in list the third
    // time; with it empty, the list is used each time.
    if (!options.pizza.empty() && !one_chance_in(3))
    {
        // The option's text is the player's own: an argument, never a format.
        mprf_channel(MSGCH_PLAIN, "Mmm... %s.", options.pizza.c_str());
        return;
    }
    static const char* const toppings[] = {"Ham and pineapple.",
                                           "Chicken.",
                                           "Vegetable.",
                                           "Pepperoni.",
                                           "Yeuchh - Anchovies!",
                                           "Cheesy.",
                                           "Supreme.",
                                           "Super Supreme!",
                                           "Chicken."};
    // The diets draw from slices of the list, so its order matters: a carnivore gets entries 5 to
    // 8, a herbivore 2 to 7, anyone else 0 to 8. With both mutations the carnivore's slice is
    // used. A topping added or moved means new numbers here.
    const int topping = carnivore ? random2(4) + 5 : herbivore ? random2(6) + 2 : random2(9);
    mprf_channel(MSGCH_PLAIN, "Mmm... %s", toppings[topping]);
}

// Works in two stages. The first switch deals with meats, which a herbivore dislikes, and with
// foods neither diet minds, and returns from each. What is left counts as vegetable, so a single
// carnivore test can stand before the second switch.
void food_taste_message(int food_sub_type)
{
    const bool herbivore = player_mutation_degree(MUT_HERBIVOROUS) > 0;
    const bool carnivore = player_mutation_degree(MUT_CARNIVOROUS) > 0;

    switch (food_sub_type)
    {
    case FOOD_MEAT_RATION:
    case FOOD_BEEF_JERKY:
    case FOOD_SAUSAGE:
        if (herbivore)
            mpr("Blech - you need greens!");
        else if (food_sub_type == FOOD_MEAT_RATION)
            mpr("That meat ration really hit the spot!");
        else if (food_sub_type == FOOD_BEEF_JERKY)
            mprf_channel(MSGCH_PLAIN, "That beef jerky was %s!",
                         one_chance_in(4) ? "jerk-a-riffic" : "delicious");
        else
            mpr("That sausage was delicious!");
        return;

    case FOOD_HONEYCOMB:
        mpr("That honeycomb was delicious.");
        return;
    case FOOD_ROYAL_JELLY:
        mpr("That royal jelly was delicious!");
        // The jelly's effect on stats is part of its message, so it comes when the meal ends, not
        // when it starts. A caller that skips the message skips the effect too.
        restore_stats_effect(4, 0, false, MSGCH_RECOVERY);
        return;
    case FOOD_PIZZA:
        pizza_message(carnivore, herbivore);
        return;
    case FOOD_CHEESE:
    {
        static const char* const cheeses[] = {"Cheddar",    "Edam",         "Wensleydale",
                                              "Camembert",  "Goat cheese",  "Fruit cheese",
                                              "Mozzarella", "Sheep cheese", "Yak cheese"};
        mprf_channel(MSGCH_PLAIN, "Mmm...%s.", cheeses[random2(9)]);
        return;
    }
    default:
        break;
    }

    // The rest are vegetables.
    if (food_sub_type < 0 || food_sub_type > FOOD_SAUSAGE)
        return;
    // Must stay below the first switch: placed above it, a carnivore would complain about meat,
    // honeycomb and cheese as well.
    if (carnivore)
    {
        mpr("Blech - you need meat!");
        return;
    }
    switch (food_sub_type)
    {
    case FOOD_BREAD_RATION:
        mpr("That bread ration really hit the spot!");
        break;
    case FOOD_PEAR:
        mpr("Mmmm... Yummy pear.");
        break;
    case FOOD_APPLE:
        mpr("Mmmm... Yummy apple.");
        break;
    case FOOD_APRICOT:
        mpr("Mmmm... Yummy apricot.");
        break;
    case FOOD_CHOKO:
        mpr("That choko was very bland.");
        break;
    case FOOD_SNOZZCUMBER:
        mpr("That snozzcumber tasted truly putrid!");
        break;
    case FOOD_ORANGE:
    case FOOD_BANANA:
        mprf_channel(MSGCH_PLAIN, "That %s was delicious!%s",
                     food_sub_type == FOOD_ORANGE ? "orange" : "banana",
                     one_chance_in(8) ? " Even the peel tasted good!" : "");
        break;
    case FOOD_STRAWBERRY:
        mpr("That strawberry was delicious!");
        break;
    case FOOD_RAMBUTAN:
        mpr("That rambutan was delicious!");
        break;
    case FOOD_LEMON:
        mpr("That lemon was rather sour... but delicious nonetheless!");
        break;
    case FOOD_GRAPE:
        mpr("That grape was delicious!");
        break;
    case FOOD_SULTANA:
        mpr("That sultana was delicious! (but very small)");
        break;
    case FOOD_LYCHEE:
        mpr("That lychee was delicious!");
        break;
    default:
        break;
    }
}

// A nonzero chunk nutrition takes precedence and the food kind is then ignored. With 0 and -1 just
// the first line is shown.
void finish_eating_messages(int chunk_nutrition, int food_sub_type)
{
    mpr("You finish eating.");
    if (chunk_nutrition != 0)
        chunk_satiation_message(chunk_nutrition);
    else if (food_sub_type != -1)
        food_taste_message(food_sub_type);
}

// ---------------------------------------------------------------------------
// Eating one unit.

// Eats a chunk of flesh; false when the player refused rotten meat.
static bool eat_flesh_chunk(const item_record& chunk)
{
    // For a chunk, plus holds the monster type the flesh came from.
    const int type = chunk.plus;
    // A type without a species row must not reach the mons_type lookups. It falls back to
    // intelligence 0, not the player's own kind and no corpse effect, so eat_chunk gets 0 - 2 = -2
    // as its last argument.
    const bool known_type = species_row(type) != nullptr;
    const int intelligence = known_type ? mons_type_intelligence(type) : 0;
    const bool own_kind = known_type && monster_is_player_kind(type, false);
    const bool rotten = food_is_rotten(chunk);
    const int effect = known_type ? mons_type_corpse_kind(type) : CORPSE_EFFECT_NONE;
    // The question is put just for rotten flesh, and before eat_chunk, so that a refusal leaves
    // the player unfed.
    if (rotten && !accepts_rotten_meat(true))
        return false;
    eat_chunk(effective_chunk_effect(effect, rotten), own_kind, intelligence - 2);
    return true;
}

static bool is_whole_corpse(const item_record& item)
{
    return item.base_type == OBJ_CORPSES && item.sub_type == CORPSE_BODY;
}

void eat_pack_item(int slot)
{
    const item_record& item = you.inv[slot];
    if (is_whole_corpse(item))
    {
        // Feeding on a corpse takes its own path: no unit is taken from the pack here.
        start_vampire_feeding(slot, true);
        you.turn_is_over = true;
        return;
    }
    if (item.base_type == OBJ_FOOD && item.sub_type == FOOD_CHUNK)
    {
        // A refusal returns before the turn is spent and before the chunk is taken from the pack.
        if (!eat_flesh_chunk(item))
            return;
    }
    else
        eat_non_chunk_food(item.base_type, item.sub_type);
    you.turn_is_over = true;
    // Stays last because item refers to this very slot, and taking the last unit may clear it.
    reduce_inventory_quantity(slot, 1);
}

void eat_floor_item(int item_index)
{
    const item_record& item = mitm[item_index];
    if (is_whole_corpse(item))
    {
        // The species test comes first, so a player who does not live on blood never starts a
        // feeding. The turn is spent just when the feeding did start.
        if (species_lives_on_blood(you.species) && start_vampire_feeding(item_index, false))
            you.turn_is_over = true;
        return;
    }
    if (item.base_type == OBJ_FOOD && item.sub_type == FOOD_CHUNK)
    {
        if (!eat_flesh_chunk(item))
            return;
    }
    else
        eat_non_chunk_food(item.base_type, item.sub_type);
    you.turn_is_over = true;
    // As with the pack, the unit goes after item has been read for the last time.
    dec_floor_item_quantity(item_index, 1);
}

// ---------------------------------------------------------------------------
// The eat command.

static bool pack_is_empty()
{
    for (const item_record& item : you.inv)
        if (is_valid_item(item))
            return false;
    return true;
}

bool eat_from_pack_menu(int slot)
{
    if (pack_is_empty())
    {
        stock_message(STOCK_UNCARRYING);
        return false;
    }
    const bool vampire = species_lives_on_blood(you.species);
    if (slot == -1)
    {
        // One parameter takes either an item class or a special selector, hence the casts to int:
        // a vampire is shown drainable corpses, others the food class.
        slot = choose_inventory_item(vampire ? "Drain what?" : "Eat which item?", 0,
                                     vampire ? int(SELECT_DRAINABLE_CORPSE) : int(OBJ_FOOD), true,
                                     true, true, 0, -1, nullptr, 'e');
        // The test for a negative slot guards the index into you.inv just below.
        if (report_prompt_cancel(slot) || slot < 0)
            return false;
    }
    const item_record& item = you.inv[slot];
    // Checked again even after the prompt, because a slot handed in by the caller has passed no
    // filter.
    if (vampire ? !is_whole_corpse(item) : item.base_type != OBJ_FOOD)
    {
        mpr(vampire ? "You crave blood!" : "You can't eat that!");
        return false;
    }
    if (!can_ingest(item.base_type, item.sub_type, false, false, true))
        return false;
    eat_pack_item(slot);
    // Comes after eat_pack_item, so that the burden is worked out from the lighter pack.
    update_burden_state();
    you.turn_is_over = true;
    return true;
}

// Both refusals also stop command repetition, so a repeated eat command does not run on against
// the same answer. A caller who names a slot skips the chunk and floor offers and goes straight to
// that item.
bool eat_food(int slot)
{
    if (you.is_undead == US_FULLY_UNDEAD)
    {
        mpr("You can't eat.");
        stop_repetition_no_turn(yorel_state);
        return false;
    }
    if (you.nutrition >= NUTRITION_TOO_FULL)
    {
        mprf_channel(MSGCH_PLAIN, "You're too full to %s anything.",
                     species_lives_on_blood(you.species) ? "drain" : "eat");
        stop_repetition_no_turn(yorel_state);
        return false;
    }
    if (slot == -1)
    {
        // Both offers answer alike: 1 means the command is done, -1 that the player broke it off,
        // and 0 moves on to the next source. The floor is tried just when something lies on the
        // player's square.
        const int chunks = prompt_eat_chunks();
        if (chunks == 1)
            return true;
        if (chunks == -1)
            return false;
        if (chunks == 0 && igrd(you.pos()) != NON_ITEM)
        {
            const int floor = prompt_eat_from_floor();
            if (floor == 1)
                return true;
            if (floor == -1)
                return false;
        }
    }
    return eat_from_pack_menu(slot);
}
