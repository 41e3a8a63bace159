#include "travel/travel_cache.h"

#include <algorithm>
#include <bitset>
#include <memory>
#include <tuple>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/safe_file.h"
#include "foundation/state.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "player/player.h"
#include "travel/travel.h"
#include "travel/travel_pathfind.h"
#include "travel/travel_step.h"
#include "travel/travel_terrain.h"
#include "travel/waypoints.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/map_knowledge.h"

REVISION("$Rev: 10480 $");

travel_cache_record travel_cache;
level_position hell_stair_destination;
FixedArray<char, GXM, GYM> waypoint_marks(0);

namespace
{
constexpr int TC_MAJOR_VERSION = 4;
constexpr int TC_MINOR_VERSION = 9;

// Limits of what a ".tc" file may hold: a level has far fewer stairs than
// this, and the bound keeps a stair's S x S distances small before they are
// allocated.
constexpr int MAX_STORED_STAIRS = 5600;
// The smallest records: a level (its id and two empty counts), a stair,
// an exclusion, a distance.
constexpr size_t MIN_LEVEL_BYTES = 10;
constexpr size_t EXCLUSION_BYTES = 6;
static_assert(travel_stair::STAIR_BYTES == 6 + SAVED_LEVEL_POS_BYTES + 2, "a stair's bytes");

bool in_map(int x, int y) { return x >= 0 && x < GXM && y >= 0 && y < GYM; }

// The entries the file holds: ordinary levels with a branch and a depth (a
// look-up of an unset level makes an entry that no stair can lead to).
bool is_saved_level(const level_id& id)
{
    return id.level_type == LEVEL_DUNGEON && id.branch >= 0 && id.branch < NUM_BRANCHES
           && id.depth >= 1;
}

// A count that is non-negative, at most `most` and fits the bytes left.
inline __attribute__((always_inline)) int read_bounded_count(tag_reader& th, int most,
                                                             size_t min_bytes)
{
    const int count = unmarshall_short(th);
    if (th.damaged() || count < 0 || count > most
        || static_cast<size_t>(count) > th.remaining() / min_bytes)
    {
        th.mark_damaged();
        return 0;
    }
    return count;
}

bool leads_into_hell(const level_travel_info& info, const travel_stair& stair)
{
    return info.level.branch == BRANCH_MAIN_DUNGEON
           && stair.destination.id.branch == BRANCH_VESTIBULE_OF_HELL;
}

void unset_position(level_position& lp) { lp = level_position(); }

// is_stair for every feature number, made once: a file holds a feature per
// stair and the look-up is the same for each.
const std::bitset<NUM_FEATURES>& stair_features()
{
    static const std::bitset<NUM_FEATURES> stairs = []
    {
        std::bitset<NUM_FEATURES> made;
        for (int f = 0; f < NUM_FEATURES; ++f)
            made[static_cast<size_t>(f)] = is_stair(f);
        return made;
    }();
    return stairs;
}

// What a saved stair's feature may be: floor (a placeholder) or a stair;
// `stairs` is stair_features().
inline __attribute__((always_inline)) bool
saved_stair_feature(const std::bitset<NUM_FEATURES>& stairs, int feat)
{
    if (feat == DNGN_FLOOR)
        return true;
    return feat >= 0 && feat < NUM_FEATURES ? stairs[static_cast<size_t>(feat)] : is_stair(feat);
}

// Copies `cells` saved distances (big-endian shorts) into `out`; false when
// one is below -1. Every cell is copied either way.
bool unpack_distances(const unsigned char* bytes, int16_t* out, size_t cells)
{
    size_t i = 0;
    int16_t lowest = -1;
#if defined(__SSE2__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Eight at a time: each short's two bytes swapped, the lowest kept.
    __m128i low = _mm_set1_epi16(-1);
    for (; i + 8 <= cells; i += 8)
    {
        const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 2 * i));
        const __m128i d = _mm_or_si128(_mm_slli_epi16(raw, 8), _mm_srli_epi16(raw, 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), d);
        low = _mm_min_epi16(low, d);
    }
    alignas(16) int16_t lanes[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), low);
    for (const int16_t lane : lanes)
        lowest = lane < lowest ? lane : lowest;
#endif
    for (; i < cells; ++i)
    {
        const int16_t d = static_cast<int16_t>(load_big_endian16(bytes + 2 * i));
        out[i] = d;
        lowest = d < lowest ? d : lowest;
    }
    return lowest >= -1;
}
} // namespace

// ---------------------------------------------------------------------------
// Stairs

// The 18 bytes of a stair: x, y and feature as shorts, the destination's
// level and square as five shorts, the guess and the kind as bytes.
void travel_stair::pack(byte_packer& out) const
{
    out.short16(position.x);
    out.short16(position.y);
    out.short16(feature);
    out.short16(destination.id.branch);
    out.short16(destination.id.depth);
    out.short16(destination.id.level_type);
    out.short16(destination.pos.x);
    out.short16(destination.pos.y);
    out.byte(guessed ? 1 : 0);
    out.byte(type);
}

void travel_stair::write(tag_writer& th) const
{
    unsigned char bytes[STAIR_BYTES];
    byte_packer out(bytes);
    pack(out);
    out.flush_to(th);
}

// Stores the fields read when they are in range; false otherwise, with
// nothing stored.
inline bool travel_stair::take_fields(int x, int y, int feat, const level_position& dest, int guess,
                                      int kind)
{
    if (!in_map(x, y) || !saved_stair_feature(stair_features(), feat) || guess > 1
        || (kind != PHYSICAL && kind != PLACEHOLDER))
    {
        return false;
    }
    position = coord_def(x, y);
    feature = static_cast<dungeon_feature_type>(feat);
    destination = dest;
    guessed = guess == 1;
    type = kind;
    return true;
}

// A stair's record over its bytes already in hand, with the checks of
// travel_stair::read; false, with nothing stored, when a value is out of
// range.
static inline __attribute__((always_inline)) bool unpack_stair(const unsigned char* bytes,
                                                               travel_stair& stair)
{
    level_position dest;
    return unpack_level_pos(bytes + 6, dest)
           && stair.take_fields(saved_short_at(bytes), saved_short_at(bytes + 2),
                                saved_short_at(bytes + 4), dest, bytes[6 + SAVED_LEVEL_POS_BYTES],
                                bytes[7 + SAVED_LEVEL_POS_BYTES]);
}

bool travel_stair::read(tag_reader& th)
{
    if (const unsigned char* bytes = th.take(STAIR_BYTES))
    {
        if (th.damaged() || !unpack_stair(bytes, *this))
        {
            th.mark_damaged();
            return false;
        }
        return true;
    }
    // Too few bytes left: read field by field, so the reader is marked
    // damaged at the end as every reader marks it.
    const int x = unmarshall_short(th);
    const int y = unmarshall_short(th);
    const int feat = unmarshall_short(th);
    const level_position dest = unmarshall_level_pos(th);
    const int guess = unmarshall_raw_byte(th);
    const int kind = unmarshall_raw_byte(th);
    if (th.damaged() || !take_fields(x, y, feat, dest, guess, kind))
    {
        th.mark_damaged();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Queries

int level_travel_info::stair_index(const coord_def& pos) const
{
    for (int i = static_cast<int>(stairs.size()) - 1; i >= 0; --i)
        if (stairs[static_cast<size_t>(i)].position == pos)
            return i;
    return -1;
}

const travel_stair* level_travel_info::stair_at(const coord_def& pos) const
{
    const int i = stair_index(pos);
    return i < 0 ? nullptr : &stairs[static_cast<size_t>(i)];
}

travel_stair* level_travel_info::stair_at(const coord_def& pos)
{
    const int i = stair_index(pos);
    return i < 0 ? nullptr : &stairs[static_cast<size_t>(i)];
}

bool level_travel_info::destination_known(const coord_def& pos) const
{
    const travel_stair* stair = stair_at(pos);
    return stair && stair->destination_known();
}

int level_travel_info::stair_distance(const coord_def& a, const coord_def& b) const
{
    if (a == b)
        return 0;
    const int i = stair_index(a);
    const int j = stair_index(b);
    if (i < 0 || j < 0)
        return 0;
    const size_t n = stairs.size();
    const size_t at = static_cast<size_t>(i) * n + static_cast<size_t>(j);
    return at < distances.size() ? distances[at] : 0;
}

// ---------------------------------------------------------------------------
// Keeping a level up to date

std::vector<coord_def> level_travel_info::find_level_stairs() const
{
    std::vector<coord_def> found;
    for (int y = 1; y < GYM - 1; ++y)
        for (int x = 1; x < GXM - 1; ++x)
        {
            const coord_def c(x, y);
            if (!is_stair(grd(c)))
                continue;
            if (c != you.pos() && env.remembered_map(c).object == 0)
                continue;
            // A mapped stair that was never seen counts only when it stays
            // in the branch: where else it goes is not known.
            if (cell_seen(c) || !stair_leaves_branch(c))
                found.push_back(c);
        }
    return found;
}

void level_travel_info::merge_found_stairs(const std::vector<coord_def>& found)
{
    distances.clear();
    for (int i = static_cast<int>(stairs.size()) - 1; i >= 0; --i)
    {
        const travel_stair& stair = stairs[static_cast<size_t>(i)];
        if (stair.type == travel_stair::PHYSICAL
            && std::find(found.begin(), found.end(), stair.position) == found.end())
        {
            stairs.erase(stairs.begin() + i);
        }
    }
    for (const coord_def& c : found)
    {
        if (travel_stair* known = stair_at(c))
        {
            known->type = travel_stair::PHYSICAL;
            continue;
        }
        travel_stair stair;
        stair.position = c;
        stair.feature = grd(c);
        stair.destination.id = stair_destination_level(c);
        stair.destination.pos = coord_def(-1, -1);
        stair.guessed = true;
        stair.type = travel_stair::PHYSICAL;
        if (leads_into_hell(*this, stair) && hell_stair_destination.id.depth != -1)
            stair.destination = hell_stair_destination;
        stairs.push_back(stair);
    }
    size_distance_matrix();
}

void level_travel_info::size_distance_matrix()
{
    const size_t n = stairs.size();
    distances.resize(n * n, 0);
}

void level_travel_info::share_destination(const travel_stair& source)
{
    // Copied first: the source may be one of our own stairs.
    const travel_stair s = source;
    for (travel_stair& other : stairs)
        if (other.position != s.position && other.guessed && other.feature == s.feature
            && !other.destination_known())
        {
            other.destination = s.destination;
        }
}

void level_travel_info::share_branch_destinations()
{
    std::vector<dungeon_feature_type> done;
    for (size_t i = 0; i < stairs.size(); ++i)
    {
        const travel_stair& stair = stairs[i];
        if (stair.destination.id.branch == level.branch || !stair.destination_known()
            || std::find(done.begin(), done.end(), stair.feature) != done.end())
        {
            continue;
        }
        done.push_back(stair.feature);
        share_destination(stair);
    }
}

void level_travel_info::compute_distances()
{
    const size_t n = stairs.size();
    for (size_t i = 0; i < n; ++i)
    {
        find_travel_path(stairs[i].position, nullptr, nullptr, nullptr);
        for (size_t j = 0; j < n; ++j)
        {
            const int d = travel_distance_grid(stairs[j].position);
            const int16_t stored = d > 0 ? static_cast<int16_t>(std::min(d, 32767)) : -1;
            distances[i * n + j] = stored;
            distances[j * n + i] = stored;
        }
    }
}

void level_travel_info::update()
{
    exclusions = travel_exclusions;
    merge_found_stairs(find_level_stairs());
    share_branch_destinations();
    compute_distances();
}

void level_travel_info::add_placeholder_stair(const coord_def& pos,
                                              const level_position& destination)
{
    for (size_t i = 0; i < stairs.size(); ++i)
        if (stairs[i].type == travel_stair::PLACEHOLDER && stairs[i].destination == destination)
        {
            stairs.erase(stairs.begin() + static_cast<long>(i));
            break;
        }
    travel_stair stair;
    stair.position = pos;
    stair.feature = DNGN_FLOOR;
    stair.destination = destination;
    stair.guessed = true;
    stair.type = travel_stair::PLACEHOLDER;
    stairs.push_back(stair);
    // The matrix is rebuilt whole by the next update; until then the new
    // rows and columns read 0.
    distances.clear();
    size_distance_matrix();
}

void level_travel_info::update_stair(const coord_def& pos, const level_position& destination,
                                     bool guess)
{
    travel_stair* stair = stair_at(pos);
    if (!stair)
    {
        if (guess)
            add_placeholder_stair(pos, destination);
        return;
    }
    if (!stair->guessed && guess)
        return;
    stair->destination = destination;
    stair->guessed = guess;
    if (!guess && destination.id.branch == BRANCH_VESTIBULE_OF_HELL
        && level.branch == BRANCH_MAIN_DUNGEON)
    {
        hell_stair_destination = destination;
    }
    if (destination.id.branch != level.branch)
        share_destination(*stair);
}

void level_travel_info::forget_destinations(dungeon_feature_type feat)
{
    for (travel_stair& stair : stairs)
        if (stair.feature == feat)
        {
            stair.destination.id.depth = -1;
            stair.destination.pos = coord_def(-1, -1);
            stair.guessed = true;
        }
}

void level_travel_info::fill_hell_stairs()
{
    if (level.branch != BRANCH_MAIN_DUNGEON || hell_stair_destination.id.depth == -1)
        return;
    for (travel_stair& stair : stairs)
        if (stair.destination.id.branch == BRANCH_VESTIBULE_OF_HELL && !stair.destination_known())
            stair.destination = hell_stair_destination;
}

void level_travel_info::load_exclusions() const { travel_exclusions = exclusions; }

// ---------------------------------------------------------------------------
// The record of one level in the file

void level_travel_info::write(tag_writer& th) const
{
    const size_t n = stairs.size();
    const size_t cells = n * n;
    const size_t bytes =
        2 + n * travel_stair::STAIR_BYTES + 2 * cells + 2 + exclusions.size() * EXCLUSION_BYTES;
    // Packed straight into the writer's buffer when it has one, else aside
    // and appended whole.
    std::vector<unsigned char> aside;
    unsigned char* room = th.room(bytes);
    if (!room)
    {
        aside.resize(bytes);
        room = aside.data();
    }
    byte_packer out(room);
    out.short16(static_cast<int>(n));
    for (const travel_stair& stair : stairs)
        stair.pack(out);
    const size_t known = std::min(cells, distances.size());
    for (size_t i = 0; i < known; ++i)
        out.short16(distances[i]);
    for (size_t i = known; i < cells; ++i)
        out.short16(-1);
    out.short16(static_cast<int>(exclusions.size()));
    for (const travel_exclusion& ex : exclusions)
    {
        out.short16(ex.pos.x);
        out.short16(ex.pos.y);
        out.short16(ex.radius);
    }
    if (!aside.empty())
        th.write_bytes(aside.data(), aside.size());
}

// A stair just read: the first known way into Hell is where every such
// stair leads.
inline void level_travel_info::note_hell_stair(const travel_stair& stair) const
{
    if (leads_into_hell(*this, stair) && hell_stair_destination.id.depth == -1
        && stair.destination_known())
    {
        hell_stair_destination = stair.destination;
    }
}

bool level_travel_info::read(tag_reader& th)
{
    stairs.clear();
    const int n = read_bounded_count(th, MAX_STORED_STAIRS, travel_stair::STAIR_BYTES);
    stairs.reserve(static_cast<size_t>(n));
    // Bytes in memory hold every stair (the count fits what is left): they
    // are taken at once; a file reads them one by one. Either way the
    // stairs before a bad one stay.
    const unsigned char* all =
        th.damaged() ? nullptr : th.take(static_cast<size_t>(n) * travel_stair::STAIR_BYTES);
    for (int i = 0; i < n; ++i)
    {
        travel_stair& stair = stairs.emplace_back();
        const bool ok = all ? unpack_stair(all + static_cast<size_t>(i) * travel_stair::STAIR_BYTES,
                                           stair)
                            : stair.read(th);
        if (!ok)
        {
            stairs.pop_back();
            th.mark_damaged();
            return false;
        }
        note_hell_stair(stair);
    }

    distances.clear();
    if (n != 0)
    {
        const size_t cells = static_cast<size_t>(n) * static_cast<size_t>(n);
        if (cells > th.remaining() / 2)
        {
            th.mark_damaged();
            return false;
        }
        if (const unsigned char* bytes = th.take(2 * cells))
        {
            distances.resize(cells);
            // One pass: each number stored, the lowest kept to check them all
            // at the end.
            if (!unpack_distances(bytes, distances.data(), cells))
            {
                th.mark_damaged();
                return false;
            }
        }
        else
        {
            // A file: its numbers one by one.
            distances.reserve(cells);
            for (size_t i = 0; i < cells; ++i)
            {
                const int16_t d = unmarshall_short(th);
                if (d < -1)
                {
                    th.mark_damaged();
                    return false;
                }
                distances.push_back(d);
            }
        }
    }

    exclusions.clear();
    const int count = read_bounded_count(th, GXM * GYM, EXCLUSION_BYTES);
    // Most levels have none.
    if (count != 0)
        exclusions.reserve(static_cast<size_t>(count));
    // The count fits the bytes left, so a file alone reads them one by one.
    const unsigned char* bytes = th.take(static_cast<size_t>(count) * EXCLUSION_BYTES);
    byte_unpacker in(bytes);
    for (int i = 0; i < count; ++i)
    {
        const int x = bytes ? in.short16() : unmarshall_short(th);
        const int y = bytes ? in.short16() : unmarshall_short(th);
        const int radius = bytes ? in.short16() : unmarshall_short(th);
        if (th.damaged() || !in_map(x, y) || radius < 1 || radius > LOS_RADIUS)
        {
            th.mark_damaged();
            return false;
        }
        exclusions.emplace_back(coord_def(x, y), radius);
    }
    return !th.damaged();
}

// ---------------------------------------------------------------------------
// The cache

void travel_cache_record::clear()
{
    levels.clear();
    for (level_position& waypoint : waypoints)
        unset_position(waypoint);
    waypoint_marks.init(0);
    hell_stair_destination = level_position();
}

void travel_cache_record::reset_distances()
{
    for (auto& entry : levels)
        for (travel_stair& stair : entry.second.stairs)
            stair.distance = -1;
}

void travel_cache_record::fill_hell_stairs()
{
    for (auto& entry : levels)
        entry.second.fill_hell_stairs();
}

void travel_cache_record::load_current_exclusions()
{
    if (is_ordinary_level())
        get_level_info(current_level_id()).load_exclusions();
}

level_travel_info& get_level_info(const level_id& id)
{
    level_travel_info& info = travel_cache.levels[id];
    info.level = id;
    return info;
}

void travel_cache_update_current()
{
    if (is_ordinary_level())
        get_level_info(current_level_id()).update();
}

bool stair_destination_known(const coord_def& pos)
{
    const auto level = travel_cache.levels.find(current_level_id());
    return level != travel_cache.levels.end() && level->second.destination_known(pos);
}

void travel_init_new_level()
{
    const int mode = you.run_info.mode;
    you.run_info.initialise();
    you.run_info.mode = mode;
    you.travel_target_x = 0;
    you.travel_target_y = 0;
    forget_trap_index();
    travel_exclusions.clear();
    travel_cache.load_current_exclusions();
    update_waypoint_marks();
    last_greedy_stop = coord_def(0, 0);
}

// ---------------------------------------------------------------------------
// The ".tc" file

void write_travel_cache(tag_writer& th)
{
    marshall_byte(th, TC_MAJOR_VERSION);
    marshall_byte(th, TC_MINOR_VERSION);
    int ordinary = 0;
    for (const auto& entry : travel_cache.levels)
        if (is_saved_level(entry.first))
            ++ordinary;
    marshall_short(th, ordinary);
    for (const auto& entry : travel_cache.levels)
    {
        if (!is_saved_level(entry.first))
            continue;
        marshall_level_id(th, entry.first);
        entry.second.write(th);
    }
    for (const level_position& waypoint : travel_cache.waypoints)
        marshall_level_pos(th, waypoint);
}

void read_travel_cache(tag_reader& th)
{
    travel_cache.levels.clear();
    const int major = unmarshall_raw_byte(th);
    const int minor = unmarshall_raw_byte(th);
    if (th.damaged() || major != TC_MAJOR_VERSION || minor != TC_MINOR_VERSION)
        return;

    // Read aside, so that a damaged file changes nothing but the levels.
    const level_position hell_kept = hell_stair_destination;
    std::map<level_id, level_travel_info> levels;
    std::array<level_position, NUM_WAYPOINTS> waypoints;
    const int count = read_bounded_count(th, INT16_MAX, MIN_LEVEL_BYTES);
    for (int i = 0; i < count && !th.damaged(); ++i)
    {
        const level_id id = unmarshall_level_id(th);
        // The file holds the levels in order: one past the last read is no
        // repeat and goes in at the end without a search.
        const bool after_last = levels.empty() || levels.rbegin()->first < id;
        if (th.damaged() || !is_saved_level(id) || (!after_last && levels.count(id)))
        {
            th.mark_damaged();
            break;
        }
        // Read in its place: a level that fails damages the reader, and
        // then the levels read aside are dropped whole.
        level_travel_info& info =
            levels
                .emplace_hint(levels.end(), std::piecewise_construct, std::forward_as_tuple(id),
                              std::forward_as_tuple())
                ->second;
        info.level = id;
        if (!info.read(th))
            break;
    }
    for (level_position& waypoint : waypoints)
        if (!th.damaged())
            waypoint = unmarshall_level_pos(th);
    if (th.damaged())
    {
        hell_stair_destination = hell_kept;
        return;
    }
    travel_cache.levels = std::move(levels);
    travel_cache.waypoints = waypoints;
    travel_cache.fill_hell_stairs();
}

bool load_travel_cache_file(const std::string& path)
{
    kept_file_buffer buffer;
    std::vector<unsigned char>& content = buffer.bytes;
    const whole_file_read got = read_whole_file(path, MAX_TRAVEL_CACHE_FILE_BYTES, content);
    return load_travel_cache_bytes(path, got, content.data(), content.size());
}

bool load_travel_cache_bytes(const std::string& path, whole_file_read got,
                             const unsigned char* data, size_t size)
{
    if (got == whole_file_read::missing)
        return true;
    bool ok = got == whole_file_read::read;
    if (ok)
    {
        tag_reader th(data, size);
        read_travel_cache(th);
        ok = !th.damaged();
    }
    if (!ok)
    {
        travel_cache.levels.clear();
        yorel_state.add_startup_error("The travel cache in \"" + path
                                      + "\" is damaged and was not restored.");
    }
    return ok;
}
