// Monster tiles: the tile of a monster's kind by the species name, the kinds
// drawn otherwise, the status flags of the foreground word, and placing a
// monster into the view window or the remembered words with its name label.
#include "frontend/tilepick-mons.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "combat/melee.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/version.h"
#include "frontend/tile_tags.h"
#include "frontend/tilemcache.h"
#include "frontend/tilepick-item.h"
#include "frontend/tilepick-view.h"
#include "frontend/tilepick.h"
#include "frontend/tilesdl.h"
#include "item_rules/autopickup.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "monster_rules/mon-stuff.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player_rules/player_move.h"
#include "tiledefs/tiledef-player.h"
#include "tiledefs/tilewords.h"
#include "world/env.h"
#include "world/feature_table.h"

// Turns a monster into a tile word in stages: a bare tile number chosen from its kind, then status
// flags and a wound level or'ed in, then the finished word stored for a cell. Kinds whose tile
// depends on colour, heads, weapon or water are settled by a switch, and the rest by a table of
// name matches built on first use. Placement writes either the view window or the remembered
// words, never both in one call. It adds flags to a background word that is already there, so the
// background of the window has to be filled before monsters are placed.
REVISION("$Rev: 10447 $");

// The melee forms follow their archers, the water forms their dry tiles and
// the variants their base tile, as the rules below add to them.
static_assert(TILEP_MONS_CENTAUR_MELEE == TILEP_MONS_CENTAUR + 1
                  && TILEP_MONS_CENTAUR_WARRIOR_MELEE == TILEP_MONS_CENTAUR_WARRIOR + 1
                  && TILEP_MONS_YAKTAUR_MELEE == TILEP_MONS_YAKTAUR + 1
                  && TILEP_MONS_YAKTAUR_CAPTAIN_MELEE == TILEP_MONS_YAKTAUR_CAPTAIN + 1,
              "each melee form follows its archer");
// Merfolk need no check here, because monster_tile names both of their tiles outright instead of
// adding one to the dry tile.
static_assert(TILEP_MONS_MERMAID_WATER == TILEP_MONS_MERMAID + 1
                  && TILEP_MONS_SIREN_WATER == TILEP_MONS_SIREN + 1
                  && TILEP_MONS_ILSUIW_WATER == TILEP_MONS_ILSUIW + 1,
              "each water form follows its dry tile");

// The species with a tile of their own name. Wound levels count only up
// to almost dead.
constexpr int MAX_SHOWN_WOUND = 5;
// The hydra tiles are a run in order of heads: number 3 gives the base tile plus 2, while 9 is
// held to 7 and gives the base plus 6.
constexpr int HYDRA_TILE_HEADS = 7;
constexpr int COLOUR_VARIANTS = 7;

// For example "the wolf's-head" loses its article, drops the apostrophe and turns the hyphen into
// an underscore, giving MONS_WOLFS_HEAD.
std::string monster_tile_key(const std::string& species_name)
{
    std::string name = species_name;
    // The match is case-sensitive and includes the space, so a name that merely begins with those
    // three letters keeps them.
    if (name.compare(0, 4, "the ") == 0)
        name.erase(0, 4);
    std::string key = "MONS_";
    // Stays true across neighbouring separators so that they share one underscore: "a - b" ends in
    // A_B. It starts false, so a separator at the very front still adds an underscore after the
    // prefix.
    bool in_run = false;
    for (const char c : name)
    {
        // Skipped without touching in_run, so the letters on both sides of an apostrophe join up.
        if (c == '\'')
            continue;
        // The cast matters because the cctype functions are undefined for negative values, which a
        // plain char may hold.
        if (std::isalnum(static_cast<unsigned char>(c)))
        {
            key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            in_run = false;
        }
        else if (!in_run)
        {
            key += '_';
            in_run = true;
        }
    }
    return key;
}

// The name tiles of every type, from the species rows (the first row of a
// type keeps it); built on first use, independent of the type index.
static const std::vector<int>& _name_tiles()
{
    // The lambda runs once, on the first call; later calls reuse the finished table. Zero stands
    // for "no tile".
    static const std::vector<int> tiles = []
    {
        std::vector<int> t(NUM_MONSTERS, 0);
        for (const monster_species_def& row : monster_species_table)
        {
            // Only a non-zero entry blocks later rows, so a row whose name has no tile leaves the
            // place open for another row of the same type.
            if (row.type < 0 || row.type >= NUM_MONSTERS || t[row.type] != 0)
                continue;
            int number = 0;
            if (player_tile_by_name(monster_tile_key(row.name).c_str(), number))
                t[row.type] = number;
        }
        return t;
    }();
    return tiles;
}

int monster_tile_by_name(int type)
{
    // The vector's index operator checks nothing, so this test is what keeps a bad type number out
    // of the table.
    if (type < 0 || type >= NUM_MONSTERS)
        return 0;
    return _name_tiles()[type];
}

bool monster_lacks_launcher(const monsters& mon)
{
    const int slot = mon.inv[MSLOT_WEAPON];
    // Must come before the lookup below, since NON_ITEM marks an empty slot and is no index of an
    // item.
    if (slot == NON_ITEM)
        return true;
    const item_record& weapon = mitm[slot];
    if (weapon.base_type != OBJ_WEAPONS)
        return true;
    // Sub types are read only once the class is known to be weapons. Any weapon not listed counts
    // as lacking a launcher.
    switch (weapon.sub_type)
    {
    case WPN_HAND_CROSSBOW:
    case WPN_CROSSBOW:
    case WPN_BOW:
    case WPN_LONGBOW:
        return false;
    default:
        return true;
    }
}

static int _colour_variant(int colour)
{
    // In C++ the remainder takes the sign of the dividend, so one modulo could give a negative
    // offset: -3 stays -3, then 7 is added to make 4. Colour 9 gives 2.
    return ((colour % COLOUR_VARIANTS) + COLOUR_VARIANTS) % COLOUR_VARIANTS;
}

static bool _in_water(const monsters& mon) { return is_water_feature(grd(mon.pos())); }

int monster_tile(const monsters& mon, bool detected)
{
    if (mon.type < 0 || mon.type >= NUM_MONSTERS)
        return TILEP_MONS_PROGRAM_BUG;
    // The genus replaces only the kind. Colour, head count, weapon and position are still read
    // from the monster itself, and the new kind gets its own range check.
    const int kind = detected ? mons_genus(mon.type) : mon.type;
    if (kind < 0 || kind >= NUM_MONSTERS)
        return TILEP_MONS_PROGRAM_BUG;

    switch (kind)
    {
    case MONS_SMALL_ABOMINATION:
        return TILEP_MONS_ABOMINATION_SMALL;
    case MONS_LARGE_ABOMINATION:
        return TILEP_MONS_ABOMINATION_LARGE + _colour_variant(mon.colour);
    case MONS_SMALL_ZOMBIE:
        return TILEP_MONS_ZOMBIE_SMALL;
    case MONS_LARGE_ZOMBIE:
        return TILEP_MONS_ZOMBIE_LARGE;
    case MONS_SMALL_SKELETON:
        return TILEP_MONS_SKELETON_SMALL;
    case MONS_LARGE_SKELETON:
        return TILEP_MONS_SKELETON_LARGE;
    case MONS_SMALL_SIMULACRUM:
        return TILEP_MONS_SIMULACRUM_SMALL;
    case MONS_LARGE_SIMULACRUM:
        return TILEP_MONS_SIMULACRUM_LARGE;
    case MONS_RAKSHASA_FAKE:
        return TILEP_MONS_RAKSHASA_FAKE;
    case MONS_BUTTERFLY:
        return TILEP_MONS_BUTTERFLY + _colour_variant(mon.colour);
    case MONS_HYDRA:
        // A headless hydra shows the one-headed tile rather than the tile
        // before the run.
        return TILEP_MONS_HYDRA + std::clamp(mon.number, 1, HYDRA_TILE_HEADS) - 1;
    case MONS_CENTAUR:
        return TILEP_MONS_CENTAUR + (monster_lacks_launcher(mon) ? 1 : 0);
    case MONS_CENTAUR_WARRIOR:
        return TILEP_MONS_CENTAUR_WARRIOR + (monster_lacks_launcher(mon) ? 1 : 0);
    case MONS_YAKTAUR:
        return TILEP_MONS_YAKTAUR + (monster_lacks_launcher(mon) ? 1 : 0);
    case MONS_YAKTAUR_CAPTAIN:
        return TILEP_MONS_YAKTAUR_CAPTAIN + (monster_lacks_launcher(mon) ? 1 : 0);
    case MONS_MERFOLK:
        return _in_water(mon) ? TILEP_MONS_MERFOLK_FIGHTER_WATER : TILEP_MONS_MERFOLK_FIGHTER;
    case MONS_MERMAID:
        return TILEP_MONS_MERMAID + (_in_water(mon) ? 1 : 0);
    case MONS_SIREN:
        return TILEP_MONS_SIREN + (_in_water(mon) ? 1 : 0);
    case MONS_ILSUIW:
        return TILEP_MONS_ILSUIW + (_in_water(mon) ? 1 : 0);
    case MONS_DRACONIAN:
        return TILEP_DRACO_BASE;
    case MONS_PANDEMONIUM_LORD:
        return TILEP_MONS_PANDEMONIUM_DEMON;
    case MONS_DANCING_WEAPON:
        // An empty weapon slot fails the item array's bound.
        return item_tile(mitm[mon.inv[MSLOT_WEAPON]]) | FG_DANCING_WEAPON;
    case MONS_GOLD_MIMIC:
    case MONS_WEAPON_MIMIC:
    case MONS_ARMOUR_MIMIC:
    case MONS_SCROLL_MIMIC:
    case MONS_POTION_MIMIC:
    {
        // The mimic is drawn as the item it poses as, described in a local record.
        item_record item;
        mimic_item(mon, item);
        return item_tile(item);
    }
    default:
        break;
    }
    // The coloured and job draconians are drawn through the tile cache.
    if (kind > MONS_DRACONIAN && kind <= MONS_DRACONIAN_SCORCHER)
        return TILEP_MONS_PROGRAM_BUG;
    // A zero from the name table means no match, and becomes the error tile.
    const int by_name = monster_tile_by_name(kind);
    return by_name ? by_name : TILEP_MONS_PROGRAM_BUG;
}

uint32_t monster_tile_word(const monsters& mon, bool detected)
{
    uint32_t word = static_cast<uint32_t>(monster_tile(mon, detected));

    if (monster_flight_kind(mon, true) != FL_NONE)
        word |= FG_AIRBORNE;
    if (has_enchantment(mon, ENCH_HELD))
        word |= FG_NETTED;
    if (has_enchantment(mon, ENCH_POIS))
        word |= FG_POISONED;
    if (has_enchantment(mon, ENCH_FIRE))
        word |= FG_BURNING;

    // At most one of these four flags is set, and the order decides which: a friendly monster that
    // is also helpless shows only as friendly.
    if (monster_has_friendly_attitude(mon))
        word |= FG_FRIENDLY;
    else if (monster_is_neutral(mon))
        word |= FG_NEUTRAL;
    else if (monster_stab_helpless(mon))
        word |= FG_STABBABLE;
    else if (monster_stab_distracted(mon))
        word |= FG_DISTRACTED;

    std::string wound_text;
    int level = 0;
    monster_wound_level(mon, wound_text, level);
    // Kinds in this set keep their wound bits at zero, whatever level was just reported.
    if (monster_type_in_kind_set(mon.type, 2))
        level = 0;
    // Has to happen before the shift: a level of -1 cast to unsigned would set every bit from
    // FG_WOUND_SHIFT upwards.
    level = std::clamp(level, 0, MAX_SHOWN_WOUND);
    word |= static_cast<uint32_t>(level) << FG_WOUND_SHIFT;
    return word;
}

void monster_view_tile(int x, int y, int mon_idx, bool in_view, bool detected)
{
    if (mon_idx == NON_MONSTER)
        return;
    ASSERT(mon_idx != -1);

    const monsters& mon = menv[mon_idx];
    const coord_def cell(x, y);
    const coord_def view = map_to_view_cell(cell);

    uint32_t word = monster_tile_word(mon, detected);
    // The second word, for memory, starts from the tile number alone, so passing states such as
    // poison or wounds are not remembered.
    uint32_t plain = tile_word_number(word);

    const bool hidden_mimic = monster_is_hidden_mimic(mon);
    if (mons_is_mimic(mon.type))
    {
        // A hidden mimic gets the same marks in the view window as place_item_tile gives a real
        // item. One that is not hidden gets neither mark.
        if (hidden_mimic)
        {
            // The conditional yields a reference to whichever word will be stored, so the flag
            // lands in that one only.
            if (igrd(cell) != NON_ITEM)
                (in_view ? word : plain) |= FG_SOMETHING_UNDER;
            item_record item;
            mimic_item(mon, item);
            if (item_needs_autopickup(item))
            {
                uint32_t& bg = in_view ? tile_bg_view(view.x, view.y) : env.tile_bg_memory(cell);
                bg |= BG_CURSOR3;
            }
        }
    }
    else if (mon.holiness() == MH_PLANT)
    {
        // Being an earlier branch, this also keeps plants from asking for a tile cache entry
        // below.
        if (igrd(cell) != NON_ITEM)
            (in_view ? word : plain) |= FG_SOMETHING_UNDER;
    }
    else if (const unsigned int entry = mcache_create_for_monster(mon))
        word = tile_word_with_number(word, entry);

    if (in_view)
    {
        tile_fg_view(view.x, view.y) = word;
        // These tests govern the name tag alone; the tile above is stored whatever they say. A
        // hidden mimic gets no tag, as a label would give it away.
        if (player_can_perceive_monster(mon) && !monster_is_lurking(mon) && !hidden_mimic
            && !mons_type_flag(mon.type, MSF_INERT) && mon.type != MONS_PANDEMONIUM_LORD
            && tag_mode_selects(options.tile_tag_pref, mon))
        {
            vezaz_framework.add_monster_name_tag(mon);
        }
        return;
    }

    if (cell_mapped(cell))
    {
        // Only the background is wanted from the terrain glyph. The foreground result is thrown
        // away, because the monster takes that layer.
        uint32_t fg = 0;
        glyph_tile_words(fg, env.tile_bg_memory(cell), static_cast<unsigned>(feature_glyph(grd(cell))), cell);
    }
    // Memory receives the kind's ordinary tile, not the cache entry that may have replaced the
    // number in word.
    mcache_assign(env.tile_fg_memory(cell), plain);
}
