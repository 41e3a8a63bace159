// What play asks of the tiles that show the level: the set-up of the tiles
// of a level just entered, remembered words made again for a level file
// saved without its tiles, the tile of a bolt, of a flying missile or of a
// feature, a detected monster placed into the remembered words, the player's
// figure made again when its look changes, and the remembered figures of
// monsters
// (the monster tile cache that remembered foreground words name: written
// through it, forgotten, saved with the level and read back). Level
// changes, saving, beams and spells ask here; the front end answers
// (frontend/tileflavour.h), and start-up installs the answer (see
// foundation/installed_interface.h) in every program that runs game code.
#pragma once

#include <cstdint>

#include "foundation/installed_interface.h"

class tag_reader;
class tag_writer;
struct item_record;

class level_look_interface
{
public:
    // The tiles of the level just entered, made or loaded: the minimap is
    // refilled; a new level gets its flavour and, like a level that forbids
    // mapping, loses its remembered words; new-stair marks that no longer
    // apply are cleared.
    virtual void level_entered(bool new_level) = 0;
    // A level file read without its tiles: the level's families, no
    // flavour, and remembered words made again from what the player
    // remembers of each cell; the remembered figures are lost.
    virtual void tiles_missing() = 0;
    // The tile of a bolt of the colour (element colours resolved first).
    virtual int bolt_tile(int colour) = 0;
    // The remembered tile of the feature at map cell (x, y), with the cell's
    // flavour.
    virtual int feature_tile(int feature, int x, int y) = 0;
    // The tile of the item flying in the direction (dx, dy).
    virtual int missile_tile(const item_record& item, int dx, int dy) = 0;
    // A monster detected standing at map cell (x, y) goes into the
    // remembered words of that cell.
    virtual void show_detected_monster(int x, int y, int mon_idx) = 0;
    // The player's figure is made again from the character's look.
    virtual void player_look_changed() = 0;
    // The one way to overwrite a remembered foreground word, so that the
    // counts of the remembered figures the old and the new word name stay
    // right.
    virtual void set_remembered_word(uint32_t& word, uint32_t new_word) = 0;
    // Every remembered figure is forgotten.
    virtual void forget_figures() = 0;
    // The remembered figures' block of the level file's tiles tag, and
    // its reading, which replaces them (a damaged block marks the reader
    // damaged and leaves none).
    virtual void save_figures(tag_writer& th) = 0;
    virtual void load_figures(tag_reader& th) = 0;

protected:
    ~level_look_interface() = default;
};

extern installed_interface<level_look_interface> level_look;
