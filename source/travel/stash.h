// The stash tracker: the piles, interesting features and shops the player
// has seen, level by level, kept for the whole game and saved in the ".st"
// side file; the per-turn refresh from what is in view; the commands that
// mark or ignore a square; the ageing of remembered corpses; and the kinds
// of items the tracker does not remember.
//
// Invariants kept by every operation here: no tracked record that is empty
// and on plain floor, no level with neither records nor shops, no records
// in a labyrinth or the Abyss, at most one shop per square. A reference to
// a record, shop or level is valid only until that level changes; callers
// never keep one across an update.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/change_stamp.h"
#include "travel/square_keyed_list.h"
#include "travel/stash_item_list.h"
#include "items/item_record.h"
#include "world/level_id.h"
#include "world/terrain.h"

// The first filter of the item's class and sub-type (or any sub-type)
// decides: an artefact is never hidden, nor an item of unknown type by a
// filter of one sub-type; otherwise the item is hidden.
bool stash_filter_hides(const item_record& item);

// Corpses and meat chunks rot; a remembered copy counts its rot time down
// in plus2 and is gone at or below its limit.
bool item_rots(const item_record& item);
int rot_limit(const item_record& item);

// A remembered pile's items. Most piles hold one, which lies in the record
// itself.
using stash_item_list = pile_list<item_record>;

// One remembered pile or interesting feature.
struct StashRecord
{
    bool tracked = true;
    // The item list is the whole pile; false when only the top item could
    // be seen from afar over more items.
    bool contents_known = false;
    uint8_t x = 0;
    uint8_t y = 0;
    int square_index = 0; // x + 80 * y
    // The feature when last updated; floor for one not worth remembering.
    dungeon_feature_type feature = DNGN_FLOOR;
    int trap_kind = 12; // the trap type on a known trap; 12 elsewhere
    // The first is the top item as last seen.
    stash_item_list items;

    // Provided, so that a record made blank is not zeroed whole first: the
    // item list's room for its item is left raw until an item is made.
    StashRecord() {}
    // A record of the square ((-1, y): the player's), refreshed at once.
    StashRecord(int x, int y);

    coord_def pos() const { return coord_def(x, y); }
    // Refreshes the record from the level as the player sees it now; true
    // when that changed what it remembers.
    bool update();
    // Adds a copy, starting the rot estimate of what rots.
    void add_item(const item_record& item, bool at_front);
    // Counts the rot time of the remembered items down; what is gone goes.
    void age_corpses(int steps);

    bool contents_uncertain() const { return !contents_known; }
    bool holds_autopickup_item() const;
    std::vector<item_record> item_copies() const
    {
        return std::vector<item_record>(items.begin(), items.end());
    }
    // The first item's remembered name, with " (...N)" for N more items;
    // empty when ignored or holding nothing.
    std::string description() const;
    // Tracked, holding nothing, on plain floor: not worth keeping.
    bool is_forgettable() const;
    // "A fountain." and the like; empty on plain floor.
    std::string feature_description() const;
    // The menu of the remembered items (menus/stash_menus.cc): a chosen
    // item is described; true when Enter asked for travel there.
    bool show_menu(const std::string& place_label, bool can_travel) const;
};

struct StashShopItem
{
    item_record item;
    int price = 0;
};

// One remembered shop.
struct StashShop
{
    int x = 0;
    int y = 0;
    std::string name;
    int shop_type = -1; // the level's shop record's kind; -1 without one
    bool entered = false;
    // What the shop showed the last time the player was inside.
    std::vector<StashShopItem> stock;

    StashShop() = default;
    StashShop(int x, int y);

    void add_item(const item_record& item, int price);

    // A copy of a stock item as the shop shows it: identified, unless the
    // shop's kind sells its wares unidentified.
    item_record shown_copy(const item_record& item) const;
    // The long description of a stock item whose properties are known, as
    // the dump writes it; empty otherwise.
    std::string item_description(const item_record& item) const;
    // The description screen of a stock item.
    void describe_item(const item_record& item) const;
    // The menu of the stock; true when Enter asked for travel there.
    bool show_menu(const std::string& place_label, bool can_travel) const;
};

// What is remembered of one level.
struct StashLevel
{
    level_id place;
    square_keyed_list<StashRecord> stashes; // by square index
    std::vector<StashShop> shops;       // in the order first seen

    // A fresh list of the current level.
    StashLevel();
    // A fresh list of the level.
    explicit StashLevel(const level_id& where) : place(where) {}

    // x or y -1 names the player's square below.
    const StashRecord* find_stash(int x, int y) const;
    StashRecord* find_stash(int x, int y);
    const StashShop* find_shop(int x, int y) const;
    StashShop* find_shop(int x, int y);
    // The shop at the square, remembered (named, not entered) when new.
    StashShop& get_shop(int x, int y);
    void remove_stash(const StashRecord& record);
    int tracked_stash_count() const;
    bool empty() const { return stashes.empty() && shops.empty(); }

    // A shop there whose stock is unknown.
    bool shop_needs_visit(int x, int y) const;
    // A pile there of unknown contents or with something autopickup takes,
    // or a shop there whose stock is unknown.
    bool needs_visit(int x, int y) const;

    // Refreshes the record there; false when there is none. `changed`, when
    // given, is set when the refresh changed or dropped the record.
    bool update_stash(int x, int y, bool* changed = nullptr);
    // Updates or makes the record there.
    void add_stash(int x, int y);
    // Flips ignoring the square, with its message.
    void toggle_ignore(int x, int y);
    void age_corpses(int steps);
};

// Every level's remembered piles and shops.
//
// `changes` is touched by everything that changes the records or may: the
// lists handed out for changing (find_level, find_current_level and
// get_current_level on a registry that is not const), the commands, the
// ageing and the per-turn scan when it finds a record changed. Code that
// changes `levels` itself touches it too. The save leaves the ".st" file as
// it lies while the stamp is the one it last wrote or read.
class StashRegistry
{
public:
    std::map<level_id, StashLevel> levels;
    double last_corpse_update = 0.0; // game time of the last ageing
    change_stamp changes;

    StashLevel* find_level(const level_id& place);
    const StashLevel* find_level(const level_id& place) const;
    // None in a labyrinth or the Abyss, or when the level has no list.
    StashLevel* find_current_level();
    const StashLevel* find_current_level() const;
    // The current level's list, made when missing. Callers check for the
    // labyrinth and the Abyss first.
    StashLevel& get_current_level();
    // Forgets a level; the number forgotten (0 or 1).
    int remove_level(const level_id& place);

    // Refreshes the record at the square of the current level; false when
    // there is none.
    bool update_stash(int x, int y);
    // Remembers the pile at the square ((-1, -1): the player's).
    void add_stash(int x, int y);
    // Stops or starts ignoring the square of the current level.
    void toggle_ignore(int x, int y);
    // The scan of the squares in view; new records only with add_new.
    void update_visible_stashes(bool add_new);
    // Ages every remembered rotting item up to the game time now, and
    // forgets what that leaves empty.
    void update_corpses();
    // The ageing alone, for a record being refreshed (which must not be
    // dropped under it); true when anything was aged.
    bool update_corpses_only();

    // Writes the list of every level's shops and piles beside the character
    // dump (`identify`: every item named as fully identified). A file that
    // cannot be opened is skipped silently (menus/stash_list.cc).
    void dump(const std::string& path, bool identify) const;

private:
    // Drops the current level's list when it holds nothing.
    void drop_current_if_empty();
    // After an ageing: drops the records left empty on plain floor and the
    // levels left empty.
    void drop_aged_records();
    bool records_aged = false;
};
extern StashRegistry stash_tracker;

// Copies of the items the tracker records at the cell of the current
// level, tracked or not; empty when it records none there.
std::vector<item_record> stash_items_at(int x, int y);

// The stash search command (menus/stash_search.cc): asks for a search
// text, lists what every level's records and shops hold that matches, and
// travels to the chosen one.
void stash_search();

class tag_writer;
class tag_reader;
enum class whole_file_read;
// The ".st" side file of the save family. A file of another version is
// ignored; a damaged one leaves the tracker empty and marks the reader.
void write_stash_tracker(tag_writer& th);
void read_stash_tracker(tag_reader& th);
// Far more than a whole game's stashes take; a bigger file is no tracker.
constexpr uintmax_t MAX_STASH_FILE_BYTES = 64u << 20;
// Reads the file at the path whole, when it exists; a damaged file is
// skipped with a start-up warning. False when it was damaged.
bool load_stash_tracker_file(const std::string& path);
// The same over the outcome and bytes of a read of the file at `path`
// already made (within MAX_STASH_FILE_BYTES).
bool load_stash_tracker_bytes(const std::string& path, whole_file_read got,
                              const unsigned char* data, size_t size);
