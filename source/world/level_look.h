// What play asks of the tiles that show the level: the set-up of the tiles
// of a level just entered, remembered words made again for a level file
// saved without its tiles, the tile of a bolt, of a flying missile or of a
// feature, a detected monster placed into the remembered words, the player's
// figure made again when its look changes, and the remembered figures of
// monsters
// (the monster tile cache that remembered foreground words name: written
// through it, forgotten, saved with the level and read back). Level
// changes, saving, beams and spells ask here; the front end fills the table
// at start-up (fill_level_look in frontend/tileflavour.h) in every program
// that runs game code: the game, the test mains, the benchmarks, the soak
// player and the fuzz targets' shared set-up. An entry nobody filled stops
// the program, naming the entry.
#pragma once

#include <cstdint>

class tag_reader;
class tag_writer;
struct item_record;

struct level_look_table
{
    // The tiles of the level just entered, made or loaded: the minimap is
    // refilled; a new level gets its flavour and, like a level that forbids
    // mapping, loses its remembered words; new-stair marks that no longer
    // apply are cleared.
    void (*level_entered)(bool new_level);
    // A level file read without its tiles: the level's families, no
    // flavour, and remembered words made again from what the player
    // remembers of each cell; the remembered figures are lost.
    void (*tiles_missing)();
    // The tile of a bolt of the colour (element colours resolved first).
    int (*bolt_tile)(int colour);
    // The remembered tile of the feature at map cell (x, y), with the cell's
    // flavour.
    int (*feature_tile)(int feature, int x, int y);
    // The tile of the item flying in the direction (dx, dy).
    int (*missile_tile)(const item_record& item, int dx, int dy);
    // A monster detected standing at map cell (x, y) goes into the
    // remembered words of that cell.
    void (*show_detected_monster)(int x, int y, int mon_idx);
    // The player's figure is made again from the character's look.
    void (*player_look_changed)();
    // The one way to overwrite a remembered foreground word, so that the
    // counts of the remembered figures the old and the new word name stay
    // right.
    void (*set_remembered_word)(uint32_t& word, uint32_t new_word);
    // Every remembered figure is forgotten.
    void (*forget_figures)();
    // The remembered figures' block of the level file's tiles tag, and
    // its reading, which replaces them (a damaged block marks the reader
    // damaged and leaves none).
    void (*save_figures)(tag_writer& th);
    void (*load_figures)(tag_reader& th);
};

// The table as it starts: every entry stops the program naming itself.
level_look_table unfilled_level_look();

extern level_look_table level_look;
