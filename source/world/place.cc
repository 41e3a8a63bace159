/*
 * Packs a level's location into 16 bits, unpacks it, and turns it into names. A low byte of 255
 * marks a level area, and the unpacking and naming functions test it before reading the high byte
 * as a branch. Depth conversion walks the branch table up to the Dungeon, and the texts with
 * prepositions are built on the plain place names.
 */
#include "world/place.h"

#include <cctype>

#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "player/player.h"
#include "world/branch.h"

REVISION("$Rev: 10470 $");

// Branch 2 at depth 3 packs to 0x0203. A branch depth must not have 255 as its low byte, since
// that would read back as a level area.
packed_place get_packed_place(int branch, int depth, int level_type)
{
    if (level_type == LEVEL_DUNGEON)
        return static_cast<packed_place>(((branch & 0xFF) << 8) | (depth & 0xFF));
    return static_cast<packed_place>(((level_type & 0xFF) << 8) | 0xFF);
}

packed_place current_packed_place()
{
    return get_packed_place(you.branch, player_branch_depth(), you.level_type);
}

int place_branch(packed_place place) { return (place & 0xFF) == 0xFF ? -1 : place >> 8; }

int place_depth(packed_place place) { return (place & 0xFF) == 0xFF ? -1 : place & 0xFF; }

int place_type(packed_place place) { return (place & 0xFF) == 0xFF ? place >> 8 : LEVEL_DUNGEON; }

int branch_absolute_depth(int branch, int depth)
{
    // Relies on the Hell branches being contiguous in the enum. Depth 1 of the vestibule gives 27,
    // right after the Dungeon's last level at 26; depth 1 of the others gives 28.
    if (branch >= BRANCH_VESTIBULE_OF_HELL && branch <= BRANCH_TARTARUS)
        return depth + 27 - (branch == BRANCH_VESTIBULE_OF_HELL ? 1 : 0);

    int absolute = depth - 1;
    // The parent chain ends at the Dungeon; the bound guards a damaged table.
    for (int guard = 0; branch != BRANCH_MAIN_DUNGEON && guard < NUM_BRANCHES; ++guard)
    {
        // Each step adds the depth at which the branch leaves its parent. Depth 1 of a branch
        // starting at Dungeon depth 5 gives 0 + 5 = 5, one below the parent level's 4.
        absolute += branches[branch].start_depth;
        branch = branches[branch].parent_branch;
    }
    return absolute;
}

int subdungeon_depth(int branch, int absolute_depth)
{
    // Within one branch the absolute depth is the branch depth plus a constant, and asking for
    // depth 0 yields that constant. For the Dungeon it is -1, so absolute depth 2 becomes 2 - (-1)
    // = 3.
    return absolute_depth - branch_absolute_depth(branch, 0);
}

int player_branch_depth() { return subdungeon_depth(you.branch, you.your_level); }

bool single_level_branch(int branch)
{
    return branch >= 0 && branch < NUM_BRANCHES && branches[branch].depth == 1;
}

bool level_is_lab_or_vault(int level_type)
{
    return level_type == LEVEL_LABYRINTH || level_type == LEVEL_PORTAL_VAULT;
}

bool level_type_is_abyss_or_pan(int level_type)
{
    return level_type == LEVEL_ABYSS || level_type == LEVEL_PANDEMONIUM;
}

bool level_type_is_dungeon_or_pan(int level_type)
{
    return level_type == LEVEL_DUNGEON || level_type == LEVEL_PANDEMONIUM;
}

bool level_type_not_lab_or_abyss(int level_type)
{
    return level_type != LEVEL_LABYRINTH && level_type != LEVEL_ABYSS;
}

static std::string level_area_name(int level_type, bool long_name)
{
    // A packed place does not record which portal vault it was, so while the player is in a named
    // one, every portal vault place gets that name.
    if (level_type == LEVEL_PORTAL_VAULT && you.level_type == LEVEL_PORTAL_VAULT
        && !you.level_type_name.empty())
    {
        if (long_name)
            return article_a(you.level_type_name, true);
        std::string abbrev = you.level_type_name_abbrev;
        if (!abbrev.empty())
            abbrev[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(abbrev[0])));
        return abbrev;
    }
    switch (level_type)
    {
    case LEVEL_LABYRINTH:
        return long_name ? "a Labyrinth" : "Lab";
    case LEVEL_ABYSS:
        return long_name ? "The Abyss" : "Abyss";
    case LEVEL_PANDEMONIUM:
        return long_name ? "Pandemonium" : "Pan";
    case LEVEL_PORTAL_VAULT:
        return long_name ? "a Portal Chamber" : "Port";
    default:
        return long_name ? "Buggy Badlands" : "Bug";
    }
}

std::string place_name(packed_place place, bool long_name, bool with_number)
{
    if ((place & 0xFF) == 0xFF)
        return level_area_name(place >> 8, long_name);

    const int branch = place >> 8;
    const int depth = place & 0xFF;
    // The high byte can hold up to 255, so this check must come before the branch table is
    // indexed.
    if (branch >= NUM_BRANCHES)
        return long_name ? "Buggy Badlands" : "Bug";

    std::string name = long_name ? branches[branch].long_name : branches[branch].abbreviation;
    if (!with_number || branches[branch].depth <= 1)
        return name;

    if (long_name)
    {
        if (name.compare(0, 3, "The") == 0)
            name[0] = 't';
        return make_stringf("Level %d of %s", depth, name.c_str());
    }
    if (depth == 0)
        return make_stringf("%s:$", name.c_str());
    return make_stringf("%s:%d", name.c_str(), depth);
}

std::string short_place_name(packed_place place) { return place_name(place, false, true); }

std::string place_name_with_preposition(packed_place place)
{
    std::string s = place_name(place, true, true);
    // Lower-casing comes first because the test below looks for "level": "Level 3 of the Dungeon"
    // gets "on", while "The Abyss" becomes "in the Abyss". Pandemonium, a proper name without an
    // article, keeps its capital.
    if (!s.empty() && s != "Pandemonium")
        s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return (s.compare(0, 5, "level") == 0 ? "on " : "in ") + s;
}

std::string current_place_name_with_preposition()
{
    return place_name_with_preposition(current_packed_place());
}

std::string short_level_text(const level_id& id)
{
    return short_place_name(get_packed_place(id.branch, id.depth, id.level_type));
}
