/*
 * Builds and keeps composite monster pictures, so that one tile number can stand for a figure made
 * of several tiles. mcache_create_for_monster makes an entry of the first kind that accepts the
 * monster, puts it in the lowest free slot and returns TILEP_MCACHE_START plus that slot.
 * mcache_assign keeps the reference counts right as tile words change, and
 * mcache_release_unreferenced empties the slots that no word uses. Since tile words name slots by
 * number, entries do not move while the cache lives, and empty slots are saved too.
 * draw_mcache_entry draws an entry either as a whole doll or as a short list of offset layers.
 */
#include "frontend/tilemcache.h"

#include <cstdio>

#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "frontend/tiledoll-equip.h"
#include "frontend/tilepick-mons.h"
#include "frontend/tilepick.h"
#include "frontend/tilereg-dgn.h"
#include "monsters/ghost_record.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/skills2.h"
#include "tiledefs/tiledef-player.h"
#include "tiledefs/tilewords.h"
#include "world/env.h"

REVISION("$Rev: 9615 $");

// The vector owns the entries, so they go with it when the program ends.
std::vector<std::unique_ptr<mcache_entry>> mcache_entries;

// The factor is odd, so multiplying by it modulo 2^32 gives different hashes for different 16-bit
// values.
static constexpr uint32_t MCACHE_HASH_FACTOR = 0xAFE13161u;

uint32_t mcache_hash(int value)
{
    // Just the low 16 bits count, taken as signed, so 65535 and -1 hash alike. The product is
    // formed unsigned, where overflow wraps by definition: 2 gives 0x5FC262C2.
    const int32_t v = static_cast<int16_t>(value);
    return static_cast<uint32_t>(v) * MCACHE_HASH_FACTOR;
}

// A tile field of a loaded entry: empty, or a tile of the player sheet.
static bool _player_tile_or_empty(int32_t tile)
{
    // The range is half open: TILE_MAIN_MAX itself passes and TILEP_PLAYER_MAX does not.
    return tile == 0 || (tile >= TILE_MAIN_MAX && tile < TILEP_PLAYER_MAX);
}

// ---------------------------------------------------------------------------
// Weapon offsets.

namespace
{
// A figure tile and the shift its weapon layer gets when the two are drawn together.
struct weapon_offset_row
{
    int tile;
    int x, y;
};
} // namespace

// Being listed matters as much as the offset: mcache_monster::valid refuses a figure without a
// row, so a row of zeros still says that the figure can show a weapon. The order of the rows has
// no meaning as long as no tile is repeated.
static const weapon_offset_row weapon_offsets[] = {
    {TILEP_MONS_IMP, 0, 0},
    {TILEP_MONS_RAKSHASA, 0, 0},
    {TILEP_MONS_RAKSHASA_FAKE, 0, 0},
    {TILEP_MONS_DUANE, 0, 0},
    {TILEP_MONS_EDMUND, 0, 0},
    {TILEP_MONS_FRANCES, 0, 0},
    {TILEP_MONS_FREDERICK, 0, 0},
    {TILEP_MONS_HAROLD, 0, 0},
    {TILEP_MONS_JOSEPH, 0, 0},
    {TILEP_MONS_JOZEF, 0, 0},
    {TILEP_MONS_MAUD, 0, 0},
    {TILEP_MONS_NORRIS, 0, 0},
    {TILEP_MONS_RUPERT, 0, 0},
    {TILEP_MONS_TERENCE, 0, 0},
    {TILEP_MONS_WAYNE, 0, 0},
    {TILEP_MONS_VAULT_GUARD, 0, 0},
    {TILEP_MONS_ANGEL, 0, 0},
    {TILEP_MONS_VAMPIRE_KNIGHT, 0, 0},
    {TILEP_MONS_DEEP_ELF_BLADEMASTER, 0, 0},
    {TILEP_MONS_DEEP_ELF_MASTER_ARCHER, 0, 0},
    {TILEP_MONS_HOBGOBLIN, 0, 0},
    {TILEP_MONS_ILSUIW, 0, 0},
    {TILEP_MONS_ILSUIW_WATER, 0, 0},
    {TILEP_MONS_MERFOLK_FIGHTER, 0, 0},
    {TILEP_MONS_MERFOLK_FIGHTER_WATER, 0, 0},
    {TILEP_MONS_MERMAID, 0, 0},
    {TILEP_MONS_MERMAID_WATER, 0, 0},
    {TILEP_MONS_SIREN, 0, 0},
    {TILEP_MONS_SIREN_WATER, 0, 0},
    {TILEP_MONS_SKELETAL_WARRIOR, 0, 0},
    {TILEP_MONS_NAGA, 0, 1},
    {TILEP_MONS_GUARDIAN_NAGA, 0, 1},
    {TILEP_MONS_NAGA_MAGE, 0, 1},
    {TILEP_MONS_NAGA_WARRIOR, 0, 1},
    {TILEP_MONS_GREATER_NAGA, 0, 1},
    {TILEP_MONS_DEEP_ELF_KNIGHT, 0, 1},
    {TILEP_MONS_DEEP_ELF_FIGHTER, 0, 2},
    {TILEP_MONS_DEEP_ELF_SOLDIER, 0, 2},
    {TILEP_MONS_BOGGART, 0, 2},
    {TILEP_MONS_BLORK_THE_ORC, 0, 2},
    {TILEP_MONS_URUG, 0, 2},
    {TILEP_MONS_ZIRUR_DUDI, 0, 2},
    {TILEP_MONS_ORC, 0, 2},
    {TILEP_MONS_ORC_WARRIOR, 0, 2},
    {TILEP_MONS_ORC_KNIGHT, 0, 2},
    {TILEP_MONS_ORC_WARLORD, 0, 2},
    {TILEP_MONS_IJYB, 0, 4},
    {TILEP_MONS_GOBLIN, 0, 4},
    {TILEP_MONS_CENTAUR_WARRIOR_MELEE, 0, -1},
    {TILEP_MONS_DEEP_ELF_SORCERER, 0, -1},
    {TILEP_MONS_DEEP_ELF_HIGH_PRIEST, 0, -1},
    {TILEP_MONS_MIDGE, 0, -2},
    {TILEP_MONS_KOBOLD_DEMONOLOGIST, 0, -10},
    {TILEP_MONS_DEEP_ELF_DEATH_MAGE, -1, 0},
    {TILEP_MONS_GNOLL, -1, 0},
    {TILEP_MONS_DEEP_ELF_MAGE, -1, -2},
    {TILEP_MONS_DEEP_ELF_CONJURER, -1, -2},
    {TILEP_MONS_DEEP_ELF_DEMONOLOGIST, -1, -2},
    {TILEP_MONS_DEEP_ELF_SUMMONER, -1, -2},
    {TILEP_MONS_DEEP_ELF_ANNIHILATOR, -1, -2},
    {TILEP_MONS_DEEP_ELF_PRIEST, -1, -2},
    {TILEP_MONS_ZOMBIE_LARGE, 4, 1},
    {TILEP_MONS_ELF, 4, 1},
    {TILEP_MONS_RED_DEVIL, 2, -3},
    {TILEP_MONS_HUMAN, 5, 2},
    {TILEP_MONS_HELL_KNIGHT, -1, 3},
    {TILEP_MONS_WIZARD, 2, -2},
    {TILEP_MONS_SONJA, -2, -7},
    {TILEP_MONS_KOBOLD, 3, 4},
    {TILEP_MONS_BIG_KOBOLD, 2, 3},
    {TILEP_MONS_OGRE_MAGE, -4, -2},
    {TILEP_MONS_CENTAUR_MELEE, -1, -3},
    {TILEP_MONS_YAKTAUR_MELEE, 2, 0},
    {TILEP_MONS_YAKTAUR_CAPTAIN_MELEE, 4, 0},
    {TILEP_MONS_ZOMBIE_SMALL, 4, 3},
    {TILEP_MONS_TIAMAT, -2, 0},
};
// Adding or removing a row means changing this number as well, or the build stops here.
static_assert(sizeof(weapon_offsets) / sizeof(weapon_offsets[0]) == 76,
              "one row for every monster tile that holds a weapon");

// A linear search in which the first match wins. On a miss x and y keep the caller's values, which
// mcache_monster::draw_layers relies on by setting them to zero first.
bool weapon_offset_of_tile(int tile, int& x, int& y)
{
    for (const weapon_offset_row& row : weapon_offsets)
        if (row.tile == tile)
        {
            x = row.x;
            y = row.y;
            return true;
        }
    return false;
}

// The monster's wielded item, or null.
static const item_record* _wielded_item(const monsters& mon)
{
    const int idx = mon.inv[MSLOT_WEAPON];
    // The inventory holds an index into mitm, and any index outside 0 to MAX_ITEMS - 1 counts as
    // unarmed. The result points at the item itself, so the caller does not own it.
    if (idx < 0 || idx >= MAX_ITEMS)
        return nullptr;
    return &mitm[idx];
}

// ---------------------------------------------------------------------------
// The base entry.

mcache_entry::mcache_entry(tag_reader& th) : m_ref_count(unmarshall_long(th)) {}

// The default for kinds that are drawn as a doll: no layers at all.
int mcache_entry::draw_layers(layer_info[MCACHE_MAX_LAYERS]) const { return 0; }

// Null sends draw_mcache_entry to draw_layers; a kind that returns a doll here is drawn from that
// alone.
const doll_record* mcache_entry::doll_parts() const { return nullptr; }

// The derived save methods call this before writing their own fields, because the base constructor
// reads the count first.
void mcache_entry::save(tag_writer& th) const { marshall_long(th, m_ref_count); }

void mcache_entry::drop_reference()
{
    // Reaching zero deletes nothing. The entry keeps its slot until mcache_release_unreferenced
    // runs, and a new reference before then keeps it alive. The assertion catches one drop too
    // many.
    --m_ref_count;
    ASSERT(m_ref_count >= 0);
}

// ---------------------------------------------------------------------------
// Armed monsters.

bool mcache_monster::valid(const monsters* mon)
{
    // The null test has to come first, since _wielded_item takes a reference.
    if (!mon || !_wielded_item(*mon))
        return false;
    // The offsets are thrown away here; what counts is whether the figure has a row. The
    // constructor asks for the tile in the same way, so both judge the same figure.
    int x, y;
    return weapon_offset_of_tile(tile_word_number(monster_tile_word(*mon, false)), x, y);
}

mcache_monster::mcache_monster(const monsters& mon)
{
    // This also guarantees a wielded item, which the weapon line below dereferences without a test
    // of its own.
    ASSERT(mcache_monster::valid(&mon));
    m_figure_tile = static_cast<int32_t>(tile_word_number(monster_tile_word(mon, false)));
    m_weapon_tile = weapon_doll_tile(*_wielded_item(mon));
}

mcache_monster::mcache_monster(tag_reader& th) : mcache_entry(th)
{
    // The fields must be read in the order in which save writes them, as the stream carries no
    // field names.
    m_figure_tile = unmarshall_long(th);
    m_weapon_tile = unmarshall_long(th);
}

int mcache_monster::draw_layers(layer_info out[MCACHE_MAX_LAYERS]) const
{
    // The offset is looked up at each drawing and is not saved, so a changed table row also moves
    // the weapons of loaded entries. The zeros stand when a loaded figure tile has no row, since
    // loading checks just its range.
    int ox = 0, oy = 0;
    weapon_offset_of_tile(m_figure_tile, ox, oy);
    out[0] = {m_figure_tile, 0, 0};
    out[1] = {m_weapon_tile, ox, oy};
    if (m_figure_tile != TILEP_MONS_DEEP_ELF_BLADEMASTER)
        return 2;

    // The blademaster holds a second blade of the same kind in the other
    // hand, mirrored across the figure.
    int offhand = TILEP_OFFHAND_SHORT_SWORD_SLANT;
    if (m_weapon_tile == TILEP_WEAPON_DAGGER)
        offhand = TILEP_OFFHAND_DAGGER;
    else if (m_weapon_tile == TILEP_WEAPON_SABRE)
        offhand = TILEP_OFFHAND_SABRE;
    // Negating x mirrors the blade: a row offset of 3 would put this one at -3. The blademaster's
    // row is 0, 0, so at present both blades are drawn unshifted. This third layer needs
    // MCACHE_MAX_LAYERS to be at least 3.
    out[2] = {offhand, -ox, oy};
    return 3;
}

void mcache_monster::save(tag_writer& th) const
{
    mcache_entry::save(th);
    marshall_long(th, m_figure_tile);
    marshall_long(th, m_weapon_tile);
}

bool mcache_monster::tiles_valid() const
{
    // unmarshall_mcache asks this before it stores a loaded entry, so that a number outside the
    // player sheet does not reach the drawing code. A zero weapon passes and is skipped when
    // drawn.
    return _player_tile_or_empty(m_figure_tile) && _player_tile_or_empty(m_weapon_tile);
}

// ---------------------------------------------------------------------------
// Draconians.

bool mcache_draco::valid(const monsters* mon)
{
    // This depends on the order of the monster types: whatever lies from MONS_DRACONIAN to
    // MONS_DRACONIAN_SCORCHER is treated as a draconian, including a type inserted between them
    // later.
    return mon && mon->type >= MONS_DRACONIAN && mon->type <= MONS_DRACONIAN_SCORCHER;
}

// The body colour's place among the draconian figures.
static int _draco_body_variant(int subspecies)
{
    // The result is added to TILEP_DRACO_BASE, so the figures must stand in the tile sheet in this
    // order: a red draconian uses TILEP_DRACO_BASE + 7. Other subspecies get the base figure.
    switch (subspecies)
    {
    case MONS_BLACK_DRACONIAN:
        return 1;
    case MONS_YELLOW_DRACONIAN:
        return 2;
    case MONS_GREEN_DRACONIAN:
        return 3;
    case MONS_MOTTLED_DRACONIAN:
        return 4;
    case MONS_PALE_DRACONIAN:
        return 5;
    case MONS_PURPLE_DRACONIAN:
        return 6;
    case MONS_RED_DRACONIAN:
        return 7;
    case MONS_WHITE_DRACONIAN:
        return 8;
    default:
        return 0;
    }
}

// Zero means a draconian without a job, and draw_layers then leaves the job layer out.
static int _draco_job_tile(int type)
{
    switch (type)
    {
    case MONS_DRACONIAN_CALLER:
        return TILEP_DRACO_CALLER;
    case MONS_DRACONIAN_MONK:
        return TILEP_DRACO_MONK;
    case MONS_DRACONIAN_ZEALOT:
        return TILEP_DRACO_ZEALOT;
    case MONS_DRACONIAN_SHIFTER:
        return TILEP_DRACO_SHIFTER;
    case MONS_DRACONIAN_ANNIHILATOR:
        return TILEP_DRACO_ANNIHILATOR;
    case MONS_DRACONIAN_KNIGHT:
        return TILEP_DRACO_KNIGHT;
    case MONS_DRACONIAN_SCORCHER:
        return TILEP_DRACO_SCORCHER;
    default:
        return 0;
    }
}

mcache_draco::mcache_draco(const monsters& mon)
{
    ASSERT(mcache_draco::valid(&mon));
    // The type of a draconian with a job names the job and not the colour, so the colour is taken
    // from the subspecies.
    m_body_tile = TILEP_DRACO_BASE + _draco_body_variant(draconian_subspecies(mon));
    m_job_tile = _draco_job_tile(mon.type);
    const item_record* weapon = _wielded_item(mon);
    // Unlike mcache_monster, this kind accepts an unarmed monster and records the missing weapon
    // as 0.
    m_weapon_tile = weapon ? weapon_doll_tile(*weapon) : 0;
}

mcache_draco::mcache_draco(tag_reader& th) : mcache_entry(th)
{
    m_body_tile = unmarshall_long(th);
    m_job_tile = unmarshall_long(th);
    m_weapon_tile = unmarshall_long(th);
}

int mcache_draco::draw_layers(layer_info out[MCACHE_MAX_LAYERS]) const
{
    // Layers are packed without gaps, so the count runs from 1 for a bare body to 3 with a job and
    // a weapon.
    int count = 0;
    out[count++] = {m_body_tile, 0, 0};
    if (m_job_tile)
        out[count++] = {m_job_tile, 0, 0};
    // Draconian weapons share one fixed shift and do not use the weapon_offsets table.
    if (m_weapon_tile)
        out[count++] = {m_weapon_tile, -2, 0};
    return count;
}

void mcache_draco::save(tag_writer& th) const
{
    mcache_entry::save(th);
    marshall_long(th, m_body_tile);
    marshall_long(th, m_job_tile);
    marshall_long(th, m_weapon_tile);
}

bool mcache_draco::tiles_valid() const
{
    return _player_tile_or_empty(m_body_tile) && _player_tile_or_empty(m_job_tile)
           && _player_tile_or_empty(m_weapon_tile);
}

// ---------------------------------------------------------------------------
// Player ghosts.

bool mcache_ghost::valid(const monsters* mon) { return mon && mon->type == MONS_PLAYER_GHOST; }

// The weapon a ghost shows for its best skill and its damage, scaled by d;
// -1 for a skill that shows no weapon.
static int _ghost_weapon_tile(int skill, int d)
{
    // The upper bounds are inclusive: with short blades, damage 10 shows a dagger, 11 a short
    // sword and 21 a sabre. The launchers ignore d.
    switch (skill)
    {
    case SK_SHORT_BLADES:
        return d <= 10   ? TILEP_WEAPON_DAGGER_SLANT
               : d <= 20 ? TILEP_WEAPON_SHORT_SWORD_SLANT
                         : TILEP_WEAPON_SABRE;
    case SK_LONG_BLADES:
        return d <= 10   ? TILEP_WEAPON_FALCHION
               : d <= 15 ? TILEP_WEAPON_LONG_SWORD_SLANT
               : d <= 20 ? TILEP_WEAPON_SCIMITAR
               : d <= 25 ? TILEP_WEAPON_KATANA_SLANT
                         : TILEP_WEAPON_GREAT_SWORD_SLANT;
    case SK_AXES:
        return d <= 10   ? TILEP_WEAPON_HAND_AXE
               : d <= 15 ? TILEP_WEAPON_WAR_AXE
               : d <= 20 ? TILEP_WEAPON_BROAD_AXE
               : d <= 30 ? TILEP_WEAPON_BATTLEAXE
                         : TILEP_WEAPON_EXECUTIONERS_AXE;
    case SK_MACES_FLAILS:
        return d <= 5    ? TILEP_WEAPON_CLUB_SLANT
               : d <= 10 ? TILEP_WEAPON_MACE
               : d <= 15 ? TILEP_WEAPON_FRAIL
               : d <= 20 ? TILEP_WEAPON_MORNINGSTAR
               : d <= 25 ? TILEP_WEAPON_SPIKED_FRAIL
               : d <= 30 ? TILEP_WEAPON_GREAT_MACE
                         : TILEP_WEAPON_GREAT_FRAIL;
    case SK_POLEARMS:
        return d <= 10   ? TILEP_WEAPON_SPEAR
               : d <= 15 ? TILEP_WEAPON_TRIDENT2
               : d <= 20 ? TILEP_WEAPON_HALBERD
               : d <= 30 ? TILEP_WEAPON_SCYTHE
                         : TILEP_WEAPON_GLAIVE;
    case SK_SLINGS:
        return TILEP_WEAPON_SLING;
    case SK_BOWS:
        return TILEP_WEAPON_BOW2;
    case SK_CROSSBOWS:
        return TILEP_WEAPON_CROSSBOW;
    default:
        return -1;
    }
}

static int _ghost_torso_tile(int c)
{
    // The thresholds are tested from the highest down, so the first one passed decides: 26 gives
    // plate, 25 banded, and 5 or less, zero included, the robe.
    if (c > 25)
        return TILEP_TORSO_PLATE_BLACK;
    if (c > 20)
        return TILEP_TORSO_BANDED;
    if (c > 15)
        return TILEP_TORSO_SCALEMAIL;
    if (c > 10)
        return TILEP_TORSO_CHAINMAIL;
    if (c > 5)
        return TILEP_TORSO_LEATHER_HEAVY;
    return TILEP_TORSO_ROBE_BLUE;
}

mcache_ghost::mcache_ghost(const monsters& mon)
{
    ASSERT(mcache_ghost::valid(&mon));
    // A ghost without its record is drawn from an empty one.
    static const ghost_record no_record;
    const ghost_record& ghost = mon.ghost ? *mon.ghost : no_record;

    // The hash of the hit points stands in for everything the record does
    // not say: gender, the equipment left to chance, and how well the armour
    // and the weapon show.
    const uint32_t h = mcache_hash(ghost.max_hit_points);
    const int gender = (h >> 8) & 1;

    // The order matters: the defaults fill the doll, the loop then settles the slots they left at
    // DOLL_SHOW_EQUIPMENT, and the torso and weapon are overwritten last.
    apply_species_doll_defaults(ghost.species, gender, ghost.experience_level, m_parts);
    apply_job_doll_defaults(ghost.job, gender, m_parts);
    for (int p = TILEP_PART_CAPE; p < TILEP_PART_MAX; ++p)
        if (m_parts[p] == DOLL_SHOW_EQUIPMENT)
        {
            // The test for a positive count avoids a division by zero for a part without tiles,
            // which is left empty. With 4 tiles and a hash of 10 the remainder is 2, so the third
            // tile is taken.
            const int count = tilep_part_count[p];
            m_parts[p] = count > 0 ? tilep_part_first[p] + static_cast<int>(h % count) : 0;
        }

    // The hash gives a factor of 5 to 15 tenths, so the armour shows at 50 to 150 percent of its
    // value. Multiplying before dividing keeps the precision: armour 20 with a remainder of 3
    // gives 20 * 8 / 10 = 16, which is scale mail.
    const int ac = ghost.armour_class * (static_cast<int>((h / 11) % 11) + 5) / 10;
    m_parts[TILEP_PART_TORSO] = _ghost_torso_tile(ac);

    // The same scaling with a different remainder of the hash, so weapon and armour vary apart
    // from each other. Damage 30 ranges from 15 to 45, which for long blades means from a long
    // sword to a great sword.
    const int d = ghost.damage * (static_cast<int>(h % 11) + 5) / 10;
    const int weapon = _ghost_weapon_tile(ghost.top_skill, d);
    if (weapon < 0)
    {
        // The off hand is cleared along with the weapon because the defaults or the loop above may
        // have filled it. A ghost with a weapon keeps what they put there.
        m_parts[TILEP_PART_WEAPON] = 0;
        m_parts[TILEP_PART_OFFHAND] = 0;
    }
    else
        m_parts[TILEP_PART_WEAPON] = weapon;
}

mcache_ghost::mcache_ghost(tag_reader& th) : mcache_entry(th)
{
    // The number of parts is not in the stream, so changing TILEP_PART_MAX changes the size of a
    // saved ghost and shifts whatever is read after it.
    for (int p = 0; p < TILEP_PART_MAX; ++p)
        m_parts[p] = unmarshall_long(th);
}

void mcache_ghost::save(tag_writer& th) const
{
    mcache_entry::save(th);
    for (int p = 0; p < TILEP_PART_MAX; ++p)
        marshall_long(th, m_parts[p]);
}

bool mcache_ghost::tiles_valid() const
{
    for (int p = 0; p < TILEP_PART_MAX; ++p)
        if (!_player_tile_or_empty(m_parts[p]))
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// Pandemonium lords.

bool mcache_demon::valid(const monsters* mon) { return mon && mon->type == MONS_PANDEMONIUM_LORD; }

mcache_demon::mcache_demon(const monsters& mon)
{
    ASSERT(mcache_demon::valid(&mon));
    // As with the ghosts, a lord without a record is built from an empty one.
    static const ghost_record no_record;
    const ghost_record& ghost = mon.ghost ? *mon.ghost : no_record;

    // These counts are used as divisors, so the head and body need at least one variant each, and
    // so do the wings when the evasion is odd.
    const uint32_t heads = player_tile_variant_count(TILEP_DEMON_HEAD);
    const uint32_t bodies = player_tile_variant_count(TILEP_DEMON_BODY);
    const uint32_t wings = player_tile_variant_count(TILEP_DEMON_WINGS);
    // Head, body and wings each follow one statistic, so equal statistics give equal looks. With
    // three heads, 2 hit points hash to 0x5FC262C2, whose remainder by 3 is 2, and the third head
    // is used.
    m_head_tile = TILEP_DEMON_HEAD + static_cast<int>(mcache_hash(ghost.max_hit_points) % heads);
    m_body_tile = TILEP_DEMON_BODY + static_cast<int>(mcache_hash(ghost.armour_class) % bodies);
    // Only lords with an odd evasion have wings.
    if (ghost.evasion % 2 != 0)
        m_wings_tile = TILEP_DEMON_WINGS + static_cast<int>(mcache_hash(ghost.evasion) % wings);
    else
        m_wings_tile = 0;
}

mcache_demon::mcache_demon(tag_reader& th) : mcache_entry(th)
{
    m_head_tile = unmarshall_long(th);
    m_body_tile = unmarshall_long(th);
    m_wings_tile = unmarshall_long(th);
}

int mcache_demon::draw_layers(layer_info out[MCACHE_MAX_LAYERS]) const
{
    int count = 0;
    // The wings are added first so that the body and then the head come over them.
    if (m_wings_tile)
        out[count++] = {m_wings_tile, 0, 0};
    out[count++] = {m_body_tile, 0, 0};
    out[count++] = {m_head_tile, 0, 0};
    return count;
}

void mcache_demon::save(tag_writer& th) const
{
    mcache_entry::save(th);
    marshall_long(th, m_head_tile);
    marshall_long(th, m_body_tile);
    marshall_long(th, m_wings_tile);
}

bool mcache_demon::tiles_valid() const
{
    return _player_tile_or_empty(m_head_tile) && _player_tile_or_empty(m_body_tile)
           && _player_tile_or_empty(m_wings_tile);
}

// ---------------------------------------------------------------------------
// The cache.

static std::unique_ptr<mcache_entry> _make_entry(const monsters& mon)
{
    // The first kind that accepts the monster wins. The general armed kind is asked last, so a
    // draconian with a weapon is still built as a draconian.
    if (mcache_demon::valid(&mon))
        return std::make_unique<mcache_demon>(mon);
    if (mcache_ghost::valid(&mon))
        return std::make_unique<mcache_ghost>(mon);
    if (mcache_draco::valid(&mon))
        return std::make_unique<mcache_draco>(mon);
    if (mcache_monster::valid(&mon))
        return std::make_unique<mcache_monster>(mon);
    return nullptr;
}

// Returns 0 when no kind fits or the cache is full. The new entry is not counted as referenced
// here; that happens when its number is stored in a tile word through mcache_assign.
unsigned int mcache_create_for_monster(const monsters& mon)
{
    std::unique_ptr<mcache_entry> entry = _make_entry(mon);
    if (!entry)
        return 0;

    // Freed slots are used again before the vector grows: with slots 0 and 2 taken and 1 empty the
    // result is TILEP_MCACHE_START + 1. With no gap the search ends at size(), and the entry is
    // appended below.
    size_t slot = 0;
    while (slot < mcache_entries.size() && mcache_entries[slot])
        ++slot;
    // The cache's share of the tile field ends here; past it lies the room
    // for new tiles.
    if (slot >= static_cast<size_t>(MCACHE_MAX_SLOTS))
        return 0;
    if (slot == mcache_entries.size())
        mcache_entries.push_back(std::move(entry));
    else
        mcache_entries[slot] = std::move(entry);
    return TILEP_MCACHE_START + static_cast<unsigned int>(slot);
}

// Accepts any tile word, and gives null for an ordinary tile, a slot past the end or an empty
// slot. The cache keeps ownership, so the pointer must not be used after a release or destroy call
// has removed the entry.
mcache_entry* mcache_lookup(uint32_t word)
{
    const uint32_t tile = tile_word_number(word);
    if (tile < static_cast<uint32_t>(TILEP_MCACHE_START))
        return nullptr;
    // The test above keeps this unsigned subtraction from wrapping around.
    const size_t slot = tile - TILEP_MCACHE_START;
    if (slot >= mcache_entries.size())
        return nullptr;
    return mcache_entries[slot].get();
}

void mcache_assign(uint32_t& word, uint32_t new_word)
{
    // The same number means the same entry, so the rest of the word may change while the count
    // stays as it is.
    if (tile_word_number(word) == tile_word_number(new_word))
    {
        word = new_word;
        return;
    }
    // The old reference must be dropped before the word is overwritten, because the word is the
    // record of which entry it held. Ordinary tiles look up as null and are not counted.
    if (mcache_entry* old_entry = mcache_lookup(word))
        old_entry->drop_reference();
    word = new_word;
    if (mcache_entry* new_entry = mcache_lookup(new_word))
        new_entry->add_reference();
}

void mcache_release_unreferenced()
{
    // The slot is emptied and not erased from the vector. Erasing would move the later entries
    // down, and the tile words that name them would point at the wrong pictures.
    for (std::unique_ptr<mcache_entry>& entry : mcache_entries)
        if (entry && entry->m_ref_count <= 0)
            entry.reset();
}

// Tile words that still hold a cache number look up as null afterwards, until new entries fill
// those slots.
void mcache_destroy_all() { mcache_entries.clear(); }

void marshall_mcache(tag_writer& th)
{
    marshall_long(th, static_cast<int32_t>(mcache_entries.size()));
    for (const std::unique_ptr<mcache_entry>& entry : mcache_entries)
    {
        if (!entry)
        {
            // An empty slot takes one byte in the stream, which keeps the later entries at their
            // numbers after loading.
            marshall_byte(th, MCACHE_KIND_EMPTY);
            continue;
        }
        // The kind goes before the entry's own data because _read_entry needs it to choose the
        // constructor.
        marshall_byte(th, entry->kind());
        entry->save(th);
    }
}

static std::unique_ptr<mcache_entry> _read_entry(tag_reader& th, int kind)
{
    // Each constructor reads exactly the fields its save method wrote. An unknown kind gives null,
    // as the length of its data cannot be known and reading cannot go on.
    switch (kind)
    {
    case MCACHE_KIND_MONSTER:
        return std::make_unique<mcache_monster>(th);
    case MCACHE_KIND_DRACO:
        return std::make_unique<mcache_draco>(th);
    case MCACHE_KIND_GHOST:
        return std::make_unique<mcache_ghost>(th);
    case MCACHE_KIND_DEMON:
        return std::make_unique<mcache_demon>(th);
    default:
        return nullptr;
    }
}

// A damaged block leaves no half-read cache behind; the caller refuses the
// level file.
static void _refuse_block(tag_reader& th)
{
    mcache_destroy_all();
    th.mark_damaged();
}

void unmarshall_mcache(tag_reader& th)
{
    const int32_t count = unmarshall_long(th);
    mcache_destroy_all();
    // The count is checked before memory is reserved for it, so a damaged number cannot ask for a
    // huge block. The limit here is MCACHE_NAMEABLE_SLOTS, while new entries are held to
    // MCACHE_MAX_SLOTS.
    if (th.damaged() || count < 0 || count > MCACHE_NAMEABLE_SLOTS)
    {
        _refuse_block(th);
        return;
    }

    mcache_entries.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        const int kind = unmarshall_raw_byte(th);
        // The reader is tested before the kind is used, since a byte from a failed read means
        // nothing.
        if (th.damaged())
        {
            _refuse_block(th);
            return;
        }
        if (kind == MCACHE_KIND_EMPTY)
        {
            // Adds a null entry, so that the vector index stays equal to the saved slot number.
            mcache_entries.emplace_back();
            continue;
        }
        std::unique_ptr<mcache_entry> entry = _read_entry(th, kind);
        if (!entry)
        {
            fprintf(stderr, "Invalid streamed mcache type.\n");
            _refuse_block(th);
            return;
        }
        // The constructors do not check what they read, so one test here covers the whole entry.
        // It is still held locally and is freed on return if refused.
        if (th.damaged() || entry->m_ref_count < 0 || !entry->tiles_valid())
        {
            _refuse_block(th);
            return;
        }
        mcache_entries.push_back(std::move(entry));
    }
}

void draw_mcache_entry(DungeonRegion& view, const mcache_entry* entry, int x, int y)
{
    ASSERT(entry);
    // A doll is drawn whole and ends the work here; the layers below are for the kinds that return
    // null.
    if (const doll_record* doll = entry->doll_parts())
    {
        draw_doll(view, *doll, x, y);
        return;
    }

    layer_info dinfo[MCACHE_MAX_LAYERS];
    // draw_layers fills the array from the front, and just the first draw_info_count elements may
    // be read.
    const int draw_info_count = entry->draw_layers(dinfo);
    ASSERT(draw_info_count <= static_cast<int>(sizeof(dinfo) / (sizeof(dinfo[0]))));
    for (int i = 0; i < draw_info_count; ++i)
    {
        // An empty layer (a weapon without a doll tile) has nothing to show.
        if (dinfo[i].tile <= 0)
            continue;
        // Layers are added in array order, each at the cell's position with its own offset, so the
        // order chosen in draw_layers is the order of the quads.
        view.m_player_quads.add_cell_tile(dinfo[i].tile, x, y, dinfo[i].offset_x, dinfo[i].offset_y,
                                          true, -1);
    }
}
