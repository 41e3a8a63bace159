/*
 * Parses the item text of maps into slots of weighted choices and picks one choice per request. A
 * slot's text is lowercased and split at "/"; parse_choice strips the tags from each piece, and
 * what remains must be a random form, gold, nothing, a class or an item name. The private parsers
 * report through the shared error member, which add_item and set_item_slot clear first and test
 * before they touch the list. The last two functions tie a heap-allocated list to a Lua userdata,
 * whose finaliser deletes it.
 */
#include "levelgen/item_spec.h"
#include "items/item_choice.h"

#include <lua.hpp>

#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/item_queries.h"
#include "items/item_record.h"
#include "items/randart_unrand.h"
#include "levelgen/map_transformer.h"

REVISION("$Rev: 1 $");

// Ego names by class; the position from 1 is the ego number the item model
// uses for that class.
static const char* const weapon_ego_names[] = {
    "flaming", "freezing",    "holy_wrath", "electrocution", "orc_slaying", "dragon_slaying",
    "venom",   "protection",  "draining",   "speed",         "vorpal",      "flame",
    "frost",   "vampiricism", "pain",       "distortion",    "reaching",    "returning",
    "chaos",   "confuse",     nullptr};
static const char* const armour_ego_names[] = {
    "running",         "fire_resistance",  "cold_resistance", "poison_resistance", "see_invisible",
    "darkness",        "strength",         "dexterity",       "intelligence",      "ponderousness",
    "levitation",      "magic_resistance", "protection",      "stealth",           "resistance",
    "positive_energy", "archmagi",         "preservation",    "reflection",        nullptr};
// Ego numbers mean something only together with the class: "flame" is 1 here but 12 for weapons,
// and "returning" is 5 here but 18 there.
static const char* const missile_ego_names[] = {"flame",  "ice",       "poisoned",
                                                "curare", "returning", nullptr};

static const char* const* ego_names_of(int base_type)
{
    switch (base_type)
    {
    case OBJ_WEAPONS:
        return weapon_ego_names;
    case OBJ_ARMOUR:
        return armour_ego_names;
    case OBJ_MISSILES:
        return missile_ego_names;
    default:
        return nullptr;
    }
}

int item_ego_by_name(int base_type, const std::string& name)
{
    const char* const* names = ego_names_of(base_type);
    if (!names)
        return 0;
    // The names are compared exactly, so callers pass lower case. The added 1 keeps the first name
    // apart from the 0 that means not found.
    for (int i = 0; names[i]; ++i)
        if (name == names[i])
            return i + 1;
    return 0;
}

std::string item_list::add_item(const std::string& text, bool fix)
{
    error.clear();
    if (slots.size() >= static_cast<size_t>(ITEM_LIST_MAX_SLOTS))
    {
        error = make_stringf("Too many slots: %d", ITEM_LIST_MAX_SLOTS);
        return error;
    }
    item_slot slot = parse_slot(text);
    if (error.empty())
    {
        // The flag is only ever raised here, because the text may have set it already with its own
        // fix_slot tag.
        if (fix)
            slot.fix_slot = true;
        slots.push_back(slot);
    }
    return error;
}

std::string item_list::set_item_slot(int index, const std::string& text)
{
    error.clear();
    if (index < 0 || index >= ITEM_LIST_MAX_SLOTS)
    {
        error = make_stringf("Index %d out of range", index);
        return error;
    }
    item_slot slot = parse_slot(text);
    if (error.empty())
    {
        // Growing waits until the text has parsed, so a bad text leaves the list as it was. Index
        // 4 on an empty list makes five slots; the first four have no choices and yield the
        // default specification.
        if (static_cast<int>(slots.size()) < index + 1)
            slots.resize(index + 1);
        slots[index] = slot;
    }
    return error;
}

item_spec item_list::get_item(int index)
{
    // An index outside the list gives the default specification, which is a random item and not
    // "nothing".
    if (index < 0 || index >= static_cast<int>(slots.size()))
        return item_spec();
    return pick_from_slot(slots[index]);
}

item_spec item_list::pick_from_slot(item_slot& slot)
{
    item_spec result;
    int total = 0;
    for (const item_spec& choice : slot.choices)
    {
        if (weighted_choice_replaces(total, choice.weight))
            result = choice;
    }
    // The pick replaces all the choices, so later calls find only that one. The flag can then be
    // dropped, as there is nothing left to fix. This changes the list itself; a copy taken before
    // the first pick makes its own.
    if (slot.fix_slot)
    {
        slot.choices.clear();
        slot.choices.push_back(result);
        slot.fix_slot = false;
    }
    return result;
}

item_slot item_list::parse_slot(std::string text)
{
    item_slot slot;
    lowercase(text);
    // Taken from the whole text before the split, so the tag covers every alternative wherever it
    // stands.
    slot.fix_slot = strip_bool_tag(text, "fix_slot");
    for (const std::string& piece : split_string("/", text))
    {
        item_spec choice = parse_choice(piece);
        // The slot returned after an error is incomplete; both callers discard it.
        if (!error.empty())
            break;
        slot.choices.push_back(choice);
    }
    return slot;
}

item_spec item_list::parse_choice(std::string s)
{
    item_spec result;

    // TAG_UNFOUND tells a missing weight, which keeps the default of 10, from a given one that is
    // too low.
    const int weight = strip_weight_tag(s, TAG_UNFOUND);
    if (weight != TAG_UNFOUND)
    {
        if (weight < 1)
        {
            error = make_stringf("Bad item generation weight: '%d'", weight);
            return result;
        }
        result.weight = weight;
    }

    const int qty = strip_number_tag(s, "q:");
    if (qty != TAG_UNFOUND)
        result.qty = qty;

    const std::string ego_name = lowercase_string(strip_tag_prefix(s, "ego:"));
    const std::string race_name = lowercase_string(strip_tag_prefix(s, "race:"));
    // Without a race tag the field stays at 250, a random race; "none" asks for 100, no race at
    // all.
    if (race_name == "elven")
        result.race = 1;
    else if (race_name == "dwarven")
        result.race = 2;
    else if (race_name == "orcish")
        result.race = 3;
    else if (race_name == "none" || race_name == "no_race")
        result.race = 100;
    else if (!race_name.empty())
    {
        error = make_stringf("Bad race: %s", race_name.c_str());
        return result;
    }

    const std::string fixed_name = strip_tag_prefix(s, "fixed:");

    if (strip_bool_tag(s, "good_item"))
        result.level = 351;
    else
    {
        const int level = strip_number_tag(s, "level:");
        if (level != TAG_UNFOUND)
        {
            // The special levels -2 to -5 may be given as numbers. 0, -1 and anything below -5 are
            // refused; leaving the tag out is the way to get -1.
            if (level <= 0 && level != -2 && level != -3 && level != -4 && level != -5)
            {
                error = make_stringf("Bad item level: %d", level);
                return result;
            }
            result.level = level;
        }
    }

    // These prefixes overwrite a level set by a tag. "damaged " is tested first, so "damaged
    // cursed dagger" loses both words and ends at -5.
    if (s.compare(0, 8, "damaged ") == 0)
    {
        result.level = -4;
        s.erase(0, 8);
    }
    if (s.compare(0, 7, "cursed ") == 0)
    {
        result.level = -5;
        s.erase(0, 7);
    }

    if (strip_bool_tag(s, "no_uniq"))
        result.allow_uniques = 0;
    else if (strip_bool_tag(s, "allow_uniq"))
        result.allow_uniques = 1;
    else
    {
        const int uniq = strip_number_tag(s, "uniq:");
        if (uniq != TAG_UNFOUND)
        {
            // A value of 0 can come only from no_uniq, since the number must be at least 1.
            if (uniq < 1)
            {
                error = make_stringf("Bad uniq level: %d", uniq);
                return result;
            }
            result.allow_uniques = uniq;
        }
    }

    trim_string(s);

    // These forms leave class and sub type at 255. "*" and "|" replace the level read above, while
    // the others keep it.
    const bool random_form = s == "random" || s == "any" || s == "%" || s == "*" || s == "|";
    if (random_form)
    {
        if (s == "*")
            result.level = -2;
        else if (s == "|")
            result.level = -3;
        if (!ego_name.empty())
            error = "Can't set an ego for random items.";
        return result;
    }
    if (s == "$" || s == "gold")
    {
        if (!ego_name.empty())
            error = "Can't set an ego for gold.";
        result.base_type = OBJ_GOLD;
        result.sub_type = 255;
        return result;
    }
    if (s == "nothing")
    {
        result.base_type = OBJ_UNASSIGNED;
        return result;
    }
    if (s.compare(0, 4, "any ") == 0 || s.compare(0, 7, "random ") == 0)
    {
        // The first letter tells which prefix matched: 4 characters for "any ", 7 for "random ".
        // This must come before the name lookup, which would take the prefix as part of an item
        // name.
        set_class_from_name(s.substr(s[0] == 'a' ? 4 : 7), result);
        if (error.empty() && !ego_name.empty())
            error = "Can't set an ego for random items.";
        return result;
    }

    set_type_from_name(s, result);
    if (!error.empty())
        return result;

    // A fixed artefact still needs a valid item name beside it. Its number goes into the ego
    // field, and an ego tag on the same choice is not looked at.
    if (!fixed_name.empty())
    {
        const int special = fixed_artefact_by_name(fixed_name);
        if (!special)
            error = make_stringf("Unknown fixed art: %s", fixed_name.c_str());
        else
            result.ego = special;
        return result;
    }
    if (ego_name.empty())
        return result;

    // Runs before "none" is recognised, so even ego:none is an error on, say, a potion.
    if (result.base_type != OBJ_WEAPONS && result.base_type != OBJ_MISSILES
        && result.base_type != OBJ_ARMOUR)
    {
        error = "An ego can only be applied to a weapon, missile or armour.";
        return result;
    }
    if (ego_name == "none")
    {
        result.ego = -1;
        return result;
    }
    // The item's own class is searched first because lists share names: "protection" is 8 on a
    // weapon and 13 on armour.
    const int own = item_ego_by_name(result.base_type, ego_name);
    if (own)
    {
        result.ego = own;
        return result;
    }
    // Only chooses the message: "reflection" on a weapon is reported as incompatible, a name in
    // none of the lists as unknown.
    for (int other : {OBJ_WEAPONS, OBJ_ARMOUR, OBJ_MISSILES})
        if (other != result.base_type && item_ego_by_name(other, ego_name))
        {
            error = make_stringf("Ego '%s' is incompatible with item '%s'.", ego_name.c_str(),
                                 s.c_str());
            return result;
        }
    error = make_stringf("No such ego as: %s", ego_name.c_str());
    return result;
}

void item_list::set_class_from_name(std::string word, item_spec& spec)
{
    trim_string(word);
    if (word.empty() || word == "?")
    {
        error = make_stringf("Bad item class: '%s'", word.c_str());
        return;
    }
    for (int cls = 0; cls <= OBJ_GOLD; ++cls)
        if (word == item_class_name(cls, true))
        {
            spec.base_type = cls;
            spec.sub_type = 255;
            return;
        }
    const struct
    {
        const char* word;
        int sub_type;
    } book_words[] = {{"manual", 48}, {"fixed theme book", 46}, {"fixed level book", 45}};
    // These books are named by sub type, so they are tried only after no class name has matched.
    for (const auto& book : book_words)
        if (word == book.word)
        {
            spec.base_type = OBJ_BOOKS;
            spec.sub_type = book.sub_type;
            spec.plus = -1;
            return;
        }
    error = make_stringf("Bad item class: '%s'", word.c_str());
}

void item_list::set_type_from_name(std::string name, item_spec& spec)
{
    trim_string(name);
    const item_record match = name.empty() ? item_record() : item_kind_from_name(OBJ_RANDOM, name);
    // A sub type of 255 in the returned record counts as no match. An empty name is refused
    // without a lookup.
    if (name.empty() || match.sub_type == 255)
    {
        error = make_stringf("Bad item name: '%s'", name.c_str());
        return;
    }
    spec.base_type = match.base_type;
    spec.sub_type = match.sub_type;
    spec.plus = match.plus;
}

item_list** new_item_list_userdata(lua_State* ls, const char* type_name)
{
    auto** slot = static_cast<item_list**>(lua_newuserdata(ls, sizeof(item_list*)));
    *slot = nullptr;
    // The pointer is already null when the finaliser becomes reachable through the metatable, so a
    // collection before the caller stores its list deletes nothing. The userdata is left on top of
    // the stack.
    luaL_getmetatable(ls, type_name);
    lua_setmetatable(ls, -2);
    return slot;
}

int item_list_gc(lua_State* ls)
{
    auto** slot = static_cast<item_list**>(lua_touserdata(ls, 1));
    if (slot)
    {
        // The list must come from new. Clearing the pointer afterwards makes a second call delete
        // null, which does nothing.
        delete *slot;
        *slot = nullptr;
    }
    return 0;
}
