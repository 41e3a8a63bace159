// Monster lists of level maps: the text language that names the monsters a
// map places (MONS and KMONS lines, the dungeon script's monster
// specifications), its slots of weighted choices, the pick of one choice and
// the reading of monster names (derived monsters, hydras, draconians,
// mimics and demon classes).
#pragma once

#include <string>
#include <vector>

#include "levelgen/item_spec.h"
#include "world/level_id.h"

struct lua_State;

// Codes of mons_spec::mid beside the monster types 0..461.
constexpr int MONS_SPEC_RANDOM_DRACONIAN = 1001;
constexpr int MONS_SPEC_RANDOM_BASE_DRACONIAN = 1002;
constexpr int MONS_SPEC_RANDOM_NONBASE_DRACONIAN = 1003;
constexpr int MONS_SPEC_NOTHING = -1;
constexpr int MONS_SPEC_LESSER_DEMON = -100;
constexpr int MONS_SPEC_COMMON_DEMON = -101;
constexpr int MONS_SPEC_GREATER_DEMON = -102;
constexpr int MONS_SPEC_ANY_DEMON = -103;

// One monster as a map asks for it.
struct mons_spec
{
    int mid = 1000;    // RANDOM_MONSTER, a monster type or a code above
    level_id place;    // valid: a random monster of that place
    int monbase = 250; // MONS_PROGRAM_BUG: none
    int attitude = 0;
    int number = 0; // a hydra's heads
    int quantity = 1;
    int weight = 10;
    int level = 0; // 0 the level built, -8 and -9 the deeper choices
    bool fix_mons = false;
    bool generate_awake = false;
    bool patrolling = false;
    bool band = false;
    int colour = 0;
    item_list items;

    mons_spec() = default;
    explicit mons_spec(int type, int base = 250, int num = 0, int wt = 10, int lev = 0,
                       bool fix = false, bool awake = false)
        : mid(type), monbase(base), number(num), weight(wt), level(lev), fix_mons(fix),
          generate_awake(awake)
    {
    }
};

struct mons_slot
{
    std::vector<mons_spec> choices;
    bool fix_slot = false;
};

// The most slots a list may hold: a slot index far beyond any map's glyphs
// would make the list grow without bound.
constexpr int MONS_LIST_MAX_SLOTS = 1000;

class mons_list
{
public:
    mons_list() = default;

    // Appends the text as one slot; fix sets the slot's fix flag. Returns
    // the error text; on an error nothing is appended.
    std::string add_mons(const std::string& text, bool fix = false);
    // Stores the text as slot `index`, growing the list with empty slots;
    // an index at or past the most slots a list may hold is refused, as is
    // a slot added to a full list.
    std::string set_mons_slot(int index, const std::string& text);
    // A pick from the slot (which a fixed slot or choice changes), or a
    // default spec outside the list.
    mons_spec get_monster(int index);
    // A copy of one stored choice, without a pick.
    mons_spec get_monster(int slot_index, int list_index) const;
    int size() const { return static_cast<int>(slots.size()); }
    void clear() { slots.clear(); }
    const std::string& last_error() const { return error; }

    // The name rules.
    static bool mimic_type_from_name(const std::string& text, int& type, bool& fix);
    static mons_spec spec_from_name(std::string text);
    static mons_spec hydra_spec_from_name(const std::string& text);
    static void derived_spec_from_name(const std::string& text, mons_spec& spec);
    static mons_spec draconian_spec_from_name(std::string text);
    // A demon of the class a code names; other types come back unchanged.
    static int resolve_demon_class(int type);

    std::vector<mons_slot> slots;
    std::string error;

private:
    mons_slot parse_slot(std::string text);
    mons_spec pick_from_slot(mons_slot& slot);
};

// A new full userdata holding one pointer, with the metatable registered
// under the type name; returns the pointer's address.
mons_list** new_monster_list_userdata(lua_State* ls, const char* type_name);
// The finaliser of "yoreldgn.monster_list": frees the held heap copy.
int monster_list_gc(lua_State* ls);
