// Which region each of a level's three down staircases lies in and whether
// each is reachable from the top of the branch, one record per level of
// every branch. The stair numbering of a new level writes its own record and
// reads the one of the level above; the table lives for the whole game and
// is saved with the player's knowledge of the dungeon.
#pragma once

#include <cstdint>
#include <vector>

#include "world/branch.h"

class tag_writer;
class tag_reader;

struct stair_connectivity
{
    // The zone of down staircase I, II and III; -1 when the level has none.
    int8_t region[3] = {0, 0, 0};
    // The staircase is reachable from the top of the branch.
    bool connected[3] = {true, true, true};

    bool operator==(const stair_connectivity& o) const;
};

// One vector per branch in branch order; a level's record is element
// depth - 1 of its branch's vector.
extern std::vector<stair_connectivity> level_connectivity[NUM_BRANCHES];

// Gives each branch as many records as the branch table gives it levels
// (none for a depth of -1); new records take the defaults. A new game and
// the arena call it.
void resize_level_connectivity();

// For each branch in order: a long count, then that many records of six
// bytes: the three regions, then the three flags as 0 or 1.
void write_level_connectivity(tag_writer& th);
// Reads that form back; a branch keeps at least as many records as its
// depth, missing ones at the defaults. A count below 0 reads nothing; a
// count that the bytes left cannot hold marks the reader damaged.
void read_level_connectivity(tag_reader& th);
