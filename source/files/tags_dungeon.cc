// Tag 3: the player's knowledge of the dungeon.
#include "files/tags_dungeon.h"

#include <cstring>
#include <iterator>
#include <set>

#include "dungeon_rules/overmap.h"
#include "files/savefile.h"
#include "files/tag_file.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "levelgen/level_connectivity.h"
#include "player/place_stats.h"
#include "player/player.h"
#include "world/branch.h"

REVISION("$Rev: 10470 $");

bool is_existing_level(const level_id& level) { return existing_levels.count(level) != 0; }

// Texts of the tag are read keeping at most 999 characters.
static constexpr int TEXT_LIMIT = 1000;

void marshall_place_statistics(tag_writer& th, const place_statistics& s)
{
    const int longs[] = {s.level_type,       s.branch,           s.num_visits,    s.levels_seen,
                         s.exp_gained,       s.skill_exp_gained, s.mon_kills[0],  s.mon_kills[1],
                         s.mon_kills[2],     s.turns_total,      s.turns_explore, s.turns_travel,
                         s.turns_interlevel, s.turns_resting,    s.turns_other};
    static_assert(KC_NCATEGORIES == 3, "three kill categories are saved");
    const double floats[] = {s.elapsed_total,      s.elapsed_explore, s.elapsed_travel,
                             s.elapsed_interlevel, s.elapsed_resting, s.elapsed_other};
    // Packed and appended at once.
    unsigned char record[4 * (std::size(longs) + std::size(floats))];
    byte_packer out(record);
    for (int value : longs)
        out.long32(value);
    for (double value : floats)
    {
        // As marshall_float: the float's bits as a long.
        const float f = static_cast<float>(value);
        int32_t bits;
        memcpy(&bits, &f, sizeof(bits));
        out.long32(bits);
    }
    out.flush_to(th);
}

// A long's bits as a float, as unmarshall_float reads them.
static double float_of_bits(int32_t bits)
{
    float f;
    memcpy(&f, &bits, sizeof(f));
    return f;
}

place_statistics unmarshall_place_statistics(tag_reader& th)
{
    place_statistics s;
    constexpr size_t record_bytes = 4 * (15 + 6);
    // Taken whole when the record is in memory; a file, or a record cut
    // short, is read number by number.
    if (const unsigned char* bytes = th.take(record_bytes))
    {
        byte_unpacker in(bytes);
        s.level_type = in.long32();
        s.branch = in.long32();
        s.num_visits = in.long32();
        s.levels_seen = in.long32();
        s.exp_gained = in.long32();
        s.skill_exp_gained = in.long32();
        s.mon_kills[0] = in.long32();
        s.mon_kills[1] = in.long32();
        s.mon_kills[2] = in.long32();
        s.turns_total = in.long32();
        s.turns_explore = in.long32();
        s.turns_travel = in.long32();
        s.turns_interlevel = in.long32();
        s.turns_resting = in.long32();
        s.turns_other = in.long32();
        s.elapsed_total = float_of_bits(in.long32());
        s.elapsed_explore = float_of_bits(in.long32());
        s.elapsed_travel = float_of_bits(in.long32());
        s.elapsed_interlevel = float_of_bits(in.long32());
        s.elapsed_resting = float_of_bits(in.long32());
        s.elapsed_other = float_of_bits(in.long32());
        return s;
    }
    int* const longs[] = {&s.level_type,       &s.branch,        &s.num_visits,
                          &s.levels_seen,      &s.exp_gained,    &s.skill_exp_gained,
                          &s.mon_kills[0],     &s.mon_kills[1],  &s.mon_kills[2],
                          &s.turns_total,      &s.turns_explore, &s.turns_travel,
                          &s.turns_interlevel, &s.turns_resting, &s.turns_other};
    double* const floats[] = {&s.elapsed_total,      &s.elapsed_explore, &s.elapsed_travel,
                              &s.elapsed_interlevel, &s.elapsed_resting, &s.elapsed_other};
    static_assert(record_bytes == 4 * (std::size(longs) + std::size(floats)),
                  "the record's numbers");
    for (int* field : longs)
        *field = unmarshall_long(th);
    for (double* field : floats)
        *field = unmarshall_float(th);
    return s;
}

// A level that can have a level file: a branch level within the branch's
// depth, or a level of a special kind.
static bool valid_existing_level(const level_id& id)
{
    if (id.branch < 0 || id.branch >= NUM_BRANCHES || id.level_type < LEVEL_DUNGEON
        || id.level_type >= NUM_LEVEL_AREA_TYPES)
        return false;
    if (id.level_type == LEVEL_DUNGEON)
        return id.depth >= 1 && id.depth <= branches[id.branch].depth;
    return id.depth >= -1 && id.depth < 128;
}

static void read_existing_level(tag_reader& th, level_id& id)
{
    id = unmarshall_tag_level_id(th);
    if (!valid_existing_level(id))
        th.mark_damaged();
}

static void write_text(tag_writer& th, const std::string& text) { marshall_string16(th, text); }

// A whole text within the limit in memory: its characters, taken from the
// reader; false, with nothing taken, for anything else (a file, a text too
// long or cut short), which the general reader reads.
static bool take_text_in_place(tag_reader& th, const char*& text, size_t& length)
{
    const unsigned char* at = th.damaged() ? nullptr : th.ahead();
    if (!at || th.remaining() < 2)
        return false;
    const int len = static_cast<int16_t>(load_big_endian16(at));
    if (len < 0 || len >= TEXT_LIMIT || static_cast<size_t>(len) > th.remaining() - 2)
        return false;
    th.take(2 + static_cast<size_t>(len));
    text = reinterpret_cast<const char*>(at + 2);
    length = static_cast<size_t>(len);
    return true;
}

// As text = unmarshall_string16(th, TEXT_LIMIT), made straight into a new
// node at the set's end.
static void emplace_text(tag_reader& th, std::set<std::string>& set)
{
    const char* chars;
    size_t length;
    if (take_text_in_place(th, chars, length))
        set.emplace_hint(set.end(), chars, length);
    else
        set.emplace_hint(set.end(), unmarshall_string16(th, TEXT_LIMIT));
}

static void emplace_existing_level(tag_reader& th, std::set<level_id>& set)
{
    level_id id;
    read_existing_level(th, id);
    set.emplace_hint(set.end(), id);
}

// As unmarshall_set(th, set, read_element): the set ends holding exactly
// the elements read, each kept even when reading it found the damage. The
// elements were written in the set's order, so each is made straight in a
// new node at the end (`emplace_read`), without a search.
template <typename T, typename E>
static void read_ordered_set(tag_reader& th, std::set<T>& set, E emplace_read)
{
    set.clear();
    const int count = unmarshall_count(th, 1);
    for (int i = 0; i < count && !th.damaged(); ++i)
        emplace_read(th, set);
}

void write_player_dungeon_tag(tag_writer& th)
{
    // The flags and the branch rows are packed and appended at once.
    unsigned char uniques[2 + NUM_MONSTER_TYPES];
    byte_packer flags(uniques);
    flags.short16(NUM_MONSTER_TYPES);
    for (int i = 0; i < NUM_MONSTER_TYPES; ++i)
        flags.byte(you.uniques_placed[i] ? 1 : 0);
    flags.flush_to(th);

    unsigned char rows[1 + 8 * NUM_BRANCHES];
    byte_packer row(rows);
    row.byte(NUM_BRANCHES);
    for (int i = 0; i < NUM_BRANCHES; ++i)
    {
        row.long32(branches[i].start_depth);
        row.long32(static_cast<int32_t>(branches[i].branch_flags));
    }
    row.flush_to(th);

    marshall_set(th, existing_levels, marshall_tag_level_id);
    marshall_overview(th);

    marshall_place_statistics(th, you.global_statistics);
    const std::vector<place_statistics> places = place_statistics_list(false, false);
    marshall_short(th, static_cast<int>(places.size()));
    for (const place_statistics& stats : places)
        marshall_place_statistics(th, stats);

    marshall_set(th, you.used_unique_map_tags, write_text);
    marshall_set(th, you.used_unique_map_names, write_text);

    write_level_connectivity(th);
}

// The record read must be one of the player's places and keep the rules
// that play keeps; then it is stored in its slot.
static bool store_place_statistics(tag_reader& th, const place_statistics& stats, bool global)
{
    if (th.damaged() || stats.is_global() != global || !stats.valid())
    {
        th.mark_damaged();
        return false;
    }
    // Checked above, so the setter never refuses it.
    set_place_statistics(stats, "");
    return true;
}

void read_player_dungeon_tag(tag_reader& th, int)
{
    const int uniques = unmarshall_short(th);
    you.uniques_placed.init(false);
    const unsigned char* placed_bytes =
        uniques > 0 && !th.damaged() ? th.take(static_cast<size_t>(uniques)) : nullptr;
    if (placed_bytes)
    {
        for (int i = 0; i < uniques && i < NUM_MONSTER_TYPES; ++i)
            you.uniques_placed[i] = placed_bytes[i] != 0;
    }
    else
    {
        for (int i = 0; i < uniques && !th.damaged(); ++i)
        {
            const bool placed = unmarshall_byte(th) != 0;
            if (i < NUM_MONSTER_TYPES)
                you.uniques_placed[i] = placed;
        }
    }

    const int branch_rows = unmarshall_byte(th);
    if (th.damaged() || branch_rows < 0 || branch_rows > NUM_BRANCHES)
    {
        th.mark_damaged();
        return;
    }
    for (int i = 0; i < branch_rows; ++i)
    {
        const int32_t start_depth = unmarshall_long(th);
        const uint32_t flags = static_cast<uint32_t>(unmarshall_long(th));
        if (th.damaged() || start_depth < -1 || start_depth > 127)
        {
            th.mark_damaged();
            return;
        }
        branches[i].start_depth = start_depth;
        branches[i].branch_flags = flags;
    }

    read_ordered_set(th, existing_levels, emplace_existing_level);
    if (th.damaged())
        return;
    unmarshall_overview(th);
    if (th.damaged())
        return;

    if (!store_place_statistics(th, unmarshall_place_statistics(th), true))
        return;
    const int places = static_cast<uint16_t>(unmarshall_short(th));
    if (th.damaged() || places > NUM_BRANCHES + NUM_SPECIAL_LEVEL_KINDS)
    {
        th.mark_damaged();
        return;
    }
    for (int i = 0; i < places; ++i)
        if (!store_place_statistics(th, unmarshall_place_statistics(th), false))
            return;

    read_ordered_set(th, you.used_unique_map_tags, emplace_text);
    read_ordered_set(th, you.used_unique_map_names, emplace_text);
    if (th.damaged())
        return;

    read_level_connectivity(th);
}

void register_dungeon_tag()
{
    set_tag_handlers(TAG_PLAYER_DUNGEON, write_player_dungeon_tag, read_player_dungeon_tag);
}

void marshall_tag_level_id(tag_writer& th, const level_id& id)
{
    unsigned char bytes[6];
    byte_packer out(bytes);
    out.byte(id.branch);
    out.long32(id.depth);
    out.byte(id.level_type);
    out.flush_to(th);
}

void marshall_tag_level_pos(tag_writer& th, const level_position& pos)
{
    marshall_long(th, pos.pos.x);
    marshall_long(th, pos.pos.y);
    marshall_tag_level_id(th, pos.id);
}

level_id unmarshall_tag_level_id(tag_reader& th)
{
    level_id id;
    if (const unsigned char* bytes = th.take(6))
    {
        byte_unpacker in(bytes);
        id.branch = static_cast<int8_t>(in.raw_byte());
        id.depth = in.long32();
        id.level_type = static_cast<int8_t>(in.raw_byte());
        return id;
    }
    id.branch = unmarshall_byte(th);
    id.depth = unmarshall_long(th);
    id.level_type = unmarshall_byte(th);
    return id;
}

level_position unmarshall_tag_level_pos(tag_reader& th)
{
    level_position pos;
    pos.pos.x = unmarshall_long(th);
    pos.pos.y = unmarshall_long(th);
    pos.id = unmarshall_tag_level_id(th);
    return pos;
}
