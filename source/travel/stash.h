// The stash tracker: the piles and shops the player has seen, level by
// level, and the kinds of items it does not remember.
// Interim: only the filters of the "stash_filter" option exist; the tracker
// itself, its search and its use of the filters are still to come.
#pragma once

#include <string>
#include <vector>

#include "items/item_record.h"
#include "travel/travel.h"

// The kinds of items the tracker does not remember: only the class and the
// sub-type of each are set (sub-type 255: any).
extern std::vector<item_record> stash_filters;

// Appends a filter of the class and sub-type.
void add_stash_filter(item_class_type base_type, int sub_type);

// One "stash_filter" entry: "class" or "class:sub-type" by number, else an
// item kind's name. A name of no kind is reported as an option problem and
// adds nothing.
void parse_stash_filter(const std::string& text);

// The piles and shops the player has seen.
// Interim: nothing is remembered yet; the piles handed to add_stash are
// only counted, with the last cell asked for.
class StashRegistry
{
public:
    // Remembers the pile at a cell ((-1, -1): the player's cell); `verbose`
    // says so. True when a stash was added.
    bool add_stash(int x, int y, bool verbose);
    // Stops or starts ignoring the pile at the cell of the current level.
    // Interim: the call is only noted in the interim call log.
    void toggle_ignore(int x, int y);
    // Forgets the stashes of a level (a special level is named by its kind,
    // with branch 0 and depth -1).
    // Interim: the call is only noted in the interim call log as
    // "remove_level(branch,depth,kind)".
    void remove_level(const level_id& level);

    int stashes_added = 0;
    int last_x = 0;
    int last_y = 0;
};
extern StashRegistry stashes;

// Copies of the items the tracker records at the cell of the current
// level, tracked or not; empty when it records none there.
// Interim: the tracker remembers nothing yet; the items lying on the cell
// now are copied, as the tracker would record them once seen.
std::vector<item_record> stash_items_at(int x, int y);

// Searches everything the stash tracker remembers, on every level.
// Interim: the search is still to come; the call is only noted in the
// interim call log.
void stash_search();

class tag_writer;
class tag_reader;
// The side file of the save family that holds the stash tracker.
// Interim: its content is still to come; the writer writes nothing and the
// reader reads nothing.
void write_stash_tracker(tag_writer& th);
void read_stash_tracker(tag_reader& th);
