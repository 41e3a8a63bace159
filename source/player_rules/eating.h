// Eating: the eat command and its pack prompt, eating one unit of a pack or
// floor item, the nutrition and meal length of every food that is not a
// chunk, and the messages that close a meal. Chunks, a vampire's feeding
// and the one-by-one food offers live in their own files.
#pragma once

// The eat command; slot is a pack slot, or -1 to offer food and then ask.
// True when something was eaten.
bool eat_food(int slot = -1);
// The pack prompt ("Eat which item?", "Drain what?") and eating from it.
bool eat_from_pack_menu(int slot = -1);
// Eats one unit of a pack item or of a floor item (a level item index).
void eat_pack_item(int slot);
void eat_floor_item(int item_index);

// A food's meal length in turns and the nutrition of eating it, with the
// carnivore and herbivore adjustments; 0 for chunks and bad kinds.
int non_chunk_food_turns(int food_sub_type);
int non_chunk_food_nutrition(int food_sub_type);
// Starts the meal of one non-chunk food: queues the eating action and gives
// the nutrition at once.
void eat_non_chunk_food(int base_type, int food_sub_type);

// "That was not very filling." and the like after a chunk.
void chunk_satiation_message(int nutrition);
// How the food tasted.
void food_taste_message(int food_sub_type);
// What the end of an eating action says, from its two parameters: the
// chunk's nutrition or 0, and the food kind or -1.
void finish_eating_messages(int chunk_nutrition, int food_sub_type);
