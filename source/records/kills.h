// The kill records: what the player, the allies and the rest have killed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "player/actor.h"

// Interim: a list is a count per monster type and the names of the ghosts
// killed; recording, counting and the ".kil" file are still to come.
struct kill_list
{
    std::map<int, int> kills;
    std::vector<std::string> ghosts;
};

struct monsters;

// One list per kill category. Owned by the player record.
class kill_records
{
public:
    kill_records() = default;
    kill_records(const kill_records&) = default;
    kill_records& operator=(const kill_records&) = default;

    // Counts the kill in its list: the player's kinds of kill (1, 3 and 5)
    // as the player's, others as the pets' (pet_kill) or the others'.
    // Interim: the kill keys with their modifiers, and ghosts' names, are
    // still to come; the kill counts for the monster's type.
    void record_kill(const monsters& mon, int killer, bool pet_kill);
    // The kills of the monster's kind, summed over the three lists.
    // Interim: the kind is the monster's type; the kill keys with their
    // modifiers are still to come.
    int num_kills(const monsters& mon) const;

    kill_list categories[KC_NCATEGORIES];
};

// "Grel's" and "Vess'": the name with "'" when it ends in "s", else "'s";
// an empty name stays empty.
std::string possessive_form(const std::string& name);
// Every "s's" of the text becomes "s'".
std::string fix_possessives(const std::string& text);


struct lua_State;

// Registers the Lua module `kills` into the state.
void open_kills_module(lua_State* ls);

class tag_writer;
class tag_reader;
// The side file of the save family that holds the player's kill records.
// Interim: its content is still to come; the writer writes nothing and the
// reader reads nothing.
void save_kill_records(tag_writer& th);
void load_kill_records(tag_reader& th);
