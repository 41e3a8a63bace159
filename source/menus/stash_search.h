// The stash search: every remembered item and shop of every level matched
// against the player's search text, the results sorted and listed.
#pragma once

#include <string>
#include <vector>

#include "config/textpattern.h"
#include "world/level_id.h"

struct item_record;
struct StashRecord;
struct StashShop;
struct StashLevel;
class StashRegistry;

// One search result.
struct StashMatch
{
    level_position position;
    int distance = 0; // level changes from here; 1000 without a route
    int quantity = 0;
    int entries = 0;
    std::string text;
    const StashRecord* stash = nullptr;
    const StashShop* shop = nullptr;
};

// The search gives up above this many matches.
constexpr int MAX_STASH_MATCHES = 400;

// The last search text of this run (not saved).
extern std::string last_stash_search;

// The matches of a record or a shop; the texts searched begin with the
// level's "{place}" prefix.
bool record_matches_search(const StashRecord& record, const std::string& prefix,
                           const base_pattern& pattern, StashMatch& match);
bool shop_matches_search(const StashShop& shop, const std::string& prefix,
                         const base_pattern& pattern, StashMatch& match);
// Every level's matches in the registry's order, stopping above 400; the
// distances are set unless it stopped.
void find_stash_matches(const StashRegistry& registry, const base_pattern& pattern,
                        std::vector<StashMatch>& results);

// The two sorts: by distance (then larger quantity first), by name (then by
// distance).
void sort_stash_matches(std::vector<StashMatch>& results, bool by_name);

// "%s (%u gold)" of a shop's stock item.
std::string priced_item_name(const item_record& item, int price);

class MenuEntry;

// The results menu; true when the player asked for the other sort.
bool show_stash_search_results(const std::vector<StashMatch>& results,
                               const std::string& sort_label);
