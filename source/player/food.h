// Hunger, nutrition and eating.
#pragma once

#include "player/player_resists.h" // player_likes_chunks, with the resistances

struct item_record;

// The hunger states, from empty to overfull. A vampire names them by its
// blood instead, with the same numbers.
// Interim: only the states; their nutrition bounds and the eating code are
// still to come.
enum hunger_state_type
{
    HUNGER_STARVING = 0,
    HUNGER_NEAR_STARVING = 1,
    HUNGER_VERY_HUNGRY = 2,
    HUNGER_HUNGRY = 3,
    HUNGER_NOT_HUNGRY = 4,
    HUNGER_FULL = 5,
    HUNGER_VERY_FULL = 6,
    HUNGER_ENGORGED = 7
};

// Food judgements of the player's diet and god.
// Interim: the diet rules and corpse kinds are still to come; nothing is
// inedible, preferred, forbidden or harmful yet.
bool food_is_inedible(const item_record& item);
bool food_is_preferred(const item_record& item);
bool food_is_evil_eating(const item_record& item);
bool food_is_poisonous(const item_record& item);
bool food_is_mutagenic(const item_record& item);
bool food_is_contaminated(const item_record& item);
bool food_is_rot_inducing(const item_record& item);

// The player may eat or drink an item of this kind.
// Interim: the eating and drinking rules are still to come; everything can be
// taken.
bool can_ingest(int base_type, int sub_type, bool quiet, bool reqid, bool check_hunger);

// Gains nutrition.
// Interim: hunger is still to come; the amount is added, capped at 12000.
void add_nutrition(int amount, bool quiet);

// The eat command: the item in the pack slot, or -1 to ask (or eat from the
// floor).
// Interim: eating is still to come; the call is only noted in the interim
// call log (false, no time).
bool eat_food(int slot);
