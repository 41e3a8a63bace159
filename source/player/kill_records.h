// The kill records as the player record owns them: what the player, the
// allies and the rest have killed, by monster kind, modifier and place, with
// the ghosts destroyed. The monster-death handling fills them, and the
// chronicle's kill code (chronicle/kills.h) counts, describes, saves and
// loads them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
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

// The places of an entry, in the order they were first killed on. Up to
// MAX_KILL_PLACES live in the entry itself, so that an ordinary entry needs
// no block of its own; a unique kind's longer list moves whole into one.
class kill_places
{
public:
    using value_type = packed_place;
    using iterator = packed_place*;
    using const_iterator = const packed_place*;

    kill_places() = default;
    kill_places(std::initializer_list<packed_place> list) { assign(list.begin(), list.size()); }
    kill_places(const std::vector<packed_place>& list) { assign(list.data(), list.size()); }
    kill_places(const kill_places& other) { assign(other.begin(), other.size()); }
    kill_places(kill_places&& other) noexcept { take(other); }
    kill_places& operator=(const kill_places& other)
    {
        if (this != &other)
            assign(other.begin(), other.size());
        return *this;
    }
    kill_places& operator=(kill_places&& other) noexcept
    {
        if (this != &other)
            take(other);
        return *this;
    }

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    packed_place* begin() { return spilled() ? _spill.data() : _inline; }
    packed_place* end() { return begin() + _size; }
    const packed_place* begin() const { return spilled() ? _spill.data() : _inline; }
    const packed_place* end() const { return begin() + _size; }
    packed_place operator[](size_t i) const { return begin()[i]; }

    void push_back(packed_place place)
    {
        if (_size < MAX_KILL_PLACES)
        {
            _inline[_size++] = place;
            return;
        }
        if (_size == MAX_KILL_PLACES)
            _spill.assign(_inline, _inline + _size);
        _spill.push_back(place);
        ++_size;
    }
    // Room for `count` places without a further block, for a list read one
    // place at a time.
    void reserve(size_t count)
    {
        if (count > MAX_KILL_PLACES)
            _spill.reserve(count);
    }
    // Replaces the list by `count` places whose values the caller then
    // writes over the storage returned.
    packed_place* overwrite(size_t count)
    {
        _spill.clear();
        if (count > MAX_KILL_PLACES)
            _spill.resize(count);
        _size = count;
        return begin();
    }
    void assign(const packed_place* first, size_t count)
    {
        std::copy(first, first + count, overwrite(count));
    }
    std::vector<packed_place> to_vector() const
    {
        return std::vector<packed_place>(begin(), end());
    }

    bool operator==(const kill_places& other) const
    {
        return std::equal(begin(), end(), other.begin(), other.end());
    }
    bool operator!=(const kill_places& other) const { return !(*this == other); }

private:
    bool spilled() const { return _size > MAX_KILL_PLACES; }
    void take(kill_places& other)
    {
        _size = other._size;
        std::copy(other._inline, other._inline + MAX_KILL_PLACES, _inline);
        _spill = std::move(other._spill);
        other._spill.clear();
        other._size = 0;
    }

    size_t _size = 0;
    packed_place _inline[MAX_KILL_PLACES] = {};
    // Every place, once there are more than the entry holds.
    std::vector<packed_place> _spill;
};

struct kill_entry
{
    uint16_t count = 0; // wraps from 65535 to 0
    int exp = 0;        // of the first monster killed under the key
    kill_places places;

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

// A list's entries by key, in key order, kept side by side in one block:
// the map operations the kill code uses, without a block of each entry's own.
class kill_entry_map
{
public:
    using value_type = std::pair<kill_key, kill_entry>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }
    void reserve(size_t count) { _entries.reserve(count); }

    iterator find(const kill_key& key)
    {
        const iterator at = lower_bound(key);
        return at != end() && at->first == key ? at : end();
    }
    const_iterator find(const kill_key& key) const
    {
        const const_iterator at = lower_bound(key);
        return at != end() && at->first == key ? at : end();
    }
    const kill_entry& at(const kill_key& key) const
    {
        const const_iterator found = find(key);
        if (found == end())
            throw std::out_of_range("kill_entry_map::at");
        return found->second;
    }
    // The key's entry, made empty when there is none.
    kill_entry& operator[](const kill_key& key)
    {
        const iterator at = lower_bound(key);
        if (at != end() && at->first == key)
            return at->second;
        return _entries.insert(at, value_type(key, kill_entry()))->second;
    }
    // For a reader: entries appended empty as they come, in any order, and
    // filled in place; settle() then puts them in key order, the last of a
    // key given twice winning.
    kill_entry& append(const kill_key& key)
    {
        return _entries
            .emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple())
            .second;
    }
    void settle();

    bool operator==(const kill_entry_map& other) const { return _entries == other._entries; }
    bool operator!=(const kill_entry_map& other) const { return !(*this == other); }

private:
    iterator lower_bound(const kill_key& key)
    {
        return std::lower_bound(_entries.begin(), _entries.end(), key,
                                [](const value_type& e, const kill_key& k) { return e.first < k; });
    }
    const_iterator lower_bound(const kill_key& key) const
    {
        return std::lower_bound(_entries.begin(), _entries.end(), key,
                                [](const value_type& e, const kill_key& k) { return e.first < k; });
    }

    std::vector<value_type> _entries;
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
    kill_entry_map entries;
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
