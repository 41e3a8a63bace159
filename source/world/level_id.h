// The identity of a level and of a square on it: the keys of every record
// that outlives the current level (travel cache, stashes, transit lists, the
// overview), with their packed place, texts, parser, saved form and the
// level navigation that travel uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/coord.h"
#include "foundation/defines.h"
#include "world/branch.h"

// One level of the game. Only a dungeon level (level type 0) is named by its
// branch and depth; each of the four special level types (labyrinth, Abyss,
// Pandemonium, portal vault) is one level whatever its branch and depth say.
// The default value {Dungeon, -1, dungeon} is the "none" that searches give.
struct level_id
{
    int branch = 0;     // branch_type; 20 (NUM_BRANCHES) for none
    int depth = -1;     // 1-based within the branch; -1 unknown
    int level_type = 0; // level_kind_type

    // The 0-based depth across the dungeon: the branch table's for a
    // dungeon level, 51 for the Abyss, 52 for Pandemonium, the player's
    // own for a labyrinth or a portal vault.
    int absolute_depth() const;
    // Names a level: a special kind, or a branch and a known depth.
    bool is_valid() const { return level_type != 0 || (branch != 20 && depth != -1); }

    bool operator==(const level_id& o) const
    {
        if (level_type != o.level_type)
            return false;
        return level_type != 0 || (branch == o.branch && depth == o.depth);
    }
    bool operator!=(const level_id& o) const { return !(*this == o); }
    // Every dungeon level (branch by branch, shallow to deep) comes before
    // the labyrinth, the Abyss, Pandemonium and the portal vault, in that
    // order; two ids of one special type are equivalent. Every map keyed on
    // level_id and the record order of the side files rest on this.
    bool operator<(const level_id& o) const
    {
        if (level_type != o.level_type)
            return level_type < o.level_type;
        if (level_type != 0)
            return false;
        if (branch != o.branch)
            return branch < o.branch;
        return depth < o.depth;
    }
};

// A level and a square on it; an x of -1 stands for the level itself.
// Ordered by the level, then x, then y.
struct level_position
{
    level_id id;
    coord_def pos = coord_def(-1, -1);

    // The level's depth is known and the square is a real one.
    bool is_known() const { return id.depth >= 0 && pos.x != -1 && pos.y != -1; }

    bool operator==(const level_position& o) const { return id == o.id && pos == o.pos; }
    bool operator!=(const level_position& o) const { return !(*this == o); }
    bool operator<(const level_position& o) const
    {
        if (id != o.id)
            return id < o.id;
        return pos.x < o.pos.x || (pos.x == o.pos.x && pos.y < o.pos.y);
    }
};

// The player's branch, the depth within that branch and the level type.
level_id current_level_id();
// The player stands on a dungeon level (not the Abyss, Pandemonium, a
// labyrinth or a portal vault).
bool is_ordinary_level();
// The absolute depth of a dungeon level; the level must have a branch and a
// known depth.
int dungeon_absolute_depth(const level_id& id);
inline int absolute_depth(const level_id& id) { return id.absolute_depth(); }

// A level to and from its 16-bit packed place. A special level keeps only
// its type and comes back with branch and depth -1; a dungeon level of
// unknown depth packs as the special level whose number is its branch.
unsigned short level_id_packed_place(const level_id& id);
level_id level_id_from_packed_place(unsigned short place);

// The name of the level's packed place: "D:3" or "Level 3 of the Dungeon"
// with the depth, "D" or "the Dungeon" without; "Abyss", "The Abyss" ...
std::string level_text(const level_id& id, bool long_name, bool with_depth);

// The level of a specification: "Abyss", "Pan", "Lab", "Port", or a branch
// abbreviation with an optional ":depth" ("$" the branch's last level, none
// its first). Throws the error text as a std::string.
level_id parse_level_id(const std::string& spec);

class tag_writer;
class tag_reader;
// The saved forms: three shorts (branch, depth, level type), and for a
// level_position those followed by x and y. A read value out of range marks
// the reader damaged and gives the none value.
void marshall_level_id(tag_writer& th, const level_id& id);
level_id unmarshall_level_id(tag_reader& th);
void marshall_level_pos(tag_writer& th, const level_position& lp);
level_position unmarshall_level_pos(tag_reader& th);
constexpr size_t SAVED_LEVEL_ID_BYTES = 6;
constexpr size_t SAVED_LEVEL_POS_BYTES = SAVED_LEVEL_ID_BYTES + 4;
// The same readers over saved bytes already in hand (the caller took them
// whole): false, with the value the reader above would give, when a value
// is out of range.
inline bool unpack_level_id(const unsigned char* at, level_id& id);
inline bool unpack_level_pos(const unsigned char* at, level_position& lp);

// The deepest branch depth a saved level may carry.
constexpr int MAX_SAVED_DEPTH = 50;

// A saved file is outside input: nothing out of range is ever kept.
inline bool saved_level_id_in_range(const level_id& id)
{
    return id.branch >= 0 && id.branch <= NUM_BRANCHES && id.level_type >= LEVEL_DUNGEON
           && id.level_type < NUM_LEVEL_AREA_TYPES && id.depth >= -1 && id.depth <= MAX_SAVED_DEPTH;
}

// -1 stands for no particular square; anything else lies on the map.
inline bool saved_square_in_range(int x, int y)
{
    return x >= -1 && x < GXM && y >= -1 && y < GYM;
}

// A saved short: two bytes, high first.
inline int saved_short_at(const unsigned char* at)
{
    return static_cast<int16_t>(static_cast<uint16_t>((at[0] << 8) | at[1]));
}

// Inline, as the travel cache takes one for each of its stairs.
inline bool unpack_level_id(const unsigned char* at, level_id& id)
{
    level_id read;
    read.branch = saved_short_at(at);
    read.depth = saved_short_at(at + 2);
    read.level_type = saved_short_at(at + 4);
    if (!saved_level_id_in_range(read))
    {
        id = level_id();
        return false;
    }
    id = read;
    return true;
}

inline bool unpack_level_pos(const unsigned char* at, level_position& lp)
{
    level_position read;
    // A level out of range reads as the none level; the square is still
    // checked on its own, as the number readers check it.
    const bool level_ok = unpack_level_id(at, read.id);
    const int x = saved_short_at(at + SAVED_LEVEL_ID_BYTES);
    const int y = saved_short_at(at + SAVED_LEVEL_ID_BYTES + 2);
    if (!saved_square_in_range(x, y))
    {
        lp = level_position();
        return false;
    }
    read.pos = coord_def(x, y);
    lp = read;
    return level_ok;
}

// Where the feature on the square of the current level leads, by the
// branch table: a branch's entrance to its first level, its exit to the
// level of the parent it starts from, stairs and hatches one level down or
// up; any other feature gives the current level.
level_id stair_destination_level(const coord_def& pos);
// The feature on the square leads out of the current branch.
bool stair_leaves_branch(const coord_def& pos);

// The parent column of the branch table.
int parent_branch(int branch);
// The next level down in the same branch, or the level itself at the
// branch's bottom.
level_id level_below(const level_id& id);
// Interlevel travel may aim at the level from where the player stands.
bool can_travel_to_level(const level_id& id);
