// Hunger and nutrition, and what the player may eat: the nutrition counter
// with its limits, the eight hunger states and their messages, the words
// other messages are built with, and the food judgements that eating, the
// food prompts and the item menus share. Everything that changes the
// counter goes through player_rules/hunger_changes.h.
#pragma once

#include <string>

struct item_record;

// The hunger states, from empty to overfull; a vampire names them by its
// blood, with the same numbers. The nutrition range of each:
enum hunger_state_type
{
    HUNGER_STARVING = 0,      // 1000 or less
    HUNGER_NEAR_STARVING = 1, // 1001..1533
    HUNGER_VERY_HUNGRY = 2,   // 1534..2066
    HUNGER_HUNGRY = 3,        // 2067..2600
    HUNGER_SATIATED = 4,      // 2601..6999
    HUNGER_FULL = 5,          // 7000..8999
    HUNGER_VERY_FULL = 6,     // 9000..10999
    HUNGER_ENGORGED = 7       // 11000 or more
};

// At this much nutrition the player is too full to eat.
constexpr int NUTRITION_TOO_FULL = 11000;
// add_nutrition never raises the counter above this.
constexpr int NUTRITION_GAIN_CAP = 12000;

// The state a counter value falls into.
hunger_state_type hunger_state_for(int nutrition);
// The limits of the counter for the player's undead state and species.
int nutrition_floor();
int nutrition_ceiling();

// "full", "thirsty" (a vampire) or "hungry".
std::string hunger_word();

// Diet class of a food kind: -1 meat, 0 neutral, +1 vegetable.
int food_diet_class(int food_sub_type);

// The player may eat or drink a thing of this kind now; unless quiet, a
// refusal says why. reqid counts an amulet of the gourmand only when it is
// identified (and never identifies it).
bool can_ingest(int base_type, int sub_type, bool quiet, bool reqid, bool check_hunger);
// A worn amulet of the gourmand makes the player relish chunks; the first
// time it does, the amulet is identified and named.
bool gourmand_amulet_applies(bool require_identified);
// The player can stomach rotten flesh; verbose tells a refusal.
bool accepts_rotten_meat(bool verbose);
// What the you.can_consume_corpses script function asks: chunks or a
// vampire's corpses could be eaten at all, hunger aside.
bool player_can_consume_corpses();

// Food judgements of the player's diet and god; item menus colour by them.
bool food_is_poisonous(const item_record& item);
bool food_is_mutagenic(const item_record& item);
bool food_is_contaminated(const item_record& item);
bool food_is_rot_inducing(const item_record& item);
bool food_is_evil_eating(const item_record& item);
// Poisonous, mutagenic, evil-eating or rot-inducing.
bool food_is_dangerous(const item_record& item);
bool food_is_preferred(const item_record& item);
bool food_is_inedible(const item_record& item);

// The player cannot eat this food now (undead state, rot, the food rules of
// the player's kind): the food that the menus mark inedible. Hunger does
// not count, so a full player is still offered his food.
bool cannot_eat_now(const item_record& food);

// The hunger word of the character dump and the scripts, by the player's
// nutrition: "starving" to "completely stuffed", and for a vampire
// "bloodless" to "almost alive".
std::string hunger_level_name();
