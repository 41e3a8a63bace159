// The `you` module: what user scripts read of the character (name, stats,
// resistances, place, sight) and the two things they may do to it (stop
// the queued actions; set the gold, in the dungeon interpreter only).
#include "scripting/lua_player_modules_you.h"

#include <climits>
#include <iterator>
#include <lua.hpp>
#include <string>
#include <vector>

#include "actions/delay.h"
#include "config/ylua.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "magic/abl-show.h"
#include "magic/spl-util.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_resists.h"
#include "player/player_words.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player/transform.h"
#include "player_rules/food_prompts.h"
#include "scripting/lua_player_modules.h"
#include "scripting/lua_player_modules_internal.h"
#include "world/los.h"
#include "world/place.h"

// Answers script calls about the character by reading the global player record `you` and the rule
// queries built on it. Each function is a Lua C function: it takes its arguments from the Lua
// stack, pushes its answers and returns how many it pushed, mostly through the small push helpers.
// Setting the gold and stopping the delays are the calls that act on the game; the others only
// report. open_you_module binds the functions to their script names, and a function left out of
// its table stays out of reach of scripts.
REVISION("$Rev: 10541 $");

// The push helpers return the number of values pushed, which Lua needs as the C function's result,
// so a caller can return the helper's answer directly.
static int push_boolean(lua_State* ls, bool value)
{
    lua_pushboolean(ls, value);
    return 1;
}

// A double holds every 32-bit int exactly, so gold, turns and experience held as ints lose nothing
// on the way to Lua.
static int push_number(lua_State* ls, double value)
{
    lua_pushnumber(ls, value);
    return 1;
}

// Lua copies the bytes before the call ends, so a temporary string may be passed. The copy stops
// at the first zero byte.
static int push_string(lua_State* ls, const std::string& text)
{
    lua_pushstring(ls, text.c_str());
    return 1;
}

// Gives a script two results rather than a table, first value first: `local hp, max = you.hp()`.
static int push_pair(lua_State* ls, double first, double second)
{
    lua_pushnumber(ls, first);
    lua_pushnumber(ls, second);
    return 2;
}

static int you_turn_is_over(lua_State* ls) { return push_boolean(ls, you.turn_is_over); }
static int you_turns(lua_State* ls) { return push_number(ls, you.num_turns); }

// Builds a list numbered from 1 without gaps. Letters with no spell are skipped, so a position is
// not a letter slot: spells on the first and third letters come out as 1 and 2.
static int you_spells(lua_State* ls)
{
    lua_newtable(ls);
    int n = 0;
    for (int index = 0; index < NUM_LETTER_SLOTS; ++index)
    {
        const int spell = spell_for_letter(index_to_letter(index));
        if (spell == SPELL_NO_SPELL)
            continue;
        lua_pushstring(ls, spell_name_of(spell));
        // The name is on top of the stack and the table just below it, hence -2. lua_rawseti pops
        // the name, which leaves the table on top for the next round and for the return.
        lua_rawseti(ls, -2, ++n);
    }
    return 1;
}

static int you_abilities(lua_State* ls)
{
    lua_newtable(ls);
    int n = 0;
    for (const std::string& name : player_ability_names())
    {
        lua_pushstring(ls, name.c_str());
        lua_rawseti(ls, -2, ++n);
    }
    return 1;
}

static int you_name(lua_State* ls) { return push_string(ls, you.your_name); }

static int you_race(lua_State* ls)
{
    return push_string(ls, species_display_name(you.species, you.experience_level));
}

static int you_class(lua_State* ls)
{
    // No job yet (a character being made) has no name.
    if (you.job < 0 || you.job >= NUM_JOBS)
        return push_string(ls, "");
    return push_string(ls, job_display_name(you.job));
}

static int you_god(lua_State* ls) { return push_string(ls, god_display_name(you.religion)); }

// Adds to a gold total, which stops at the int range.
static void add_to_total(int& total, int amount)
{
    // The sum is made in long long because an int sum could overflow before the test: 2147483600 +
    // 100 gives 2147483700, which is then held to 2147483647.
    const long long sum = static_cast<long long>(total) + amount;
    total = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

// gold([amount]): the gold; setting it is for the game's own scripts.
static int you_gold(lua_State* ls)
{
    // An explicit nil counts as no argument, so `you.gold(nil)` only reads.
    if (lua_gettop(ls) >= 1 && !lua_isnil(ls, 1))
    {
        forbid_in_user_script(ls);
        const int amount = lua_check_int(ls, 1);
        // The old amount decides which running total moves. Going from 100 to 250 adds 150 to the
        // gold found, going from 250 to 100 adds 150 to the spending, and an equal amount touches
        // neither.
        const int old_gold = you.gold;
        // A negative amount empties the purse: -5 with 40 held leaves 0 and books 40 as spent.
        you.gold = amount < 0 ? 0 : amount;
        if (you.gold > old_gold)
            add_to_total(you.attribute[ATTR_GOLD_FOUND], you.gold - old_gold);
        else if (you.gold < old_gold)
            add_to_total(you.attribute[ATTR_MISC_SPENDING], old_gold - you.gold);
    }
    return push_number(ls, you.gold);
}

// The god a name argument names, or the player's own without a string.
static int god_argument(lua_State* ls, int arg)
{
    // lua_type is used because lua_isstring also accepts numbers; here a number falls back to the
    // player's own god.
    if (lua_type(ls, arg) != LUA_TSTRING)
        return you.religion;
    return find_god_by_name(lua_tostring(ls, arg), true);
}

static int you_good_god(lua_State* ls)
{
    return push_boolean(ls, god_is_good(god_argument(ls, 1)));
}
static int you_evil_god(lua_State* ls)
{
    return push_boolean(ls, god_is_evil(god_argument(ls, 1)));
}
static int you_hp(lua_State* ls) { return push_pair(ls, you.hp, you.hp_max); }
static int you_mp(lua_State* ls) { return push_pair(ls, you.mp, you.mp_max); }
static int you_pos(lua_State* ls) { return push_pair(ls, you.pos().x, you.pos().y); }
static int you_hunger(lua_State* ls) { return push_string(ls, hunger_level_name()); }
static int you_strength(lua_State* ls) { return push_pair(ls, you.stat_str, you.stat_str_max); }
static int you_intelligence(lua_State* ls) { return push_pair(ls, you.stat_int, you.stat_int_max); }
static int you_dexterity(lua_State* ls) { return push_pair(ls, you.stat_dex, you.stat_dex_max); }

// skill(name): a name that is no skill reads as Fighting.
static int you_skill(lua_State* ls)
{
    if (lua_type(ls, 1) != LUA_TSTRING)
        return push_number(ls, 0);
    const int skill = skill_from_name(lua_tostring(ls, 1));
    // The range test must come before the array read, since the index comes from a lookup of
    // script text.
    return push_number(ls, skill >= 0 && skill < NUM_SKILLS ? you.skills[skill] : 0);
}

static int you_xl(lua_State* ls) { return push_number(ls, you.experience_level); }
static int you_exp(lua_State* ls) { return push_number(ls, you.experience); }

// Resistances count temporary effects and equipment, but an unidentified
// item counts only as far as the player knows it.
static int you_res_poison(lua_State* ls)
{
    return push_number(ls, player_res_poison(false, true, true));
}
static int you_res_fire(lua_State* ls)
{
    return push_number(ls, player_res_fire(false, true, true));
}
static int you_res_cold(lua_State* ls)
{
    return push_number(ls, player_res_cold(false, true, true));
}
static int you_res_draining(lua_State* ls)
{
    return push_number(ls, player_res_negative_energy(false, true, true));
}
static int you_res_shock(lua_State* ls)
{
    return push_number(ls, player_res_electricity(false, true, true));
}
static int you_res_statdrain(lua_State* ls) { return push_number(ls, player_sust_abil(false)); }
static int you_res_mutation(lua_State* ls)
{
    // The answer is 1 or 0, a number like the other resistances. Lua treats 0 as true, so a script
    // has to compare it with 0 instead of testing it bare.
    return push_number(ls, player_wearing_amulet(AMU_RESIST_MUTATION, false) ? 1 : 0);
}
static int you_res_slowing(lua_State* ls)
{
    return push_number(ls, player_wearing_amulet(AMU_RESIST_SLOWING, false) ? 1 : 0);
}
static int you_saprovorous(lua_State* ls)
{
    return push_number(ls, player_mutation_degree(MUT_SAPROVOROUS));
}
static int you_gourmand(lua_State* ls)
{
    return push_boolean(ls, player_wearing_amulet(AMU_THE_GOURMAND, false));
}
static int you_levitating(lua_State* ls)
{
    return push_boolean(ls, you.flight_kind() == FL_LEVITATE);
}
static int you_flying(lua_State* ls) { return push_boolean(ls, you.flight_kind() == FL_FLY); }

static int you_transform(lua_State* ls)
{
    // Indexed by the form number, so the words must stay in the order of the TRAN_ values: form 2
    // reads as "blade". A form added after the last one needs a word here and a higher bound in
    // the test below.
    static const char* const form_words[] = {"",    "spider", "blade", "statue",
                                             "ice", "dragon", "lich",  "bat"};
    const int form = you.attribute[ATTR_CURRENT_FORM];
    return push_string(ls, form > TRAN_NONE && form <= TRAN_BAT ? form_words[form] : "");
}

static int you_god_likes_butchery(lua_State* ls)
{
    return push_boolean(ls, god_likes_butchery(god_argument(ls, 1)));
}

static int you_can_consume_corpses(lua_State* ls)
{
    return push_boolean(ls, player_can_consume_corpses());
}

static int you_stop_activity(lua_State*)
{
    interrupt_delays(AI_FORCE_INTERRUPT);
    return 0;
}

static int you_taking_stairs(lua_State* ls)
{
    // front() on an empty queue is undefined, so this test comes first. Only the delay at the
    // front counts; stairs queued behind another delay answer false.
    if (you.delay_queue.empty())
        return push_boolean(ls, false);
    const int front = you.delay_queue.front().type;
    return push_boolean(ls, front == DELAY_ASCENDING_STAIRS || front == DELAY_DESCENDING_STAIRS);
}

static int you_floor_items(lua_State* ls)
{
    // The return of 1 relies on this call leaving exactly one value on the stack.
    lua_push_floor_items(ls);
    return 1;
}

static int you_where(lua_State* ls)
{
    return push_string(ls, level_text(current_level_id(), false, true));
}
static int you_branch(lua_State* ls)
{
    return push_string(ls, level_text(current_level_id(), false, false));
}
static int you_subdepth(lua_State* ls) { return push_number(ls, player_branch_depth()); }
// your_level counts from 0, so the first level reads as 1.
static int you_absdepth(lua_State* ls) { return push_number(ls, you.your_level + 1); }

// see_grid(x, y): cells off the map are never seen.
static int see_cell(lua_State* ls, bool (*sees)(const coord_def&))
{
    const coord_def where(lua_check_int(ls, 1), lua_check_int(ls, 2));
    // The bounds test stands first so that the sight function is not called for a cell off the
    // map.
    return push_boolean(ls, map_bounds(where) && sees(where));
}

static int you_see_grid(lua_State* ls) { return see_cell(ls, player_sees_cell); }
static int you_see_grid_no_trans(lua_State* ls) { return see_cell(ls, player_sees_cell_no_trans); }
static int you_can_smell(lua_State* ls) { return push_boolean(ls, player_not_mummy()); }
static int you_has_claws(lua_State* ls) { return push_number(ls, player_claws_level(you, false)); }

void open_you_module(lua_State* ls)
{
    // The strings are the names scripts call, so renaming one breaks scripts that use it. The null
    // pair marks the end of the table and must stay last.
    static const luaL_Reg you_functions[] = {
        {"turn_is_over", you_turn_is_over},
        {"turns", you_turns},
        {"spells", you_spells},
        {"abilities", you_abilities},
        {"name", you_name},
        {"race", you_race},
        {"class", you_class},
        {"god", you_god},
        {"gold", you_gold},
        {"good_god", you_good_god},
        {"evil_god", you_evil_god},
        {"hp", you_hp},
        {"mp", you_mp},
        {"pos", you_pos},
        {"hunger", you_hunger},
        {"strength", you_strength},
        {"intelligence", you_intelligence},
        {"dexterity", you_dexterity},
        {"skill", you_skill},
        {"xl", you_xl},
        {"exp", you_exp},
        {"res_poison", you_res_poison},
        {"res_fire", you_res_fire},
        {"res_cold", you_res_cold},
        {"res_draining", you_res_draining},
        {"res_shock", you_res_shock},
        {"res_statdrain", you_res_statdrain},
        {"res_mutation", you_res_mutation},
        {"res_slowing", you_res_slowing},
        {"saprovorous", you_saprovorous},
        {"gourmand", you_gourmand},
        {"levitating", you_levitating},
        {"flying", you_flying},
        {"transform", you_transform},
        {"god_likes_butchery", you_god_likes_butchery},
        {"can_consume_corpses", you_can_consume_corpses},
        {"stop_activity", you_stop_activity},
        {"taking_stairs", you_taking_stairs},
        {"floor_items", you_floor_items},
        {"where", you_where},
        {"branch", you_branch},
        {"subdepth", you_subdepth},
        {"absdepth", you_absdepth},
        {"see_grid", you_see_grid},
        {"see_grid_no_trans", you_see_grid_no_trans},
        {"can_smell", you_can_smell},
        {"has_claws", you_has_claws},
        {nullptr, nullptr},
    };
    // The extra 1 is the null pair. Adding or removing a function stops the build until the count
    // here is changed with it.
    static_assert(std::size(you_functions) == 47 + 1, "the 47 functions of you");
    open_lua_module(ls, "you", you_functions);
}
