/*
 * Turns a line of map text into a slot of weighted choices and later draws a monster from it. Both
 * storing methods clear the shared error text, hand the line to parse_slot and keep its slot only
 * if that text is still empty, so a failed parse shows in the error field and not in the returned
 * slot. A draw goes through pick_from_slot, which may rewrite the slot it reads, while the
 * two-index get_monster only copies. Monster names are read by spec_from_name and its helpers. The
 * last two functions tie a heap-held list to a Lua userdata and to its collection.
 */
#include "levelgen/mons_spec.h"

#include <lua.hpp>

#include "foundation/format.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/map_transformer.h"
#include "levelgen/mon_pick.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"

REVISION("$Rev: 1 $");

std::string mons_list::add_mons(const std::string& text, bool fix)
{
    // Must come before the parse: parse_slot sets this text but does not clear it, so a message
    // left by an earlier line would make a good one look refused.
    error.clear();
    if (slots.size() >= static_cast<size_t>(MONS_LIST_MAX_SLOTS))
    {
        error = make_stringf("Too many slots: %d", MONS_LIST_MAX_SLOTS);
        return error;
    }
    mons_slot slot = parse_slot(text);
    if (error.empty())
    {
        // The argument can only add the flag; false keeps a fix_slot tag read from the text.
        if (fix)
            slot.fix_slot = true;
        slots.push_back(slot);
    }
    return error;
}

std::string mons_list::set_mons_slot(int index, const std::string& text)
{
    error.clear();
    if (index < 0 || index >= MONS_LIST_MAX_SLOTS)
    {
        error = make_stringf("Index out of range: %d", index);
        return error;
    }
    mons_slot slot = parse_slot(text);
    if (error.empty())
    {
        // Growing waits for a good parse, so a refused text leaves the list as it was. Storing at
        // index 4 of a two-slot list makes five slots, with 2 and 3 empty; a pick from an empty
        // slot gives a default spec.
        if (static_cast<int>(slots.size()) < index + 1)
            slots.resize(index + 1);
        slots[index] = slot;
    }
    return error;
}

mons_spec mons_list::get_monster(int index)
{
    if (index < 0 || index >= static_cast<int>(slots.size()))
        return mons_spec();
    return pick_from_slot(slots[index]);
}

mons_spec mons_list::get_monster(int slot_index, int list_index) const
{
    if (slot_index < 0 || slot_index >= static_cast<int>(slots.size()))
        return mons_spec();
    const mons_slot& slot = slots[slot_index];
    if (list_index < 0 || list_index >= static_cast<int>(slot.choices.size()))
        return mons_spec();
    return slot.choices[list_index];
}

int mons_list::resolve_demon_class(int type)
{
    // Demon codes become class numbers by -100 - type: -100 gives 0 and -103 gives 3. Anything
    // from -1 up, MONS_SPEC_NOTHING included, passes through.
    if (type >= -1)
        return type;
    return random_demon_of_class(-100 - type);
}

mons_spec mons_list::pick_from_slot(mons_slot& slot)
{
    mons_spec pick;
    int total = 0;
    for (mons_spec& choice : slot.choices)
    {
        if (!weighted_choice_replaces(total, choice.weight))
            continue;
        // Written into the stored choice and not just the copy, so later picks of this choice meet
        // the same demon instead of a new draw.
        if (choice.mid < 0 && choice.fix_mons)
            choice.mid = resolve_demon_class(choice.mid);
        pick = choice;
    }
    // A code still unresolved is drawn in the pick, not in the stored choice. This comes before
    // the slot is fixed, so a fixed slot goes on giving the drawn demon.
    if (pick.mid < 0)
        pick = mons_spec(resolve_demon_class(pick.mid));
    if (slot.fix_slot)
    {
        slot.choices.clear();
        slot.choices.push_back(pick);
        slot.fix_slot = false;
    }
    // A plain "mimic" is stored as a weapon mimic without fix_mons and gets its kind here. As this
    // runs after the slot is fixed, even a fixed slot rolls the kind anew at each pick.
    if (pick.mid == MONS_WEAPON_MIMIC && !pick.fix_mons)
        pick.mid = random_range(MONS_GOLD_MIMIC, MONS_POTION_MIMIC);
    return pick;
}

mons_slot mons_list::parse_slot(std::string text)
{
    mons_slot slot;
    // Taken off the whole text before it is split, since the tag belongs to the slot and not to
    // the choice it is written beside.
    slot.fix_slot = strip_bool_tag(text, "fix_slot");

    for (const std::string& choice_text : split_string("/", text))
    {
        mons_spec spec;
        std::vector<std::string> parts = split_string(";", choice_text);
        std::string mon_str = parts.empty() ? std::string() : parts[0];
        if (parts.size() > 2)
        {
            error = make_stringf("Too many semi-colons for '%s' spec.", mon_str.c_str());
            return slot;
        }
        if (parts.size() == 2)
        {
            // A slash already parts the choices, so item text writes | instead and gets its slash
            // back only after that split.
            const std::vector<std::string> items =
                split_string(".", replace_all(parts[1], "|", "/"));
            if (items.size() > 10)
            {
                error =
                    make_stringf("More items than monster item slots for '%s'.", mon_str.c_str());
                return slot;
            }
            for (const std::string& item : items)
            {
                // A refusal of an earlier choice's items stands unless
                // this one fails too.
                const std::string item_error = spec.items.add_item(item, false);
                if (!item_error.empty())
                {
                    error = item_error;
                    return slot;
                }
            }
        }

        const int weight = strip_weight_tag(mon_str, 10);
        spec.weight = weight <= 0 ? 10 : weight;

        spec.fix_mons = strip_bool_tag(mon_str, "fix_mons");
        spec.generate_awake = strip_bool_tag(mon_str, "generate_awake");
        spec.patrolling = strip_bool_tag(mon_str, "patrolling");
        spec.band = strip_bool_tag(mon_str, "band");

        // A count needs a blank after its digits: "3 orc" sets quantity 3, while "3-headed hydra"
        // and a bare "8" are left whole for the steps below. With "0 orc" or "150 orc" the digits
        // are cut and the quantity stays 1.
        if (!mon_str.empty() && isdigit(static_cast<unsigned char>(mon_str[0])))
        {
            const size_t end = mon_str.find_first_not_of("0123456789");
            if (end != std::string::npos && mon_str[end] == ' ')
            {
                const std::string digits = mon_str.substr(0, end);
                // At most 99 is read; longer digit runs only need cutting.
                const int count = digits.size() <= 2 ? std::stoi(digits) : 0;
                if (count >= 1 && count <= 99)
                    spec.quantity = count;
                mon_str.erase(0, end);
            }
        }

        const std::string place = strip_tag_prefix(mon_str, "place:");
        if (!place.empty())
        {
            // The place reader throws its message; it becomes the slot's
            // error instead of leaving the parse.
            try
            {
                spec.place = parse_level_id(place);
            }
            catch (const std::string& message)
            {
                error = message;
                return slot;
            }
        }

        const int level = strip_number_tag(mon_str, "lev:");
        spec.level = level == TAG_UNFOUND ? 0 : level;

        const std::string colour = strip_tag_prefix(mon_str, "col:");
        if (!colour.empty())
        {
            const int value = colour_from_name(colour, 0, true);
            if (value == 0)
            {
                error = make_stringf("bad monster colour \"%s\" in \"%s\"", colour.c_str(),
                                     choice_text.c_str());
                return slot;
            }
            spec.colour = value;
        }

        // The cuts above can leave blanks at the ends, which would defeat the exact comparisons
        // that follow.
        trim_string(mon_str);

        int mimic = 0;
        bool mimic_fix = false;
        if (mon_str == "8")
            spec.level = -8;
        else if (mon_str == "9")
            spec.level = -9;
        else if (mimic_type_from_name(mon_str, mimic, mimic_fix))
        {
            spec.mid = mimic;
            spec.fix_mons = mimic_fix;
        }
        else if (spec.place.is_valid())
        {
            const mons_spec modifier = spec_from_name("orc " + mon_str);
            if (modifier.mid != MONS_PROGRAM_BUG && modifier.monbase != MONS_PROGRAM_BUG
                && mons_class_is_zombified(modifier.mid))
                spec.monbase = modifier.mid;
        }
        else if (mon_str != "0")
        {
            const mons_spec named = spec_from_name(mon_str);
            if (named.mid == MONS_PROGRAM_BUG)
            {
                error = make_stringf("unknown monster: \"%s\"", mon_str.c_str());
                return slot;
            }
            // Copied field by field, because assigning the whole spec would wipe the weight,
            // level, colour, items and flags already read.
            spec.mid = named.mid;
            spec.monbase = named.monbase;
            spec.number = named.number;
        }

        if (spec.items.size() > 0)
        {
            // Random draconians are judged as plain draconians. Other codes outside the monster
            // types have no item use to look up, so items on them are refused.
            int type = spec.mid;
            if (type >= MONS_SPEC_RANDOM_DRACONIAN && type <= MONS_SPEC_RANDOM_NONBASE_DRACONIAN)
                type = MONS_DRACONIAN;
            if (type < 0 || type >= NUM_MONSTERS)
            {
                error = "Can't give spec items to a random monster.";
                return slot;
            }
            if (mons_type_item_use(type) <= 2
                && !(type == MONS_DANCING_WEAPON && spec.items.size() == 1))
                error = make_stringf("Monster '%s' can't use items.", mon_str.c_str());
        }
        slot.choices.push_back(spec);
    }
    return slot;
}

mons_list** new_monster_list_userdata(lua_State* ls, const char* type_name)
{
    // The slot is nulled before the metatable is attached, so a finaliser that runs before the
    // caller stores a list finds nothing to free. The userdata is left on top of the Lua stack.
    auto** slot = static_cast<mons_list**>(lua_newuserdata(ls, sizeof(mons_list*)));
    *slot = nullptr;
    luaL_getmetatable(ls, type_name);
    lua_setmetatable(ls, -2);
    return slot;
}

int monster_list_gc(lua_State* ls)
{
    auto** slot = static_cast<mons_list**>(lua_touserdata(ls, 1));
    if (slot)
    {
        // Nulling the pointer after the delete makes a second call on the same userdata harmless.
        delete *slot;
        *slot = nullptr;
    }
    return 0;
}
