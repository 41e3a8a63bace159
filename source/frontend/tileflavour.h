// The look of a level's tiles in the window: the set-up of a level's tiles
// when it is entered and the remembered words made again for a level file
// saved without its tiles. The flavour they draw is the level record's
// (world/tile_flavour.h); play asks for them through the level look table
// (world/level_look.h), which the front end answers below.
#pragma once

#include "world/level_look.h"

// Sets up the tiles of the level just entered, made or loaded: the minimap
// is refilled; a new level gets its flavour and, like a level that forbids
// mapping, loses its remembered tile words; new-stair marks that no longer
// apply are cleared.
void init_level_vezaz(bool new_level);

// The level look (world/level_look.h, where each call is described),
// answered by the front end; start-up installs it.
class frontend_level_look : public level_look_interface
{
public:
    void level_entered(bool new_level) override;
    void tiles_missing() override;
    int bolt_tile(int colour) override;
    int feature_tile(int feature, int x, int y) override;
    int missile_tile(const item_record& item, int dx, int dy) override;
    void show_detected_monster(int x, int y, int mon_idx) override;
    void player_look_changed() override;
    void set_remembered_word(uint32_t& word, uint32_t new_word) override;
    void forget_figures() override;
    void save_figures(tag_writer& th) override;
    void load_figures(tag_reader& th) override;
};
