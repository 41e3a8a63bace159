#include "player/food.h"

#include <algorithm>

#include <string>

#include "foundation/interim_log.h"
#include "foundation/version.h"
#include "player/player.h"

REVISION("$Rev: 10470 $");

bool food_is_inedible(const item_record&) { return false; }

bool food_is_preferred(const item_record&) { return false; }

bool food_is_evil_eating(const item_record&) { return false; }

bool food_is_poisonous(const item_record&) { return false; }

bool food_is_mutagenic(const item_record&) { return false; }

bool food_is_contaminated(const item_record&) { return false; }

bool food_is_rot_inducing(const item_record&) { return false; }

bool can_ingest(int, int, bool, bool, bool) { return true; }

void add_nutrition(int amount, bool)
{
    you.nutrition = std::min(12000, you.nutrition + amount); // Interim: see the header.
}

bool eat_food(int slot)
{
    // Interim: see the header.
    note_interim_call("eat_food(" + std::to_string(slot) + ")");
    return false;
}
