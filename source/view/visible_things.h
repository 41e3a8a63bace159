// The list of visible things: one menu of the monsters, items and
// staircases and altars the player sees, from which a line is described or
// travelled to. The full-view command opens it.
#pragma once

#include <cstddef>
#include <vector>

#include "foundation/coord.h"
#include "items/item_record.h"

class InvMenu;
struct monsters;

// What the player sees: the monsters ranked as the monster list ranks
// them, copies of the items (a hidden mimic as the item it shows) and the
// cells of staircases and altars, in view order.
struct visible_things
{
    std::vector<const monsters*> monsters_seen;
    std::vector<item_record> items;
    std::vector<coord_def> features;

    bool empty() const { return monsters_seen.empty() && items.empty() && features.empty(); }
    size_t size() const { return monsters_seen.size() + items.size() + features.size(); }
};

void gather_visible_things(visible_things& seen);

// Gives the menu its two titles and a section for each kind that has
// lines, with hotkeys running on across the sections. The lines point into
// `seen`, which must outlive the menu.
void fill_visible_things_menu(InvMenu& menu, const visible_things& seen);

// Shows the menu; with nothing in view, says so instead. '!' switches
// between describing and viewing or travelling.
void describe_visible_things();
