// The stash tracker's records, their look-ups, the item filters and the
// ".st" side file. Following what the player sees is in stash_update.cc.
#include "travel/stash.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <tuple>
#include <utility>

#include "config/stash_filters.h"
#include "files/item_tags.h"
#include "foundation/safe_file.h"
#include "foundation/state.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "item_rules/autopickup.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "monsters/mon-util.h"
#include "player/player.h"
#include "travel/stash_update.h"
#include "world/branch.h"
#include "world/shop_record.h"
#include "world/traps.h"

REVISION("$Rev: 9599 $");

StashRegistry stash_tracker;

// ---------------------------------------------------------------------------
// Filters.

bool stash_filter_hides(const item_record& item)
{
    for (const item_record& filter : stash_filters)
    {
        if (filter.base_type != item.base_type
            || (filter.sub_type != 255 && filter.sub_type != item.sub_type))
        {
            continue;
        }
        if (is_artefact(item))
            return false;
        // A filter of one sub-type cannot tell an unknown item's kind. Items
        // whose kind needs no identification (food, corpses, plain
        // ammunition) show their kind as they lie.
        const bool kind_shown =
            type_is_identified(item) || !(full_ident_mask(item) & ISFLAG_TYPE_KNOWN);
        if (filter.sub_type != 255 && !kind_shown)
            return false;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Rotting items.

bool item_rots(const item_record& item)
{
    return item.base_type == OBJ_CORPSES
           || (item.base_type == OBJ_FOOD && item.sub_type == FOOD_CHUNK);
}

int rot_limit(const item_record& item)
{
    if (item.base_type != OBJ_CORPSES || item.sub_type == CORPSE_SKELETON)
        return 0;
    return mons_type_leaves_skeleton(item.plus) ? -200 : 0;
}

// ---------------------------------------------------------------------------
// Records.

bool StashRecord::holds_autopickup_item() const
{
    for (const item_record& item : items)
        if (item_needs_autopickup(item))
            return true;
    return false;
}

std::string StashRecord::description() const
{
    if (!tracked || items.empty())
        return "";
    std::string text = remembered_item_name(items[0]);
    if (items.size() > 1)
        text += " (..." + std::to_string(items.size() - 1) + ")";
    return text;
}

bool StashRecord::is_forgettable() const
{
    return tracked && items.empty() && feature == DNGN_FLOOR;
}

StashShop::StashShop(int x_, int y_) : x(x_), y(y_)
{
    if (const shop_record* shop = shop_at_square(coord_def(x, y)))
        shop_type = shop->type;
}

void StashShop::add_item(const item_record& item, int price)
{
    StashShopItem entry;
    entry.item = item;
    entry.price = price;
    stock.push_back(entry);
}

// ---------------------------------------------------------------------------
// Levels.

// The square given, or the player's when x or y is -1.
static coord_def stash_square(int x, int y)
{
    return x == -1 || y == -1 ? you.pos() : coord_def(x, y);
}

static int square_index_of(const coord_def& p) { return p.x + GXM * p.y; }

StashLevel::StashLevel() : place(current_level_id()) {}

const StashRecord* StashLevel::find_stash(int x, int y) const
{
    const auto it = stashes.find(square_index_of(stash_square(x, y)));
    return it == stashes.end() ? nullptr : &it->second;
}

StashRecord* StashLevel::find_stash(int x, int y)
{
    return const_cast<StashRecord*>(static_cast<const StashLevel*>(this)->find_stash(x, y));
}

const StashShop* StashLevel::find_shop(int x, int y) const
{
    const coord_def p = stash_square(x, y);
    for (const StashShop& shop : shops)
        if (shop.x == p.x && shop.y == p.y)
            return &shop;
    return nullptr;
}

StashShop* StashLevel::find_shop(int x, int y)
{
    return const_cast<StashShop*>(static_cast<const StashLevel*>(this)->find_shop(x, y));
}

StashShop& StashLevel::get_shop(int x, int y)
{
    const coord_def p = stash_square(x, y);
    if (StashShop* shop = find_shop(p.x, p.y))
        return *shop;
    StashShop shop(p.x, p.y);
    shop.name = shop_name(p, false);
    shops.push_back(shop);
    return shops.back();
}

void StashLevel::remove_stash(const StashRecord& record)
{
    // The key is copied first: the record goes with the erase.
    const int index = record.square_index;
    stashes.erase(index);
}

int StashLevel::tracked_stash_count() const
{
    int count = 0;
    for (const auto& entry : stashes)
        if (entry.second.tracked)
            ++count;
    return count;
}

bool StashLevel::shop_needs_visit(int x, int y) const
{
    const StashShop* shop = find_shop(x, y);
    return shop && shop->stock.empty() && !shop->entered;
}

bool StashLevel::needs_visit(int x, int y) const
{
    if (const StashRecord* record = find_stash(x, y))
        if (record->contents_uncertain() || record->holds_autopickup_item())
            return true;
    return shop_needs_visit(x, y);
}

void StashLevel::age_corpses(int steps)
{
    for (auto& entry : stashes)
        entry.second.age_corpses(steps);
}

// ---------------------------------------------------------------------------
// The registry.

static bool level_keeps_no_stashes()
{
    return you.level_type == LEVEL_LABYRINTH || you.level_type == LEVEL_ABYSS;
}

const StashLevel* StashRegistry::find_level(const level_id& place) const
{
    const auto it = levels.find(place);
    return it == levels.end() ? nullptr : &it->second;
}

StashLevel* StashRegistry::find_level(const level_id& place)
{
    // The list handed out may be changed.
    changes.touch();
    return const_cast<StashLevel*>(static_cast<const StashRegistry*>(this)->find_level(place));
}

const StashLevel* StashRegistry::find_current_level() const
{
    if (level_keeps_no_stashes())
        return nullptr;
    return find_level(current_level_id());
}

StashLevel* StashRegistry::find_current_level()
{
    changes.touch();
    return const_cast<StashLevel*>(static_cast<const StashRegistry*>(this)->find_current_level());
}

StashLevel& StashRegistry::get_current_level()
{
    changes.touch();
    const level_id place = current_level_id();
    const auto it = levels.find(place);
    if (it != levels.end())
        return it->second;
    StashLevel fresh;
    fresh.place = place;
    return levels.emplace(place, fresh).first->second;
}

int StashRegistry::remove_level(const level_id& place)
{
    const int removed = static_cast<int>(levels.erase(place));
    if (removed)
        changes.touch();
    return removed;
}

void StashRegistry::drop_current_if_empty()
{
    const auto it = levels.find(current_level_id());
    if (it != levels.end() && it->second.empty())
    {
        levels.erase(it);
        changes.touch();
    }
}

std::vector<item_record> stash_items_at(int x, int y)
{
    const StashLevel* level = std::as_const(stash_tracker).find_current_level();
    if (!level)
        return {};
    const StashRecord* record = level->find_stash(x, y);
    return record ? record->item_copies() : std::vector<item_record>();
}

// ---------------------------------------------------------------------------
// The ".st" file.

namespace
{
constexpr int STASH_MAJOR_VERSION = 4;
constexpr int STASH_MINOR_VERSION = 8;
// A level has 80 x 70 squares, and so at most this many records.
constexpr int MAX_STASHES_PER_LEVEL = GXM * GYM;
// The fewest bytes of each block, to bound counts by the bytes left.
constexpr size_t MIN_ITEM_BYTES = 32;
constexpr size_t MIN_RECORD_BYTES = 7;
constexpr size_t MIN_SHOP_BYTES = 12;
constexpr size_t MIN_LEVEL_BYTES = 10;
constexpr int SHOP_NOT_ENTERED = 0x400;

// A record's head: its item count, square, feature, trap and flags.
constexpr size_t RECORD_HEAD_BYTES = 2 + 5;

void write_record(tag_writer& th, const StashRecord& record)
{
    unsigned char head[RECORD_HEAD_BYTES];
    byte_packer pack(head);
    pack.short16(static_cast<int>(record.items.size()));
    pack.byte(record.x);
    pack.byte(record.y);
    pack.byte(record.feature);
    pack.byte(record.trap_kind);
    pack.byte((record.contents_known ? 1 : 0) | (record.tracked ? 0 : 2));
    pack.flush_to(th);
    for (const item_record& item : record.items)
        marshall_item(th, item);
}

void write_shop(tag_writer& th, const StashShop& shop)
{
    marshall_short(th, shop.shop_type);
    marshall_short(th, shop.x | (shop.entered ? 0 : SHOP_NOT_ENTERED));
    marshall_short(th, shop.y);
    marshall_short(th, static_cast<int>(shop.stock.size()));
    marshall_string(th, shop.name);
    for (const StashShopItem& entry : shop.stock)
    {
        marshall_item(th, entry.item);
        marshall_short(th, entry.price);
    }
}

// A count of a short, refused when negative, above `most` or more than the
// bytes left could hold.
int read_count(tag_reader& th, int most, size_t min_bytes)
{
    const int count = unmarshall_short(th);
    // count * min_bytes > remaining is count > remaining / min_bytes
    // without the division (count is at most a short's range).
    if (th.damaged() || count < 0 || count > most
        || static_cast<size_t>(count) * min_bytes > th.remaining())
    {
        th.mark_damaged();
        return 0;
    }
    return count;
}

bool trap_kind_is_sound(int kind) { return kind <= NUM_TRAPS || kind == TRAP_NONE; }

// Whether a record's feature byte names a feature: the features' key table
// asked once for every byte.
bool feature_byte_is_sound(unsigned char feature)
{
    static const std::array<bool, 256> named = []
    {
        std::array<bool, 256> known{};
        for (int f = 0; f < 256; ++f)
            known[f] = *feature_key_name(f) != 0;
        return known;
    }();
    return named[feature];
}

struct record_head
{
    int count = 0;
    int x = 0;
    int y = 0;
    int feature = 0;
    int trap = 0;
    int flags = 0;

    int square_index() const { return x + GXM * y; }
    // Tracked, with no items, on plain floor: the record is not kept.
    bool forgettable() const { return !(flags & 2) && count == 0 && feature == DNGN_FLOOR; }
};

bool read_record_head(tag_reader& th, record_head& head)
{
    if (const unsigned char* bytes = th.take(RECORD_HEAD_BYTES))
    {
        // The whole head in place, checked as read_count and the byte
        // readers below check it: the count against the bytes after it.
        byte_unpacker unpack(bytes);
        head.count = unpack.short16();
        if (th.damaged() || head.count < 0 || head.count > MAX_ITEMS
            || static_cast<size_t>(head.count) * MIN_ITEM_BYTES
                   > th.remaining() + RECORD_HEAD_BYTES - 2)
        {
            th.mark_damaged();
            return false;
        }
        head.x = unpack.raw_byte();
        head.y = unpack.raw_byte();
        head.feature = unpack.raw_byte();
        head.trap = unpack.raw_byte();
        head.flags = unpack.raw_byte();
    }
    else
    {
        // Too few bytes left: the readers find and mark the end.
        head.count = read_count(th, MAX_ITEMS, MIN_ITEM_BYTES);
        head.x = unmarshall_raw_byte(th);
        head.y = unmarshall_raw_byte(th);
        head.feature = unmarshall_raw_byte(th);
        head.trap = unmarshall_raw_byte(th);
        head.flags = unmarshall_raw_byte(th);
    }
    if (th.damaged() || head.x >= GXM || head.y >= GYM
        || !feature_byte_is_sound(static_cast<unsigned char>(head.feature))
        || !trap_kind_is_sound(head.trap))
    {
        th.mark_damaged();
        return false;
    }
    return true;
}

// The record of the head and its items, read into a blank record.
bool read_record_body(tag_reader& th, const record_head& head, StashRecord& record)
{
    record.x = static_cast<uint8_t>(head.x);
    record.y = static_cast<uint8_t>(head.y);
    record.square_index = head.square_index();
    record.feature = static_cast<dungeon_feature_type>(head.feature);
    record.trap_kind = head.trap;
    record.contents_known = head.flags & 1;
    record.tracked = !(head.flags & 2);
    // Each item is read in its place in the list, which has room for them
    // all: an item's properties are never copied or moved. Each is made by
    // its constructor alone, every member at its default, not zeroed first.
    record.items.reserve(static_cast<size_t>(head.count));
    for (int i = 0; i < head.count; ++i)
        if (!unmarshall_item(th, record.items.make_back()))
            return false;
    return !th.damaged();
}

bool read_shop(tag_reader& th, StashShop& shop)
{
    shop.shop_type = unmarshall_short(th);
    const int x_and_flag = unmarshall_short(th);
    const int y = unmarshall_short(th);
    const int x = x_and_flag & 0xff;
    if (th.damaged() || shop.shop_type < -1 || shop.shop_type >= NUM_SHOPS
        || (x_and_flag & ~(0xff | SHOP_NOT_ENTERED)) != 0 || x >= GXM || y < 0 || y >= GYM)
    {
        th.mark_damaged();
        return false;
    }
    shop.x = x;
    shop.y = y;
    shop.entered = !(x_and_flag & SHOP_NOT_ENTERED);
    const int count = read_count(th, MAX_ITEMS, MIN_ITEM_BYTES + 2);
    shop.name = unmarshall_string(th);
    if (th.damaged())
        return false;
    for (int i = 0; i < count; ++i)
    {
        item_record item;
        if (!unmarshall_item(th, item))
            return false;
        const int price = unmarshall_short(th);
        if (th.damaged() || price < 0)
        {
            th.mark_damaged();
            return false;
        }
        shop.add_item(item, price);
    }
    return true;
}

// A level's head: its record count and place, refused for a place that
// keeps no stashes. The count is 0 when damaged.
int read_level_head(tag_reader& th, level_id& place)
{
    const int records = read_count(th, MAX_STASHES_PER_LEVEL, MIN_RECORD_BYTES);
    place = unmarshall_level_id(th);
    // Only an ordinary level, Pandemonium or a portal vault keeps stashes.
    if (th.damaged() || !place.is_valid() || place.level_type == LEVEL_LABYRINTH
        || place.level_type == LEVEL_ABYSS)
    {
        th.mark_damaged();
        return 0;
    }
    return records;
}

// The records and shops after the head, into a fresh level.
bool read_level_body(tag_reader& th, StashLevel& level, int records)
{
    level.stashes.reserve(records);
    for (int i = 0; i < records; ++i)
    {
        record_head head;
        if (!read_record_head(th, head))
            return false;
        // A record not worth keeping has nothing after its head.
        if (head.forgettable())
            continue;
        // The records come in the order they are written, by square: each
        // is read in place at the end, and a square written twice keeps its
        // last. A damaged record leaves the whole file unread.
        if (!read_record_body(th, head, level.stashes.put_blank(head.square_index())))
            return false;
    }
    const int shops = read_count(th, MAX_STASHES_PER_LEVEL, MIN_SHOP_BYTES);
    for (int i = 0; i < shops && !th.damaged(); ++i)
    {
        StashShop shop;
        if (!read_shop(th, shop))
            return false;
        // One shop to a square.
        if (level.find_shop(shop.x, shop.y))
        {
            th.mark_damaged();
            return false;
        }
        level.shops.push_back(std::move(shop));
    }
    return !th.damaged();
}

// Reads a level into the levels read so far; a level that keeps nothing
// is not kept, and a place read again is replaced by its last level that
// keeps something.
bool read_level(tag_reader& th, std::map<level_id, StashLevel>& levels)
{
    level_id place;
    const int records = read_level_head(th, place);
    if (th.damaged())
        return false;
    if (levels.empty() || levels.rbegin()->first < place)
    {
        // The levels are written in order: each new one is read in place
        // at the end.
        const auto at = levels.emplace_hint(levels.end(), std::piecewise_construct,
                                            std::forward_as_tuple(place),
                                            std::forward_as_tuple(place));
        const bool ok = read_level_body(th, at->second, records);
        if (ok && at->second.empty())
            levels.erase(at);
        return ok;
    }
    StashLevel level(place);
    if (!read_level_body(th, level, records))
        return false;
    if (!level.empty())
        levels.insert_or_assign(place, std::move(level));
    return true;
}
} // namespace

void write_stash_tracker(tag_writer& th)
{
    marshall_byte(th, STASH_MAJOR_VERSION);
    marshall_byte(th, STASH_MINOR_VERSION);
    marshall_float(th, static_cast<float>(stash_tracker.last_corpse_update));
    marshall_short(th, static_cast<int>(stash_tracker.levels.size()));
    for (const auto& entry : stash_tracker.levels)
    {
        const StashLevel& level = entry.second;
        marshall_short(th, static_cast<int>(level.stashes.size()));
        marshall_level_id(th, level.place);
        for (const auto& record : level.stashes)
            write_record(th, record.second);
        marshall_short(th, static_cast<int>(level.shops.size()));
        for (const StashShop& shop : level.shops)
            write_shop(th, shop);
    }
}

void read_stash_tracker(tag_reader& th)
{
    const int major = unmarshall_byte(th);
    const int minor = unmarshall_byte(th);
    if (th.damaged() || major != STASH_MAJOR_VERSION || minor != STASH_MINOR_VERSION)
        return;

    // Read aside, so that a damaged file leaves the tracker empty.
    StashRegistry read;
    const float when = unmarshall_float(th);
    // A time the game cannot have reached would make the ageing step count
    // meaningless.
    if (!std::isfinite(when) || when < 0)
        th.mark_damaged();
    read.last_corpse_update = when;
    const int count = read_count(th, INT16_MAX, MIN_LEVEL_BYTES);
    for (int i = 0; i < count && !th.damaged(); ++i)
        if (!read_level(th, read.levels))
            break;
    if (th.damaged())
    {
        stash_tracker = StashRegistry();
        return;
    }
    stash_tracker = std::move(read);
}

bool load_stash_tracker_file(const std::string& path)
{
    kept_file_buffer buffer;
    std::vector<unsigned char>& content = buffer.bytes;
    const whole_file_read got = read_whole_file(path, MAX_STASH_FILE_BYTES, content);
    return load_stash_tracker_bytes(path, got, content.data(), content.size());
}

bool load_stash_tracker_bytes(const std::string& path, whole_file_read got,
                              const unsigned char* data, size_t size)
{
    if (got == whole_file_read::missing)
        return true;
    bool ok = got == whole_file_read::read;
    if (ok)
    {
        tag_reader th(data, size);
        read_stash_tracker(th);
        ok = !th.damaged();
    }
    if (!ok)
    {
        stash_tracker = StashRegistry();
        yorel_state.add_startup_error("The stash tracker in \"" + path
                                      + "\" is damaged and was not restored.");
    }
    return ok;
}
