// Reciting holy law to the monsters in view: the phrases spoken, who
// listens, and what the words do to each listener.
#pragma once

#include <string>

struct monsters;
struct delay_queue_entry;

// The monster cannot be swayed by the recitation.
bool recital_ignores_monster(const monsters& mon);
// Over the cells within 8 of the player that the player sees: 1 when some
// monster there listens, -1 when monsters are there but none listens, 0 with
// none.
int recital_audience();
// The phrase for the key ("start" or "other") at this weight; the same
// weight and player position always give the same phrase, and the game's
// own random sequence goes on as if nothing had been drawn.
std::string recital_speech(const std::string& key, int weight);
// What the recitation does to the monster in the cell; 1 when something
// happened.
int recital_effect_at(int x, int y, int power);

// One turn of the front recitation entry (the queue's step for it). Ends
// the recitation when nobody listens or the player's HP have dropped.
void run_recital_turn(delay_queue_entry& entry);
// The text for a stopped recitation with that many turns left.
std::string recital_stop_message(int remaining);
