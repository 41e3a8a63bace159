/*
 * Turns one glyph of a placed map into what stands on its level cell: first a terrain feature,
 * then any monster, item, trap or exit that goes with it. A glyph the map has keyed is built from
 * its spec instead, and a plain glyph named by that spec comes back through interpret_map_glyph
 * with keys ignored, so a glyph keyed to itself cannot loop. The vault_placement carries the altar
 * count, the rune count and the exits from cell to cell, so the order in which cells are
 * interpreted affects the result.
 */
#include "levelgen/map_glyphs.h"

#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/makeitem.h"
#include "items/item_record.h"
#include "levelgen/dgn_population.h"
#include "levelgen/dgn_shops.h"
#include "levelgen/dgn_support.h"
#include "levelgen/map_monsters.h"
#include "levelgen/mapdef.h"
#include "levelgen/mon_create.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/env.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10440 $");

// OBJ_WEAPONS stands twice, so an even pick over the seven entries gives weapons 2 times in 7 and
// each other class 1 in 7.
const int good_item_classes[7] = {OBJ_WEAPONS, OBJ_ARMOUR,  OBJ_WEAPONS,    OBJ_JEWELLERY,
                                  OBJ_BOOKS,   OBJ_STAVES, OBJ_MISCELLANY};

namespace
{
constexpr int GOOD_ITEM_LEVEL = 351;
constexpr int RANDOM_SUB_TYPE = 255;
constexpr int ITEM_RACE_RANDOM = 250;
constexpr int RUNE_SUB_TYPE = 21;
constexpr int MONSTER_LEVEL_CAP = 30;
constexpr int RANDOM_TRAP = 253;
constexpr int ANY_TRAP = 255;

void make_statue(int type, const coord_def& where)
{
    placement_request request;
    request.type = type;
    request.base_type = 250;
    request.behaviour = BEH_HOSTILE;
    request.pos = where;
    request.power = you.your_level;
    request.level_type = you.level_type;
    create_monster_near(request, true);
}

// Glyphs without terrain of their own, such as those for items, monsters, traps and '@', fall to
// the default and get floor. The altar depends on altar_count, which the caller raises only after
// this returns: with a count of 2, 'B' gives DNGN_ALTAR_ZIN + 2.
int fixed_glyph_feature(int glyph, vault_placement& place)
{
    switch (glyph)
    {
    case 'x': return DNGN_ROCK_WALL;
    case 'X': return DNGN_PERMAROCK_WALL;
    case 'c': return DNGN_STONE_WALL;
    case 'v': return DNGN_METAL_WALL;
    case 'b': return DNGN_GREEN_CRYSTAL_WALL;
    case 'a': return DNGN_WAX_WALL;
    case 'm': return DNGN_CLEAR_ROCK_WALL;
    case 'n': return DNGN_CLEAR_STONE_WALL;
    case 'o': return DNGN_CLEAR_PERMAROCK_WALL;
    case '+': return DNGN_CLOSED_DOOR;
    case '=': return DNGN_SECRET_DOOR;
    case 'w': return DNGN_DEEP_WATER;
    case 'W': return DNGN_SHALLOW_WATER;
    case 'l': return DNGN_LAVA;
    case '}': return DNGN_STONE_STAIRS_DOWN_I;
    case ')': return DNGN_STONE_STAIRS_DOWN_II;
    case ']': return DNGN_STONE_STAIRS_DOWN_III;
    case '>': return DNGN_ESCAPE_HATCH_DOWN;
    case '{': return DNGN_STONE_STAIRS_UP_I;
    case '(': return DNGN_STONE_STAIRS_UP_II;
    case '[': return DNGN_STONE_STAIRS_UP_III;
    case '<': return DNGN_ESCAPE_HATCH_UP;
    case 'A': return DNGN_STONE_ARCH;
    case 'B': return DNGN_ALTAR_ZIN + place.altar_count;
    case 'C': return random_altar_feature();
    case 'F':
    case 'G': return DNGN_GRANITE_STATUE;
    case 'I': return DNGN_ORCISH_IDOL;
    case 'T': return DNGN_FOUNTAIN_BLUE;
    case 'U': return DNGN_FOUNTAIN_SPARKLING;
    case 'Y': return DNGN_FOUNTAIN_BLOOD;
    case 'V': return DNGN_PERMADRY_FOUNTAIN;
    case 0: return DNGN_ROCK_WALL;
    default: return DNGN_FLOOR;
    }
}

// The far edges are inclusive: a map at x = 10 that is 5 wide has its right border at column 14.
bool on_border(const vault_placement& place, const coord_def& c)
{
    return c.x == place.pos.x || c.y == place.pos.y || c.x == place.pos.x + place.size.x - 1
           || c.y == place.pos.y + place.size.y - 1;
}

// In Pandemonium the map's tags decide, the first match in this order winning and 50 serving when
// none fits. Outside it and the Abyss the kind is the branch number.
int rune_kind(const map_def& map)
{
    if (you.level_type == LEVEL_PANDEMONIUM)
    {
        if (map.has_tag("mnoleg"))
            return 60;
        if (map.has_tag("lom_lobon"))
            return 61;
        if (map.has_tag("gloorx_vloq"))
            return 63;
        if (map.has_tag("daveruv"))
            return 62;
        return 50;
    }
    if (you.level_type == LEVEL_ABYSS)
        return 51;
    return you.branch;
}

// While the placement has no rune, 'O' asks for one each time and 'P' one time in three. Once
// num_runes is above zero both give an item of a good class, as '|' does.
void item_glyph(vault_placement& place, int glyph, const coord_def& where)
{
    const bool rune_chance = one_chance_in(3);
    int cls = OBJ_RANDOM;
    int sub = RANDOM_SUB_TYPE;
    int race = ITEM_RACE_RANDOM;

    if (glyph == 'R')
    {
        cls = OBJ_FOOD;
        sub = one_chance_in(3) ? 6 : 5;
    }
    else if (glyph == '$')
        cls = OBJ_GOLD;
    else if (glyph == '%' || glyph == '*')
        cls = OBJ_RANDOM;
    else if (glyph == 'Z')
    {
        cls = OBJ_ORBS;
        sub = 0;
    }
    else if (glyph == '|' || (glyph == 'P' && (!rune_chance || place.num_runes > 0))
             || (glyph == 'O' && place.num_runes > 0))
    {
        cls = good_item_classes[random2(7)];
    }
    else
    {
        // A substitute feature takes the place of the rune: no item is made and num_runes stays as
        // it was, so a later 'O' is substituted too.
        if (place.rune_subst != -1)
        {
            grd(where) = static_cast<dungeon_feature_type>(place.rune_subst);
            return;
        }
        ++place.num_runes;
        cls = OBJ_MISCELLANY;
        sub = RUNE_SUB_TYPE;
        race = rune_kind(place.map);
    }

    // At level 10 a '*' item is made at level 25, while '%', '$' and 'R' keep level 10.
    int level = place.level_number;
    if (glyph == 'P' || glyph == '|' || glyph == 'O' || glyph == 'Z')
        level = GOOD_ITEM_LEVEL;
    else if (glyph == '*')
        level = 2 * place.level_number + 5;

    // Both NON_ITEM and -1 must be ruled out before the result is used as an index into mitm.
    const int item = create_item(1, cls, sub, true, level, race, 0, 0, -1);
    if (item != NON_ITEM && item != -1)
        mitm[item].pos = where;
}

void monster_glyph(vault_placement& place, int glyph, const coord_def& where)
{
    mons_spec spec(RANDOM_MONSTER);
    int level = place.level_number;
    if (glyph == '8')
        level = 2 * level + 4;
    else if (glyph == '9')
        level += 5;
    // The cap holds for all digits: at level 10 an '8' gives 24 and a '9' gives 15, but at level
    // 14 an '8' would give 32 and is cut to 30.
    level = std::min(level, MONSTER_LEVEL_CAP);

    // '1' to '7' pick entries 0 to 6 of the map's own monster list; '0', '8' and '9' stay random.
    if (glyph >= '1' && glyph <= '7')
        spec = place.map.mons.get_monster(glyph - '1');

    // Only a map with a fixed place gets this: the repeat is reported, and the unique's mark is
    // cleared before the placement below.
    if (place.map.place.is_valid() && !invalid_monster_class(spec.mid)
        && mons_type_unique(spec.mid) && you.uniques_placed[spec.mid])
    {
        mprf_channel(MSGCH_ERROR,
                     "ERROR: %s already generated somewhere else; please file a bug report.",
                     monster_type_name(spec.mid, DESC_PLAIN).c_str());
        you.uniques_placed[spec.mid] = false;
    }
    place_map_monster(place, spec, level, where);
}

// The first of feature, glyph, shop and trap that is not negative decides the terrain, so zero is
// a real value; with none of them the cell becomes floor. The spec's monsters and items are added
// afterwards in every case.
void keyed_glyph(vault_placement& place, glyph_spec& spec, const coord_def& where)
{
    const feature_spec f = spec.get_feat();
    if (f.feat >= 0)
        grd(where) = static_cast<dungeon_feature_type>(f.feat);
    else if (f.glyph >= 0)
        interpret_map_glyph(place, f.glyph, where, true);
    else if (f.shop >= 0)
        build_shop(place.level_number, where, f.shop, false);
    else if (f.trap >= 0)
    {
        const int trap = f.trap == RANDOM_TRAP
                             ? random_trap_for_place(place.level_number, current_level_id())
                             : f.trap;
        place_trap_at(where, trap);
    }
    else
        grd(where) = DNGN_FLOOR;

    mons_list& monsters = spec.get_monsters();
    // The list is a series of fallbacks: the first monster that can be placed ends it.
    for (int i = 0; i < monsters.size(); ++i)
        if (place_map_monster(place, monsters.get_monster(i), place.level_number, where))
            break;

    place_items_from_list(spec.get_items(), where, place.level_number);
}
} // namespace

void interpret_map_glyph(vault_placement& place, int glyph, const coord_def& where,
                         bool ignore_keyed)
{
    if (!ignore_keyed)
        if (glyph_spec* spec = place.map.find_glyph_spec(glyph))
        {
            keyed_glyph(place, *spec, where);
            return;
        }

    // The new glyph '.' makes the cell floor under the statue monster, where an ordinary 'F'
    // becomes a granite statue feature.
    if (glyph == 'F' && one_chance_in(100))
    {
        static const int statues[3] = {MONS_ORANGE_CRYSTAL_STATUE, MONS_SILVER_STATUE,
                                       MONS_ICE_STATUE};
        make_statue(statues[random2(3)], where);
        glyph = '.';
    }

    // A glyph of -1 leaves the cell's terrain alone and matches nothing in the switch below.
    if (glyph != -1)
        grd(where) = static_cast<dungeon_feature_type>(fixed_glyph_feature(glyph, place));

    switch (glyph)
    {
    case '@': place.exits.push_back(where); break;
    case 'B': ++place.altar_count; break;
    case '^': place_trap_at(where, ANY_TRAP); break;
    case '~':
        place_trap_at(where, random_trap_for_place(place.level_number, current_level_id()));
        break;
    case '+':
    case '=':
        // A door inside the map is no exit, while '@' counts as one wherever it stands.
        if (on_border(place, where))
            place.exits.push_back(where);
        break;
    case '$':
    case '%':
    case '*':
    case '|':
    case 'O':
    case 'P':
    case 'R':
    case 'Z': item_glyph(place, glyph, where); break;
    case 'S':
    case 'H':
        grd(where) = DNGN_FLOOR;
        make_statue(glyph == 'S' ? MONS_SILVER_STATUE : MONS_ORANGE_CRYSTAL_STATUE, where);
        break;
    default:
        if (glyph >= 'd' && glyph <= 'k')
        {
            // 'd' to 'k' are slots 0 to 7 of the map's item list, so 'f' is slot 2. A slot past
            // the end of the list is reported and the cell stays plain floor.
            const int index = glyph - 'd';
            if (index >= place.map.items.size())
            {
                mprf_channel(MSGCH_DIAGNOSTICS, "Map '%s' requested invalid item index: %d",
                             place.map.name.c_str(), index);
            }
            else
                place_spec_item(place.map.items.get_item(index), where, place.level_number);
        }
        else if (glyph >= '0' && glyph <= '9')
            monster_glyph(place, glyph, where);
        break;
    }
}
