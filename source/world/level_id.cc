/*
 * Turns level identities from one form into another: the player's present position, the 16-bit
 * packed place, typed text and the shorts of a saved file. Saved ids and squares are range-checked
 * on reading, and a bad one marks the reader damaged. The navigation functions start from the
 * current level or a given id and consult the branch table, so they answer from the table's layout
 * and not from levels already visited.
 */
#include "world/level_id.h"

#include <climits>
#include <cstdlib>

#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/string_utils.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/place.h"
#include "world/terrain.h"

REVISION("$Rev: 10470 $");


int dungeon_absolute_depth(const level_id& id)
{
    ASSERT(id.branch != NUM_BRANCHES && id.depth != -1);
    return branch_absolute_depth(id.branch, id.depth);
}

int level_id::absolute_depth() const
{
    // Only the first three cases depend on the id alone. A labyrinth or portal vault takes the
    // player's own depth, so the result for the same id changes as the player moves.
    switch (level_type)
    {
    case LEVEL_DUNGEON:
        return branch_absolute_depth(branch, depth);
    case LEVEL_ABYSS:
        return 51;
    case LEVEL_PANDEMONIUM:
        return 52;
    default:
        return you.your_level;
    }
}

level_id current_level_id()
{
    level_id id;
    id.branch = you.branch;
    id.depth = player_branch_depth();
    id.level_type = you.level_type;
    return id;
}

bool is_ordinary_level() { return you.level_type == LEVEL_DUNGEON; }

unsigned short level_id_packed_place(const level_id& id)
{
    return get_packed_place(id.branch, id.depth, id.level_type);
}

level_id level_id_from_packed_place(unsigned short place)
{
    level_id id;
    id.branch = place_branch(place);
    id.depth = place_depth(place);
    id.level_type = place_type(place);
    return id;
}

std::string level_text(const level_id& id, bool long_name, bool with_depth)
{
    // Special levels that compare equal also get the same text, as packing drops their branch and
    // depth.
    return place_name(level_id_packed_place(id), long_name, with_depth);
}

// A leading decimal number, as the depth of a specification: text that does
// not begin with one gives 0, and a long number is clamped.
static int leading_number(const std::string& text)
{
    // Parsing stops at the first character that is not a digit, so "3x" gives 3. Clamping matters
    // where long is wider than int: a huge depth stays huge and is refused by the caller, where a
    // plain cast could wrap it into a valid one.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

level_id parse_level_id(const std::string& text)
{
    const std::string spec = trimmed_string(text);
    // With no colon the whole text is the branch part. "D" and "D:" both leave the depth part
    // empty and so mean depth 1.
    const std::string::size_type colon = spec.find(':');
    const std::string branch_part = spec.substr(0, colon);
    const std::string depth_part = colon == std::string::npos ? "" : spec.substr(colon + 1);

    static const struct
    {
        const char* name;
        int level_type;
    } special_levels[] = {
        {"Abyss", LEVEL_ABYSS},
        {"Pan", LEVEL_PANDEMONIUM},
        {"Lab", LEVEL_LABYRINTH},
        {"Port", LEVEL_PORTAL_VAULT},
    };
    // Special names are tried before the branch table and must match exactly; whatever follows the
    // colon is ignored, so "Abyss:3" is the Abyss.
    for (const auto& special : special_levels)
        if (branch_part == special.name)
            return level_id{BRANCH_MAIN_DUNGEON, -1, special.level_type};

    const branch_type branch = branch_by_name(branch_part);
    if (branch == NUM_BRANCHES)
    {
        throw make_stringf("Invalid branch \"%s\" in spec \"%s\"", branch_part.c_str(),
                           spec.c_str());
    }

    const int last = branches[branch].depth;
    int depth = 1;
    if (depth_part == "$")
        depth = last;
    else if (!depth_part.empty())
        depth = leading_number(depth_part);
    // Depth 0 stands for the branch as a whole and is accepted.
    if (depth < 0 || depth > last)
    {
        throw make_stringf("Invalid depth for %s in spec \"%s\"", branch_part.c_str(),
                           spec.c_str());
    }
    return level_id{branch, depth, LEVEL_DUNGEON};
}

void marshall_level_id(tag_writer& th, const level_id& id)
{
    // The order and the three shorts must agree with unpack_level_id, unmarshall_level_id and
    // SAVED_LEVEL_ID_BYTES.
    marshall_short(th, id.branch);
    marshall_short(th, id.depth);
    marshall_short(th, id.level_type);
}


level_id unmarshall_level_id(tag_reader& th)
{
    level_id id;
    if (const unsigned char* bytes = th.take(SAVED_LEVEL_ID_BYTES))
    {
        // On failure unpack_level_id has already set id to the none value, so only the mark is
        // left to do.
        if (!unpack_level_id(bytes, id))
            th.mark_damaged();
        return id;
    }
    // Too few bytes left (or a file): read as numbers, so the end is found
    // and marked as every reader marks it.
    id.branch = unmarshall_short(th);
    id.depth = unmarshall_short(th);
    id.level_type = unmarshall_short(th);
    if (!saved_level_id_in_range(id))
    {
        th.mark_damaged();
        return level_id();
    }
    return id;
}

void marshall_level_pos(tag_writer& th, const level_position& lp)
{
    marshall_level_id(th, lp.id);
    marshall_short(th, lp.pos.x);
    marshall_short(th, lp.pos.y);
}

level_position unmarshall_level_pos(tag_reader& th)
{
    level_position lp;
    if (const unsigned char* bytes = th.take(SAVED_LEVEL_POS_BYTES))
    {
        if (!unpack_level_pos(bytes, lp))
            th.mark_damaged();
        return lp;
    }
    // A bad id does not end the read: x and y are still consumed, which keeps the reader in step
    // with the data that follows.
    lp.id = unmarshall_level_id(th);
    const int x = unmarshall_short(th);
    const int y = unmarshall_short(th);
    if (!saved_square_in_range(x, y))
    {
        // A bad square discards the level too, even one that was read correctly.
        th.mark_damaged();
        return level_position();
    }
    lp.pos = coord_def(x, y);
    return lp;
}

level_id stair_destination_level(const coord_def& pos)
{
    // Starting from the current level keeps its type, and is already the answer for any feature
    // that matches nothing below.
    level_id id = current_level_id();
    if (!in_bounds(pos))
        return id;
    const int feat = grd(pos);

    for (int i = 0; i < NUM_BRANCHES; ++i)
    {
        if (branches[i].entry_stairs == feat)
        {
            id.branch = i;
            id.depth = 1;
            break;
        }
        if (branches[i].exit_stairs == feat)
        {
            // Hell's start depth is -1: where it leads is not fixed.
            id.branch = branches[i].parent_branch;
            id.depth = branches[i].start_depth;
            break;
        }
    }

    if (feat >= DNGN_STONE_STAIRS_DOWN_I && feat <= DNGN_ESCAPE_HATCH_DOWN)
        ++id.depth;
    else if (feat >= DNGN_STONE_STAIRS_UP_I && feat <= DNGN_ESCAPE_HATCH_UP)
        --id.depth;
    // The depth is not held within the branch: stairs up from depth 1 give 0.
    return id;
}

bool stair_leaves_branch(const coord_def& pos)
{
    // Ordinary stairs and squares off the map keep the player's branch, so they give false.
    return stair_destination_level(pos).branch != you.branch;
}

int parent_branch(int branch)
{
    return is_branch_row(branch) ? branches[branch].parent_branch : BRANCH_MAIN_DUNGEON;
}

level_id level_below(const level_id& id)
{
    level_id below = id;
    // In a branch 5 deep, 4 gives 5 and 5 gives 5, so a walk downwards ends when the result equals
    // its argument.
    if (is_branch_row(id.branch) && id.depth != branches[id.branch].depth)
        ++below.depth;
    return below;
}

bool can_travel_to_level(const level_id& id)
{
    if (id.level_type == LEVEL_DUNGEON && you.level_type == LEVEL_DUNGEON)
        return true;
    // Outside the dungeon the target can only be the special level the player is already on.
    return id.level_type == you.level_type && level_allows_mapping();
}
