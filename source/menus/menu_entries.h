// Menu lines for a dungeon feature and for a monster, as the list of visible
// things shows them: in the tiles menu region each line is preceded by the
// terrain under the thing, the thing itself and its marks (water and lava,
// wounds, attitude, stairs that lead somewhere not yet known).
#pragma once

#include <string>
#include <vector>

#include "foundation/coord.h"
#include "menus/menu.h"

struct monsters;

// The line of a feature at a map cell.
class FeatureMenuEntry : public MenuEntry
{
public:
    // An item line of quantity 1 with the hotkey (0: none).
    FeatureMenuEntry(const std::string& text, int x, int y, int hotkey);
    ~FeatureMenuEntry() override;

    // The feature's tile, and the new-stair mark over a staircase whose
    // destination travel does not know yet.
    bool gather_vezaz(std::vector<menu_tile>& tiles) const override;

    coord_def position;
};

// The line of a monster; `data` points to the monster, which the menu's
// owner keeps alive while the menu runs.
class MonsterMenuEntry : public MenuEntry
{
public:
    // An item line of quantity 1 with the hotkey (0: none).
    MonsterMenuEntry(const std::string& text, const monsters* mon, int hotkey);
    ~MonsterMenuEntry() override;

    // The ground under the monster (with the cell's floor or wall flavour),
    // the monster (a dancing weapon as its weapon), the liquid mask of the
    // ground unless it flies, its wound mark and one attitude mark.
    bool gather_vezaz(std::vector<menu_tile>& tiles) const override;
};
