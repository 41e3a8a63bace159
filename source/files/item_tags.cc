// The item record's encoding.
#include "files/item_tags.h"

#include <algorithm>
#include <cstring>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "files/store_item_value.h"
#include "files/tag_file.h"
#include "foundation/store.h"
#include "foundation/stuff.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/traps.h"

REVISION("$Rev: 10470 $");

// Inscriptions keep 79 characters: the reader's limit of 80 keeps limit - 1,
// so the writer cuts to the same length and an item round-trips exactly.
static constexpr int INSCRIPTION_LIMIT = 80;

// The fixed fields of an item, in the order written, before its
// inscription and its properties.
static constexpr size_t ITEM_FIXED_BYTES =
    1 + 1 + 2 + 2 + 4 + 2 + 1 + 2 + 2 + 4 + 2 + 2 + 1 + 2 + 2;

void marshall_item(tag_writer& th, const item_record& item)
{
    // The item grid's head at the item's cell: written for the file's layout,
    // never trusted on reading (the stacks are rebuilt from the item array).
    const bool on_map = item.pos.x >= 0 && item.pos.y >= 0 && map_bounds(item.pos);
    // The fixed fields are packed and appended at once, as the marshall_*
    // calls would write them one by one.
    unsigned char block[ITEM_FIXED_BYTES + 2 + INSCRIPTION_LIMIT - 1 + 1];
    byte_packer pack(block);
    pack.byte(item.base_type);
    pack.byte(item.sub_type);
    pack.short16(item.plus);
    pack.short16(item.plus2);
    pack.long32(item.special);
    pack.short16(item.quantity);
    pack.byte(item.colour);
    pack.short16(item.pos.x);
    pack.short16(item.pos.y);
    pack.long32(static_cast<int32_t>(item.flags));
    pack.short16(item.link);
    pack.short16(on_map ? igrd(item.pos) : -1);
    pack.byte(item.slot);
    pack.short16(static_cast<int16_t>(item.orig_place));
    pack.short16(item.orig_monnum);
    // The inscription as marshall_string16 writes it, and after it, for
    // the empty table of most items, the table's one byte: appended with
    // the fixed fields at once.
    const size_t len = std::min<size_t>(item.inscription.size(), INSCRIPTION_LIMIT - 1);
    unsigned char* at = block + ITEM_FIXED_BYTES;
    store_big_endian16(at, static_cast<uint16_t>(len));
    if (len > 0)
        std::memcpy(at + 2, item.inscription.data(), len);
    at += 2 + len;
    const bool no_props = item.props.empty();
    if (no_props)
        *at++ = 0;
    th.write_bytes(block, static_cast<size_t>(at - block));
    if (!no_props)
        item.props.write(th);
}

// The number of sub types that items of each class 0..15 may have; 0 for the
// classes that are never created (5, and 9 "Gems").
static constexpr int SUB_TYPES_BY_CLASS[] = {
    NUM_WEAPONS,  // weapons
    NUM_MISSILES, // missiles
    NUM_ARMOURS,  // armour
    NUM_WANDS,    // wands
    NUM_FOODS,    // food
    0,            // 5: unused
    NUM_SCROLLS,  // scrolls
    45,           // jewellery
    NUM_POTIONS,  // potions
    0,            // 9: never created
    50,           // books
    24,           // staves and rods
    1,            // orbs
    22,           // miscellany
    2,            // corpses: a body or a skeleton
    1,            // gold
};
static constexpr int NUM_STORED_ITEM_CLASSES =
    static_cast<int>(sizeof(SUB_TYPES_BY_CLASS) / sizeof(SUB_TYPES_BY_CLASS[0]));
static_assert(NUM_STORED_ITEM_CLASSES == OBJ_GOLD + 1, "one entry for each item class");

// A monster holding an item is named in its link as NON_ITEM + 1 + index.
static bool link_names_monster(int link)
{
    return link > NON_ITEM && link <= NON_ITEM + MAX_MONSTERS;
}

// The monster type that a corpse or chunk was made from: an index into the
// species tables wherever the item is named, weighed or eaten.
static bool item_names_monster_type(const item_record& item)
{
    return item.base_type == OBJ_CORPSES
           || (item.base_type == OBJ_FOOD && item.sub_type == FOOD_CHUNK);
}

// Where the item was found: nowhere, lost, or a place of a known branch or
// kind of level (the place names are looked up by it).
static bool stored_origin_is_sound(const item_record& item)
{
    const int place = item.orig_place;
    if (place != 0 && place != ORIGIN_LOST)
    {
        const bool by_kind = (place & 0xFF) == 0xFF;
        if (by_kind ? (place >> 8) >= NUM_LEVEL_AREA_TYPES : (place >> 8) >= NUM_BRANCHES)
            return false;
    }
    // A positive origin names the monster type it came from, plus one.
    const int monster = item.orig_monnum;
    return monster <= 0 || monster == ORIGIN_PLAYER_GHOST || monster == ORIGIN_PAN_LORD
           || !invalid_monster_class(monster - 1);
}

// The fields of a record read from a file that other code uses as indices
// or bounds: the class, the sub type within its class, the monster type of a
// corpse or chunk, the origin, where the item is, its link and its quantity.
static bool stored_item_is_sound(const item_record& item)
{
    if (item.quantity < 0)
        return false;
    if (item.base_type != OBJ_UNASSIGNED)
    {
        if (item.base_type < 0 || item.base_type >= NUM_STORED_ITEM_CLASSES)
            return false;
        if (item.sub_type >= SUB_TYPES_BY_CLASS[item.base_type])
            return false;
        if (item_names_monster_type(item) && invalid_monster_class(item.plus))
            return false;
        if (!stored_origin_is_sound(item))
            return false;
    }

    if (item.pos == ITEM_IN_INVENTORY)
        return item.link >= 0 && item.link < ENDOFPACK;
    if (item.pos == ITEM_IN_MONSTER)
        return link_names_monster(item.link);
    // A map cell, a shop's stock (0, 5 + shop) or nowhere (0, 0): all lie in
    // the grid's rectangle.
    if (item.pos.x < 0 || item.pos.x >= GXM || item.pos.y < 0 || item.pos.y >= GYM)
        return false;
    return item.link == NON_ITEM || (item.link >= 0 && item.link < MAX_ITEMS)
           || link_names_monster(item.link);
}

// The fixed fields of an item taken whole, in line at every item read.
static inline __attribute__((always_inline)) void unpack_fixed_fields(const unsigned char* fixed,
                                                                      item_record& item)
{
    byte_unpacker unpack(fixed);
    item.base_type = static_cast<item_class_type>(static_cast<int8_t>(unpack.raw_byte()));
    item.sub_type = unpack.raw_byte();
    item.plus = unpack.short16();
    item.plus2 = unpack.short16();
    item.special = unpack.long32();
    item.quantity = unpack.short16();
    item.colour = unpack.raw_byte();
    item.pos.x = unpack.short16();
    item.pos.y = unpack.short16();
    item.flags = static_cast<uint32_t>(unpack.long32());
    item.link = unpack.short16();
    unpack.short16(); // the item grid's head, dropped
    item.slot = static_cast<int8_t>(unpack.raw_byte());
    item.orig_place = static_cast<uint16_t>(unpack.short16());
    item.orig_monnum = unpack.short16();
}

// The fixed fields by the readers, which find and mark the end.
static void __attribute__((noinline)) read_fixed_fields(tag_reader& th, item_record& item)
{
    item.base_type = static_cast<item_class_type>(unmarshall_byte(th));
    item.sub_type = static_cast<uint8_t>(unmarshall_byte(th));
    item.plus = unmarshall_short(th);
    item.plus2 = unmarshall_short(th);
    item.special = unmarshall_long(th);
    item.quantity = unmarshall_short(th);
    item.colour = static_cast<uint8_t>(unmarshall_byte(th));
    item.pos.x = unmarshall_short(th);
    item.pos.y = unmarshall_short(th);
    item.flags = static_cast<uint32_t>(unmarshall_long(th));
    item.link = unmarshall_short(th);
    unmarshall_short(th); // the item grid's head, dropped
    item.slot = unmarshall_byte(th);
    item.orig_place = static_cast<uint16_t>(unmarshall_short(th));
    item.orig_monnum = unmarshall_short(th);
}

static void read_inscription_body(tag_reader& th, int len, std::string& text);

// The inscription, as unmarshall_string16_to reads it with the
// inscription's limit: in place when the bytes are there (most items have
// none), else by the reader, which finds and marks the end.
static void read_inscription(tag_reader& th, std::string& text)
{
    const unsigned char* length = th.take(2);
    if (!length)
    {
        unmarshall_string16_to(th, INSCRIPTION_LIMIT, text);
        return;
    }
    const int len = static_cast<int16_t>(load_big_endian16(length));
    if (len == 0)
    {
        text.clear();
        return;
    }
    read_inscription_body(th, len, text);
}

// The inscription's bytes after a length that is not 0.
static void read_inscription_body(tag_reader& th, int len, std::string& text)
{
    const unsigned char* body = !th.damaged() && len > 0 ? th.take(len) : nullptr;
    if (!body)
    {
        th.mark_damaged();
        text.clear();
        return;
    }
    text.assign(reinterpret_cast<const char*>(body), std::min(len, INSCRIPTION_LIMIT - 1));
}

static bool refuse_item(tag_reader& th)
{
    th.mark_damaged();
    return false;
}

// An item's table of properties that is not empty (or an empty one read
// over a table that is not), and the checks of the whole record.
static bool __attribute__((noinline)) read_item_props(tag_reader& th, item_record& item, int depth)
{
    // The table is read aside and then replaces the old one whole: clearing
    // would fail on cells that may not be erased.
    StoreHashTable props;
    // The game keeps an item's properties in an untyped table: a table that
    // fixes one type for every key would make the first cell of another
    // type that play adds (a deck's counters, say) fail the store's checks.
    if (!read_store_table(th, props, depth) || props.get_type() != SV_NONE)
        return refuse_item(th);
    // Most items have no properties: an empty table over an empty one
    // changes nothing. The table read is handed over whole, not copied.
    if (!props.empty() || !item.props.empty())
        item.props.swap(props);
    // The artefact readers assert the shapes of their cells; a file that
    // breaks them is damaged.
    return artefact_storage_is_sound(item) || refuse_item(th);
}

// An empty table of properties next, as marshall_item writes it (its one
// byte 0), read and true; else nothing read. An item that is no cell's
// (depth 0) holds its table at the first depth of nesting, which the store
// always reads: only a nested item asks the store whether its depth may
// hold a table.
static inline bool skip_empty_props(tag_reader& th, int depth)
{
    if (depth != 0)
        return skip_empty_store_table(th, depth);
    if (th.peek() != 0)
        return false;
    th.take(1);
    return true;
}

bool unmarshall_item(tag_reader& th, item_record& item, int depth)
{
    // The fixed fields and the inscription's length in place when the bytes
    // are there; an item without an inscription (most) needs no more.
    if (const unsigned char* fixed = th.take(ITEM_FIXED_BYTES + 2))
    {
        unpack_fixed_fields(fixed, item);
        const int len = static_cast<int16_t>(load_big_endian16(fixed + ITEM_FIXED_BYTES));
        if (len == 0)
            item.inscription.clear();
        else
            read_inscription_body(th, len, item.inscription);
    }
    else
    {
        if (const unsigned char* fixed = th.take(ITEM_FIXED_BYTES))
            unpack_fixed_fields(fixed, item);
        else
            read_fixed_fields(th, item);
        read_inscription(th, item.inscription);
    }
    if (th.damaged() || !stored_item_is_sound(item))
        return refuse_item(th);
    // Most items have no properties: an empty table over an empty one
    // changes nothing, and needs no table read aside.
    if (item.props.empty() && skip_empty_props(th, depth))
        return artefact_storage_is_sound(item) || refuse_item(th);
    return read_item_props(th, item, depth);
}

// The classes of the identification table's rows, in row order.
static const item_class_type ID_ROW_CLASSES[NUM_IDCLASSES] = {OBJ_WANDS, OBJ_SCROLLS, OBJ_JEWELLERY,
                                                              OBJ_POTIONS, OBJ_STAVES};

void write_player_items_tag(tag_writer& th)
{
    marshall_byte(th, ENDOFPACK);
    for (int i = 0; i < ENDOFPACK; ++i)
        marshall_item(th, you.inv[i]);

    marshall_byte(th, NUM_APPEARANCE_ROWS);
    marshall_byte(th, NUM_APPEARANCE_COLUMNS);
    for (int row = 0; row < NUM_APPEARANCE_ROWS; ++row)
        for (int col = 0; col < NUM_APPEARANCE_COLUMNS; ++col)
            marshall_byte(th, you.item_appearance[row][col]);

    const type_id_array& ids = get_typeid_array();
    marshall_byte(th, NUM_IDCLASSES);
    marshall_byte(th, MAX_IDENTIFIED_SUBTYPES);
    for (int row = 0; row < NUM_IDCLASSES; ++row)
        for (int col = 0; col < MAX_IDENTIFIED_SUBTYPES; ++col)
            marshall_byte(th, ids[row][col]);

    marshall_byte(th, NUM_FIXED_ARTEFACT_STATES);
    for (int i = 0; i < NUM_FIXED_ARTEFACT_STATES; ++i)
        marshall_byte(th, you.fixed_artefact_states[i]);
    marshall_byte(th, NUM_BOOKS);
    for (int i = 0; i < NUM_BOOKS; ++i)
        marshall_byte(th, you.books_seen[i] ? 1 : 0);
    marshall_short(th, NUM_SPELLS);
    for (int i = 0; i < NUM_SPELLS; ++i)
        marshall_byte(th, you.spells_seen[i] ? 1 : 0);
    marshall_short(th, NO_UNRANDARTS);
    for (int i = 0; i < NO_UNRANDARTS; ++i)
        marshall_boolean(th, get_unrandart_exist(i));
}

// A count that must lie in 0..capacity, else the reader is damaged and 0 is
// returned, so that nothing is read into the array.
static int checked_count(tag_reader& th, int count, int capacity)
{
    if (th.damaged() || count < 0 || count > capacity)
    {
        th.mark_damaged();
        return 0;
    }
    return count;
}

void read_player_items_tag(tag_reader& th, int)
{
    const int pack = checked_count(th, unmarshall_raw_byte(th), ENDOFPACK);
    for (int i = 0; i < pack; ++i)
        if (!unmarshall_item(th, you.inv[i]))
            return;

    const int rows = checked_count(th, unmarshall_raw_byte(th), NUM_APPEARANCE_ROWS);
    const int cols = checked_count(th, unmarshall_raw_byte(th), NUM_APPEARANCE_COLUMNS);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            you.item_appearance[row][col] = unmarshall_raw_byte(th);
    if (th.damaged())
        return;

    // Rows past the table's classes are read and ignored; a row is never
    // longer than the table's.
    const int id_rows = unmarshall_raw_byte(th);
    const int id_cols = checked_count(th, unmarshall_raw_byte(th), MAX_IDENTIFIED_SUBTYPES);
    if (static_cast<size_t>(id_rows) * id_cols > th.remaining())
    {
        th.mark_damaged();
        return;
    }
    // The quiver's copies are refreshed once for the whole table.
    const type_id_batch batch;
    for (int row = 0; row < id_rows && !th.damaged(); ++row)
        for (int col = 0; col < id_cols && !th.damaged(); ++col)
        {
            const int state = unmarshall_raw_byte(th);
            if (state > IDSTATE_KNOWN)
                th.mark_damaged();
            else if (row < NUM_IDCLASSES)
                set_type_id_state(ID_ROW_CLASSES[row], col, static_cast<item_type_id_state>(state));
        }

    const int artefacts = checked_count(th, unmarshall_raw_byte(th), NUM_FIXED_ARTEFACT_STATES);
    for (int i = 0; i < artefacts; ++i)
        you.fixed_artefact_states[i] = unmarshall_byte(th);
    const int books = checked_count(th, unmarshall_raw_byte(th), NUM_BOOKS);
    for (int i = 0; i < books; ++i)
        you.books_seen[i] = unmarshall_byte(th) != 0;
    const int spells = checked_count(th, unmarshall_short(th), NUM_SPELLS);
    for (int i = 0; i < spells; ++i)
        you.spells_seen[i] = unmarshall_byte(th) != 0;
    const int unrandarts = checked_count(th, unmarshall_short(th), NO_UNRANDARTS);
    if (th.damaged())
        return;
    for (int i = 0; i < unrandarts; ++i)
        set_unrandart_exist(i, unmarshall_boolean(th));
    for (int i = unrandarts; i < NO_UNRANDARTS; ++i)
        set_unrandart_exist(i, false);
}

// A slot at (0, 0) holds no item: on the map nothing lies there, and the
// reader empties such slots.
static bool item_slot_is_written(const item_record& item) { return item.pos != coord_def(0, 0); }

void write_level_items_tag(tag_writer& th)
{
    marshall_short(th, MAX_TRAPS);
    for (int i = 0; i < MAX_TRAPS; ++i)
    {
        const trap_record& trap = env.trap[i];
        marshall_byte(th, trap.type);
        marshall_coord(th, trap.pos);
        marshall_short(th, trap.ammo_qty);
    }
    // Only the slots the reader would keep are written, each after its
    // index: a slot at (0, 0) is emptied on reading whatever it holds.
    marshall_short(th, MAX_ITEMS);
    int used = 0;
    for (int i = 0; i < MAX_ITEMS; ++i)
        used += item_slot_is_written(mitm[i]);
    marshall_short(th, used);
    for (int i = 0; i < MAX_ITEMS; ++i)
        if (item_slot_is_written(mitm[i]))
        {
            marshall_short(th, i);
            marshall_item(th, mitm[i]);
        }
}

// Files before minor version 17 hold every slot in order; later ones the
// slots in use, each after its index, the indices rising.
// A slot that the file leaves out is emptied, and after reading every slot
// at (0, 0) is emptied too: each slot is emptied at most once.
// The slot holds what a fresh record holds, field for field: emptying it
// again would change nothing (most slots of a level are empty already).
// The fixed fields come first in a record; they are compared as whole
// 8-byte words, the bytes between fields masked out, so that a blank slot
// costs a few loads rather than a comparison a field.
namespace
{
struct blank_slot_words
{
    static constexpr int WORDS = 6;
    alignas(16) uint64_t mask[WORDS] = {};
    alignas(16) uint64_t blank[WORDS] = {};
};
} // namespace

static blank_slot_words make_blank_slot_words()
{
    const item_record blank;
    const unsigned char* const base = reinterpret_cast<const unsigned char*>(&blank);
    unsigned char mask[blank_slot_words::WORDS * sizeof(uint64_t)] = {};
    auto field = [&](const void* at, size_t size)
    {
        const size_t from = static_cast<size_t>(static_cast<const unsigned char*>(at) - base);
        ASSERT(from + size <= sizeof mask);
        memset(mask + from, 0xFF, size);
    };
    field(&blank.base_type, sizeof blank.base_type);
    field(&blank.sub_type, sizeof blank.sub_type);
    field(&blank.plus, sizeof blank.plus);
    field(&blank.plus2, sizeof blank.plus2);
    field(&blank.special, sizeof blank.special);
    field(&blank.colour, sizeof blank.colour);
    field(&blank.flags, sizeof blank.flags);
    field(&blank.quantity, sizeof blank.quantity);
    field(&blank.pos, sizeof blank.pos);
    field(&blank.link, sizeof blank.link);
    field(&blank.slot, sizeof blank.slot);
    field(&blank.orig_place, sizeof blank.orig_place);
    field(&blank.orig_monnum, sizeof blank.orig_monnum);
    blank_slot_words words;
    memcpy(words.mask, mask, sizeof mask);
    memcpy(words.blank, base, sizeof words.blank);
    for (int w = 0; w < blank_slot_words::WORDS; ++w)
        words.blank[w] &= words.mask[w];
    return words;
}

// Made once, before any slot is read.
static const blank_slot_words blank_words = make_blank_slot_words();

static bool slot_is_blank(const item_record& item)
{
    static_assert(sizeof(item_record) >= blank_slot_words::WORDS * sizeof(uint64_t),
                  "a record holds its fixed fields' words");
    const unsigned char* const bytes = reinterpret_cast<const unsigned char*>(&item);
#if defined(__SSE2__)
    // Two words a step.
    static_assert(blank_slot_words::WORDS == 6, "three steps of two words");
    auto step = [&](int w)
    {
        const __m128i read = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 8 * w));
        const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blank_words.mask + w));
        const __m128i blank =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(blank_words.blank + w));
        return _mm_xor_si128(_mm_and_si128(read, mask), blank);
    };
    const __m128i differ = _mm_or_si128(_mm_or_si128(step(0), step(2)), step(4));
    const bool fixed_blank =
        _mm_movemask_epi8(_mm_cmpeq_epi8(differ, _mm_setzero_si128())) == 0xFFFF;
#else
    uint64_t read[blank_slot_words::WORDS];
    memcpy(read, bytes, sizeof read);
    uint64_t differ = 0;
    for (int w = 0; w < blank_slot_words::WORDS; ++w)
        differ |= (read[w] & blank_words.mask[w]) ^ blank_words.blank[w];
    const bool fixed_blank = differ == 0;
#endif
    return fixed_blank && item.inscription.empty() && item.props.is_blank();
}

static void empty_item_slots(const bool* read)
{
    for (int i = 0; i < MAX_ITEMS; ++i)
        if (((read && !read[i]) || mitm[i].pos == coord_def(0, 0)) && !slot_is_blank(mitm[i]))
            mitm[i] = item_record();
}

static void read_item_slots(tag_reader& th, int minor_version)
{
    const int slots = checked_count(th, unmarshall_short(th), MAX_ITEMS);
    if (minor_version < SAVE_VERSION_MINOR_SPARSE_SLOTS)
    {
        for (int i = 0; i < slots; ++i)
            if (!unmarshall_item(th, mitm[i]))
                return;
        if (!th.damaged())
            empty_item_slots(nullptr);
        return;
    }
    bool read[MAX_ITEMS] = {};
    const int used = checked_count(th, unmarshall_short(th), slots);
    int last = -1;
    for (int n = 0; n < used && !th.damaged(); ++n)
    {
        const int index = unmarshall_short(th);
        if (th.damaged() || index <= last || index >= slots)
        {
            th.mark_damaged();
            return;
        }
        last = index;
        mitm[index] = item_record();
        read[index] = true;
        if (!unmarshall_item(th, mitm[index]))
            return;
    }
    if (!th.damaged())
        empty_item_slots(read);
}

// A trap record's bytes: kind, position as two shorts, ammunition.
static constexpr size_t TRAP_RECORD_BYTES = 7;

// Stores a trap's fields as read; false for a trap in use that names no
// kind or lies off the map.
static bool set_read_trap(trap_record& trap, int type, coord_def pos, int16_t ammo)
{
    trap.pos = pos;
    trap.ammo_qty = ammo;
    trap.type = static_cast<trap_type>(type);
    return type == TRAP_NONE || (type < NUM_TRAPS && map_bounds(pos));
}

// The traps' records in place when their bytes are all there; else one
// number at a time, which finds and marks the end.
static void read_traps(tag_reader& th, int traps)
{
    if (const unsigned char* at = th.take(static_cast<size_t>(traps) * TRAP_RECORD_BYTES))
    {
        for (int i = 0; i < traps; ++i, at += TRAP_RECORD_BYTES)
        {
            const coord_def pos(static_cast<int16_t>(load_big_endian16(at + 1)),
                                static_cast<int16_t>(load_big_endian16(at + 3)));
            const int16_t ammo = static_cast<int16_t>(load_big_endian16(at + 5));
            if (!set_read_trap(env.trap[i], at[0], pos, ammo))
            {
                th.mark_damaged();
                return;
            }
        }
        return;
    }
    for (int i = 0; i < traps && !th.damaged(); ++i)
    {
        const int type = unmarshall_raw_byte(th);
        const coord_def pos = unmarshall_coord(th);
        const int16_t ammo = unmarshall_short(th);
        if (!set_read_trap(env.trap[i], type, pos, ammo))
            th.mark_damaged();
    }
}

void read_level_items_tag(tag_reader& th, int minor_version)
{
    read_traps(th, checked_count(th, unmarshall_short(th), MAX_TRAPS));
    if (th.damaged())
        return;

    // Slot contents at (0, 0) are left-overs: no item lies on that cell.
    read_item_slots(th, minor_version);
}

void register_item_tags()
{
    set_tag_handlers(TAG_PLAYER_ITEMS, write_player_items_tag, read_player_items_tag);
    set_tag_handlers(TAG_LEVEL_ITEMS, write_level_items_tag, read_level_items_tag);
    register_store_item_values();
}
