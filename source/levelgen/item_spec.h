// Item lists of level maps: the text language that names the items a map
// places (ITEM and KITEM lines, the items a map monster carries, and the
// dungeon script's item specifications), its slots of weighted choices and
// the pick of one choice from a slot.
#pragma once

#include <string>
#include <vector>

struct lua_State;

// The arguments of item creation one choice of a slot carries.
struct item_spec
{
    int weight = 10;
    int base_type = 255; // OBJ_RANDOM; OBJ_UNASSIGNED (100) places nothing
    int sub_type = 255;  // 255 a random sub type
    int plus = -1;       // after a name: a manual's skill, else 0
    int ego = 0;         // 0 random, -1 none, a given ego or fixed artefact
    int allow_uniques = 1;
    int level = -1; // -1 the level's, -2 "*", -3 "|", -4 damaged, -5 cursed
    int race = 250; // 1 elven, 2 dwarven, 3 orcish, 100 none, 250 random
    int qty = 0;
};

// The weighted alternatives of one slot. With fix_slot the first pick
// becomes the only choice.
struct item_slot
{
    std::vector<item_spec> choices;
    bool fix_slot = false;
};

// The most slots a list may hold: a slot index far beyond any map's glyphs
// would make the list grow without bound.
constexpr int ITEM_LIST_MAX_SLOTS = 1000;

class item_list
{
public:
    item_list() = default;
    item_list(const item_list&) = default;
    item_list& operator=(const item_list&) = default;

    // Appends the text as one slot; fix sets the slot's fix flag. Returns
    // the error text (empty on success); on an error the list is unchanged.
    std::string add_item(const std::string& text, bool fix = false);
    // Stores the text as slot `index`, growing the list with empty slots;
    // an index at or past the most slots a list may hold is refused, as is
    // a slot added to a full list.
    std::string set_item_slot(int index, const std::string& text);
    void clear() { slots.clear(); }
    // A pick from the slot, or the default specification outside the list.
    item_spec get_item(int index);
    int size() const { return static_cast<int>(slots.size()); }
    bool empty() const { return slots.empty(); }
    const std::string& last_error() const { return error; }

    std::vector<item_slot> slots;
    std::string error;

private:
    item_slot parse_slot(std::string text);
    item_spec parse_choice(std::string text);
    void set_class_from_name(std::string word, item_spec& spec);
    void set_type_from_name(std::string name, item_spec& spec);
    item_spec pick_from_slot(item_slot& slot);
};

// The ego number of a name in a class's list (weapons, armour, missiles),
// counted from 1; 0 when the list has no such name or the class has none.
int item_ego_by_name(int base_type, const std::string& name);

// A new full userdata holding one pointer, with the metatable registered
// under the type name; returns the pointer's address.
item_list** new_item_list_userdata(lua_State* ls, const char* type_name);
// The finaliser of "yoreldgn.item_list": frees the held heap copy.
int item_list_gc(lua_State* ls);
