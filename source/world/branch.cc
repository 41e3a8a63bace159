/*
 * Holds the table of dungeon branches and answers questions about them: the current branch, names,
 * flags and the stairs that join them. The rows are found by branch number, so their order
 * matters. The flags are the part changed here during play: a change writes to the table itself
 * and compares what the player could do before and after, in order to choose a message. Teleport
 * control depends on the branch's flags together with those of the level. Two smaller name lookups
 * turn level area types into short names and back.
 */
#include "world/branch.h"

#include <iterator>

#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "monsters/monster_tables.h"
#include "player/player.h"
#include "player/player_resists.h"
#include "world/env.h"
#include "world/feature_table.h"
#include "world/place.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"

REVISION("$Rev: 10496 $");

// The Temple never has traps.
static int temple_trap_count(int) { return 0; }

// clang-format off
branch_info branches[] = {
    {0, 0, 27, -1, 0, 0, 281, 281, "Dungeon", "the Dungeon", "D", nullptr, true, true, 7, 6,
     mons_dungeon_rarity, mons_dungeon_level, nullptr, nullptr, nullptr, nullptr, 8, 'D', false, false},
    {1, 0, 1, 5, 0, 0, 118, 138, "Temple", "the Ecumenical Temple", "Temple", nullptr, false, false, 7, 7,
     mons_dungeon_rarity, mons_dungeon_level, temple_trap_count, nullptr, nullptr, nullptr, 0, 'T', false, false},
    {2, 0, 4, 6, 0, 0, 110, 130, "Orcish Mines", "the Orcish Mines", "Orc", nullptr, true, false, 6, 6,
     mons_mines_rarity, mons_mines_level, nullptr, nullptr, nullptr, nullptr, 20, 'O', false, false},
    {3, 2, 7, 4, 0, 0, 120, 140, "Elven Halls", "the Elven Halls", "Elf", nullptr, true, true, 8, 7,
     mons_elf_rarity, mons_elf_level, nullptr, nullptr, nullptr, nullptr, 8, 'E', false, true},
    {4, 0, 10, 8, 0, 0, 112, 132, "Lair", "the Lair of Beasts", "Lair", nullptr, true, false, 2, 6,
     mons_lair_rarity, mons_lair_level, nullptr, nullptr, nullptr, nullptr, 5, 'L', false, false},
    {5, 4, 5, 3, 16, 0, 122, 142, "Swamp", "the Swamp", "Swamp", nullptr, true, true, 6, 6,
     mons_swamp_rarity, mons_swamp_level, nullptr, nullptr, nullptr, nullptr, 0, 'S', false, true},
    {6, 4, 5, 4, 16, 0, 123, 143, "Shoals", "the Shoals", "Shoal", nullptr, true, true, 6, 6,
     mons_shoals_rarity, mons_shoals_level, nullptr, nullptr, nullptr, nullptr, 0, 'A', false, true},
    {7, 4, 6, 4, 0, 0, 113, 133, "Slime Pits", "the Pits of Slime", "Slime", nullptr, false, true, 2, 10,
     mons_slime_rarity, mons_slime_level, nullptr, nullptr, nullptr, nullptr, 5, 'M', false, true},
    {8, 4, 5, 7, 0, 0, 119, 139, "Snake Pit", "the Snake Pit", "Snake", nullptr, true, true, 10, 14,
     mons_snake_rarity, mons_snake_level, nullptr, nullptr, nullptr, nullptr, 10, 'P', false, true},
    {9, 0, 2, 15, 0, 0, 111, 131, "Hive", "the Hive", "Hive", "You hear a buzzing sound coming from all directions.", false, false, 14, 6,
     mons_hive_rarity, mons_hive_level, nullptr, nullptr, nullptr, nullptr, 0, 'H', false, true},
    {10, 0, 8, 17, 0, 0, 114, 134, "Vaults", "the Vaults", "Vault", nullptr, true, true, 7, 6,
     mons_dungeon_rarity, mons_dungeon_level, nullptr, nullptr, nullptr, nullptr, 5, 'V', false, true},
    {11, 10, 1, 4, 0, 0, 116, 136, "Hall of Blades", "the Hall of Blades", "Blade", nullptr, false, true, 7, 7,
     mons_blade_rarity, mons_blade_level, nullptr, nullptr, nullptr, nullptr, 0, 'B', false, false},
    {12, 10, 5, 3, 0, 0, 115, 135, "Crypt", "the Crypt", "Crypt", nullptr, false, true, 7, 7,
     mons_crypt_rarity, mons_crypt_level, nullptr, nullptr, nullptr, nullptr, 5, 'C', false, false},
    {13, 12, 3, 5, 16, 0, 121, 141, "Tomb", "the Tomb of the Ancients", "Tomb", nullptr, false, true, 14, 7,
     mons_tomb_rarity, mons_tomb_level, nullptr, nullptr, nullptr, nullptr, 0, 'G', false, true},
    {14, 0, 1, -1, 0, 0, 71, 70, "Hell", "the Vestibule of Hell", "Hell", nullptr, false, true, 7, 7,
     mons_dungeon_rarity, mons_dungeon_level, nullptr, nullptr, nullptr, nullptr, 0, 'U', false, false},
    {15, 14, 7, -1, 16, 0, 92, 281, "Dis", "the Iron City of Dis", "Dis", nullptr, false, false, 3, 3,
     mons_dis_rarity, mons_dis_level, nullptr, nullptr, nullptr, nullptr, 0, 'I', true, true},
    {16, 14, 7, -1, 16, 0, 93, 281, "Gehenna", "Gehenna", "Geh", nullptr, false, false, 8, 4,
     mons_gehenna_rarity, mons_gehenna_level, nullptr, nullptr, nullptr, nullptr, 0, 'N', true, true},
    {17, 14, 7, -1, 16, 0, 94, 281, "Cocytus", "Cocytus", "Coc", nullptr, false, false, 9, 11,
     mons_cocytus_rarity, mons_cocytus_level, nullptr, nullptr, nullptr, nullptr, 0, 'X', true, true},
    {18, 14, 7, -1, 16, 0, 95, 281, "Tartarus", "Tartarus", "Tar", nullptr, false, false, 8, 8,
     mons_tartarus_rarity, mons_tartarus_level, nullptr, nullptr, nullptr, nullptr, 0, 'Y', true, true},
    {19, 0, 5, 27, 8, 0, 117, 137, "Zot", "the Realm of Zot", "Zot", nullptr, false, true, 0, 0,
     mons_zot_rarity, mons_zot_level, nullptr, nullptr, nullptr, nullptr, 1, 'Z', false, true},
};
// Catches a missing or surplus row, but not two rows in the wrong order, which
// check_branch_table_order() looks for.
static_assert(std::size(branches) == NUM_BRANCHES, "one row per branch");
// clang-format on

void check_branch_table_order()
{
    // The table is indexed by branch number throughout, so row i must carry id i. If rows 5 and 6
    // were swapped, a player in the Swamp would get the row of the Shoals.
    for (int i = 0; i < NUM_BRANCHES; ++i)
        ASSERT(branches[i].id == i);
}

// Returns the table row itself and not a copy, so a change made through it lasts and is seen by
// later lookups.
branch_info& current_branch() { return branches[you.branch]; }

bool at_branch_bottom() { return current_branch().depth == player_branch_depth(); }

unsigned int get_branch_flags(int branch)
{
    // NUM_BRANCHES stands for the player's current branch. Off the ordinary dungeon levels that
    // gives no flags at all, while a branch named outright gives its flags wherever the player is.
    if (branch == NUM_BRANCHES)
    {
        if (you.level_type != LEVEL_DUNGEON)
            return 0;
        branch = you.branch;
    }
    return branches[branch].branch_flags;
}

bool teleport_control_allowed(bool quiet)
{
    // The level and the branch can each forbid control by themselves, so their flags are joined
    // before the test.
    const bool allowed = !((env.level_flags | get_branch_flags()) & BFLAG_NO_TELE_CONTROL);
    // The message is for players who have teleport control to lose; for others the refusal is
    // silent.
    if (!allowed && !quiet && player_teleport_control())
        mpr("A powerful magic prevents control of your teleportation.");
    return allowed;
}

namespace
{
// What the flags mean to the player at one moment. change_branch_flags() takes one before and one
// after a change and compares them.
struct flag_state
{
    bool tele_control;
    bool mapping;
};
} // namespace

static flag_state current_flag_state()
{
    // Asks quietly, so that taking the snapshot prints nothing.
    return {teleport_control_allowed(true), level_allows_mapping()};
}

// Changes the flag word and tells the player, on their own dungeon level,
// what the change did to teleport control and mapping.
static bool change_branch_flags(unsigned int flags, bool silent, int branch, bool set)
{
    // Resolved before the table is indexed, since NUM_BRANCHES is one past its last row.
    if (branch == NUM_BRANCHES)
        branch = you.branch;

    // Must be taken before the word is written. Taken later, both snapshots would agree and no
    // message could follow.
    const flag_state before = current_flag_state();
    unsigned int& word = branches[branch].branch_flags;
    const unsigned int old = word;
    // Bits outside the given flags keep their value: setting 16 on 8 gives 24, and clearing 16
    // from 24 gives 8 again.
    word = set ? (word | flags) : (word & ~flags);
    const flag_state after = current_flag_state();

    // This limits the messages alone. The flags have already been changed, even when silent or
    // when the player is elsewhere.
    if (!silent && you.level_type == LEVEL_DUNGEON && you.branch == branch)
    {
        // Changes to teleport control are sensed only with some skill in Translocations; changes
        // to mapping are reported without it.
        const bool transloc = you.skills[SK_TRANSLOCATIONS] > 0;
        if (set)
        {
            // Compares the effect and not the flag. If the level's own flags already prevented
            // control, setting the branch's flag changes nothing for the player and nothing is
            // said.
            if (transloc && before.tele_control && !after.tele_control)
                mpr("You sense the appearance of a powerful magical force which warps space.",
                    MSGCH_WARN);
            if (before.mapping && !after.mapping)
                mpr("A powerful force appears that prevents you from remembering where you've "
                    "been.",
                    MSGCH_WARN);
        }
        else
        {
            // The reverse case: lifting the branch's flag is reported only if control really
            // returns, not while the level still forbids it.
            if (transloc && !before.tele_control && after.tele_control)
                mpr("Space seems to straighten in your vicinity.", MSGCH_RECOVERY);
            if (!before.mapping && after.mapping)
                mpr("An oppressive force seems to lift.", MSGCH_RECOVERY);
        }
    }
    // False when the flags were already as asked, so callers can tell a real change from a
    // repeated one.
    return word != old;
}

bool set_branch_flags(unsigned int flags, bool silent, int branch)
{
    return change_branch_flags(flags, silent, branch, true);
}

bool unset_branch_flags(unsigned int flags, bool silent, int branch)
{
    return change_branch_flags(flags, silent, branch, false);
}

branch_type branch_by_name(const std::string& name, branch_type default_branch)
{
    // Matches the abbreviation exactly, including case: "Orc" finds the Orcish Mines, but "orc"
    // and "Orcish Mines" give the default.
    for (int i = 0; i < NUM_BRANCHES; ++i)
        if (name == branches[i].abbreviation)
            return static_cast<branch_type>(i);
    return default_branch;
}

// Indexed by level area type, so the order must follow that enum. The assertion below checks the
// count and not the order.
static const char* const level_area_names[] = {"D", "Lab", "Abyss", "Pan", "Port"};
static_assert(std::size(level_area_names) == NUM_LEVEL_AREA_TYPES, "one name per level area type");

std::string level_area_type_name(unsigned int level_type)
{
    // The parameter is unsigned, so a negative number passed in becomes a very large one and gives
    // the empty name instead of reading before the array.
    return level_type < NUM_LEVEL_AREA_TYPES ? level_area_names[level_type] : "";
}

level_kind_type str_to_level_area_type(const std::string& name)
{
    // The reverse of the lookup above, exact and case-sensitive. An unknown name gives
    // LEVEL_DUNGEON, so callers can't tell a failure from the result alone.
    for (int i = 0; i < NUM_LEVEL_AREA_TYPES; ++i)
        if (name == level_area_names[i])
            return static_cast<level_kind_type>(i);
    return LEVEL_DUNGEON;
}

// Returns 0 when no stairs are found, 2 when the ones found are under the player and 1 otherwise.
// Both outputs are left untouched on 0, so a caller must set them beforehand or check the result.
int find_stairs_near(const coord_def& p, int distance, int& glyph_kind, int& branch)
{
    for (radius_iterator ri(p, distance, true, false, false); ri; ++ri)
    {
        const int feat = grd(*ri);
        // Hatches are passed over even when they count as stairs, and the search goes on to the
        // next cell.
        if (!is_stair_or_gate(static_cast<dungeon_feature_type>(feat))
            || is_hatch_feature(static_cast<dungeon_feature_type>(feat)))
        {
            continue;
        }

        glyph_kind = feature_glyph_kind(feat);
        // Entry stairs lead into the row's own branch and exit stairs to its parent: for the Elven
        // Halls these are the Halls and the Orcish Mines. The first matching row decides. Stairs
        // that match no row leave the branch as the caller set it, though the glyph kind has been
        // written.
        for (int i = 0; i < NUM_BRANCHES; ++i)
        {
            if (branches[i].entry_stairs == feat)
            {
                branch = branches[i].id;
                break;
            }
            if (branches[i].exit_stairs == feat)
            {
                branch = branches[i].parent_branch;
                break;
            }
        }
        // The search ends at the first suitable cell in the iterator's order; later ones are not
        // compared with it.
        return *ri == you.pos() ? 2 : 1;
    }
    return 0;
}
