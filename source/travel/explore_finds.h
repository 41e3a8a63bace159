// What one turn of auto-explore newly found (items, stairs, gates, shops,
// altars), the "Found %s items." family of messages that reports it, and
// the decision whether exploring stops for it. The per-turn travel step
// fills a record each explore turn; greedy explore's pick-up reactions and
// the message helpers live beside it.
#pragma once

#include <string>
#include <vector>

#include "foundation/coord.h"
#include "items/item_record.h"

struct StashLevel;

// The stop bits of the "explore_stop" and "explore_stop_prompt" options.
enum explore_stop_bit
{
    ES_ITEM = 0x001,
    ES_PICKUP = 0x002,
    ES_GREEDY_PICKUP = 0x004,
    ES_GREEDY_ITEM = 0x008,
    ES_STAIR = 0x010,
    ES_SHOP = 0x020,
    ES_ALTAR = 0x040,
    ES_PORTAL = 0x080,
    ES_GLOWING_ITEM = 0x100,
    ES_ARTEFACT = 0x200,
    ES_RUNE = 0x400,
};

// A label and how often it was found.
struct counted_label
{
    std::string label;
    int count = 1;
};

// One item find: its label (colour mark-up) and a copy of the item.
struct explore_item_find
{
    std::string label;
    item_record item;
};

// Everything one explore turn found; built empty each turn.
struct explore_finds
{
    // The stop bits of every kind of find recorded; 0: nothing found.
    int stop_bits = 0;
    std::vector<explore_item_find> items;
    std::vector<counted_label> stairs;
    std::vector<counted_label> portals;
    // Shop names.
    std::vector<std::string> shops;
    std::vector<counted_label> altars;

    // A newly seen feature at the square.
    void note_feature(const coord_def& pos, int feat);
    // A newly seen item at the square (the top of a pile, or what a mimic
    // shows).
    void note_item(const coord_def& pos, const item_record& item);
    // A stair or gate label: counted when listed in either list, else
    // added to the stairs when its label says "stair", to the portals
    // otherwise.
    void add_stair_like(const counted_label& entry);
    // An item merged into a find of the same plain name, or a new find.
    void add_item_entry(const item_record& item);
    // The feature's name at the square, lower case, without its article
    // or full stop.
    static std::string feature_label(const coord_def& pos);
    // Counts the label once more when the list holds it.
    static bool bump_if_listed(std::vector<counted_label>& list, const counted_label& entry);

private:
    // Greedy explore's stash list of the level, looked up on the first item.
    bool stash_level_looked_up = false;
    const StashLevel* stash_level = nullptr;
};

// Says what the turn found; true when exploring should stop (without a
// question when a find is not among the ones "explore_stop_prompt" asks
// about, else after "Stop exploring?").
bool explore_found_message(const explore_finds& finds);

// One message of the found family: the texts listed ("Found a, b and c.")
// when they fit the message window and none repeats, else the format with
// their number in words for "%s". Nothing for an empty list.
void say_any(const std::vector<std::string>& texts, const std::string& format);
void say_any(const std::vector<explore_item_find>& finds, const std::string& format);
// Two texts are equal.
bool has_duplicates(const std::vector<std::string>& texts);
// "a fountain" for one, "two fountains" for more.
std::vector<std::string> describe_counted_labels(const std::vector<counted_label>& labels);
