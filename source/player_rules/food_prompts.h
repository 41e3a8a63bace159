// The one-by-one offers of food that the eat command makes before it opens
// the pack menu: chunks (for a vampire, corpses) on the floor and in the
// pack, other food on the floor, and the pack's other food; the order they
// are offered in; the pack and floor item lists that user scripts read.
#pragma once

struct item_record;
struct lua_State;

// 1 something was eaten, 0 nothing offered or all declined, -1 the player
// quit, -2 the player asked for the pack menu. With the easy-eat options,
// suitable chunks are eaten without a question.
int prompt_eat_chunks();
// 1 eaten, 0 nothing eaten (or the pack menu asked for), -1 quit. Chunks
// are left to the chunk offer.
int prompt_eat_from_floor();
// True when something from the pack was eaten.
bool prompt_eat_from_pack();

// True when food a is offered before food b: what can be eaten before what
// cannot, chunks before other food, safe flesh before dangerous (and, with
// prefer_safe_chunks, clean before contaminated), then the freshness
// counter, lowest (nearest to rotting) first. A strict weak order; both
// items are food, or both corpses.
bool food_offer_order(const item_record* a, const item_record* b);

// Pushes an array of the pack's items (slot order) as light userdata; with
// no state, onto the user-script interpreter's.
void lua_push_pack_items(lua_State* ls = nullptr);
// Pushes an array of the items on the player's cell in stack order.
void lua_push_floor_items(lua_State* ls);
