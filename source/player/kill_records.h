// The kill records as the player record owns them: what the player, the
// allies and the rest have killed, by monster kind, modifier and place, with
// the ghosts destroyed. The monster-death handling fills them, and the
// chronicle's kill code (chronicle/kills.h) counts, describes, saves and
// loads them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "player/actor.h"
#include "world/place.h"

struct monsters;

// How a kill of a kind is told apart from the living kind.
enum kill_modifier
{
    KILL_MOD_NONE = 0,
    KILL_MOD_ZOMBIE = 1,
    KILL_MOD_SKELETON = 2,
    KILL_MOD_SIMULACRUM = 3,
    KILL_MOD_SPECTRE = 4,
    KILL_MOD_SHAPESHIFTER = 5, // replaces the other four
};

// What a kill counts under: for the undead forms the kind they were made
// from, every mimic as the weapon mimic.
struct kill_key
{
    int monster_class = 0;
    int modifier = KILL_MOD_NONE;

    bool operator<(const kill_key& other) const
    {
        return monster_class != other.monster_class ? monster_class < other.monster_class
                                                    : modifier < other.modifier;
    }
    bool operator==(const kill_key& other) const
    {
        return monster_class == other.monster_class && modifier == other.modifier;
    }

    // The base name: "orc zombie", "spectral goblin", "demon lord".
    std::string description() const;
};

kill_key kill_key_of(const monsters& mon);

// The places kept for a kind that is not unique.
constexpr size_t MAX_KILL_PLACES = 5;

struct kill_entry
{
    uint16_t count = 0; // wraps from 65535 to 0
    int exp = 0;        // of the first monster killed under the key
    std::vector<packed_place> places;

    void add_kill(const monsters& mon, packed_place place);
    // A place not yet kept; past MAX_KILL_PLACES only with force.
    void add_place(packed_place place, bool force);
    // "3 orcs (D:2)", "Grum (thrice) (D:3 D:4)".
    std::string describe(const kill_key& key) const;

    bool operator==(const kill_entry& other) const
    {
        return count == other.count && exp == other.exp && places == other.places;
    }
};

// A destroyed player ghost.
struct kill_ghost
{
    std::string ghost_name;
    int exp = 0;
    packed_place place = 0;

    std::string info() const;

    bool operator==(const kill_ghost& other) const
    {
        return ghost_name == other.ghost_name && exp == other.exp && place == other.place;
    }
};

// One row of a list as the dump and the user scripts read it; made on
// demand, never kept.
struct kill_export
{
    int nkills = 0;
    int exp = 0;
    std::string base_name; // empty for a ghost
    std::string desc;
    int monnum = -1; // -1 for a ghost
    int modifier = KILL_MOD_NONE;
    std::vector<packed_place> places;
};

class tag_writer;
class tag_reader;

struct kill_list
{
    std::map<kill_key, kill_entry> entries;
    std::vector<kill_ghost> ghosts; // in the order of the kills

    void record_kill(const monsters& mon);
    // A shapeshifter's kills count its kind's plain kills too.
    int num_kills(const monsters& mon) const;
    bool empty() const { return entries.empty() && ghosts.empty(); }
    // Appends the sorted rows (highest experience first, then by base name)
    // and gives the list's total: the counts plus the ghost kills.
    long export_kills(std::vector<kill_export>& rows) const;
    void merge(const kill_list& other);

    void save(tag_writer& th) const;
    // False when the list's counts or lengths do not fit the bytes left.
    bool load(tag_reader& th);
};

// One list per kill category. Owned by the player record.
class kill_records
{
public:
    kill_records() = default;
    kill_records(const kill_records&) = default;
    kill_records& operator=(const kill_records&) = default;
    kill_records(kill_records&&) = default;
    kill_records& operator=(kill_records&&) = default;

    // Counts the kill in its list: the player's kinds of kill (1, 3 and 5)
    // as the player's, others as the pets' (pet_kill) or the others'.
    void record_kill(const monsters& mon, int killer, bool pet_kill);
    // The kills of the monster's key, summed over the three lists.
    int num_kills(const monsters& mon) const;
    int num_kills(const monsters& mon, int category) const;
    // Every count of the three lists plus one for each ghost.
    long total_kills() const;
    bool empty() const;
    // The "Vanquished Creatures" text, grouped by the kill_map option; the
    // user hook "c_kill_list" may write each block instead. Empty when
    // nothing was killed.
    std::string kill_info() const;

    kill_list categories[KC_NCATEGORIES];
};
