#include "files/monster_tags.h"

#include <algorithm>
#include <iterator>

#include "files/ghost.h"
#include "files/tag_file.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "monster_rules/mon_names.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "world/env.h"

REVISION("$Rev: 10491 $");

// The reader keeps at most 99 characters of a stored name.
static constexpr int MONSTER_NAME_LIMIT = 100;
// The bytes one travel-path point and one enchantment take on disk.
static constexpr size_t PATH_POINT_BYTES = 4;
static constexpr size_t ENCHANTMENT_BYTES = 10;
static constexpr size_t ATTITUDE_BYTES = 3;
// Tag 6 writes this byte after the record count; reading ignores it.
static constexpr int MONSTER_TAG_CONSTANT = 10;

void marshall_monster(tag_writer& th, const monsters& m)
{
    marshall_string16(th, m.given_name);
    marshall_byte(th, m.ac);
    marshall_byte(th, m.ev);
    marshall_byte(th, m.hit_dice);
    marshall_byte(th, m.speed);
    marshall_byte(th, m.energy);
    marshall_byte(th, m.behaviour);
    marshall_byte(th, m.pos().x);
    marshall_byte(th, m.pos().y);
    marshall_byte(th, m.target.x);
    marshall_byte(th, m.target.y);
    marshall_coord(th, m.patrol_point);
    marshall_byte(th, m.travel_target);

    marshall_short(th, static_cast<int>(m.travel_path.size()));
    for (const coord_def& c : m.travel_path)
        marshall_coord(th, c);

    marshall_long(th, static_cast<int32_t>(m.flags));
    marshall_long(th, static_cast<int32_t>(m.experience));

    // The map iterates in ascending type order, which the file keeps.
    marshall_short(th, static_cast<int>(m.enchantments.size()));
    for (const auto& entry : m.enchantments)
    {
        const monster_enchantment& e = entry.second;
        marshall_short(th, e.type);
        marshall_short(th, e.degree);
        marshall_short(th, e.who);
        marshall_short(th, e.duration);
        marshall_short(th, e.max_duration);
    }
    marshall_byte(th, m.ench_countdown);

    marshall_short(th, m.type);
    marshall_short(th, m.hp);
    marshall_short(th, m.max_hp);
    marshall_short(th, m.number);
    marshall_short(th, m.base_monster);
    marshall_short(th, m.colour);

    for (const short item : m.inv)
        marshall_short(th, item);
    marshall_spells(th, m.spells);
    marshall_byte(th, m.god);

    if (mons_type_has_ghost_record(m.type))
    {
        ASSERT(m.ghost.get());
        marshall_ghost(th, *m.ghost);
    }
}

// A count stored as a short, refused when negative or larger than the bytes
// left could hold.
static int unmarshall_short_count(tag_reader& th, size_t element_bytes)
{
    const int count = unmarshall_short(th);
    if (th.damaged() || count < 0 || static_cast<size_t>(count) > th.remaining() / element_bytes)
    {
        th.mark_damaged();
        return 0;
    }
    return count;
}

static bool valid_monster_type(int type) { return type == -1 || !invalid_monster_class(type); }

static bool valid_base_monster(int base)
{
    return base == MONS_PROGRAM_BUG || !invalid_monster_class(base);
}

static bool valid_item_index(int index)
{
    return index == NON_ITEM || (index >= 0 && index < MAX_ITEMS);
}

// No spell, or one with a row in the spell table (161..174 have none).
static bool valid_spell(int spell) { return spell == SPELL_NO_SPELL || is_valid_spell(spell); }

// No god, a real god, or the nameless god that elf, mummy, draconian and
// jelly priests serve.
static bool valid_god(int god)
{
    return (god >= GOD_NO_GOD && god < NUM_GODS) || god == GOD_NAMELESS;
}

static bool valid_spells(const FixedVector<int, NUM_MONSTER_SPELL_SLOTS>& spells)
{
    for (const int spell : spells)
        if (!valid_spell(spell))
            return false;
    return true;
}

static bool valid_foe(int foe)
{
    return (foe >= 0 && foe < MAX_MONSTERS) || foe == MHITNOT || foe == MHITYOU;
}

namespace
{
// The number readers under the names byte_unpacker uses, for a part of a
// record whose bytes are not all there: they find and mark the end.
struct field_reader
{
    tag_reader& th;
    unsigned char raw_byte() { return unmarshall_raw_byte(th); }
    int16_t short16() { return unmarshall_short(th); }
    int32_t long32() { return unmarshall_long(th); }
};
} // namespace

// The parts of a record of a fixed size are read in place when their bytes
// are all there (tag_reader::take), else number by number; both give the
// same fields. From the armour class to the travel target: six bytes, four
// of positions, the patrol point, the travel target.
static constexpr size_t MONSTER_HEAD_BYTES = 6 + 4 + 4 + 1;
// The type, hit points, maximum hit points, number, base monster and
// colour, then the item slots, as shorts.
static constexpr int MONSTER_BODY_SHORTS = 6 + NUM_MONSTER_SLOTS;

template <typename Source> static bool read_monster_head(Source& in, monsters& m)
{
    m.ac = static_cast<int8_t>(in.raw_byte());
    m.ev = static_cast<int8_t>(in.raw_byte());
    m.hit_dice = static_cast<int8_t>(in.raw_byte());
    m.speed = static_cast<int8_t>(in.raw_byte());
    m.energy = in.raw_byte();
    const int behaviour = static_cast<int8_t>(in.raw_byte());
    m.position.x = static_cast<int8_t>(in.raw_byte());
    m.position.y = static_cast<int8_t>(in.raw_byte());
    m.target.x = static_cast<int8_t>(in.raw_byte());
    m.target.y = static_cast<int8_t>(in.raw_byte());
    m.patrol_point.x = in.short16();
    m.patrol_point.y = in.short16();
    m.travel_target = static_cast<int8_t>(in.raw_byte());
    if (behaviour < BEH_SLEEP || behaviour >= NUM_BEHAVIOURS)
        return false;
    m.behaviour = static_cast<monster_behaviour>(behaviour);
    return true;
}

template <typename Source> static bool read_monster_body(Source& in, monsters& m)
{
    m.type = in.short16();
    m.hp = in.short16();
    m.max_hp = in.short16();
    m.number = in.short16();
    m.base_monster = in.short16();
    m.colour = in.short16();
    if (!valid_monster_type(m.type) || !valid_base_monster(m.base_monster))
        return false;
    for (short& item : m.inv)
    {
        item = in.short16();
        if (!valid_item_index(item))
            return false;
    }
    return true;
}

template <typename Source> static monster_enchantment read_enchantment(Source& in)
{
    monster_enchantment e;
    e.type = in.short16();
    e.degree = in.short16();
    e.who = in.short16();
    e.duration = in.short16();
    e.max_duration = in.short16();
    return e;
}

// Reads the enchantments into the record; a type read twice keeps the later
// values. False for a type or credit the game never writes.
static bool unmarshall_enchantments(tag_reader& th, monsters& m)
{
    const int count = unmarshall_short_count(th, ENCHANTMENT_BYTES);
    for (int i = 0; i < count && !th.damaged(); ++i)
    {
        monster_enchantment e;
        if (const unsigned char* bytes = th.take(ENCHANTMENT_BYTES))
        {
            byte_unpacker in(bytes);
            e = read_enchantment(in);
        }
        else
        {
            field_reader in{th};
            e = read_enchantment(in);
        }
        if (e.type <= ENCH_NONE || e.type >= NUM_ENCHANTMENTS || e.who < KC_YOU
            || e.who >= KC_NCATEGORIES)
        {
            return false;
        }
        m.enchantments[e.type] = e;
    }
    return !th.damaged();
}

static bool unmarshall_monster_fields(tag_reader& th, monsters& m)
{
    m.given_name = unmarshall_string16(th, MONSTER_NAME_LIMIT);
    if (const unsigned char* head = th.take(MONSTER_HEAD_BYTES))
    {
        byte_unpacker in(head);
        if (!read_monster_head(in, m))
            return false;
    }
    else
    {
        field_reader in{th};
        if (!read_monster_head(in, m))
            return false;
    }

    const int points = unmarshall_short_count(th, PATH_POINT_BYTES);
    for (int i = 0; i < points && !th.damaged(); ++i)
        m.travel_path.push_back(unmarshall_coord(th));

    m.flags = static_cast<uint32_t>(unmarshall_long(th));
    m.experience = static_cast<uint32_t>(unmarshall_long(th));
    if (th.damaged() || !unmarshall_enchantments(th, m))
        return false;
    m.ench_countdown = unmarshall_byte(th);

    if (const unsigned char* body = th.take(MONSTER_BODY_SHORTS * 2))
    {
        byte_unpacker in(body);
        if (!read_monster_body(in, m))
            return false;
    }
    else
    {
        field_reader in{th};
        if (!read_monster_body(in, m))
            return false;
    }
    unmarshall_spells(th, m.spells);
    m.god = unmarshall_byte(th);
    if (th.damaged() || !valid_spells(m.spells) || !valid_god(m.god))
        return false;

    if (mons_type_has_ghost_record(m.type))
    {
        const ghost_record ghost = unmarshall_ghost(th, minor_version_being_read);
        if (th.damaged() || !ghost_record_is_sound(ghost))
            return false;
        monster_set_ghost(m, ghost);
    }

    // A monster on the level must stand inside the map's border (its moves
    // look at every neighbour); a free slot's stored
    // position means nothing.
    if (m.type != -1 && !in_bounds(m.pos()))
        return false;
    // Its target is a cell inside the border or none (the origin), as every
    // monster turn asserts.
    if (m.type != -1 && !in_bounds(m.target) && !m.target.origin())
        return false;
    return !th.damaged();
}

// Reads a record into a monster already reset.
static void unmarshall_reset_monster(tag_reader& th, monsters& m)
{
    if (!unmarshall_monster_fields(th, m))
    {
        // What was read of a refused record is not kept.
        reset_monster(m);
        th.mark_damaged();
        return;
    }
    monster_fix_speed(m);
}

void unmarshall_monster(tag_reader& th, monsters& m)
{
    reset_monster(m);
    unmarshall_reset_monster(th, m);
}

void write_level_monsters_tag(tag_writer& th)
{
    marshall_byte(th, MAX_LEVEL_MONSTER_TYPES);
    for (const int type : env.level_monster_types)
        marshall_short(th, type);
    // Only the slots in use are written, each after its index; the reader
    // leaves the others reset.
    marshall_short(th, MAX_MONSTERS);
    marshall_byte(th, MONSTER_TAG_CONSTANT);
    int used = 0;
    for (const monsters& m : menv)
        used += m.type != -1;
    marshall_short(th, used);
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].type != -1)
        {
            marshall_short(th, i);
            marshall_monster(th, menv[i]);
        }
}

// One more than the highest slot in use: the attitude tag needs no more.
static int monster_slots_in_use()
{
    int end = MAX_MONSTERS;
    while (end > 0 && menv[end - 1].type == -1)
        --end;
    return end;
}

// Enters a monster just read into the grid. A cell that another monster
// already claims is reported, and the level is refused: the game never puts
// two monsters on one cell, and the one the grid lost would be moved,
// attacked and killed at a cell that names the other.
static bool enter_read_monster(int index)
{
    const monsters& m = menv[index];
    const coord_def where = m.pos();
    const int occupant = mgrd(where);
    mgrd(where) = index;
    if (occupant == NON_MONSTER || occupant >= MAX_MONSTERS)
        return true;
    mpr_literal(format_whole("(%d,%d) for %s already occupied by %s", where.x, where.y,
                             monster_name(m, DESC_PLAIN, true).c_str(),
                             monster_name(menv[occupant], DESC_PLAIN, true).c_str()),
                MSGCH_ERROR);
    return false;
}

// Reads the record of slot index, which the tag's reader has reset, and
// enters it in the grid.
static bool read_monster_slot(tag_reader& th, int index)
{
    unmarshall_reset_monster(th, menv[index]);
    if (th.damaged())
        return false;
    if (menv[index].type != -1 && !enter_read_monster(index))
    {
        th.mark_damaged();
        return false;
    }
    return true;
}

void read_level_monsters_tag(tag_reader& th, int minor_version)
{
    for (monsters& m : menv)
        reset_monster(m);

    const int types = unmarshall_byte(th);
    if (types < 0 || types > MAX_LEVEL_MONSTER_TYPES)
    {
        th.mark_damaged();
        return;
    }
    // Level generation draws monsters from this list: each is a known type
    // or the empty mark.
    for (int i = 0; i < types; ++i)
    {
        const int type = unmarshall_short(th);
        if (type != MONS_PROGRAM_BUG && invalid_monster_class(type))
        {
            th.mark_damaged();
            return;
        }
        env.level_monster_types[i] = type;
    }

    const int count = unmarshall_short(th);
    unmarshall_byte(th);
    if (th.damaged() || count < 0 || count > MAX_MONSTERS)
    {
        th.mark_damaged();
        return;
    }
    // Files before minor version 17 hold every slot in order; later ones
    // the slots in use, each after its index, the indices rising.
    if (minor_version < SAVE_VERSION_MINOR_SPARSE_SLOTS)
    {
        for (int i = 0; i < count; ++i)
            if (!read_monster_slot(th, i))
                return;
        return;
    }
    const int used = unmarshall_short(th);
    if (th.damaged() || used < 0 || used > count)
    {
        th.mark_damaged();
        return;
    }
    int last = -1;
    for (int n = 0; n < used; ++n)
    {
        const int index = unmarshall_short(th);
        if (th.damaged() || index <= last || index >= count)
        {
            th.mark_damaged();
            return;
        }
        last = index;
        if (!read_monster_slot(th, index))
            return;
    }
}

bool level_monster_items_are_sound()
{
    for (const monsters& mon : menv)
    {
        if (mon.type == -1)
            continue;
        for (const short idx : mon.inv)
            if (idx != NON_ITEM
                && (idx < 0 || idx >= MAX_ITEMS || !is_valid_item(mitm[idx])
                    || mitm[idx].holding_monster() != &mon))
            {
                return false;
            }
    }
    for (int i = 0; i < MAX_ITEMS; ++i)
    {
        const item_record& item = mitm[i];
        // The place first: most items lie on the floor or are not there.
        if (item.pos != ITEM_IN_MONSTER || !is_valid_item(item))
            continue;
        const monsters* holder = item.holding_monster();
        if (!holder || holder->type == -1
            || std::find(std::begin(holder->inv), std::end(holder->inv), i)
                   == std::end(holder->inv))
        {
            return false;
        }
    }
    return true;
}

void write_level_attitude_tag(tag_writer& th)
{
    // The slots past the last one in use are reset when the monsters are
    // read, so they are not written.
    const int slots = monster_slots_in_use();
    marshall_short(th, slots);
    for (int i = 0; i < slots; ++i)
    {
        marshall_byte(th, menv[i].attitude);
        marshall_short(th, menv[i].foe);
    }
}

void read_level_attitude_tag(tag_reader& th, int)
{
    const int count = unmarshall_short_count(th, ATTITUDE_BYTES);
    if (count > MAX_MONSTERS)
    {
        th.mark_damaged();
        return;
    }
    for (int i = 0; i < count && !th.damaged(); ++i)
    {
        const int attitude = unmarshall_byte(th);
        const int foe = unmarshall_short(th);
        if (attitude < ATT_HOSTILE || attitude > ATT_FRIENDLY || !valid_foe(foe))
        {
            th.mark_damaged();
            return;
        }
        menv[i].attitude = static_cast<monster_attitude>(attitude);
        menv[i].foe = static_cast<uint16_t>(foe);
    }
}

// Behaviour numbers of the files that stored a friendly or fleeing monster
// as a behaviour of its own.
static constexpr int OLD_BEH_FRIENDLY = 7;
static constexpr int OLD_BEH_FLEE_FRIENDLY = 10;

void rebuild_level_attitudes()
{
    // A value with no counterpart takes the behaviour chosen for the slot in
    // use before it, or wandering for the first.
    monster_behaviour carried = BEH_WANDER;
    for (monsters& m : menv)
    {
        if (m.type < 0)
            continue;
        bool friendly = m.flags & MF_BORN_FRIENDLY;
        m.foe = MHITNOT;
        switch (static_cast<int>(m.behaviour))
        {
        case BEH_SLEEP:
            carried = BEH_SLEEP;
            break;
        case BEH_WANDER:
        case BEH_LURK:
            carried = BEH_SEEK;
            break;
        case BEH_FLEE:
        case OLD_BEH_FLEE_FRIENDLY:
            carried = BEH_FLEE;
            break;
        case OLD_BEH_FRIENDLY:
            friendly = !has_enchantment(m, ENCH_CHARM);
            break;
        default:
            break;
        }
        m.behaviour = carried;
        m.attitude = friendly ? ATT_FRIENDLY : ATT_HOSTILE;
        m.foe_memory = 0;
    }
}

void register_monster_tags()
{
    set_tag_handlers(TAG_LEVEL_MONSTERS, write_level_monsters_tag, read_level_monsters_tag);
    set_tag_handlers(TAG_LEVEL_ATTITUDE, write_level_attitude_tag, read_level_attitude_tag);
}
