// Keyed glyphs of level maps: what a glyph of a map's grid stands for when
// the map binds its own feature choices (KFEAT), monsters (KMONS), items
// (KITEM) and map-mask bits (KMASK) to it.
#pragma once

#include <string>
#include <vector>

#include "levelgen/item_spec.h"
#include "levelgen/map_flags.h"
#include "levelgen/mons_spec.h"

// One choice among a glyph's keyed features: a feature number, or a shop or
// trap kind, or another glyph to read as; -1 where the choice says nothing.
// A cell takes feat first, then glyph, then shop, then trap, else floor.
struct feature_spec
{
    int weight = 10;
    int feat = -1;
    int shop = -1;
    int trap = -1;
    int glyph = -1;
};

struct feature_slot
{
    std::vector<feature_spec> choices;
    bool fix_slot = false;

    // A weighted pick, {10, -1, -1, -1, default glyph} without choices; a
    // fixed slot keeps its first pick (the flag stays set).
    feature_spec get_feat(int default_glyph);
};

// The names of the map-mask bits a KMASK line sets or clears, bit i for
// the i-th name; ended by an empty name.
extern const char* const mask_flag_names[];

class glyph_spec
{
public:
    int key = -1;
    feature_slot feat;
    item_list items;
    mons_list monsters;
    map_flags mask;
    std::string error;

    // The keyword handlers: the line's text and whether it used ":".
    std::string set_feat(const std::string& text, bool fix);
    std::string set_monsters(const std::string& text, bool fix);
    std::string set_items(const std::string& text, bool fix);
    std::string set_mask(const std::string& text, bool fix);

    // A feature pick with "." as the glyph of a spec without choices.
    feature_spec get_feat() { return feat.get_feat('.'); }
    mons_list& get_monsters() { return monsters; }
    item_list& get_items() { return items; }

    void parse_features(const std::string& text);
    std::vector<feature_spec> parse_feature(const std::string& piece);
    feature_spec parse_shop(std::string text, int weight);
    feature_spec parse_trap(std::string text, int weight);
};
