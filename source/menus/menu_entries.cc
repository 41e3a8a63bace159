// The feature and monster lines of the list of visible things, and the
// tiles they draw in the tiles menu region.
#include "menus/menu_entries.h"

#include "combat/melee.h"
#include "config/options.h"
#include "foundation/version.h"
#include "frontend/tilepick-item.h"
#include "frontend/tilepick-mons.h"
#include "frontend/tilepick.h"
#include "frontend/tilereg-image.h"
#include "items/item_record.h"
#include "monster_rules/mon-stuff.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "travel/travel.h"
#include "world/env.h"

REVISION("$Rev: 10565 $");

FeatureMenuEntry::FeatureMenuEntry(const std::string& text, int x, int y, int hotkey)
    : MenuEntry(text, MENU_LEVEL_ITEM, 1, hotkey), position(x, y)
{
}

FeatureMenuEntry::~FeatureMenuEntry() = default;

// Appends tiles in drawing order, bottom first. False means nothing was appended, so the line has
// no picture.
bool FeatureMenuEntry::gather_vezaz(std::vector<menu_tile>& tiles) const
{
    // The bounds test has to come before the grid lookup below, which indexes by this cell.
    if (!options.tile_menu_icons || !in_bounds(position))
        return false;
    const dungeon_feature_type feat = grd(position);
    tiles.push_back({feature_tile(feat, position.x, position.y), SHEET_DUNGEON});
    // Pushed after the feature's own tile so that the mark lies over the staircase.
    if (is_stair(feat) && !stair_destination_known(position))
        tiles.push_back({TILE_NEW_STAIR, SHEET_MAIN});
    return true;
}

MonsterMenuEntry::MonsterMenuEntry(const std::string& text, const monsters* mon, int hotkey)
    : MenuEntry(text, MENU_LEVEL_ITEM, 1, hotkey)
{
    // The const is dropped only to fit the untyped data field; gather_vezaz casts it back to a
    // const pointer and never writes through it. The entry does not own the monster.
    data = const_cast<monsters*>(mon);
}

MonsterMenuEntry::~MonsterMenuEntry() = default;

// The liquid mask a ground tile gives a monster standing in it; 0 for none.
static int liquid_mask_for_ground(int ground)
{
    switch (ground)
    {
    case TILE_DNGN_LAVA:
        return TILE_MASK_LAVA;
    case TILE_DNGN_DEEP_WATER:
        return TILE_MASK_DEEP_WATER;
    case TILE_DNGN_SHALLOW_WATER:
        return TILE_MASK_SHALLOW_WATER;
    case TILE_DNGN_DEEP_WATER_MURKY:
        return TILE_MASK_DEEP_WATER_MURKY;
    case TILE_DNGN_SHALLOW_WATER_MURKY:
        return TILE_MASK_SHALLOW_WATER_MURKY;
    default:
        return 0;
    }
}

// Wound levels 1 to 5; anything beyond shows as almost dead.
static int wound_mark(int level)
{
    static const int marks[] = {TILE_MDAM_LIGHTLY_DAMAGED, TILE_MDAM_MODERATELY_DAMAGED,
                                TILE_MDAM_HEAVILY_DAMAGED, TILE_MDAM_SEVERELY_DAMAGED,
                                TILE_MDAM_ALMOST_DEAD};
    if (level <= 0)
        return 0;
    return marks[level >= 5 ? 4 : level - 1];
}

// The first match wins, so a line carries at most one of these marks. A friendly monster that is
// also helpless shows the heart and not the stab mark; helpless likewise hides distracted.
static int attitude_mark(const monsters& mon)
{
    if (monster_has_friendly_attitude(mon))
        return TILE_HEART;
    if (monster_is_neutral(mon))
        return TILE_NEUTRAL;
    if (monster_stab_helpless(mon))
        return TILE_STAB_BRAND;
    if (monster_stab_distracted(mon))
        return TILE_MAY_STAB_BRAND;
    return 0;
}

// Builds the stack from the bottom up: ground, monster or weapon, liquid mask, wound mark,
// attitude mark. A null monster or switched-off icons return false before anything is pushed.
bool MonsterMenuEntry::gather_vezaz(std::vector<menu_tile>& tiles) const
{
    const monsters* mon = static_cast<const monsters*>(data);
    if (!options.tile_menu_icons || !mon)
        return false;

    const coord_def pos = mon->pos();
    int ground = feature_tile(grd(pos), pos.x, pos.y);
    const tile_flavour& flavour = env.tile_flavours(pos);
    // Only the plain floor and wall tiles are swapped for the cell's flavour, and a flavour of 0
    // keeps the plain one. Water and lava tiles pass unchanged, which the mask lookup further down
    // relies on.
    if (ground == TILE_FLOOR_NORMAL && flavour.floor)
        ground = flavour.floor;
    else if (ground == TILE_WALL_NORMAL && flavour.wall)
        ground = flavour.wall;
    tiles.push_back({ground, SHEET_DUNGEON});

    if (mon->type == MONS_DANCING_WEAPON)
    {
        // A dancing weapon without its weapon should not exist; it shows
        // as the animation mark alone rather than failing.
        const item_record* weapon = monster_inventory_item(*mon, MSLOT_WEAPON);
        if (!weapon)
        {
            tiles.push_back({TILE_ANIMATED_WEAPON, SHEET_MAIN});
            // Leaves early, so this case gets no liquid, wound or attitude mark either.
            return true;
        }
        const item_record copy = *weapon;
        tiles.push_back({item_tile(copy), SHEET_MAIN});
        tiles.push_back({TILE_ANIMATED_WEAPON, SHEET_MAIN});
    }
    else
    {
        // A tile id is only meaningful together with its sheet, and mimics take theirs from a
        // different sheet than other monsters.
        tiles.push_back(
            {monster_tile(*mon, false), mons_is_mimic(mon->type) ? SHEET_MAIN : SHEET_PLAYER});
    }

    // Flight kind 0 means the monster is not flying. Dry ground yields mask 0, and then nothing is
    // pushed.
    if (monster_flight_kind(*mon, true) == 0)
        if (const int mask = liquid_mask_for_ground(ground))
            tiles.push_back({mask, SHEET_MAIN});

    if (!monster_type_in_kind_set(mon->type, 2))
    {
        std::string words;
        int level = 0;
        // Fills both the words and the level; only the level is needed here.
        monster_wound_level(*mon, words, level);
        if (const int mark = wound_mark(level))
            tiles.push_back({mark, SHEET_MAIN});
    }

    if (const int mark = attitude_mark(*mon))
        tiles.push_back({mark, SHEET_MAIN});
    return true;
}
